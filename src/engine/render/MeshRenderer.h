#pragma once
// MeshRenderer: shows a mesh with a material at its object's transform.
//
// - sharedMaterial() is the material asset itself; SetSharedMaterial() puts an asset on the
//   renderer with no copy (blinking obstacles, paint colours).
// - material() is the renderer's own material: the first call copies the shared material and
//   keeps the copy, so changing it changes only this renderer.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), shared_(std::move(material)) {}

  MeshPtr mesh;
  bool enabled = true;
  bool castShadows = true;  // switch off for the ground and markings: nothing lies under them
  bool receiveShadows = true;

  const MaterialPtr& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    ownsMaterial_ = false;
  }
  // The renderer's own copy, made on first use.
  Material& material() {
    if (!ownsMaterial_) {
      shared_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
      ownsMaterial_ = true;
    }
    return *shared_;
  }
  // Makes `material` this renderer's own material (it is not copied again).
  void SetMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    ownsMaterial_ = true;
  }
  bool hasOwnMaterial() const { return ownsMaterial_; }

 private:
  MaterialPtr shared_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
