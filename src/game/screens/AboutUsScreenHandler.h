#pragma once
// AboutUsScreenHandler: the maker's links and the share button, on a panel that grows from
// nothing each time the screen is shown and shrinks away when it closes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AboutUsScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> AboutUsPanel;
  // Build settings, filled in by the scene.
  std::string privacyPolicyAddress;
  std::string storePageAddress;
  std::string moreGamesAddress;
  std::string facebookAddress;
  std::string linkedinAddress;

  static constexpr const char* kShareSubject = "ZENOVAR";

  // Each time the screen is shown.
  void OnEnable() override;

  void onPrivacyPolicyButtonClick();
  void onMoreGamesButtonClick();
  void onFbButtonClick();
  void onLinkedinButtonClick();
  void onShareButtonClick();
  void onCloseButtonClick();
  void HideAboutUsScreen();
};

}  // namespace game
