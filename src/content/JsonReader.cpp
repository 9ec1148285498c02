/*
 * Loads JSON documents and checks them field by field, turning a fault into one message that names
 * the source and the field path. ReadJsonFile passes a file's bytes to ParseJson; the caller wraps
 * the document in a root JsonNode and steps down with Field, Child and Element, which lengthen the
 * path. The typed reads test the kind before the range. Fail ends in Raise, which never returns,
 * so the code after a check can rely on it.
 */
#include "content/JsonReader.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace content {

namespace {

// Six significant digits at most: 20.0 prints as "20" and 0.95 as "0.95".
std::string FormatNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// The second throw keeps the noreturn promise when the dialect has no raise, or one that returns.
[[noreturn]] void Raise(const JsonDialect& dialect, const std::string& message) {
  if (dialect.raise) dialect.raise(message);
  throw ContentError(message);
}

// Nodes keep a reference to their value, so the null for an absent field must be static to outlive
// the call.
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const JsonDialect& dialect) {
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) Raise(dialect, name + ": cannot be opened (" + file.string() + ")");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), name, dialect);
}

nlohmann::json ParseJson(std::string_view text, const std::string& source, const JsonDialect& dialect) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    Raise(dialect, source + ": not valid JSON: " + e.what());
  }
}

JsonNode::JsonNode(const nlohmann::json& value, std::string source, const JsonDialect& dialect, std::string path)
    : value_(value), source_(std::move(source)), dialect_(&dialect), path_(std::move(path)) {}

std::string JsonNode::Where() const {
  return path_.empty() ? source_ : source_ + std::string(dialect_->afterSource) + path_;
}

void JsonNode::Fail(const std::string& problem) const {
  Raise(*dialect_, path_.empty() ? source_ + ": " + problem : Where() + std::string(dialect_->afterPath) + problem);
}

void JsonNode::ExpectObject(std::initializer_list<const char*> allowed) const {
  if (!value_.is_object()) Fail("expected an object");
  const std::set<std::string> names(allowed.begin(), allowed.end());
  for (const auto& item : value_.items()) {
    // Going through Child puts the unknown key itself into the path of the message.
    if (!names.count(item.key())) Child(item.key()).Fail("unknown field");
  }
}

JsonNode JsonNode::Child(const std::string& key) const {
  // At the root the key is the whole path; below it a dot joins them, so "lead" and "low" give
  // "lead.low".
  return JsonNode(Has(key) ? value_.at(key) : Null(), source_, *dialect_, path_.empty() ? key : path_ + "." + key);
}

JsonNode JsonNode::Field(const std::string& key) const {
  if (!Has(key)) Child(key).Fail("missing");
  return Child(key);
}

JsonNode JsonNode::Element(size_t index) const {
  // For a missing entry at() throws the library's own exception, not the dialect's error, so take
  // the bound from Array first.
  return JsonNode(value_.at(index), source_, *dialect_, path_ + "[" + std::to_string(index) + "]");
}

const nlohmann::json& JsonNode::Array(size_t minimum) const {
  if (!value_.is_array()) Fail("expected an array");
  if (value_.size() < minimum) Fail("expected at least " + std::to_string(minimum) + " entries");
  return value_;
}

double JsonNode::Number(double lo, double hi) const {
  if (!value_.is_number()) Fail("expected a number");
  const double v = value_.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    Fail(FormatNumber(v) + " is out of range [" + FormatNumber(lo) + ", " + FormatNumber(hi) + "]");
  }
  return v;
}

// The cast loses nothing, as the result already lies between two ints.
int JsonNode::Integer(int lo, int hi) const { return static_cast<int>(WideInteger(lo, hi)); }

long long JsonNode::WideInteger(long long lo, long long hi) const {
  // The parser holds 4.0 and 1e2 as doubles, so both fail here.
  if (!value_.is_number_integer()) Fail("expected an integer");
  const auto range = [&] { return " is out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]"; };
  // An unsigned number above the signed range would read as negative: name it as written.
  if (value_.is_number_unsigned() &&
      (hi < 0 || value_.get<unsigned long long>() > static_cast<unsigned long long>(hi))) {
    Fail(std::to_string(value_.get<unsigned long long>()) + range());
  }
  const auto v = value_.get<long long>();
  if (v < lo || v > hi) Fail(std::to_string(v) + range());
  return v;
}

std::string JsonNode::Text(size_t maxLength) const {
  if (!value_.is_string()) Fail("expected a text");
  std::string s = value_.get<std::string>();
  if (s.empty()) Fail("must not be empty");
  if (s.size() > maxLength) Fail("longer than " + std::to_string(maxLength) + " characters");
  return s;
}

}  // namespace content
