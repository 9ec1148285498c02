#pragma once
// A promise a fuzz target checks on every input. A broken one names itself on stderr before
// the abort, so a finding in a CI log says what went wrong before anyone replays it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(ok)                                                    \
  do {                                                                      \
    if (!(ok)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #ok); \
      std::abort();                                                         \
    }                                                                       \
  } while (false)
