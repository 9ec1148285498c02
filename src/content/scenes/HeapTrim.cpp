#include "content/scenes/HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

// The renderer drops the old scene's GL objects in the frames after the switch (it collects
// once a frame), so the trim waits for those frees to land.
constexpr int kFramesAfterSwitch = 4;

class HeapTrimAfterLoad : public engine::Behaviour {
 public:
  void Update() override {
    if (++frames_ < kFramesAfterSwitch) return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    SetEnabled(false);
  }

 private:
  int frames_ = 0;
};

}  // namespace

void AddHeapTrim() { engine::GameObject::Create("HeapTrim")->AddComponent<HeapTrimAfterLoad>(); }

}  // namespace content
