// Sound sample: renders every standard clip and the game's music, writes each to a .wav file in the folder given
// on the command line (to listen to them), prints how long each took to make, then plays the
// main-menu theme for two seconds if there is a sound device.
//
//   sample_sound /tmp/sounds
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "content/audio/Music.h"
#include "engine/audio/ClipLibrary.h"
#include "content/audio/SongFile.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/openal/OpenALAudioDevice.h"

using namespace engine;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder for the .wav files>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot create the folder: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }

  ClipLibrary library;
  try {
    content::AddMusicTo(library);
  } catch (const content::SongFileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  StandardSounds::AddTo(library);
  for (const AudioClipPtr& clip : library.clips()) {
    clip->Load();
    const std::filesystem::path file = folder / (clip->name() + ".wav");
    if (!WavFile::Write(file.string(), *clip)) {
      std::fprintf(stderr, "%s: cannot write the file\n", file.c_str());
      return 1;
    }
    std::printf("%-18s %6.2f s  %5d Hz  made in %6.1f ms  -> %s\n", clip->name().c_str(), clip->length(),
                clip->frequency(), clip->generationSeconds() * 1000.0, file.c_str());
  }

  std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::Open();
  if (!device) {
    std::printf("no sound device: not playing\n");
    return 0;
  }
  AudioClipPtr theme = library.Get(content::kMusicBrightUpbeat);
  const AudioBufferHandle buffer = device->CreateBuffer(*theme);
  const VoiceHandle voice = device->CreateVoice();
  device->SetBuffer(voice, buffer);
  device->Play(voice);
  std::printf("playing %s on %s for 2 s\n", theme->name().c_str(), device->name().c_str());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  std::printf("position %.2f s\n", device->Offset(voice));
  device->Stop(voice);
  device->DestroyVoice(voice);
  device->DestroyBuffer(buffer);
  return 0;
}
