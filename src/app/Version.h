#pragma once
// The game's version text, printed by --version.
namespace app {
const char* VersionText();
}
