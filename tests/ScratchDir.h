#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A data folder of the running test's own: ctest runs the cases of one fixture side by side, so a
// folder named only after the fixture would be emptied by one case while another writes in it.
inline std::filesystem::path ScratchDirFor(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + std::to_string(::getpid());
  if (info != nullptr) name += std::string("-") + info->test_suite_name() + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::path(::testing::TempDir()) / name;
}
