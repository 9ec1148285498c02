// UI: a canvas with a card, a title, a button and a counter, and a scripted mouse that goes
// through the input service into the UI's own pointer dispatch (as the game wires it): a press
// beside the button that does nothing, then two clicks on it. Prints the button's state and the
// counter after each step; in a window it also saves a screenshot of the end (the counter at 2,
// the mouse still hovering the button). Exits 1 unless exactly the two clicks landed.
//   sample_ui [--screenshot out.png] [--headless]
#include <cstdio>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/null/NullInput.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

const char* StateName(SelectionState s) {
  switch (s) {
    case SelectionState::Normal: return "normal";
    case SelectionState::Highlighted: return "highlighted";
    case SelectionState::Pressed: return "pressed";
    case SelectionState::Disabled: return "disabled";
  }
  return "?";
}

struct Screen {
  Button* button = nullptr;
  Text* counter = nullptr;
  int clicks = 0;
};

void Build(Screen& screen) {
  GameObject* cameraObject = GameObject::Create("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0.16f, 0.2f, 0.27f, 1.0f};

  GameObject* canvas = CreateCanvas("Canvas");
  const glm::vec4 ink(0.1f, 0.12f, 0.16f, 1.0f);
  UiImage* card = CreateImage("Card", &canvas->transform(), RectCentered({900, 620}), {0.95f, 0.95f, 0.97f, 1.0f});
  card->cornerRadius = 28;
  CreateText("Title", &card->transform(), RectAt({0.5f, 1}, {0, -60}, {800, 80}), "UI sample", 56, ink,
             TextAlignH::Center, TextAlignV::Middle, FontId::Bold);
  screen.button =
      CreateButton("Press", &card->transform(), RectCentered({420, 140}, {0, 10}), {0.2f, 0.55f, 0.95f, 1.0f});
  screen.button->image()->cornerRadius = 24;
  CreateText("Label", &screen.button->transform(), RectFill(), "PRESS ME", 44, glm::vec4(1.0f), TextAlignH::Center,
             TextAlignV::Middle, FontId::Bold);
  screen.counter =
      CreateText("Counter", &card->transform(), RectAt({0.5f, 0}, {0, 90}, {800, 70}), "Pressed 0 times", 40, ink);
  screen.button->Bind("onPressButtonClick", [&screen] {
    ++screen.clicks;
    screen.counter->text = "Pressed " + std::to_string(screen.clicks) + (screen.clicks == 1 ? " time" : " times");
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else if (a == "--headless")
      headless = true;
  }
  std::unique_ptr<Window> window;
  if (!headless) {
    std::string error;
    WindowDef def;
    def.title = "UI sample";
    window = Window::Create(def, &error);
    if (!window) std::printf("no window (%s): running headless\n", error.c_str());
  }

  int clicks = 0;
  {
    Engine& engine = Engine::Reset();
    if (window)
      engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    else
      engine.Service<UiSystem>().SetScreenSize({1280.0f, 720.0f});
    InputSystem& in = Input::Service();
    in.SetBackend(std::make_unique<NullInput>());  // the script below is the only player
    // The wiring the game makes at start-up: each pointer change reaches the UI in its order.
    in.pointerEvents().Subscribe([](const PointerEvent& e) {
      UiInput& ui = Engine::Get().Service<UiInput>();
      switch (e.type) {
        case PointerEvent::Type::Down: ui.PointerDown(e.id, e.position); break;
        case PointerEvent::Type::Up: ui.PointerUp(e.id, e.position); break;
        case PointerEvent::Type::Move: ui.PointerMove(e.id, e.position); break;
        case PointerEvent::Type::Cancel: ui.PointerCancel(e.id); break;
      }
    });

    Screen screen;
    engine.scenes().Register(0, "UI", [&screen](Scene&) { Build(screen); });
    engine.scenes().LoadScene(0);
    auto frame = [&] {
      if (window) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
      }
      engine.Frame(1.0f / 60.0f);
    };
    frame();  // lays the canvas out for the window

    const glm::vec2 centre = WindowCenter(*RectOf(screen.button->gameObject()));
    const glm::vec2 beside = centre + glm::vec2(0.0f, 220.0f);
    std::printf("window %.0f x %.0f, button centre at %.0f, %.0f\n", Engine::Get().Service<UiSystem>().screenSize().x,
                Engine::Get().Service<UiSystem>().screenSize().y, centre.x, centre.y);
    struct Step {
      const char* what;
      int button;  // -1: move only; 1 down, 0 up
      glm::vec2 at;
    };
    const Step steps[] = {
        {"press beside the button", 1, beside},
        {"release beside it", 0, beside},
        {"move onto the button", -1, centre},
        {"press on the button", 1, centre},
        {"release on it", 0, centre},
        {"press on it again", 1, centre + glm::vec2(30, 10)},
        {"release", 0, centre + glm::vec2(30, 10)},
    };
    std::printf("%-26s %-12s %s\n", "step", "button", "counter");
    for (const Step& s : steps) {
      if (s.button < 0)
        in.MouseMove(s.at);
      else
        in.MouseButton(0, s.button == 1, s.at);
      frame();
      std::printf("%-26s %-12s %s\n", s.what, StateName(screen.button->state()), screen.counter->text.c_str());
    }
    if (window && !screenshot.empty()) {
      engine.FindService<Renderer>()->RequestScreenshot(screenshot);
      frame();
      std::printf("screenshot: %s\n", screenshot.c_str());
    }
    clicks = screen.clicks;
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  if (clicks != 2) std::printf("expected 2 clicks, counted %d\n", clicks);
  return clicks == 2 ? 0 : 1;
}
