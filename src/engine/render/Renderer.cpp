/*
 * Asks the engine for the renderer on each call, caching nothing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"

namespace engine {

Renderer* Renderer::Find() { return Engine::Get().FindService<Renderer>(); }

}  // namespace engine
