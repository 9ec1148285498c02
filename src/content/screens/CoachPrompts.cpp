// The coach's prompts: a dark pill with a key cap (or the control's icon), one short line and a
// SKIP button, and a yellow arrow from the pill to what it points at.
#include "content/screens/CoachPrompts.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/levels/CourseCatalogue.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/device/StateRegistry.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/coach/CoachWords.h"
#include "game/coach/FirstDriveCoach.h"
#include "game/levels/EngineHint.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelManager.h"
#include "game/screens/UIManager.h"

namespace content {

using namespace ui;
using engine::RectAt;
using game::CoachStep;

namespace {

constexpr float kHeight = 56.0f;
constexpr float kPad = 10.0f;
constexpr float kCap = 40.0f;
constexpr float kSkipWidth = 72.0f;
constexpr float kArrow = 30.0f;
constexpr float kLineSize = style::kBodySize;
constexpr uint32_t kCameraIcon = 0xf030;
constexpr uint32_t kSpotIcon = 0xf192;  // dot-circle-o: the spot at the bay's centre

struct Placement {
  const char* name;
  glm::vec2 anchor;      // of the screen, and the pill's pivot
  glm::vec2 position;    // of the pill, from the anchor
  float maxWidth;        // a longer line wraps to a second one, with SKIP under it
  uint32_t icon;         // shown on touch and mouse, and where no key applies
  glm::vec4 iconColour;  // the colour of what it stands for
  uint32_t arrowIcon;
  glm::vec2 arrowAnchor;  // the point of the pill the arrow hangs off
  glm::vec2 arrowAt;      // the arrow's centre, from that point
};

// Lays a prompt out for one line: on one row with SKIP at its end when that fits the
// placement's width, otherwise the line wrapped at that width with SKIP on a row under it.
struct PromptParts {
  engine::GameObject* prompt;
  engine::UiImage* pill;
  engine::UiImage* rim;
  engine::UiImage* cap;
  engine::UiImage* icon;
  engine::Text* line;
  engine::GameObject* skip;
};

void LayOut(const PromptParts& parts, const Placement& p, const std::string& text) {
  const float lead = kPad + kCap + kPad;  // the cap's column
  const float oneRow =
      lead + engine::MeasureText(style::kButtonFont, kLineSize, text).x + 8.0f + kPad + kSkipWidth + kPad;
  const bool wraps = oneRow > p.maxWidth;
  const float width = wraps ? p.maxWidth : oneRow;
  const float lineWidth = wraps ? width - lead - kPad : width - lead - kPad - kSkipWidth - kPad;
  const float skipRow = 34.0f;
  const float lineHeight =
      wraps ? engine::MeasureText(style::kButtonFont, kLineSize, text, lineWidth).y + 4.0f : kHeight;
  const float height = wraps ? kPad + lineHeight + skipRow + kPad : kHeight;

  engine::ApplyRect(*engine::RectOf(parts.prompt), RectAt(p.anchor, p.position, {width, height}));
  parts.pill->cornerRadius = wraps ? 22.0f : kHeight * 0.5f;
  engine::ApplyRect(*engine::RectOf(parts.rim->gameObject()), RectAt({0, 0.5f}, {0, 0}, {6, height - 20}));
  // The cap and the line sit in the top row; a wrapped line's SKIP has the row under it.
  const glm::vec2 row = wraps ? glm::vec2(0, 1) : glm::vec2(0, 0.5f);
  const float rowY = wraps ? -kPad : 0.0f;
  const float capY = wraps ? rowY - (kHeight - 2.0f * kPad - (kCap - 4)) * 0.5f : 0.0f;
  engine::ApplyRect(*engine::RectOf(parts.cap->gameObject()), RectAt(row, {kPad + 4, capY}, {kCap, kCap - 4}));
  engine::ApplyRect(*engine::RectOf(parts.icon->gameObject()), RectAt(row, {kPad + 6, capY - 2}, {kCap - 6, kCap - 6}));
  engine::ApplyRect(*engine::RectOf(parts.line->gameObject()), RectAt(row, {lead + 4, rowY}, {lineWidth, lineHeight}));
  parts.line->alignV = wraps ? engine::TextAlignV::Top : engine::TextAlignV::Middle;
  parts.line->wrap = wraps;
  engine::ApplyRect(*engine::RectOf(parts.skip), wraps ? RectAt({1, 0}, {-kPad, kPad}, {kSkipWidth, skipRow - 4})
                                                       : RectAt({1, 0.5f}, {-kPad, 0}, {kSkipWidth, kHeight - 16}));
}

game::FirstDriveCoach::Prompt BuildPrompt(engine::Transform* root, CoachStep step, const Placement& p,
                                          game::FirstDriveCoach* coach) {
  engine::GameObject* prompt =
      Group(std::string("CoachPrompt") + p.name, root, RectAt(p.anchor, p.position, {kHeight, kHeight}));
  engine::Transform* t = &prompt->transform();

  engine::UiImage* pill = engine::CreateImage("Pill", t, engine::RectFill(), Hex(0x0B1530, 0.9f));
  pill->raycastTarget = false;
  engine::UiImage* rim = engine::CreateImage("Rim", t, RectAt({0, 0.5f}, {0, 0}, {6, 6}), palette::Accent.face);
  rim->cornerRadius = 3.0f;
  rim->raycastTarget = false;
  engine::UiImage* cap =
      engine::CreateImage("KeyCap", t, RectAt({0, 0.5f}, {0, 0}, {kCap, kCap}), palette::Neutral.face);
  cap->cornerRadius = 8.0f;
  cap->raycastTarget = false;
  engine::Text* capText = Label(
      "CapText", &cap->transform(), engine::RectFill(), "",
      {18.0f, palette::Neutral.ink, style::kButtonFont, engine::TextAlignH::Center, engine::TextAlignV::Middle, false});
  engine::UiImage* icon = IconImage("Icon", t, RectAt({0, 0.5f}, {0, 0}, {kCap, kCap}), p.icon, p.iconColour);
  icon->raycastTarget = false;
  engine::Text* line = Label("Line", t, RectAt({0, 0.5f}, {0, 0}, {kCap, kCap}), "",
                             {kLineSize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Left,
                              engine::TextAlignV::Middle, false});
  ButtonParts skip = ActionButton("SkipButton", t, RectAt({1, 0.5f}, {-kPad, 0}, {kSkipWidth, kHeight - 16}),
                                  {"SKIP", 0, palette::Neutral, 16.0f});
  skip.button->Bind("OnCoachSkipButtonClick", [coach] { coach->OnCoachSkipButtonClick(); });

  engine::RectDef arrowRect = RectAt(p.arrowAnchor, p.arrowAt, {kArrow, kArrow});
  arrowRect.pivot = {0.5f, 0.5f};
  IconImage("Arrow", t, arrowRect, p.arrowIcon, palette::Accent.face)->raycastTarget = false;

  const PromptParts parts{prompt, pill, rim, cap, icon, line, skip.object()};
  LayOut(parts, p, game::WordsFor(step, engine::InputDevice::Keyboard).line);
  prompt->SetActive(false);
  game::FirstDriveCoach::Prompt out{prompt, line, cap->gameObject(), capText, icon->gameObject(), {}};
  out.fit = [parts, p](const std::string& text) { LayOut(parts, p, text); };
  return out;
}

// Where level L's first reverse leg begins, if its route has one: a car that starts by backing
// out of a row, or turns round in a dead end before a forward bay, needs the gear there.
std::optional<glm::vec3> ReverseLegStart(int level) {
  if (level < 1 || level > kLevelCount) return std::nullopt;
  const Course& course = CourseCatalogue::Get().Level(level);
  for (const RouteLeg& leg : course.route.legs)
    if (leg.direction == RouteDirection::Reverse && !leg.poses.empty())
      return glm::vec3(static_cast<float>(leg.poses.front().x), 0.0f, static_cast<float>(leg.poses.front().z));
  return std::nullopt;
}

nlohmann::json CoachReport() {
  nlohmann::json report = {{"step", nullptr}};
  if (!game::UIManager::Instance()) return report;
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  auto* coach = screen ? screen->gameObject()->GetComponent<game::FirstDriveCoach>() : nullptr;
  if (coach && coach->step()) report["step"] = game::CoachStepName(*coach->step());
  return report;
}

}  // namespace

void BuildCoachPrompts(engine::GameObject* screen, game::GamePlayScreenHandler* hud, game::EngineHint* engineHint) {
  auto* coach = screen->AddComponent<game::FirstDriveCoach>();
  coach->hud = hud;
  coach->reverseLegStart = ReverseLegStart;
  engine::Transform* root = &screen->transform();

  const float edge = style::kEdge;
  // Clear of the car, which fills the middle of the screen down to its bottom edge in the chase
  // view, and of the bay, which lies ahead of it up the middle in every view:
  // - engine: under the ENGINE button (its centre 128 + 38 down, 24 + 38 in from the top right);
  // - drive, reverse: above the gap between the handbrake and the camera button (1084..1153 px
  //   across), the arrow pointing down it at the pedals;
  // - camera: above the camera button (its centre 24 + 27 + 38 in from the right);
  // - spot: on the left, level with the car, pointing at it.
  const Placement placements[] = {
      {"Engine", {1, 1}, {-edge, -262}, 500, icons::PowerOff, palette::Stop.face, icons::ArrowUp, {1, 1}, {-38, 18}},
      {"Drive", {1, 0}, {-140, 320}, 350, icons::ArrowUp, palette::Go.face, icons::ArrowDown, {1, 0}, {-35, -18}},
      {"Camera", {1, 0}, {-edge, 362}, 350, kCameraIcon, palette::Primary.face, icons::ArrowDown, {1, 0}, {-65, -16}},
      {"Spot", {0, 0.5f}, {72, -40}, 350, kSpotIcon, palette::Go.face, icons::ArrowRight, {1, 0.5f}, {20, 0}},
      {"Reverse", {1, 0}, {-140, 320}, 350, icons::ArrowDown, palette::Stop.face, icons::ArrowDown, {1, 0}, {-35, -18}},
  };
  // The right-hand prompts stand where the speed and gear readout is (HudReadouts): it gives way
  // while one shows, the car standing or just moving off then.
  engine::Transform* readout = root->Find("SpeedReadout");
  for (CoachStep step : {CoachStep::Engine, CoachStep::Drive, CoachStep::Camera, CoachStep::Spot, CoachStep::Reverse}) {
    game::FirstDriveCoach::Prompt& prompt = coach->prompts[static_cast<size_t>(step)];
    prompt = BuildPrompt(root, step, placements[static_cast<int>(step)], coach);
    if (step != CoachStep::Spot && readout) prompt.covers = readout->gameObject();
  }

  if (engineHint) engineHint->coach = coach;
  engine::StateRegistry::Get().Register("coach", CoachReport);
}

}  // namespace content
