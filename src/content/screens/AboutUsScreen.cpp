// The about screen: the game and its maker on the left, the maker's pages on the right, and
// the share button; the whole card grows from nothing when the screen opens.
#include "content/screens/ScreenTemplates.h"
#include "content/settings/BuildSettings.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/screens/AboutUsScreenHandler.h"
#include "game/screens/GameScreen.h"

namespace content {

using namespace ui;
using engine::RectAt;

// Builds the tree from the root down. The scrim and the card are siblings under the screen root,
// and all the content hangs from the card or the group inside it, so it moves and scales with the
// card. Returns the root, which also carries the handler that the buttons call.
engine::GameObject* BuildAboutUsScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("AboutUsScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::AboutUsScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("AboutUsPanel", &screen->transform(), engine::RectCentered({820, 470}, {0, 16}));
  engine::Transform* c = &card->transform();
  CardTitle(card, "ABOUT US", icons::InfoCircle, palette::Warm);

  // The game and its maker.
  engine::GameObject* about = Group("About", c, RectAt({0, 1}, {40, -64}, {330, 400}));
  engine::Transform* a = &about->transform();
  IconDisc("Badge", a, RectAt({0.5f, 1}, {0, 0}, {120, 120}), icons::Car,
           {palette::Accent.face, palette::Accent.lip, palette::Primary.face});
  // The offsets count down from the group's top: the badge ends at 120, this line starts at 132,
  // and the thanks line ends at 270.
  Label("Game", a, RectAt({0.5f, 1}, {0, -132}, {330, 44}), "CAR PARKING", {34, palette::Ink, style::kTitleFont});
  Label("Maker", a, RectAt({0.5f, 1}, {0, -174}, {330, 30}), "by ZENOVAR",
        {style::kBodySize, palette::InkSoft, style::kBodyFont});
  // The std::string makes the + a concatenation, which two string literals do not have.
  Label("Version", a, RectAt({0.5f, 1}, {0, -204}, {330, 26}), std::string("Version ") + PARKING_VERSION,
        {style::kCaptionSize, palette::InkSoft, style::kBodyFont});
  Label("Thanks", a, RectAt({0.5f, 1}, {0, -240}, {330, 30}), "Thanks for playing!",
        {style::kBodySize, palette::Ink, style::kBodyFont});
  // Placed from the group's bottom edge, unlike the lines above: in a group 400 high it spans 276
  // to 356 from the top, 6 clear of the thanks line.
  ButtonParts share = ActionButton("ShareButton", a, RectAt({0.5f, 0}, {0, 44}, {330, 80}),
                                   {"SHARE THE GAME", icons::ShareAlt, palette::Accent, 24});
  // The lambda keeps a plain pointer to the handler, which sits on the root of the same screen as
  // the button.
  share.button->Bind("onShareButtonClick", [h] { h->onShareButtonClick(); });

  // The maker's pages.
  const Swatch facebook{Hex(0x1877F2), Hex(0x0F56B3), Hex(0xFFFFFF)};
  const Swatch linkedin{Hex(0x0A66C2), Hex(0x07487F), Hex(0xFFFFFF)};
  struct Link {
    const char* name;
    const char* label;
    uint32_t icon;
    Swatch swatch;
  };
  // The order matters: the bindings below pick the buttons by position, so a row moved here needs
  // its binding moved too, or its label would call another row's method.
  const Link links[] = {
      {"PrivacyPolicyButton", "PRIVACY POLICY", icons::Shield, palette::Primary},
      {"MoreGamesButton", "MORE GAMES", icons::Gamepad, palette::Go},
      {"FacebookButton", "FACEBOOK", icons::Facebook, facebook},
      {"LinkedinButton", "LINKEDIN", icons::Linkedin, linkedin},
  };
  ButtonParts parts[4];
  // Rows are 90 apart and 76 high, which leaves gaps of 14. The tops are at 64, 154, 244 and 334,
  // so the last row ends at 410 in a card 470 high; a fifth would end at 500, past its edge.
  for (int i = 0; i < 4; ++i)
    parts[i] = ActionButton(links[i].name, c, RectAt({1, 1}, {-40, -64.0f - 90.0f * i}, {350, 76}),
                            {links[i].label, links[i].icon, links[i].swatch, 24});
  parts[0].button->Bind("onPrivacyPolicyButtonClick", [h] { h->onPrivacyPolicyButtonClick(); });
  parts[1].button->Bind("onMoreGamesButtonClick", [h] { h->onMoreGamesButtonClick(); });
  parts[2].button->Bind("onFbButtonClick", [h] { h->onFbButtonClick(); });
  parts[3].button->Bind("onLinkedinButtonClick", [h] { h->onLinkedinButtonClick(); });

  ButtonParts close = CloseButton(c);
  close.button->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });
  gameScreen->mainButton = close.button;

  const BuildSettings& settings = CurrentBuildSettings();
  // The handler gets the card and not the screen root, so what it does to the panel leaves the
  // scrim as it is. Setting these fields after the bindings is fine, as the lambdas reach them
  // through the handler only when a button is pressed.
  h->AboutUsPanel = card->gameObject();
  h->privacyPolicyAddress = settings.privacyPolicyAddress;
  h->storePageAddress = settings.storePageAddress;
  h->moreGamesAddress = settings.moreGamesAddress;
  h->facebookAddress = settings.facebookAddress;
  h->linkedinAddress = settings.linkedinAddress;
  return screen;
}

}  // namespace content
