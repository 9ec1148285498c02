// The yardstick of start-up and memory: an empty window with an OpenGL 3.3 core context made
// by the same window class the game uses, presenting cleared frames and nothing else.
//   bench_empty_window [--frames N]
// After the first N presented frames (default 1) it prints "presented N" on stdout, then keeps
// the window open until its standard input ends, so a caller can read its memory while it runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <epoxy/gl.h>

#include "engine/backend/sdl/Window.h"

int main(int argc, char** argv) {
  int frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_empty_window [--frames N]\n");
      return 2;
    }
  }
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Create({}, &error);
  if (!window) {
    std::fprintf(stderr, "bench_empty_window: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < frames; ++i) {
    const glm::ivec2 size = window->drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Present();
  }
  std::printf("presented %d\n", frames);
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {}
  return 0;
}
