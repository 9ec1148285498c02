/*
 * Keeps the item and counts it before passing it to the backend, so a share is recorded even where
 * no backend is set.
 */
#include "engine/share/Share.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

void ShareSheet::Share(const SharedItem& item) {
  last_ = item;
  ++count_;
  if (backend_) backend_(item);
}

void ShareSheet::SetNotice(std::string text, double seconds) {
  notice_ = std::move(text);
  noticeUntil_ = Time::unscaledTime() + seconds;
}

void ShareRequest::Share() const { Engine::Get().Service<ShareSheet>().Share(item_); }

}  // namespace engine
