/*
 * Fills typed fields from parsed JSON and copies them between instances, both driven by a visit in
 * which a type declares its fields. ReadFields hands that visit a reader that looks up each
 * declared name and calls the read function of the field's type; nested records come back through
 * ReadFields. CopyFields runs one visit to note where the source fields lie and a second to copy
 * them, pairing the two by position. The other readers check kind and range before they convert.
 * They share a ReadContext whose Push and Pop surround each nested value, so a failure is thrown
 * as a DataError naming the exact place.
 */
#include "platform/assets/field_visitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/data_report.h"

namespace engine {

// Escapes each segment as it joins it, since a '/' inside a key would otherwise look like another
// level: the key "a/b~c" becomes "/a~1b~0c". The base is taken as it stands, because escaping it
// again would turn its "~1" into "~01".
std::string ReadContext::Pointer() const {
  std::string pointer = base;
  for (const std::string& segment : m_Path) {
    pointer += '/';
    for (char c : segment) {
      if (c == '~') {
        pointer += "~0";
      } else if (c == '/') {
        pointer += "~1";
      } else {
        pointer += c;
      }
    }
  }
  return pointer;
}

// The throw leaves every pushed segment in place, which is why callers push a segment just before
// failing and never pop it. A context that has failed would put those old segments in front of any
// later path.
void ReadContext::Fail(const std::string& problem) const {
  throw DataError(file, Pointer(), problem);
}

namespace {

class JsonFieldReader : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& json, ReadContext& context)
      : m_Json(json), m_Context(context) {}
  // Every name the visit declared, found in the JSON or not; ReadFields checks the object's keys
  // against it afterwards.
  std::vector<std::string> seen;

 protected:
  void OnField(const char* name, void* value, const FieldType& type) override {
    seen.emplace_back(name);
    auto it = m_Json.find(name);
    // An absent member is no error: the field keeps the value it had before the read.
    if (it == m_Json.end())
      return;
    m_Context.Push(name);
    type.read(*it, value, m_Context);
    m_Context.Pop();
  }

 private:
  const nlohmann::json& m_Json;
  ReadContext& m_Context;
};

// Borrows the address of a field, so the source instance must stay alive and unmoved until the
// copy is done.
struct FieldSlot {
  const char* name;
  void* value;
  const FieldType* type;
};

constexpr size_t kFieldsOfAType = 32;

// Copies run by the thousand when a level is built: the fields of one type fit on the
// stack, and only a type with more of them pays for a list.
class FieldCollector : public FieldVisitor {
 public:
  const FieldSlot& at(size_t index) const {
    // Checked against the count, not the array's size: inline slots from m_Count on were never
    // filled. With 40 fields, index 32 is the first one read from m_Spilled, at position 0.
    if (index >= m_Count)
      throw std::out_of_range("the copy declares more fields than its original");
    return index < kFieldsOfAType ? m_Inline[index] : m_Spilled[index - kFieldsOfAType];
  }

 protected:
  void OnField(const char* name, void* value, const FieldType& type) override {
    const FieldSlot slot{name, value, &type};
    if (m_Count < kFieldsOfAType)
      m_Inline[m_Count] = slot;
    else
      m_Spilled.push_back(slot);
    ++m_Count;
  }

 private:
  std::array<FieldSlot, kFieldsOfAType> m_Inline;
  std::vector<FieldSlot> m_Spilled;
  size_t m_Count = 0;
};

class FieldApplier : public FieldVisitor {
 public:
  FieldApplier(const FieldCollector& sources, const CopyContext& context)
      : m_Sources(sources), m_Context(context) {}

 protected:
  void OnField(const char*, void* value, const FieldType& type) override {
    // Both sides are the same type, so their visits declare the same fields in order.
    const FieldSlot& source = m_Sources.at(m_Next++);
    // The source address carries no type and is read as the destination's type. A visit must
    // therefore declare the same fields in the same order whatever state its instance is in.
    type.copy(source.value, value, m_Context);
  }

 private:
  const FieldCollector& m_Sources;
  const CopyContext& m_Context;
  size_t m_Next = 0;
};

// Positions, sizes and offsets of a world whose levels span a few hundred units and of an
// interface laid out in a few thousand pixels; beyond this a number is a slip of the pen, and
// one that would make a level or a layout run away.
constexpr float kMostCoordinate = 100000;

// Writes only as many entries as the array holds, so the caller presets the optional ones; `out`
// needs room for `maximum` floats.
void ReadFloats(const nlohmann::json& json, float* out, size_t minimum, size_t maximum,
                ReadContext& context, const std::string& expected) {
  if (!json.is_array() || json.size() < minimum || json.size() > maximum)
    context.Fail("expected " + expected);
  for (size_t i = 0; i < json.size(); ++i) {
    context.Push(std::to_string(i));
    out[i] = ReadFloat(json[i], context, expected);
    context.Pop();
  }
}

// Applies the coordinate limit only after every element has proved to be a float; exactly 100000
// still passes.
void ReadCoordinates(const nlohmann::json& json, float* out, size_t count, ReadContext& context,
                     const std::string& expected) {
  ReadFloats(json, out, count, count, context, expected);
  for (size_t i = 0; i < count; ++i) {
    if (std::fabs(out[i]) <= kMostCoordinate)
      continue;
    context.Push(std::to_string(i));
    context.Fail("expected a coordinate from -" + DataReport::Number(kMostCoordinate) + " to " +
                 DataReport::Number(kMostCoordinate) + ", found " + json[i].dump());
  }
}

WrapMode ReadWrapMode(const nlohmann::json& json, ReadContext& context) {
  static const std::array<std::pair<const char*, WrapMode>, 3> modes{
      {{"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}}};
  if (json.is_string()) {
    for (const auto& [name, mode] : modes) {
      if (json.get<std::string>() == name)
        return mode;
    }
  }
  // Fail does not return, so no value is needed after it. Names match exactly: "loop" is refused.
  context.Fail("expected \"Clamp\", \"Loop\" or \"PingPong\"");
}

}  // namespace

float ReadFloat(const nlohmann::json& json, ReadContext& context, const std::string& expected) {
  if (!json.is_number())
    context.Fail("expected " + expected);
  // A number beyond float's range would read as infinity and spoil every sum it enters.
  const double value = json.get<double>();
  // Compared as a double, before narrowing: 1e39 is a finite double but too large for a float. The
  // negated form also refuses NaN, for which every comparison is false.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    context.Fail("expected a number from -3.4e+38 to 3.4e+38 (a 32-bit float), found " +
                 json.dump());
  return static_cast<float>(value);
}

// Unknown members are looked for after the visit, so a bad value in a declared field is reported
// first, and the declared fields have already been written when an unknown key fails.
void ReadFields(const nlohmann::json& json, const std::function<void(FieldVisitor&)>& visit,
                ReadContext& context, const std::vector<std::string>& allowed) {
  if (!json.is_object())
    context.Fail("expected an object");
  JsonFieldReader reader(json, context);
  visit(reader);
  for (const auto& [key, value] : json.items()) {
    bool known = std::find(reader.seen.begin(), reader.seen.end(), key) != reader.seen.end() ||
                 std::find(allowed.begin(), allowed.end(), key) != allowed.end();
    if (known)
      continue;
    context.Push(key);
    context.Fail("unknown field \"" + key + "\"");
  }
}

// A field that is itself a record comes back here through its own copy function, with a collector
// of its own.
void CopyFields(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo, const CopyContext& context) {
  FieldCollector collector;
  visitFrom(collector);
  FieldApplier applier(collector, context);
  visitTo(applier);
}

Object* CopyContext::Remap(Object* original) const {
  // The objects are unrelated allocations; std::less orders any two pointers, which a plain < does
  // not guarantee.
  const std::less<> before;
  if (!m_Sorted) {
    // Sorting waits for the first lookup after an Add, so a run of Adds costs one sort. std::sort
    // may reorder equal originals, so `added` breaks the tie and puts the latest copy last.
    std::sort(m_Copies.begin(), m_Copies.end(), [&](const Entry& a, const Entry& b) {
      return before(a.original, b.original) || (a.original == b.original && a.added < b.added);
    });
    m_Sorted = true;
  }
  // Finds the entry just past the last one for this original. If A was added, then B, then A
  // again, and A sorts before B, the order is A(0), A(2), B(1): the search for A stops at B, and
  // the entry before it is the later copy.
  auto after = std::upper_bound(
      m_Copies.begin(), m_Copies.end(), original,
      [&](const Object* key, const Entry& entry) { return before(key, entry.original); });
  // Stopping at the beginning means the list is empty or every original sorts after this one, so
  // there is no entry to step back to.
  if (after == m_Copies.begin() || std::prev(after)->original != original)
    return original;
  return std::prev(after)->copy;
}

std::int64_t ReadSignedNumber(const nlohmann::json& json, ReadContext& context,
                              const std::string& expected, std::int64_t least, std::int64_t most) {
  // A number written as 2.0 is stored as floating point and refused, though its value is whole.
  if (!json.is_number_integer())
    context.Fail("expected " + expected);
  // The library keeps non-negative parsed integers as unsigned. Read as signed,
  // 9223372036854775808 would turn negative and could pass, so it is compared unsigned. That
  // branch skips `least`, which holds as long as `least` is not above 0 and `most` is not
  // negative, as with the type limits ReadWholeNumber passes.
  const bool fits = json.is_number_unsigned()
                        ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                        : json.get<std::int64_t>() >= least && json.get<std::int64_t>() <= most;
  if (!fits)
    context.Fail("expected " + expected + " from " + std::to_string(least) + " to " +
                 std::to_string(most) + ", found " + json.dump());
  return json.get<std::int64_t>();
}

std::uint64_t ReadUnsignedNumber(const nlohmann::json& json, ReadContext& context,
                                 const std::string& expected, std::uint64_t most) {
  if (!json.is_number_integer())
    context.Fail("expected " + expected);
  // The sign is tested before the conversion, since -1 as unsigned becomes 18446744073709551615
  // and would pass for a 64-bit field.
  const bool fits = json.is_number_unsigned()
                        ? json.get<std::uint64_t>() <= most
                        : json.get<std::int64_t>() >= 0 && json.get<std::uint64_t>() <= most;
  if (!fits)
    context.Fail("expected " + expected + " from 0 to " + std::to_string(most) + ", found " +
                 json.dump());
  return json.get<std::uint64_t>();
}

double ReadNumber(const nlohmann::json& json, ReadContext& context, const std::string& expected) {
  if (!json.is_number())
    context.Fail("expected " + expected);
  return json.get<double>();
}

bool ReadBoolean(const nlohmann::json& json, ReadContext& context, const std::string& expected) {
  if (!json.is_boolean())
    context.Fail("expected " + expected);
  return json.get<bool>();
}

bool IsWholeNumber(const nlohmann::json& json) {
  return json.is_number_integer();
}

// The index doubles as the enumeration's value, so the order of the names matters; if a name
// occurs twice, the first one counts.
std::optional<std::size_t> FindName(const nlohmann::json& json,
                                    std::span<const char* const> names) {
  if (!json.is_string())
    return std::nullopt;
  const std::string& text = json.get_ref<const std::string&>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == names[i])
      return i;
  }
  return std::nullopt;
}

// Only null means no reference. An empty text is returned as a text and goes on to be resolved.
std::optional<std::string> ReadReferenceText(const nlohmann::json& json, ReadContext& context,
                                             const std::string& expected) {
  if (json.is_null())
    return std::nullopt;
  if (!json.is_string())
    context.Fail("expected " + expected);
  return json.get<std::string>();
}

std::size_t ReadArraySize(const nlohmann::json& json, ReadContext& context,
                          const std::string& expected) {
  if (!json.is_array())
    context.Fail("expected " + expected);
  return json.size();
}

// The index is not checked here; it must be below the size ReadArraySize returned for the same
// value.
const nlohmann::json& ArrayElement(const nlohmann::json& json, std::size_t index) {
  return json[index];
}

void FieldTraits<std::string>::Read(const nlohmann::json& json, std::string& value,
                                    ReadContext& context) {
  if (!json.is_string())
    context.Fail("expected " + Expected());
  value = json.get<std::string>();
}

// Reads into a local array first, so a failure leaves the old value untouched.
void FieldTraits<Vector2>::Read(const nlohmann::json& json, Vector2& value, ReadContext& context) {
  float v[2];
  ReadCoordinates(json, v, 2, context, Expected());
  value = {v[0], v[1]};
}

void FieldTraits<Vector2Int>::Read(const nlohmann::json& json, Vector2Int& value,
                                   ReadContext& context) {
  if (!json.is_array() || json.size() != 2)
    context.Fail("expected " + Expected());
  int v[2];
  // Each element must fit an int; the coordinate limit of the float vectors is not applied.
  for (int i = 0; i < 2; ++i) {
    context.Push(std::to_string(i));
    v[i] = ReadWholeNumber<int>(json[i], context, "a whole number");
    context.Pop();
  }
  value = {v[0], v[1]};
}

void FieldTraits<Vector3>::Read(const nlohmann::json& json, Vector3& value, ReadContext& context) {
  float v[3];
  ReadCoordinates(json, v, 3, context, Expected());
  value = {v[0], v[1], v[2]};
}

void FieldTraits<Quaternion>::Read(const nlohmann::json& json, Quaternion& value,
                                   ReadContext& context) {
  float v[3];
  // Angles go through ReadFloats, not ReadCoordinates, so they have no limit beyond float's range.
  ReadFloats(json, v, 3, 3, context, Expected());
  value = Quaternion::Euler(v[0], v[1], v[2]);
}

void FieldTraits<Color>::Read(const nlohmann::json& json, Color& value, ReadContext& context) {
  if (json.is_string()) {
    const std::string text = json.get<std::string>();
    // Seven characters are "#rrggbb", nine add two digits of alpha. Checking the digits here
    // matters because strtol would quietly stop at a bad one.
    bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
               text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex)
      context.Fail("expected " + Expected());
    // Turns the two digits at `at` into 0 to 1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5
    // and 0.
    auto channel = [&](size_t at) {
      return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0f;
    };
    value = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  // Alpha starts at 1, so an array of three numbers gives an opaque colour.
  float v[4] = {0, 0, 0, 1};
  ReadFloats(json, v, 3, 4, context, Expected());
  value = {v[0], v[1], v[2], v[3]};
}

void FieldTraits<AnimationCurve>::Read(const nlohmann::json& json, AnimationCurve& value,
                                       ReadContext& context) {
  if (!json.is_object())
    context.Fail("expected " + Expected());
  // Starts from a fresh curve, so members left out take its defaults instead of what the field
  // held before. A failure further down leaves the curve partly read.
  value = AnimationCurve();
  for (const auto& [key, member] : json.items()) {
    context.Push(key);
    if (key == "keys") {
      // A curve without keys has no shape: it would read as 0 everywhere.
      if (!member.is_array() || member.empty())
        context.Fail(
            "expected an array of at least one key [time, value, inTangent, "
            "outTangent]");
      for (size_t i = 0; i < member.size(); ++i) {
        context.Push(std::to_string(i));
        // Tangents left out stay 0: [0, 1] becomes time 0, value 1 and two flat tangents.
        float k[4] = {0, 0, 0, 0};
        ReadFloats(member[i], k, 2, 4, context, "a key [time, value, inTangent, outTangent]");
        // Evaluation looks keys up by time; a key out of order would silently bend the curve.
        if (!value.keys.empty() && !(k[0] > value.keys.back().time))
          context.Fail("expected a key later than the previous key's time " +
                       DataReport::Number(value.keys.back().time) + ", found time " +
                       DataReport::Number(k[0]));
        // Times strictly increase by now, as an equal time fails too: with times 0, 1, 1 the third
        // key is refused, at ".../keys/2".
        value.keys.push_back(Keyframe{k[0], k[1], k[2], k[3]});
        context.Pop();
      }
    } else if (key == "preWrapMode") {
      value.preWrapMode = ReadWrapMode(member, context);
    } else if (key == "postWrapMode") {
      value.postWrapMode = ReadWrapMode(member, context);
    } else {
      // The key was pushed at the top of the loop, so the path already ends in it.
      context.Fail("unknown field \"" + key + "\"");
    }
    context.Pop();
  }
}

}  // namespace engine
