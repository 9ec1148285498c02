#pragma once
// HeapTrim: hands the heap's free pages back to the system once enough has been freed. A load,
// the driver's shader compiles and a track's render free many megabytes between blocks that
// stay, and glibc keeps those pages resident until it is asked to trim.
#include <cstddef>

namespace app {

class HeapTrim {
 public:
  // A look every kCheckEvery frames, or sooner once kCheckSeconds have passed (slow frames).
  static constexpr int kCheckEvery = 10;
  static constexpr double kCheckSeconds = 0.25;         // frames between looks at the heap
  static constexpr std::size_t kFreedBytes = 4u << 20;  // freed since the last look worth a trim

  // Once a frame, with a steady clock's seconds. True on the frames that trimmed.
  bool Frame(double nowSeconds);
  // The rule, given the heap's free bytes at a look: trim when they rose by kFreedBytes over
  // the lowest seen since the last trim (blocks reused by later allocations are not freed again).
  bool Due(std::size_t freeBytes);
  int trims() const { return trims_; }

 private:
  int frames_ = 0;
  double lookedAt_ = 0.0;
  std::size_t lowest_ = 0;
  bool looked_ = false;
  int trims_ = 0;
};

}  // namespace app
