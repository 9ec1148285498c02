// The game in a web page: the desktop's game, started once the page has read the saved game
// from the browser's storage, with the browser calling each frame. The page's own script
// (web/shell.html) mounts the storage, reads it in and then calls parking_start; every write
// to the settings store is copied back to the browser's storage (Module.parkingSave).
//
// With index.html?script=NAME&seed=N the page fetches NAME and the game runs it as the desktop
// runs --script: the same commands and rules, each failed or bad line on the console in the
// same words, and last "script exit STATUS". A script's frames hand control back to the browser
// after each one (Asyncify), so the page keeps drawing while it runs.
#include <SDL.h>
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScreenRoots.h"
#include "app/ScriptRunner.h"
#include "app/Version.h"
#include "content/GameContent.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "game/coach/CoachSwitch.h"
#include "web/WebPlatform.h"

namespace {

// The folder the page mounts on the browser's storage (IndexedDB).
constexpr const char* kSaveFolder = "/save";

std::unique_ptr<app::GameApp> running;

// The menu takes a tap: its first category button is showing and nothing covers it (what a
// script's press would need).
bool MenuTakesTaps() {
  std::string whyNot;
  engine::GameObject* root = app::FindScreenRoot("MainScreen", whyNot);
  if (!root) return false;
  for (engine::Button* button : engine::FindButtons(root, "onlevelCategoryButtonClick", 1))
    if (engine::IsShowing(button) && !engine::IsCovered(button)) return true;
  return false;
}

// The page's start-up figures: it notes the time of the first frame and of the menu taking taps.
int framesRun = 0;
bool menuReported = false;

void Tick(void*) {
  if (running->quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.parkingQuit(); });
    return;
  }
  running->Frame();
  if (++framesRun == 1) EM_ASM({ Module.parkingStartedAt("firstFrame"); });
  if (!menuReported && MenuTakesTaps()) {
    menuReported = true;
    EM_ASM({ Module.parkingStartedAt("menu"); });
  }
}

// Runs the script the page wrote at `path` to its end; the status the desktop would exit with.
int RunScriptFile(const char* path) {
  std::ifstream file(path);
  app::Script script = app::ParseScript(file);
  if (script.error) {
    std::cerr << script.error->Format() << std::endl;
    return 2;
  }
  running->HandBackEachFrame(true);
  app::ScriptRunner runner(*running, std::cout, std::cerr);
  return runner.RunScript(script);
}

}  // namespace

// `script`: the path of the script the page fetched, or empty for a player's game.
extern "C" EMSCRIPTEN_KEEPALIVE void parking_start(const char* script, int seed) {
  std::vector<std::string> args = {"--data-dir", kSaveFolder};
  const bool scripted = script && *script;
  if (scripted) args.insert(args.end(), {"--script", script, "--seed", std::to_string(seed)});
  const app::ParsedOptions parsed = app::ParseOptions(args);
  engine::SetAppInfo(app::ParkingAppInfo());
  // SDL would hand control back inside every buffer swap when built with Asyncify; only a
  // script's frames do (GameApp::Frame), and only the functions on that path are instrumented.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  engine::log::SetSink([](const std::string& line) { std::cerr << line << std::endl; });
  engine::SqliteSettingsStore::SetWriteListener([] { EM_ASM({ Module.parkingSave(); }); });
  running = std::make_unique<app::GameApp>(parsed.options);
  if (auto status = running->Start(content::RegisterGameContent, content::StartReadingAssets)) {
    if (scripted) std::cout << "script exit " << *status << std::endl;
    EM_ASM({ Module.parkingFailed("The game could not start: see the browser's console."); });
    return;
  }
  // Scripted runs too: the browser test checks what reaches the page.
  web::InstallWebPlatform();
  if (scripted) {
    const int status = RunScriptFile(script);
    std::cout << "script exit " << status << std::endl;
    return;
  }
  game::CoachSwitch::Get().enabled = true;
  // 0: at the display's refresh, as requestAnimationFrame calls it.
  emscripten_set_main_loop_arg(Tick, nullptr, 0, false);
  EM_ASM({ Module.parkingLoopStarted(); });
}

int main() {
  EM_ASM({ Module.parkingOpenSave(); });
  return 0;
}
