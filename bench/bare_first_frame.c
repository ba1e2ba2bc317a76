/* The least an SDL + GL program can do before its first frame: window, context, clear, swap.
   The yardstick for how long the game takes from process start to its first presented frame.
   With PT_REPORT_FIRST_FRAME set it prints when that frame was presented, measured as the game
   measures it (PT_LAUNCH_TIME: the launcher's wall clock at exec, seconds since the epoch). */
#define _GNU_SOURCE
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double ms_since_start(void) {
  const char* launch = getenv("PT_LAUNCH_TIME");
  if (launch) {
    char* end = NULL;
    double t0 = strtod(launch, &end);
    struct timespec now;
    if (end != launch && *end == '\0' && t0 > 0.0 && clock_gettime(CLOCK_REALTIME, &now) == 0)
      return ((double)now.tv_sec + (double)now.tv_nsec * 1e-9 - t0) * 1e3;
  }
  char buf[1024];
  FILE* f = fopen("/proc/self/stat", "r");
  if (!f) return -1.0;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = '\0';
  const char* p = strrchr(buf, ')');
  if (!p) return -1.0;
  ++p;
  for (int field = 3; field < 22 && *p; ++field) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  unsigned long long ticks = strtoull(p, NULL, 10);
  struct timespec boot;
  if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1.0;
  return ((double)boot.tv_sec + (double)boot.tv_nsec * 1e-9 - (double)ticks / (double)sysconf(_SC_CLK_TCK)) * 1e3;
}

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  glClearColor(0.53f, 0.76f, 0.93f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  if (getenv("PT_REPORT_FIRST_FRAME")) fprintf(stderr, "first frame presented %.1f ms after process start\n", ms_since_start());
  glFinish();
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
