// The minimap: its panel's remembered place, the slide of its button, the map camera over the
// target and the goal's marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MiniMapController.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Builds a minimap canvas by hand for each test. The saved state lives in stored, so a test can
// choose what is remembered before the map comes up and read what was saved after a press.
class MiniMapControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The texture test depends on the canvas scale, which follows the screen size, so the size is
    // fixed here.
    Engine::Get().Service<UiSystem>().SetScreenSize({1920.0f, 1080.0f});
    inSprite = Sprite::Icon(0xf053, "in");
    outSprite = Sprite::Icon(0xf279, "out");
  }

  // The minimap canvas as content builds it, remembering into `stored`; `builtAt` is where
  // the panel stands before the component places it.
  MiniMapController* Build(std::optional<int> remembered, glm::vec2 builtAt = {700, -300}) {
    stored = remembered;
    // The component needs loadState and its two places as it comes alive, yet they are assigned
    // after AddComponent; the batch, which closes as Build returns, covers both.
    ConstructionScope batch;
    canvas = CreateCanvas("map canvas");
    Transform* root = &canvas->transform();
    auto* map = canvas->AddComponent<MiniMapController>();
    // An empty stored counts as 1, in view, which is what a first run gets.
    map->loadState = [this] { return stored.value_or(1); };
    map->saveState = [this](int s) { stored = s; };
    map->inTransform = &CreateRect("in", root, RectAt({0, 1}, {40, -40}, {300, 300}))->transform();
    // 350 units to the left of the in place, which is how far the button slides the panel.
    map->outTransform = &CreateRect("out", root, RectAt({0, 1}, {-310, -40}, {300, 300}))->transform();
    UiImage* panel = CreateImage("panel", root, RectAt({0, 1}, builtAt, {300, 300}));
    map->miniMap = panel->gameObject();
    // Inset by 10 on each side of the 300 panel, so the picture is 280 wide; the texture test
    // counts on that number.
    map->mapImage = CreateImage("picture", &panel->transform(), RectFill(10));
    map->vehicleMarker = RectOf(CreateImage("car", &map->mapImage->transform(), RectCentered({40, 40}))->gameObject());
    map->goalMarker = RectOf(CreateImage("goal", &map->mapImage->transform(), RectCentered({40, 40}))->gameObject());
    map->goalTag = "Goal";
    Button* button = CreateButton("toggle", &panel->transform(), RectAt({1, 1}, {60, 0}, {60, 60}), glm::vec4(1));
    button->Bind("OnMiniMapMoveButtonClick", [map] { map->OnMiniMapMoveButtonClick(); });
    map->minMapMovementButton = button->gameObject();
    map->inSprite = inSprite;
    map->outSprite = outSprite;
    map->mapCamera = GameObject::Create("map camera")->AddComponent<Camera>();
    return map;
  }
  glm::vec3 Panel(MiniMapController* map) const { return map->miniMap->transform().position(); }
  glm::vec3 In(MiniMapController* map) const { return map->inTransform->position(); }
  glm::vec3 Out(MiniMapController* map) const { return map->outTransform->position(); }
  SpritePtr Face(MiniMapController* map) const { return map->minMapMovementButton->GetComponent<UiImage>()->sprite; }

  std::optional<int> stored;
  GameObject* canvas = nullptr;
  SpritePtr inSprite, outSprite;
};

TEST_F(MiniMapControllerTest, TheStoredStatePlacesThePanelAtOnce) {
  struct Case {
    const char* name;
    std::optional<int> remembered;
    bool atIn, atOut;
  };
  const Case cases[] = {
      {"nothing stored: in view", std::nullopt, true, false},
      {"stored in view", 1, true, false},
      {"stored out of view", 0, false, true},
      {"a number never written", 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniMapController* map = Build(c.remembered);
    const glm::vec3 built = Panel(map);
    // Read straight after Build with no frame run, so a placement that waited for an update or a
    // tween would fail here.
    EXPECT_FALSE(Tweens::IsTweening(map->miniMap.get())) << "no slide on activation";
    EXPECT_EQ(Panel(map) == In(map), c.atIn);
    EXPECT_EQ(Panel(map) == Out(map), c.atOut);
    // A state that is neither 0 nor 1 leaves the panel where it was built and the button without a
    // sprite.
    if (!c.atIn && !c.atOut) {
      EXPECT_EQ(Panel(map), built);
    }
    EXPECT_EQ(Face(map), c.atIn ? inSprite : c.atOut ? outSprite : nullptr);
    Object::Destroy(canvas);
    Frames(1);
  }
}

TEST_F(MiniMapControllerTest, TheButtonSlidesThePanelOutAndBackAndRemembers) {
  MiniMapController* map = Build(std::nullopt);
  Frames(1);
  map->OnMiniMapMoveButtonClick();
  // The new state is saved and the face changed at the press, not at the end of the slide, so a
  // slide cut short still remembers the choice.
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(Face(map), outSprite);
  // A quarter of a second, half of the slide, so the panel must be strictly between its two
  // places.
  Frames(15);
  const glm::vec3 halfway = Panel(map);
  EXPECT_LT(halfway.x, In(map).x);
  EXPECT_GT(halfway.x, Out(map).x);
  // That makes 31 frames, one more than the 30 in half a second, so rounding in the summed time
  // can't leave the slide unfinished.
  Frames(16);
  EXPECT_EQ(Panel(map), Out(map)) << "there after half a second";

  map->OnMiniMapMoveButtonClick();
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(Face(map), inSprite);
  Frames(31);
  EXPECT_EQ(Panel(map), In(map));

  // A number the game never writes is left alone, and nothing moves.
  stored = 5;
  map->OnMiniMapMoveButtonClick();
  EXPECT_EQ(stored, 5);
  Frames(31);
  EXPECT_EQ(Panel(map), In(map));
}

TEST_F(MiniMapControllerTest, APressDuringASlideTurnsItRound) {
  MiniMapController* map = Build(1);
  Frames(1);
  map->OnMiniMapMoveButtonClick();
  Frames(10);
  // The first press already stored 0, so this one reads it and heads back in from wherever the
  // panel is. The first slide must give way, or it would go on pulling the panel out.
  map->OnMiniMapMoveButtonClick();
  Frames(31);
  EXPECT_EQ(Panel(map), In(map));
  EXPECT_EQ(stored, 1);
}

TEST_F(MiniMapControllerTest, TheMapCameraHangsOverTheTargetHeadingUp) {
  MiniMapController* map = Build(1);
  GameObject* car = GameObject::Create("car");
  car->transform().SetPosition({5.0f, 0.0f, -3.0f});
  // A turned car is needed here: at a yaw of 0 a camera that ignored the heading could pass as
  // well.
  car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  map->target = &car->transform();
  Frames(1);
  ASSERT_TRUE(map->mapTexture());
  EXPECT_TRUE(map->mapTexture()->isRenderTarget());
  EXPECT_EQ(map->mapCamera->targetTexture, map->mapTexture());
  EXPECT_EQ(map->mapImage->sprite->texture, map->mapTexture());
  EXPECT_TRUE(map->mapCamera->orthographic);
  EXPECT_TRUE(map->mapCamera->unlit);  // the map reads the same by night
  const Transform& cam = map->mapCamera->transform();
  EXPECT_NEAR(glm::distance(cam.position(), car->transform().position() + glm::vec3(0, map->height, 0)), 0.0f, 1e-3f);
  // Looking straight down leaves the camera's up direction free to carry the car's heading, which
  // puts the car's forward at the top of the map.
  EXPECT_NEAR(cam.forward().y, -1.0f, 1e-4f);
  EXPECT_GT(glm::dot(cam.up(), car->transform().forward()), 0.999f);
  // A point ahead of the car is up the map, one to its right is right of the middle.
  const glm::vec3 ahead = car->transform().TransformPoint({0, 0, -10});
  const glm::vec3 right = car->transform().TransformPoint({10, 0, 0});
  // MapPoint is measured in view radii from the target, so 10 units ahead come out as 10 /
  // viewRadius up the map. Forward is -z here.
  EXPECT_NEAR(map->MapPoint(ahead).y, 10.0f / map->viewRadius, 1e-4f);
  EXPECT_NEAR(map->MapPoint(right).x, 10.0f / map->viewRadius, 1e-4f);

  // The map camera is a second drawing of the scene, so it must stop and start with the canvas
  // that shows it.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(map->mapCamera->enabled()) << "a hidden map is not drawn";
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(map->mapCamera->enabled());
}

// The picture is drawn at 1.5 times the pixels it fills on screen, never more than textureSize
// a side.
TEST_F(MiniMapControllerTest, TheMapTextureHasThePixelsThePictureFills) {
  MiniMapController* map = Build(1);
  Frames(1);
  // At a scale factor of 1 this is 1.5 * 280 = 420, at 2 it is 840. The 0.01 taken off before
  // rounding up keeps a product such as 420.0001 from becoming 421.
  const auto pixels = [&] {
    return int(std::ceil(1.5f * 280.0f * canvas->GetComponent<Canvas>()->scaleFactor() - 0.01f));
  };
  ASSERT_TRUE(map->mapTexture());
  EXPECT_EQ(map->mapTexture()->width(), pixels());
  EXPECT_EQ(map->mapTexture()->height(), pixels());
  // The camera and the picture's sprite both refer to this texture, so resizing it in place leaves
  // them valid.
  const TexturePtr first = map->mapTexture();

  Engine::Get().Service<UiSystem>().SetScreenSize({3840.0f, 2160.0f});
  Frames(1);
  EXPECT_EQ(map->mapTexture(), first) << "the same texture, resized";
  EXPECT_EQ(map->mapTexture()->width(), std::min(pixels(), map->textureSize));
  EXPECT_GT(pixels(), 420) << "the bigger screen shows a bigger picture";

  // A limit lowered while the map is running takes hold on the next frame, without a rebuild.
  map->textureSize = 128;
  Frames(1);
  EXPECT_EQ(map->mapTexture()->width(), 128);
  EXPECT_EQ(map->mapTexture()->height(), 128);
}

TEST_F(MiniMapControllerTest, TheGoalMarkerFollowsTheGoalAndRidesTheEdgeWhenFar) {
  MiniMapController* map = Build(1);
  GameObject* car = GameObject::Create("car");
  map->target = &car->transform();
  Frames(1);
  EXPECT_FALSE(map->goalMarker->gameObject()->activeSelf()) << "no goal, no marker";

  GameObject* goal = GameObject::Create("goal");
  goal->tag = "Goal";
  // Half the view radius ahead of a car at the origin facing -z, so the marker belongs halfway
  // from the middle to the top: 70 of 140 units.
  goal->transform().SetPosition({0.0f, 0.0f, -map->viewRadius * 0.5f});
  Frames(1);
  ASSERT_TRUE(map->goalMarker->gameObject()->activeSelf());
  const glm::vec2 half = RectOf(map->mapImage->gameObject())->size() * 0.5f;
  EXPECT_NEAR(map->goalMarker->anchoredPosition().y, half.y * 0.5f, 1e-2f);
  EXPECT_NEAR(map->goalMarker->anchoredPosition().x, 0.0f, 1e-2f);

  // Ten radii to the right would be 1400 units from the middle. The marker stops where its own
  // edge meets the picture's, at 140 - 20 = 120.
  goal->transform().SetPosition({map->viewRadius * 10.0f, 0.0f, 0.0f});
  Frames(1);
  const float edge = half.x - map->goalMarker->size().x * 0.5f;
  EXPECT_NEAR(map->goalMarker->anchoredPosition().x, edge, 1e-2f);
  // An inactive goal counts as no goal, so the marker must go as well.
  goal->SetActive(false);
  Frames(1);
  EXPECT_FALSE(map->goalMarker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace engine
