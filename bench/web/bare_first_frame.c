// The smallest SDL2 + WebGL2 page: a window, a GL ES 3.0 context, one cleared frame presented. The
// page notes the moment in window.ptFirstFrame, as the game's page does for its first frame.
#include <SDL.h>
#include <SDL_opengles2.h>
#include <emscripten.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 390, 844, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                                                SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w || !SDL_GL_CreateContext(w)) return 1;
  glClearColor(0.2f, 0.4f, 0.8f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  EM_ASM({ requestAnimationFrame(function() { window.ptFirstFrame = performance.now(); }); });
  return 0;
}
