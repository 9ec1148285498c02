#pragma once
// CourseKit: the meshes and materials the course builder shares between every course of a
// scene (a few hundred cones use one cone mesh and one orange). An engine service: it dies
// with the engine, and each fresh engine builds its own.
//
// - Meshes are in the object's own frame with the foot on the ground (y = 0).
// - Box-shaped obstacles without parts of their own (walls, kerbs, crates) use a unit box
//   scaled by their object.
// - Every blinking obstacle flashes with the same "struck" material.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/levels/VehicleDimensions.h"
#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

class CourseKit : public engine::System {
 public:
  static CourseKit& Get();

  // Meshes.
  engine::MeshPtr unitBox;   // 1 x 1 x 1, foot on the ground
  engine::MeshPtr coneBase;  // the cone's square foot
  engine::MeshPtr coneBody;
  engine::MeshPtr coneStripes;  // reflective bands, a hair outside the body
  engine::MeshPtr bollard;
  engine::MeshPtr bollardBand;
  engine::MeshPtr tyreStack;  // four tyres, stacked
  engine::MeshPtr gateSupport;
  engine::MeshPtr lampPost;  // post and arm, head at the origin's +x side
  engine::MeshPtr lampHead;
  engine::MeshPtr markerArrow;  // the floating "park here" arrow, tip down at y = 0
  engine::MeshPtr cubeGlow;     // unit box for the passing cube's glow

  // Materials.
  engine::MaterialPtr struck;  // the flash of a struck obstacle
  engine::MaterialPtr coneOrange;
  engine::MaterialPtr reflective;  // white bands that catch the head lights
  engine::MaterialPtr bollardYellow;
  engine::MaterialPtr rubber;
  engine::MaterialPtr barrierFrame;
  engine::MaterialPtr barrierStripes;  // shows the panel's red and white vertex colours
  engine::MaterialPtr concrete;
  engine::MaterialPtr brick;
  engine::MaterialPtr kerbPaint;  // shows the kerb's red and white blocks
  engine::MaterialPtr wood;
  engine::MaterialPtr gatePost;
  engine::MaterialPtr gateArm;  // shows the arm's red and white bands
  engine::MaterialPtr bayPaint;
  engine::MaterialPtr markerBefore;  // the yellow arrow and disc
  engine::MaterialPtr markerAfter;   // the green outline of a taken bay
  engine::MaterialPtr cubeGlowMaterial;
  engine::MaterialPtr lampMetal;
  engine::MaterialPtr lampGlow;
  engine::MaterialPtr garageRoof;   // clear roof sheets: the cameras see the car through them
  engine::MaterialPtr garageDoor;   // shows the rolled door's ribs (vertex colours)
  engine::MaterialPtr garageFloor;  // shows the floor's slab and its yellow and black stop strip

  // A mesh made once per key.
  engine::MeshPtr Cached(const std::string& key, engine::Mesh (*make)(const glm::vec3&), const glm::vec3& size);
  // A lit paint of this "#rrggbb" colour (white for a malformed text), made once per colour.
  engine::MaterialPtr Paint(const std::string& hex);
  // The paint of a shipping container, chosen by its index.
  engine::MaterialPtr ContainerPaint(int index);
  // The five vehicles' outer sizes (assets/vehicles/dimensions.json), read on first use;
  // throws CourseError when the file cannot be read.
  const std::vector<VehicleDimensions>& Vehicles();

  CourseKit();

 private:
  std::map<std::string, engine::MeshPtr> meshes_;
  std::map<std::string, engine::MaterialPtr> paints_;
  std::vector<VehicleDimensions> vehicles_;
};

// "#rrggbb" as a colour; nullopt-free: white when the text is not of that form.
glm::vec4 ParseHexColour(const std::string& hex);

}  // namespace content
