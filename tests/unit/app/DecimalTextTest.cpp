/*
 * Runs each text of a table through ParseDecimal and checks both the verdict and what is left in
 * the output.
 */
#include <gtest/gtest.h>

#include "app/DecimalText.h"

namespace {

TEST(DecimalText, ReadsTheNumbersTheScriptsWriteAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0.0},      {"12", true, 12.0},     {"-3.5", true, -3.5},  {".25", true, 0.25}, {"5.", true, 5.0},
      {"1e3", true, 1000.0}, {"2.5E-1", true, 0.25}, {"1e+2", true, 100.0}, {"", false, 0},      {"+1", false, 0},
      {" 1", false, 0},      {"1 ", false, 0},       {"1e", false, 0},      {"e5", false, 0},    {".", false, 0},
      {"-", false, 0},       {"0x10", false, 0},     {"inf", false, 0},     {"nan", false, 0},   {"1e999", false, 0},
      {"1,5", false, 0},     {"12abc", false, 0},
  };
  for (const Case& c : cases) {
    // No row parses to -99, so a refused text that still wrote something, such as the 1 read from
    // "1e" before the exponent breaks off, shows as a changed output.
    double out = -99.0;
    EXPECT_EQ(app::ParseDecimal(c.text, out), c.ok) << '"' << c.text << '"';
    if (c.ok)
      EXPECT_DOUBLE_EQ(out, c.value) << '"' << c.text << '"';
    else
      EXPECT_EQ(out, -99.0) << '"' << c.text << "\" changed the output";
  }
}

}  // namespace
