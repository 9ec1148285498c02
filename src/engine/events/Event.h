#pragma once
// Event<Args...>: any number of subscribers, each called in subscription order when raised.
// Raising with no subscriber does nothing. Subscribing or unsubscribing during a raise is
// safe: the raise goes to the subscribers present when it began (minus the ones removed).
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{nextToken_++, std::move(handler), true});
    entries_.push_back(entry);
    return entry->token;
  }
  void Unsubscribe(Token token) {
    for (auto& e : entries_)
      if (e->token == token) e->live = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->live; }), entries_.end());
  }
  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  void Raise(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->live) e->handler(args...);
  }
  size_t subscriberCount() const { return entries_.size(); }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 1;
};

}  // namespace engine
