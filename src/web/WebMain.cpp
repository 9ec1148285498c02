// The game in a web page: the desktop's game, started once the page has read the saved game
// from the browser's storage, with the browser calling each frame. The page's own script
// (web/shell.html) mounts the storage, reads it in and then calls parking_start; every write
// to the settings store is copied back to the browser's storage (Module.parkingSave).
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Version.h"
#include "content/GameContent.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/coach/CoachSwitch.h"

namespace {

// The folder the page mounts on the browser's storage (IndexedDB).
constexpr const char* kSaveFolder = "/save";

std::unique_ptr<app::GameApp> running;

void Tick(void*) {
  if (running->quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.parkingQuit(); });
    return;
  }
  running->Frame();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void parking_start() {
  const app::ParsedOptions parsed = app::ParseOptions({"--data-dir", kSaveFolder});
  engine::SetAppInfo(app::ParkingAppInfo());
  engine::log::SetSink([](const std::string& line) { std::cerr << line << std::endl; });
  engine::SqliteSettingsStore::SetWriteListener([] { EM_ASM({ Module.parkingSave(); }); });
  running = std::make_unique<app::GameApp>(parsed.options);
  if (running->Start(content::RegisterGameContent, content::StartReadingAssets)) {
    EM_ASM({ Module.parkingFailed("The game could not start: see the browser's console."); });
    return;
  }
  game::CoachSwitch::Get().enabled = true;
  // 0: at the display's refresh, as requestAnimationFrame calls it.
  emscripten_set_main_loop_arg(Tick, nullptr, 0, false);
}

int main() {
  EM_ASM({ Module.parkingOpenSave(); });
  return 0;
}
