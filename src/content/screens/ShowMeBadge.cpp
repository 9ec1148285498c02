/*
 * Builds a dark pill near the bottom of the HUD with a round play icon, a title and a line of
 * text. The pill starts hidden; the DemoBadge component gets the pill and both texts, so it can
 * show the badge and change its words later.
 */
#include "content/screens/ShowMeBadge.h"

#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/levels/DemoBadge.h"

namespace content {

using namespace ui;
using engine::RectAt;

void BuildShowMeBadge(engine::GameObject* hudScreen) {
  engine::Transform* root = &hudScreen->transform();
  // Low on the screen, where the car never stands in any view, and clear of the wheel's and
  // the pedals' corners.
  engine::UiImage* badge =
      engine::CreateImage("DemoBadge", root, RectAt({0.5f, 0.0f}, {0, 12}, {400, 72}), Hex(0x0B1530, 0.82f));
  badge->cornerRadius = 20.0f;
  badge->raycastTarget = false;
  engine::Transform* b = &badge->transform();
  // A radius of half the 52 px side makes the tag a circle. It ends at 64, and the texts start at
  // 76, 12 px further on.
  engine::UiImage* tag = engine::CreateImage("Tag", b, RectAt({0.0f, 0.5f}, {12, 0}, {52, 52}), palette::Accent.face);
  tag->cornerRadius = 26.0f;
  tag->raycastTarget = false;
  IconImage("Icon", &tag->transform(), engine::RectCentered({26, 26}, {2, 0}), icons::Play, palette::Accent.ink);
  // Added to the HUD screen and not to the badge, so switching the badge off does not switch off
  // the component that holds it.
  auto* demo = hudScreen->AddComponent<game::DemoBadge>();
  demo->title = Label("Title", b, RectAt({0.0f, 1.0f}, {76, -4}, {312, 36}), game::DemoBadge::kDrivingTitle,
                      {style::kHeadingSize, palette::Accent.face, style::kTitleFont, engine::TextAlignH::Left,
                       engine::TextAlignV::Middle});
  demo->line = Label("Line", b, RectAt({0.0f, 0.0f}, {76, 8}, {312, 26}), game::DemoBadge::kDrivingLine,
                     {style::kCaptionSize + 2.0f, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Left,
                      engine::TextAlignV::Middle});
  demo->badge = badge->gameObject();
  badge->gameObject()->SetActive(false);
}

}  // namespace content
