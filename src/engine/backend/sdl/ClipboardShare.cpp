#include "engine/backend/sdl/ClipboardShare.h"

#include <SDL.h>

#include "engine/backend/sdl/ClipboardShareNotice.h"
#include "engine/core/Engine.h"

namespace engine {

std::string ClipboardTextFor(const SharedItem& item) {
  if (item.subject.empty()) return item.text;
  if (item.text.empty()) return item.subject;
  return item.subject + "\n" + item.text;
}

void InstallClipboardShare() {
  Engine& engine = Engine::Get();
  engine.Service<ClipboardShareNotice>();
  engine.Service<ShareSheet>().SetBackend([](const SharedItem& item) {
    // Fire and forget, like a phone's share sheet: a clipboard that refuses the text simply
    // leaves the old one, and the game carries on.
    const std::string text = ClipboardTextFor(item);
    SDL_SetClipboardText(text.c_str());
    Engine::Get().Service<ShareSheet>().SetNotice(kClipboardShareNotice, kClipboardShareNoticeSeconds);
  });
}

}  // namespace engine
