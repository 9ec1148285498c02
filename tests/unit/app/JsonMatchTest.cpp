/*
 * Checks the dotted-path lookup and the tolerant comparison on small JSON values.
 */
#include <gtest/gtest.h>

#include "app/JsonMatch.h"

using nlohmann::json;

namespace {

TEST(JsonMatchTest, DottedPathsWalkObjectsAndArrays) {
  const json s = json::parse(R"({"vehicle": {"position": [1, 2, 3]}, "level": null, "screens": ["A", "B"]})");
  // Stops the test here on a miss, since the next line dereferences the result.
  ASSERT_TRUE(app::FindPath(s, "vehicle.position.2"));
  EXPECT_EQ(*app::FindPath(s, "vehicle.position.2"), 3);
  EXPECT_EQ(*app::FindPath(s, "screens.1"), "B");
  // A null that is stored counts as found: the result points to it. Going on through that null
  // with another key finds nothing.
  EXPECT_TRUE(app::FindPath(s, "level")->is_null());
  EXPECT_FALSE(app::FindPath(s, "level.number"));
  EXPECT_FALSE(app::FindPath(s, "vehicle.position.3"));
  EXPECT_FALSE(app::FindPath(s, "vehicle.position.-1"));
  EXPECT_FALSE(app::FindPath(s, "vehicle.speed"));
  EXPECT_FALSE(app::FindPath(s, "vehicle."));
}

TEST(JsonMatchTest, NumbersMatchWithinTheToleranceEverywhere) {
  // The tolerance lies between the tried differences: 0.00005 here and 0.00009 inside the array
  // pass, 0.0002 does not.
  EXPECT_TRUE(app::JsonMatches(json(1), json(1.00005)));
  EXPECT_FALSE(app::JsonMatches(json(1), json(1.0002)));
  EXPECT_TRUE(app::JsonMatches(json::parse("[0.5, {\"a\": 2}]"), json::parse("[0.50009, {\"a\": 2.00001}]")));
  EXPECT_FALSE(app::JsonMatches(json::parse("[1, 2]"), json::parse("[1, 2, 3]")));
  EXPECT_FALSE(app::JsonMatches(json::parse("{\"a\": 1, \"b\": 2}"), json::parse("{\"a\": 1}")));
  // Only numbers get leeway. Text, a boolean or null never equals the number it resembles.
  EXPECT_FALSE(app::JsonMatches(json(1), json("1")));
  EXPECT_FALSE(app::JsonMatches(json(true), json(1)));
  EXPECT_FALSE(app::JsonMatches(json(), json(0)));
  EXPECT_TRUE(app::JsonMatches(json(), json()));
  EXPECT_TRUE(app::JsonMatches(json("x"), json("x")));
}

}  // namespace
