#pragma once
// JsonNode: the reader every content file goes through (courses, the vehicles' sizes and designs,
// the build settings, the songs). A node is a JSON value together with its place in the file, so every
// message names the file and the field path ("level_07.json: route.legs[1].poses[0].x: missing")
// and comes out as one line in the reader's own error type.
//
//   const nlohmann::json doc = content::ReadJsonFile(file, kDialect);
//   const content::JsonNode root(doc, file.filename().string(), kDialect);
//   root.ExpectObject({"format", "name"});
//   const std::string name = root.Field("name").Text(48);
//
// - A dialect says how a file's messages are put together, so that each reader keeps the words
//   its callers and players already read: what stands between the file and the field path,
//   between the path and the problem, and which error (a ContentError) is thrown.
// - The typed reads (Number, Integer, Text, ...) use the course loader's words; a reader with
//   other words tests the value itself (Is*()) and calls Fail() with them.
// - A node refers to the document it came from, which must outlive it.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace content {

struct JsonDialect {
  std::string_view afterSource = ": ";  // "level_01.json: route.legs" or "sedan.json.paints"
  std::string_view afterPath = ": ";    // "...legs: missing" or "addresses.storePage must be a text"
  // Throws the reader's error with the whole message; nullptr throws ContentError.
  void (*raise)(const std::string& message) = nullptr;
};

// A dialect's `raise` for the error type E.
template <class E>
void RaiseAs(const std::string& message) {
  throw E(message);
}

// The document in `file`, named by its file name in the messages: "<name>: cannot be opened
// (<path>)" or "<name>: not valid JSON: <why>" (a syntax error, or a number beyond a double's
// range such as 1e400).
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const JsonDialect& dialect);
// The document in `text`, named `source` in the messages as ReadJsonFile names its file.
nlohmann::json ParseJson(std::string_view text, const std::string& source, const JsonDialect& dialect);

class JsonNode {
 public:
  // `dialect` must outlive the node (a constant of the reader).
  JsonNode(const nlohmann::json& value, std::string source, const JsonDialect& dialect, std::string path = "");

  // Throws the dialect's error: "<source><afterSource><path><afterPath><problem>", or
  // "<source>: <problem>" at the document's root.
  [[noreturn]] void Fail(const std::string& problem) const;
  // The file and field path as messages name them ("sedan.json.paints[3]").
  std::string Where() const;
  const std::string& Path() const { return path_; }
  const nlohmann::json& value() const { return value_; }

  bool IsObject() const { return value_.is_object(); }
  bool IsArray() const { return value_.is_array(); }
  bool IsString() const { return value_.is_string(); }
  bool IsNumber() const { return value_.is_number(); }
  bool IsInteger() const { return value_.is_number_integer(); }
  bool IsBool() const { return value_.is_boolean(); }
  bool IsArrayOf(size_t count) const { return value_.is_array() && value_.size() == count; }
  bool Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }
  size_t Size() const { return value_.size(); }

  // Fails "expected an object", or "unknown field" on the first key not in `allowed`.
  void ExpectObject(std::initializer_list<const char*> allowed) const;
  // The field `key`, or a null node at its place when absent.
  JsonNode Child(const std::string& key) const;
  // The field `key`; fails "missing" on it when absent.
  JsonNode Field(const std::string& key) const;
  // Entry `index` of an array (which must have it).
  JsonNode Element(size_t index) const;

  // The array, with at least `minimum` entries ("expected an array", "expected at least N entries").
  const nlohmann::json& Array(size_t minimum) const;
  // A finite number in [lo, hi] ("expected a number", "1e+400 is out of range [0, 6]").
  double Number(double lo, double hi) const;
  // An integer in [lo, hi] ("expected an integer", "7 is out of range [1, 5]").
  int Integer(int lo, int hi) const;
  // The same for a range beyond an int's (a 32-bit seed).
  long long WideInteger(long long lo, long long hi) const;
  // A text of 1 to maxLength bytes ("expected a text", "must not be empty", "longer than N characters").
  std::string Text(size_t maxLength) const;

 private:
  const nlohmann::json& value_;
  std::string source_;
  const JsonDialect* dialect_;
  std::string path_;
};

}  // namespace content
