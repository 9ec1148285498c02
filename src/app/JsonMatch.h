#pragma once
// Reading and comparing the state snapshot for `expect`.
//
// - A dotted path walks objects by key and arrays by index: "vehicle.position.1",
//   "screens.0". The path is absent when a step finds no such key or index, or meets a
//   value that is neither object nor array (null included).
// - Equality is JSON equality except that two numbers match when they differ by at most the
//   tolerance (integers and floats alike), inside arrays and objects too.
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

inline constexpr double kNumberTolerance = 1e-4;

const nlohmann::json* FindPath(const nlohmann::json& root, std::string_view path);
bool JsonMatches(const nlohmann::json& found, const nlohmann::json& expected, double tolerance = kNumberTolerance);

}  // namespace app
