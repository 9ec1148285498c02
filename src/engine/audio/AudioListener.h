#pragma once
// AudioListener: the ears of the scene, usually on the main camera. While at least one is
// enabled on an active object, sources are heard; with none, everything is silent.
#include "engine/core/Behaviour.h"

namespace engine {

class Audio;

class AudioListener : public Behaviour {
 public:
  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  Audio* audio_ = nullptr;  // set while this listener counts as enabled
};

}  // namespace engine
