#pragma once
// The native share sheet facade. A request carries a subject and a text; sharing hands it to
// the platform. On the desktop the text goes to the clipboard and a short notice says so.
//
//   engine::ShareRequest r;  r.SetSubject("..."); r.SetText("..."); r.Share();
#include <functional>
#include <memory>
#include <string>

#include "engine/core/System.h"

namespace engine {

struct SharedItem {
  std::string subject;
  std::string text;
};

// What the platform does with a share: a backend (clipboard on the desktop) or nothing.
using ShareBackend = std::function<void(const SharedItem&)>;

class ShareSheet : public System {
 public:
  void SetBackend(ShareBackend backend) { backend_ = std::move(backend); }
  void Share(const SharedItem& item);
  // The last item shared and how many shares were made (for automation).
  const SharedItem* last() const { return count_ ? &last_ : nullptr; }
  int count() const { return count_; }
  // The text of the notice shown after a desktop share, and until when it shows (unscaled).
  const std::string& notice() const { return notice_; }
  double noticeUntil() const { return noticeUntil_; }
  void SetNotice(std::string text, double seconds);

 private:
  ShareBackend backend_;
  SharedItem last_;
  int count_ = 0;
  std::string notice_;
  double noticeUntil_ = 0.0;
};

class ShareRequest {
 public:
  void SetSubject(std::string subject) { item_.subject = std::move(subject); }
  void SetText(std::string text) { item_.text = std::move(text); }
  void Share() const;

 private:
  SharedItem item_;
};

}  // namespace engine
