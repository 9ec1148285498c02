/*
 * Fetches the engine's one Display service, created on first use.
 */
#include "engine/device/Display.h"

#include "engine/core/Engine.h"

namespace engine {

Display& Display::Get() { return Engine::Get().Service<Display>(); }

}  // namespace engine
