#pragma once
// Phase: where an engine service (a System) runs its frame hooks, the whole order of the frame's
// services in one list. Each hook (BeginFrame, Physics, AfterUpdate, AfterLateUpdate, Render,
// EndFrame, OnSceneUnloading) walks the services phase by phase, top to bottom.
//
// Services of one phase run in the order they came into being (their first
// Engine::Service<S>()); one installed over an existing service (InstallService) moves to the
// end of its phase. Only Default is shared by several of the game's services, none of which
// depends on another.
//
// One frame (Engine::Frame) interleaves the services' hooks with the behaviours' passes:
//    1. scene switch due, Start pass
//    2. services' BeginFrame            input is gathered
//    3. behaviours' PrePhysicsUpdate    this frame's input reaches what the physics moves
//    4. services' Physics               the world steps on game time
//    5. Start pass (objects made by the physics' callbacks), behaviours' Update
//    6. services' AfterUpdate, delayed calls and coroutines, tweens
//    7. behaviours' LateUpdate, services' AfterLateUpdate   everything has moved
//    8. services' Render, behaviours' OnGUI, services' EndFrame (present)
//    9. destroyed objects are freed
namespace engine {

enum class Phase {
  // InputSystem: pumps the backend and turns the queued events into the frame's input state
  // (raising pointer events for the UI); everything after reads a state that holds still.
  Input,
  // UiInput: lets go of controls that stopped showing, after the frame's pointer events.
  UiPointer,
  // Device: shakes the main camera's drawn view after LateUpdate and puts it back at EndFrame,
  // so behaviours never see the shake and the whole draw does.
  Device,
  // Everything with no order of its own (the content's background painting and baking, which
  // wait for the first frame's EndFrame) and all hookless services.
  Default,
  // Ads: runs its pending initialisation callback and completes the loads that are due.
  Ads,
  // HouseAds: after Ads has settled what shows, closes the interstitial on this frame's Escape
  // or a click on its cross; draws the house ads with the UI.
  HouseAds,
  // PhysicsSystem: the only Physics hook; after every BeginFrame, so it steps with this
  // frame's (possibly just paused) time scale.
  Physics,
  // Audio: starts the voices whose clips have loaded and advances the device at EndFrame,
  // before the renderer presents.
  Audio,
  // UiSystem: lays out at the frame's start and after LateUpdate, then submits the canvases'
  // draw lists before the renderer draws them.
  Ui,
  // UiFocus: after the behaviours' Update (which name the root it walks) moves the menu focus
  // and presses on keys and the pad; draws its ring after the canvases, over the one it is on.
  UiFocus,
  // ClipboardShareNotice: the share toast, submitted after the canvases (it sorts over them).
  Notices,
  // Renderer: draws the cameras and the UI submitted so far, then at EndFrame the OnGUI lists,
  // a pending screenshot, and presents. Last, so everything above has had its say.
  Render,
};

}  // namespace engine
