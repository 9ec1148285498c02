/*
 * Simulates audio playback as bookkeeping: one map holds each buffer's clip name and length,
 * another each voice's playback state. A voice refers to its buffer by handle, with 0 meaning
 * none. Control calls only edit a voice's record; time passes in Advance, which moves offsets on
 * and wraps or ends playback, so a playing voice stays at its offset until Advance runs. The
 * queries read the same records back.
 */
#include "engine/backend/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assert.h"

namespace engine {

AudioBufferHandle NullAudioDevice::CreateBuffer(AudioClip& clip) {
  // Nothing is heard, so only the name and the length are kept: a deferred clip stays unmade
  // (headless runs would otherwise synthesise every track they start).
  const AudioBufferHandle handle = nextHandle_++;
  buffers_[handle] = {clip.name(), clip.length()};
  return handle;
}

// Stopped voices count too: each one must be given another buffer, or be destroyed, before its
// buffer goes.
void NullAudioDevice::DestroyBuffer(AudioBufferHandle buffer) {
  for (auto& [handle, voice] : voices_) {
    ENGINE_ASSERT(voice.buffer != buffer, "a buffer is destroyed while a voice still uses it");
    (void)handle;
    (void)voice;
  }
  buffers_.erase(buffer);
}

VoiceHandle NullAudioDevice::CreateVoice() {
  // Voices and buffers draw on one counter that starts at 1, which leaves 0 free to mean no
  // buffer.
  const VoiceHandle handle = nextHandle_++;
  voices_[handle] = {};
  return handle;
}

void NullAudioDevice::DestroyVoice(VoiceHandle voice) { voices_.erase(voice); }

// The reference points into a map node, so it survives other voices coming and going but not the
// destruction of its own.
NullAudioDevice::VoiceState& NullAudioDevice::Mutable(VoiceHandle voice) {
  auto it = voices_.find(voice);
  ENGINE_ASSERT(it != voices_.end(), "a voice handle the device issued");
  return it->second;
}

const NullAudioDevice::VoiceState& NullAudioDevice::Voice(VoiceHandle voice) const {
  auto it = voices_.find(voice);
  ENGINE_ASSERT(it != voices_.end(), "a voice handle the device issued");
  return it->second;
}

const NullAudioDevice::BufferState& NullAudioDevice::Buffer(AudioBufferHandle buffer) const {
  auto it = buffers_.find(buffer);
  ENGINE_ASSERT(it != buffers_.end(), "a buffer handle the device issued");
  return it->second;
}

// Swapping buffers stops and rewinds the voice, while looping, gain and pitch carry over.
void NullAudioDevice::SetBuffer(VoiceHandle voice, AudioBufferHandle buffer) {
  ENGINE_ASSERT(buffer == 0 || buffers_.count(buffer), "no buffer or one the device issued");
  VoiceState& v = Mutable(voice);
  v.playing = false;
  v.offset = 0.0f;
  v.buffer = buffer;
}

void NullAudioDevice::Play(VoiceHandle voice) {
  VoiceState& v = Mutable(voice);
  v.offset = 0.0f;
  // A voice without a buffer, or with an empty one, has nothing to play.
  v.playing = v.buffer != 0 && Buffer(v.buffer).length > 0.0f;
}

void NullAudioDevice::Stop(VoiceHandle voice) {
  VoiceState& v = Mutable(voice);
  v.playing = false;
  v.offset = 0.0f;
}

void NullAudioDevice::SetLooping(VoiceHandle voice, bool loop) { Mutable(voice).looping = loop; }
void NullAudioDevice::SetGain(VoiceHandle voice, float gain) { Mutable(voice).gain = std::max(0.0f, gain); }
void NullAudioDevice::SetPitch(VoiceHandle voice, float pitch) {
  Mutable(voice).pitch = std::clamp(pitch, 0.01f, 8.0f);
}

void NullAudioDevice::SetOffset(VoiceHandle voice, float seconds) {
  VoiceState& v = Mutable(voice);
  // Without a buffer there is no length to clamp against, so the old offset stays.
  if (v.buffer == 0) return;
  v.offset = std::clamp(seconds, 0.0f, Buffer(v.buffer).length);
}

bool NullAudioDevice::IsPlaying(VoiceHandle voice) const { return Voice(voice).playing; }
float NullAudioDevice::Offset(VoiceHandle voice) const { return Voice(voice).offset; }

void NullAudioDevice::Advance(float seconds) {
  for (auto& [handle, v] : voices_) {
    (void)handle;
    if (!v.playing) continue;
    const float length = Buffer(v.buffer).length;
    // Pitch scales the step: 0.5 seconds at pitch 2 moves the offset by 1 second.
    v.offset += seconds * v.pitch;
    if (v.offset < length) continue;
    if (v.looping) {
      // With a 10-second clip, 10.5 becomes 0.5; a step spanning several rounds wraps as well. The
      // length is above zero here because Play refuses empty buffers and SetBuffer stops the
      // voice.
      v.offset = std::fmod(v.offset, length);
    } else {
      // A one-shot that ran out stops and rewinds, as a real device reports it.
      v.playing = false;
      v.offset = 0.0f;
    }
  }
}

bool NullAudioDevice::IsAudible(VoiceHandle voice) const {
  const VoiceState& v = Voice(voice);
  return v.playing && v.gain > 0.0f && listenerGain_ > 0.0f;
}

std::string NullAudioDevice::ClipName(VoiceHandle voice) const {
  const VoiceState& v = Voice(voice);
  return v.buffer ? Buffer(v.buffer).clipName : std::string();
}

}  // namespace engine
