#pragma once
// Audio: the engine's sound service. Owns the device, the device copies of clips (one buffer
// per clip, shared by every source), and keeps what sources and listeners say in step with it.
//
// - Reach it with Engine::Get().Service<Audio>(). It starts on a NullAudioDevice (silent,
//   deterministic): right for tests and headless runs. Start-up of a windowed run calls
//   UseDevice(OpenALAudioDevice::OpenOrSilent()) before anything plays.
// - Each frame (EndFrame) it lets the device's time pass by the frame's unscaled duration, so
//   music keeps running while the game is paused, and starts sources whose clips have
//   finished rendering in the background.
// - Background renders asked for before the first frame has been presented wait for it
//   (BeginFrame of the second frame): start-up's music must not take cores from the first frame.
// - Nothing is heard unless an AudioListener is enabled; the master volume scales the rest.
// - It records every start of a source for the automation snapshot: effects and music apart
//   (AudioSource::isMusic).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/System.h"

namespace engine {

class AudioListener;
class AudioSource;
class NullAudioDevice;

class Audio : public System {
 public:
  // How a source that plays a clip not rendered yet behaves.
  enum class Loading {
    Immediate,     // render it there and then (repeatable: headless runs and tests)
    InBackground,  // render it on another thread; the source starts once it is ready
  };

  struct Stats {
    int effectStarts = 0;
    std::string lastEffect;  // clip name of the last effect started, "" before any
    int musicStarts = 0;
    std::string lastMusic;
  };

  Audio();
  ~Audio() override;
  Phase phase() const override { return Phase::Audio; }
  void BeginFrame() override;
  void EndFrame() override;

  // Replaces the device. Sources keep their settings; anything playing stops.
  void UseDevice(std::unique_ptr<AudioDevice> device, Loading loading = Loading::InBackground);
  AudioDevice& device() { return *device_; }
  // The device when it is the silent one (tests look through it), else nullptr.
  NullAudioDevice* nullDevice();
  Loading loading() const { return loading_; }
  void SetLoading(Loading loading) { loading_ = loading; }

  float volume() const { return volume_; }
  void SetVolume(float volume);
  // What the listener hears at: the volume with an enabled listener, 0 without one.
  float listenerGain() const;

  const Stats& stats() const { return stats_; }

  // Used by AudioSource and AudioListener.
  void Attach(AudioSource* source);
  void Detach(AudioSource* source);
  void ListenerEnabled(AudioListener* listener);
  void ListenerDisabled(AudioListener* listener);
  AudioBufferHandle BufferFor(const AudioClipPtr& clip);
  // Renders the clip on another thread, now or, before the first frame is out, just after it.
  void RenderInBackground(const AudioClipPtr& clip);
  void RecordStart(const AudioSource& source);

 private:
  void ApplyListenerGain();
  void ReleaseBuffers();

  struct Cached {
    std::weak_ptr<AudioClip> clip;
    AudioBufferHandle buffer;
  };
  std::unique_ptr<AudioDevice> device_;
  Loading loading_ = Loading::Immediate;
  std::map<const AudioClip*, Cached> buffers_;
  std::set<AudioSource*> sources_;
  std::set<AudioListener*> listeners_;
  float volume_ = 1.0f;
  Stats stats_;
  bool frameEnded_ = false;  // a frame has ended: the first one is out
  std::vector<AudioClipPtr> heldRenders_;
};

}  // namespace engine
