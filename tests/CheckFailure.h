#pragma once
// Turns a failed ENGINE_REQUIRE / ENGINE_ASSERT into an exception while it lives, so a test can
// read the report without a death test. Use it only where the failing call may throw.
#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"

struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ThrowOnCheckFailure {
  engine::assert_detail::ScopedFailureHandler handler{
      [](const engine::assert_detail::Failure& f) { throw CheckFailed(f.Describe()); }};
};

// The report of the check that `call` fails, or "" if it fails none.
template <class F>
std::string CheckFailureOf(F&& call) {
  ThrowOnCheckFailure throwing;
  try {
    call();
  } catch (const CheckFailed& e) {
    return e.what();
  }
  return "";
}
