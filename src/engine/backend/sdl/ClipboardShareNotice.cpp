/*
 * Shows the share sheet's notice as a small panel with an icon and a line of text near the top of
 * the window. The text and its end time live in the ShareSheet service, and this class only reads
 * them. Each Render call builds a fresh draw list from the current window size and submits it, so
 * the notice disappears once its time is up.
 */
#include "engine/backend/sdl/ClipboardShareNotice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/share/Share.h"
#include "engine/time/Time.h"

namespace engine {

bool ClipboardShareNotice::visible() const {
  const ShareSheet* sheet = Engine::Get().FindService<ShareSheet>();
  return sheet && !sheet->notice().empty() && Time::unscaledTime() < sheet->noticeUntil();
}

UiDrawList ClipboardShareNotice::Build(glm::vec2 windowSize) const {
  UiDrawList list;
  list.sortingOrder = kSortingOrder;
  if (!visible()) return list;
  // The service is known to exist here, since visible() is false without it.
  const std::string& text = Engine::Get().FindService<ShareSheet>()->notice();

  // Laid out for a 720-pixel-high window and scaled, like the game's screens.
  const float scale = std::max(0.5f, windowSize.y / 720.0f);
  // A 1440-pixel-high window gives scale 2 and size 44; below 360 pixels the scale stays at 0.5.
  const float fontSize = 22.0f * scale;
  const float iconSize = 24.0f * scale;
  const float pad = 18.0f * scale;
  const glm::vec2 textSize = MeasureText(FontId::Bold, fontSize, text);
  // Three pads: left of the icon, between icon and text, and right of the text. At scale 1, text
  // 200 wide gives 54 + 24 + 200 = 278.
  const float w = pad * 3.0f + iconSize + textSize.x;
  const float h = std::max(textSize.y, iconSize) + pad * 1.6f;
  const UiRect box{(windowSize.x - w) * 0.5f, windowSize.y * 0.1f, w, h};

  UiShadow shadow;
  shadow.offset = {0.0f, 4.0f * scale};
  shadow.blur = 14.0f * scale;
  list.AddPanel(box, {0.11f, 0.16f, 0.27f, 0.94f}, h * 0.5f, shadow);

  UiTextDraw icon;
  icon.text = "\xEF\x83\x85";  // Font Awesome "copy" (U+F0C5)
  icon.font = FontId::Icons;
  icon.size = iconSize;
  icon.color = {1.0f, 0.79f, 0.24f, 1.0f};
  icon.rect = {box.x + pad, box.y, iconSize, box.h};
  icon.alignH = TextAlignH::Center;
  icon.alignV = TextAlignV::Middle;
  list.AddText(icon);

  list.AddLabel({box.x + pad * 2.0f + iconSize, box.y, textSize.x + 2.0f, box.h}, text, fontSize, glm::vec4(1.0f),
                TextAlignH::Left, TextAlignV::Middle, FontId::Bold);
  return list;
}

void ClipboardShareNotice::Render() {
  Renderer* renderer = Renderer::Find();
  if (!renderer || !visible()) return;
  renderer->SubmitUi(Build(renderer->windowSize()));
}

}  // namespace engine
