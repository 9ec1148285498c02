// Physics: a ball dropped onto a stack of crates on the ground, stepped by the physics world
// alone (no scene, no window). Prints where each body is every half second, the contacts that
// began, and the world's state hash; then runs the same drop again and checks it ends bit for
// bit where the first one did. Exits 1 if the runs differ or a body fell through the ground.
//   sample_physics [--steps N]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

struct Body {
  const char* name;
  BodyId id;
};

struct RunResult {
  uint64_t hash = 0;
  bool aboveGround = true;
};

RunResult Drop(int steps, bool print) {
  PhysicsWorld world;
  std::vector<Body> bodies;

  ShapeDef groundShape = DefaultShapeDef();
  groundShape.halfExtents = {20.0f, 0.5f, 20.0f};
  BodyDef groundDef = DefaultBodyDef();
  groundDef.position = {0.0f, -0.5f, 0.0f};
  world.CreateBody(groundDef, {&groundShape, 1});

  ShapeDef crate = DefaultShapeDef();
  crate.halfExtents = glm::vec3(0.5f);
  static const char* const kCrates[] = {"crate 1", "crate 2", "crate 3"};
  for (int i = 0; i < 3; ++i) {
    BodyDef def = DefaultBodyDef();
    def.type = BodyType::Dynamic;
    def.mass = 20.0f;
    // Each crate a little off the one below, so the stack leans and the ball topples it.
    def.position = {0.12f * i, 0.5f + 1.0f * i, 0.0f};
    bodies.push_back({kCrates[i], world.CreateBody(def, {&crate, 1})});
  }
  ShapeDef ball = DefaultShapeDef();
  ball.type = ShapeType::Sphere;
  ball.radius = 0.4f;
  BodyDef ballDef = DefaultBodyDef();
  ballDef.type = BodyType::Dynamic;
  ballDef.mass = 60.0f;
  ballDef.restitution = 0.3f;
  ballDef.position = {-0.3f, 8.0f, 0.1f};
  ballDef.linearVelocity = {1.0f, 0.0f, 0.0f};
  bodies.push_back({"ball", world.CreateBody(ballDef, {&ball, 1})});

  const int printEvery = static_cast<int>(0.5f / world.fixedTimeStep());
  if (print) {
    std::printf("%6s", "t (s)");
    for (const Body& b : bodies) std::printf(" | %-22s", b.name);
    std::printf("\n");
  }
  int contacts = 0;
  for (int step = 1; step <= steps; ++step) {
    world.Step();
    for (const ContactEvent& e : world.TakeEvents())
      if (e.kind == ContactEvent::Kind::Begin) ++contacts;
    if (print && (step % printEvery == 0 || step == steps)) {
      std::printf("%6.2f", step * world.fixedTimeStep());
      for (const Body& b : bodies) {
        glm::vec3 p = world.GetPosition(b.id);
        std::printf(" | %6.2f %6.2f %6.2f   ", p.x, p.y, p.z);
      }
      std::printf("\n");
    }
  }
  RunResult result;
  result.hash = world.StateHash();
  // The lowest a crate's or the ball's centre can rest is its half size above the ground.
  for (const Body& b : bodies) result.aboveGround = result.aboveGround && world.GetPosition(b.id).y > 0.35f;
  if (print)
    std::printf("contacts begun: %d\nstate hash after %d steps: %016llx\n", contacts, steps,
                static_cast<unsigned long long>(result.hash));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int steps = 600;  // five seconds at 120 steps a second
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) steps = std::atoi(argv[++i]);
  }
  if (steps <= 0) {
    std::fprintf(stderr, "physics sample: --steps needs a positive count\n");
    return 2;
  }
  RunResult first = Drop(steps, true);
  RunResult second = Drop(steps, false);
  const bool same = first.hash == second.hash;
  std::printf("second run: %016llx (%s)\n", static_cast<unsigned long long>(second.hash),
              same ? "the same" : "DIFFERENT");
  if (!first.aboveGround) std::printf("a body fell through the ground\n");
  return same && first.aboveGround ? 0 : 1;
}
