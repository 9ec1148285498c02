/*
 * Builds the report for a manager used with no live instance and passes it to the assert layer.
 * The wording is split into what is wrong and how to fix it, two functions that only return text,
 * so it can be read without triggering the failure.
 */
#include "engine/core/SingleInstance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::single_instance_detail {

namespace {

std::string ReadableName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the deleter;
  // on failure the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string MissingInstanceWhat(const std::type_info& type, bool registeredOnce) {
  return ReadableName(type) + (registeredOnce ? ": its instance was destroyed" : ": no instance yet");
}

std::string MissingInstanceFix(const char* madeIn) {
  if (madeIn) return std::string("add it in ") + madeIn + ", or test Instance() before using it";
  return "add it to the scene that should make it (its Awake registers it), or test Instance() before using it";
}

void FailMissingInstance(const std::type_info& type, bool registeredOnce, const char* madeIn) {
  assert_detail::Fail(assert_detail::Kind::Misuse, true, MissingInstanceWhat(type, registeredOnce),
                      MissingInstanceFix(madeIn), __FILE__, __LINE__, "Instance()");
}

}  // namespace engine::single_instance_detail
