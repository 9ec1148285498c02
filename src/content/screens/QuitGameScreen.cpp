// The quit prompt: a small card asking whether to leave, with a way back and a way out.
#include "content/screens/ScreenTemplates.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreen.h"
#include "game/screens/QuitGameScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

// The handler goes on the screen before the card is built, because both button callbacks capture
// it.
engine::GameObject* BuildQuitGameScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("QuitGameScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::QuitGameScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("QuitCard", &screen->transform(), engine::RectCentered({620, 320}, {0, 20}));
  engine::Transform* c = &card->transform();
  // The badge is 108 high and its top is 54 above the card's, so its centre lies on the card's
  // upper edge. The outline in the card's own colour sets it off from that edge.
  engine::UiImage* badge = IconDisc("Badge", c, RectAt({0.5f, 1}, {0, 54}, {108, 108}), icons::SignOut, palette::Stop);
  badge->outlineWidth = 6.0f;
  badge->outlineColor = palette::Card;
  Label("Question", c, RectAt({0.5f, 1}, {0, -74}, {560, 52}), "QUIT THE GAME?",
        {style::kTitleSize, palette::Ink, style::kTitleFont});
  Label("Note", c, RectAt({0.5f, 1}, {0, -128}, {560, 34}), "Your progress is saved. See you soon!",
        {style::kBodySize, palette::InkSoft, style::kBodyFont});

  // Centres 142 to either side of the middle with a width of 260 leave a gap of 24 between the two
  // answers and 38 to each side of the card.
  ButtonParts no =
      ActionButton("NoButton", c, RectAt({0.5f, 0}, {-142, 36}, {260, 84}), {"NO, STAY", icons::Undo, palette::Go});
  ButtonParts yes = ActionButton("YesButton", c, RectAt({0.5f, 0}, {142, 36}, {260, 84}),
                                 {"YES, QUIT", icons::PowerOff, palette::Stop});
  // The callbacks pass the press on and do nothing else; what staying or leaving involves is up to
  // the handler.
  no.button->Bind("OnNoButtonClick", [h] { h->OnNoButtonClick(); });
  yes.button->Bind("OnYesButtonClick", [h] { h->OnYesButtonClick(); });

  gameScreen->mainButton = no.button;  // the safe answer
  PopIn(gameScreen, card);
  return screen;
}

}  // namespace content
