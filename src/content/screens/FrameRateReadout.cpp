// The frame-rate readout: a small dark pill in the top-left corner, over every screen.
#include "content/screens/ScreenTemplates.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/camera/Fps.h"
#include "game/core/FrameRateReadout.h"

namespace content {

using namespace ui;
using engine::RectAt;

engine::GameObject* BuildFrameRateReadout() {
  // Above the screens' canvas (10) and its overlays: the number reads over any screen.
  engine::GameObject* root = engine::CreateCanvas("FrameRateReadout", nullptr, /*sortingOrder=*/40,
                                                  {style::kReferenceWidth, style::kReferenceHeight});
  auto* readout = root->AddComponent<game::FrameRateReadout>();
  auto* fps = root->AddComponent<game::Fps>();
  engine::UiImage* pill =
      Well("Readout", &root->transform(), RectAt({0.0f, 1.0f}, {8, -8}, {116, 30}), Hex(0x101820, 0.72f), 15.0f);
  pill->raycastTarget = false;
  fps->FPSText = Label("FPSText", &pill->transform(), engine::RectFill(), "",
                       {style::kCaptionSize, palette::InkOnColour, style::kButtonFont});
  readout->readout = pill->gameObject();
  pill->gameObject()->SetActive(false);
  return root;
}

}  // namespace content
