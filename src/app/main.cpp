#include <cstdio>

#include "app/Version.h"

int main() {
  std::puts(app::VersionText());
  return 0;
}
