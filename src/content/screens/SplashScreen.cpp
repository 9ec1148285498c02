// The splash: the game's badge and name on a bright sky, the maker's notice at the foot.
#include "content/screens/ScreenTemplates.h"
#include "content/settings/BuildSettings.h"
#include "content/ui/DeferredPaint.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SplashScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

// The finished tree hangs under an inactive root. The notice comes from CurrentBuildSettings
// during this call, so the loaded settings must be stored before the splash is built; until then
// the notice is empty.
engine::GameObject* BuildSplashScreen(engine::Transform* canvas) {
  // The first frame shows this screen: its pictures are painted now, the others' behind it.
  DeferredPaint::Immediately paintNow;
  // Because paintNow stays open until the return, the backdrop's gradient and glow are painted
  // during this build, even if another screen has already queued the same pictures.
  engine::GameObject* screen = ScreenRoot("SplashScreen", canvas);
  screen->AddComponent<game::GameScreen>();
  Backdrop(&screen->transform());

  engine::GameObject* logo = Group("Logo", &screen->transform(), engine::RectCentered({900, 420}, {0, 40}));
  // IconDisc gives a 3-unit outline in the lip colour; the lines after this call replace it with a
  // wide white rim and add a shadow.
  engine::UiImage* badge = IconDisc("Badge", &logo->transform(), RectAt({0.5f, 1.0f}, {0, 0}, {190, 190}), icons::Car,
                                    {palette::Accent.face, palette::Accent.lip, palette::Primary.face});
  badge->outlineWidth = 8.0f;
  badge->outlineColor = palette::Card;
  badge->shadow = engine::UiShadow{palette::Shadow, {0, 10}, 30, 0};
  Label("Title", &logo->transform(), RectAt({0.5f, 0.0f}, {0, 96}, {900, 100}), "CAR PARKING",
        {style::kDisplaySize + 16.0f, palette::InkOnColour, style::kTitleFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});
  // The radius of 28 is half the height of 56, which rounds the ends fully.
  engine::UiImage* pill = Well("TaglinePill", &logo->transform(), RectAt({0.5f, 0.0f}, {0, 30}, {360, 56}),
                               glm::vec4(palette::Night.r, palette::Night.g, palette::Night.b, 0.45f), 28.0f);
  Label("Tagline", &pill->transform(), engine::RectFill(), "PARK LIKE A PRO",
        {style::kHeadingSize - 4.0f, palette::Accent.face, style::kTitleFont});

  // A strip of road along the foot, its centre line dashed, carrying the maker's notice.
  engine::UiImage* road =
      Well("Road", &screen->transform(), RectAt({0.5f, 0.0f}, {0, 0}, {1400, 84}), Hex(0x2B3445), 0.0f);
  road->shadow = engine::UiShadow{palette::Shadow, {0, -4}, 16, 0};
  // A step of 120 with dashes 70 long leaves gaps of 50; the last dash starts at 20 + 120 * 11 =
  // 1340.
  for (int i = 0; i < 12; ++i)
    Well("Dash", &road->transform(), RectAt({0.0f, 1.0f}, {20.0f + 120.0f * i, -10}, {70, 8}), palette::Accent.face,
         4.0f);
  // Spans 26 to 58 above the foot, so its middle at 42 is also the middle of the 84-high road.
  engine::Text* notice = Label("Copyrights", &screen->transform(), RectAt({0.5f, 0.0f}, {0, 26}, {1200, 32}), "",
                               {style::kCaptionSize, palette::InkOnColour, style::kBodyFont, engine::TextAlignH::Center,
                                engine::TextAlignV::Middle, true});

  // The label is built empty; the handler receives both it and the wording.
  auto* handler = screen->AddComponent<game::SplashScreenHandler>();
  handler->copyrightsText = notice;
  handler->notice = CurrentBuildSettings().notice;
  return screen;
}

}  // namespace content
