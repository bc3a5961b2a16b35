/*
 * Runs a table of JSON values through FieldTraits::Read and compares one string per case, either
 * the value written back as JSON or the error's pointer and problem. ReadAs turns each result into
 * text, so integers, fractions, truth values, an enum and lists can share one parameterised test.
 * A ReadCase holds a callable, so the reading happens inside its test and not while the table is
 * built.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/data_error.h"
#include "platform/assets/field_visitor.h"

using namespace engine;

namespace {

// The underlying type sets the numeric range: 256 is refused with the range 0 to 255 in its
// message.
enum class Gait : std::uint8_t { WALK, RUN };

}  // namespace

// Placed outside the unnamed namespace because a specialisation must be declared in a namespace
// that encloses its template. It also has to come before the first use that instantiates it for
// Gait.
template <>
struct engine::EnumNames<Gait> {
  // The order must follow the enumerators, as a name's position gives its value: RUN is at index 1
  // and reads as 1.
  static constexpr std::array names{"WALK", "RUN"};
};

namespace {

// What reading `json` as T gave: the value written back as JSON, or the error's pointer
// and problem.
template <class T>
std::string ReadAs(const nlohmann::json& json) {
  ReadContext context;
  context.file = "f.json";
  // This is the prefix of each error pointer; a list adds the element's index, as in /m_Field/1.
  context.base = "/m_Field";
  T value{};
  try {
    FieldTraits<T>::Read(json, value, context);
  } catch (const DataError& error) {
    return error.pointer() + ": " + error.problem();
  }
  // An enum is written as its number, so reading RUN by name and 1 by number both give 1.
  if constexpr (std::is_enum_v<T>)
    return nlohmann::json(static_cast<int>(value)).dump();
  else
    return nlohmann::json(value).dump();
}

struct ReadCase {
  // Also used as the parameter's part of the test name, so it must be unique in the table and hold
  // only characters GoogleTest accepts there.
  const char* name;
  std::function<std::string()> read;
  std::string expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class FieldReadingTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldReadingTest, ReadsTheValueOrSaysWhatWasExpected) {
  EXPECT_EQ(GetParam().read(), GetParam().expected);
}

// Whole numbers keep their type's full range and nothing beyond it, however the JSON holds them.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldReadingTest,
    ::testing::Values(
        ReadCase{"SignedAtItsEdge", [] { return ReadAs<std::int8_t>(-128); }, "-128"},
        ReadCase{"SignedPastItsEdge", [] { return ReadAs<std::int8_t>(128); },
                 "/m_Field: expected a whole number from -128 to 127, found 128"},
        ReadCase{"SignedFromTheLargestUnsigned", [] { return ReadAs<std::int64_t>(UINT64_MAX); },
                 "/m_Field: expected a whole number from -9223372036854775808 to "
                 "9223372036854775807, found 18446744073709551615"},
        ReadCase{"UnsignedAtItsEdge", [] { return ReadAs<std::uint64_t>(UINT64_MAX); },
                 "18446744073709551615"},
        ReadCase{"UnsignedHeldAsSigned",
                 [] { return ReadAs<std::uint8_t>(nlohmann::json(std::int64_t{255})); }, "255"},
        ReadCase{"UnsignedFromNegative", [] { return ReadAs<std::uint8_t>(-1); },
                 "/m_Field: expected a whole number from 0 to 255, found -1"},
        ReadCase{"WidestUnsignedFromNegative", [] { return ReadAs<std::uint64_t>(-1); },
                 "/m_Field: expected a whole number from 0 to 18446744073709551615, found -1"},
        ReadCase{"UnsignedPastItsEdge", [] { return ReadAs<std::uint16_t>(65536); },
                 "/m_Field: expected a whole number from 0 to 65535, found 65536"},
        ReadCase{"WholeNumberFromFraction", [] { return ReadAs<int>(1.5); },
                 "/m_Field: expected a whole number"},
        ReadCase{"FractionFromWholeNumber", [] { return ReadAs<float>(2); }, "2.0"},
        ReadCase{"FractionFromText", [] { return ReadAs<double>("2"); },
                 "/m_Field: expected a number"},
        ReadCase{"TruthFromNumber", [] { return ReadAs<bool>(1); },
                 "/m_Field: expected true or false"},
        ReadCase{"EnumByName", [] { return ReadAs<Gait>("RUN"); }, "1"},
        ReadCase{"EnumByNumber", [] { return ReadAs<Gait>(1); }, "1"},
        ReadCase{"EnumPastItsType", [] { return ReadAs<Gait>(256); },
                 "/m_Field: expected a whole number or one of \"WALK\" \"RUN\" from 0 to 255, "
                 "found 256"},
        ReadCase{"EnumUnknownName", [] { return ReadAs<Gait>("FLY"); },
                 "/m_Field: expected a whole number or one of \"WALK\" \"RUN\""},
        ReadCase{"ListNamesTheBadElement",
                 [] {
                   // Indices count from zero, so the text is element 1 and the number before it is
                   // read without complaint.
                   return ReadAs<std::vector<int>>(nlohmann::json{1, "two", 3});
                 },
                 "/m_Field/1: expected a whole number"},
        ReadCase{"ListFromObject",
                 [] { return ReadAs<std::vector<int>>(nlohmann::json::object()); },
                 "/m_Field: expected an array of a whole number"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
