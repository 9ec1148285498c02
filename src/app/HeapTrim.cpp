#include "app/HeapTrim.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

bool HeapTrim::Due(std::size_t freeBytes) {
  if (!looked_ || freeBytes < lowest_) {
    looked_ = true;
    lowest_ = freeBytes;
    return false;
  }
  if (freeBytes - lowest_ < kFreedBytes) return false;
  lowest_ = freeBytes;  // trimming leaves them counted free, only no longer resident
  return true;
}

bool HeapTrim::Frame(double nowSeconds) {
  if (++frames_ < kCheckEvery && nowSeconds - lookedAt_ < kCheckSeconds) return false;
  frames_ = 0;
  lookedAt_ = nowSeconds;
#ifdef __GLIBC__
  struct mallinfo2 info = mallinfo2();
  if (!Due(info.fordblks)) return false;
  malloc_trim(0);
  ++trims_;
  return true;
#else
  return false;  // no trim to ask for outside glibc
#endif
}

}  // namespace app
