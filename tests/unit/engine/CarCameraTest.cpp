// The driving camera and its switcher: where each view puts the camera, keeping out of walls,
// easing after a turning car, and the order and memory of the views.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"

#include "EngineTestFixture.h"

namespace engine {
namespace {

// The car stands away from the world origin and later tests turn it, so a view worked out in world
// space instead of the car's frame gives a wrong Local(). In that frame the nose is toward -z and
// the back toward +z.
class CarCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A car-sized box, 4.5 m long and 1.5 m tall, its origin on the ground, kinematic so
    // that it stays where the test puts it.
    car = GameObject::Create("car");
    car->transform().SetPosition({10.0f, 0.0f, 20.0f});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* body = GameObject::Create("body", &car->transform());
    // Half the height of 1.5 lifts the box so that it spans y 0 to 1.5. Its length runs from z
    // -2.25 to 2.25, the limits the wall and bonnet tests compare with.
    body->transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    body->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({1.8f, 1.5f, 4.5f})), nullptr);
    // The chase view must still end up beyond z 4.5, so the car's own collider must not count as
    // an obstacle.
    body->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});

    GameObject* cameraObject = GameObject::Create("camera");
    camera = cameraObject->AddComponent<Camera>();
    follow = cameraObject->AddComponent<CarCamera>();
    follow->SetTarget(&car->transform());
    // Places the camera once, so that each test starts from a settled chase view.
    Frames(1);
  }

  // The camera in the car's own frame.
  glm::vec3 Local() const { return car->transform().InverseTransformPoint(follow->transform().position()); }
  // Yaw 0 faces -z, hence both minus signs: forward (0, 0, -1) gives atan2(0, 1) = 0 and forward
  // (-1, 0, 0) gives atan2(1, 0) = 90. The result lies between -180 and 180.
  float CameraYawDegrees() const {
    const glm::vec3 f = follow->transform().forward();
    return glm::degrees(std::atan2(-f.x, -f.z));
  }

  GameObject* car = nullptr;
  Camera* camera = nullptr;
  CarCamera* follow = nullptr;
};

TEST_F(CarCameraTest, TheCarsSizeComesFromItsRenderers) {
  EXPECT_NEAR(follow->targetBounds().max.z - follow->targetBounds().min.z, 4.5f, 1e-4f);
  // The 0.75 offset of the child plus half the mesh height: the bounds must count where the
  // renderer sits, not only its size.
  EXPECT_NEAR(follow->targetBounds().max.y, 1.5f, 1e-4f);
}

TEST_F(CarCameraTest, ChaseViewsSitBehindAndAboveLookingAtTheCar) {
  const glm::vec3 chase = Local();
  EXPECT_NEAR(chase.x, 0.0f, 1e-3f);
  EXPECT_GT(chase.z, 4.5f) << "behind the car (its back is +z)";
  EXPECT_GT(chase.y, 1.5f) << "above the roof";
  const glm::vec3 toCar = glm::normalize(car->transform().position() - follow->transform().position());
  // Allows up to about 26 degrees off, because the car's origin is on the ground and the camera
  // need not aim exactly there.
  EXPECT_GT(glm::dot(follow->transform().forward(), toCar), 0.9f);
  EXPECT_EQ(camera->fieldOfView, follow->chaseFieldOfView);

  ASSERT_TRUE(follow->SetView(2));
  Frames(1);
  EXPECT_GT(Local().z, chase.z + 2.0f);
  EXPECT_GT(Local().y, chase.y + 1.0f);
}

TEST_F(CarCameraTest, AWallBehindTheCarKeepsTheCameraInFrontOfIt) {
  GameObject* wall = GameObject::Create("wall");
  wall->transform().SetPosition(car->transform().TransformPoint({0.0f, 1.5f, 4.0f}));
  // The wall's faces are at z 3.8 and 4.2 while the free chase view lies beyond 4.5, so the wall
  // really is in between. It is 20 m wide and 6 m tall, too large to see past.
  wall->AddComponent<BoxCollider>()->SetSize({20.0f, 6.0f, 0.4f});
  Frames(2);
  const float wallFace = 4.0f - 0.2f;
  EXPECT_LT(Local().z, wallFace) << "the camera would be inside or past the wall";
  EXPECT_GT(Local().z, 2.25f) << "still behind the car, not inside it";
}

TEST_F(CarCameraTest, TheChaseEasesAfterATurnAndCatchesUp) {
  const float before = CameraYawDegrees();
  car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Frames(1);
  const float lagging = CameraYawDegrees();
  EXPECT_GT(lagging - before, 1.0f);
  EXPECT_LT(lagging - before, 45.0f) << "a frame later the camera has turned only part of the way";
  Frames(180);
  EXPECT_NEAR(CameraYawDegrees(), 90.0f, 1.0f);
  EXPECT_NEAR(Local().x, 0.0f, 0.05f);
  // A new view jumps there at once.
  car->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  // View 0 is already the current one: asking for it again must still drop the easing.
  follow->SetView(0);
  Frames(1);
  // A half turn may read as 180 or as -180, so only the size is compared.
  EXPECT_NEAR(std::fabs(CameraYawDegrees()), 180.0f, 0.5f);
}

TEST_F(CarCameraTest, MountedViewsRideWithTheCar) {
  // The anchor is made after the camera took its target, and no call hands it over: the camera has
  // to find it under the car when the view is used.
  GameObject* eyes = GameObject::Create("DriverView", &car->transform());
  eyes->transform().SetLocalPosition({-0.4f, 1.2f, 0.1f});
  car->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  ASSERT_TRUE(follow->SetView(static_cast<int>(CarCameraView::Driver)));
  Frames(1);
  // No easing is allowed here: one frame after the turn the camera must already be on the anchor.
  EXPECT_LT(glm::distance(follow->transform().position(), eyes->transform().position()), 1e-4f);
  EXPECT_GT(glm::dot(follow->transform().forward(), car->transform().forward()), 0.999f);
  EXPECT_EQ(camera->fieldOfView, follow->driverFieldOfView);

  // The bonnet view, with no anchor of its own, sits over the front half, inside the length.
  ASSERT_TRUE(follow->SetView(static_cast<int>(CarCameraView::Hood)));
  Frames(1);
  EXPECT_LT(Local().z, 0.0f);
  EXPECT_GT(Local().z, -2.25f);
}

TEST_F(CarCameraTest, TheTopDownViewLooksStraightDownNoseUp) {
  car->transform().SetEulerAngles({0.0f, -60.0f, 0.0f});
  ASSERT_TRUE(follow->SetView(static_cast<int>(CarCameraView::TopDown)));
  Frames(1);
  // The car stands at y 0, so the world height equals the height above the car.
  EXPECT_NEAR(follow->transform().position().y, follow->topDownHeight, 1e-3f);
  EXPECT_NEAR(follow->transform().forward().y, -1.0f, 1e-4f);
  // Looking straight down leaves the roll free; the car's forward direction settles it, so its
  // nose points up the screen.
  EXPECT_GT(glm::dot(follow->transform().up(), car->transform().forward()), 0.999f);
}

TEST_F(CarCameraTest, ViewsOutsideTheFiveAreRefused) {
  for (int bad : {-1, 5, INT_MAX}) {
    EXPECT_FALSE(follow->SetView(bad)) << bad;
    EXPECT_EQ(follow->view(), CarCameraView::Chase);
  }
}

TEST_F(CarCameraTest, WithoutACarTheCameraIsLeftAlone) {
  // Must come before the move, or the next frame would put the camera back behind the car.
  follow->SetTarget(nullptr);
  follow->transform().SetPosition({1.0f, 2.0f, 3.0f});
  Frames(2);
  EXPECT_EQ(follow->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// --- The switcher -------------------------------------------------------------------------------

class CameraSwitcherTest : public CarCameraTest {
 protected:
  // A switcher on the camera, remembering into `stored` (nothing stored: absent).
  CameraSwitcher* Switcher(std::optional<int> remembered) {
    stored = remembered;
    auto* s = follow->gameObject()->AddComponent<CameraSwitcher>();
    s->loadView = [this] { return stored.value_or(0); };
    s->saveView = [this](int v) { stored = v; };
    // AddComponent has already run Awake, before the callbacks were set, so the remembered view
    // can only be read from Start on, in this frame.
    Frames(1);
    return s;
  }
  std::optional<int> stored;
};

TEST_F(CameraSwitcherTest, ViewsRunFromTheRememberedOneAndSkipViewOne) {
  struct Case {
    std::optional<int> remembered;
    std::vector<int> views;  // the first, then one per button press
  };
  // View 1 is passed over even when remembered (1 starts at 2), view 4 wraps to 0, and values
  // outside the range, -7 and INT_MAX, start at 0.
  const Case cases[] = {
      {std::nullopt, {0, 2, 3, 4, 0, 2}},
      {1, {2, 3, 4, 0}},
      {3, {3, 4, 0, 2}},
      {4, {4, 0, 2}},
      {-7, {0, 2}},
      {INT_MAX, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered ? std::to_string(*c.remembered) : "nothing stored");
    // Clears the view the previous case ended on, so that it cannot pass for the remembered one.
    follow->SetView(0);
    CameraSwitcher* s = Switcher(c.remembered);
    for (size_t i = 0; i < c.views.size(); ++i) {
      if (i > 0) s->ChangeCamera();
      EXPECT_EQ(static_cast<int>(follow->view()), c.views[i]) << "step " << i;
      // An empty optional equals no number, so at step 0 this also proves that the starting view
      // is saved.
      EXPECT_EQ(stored, c.views[i]) << "each view is remembered as it is shown";
    }
    // Two switchers on one camera would both act on it; the frame frees this one before the next
    // case.
    Object::Destroy(s);
    Frames(1);
  }
}

TEST_F(CameraSwitcherTest, WithoutMemoryTheSwitcherStartsAtTheChaseView) {
  follow->SetView(3);
  // Both callbacks stay unset: starting must replace view 3 with view 0, and changing the view
  // must work with nowhere to save it.
  auto* s = follow->gameObject()->AddComponent<CameraSwitcher>();
  Frames(1);
  EXPECT_EQ(follow->view(), CarCameraView::Chase);
  s->ChangeCamera();
  EXPECT_EQ(follow->view(), CarCameraView::FarChase);
}

}  // namespace
}  // namespace engine
