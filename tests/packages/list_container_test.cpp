/*
 * Checks how an optional list of strings prints itself and passes through JSON. As text an absent
 * list and an empty one look the same, "[]", while JSON keeps them apart by writing null for the
 * absent one.
 */
#include "packages/custom/list_container.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using CustomPackages::ListContainer;

struct ToStringCase {
  ListContainer container;
  std::string expected;
};

TEST(ListContainerTest, ToStringBracketsTheCommaSeparatedStrings) {
  // An empty string keeps its place, so "" and "b" print as "[, b]" with nothing before the comma.
  const ToStringCase cases[] = {
      {{std::nullopt}, "[]"},
      {{std::vector<std::string>{}}, "[]"},
      {{std::vector<std::string>{"x"}}, "[x]"},
      {{std::vector<std::string>{"a", "b", "c"}}, "[a, b, c]"},
      {{std::vector<std::string>{"", "b"}}, "[, b]"},
  };
  for (const ToStringCase& c : cases) {
    EXPECT_EQ(c.container.ToString(), c.expected);
  }
}

TEST(ListContainerTest, JsonKeepsAnAbsentListApartFromAnEmptyOne) {
  const ListContainer cases[] = {
      {std::nullopt},
      {std::vector<std::string>{}},
      {std::vector<std::string>{"Dino", "Archer"}},
  };
  for (const ListContainer& original : cases) {
    SCOPED_TRACE(original.ToString());
    const nlohmann::json json = original;
    EXPECT_EQ(json.at("dataList").is_null(), !original.dataList.has_value());
    EXPECT_EQ(json.get<ListContainer>().dataList, original.dataList);
  }
}

// An object without the member is accepted and read like one that holds null.
TEST(ListContainerTest, MissingMemberReadsAsAbsent) {
  EXPECT_FALSE(nlohmann::json::object().get<ListContainer>().dataList.has_value());
}

TEST(ListContainerTest, WrongMemberTypeIsReportedToTheCaller) {
  // A number is neither null nor a list, so it is refused and not taken as absent.
  EXPECT_THROW(nlohmann::json({{"dataList", 3}}).get<ListContainer>(), nlohmann::json::type_error);
}

}  // namespace
