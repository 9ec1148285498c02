#pragma once
// LineSource: lines of a stream read on a thread of their own, so the game can keep running
// frames while it waits for the next line. The thread is left to end with the process when
// the run stops before the stream does (a blocked read cannot be interrupted portably).
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace app {

class LineSource {
 public:
  explicit LineSource(std::istream& in);

  // The next complete line: waits for it when `wait`, else nothing if none has arrived.
  // Nothing, too, once the stream has ended and every line was taken (ended() then holds).
  std::optional<std::string> Next(bool wait);
  bool ended() const;

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> lines;
    bool done = false;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace app
