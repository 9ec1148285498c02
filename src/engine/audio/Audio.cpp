#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/null/NullAudioDevice.h"
#include "engine/time/Time.h"

namespace engine {

Audio::Audio() : device_(std::make_unique<NullAudioDevice>()) { ApplyListenerGain(); }

Audio::~Audio() {
  // Sources and listeners may outlive the service (a replaced service): cut them loose so
  // they find the new one.
  for (AudioSource* s : sources_) s->ForgetDevice();
  for (AudioListener* l : listeners_) l->audio_ = nullptr;
  // Buffers and voices go with the device.
}

void Audio::UseDevice(std::unique_ptr<AudioDevice> device, Loading loading) {
  for (AudioSource* s : sources_) {
    if (s->voice_) device_->DestroyVoice(s->voice_);
    s->voice_ = 0;
    s->boundBuffer_ = 0;
    s->waiting_ = false;
  }
  ReleaseBuffers();
  device_ = std::move(device);
  loading_ = loading;
  ApplyListenerGain();
}

NullAudioDevice* Audio::nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyListenerGain();
}

float Audio::listenerGain() const { return listeners_.empty() ? 0.0f : volume_; }

void Audio::ApplyListenerGain() { device_->SetListenerGain(listenerGain()); }

void Audio::ListenerEnabled(AudioListener* listener) {
  listeners_.insert(listener);
  ApplyListenerGain();
}

void Audio::ListenerDisabled(AudioListener* listener) {
  listeners_.erase(listener);
  ApplyListenerGain();
}

void Audio::Attach(AudioSource* source) { sources_.insert(source); }
void Audio::Detach(AudioSource* source) { sources_.erase(source); }

AudioBufferHandle Audio::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A dead clip's address came back for a new one: its old buffer is unused by now.
    device_->DestroyBuffer(it->second.buffer);
    buffers_.erase(it);
  }
  const AudioBufferHandle buffer = device_->CreateBuffer(*clip);
  if (buffer) buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

void Audio::ReleaseBuffers() {
  for (auto& [key, cached] : buffers_) {
    (void)key;
    device_->DestroyBuffer(cached.buffer);
  }
  buffers_.clear();
}

void Audio::RecordStart(const AudioSource& source) {
  const std::string& name = source.clip()->name();
  if (source.isMusic) {
    ++stats_.musicStarts;
    stats_.lastMusic = name;
  } else {
    ++stats_.effectStarts;
    stats_.lastEffect = name;
  }
}

void Audio::RenderInBackground(const AudioClipPtr& clip) {
  // Nothing runs between this service's EndFrame and the present, so once a frame has ended
  // the first one is out.
  if (frameEnded_) {
    clip->LoadAsync();
  } else if (std::find(heldRenders_.begin(), heldRenders_.end(), clip) == heldRenders_.end()) {
    heldRenders_.push_back(clip);
  }
}

void Audio::BeginFrame() {
  if (heldRenders_.empty() || !frameEnded_) return;
  // The first frame has been presented (the renderer presents after this service's EndFrame).
  for (const AudioClipPtr& clip : heldRenders_) clip->LoadAsync();
  heldRenders_.clear();
}

void Audio::EndFrame() {
  frameEnded_ = true;
  // Copy: starting a source never changes the set, but be safe against callbacks.
  const std::vector<AudioSource*> sources(sources_.begin(), sources_.end());
  for (AudioSource* s : sources) {
    if (s->waiting_ && s->clip_ && s->clip_->IsReady()) s->StartVoice();
  }
  device_->Advance(Time::unscaledDeltaTime());
  // Buffers of clips nobody holds any more.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      device_->DestroyBuffer(it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
