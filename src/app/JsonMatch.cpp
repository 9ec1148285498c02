/*
 * Looks up one value in parsed JSON by a dotted path, and compares two values with slack for
 * numbers. The lookup returns a pointer into the caller's document, which lasts only as long as
 * that value stays in place.
 */
#include "app/JsonMatch.h"

#include <charconv>
#include <cmath>

namespace app {

const nlohmann::json* FindPath(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* at = &root;
  while (true) {
    const size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    if (at->is_object()) {
      auto it = at->find(std::string(step));
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      auto [ptr, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      // The whole step must parse as an index: "1x" stops at the x and finds nothing.
      if (step.empty() || ec != std::errc() || ptr != step.data() + step.size() || index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return at;
    path.remove_prefix(dot + 1);
  }
}

bool JsonMatches(const nlohmann::json& found, const nlohmann::json& expected, double tolerance) {
  if (found.is_number() && expected.is_number())
    return std::abs(found.get<double>() - expected.get<double>()) <= tolerance;
  // Integers and floats are distinct types here, so numbers must be handled before this test.
  if (found.type() != expected.type()) return false;
  if (found.is_array()) {
    if (found.size() != expected.size()) return false;
    for (size_t i = 0; i < found.size(); ++i)
      if (!JsonMatches(found[i], expected[i], tolerance)) return false;
    return true;
  }
  if (found.is_object()) {
    // With equal sizes, finding every expected key also rules out extra ones.
    if (found.size() != expected.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      auto other = found.find(it.key());
      if (other == found.end() || !JsonMatches(*other, it.value(), tolerance)) return false;
    }
    return true;
  }
  return found == expected;
}

}  // namespace app
