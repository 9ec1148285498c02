#pragma once
// The desktop share sheet. A desktop has no native share sheet, so sharing puts the subject and
// the text on the clipboard (subject, a new line, text) and shows a short notice saying so,
// for the player to paste wherever they like.
//
//   engine::InstallClipboardShare();   // once, after the SDL video subsystem is up
#include <string>

#include "engine/share/Share.h"

namespace engine {

// What goes on the clipboard for one share.
std::string ClipboardTextFor(const SharedItem& item);
// The notice shown after a share, and for how long (seconds of real time).
inline constexpr const char* kClipboardShareNotice = "Copied to the clipboard - paste it to share";
inline constexpr double kClipboardShareNoticeSeconds = 2.0;

// Makes the ShareSheet service use the clipboard and starts the notice's presenter.
void InstallClipboardShare();

}  // namespace engine
