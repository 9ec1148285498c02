/*
 * Grows the panel when the screen shows, and answers its link and share buttons by sending the
 * request first and playing the click sound after it. Closing takes two stages: the shrink starts
 * at once, and a delayed call then brings the menu's side panels back and hides this screen.
 */
#include "game/screens/AboutUsScreenHandler.h"

#include "engine/share/Share.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 0.5f;

void OpenAndClick(const std::string& address) {
  platform::OpenURL(address);
  AudioManager::Instance()->PlayButtonSound();
}
}  // namespace

void AboutUsScreenHandler::OnEnable() {
  // A close leaves the panel at zero scale or part of the way there, so the start size is set here
  // on each showing.
  AboutUsPanel->transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(AboutUsPanel.get(), glm::vec3(1.0f), kGrowSeconds);
}

void AboutUsScreenHandler::onPrivacyPolicyButtonClick() { OpenAndClick(privacyPolicyAddress); }
void AboutUsScreenHandler::onMoreGamesButtonClick() { OpenAndClick(moreGamesAddress); }
void AboutUsScreenHandler::onFbButtonClick() { OpenAndClick(facebookAddress); }
void AboutUsScreenHandler::onLinkedinButtonClick() { OpenAndClick(linkedinAddress); }

void AboutUsScreenHandler::onShareButtonClick() {
  engine::ShareRequest request;
  request.SetSubject(kShareSubject);
  request.SetText(storePageAddress);
  request.Share();
  AudioManager::Instance()->PlayButtonSound();
}

void AboutUsScreenHandler::onCloseButtonClick() {
  engine::Tweens::Scale(AboutUsPanel.get(), glm::vec3(0.0f), kGrowSeconds);
  // The delay equals the shrink's length: hiding the screen at once would cut the animation off.
  Invoke(&AboutUsScreenHandler::HideAboutUsScreen, kGrowSeconds);
  AudioManager::Instance()->PlayButtonSound();
}

void AboutUsScreenHandler::HideAboutUsScreen() {
  UIManager& ui = *UIManager::Instance();
  // The about button slid the menu's panels out; without this call the menu would come back
  // without them.
  if (auto* main = ui.Handler<MainScreenHandler>(GameScreens::MainScreen)) main->MoveIn();
  ui.HideScreen(GameScreens::AboutUsScreen);
}

}  // namespace game
