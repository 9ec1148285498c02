#pragma once
// VehicleBodyShape: the geometry of one vehicle's body, worked out from its design, in the
// vehicle's own frame (origin on the ground under the middle of its footprint, forward -Z,
// up +Y). Pure data: the vehicle builder puts it into the scene.
//
// The body is a side profile extruded across the car with its side edges rounded off, the
// wheel arches cut out where the tuning puts the wheels, a painted cabin on it that narrows
// towards the roof with the windows lying on it as panes of dark glass, and the details that
// tell the five models apart (a hatch, a boot, roof rails and a spare wheel, a load bed, a wing). Trim and chrome carry
// their colours as vertex colours, so each is one mesh with one material.
#include <vector>

#include <glm/vec3.hpp>

#include "content/vehicles/VehicleDesign.h"
#include "engine/render/Mesh.h"

namespace content {

struct BoxSpec {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

struct VehicleBodyShape {
  engine::Mesh paint;   // takes the paint material
  engine::Mesh glass;   // the windows, dark and glossy
  engine::Mesh trim;    // bumpers, grille, lamp lenses, cladding: vertex coloured
  engine::Mesh chrome;  // handles, grille surround, exhaust tips: vertex coloured, shiny
  // The lamps' glowing parts: boxes where each lights up, left first.
  std::vector<BoxSpec> headLights;
  std::vector<BoxSpec> brakeLights;
  std::vector<BoxSpec> reverseLights;
  // Exhaust outlets, pointing backwards.
  std::vector<glm::vec3> exhausts;
  // The driver's eyes and the bonnet camera.
  glm::vec3 driverView{0.0f};
  glm::vec3 hoodView{0.0f};
  // The physical body.
  std::vector<BoxSpec> colliders;
  // Wheel centres at rest (front left, front right, rear left, rear right), radius and width.
  glm::vec3 wheelCentres[4];
  float wheelRadius = 0.3f;
  float wheelWidth = 0.2f;
};

VehicleBodyShape MakeVehicleBodyShape(const VehicleDesign& design);

// A wheel rolling about x: the tyre, and the rim with its spokes on the +x face.
engine::Mesh MakeTyreMesh(float radius, float width);
engine::Mesh MakeRimMesh(float radius, float width, int spokes);

}  // namespace content
