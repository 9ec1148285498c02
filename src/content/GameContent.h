#pragma once
// The game's content: its two scenes, its house ads and its automation reports.
//
// - RegisterGameContent(): what the app calls once at start-up. Reads every asset file (the
//   build settings, the 96 courses, the vehicle files, the songs); if one cannot be read it says so in one
//   line on stderr, naming the file, and registers nothing, so the game does not start.
// - StartReadingAssets(): begins reading the course files on a worker thread, to be called
//   before the window opens so the two overlap; RegisterGameContent then takes what it read
//   (and its error, if a file is bad) instead of reading them itself.
// - RegisterGameScenes(): the same with the build settings already in place (tests set their
//   own with SetCurrentBuildSettings).
namespace content {

void StartReadingAssets();
void RegisterGameContent();
void RegisterGameScenes();

}  // namespace content
