// The loading screen: a progress bar with the car riding on its fill, and the percentage.
#include "content/screens/ScreenTemplates.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LoadingScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

// Nothing on this screen can be pressed, so the GameScreen is given no main button.
engine::GameObject* BuildLoadingScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("LoadingScreen", canvas);
  screen->AddComponent<game::GameScreen>();
  // Added first, so that the title, the bar and the texts that follow are laid over it.
  Backdrop(&screen->transform(), palette::SkyTop, palette::Night);

  Label("Title", &screen->transform(), RectAt({0.5f, 0.5f}, {0, 120}, {800, 70}), "LOADING",
        {style::kTitleSize + 8.0f, palette::InkOnColour, style::kTitleFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});
  // The returned slider is kept because its value is the progress; the handler needs it as well as
  // the percentage text.
  engine::Slider* bar = ProgressBar("FillingSlider", &screen->transform(), engine::RectCentered({760, 40}, {0, 10}),
                                    palette::Accent, icons::Car);
  // Starts at "0%" so the screen reads correctly before the first progress arrives.
  engine::Text* percent = Label("Progress", &screen->transform(), RectAt({0.5f, 0.5f}, {0, -84}, {300, 50}), "0%",
                                {style::kTitleSize, palette::Accent.face, style::kTitleFont, engine::TextAlignH::Center,
                                 engine::TextAlignV::Middle, true});
  Label("Tip", &screen->transform(), RectAt({0.5f, 0.0f}, {0, 56}, {1100, 36}),
        "Tip: keep clear of the cones - one touch and the level is lost!",
        {style::kBodySize, palette::InkOnColour, style::kBodyFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});

  // Added once the widgets exist, and given the bar and the text straight away. The title and the
  // tip are fixed, so no reference to them is kept.
  auto* handler = screen->AddComponent<game::LoadingScreenHandler>();
  handler->FillingSlider = bar;
  handler->progressTxt = percent;
  return screen;
}

}  // namespace content
