// The street furniture of the city and downtown pavements: where it stands (on the pavement,
// outside the course area, clear of the lamp posts and of each other) and that it is only
// decoration, which nothing can strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/Environment.h"
#include "content/levels/StreetFurniture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::CategoryEnvironment;

// Builds a street environment as scene 0, then finds its furniture by object name and measures it
// by boxes in world space. SetUp loads the scene, and the registered callback fills root, which
// the helpers and both tests then search. One test checks positions against the pavement, the lamp
// posts and the other pieces; the other checks tags and colliders. Both run once for each
// environment builder.
struct Piece {
  std::string name;
  engine::Bounds bounds;  // in the world
};

class StreetFurnitureTest : public ::testing::TestWithParam<CategoryEnvironment (*)(engine::Transform*)> {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "street",
                                            [this](engine::Scene&) { root = GetParam()(nullptr).surroundings; });
    engine::Engine::Get().scenes().LoadScene(0);
    engine::Engine::Get().Frame(1.0f / 60.0f);
  }
  void TearDown() override { engine::Engine::Reset(); }

  // Gives one Piece for each mesh renderer whose object name matches exactly. The mesh's own
  // bounds are moved into the world by the object's matrix, so pieces can be compared directly.
  std::vector<Piece> Named(const std::vector<std::string>& names) const {
    std::vector<Piece> out;
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      engine::GameObject* go = r->gameObject();
      for (const std::string& n : names)
        if (go->name == n) out.push_back({n, r->mesh->bounds().Transformed(go->transform().localToWorldMatrix())});
    }
    return out;
  }

  engine::GameObject* root = nullptr;
};

// True when the boxes are closer than gap on both x and z; height is ignored. With a.max.x = 1.0,
// b.min.x = 1.2 and gap 0.3, 1.2 < 1.3 counts as close on x, while 1.4 would not.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b, float gap) {
  return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.z < b.max.z + gap && b.min.z < a.max.z + gap;
}

TEST_P(StreetFurnitureTest, ItStandsOnThePavementClearOfTheCourseTheLampsAndItself) {
  const std::vector<Piece> pieces = Named({"Bench", "Bin", "BusStop"});
  int benches = 0, bins = 0, stops = 0;
  for (const Piece& p : pieces) {
    benches += p.name == "Bench";
    bins += p.name == "Bin";
    stops += p.name == "BusStop";
  }
  // The counts also keep the loops below from passing on an empty list.
  EXPECT_GE(benches, 4);
  EXPECT_GE(bins, 4);
  EXPECT_EQ(stops, 1);

  std::vector<glm::vec3> posts;
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>())
    if (r->gameObject()->name == "StreetLamp") posts.push_back(r->gameObject()->transform().position());
  ASSERT_FALSE(posts.empty());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const engine::Bounds& b = pieces[i].bounds;
    SCOPED_TRACE(pieces[i].name + " at " + std::to_string(b.min.x) + ", " + std::to_string(b.min.z));
    // Outside the course area and beyond the world's edge kerb, on the pavement's top.
    const float nearest = std::max({std::abs(b.min.x), std::abs(b.max.x), std::abs(b.min.z), std::abs(b.max.z)});
    // The whole box must lie past the line on one side, so its inner face is what counts.
    const bool outsideX = b.min.x > 66.3f || b.max.x<-66.3f, outsideZ = b.min.z> 66.3f || b.max.z < -66.3f;
    EXPECT_TRUE(outsideX || outsideZ) << "on the pavement, past the kerb at 66 m";
    // The value is the box's farthest reach from the centre lines: x from 70 to 71.5 and z from 10
    // to 11 give 71.5.
    EXPECT_LT(nearest, 73.0f) << "not out in the street";
    EXPECT_NEAR(b.min.y, 0.12f, 0.01f) << "standing on the pavement";
    // Clear of the lamp posts' feet.
    for (const glm::vec3& post : posts) {
      // Distance from the post to the box along one axis, 0 when the post is level with it. For a
      // box from 67 to 69 and a post at 66.4, dx is 0.6.
      const float dx = std::max({b.min.x - post.x, 0.0f, post.x - b.max.x});
      const float dz = std::max({b.min.z - post.z, 0.0f, post.z - b.max.z});
      EXPECT_GT(std::hypot(dx, dz), 0.4f) << "against the lamp post at " << post.x << ", " << post.z;
    }
    // Starting at i + 1 takes each pair once and never compares a piece with itself.
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(Overlap(b, pieces[j].bounds, 0.3f)) << "runs into " << pieces[j].name;
  }
}

TEST_P(StreetFurnitureTest, ItIsDecorationThatNothingStrikes) {
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::GameObject* go = r->gameObject();
    if (go->name != "Bench" && go->name != "Bin" && go->name != "BusStop") continue;
    EXPECT_EQ(go->tag, "Untagged") << go->name;
    // Searches the piece's children too, so a collider on a part of a bench would also fail.
    EXPECT_TRUE(go->GetComponentsInChildren<engine::Collider>(true).empty()) << go->name;
  }
}

// The builders are passed as pointers and called in SetUp, after the engine has been reset.
INSTANTIATE_TEST_SUITE_P(CityAndDowntown, StreetFurnitureTest,
                         ::testing::Values(&content::BuildIntermediateEnvironment, &content::BuildExpertEnvironment));

}  // namespace
