#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/backend/WebPage.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

// SDL_Quit unloads the GL and audio drivers it loaded; what they still held then is left
// unreachable and leak checkers report it as ours. Keep every loaded library until the process
// ends, which is when they would go anyway.
void PinLoadedLibraries() {
#if defined(__linux__) && defined(__GLIBC__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

namespace {

std::optional<Key> MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_RETURN: return Key::RETURN;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_TAB: return Key::TAB;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    default: return std::nullopt;
  }
}

int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool OpenUrlWithSdl(const std::string& url) {
  // Application checks the scheme first; check again here so no other caller can get past it.
  if (!Application::IsAllowedURL(url)) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

// Milliseconds from the start of this process to now, for the start-up report. A launcher that put
// its wall clock into PT_LAUNCH_TIME (seconds since the epoch, as bash's EPOCHREALTIME) just before
// exec gives the exact instant; otherwise the kernel's start time of the process (10 ms steps).
double MsSinceProcessStart() {
  if (const char* launch = std::getenv("PT_LAUNCH_TIME")) {
    char* end = nullptr;
    double t0 = std::strtod(launch, &end);
    timespec now{};
    if (end != launch && *end == '\0' && t0 > 0.0 && clock_gettime(CLOCK_REALTIME, &now) == 0)
      return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - t0) * 1e3;
  }
#if defined(__linux__)
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t pos = stat.rfind(')');  // the command name may hold spaces
  if (pos == std::string::npos) return -1.0;
  // Field 22, the start time in clock ticks since boot; the name ends field 2.
  const char* p = stat.c_str() + pos + 1;
  for (int field = 3; field < 22 && *p; ++field) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  char* end = nullptr;
  unsigned long long ticks = std::strtoull(p, &end, 10);
  timespec boot{};
  if (end == p || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1.0;
  double start = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return (static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 - start) * 1e3;
#else
  return -1.0;
#endif
}

bool TryContext(SDL_Window* w, bool gles, SDL_GLContext& out) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  out = SDL_GL_CreateContext(w);
  return out != nullptr;
}

}  // namespace

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const AppConfig& config) { return OpenWindow(config) && OpenDevices(); }

std::string SdlBackend::MsSinceOpen() const {
  return std::to_string(static_cast<int>(1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - openedAt_) /
                                         static_cast<double>(SDL_GetPerformanceFrequency())));
}

bool SdlBackend::OpenWindow(const AppConfig& config) {
  openedAt_ = SDL_GetPerformanceCounter();
  prog_ = config.name;
  keepCopy_ = !config.screenshotPath.empty();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const char* prog = config.name.c_str();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: no display (%s); run with --headless\n", prog, SDL_GetError());
    return false;
  }
  // With no display SDL falls back to its offscreen driver: the game would run unseen. Drawing
  // without a display is kept for those who ask for it by name (SDL_VIDEODRIVER=offscreen).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strstr(asked, driver))) {
    std::fprintf(stderr, "%s: no display (SDL found only its %s driver); run with --headless\n", prog,
                 driver);
    SDL_Quit();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // used when drawing straight into the window
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Making the window may already need the profile (EGL picks its config by it).
  const char* force = std::getenv("PT_GL");
#ifdef __EMSCRIPTEN__
  (void)force;
  const bool esFirst = true;  // WebGL2 is GL ES 3.0
#else
  bool esFirst = force && std::strcmp(force, "es") == 0;
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, esFirst ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    std::fprintf(stderr, "%s: no display (%s); run with --headless\n", prog, SDL_GetError());
    SDL_Quit();
    return false;
  }
  SDL_GLContext ctx = nullptr;
  bool gles = esFirst;
  if (!TryContext(window_, gles, ctx)) {
    gles = !gles;
    if (!TryContext(window_, gles, ctx)) {
      std::fprintf(stderr, "%s: no OpenGL 3.3 or GL ES 3.0 context (%s); run with --headless\n", prog,
                   SDL_GetError());
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      SDL_Quit();
      return false;
    }
  }
  gl_ = ctx;
  SDL_GL_MakeCurrent(window_, ctx);
  startTimings_ = "startup (ms since open): context " + MsSinceOpen();
  int target = Application::targetFrameRate();
  vsync_ = (target <= 0 || target <= 60) && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  RenderContext::Attach(gles, dw, dh);
  UpdateSizes();
  // Show the window at once with a plain frame, before the shaders are built; the scene's first
  // frame follows when it is built.
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
  web::FramePresented(false);
  if (std::getenv("PT_REPORT_FIRST_FRAME"))
    std::fprintf(stderr, "first frame presented %.1f ms after process start\n", MsSinceProcessStart());
  startTimings_ += ", first present " + MsSinceOpen();
  Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

bool SdlBackend::OpenDevices() {
  if (!Renderer::Init()) {
    std::fprintf(stderr, "%s: the renderer could not start on this GL; run with --headless\n", prog_.c_str());
    Close();
    return false;
  }
  InstallRenderSystems();
  startTimings_ += ", renderer " + MsSinceOpen();
  AudioDevice::Open();
  startTimings_ += ", audio " + MsSinceOpen();
  Haptics::Open();
  startTimings_ += ", haptics " + MsSinceOpen();
  Log::Info(startTimings_);
  PinLoadedLibraries();
  Application::SetURLOpener(OpenUrlWithSdl);
  lastFrame_ = deadline_ = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::UpdateSizes() {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  Screen::SetSize(w, h);
  Screen::SetPixelRatio(w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.f);
  RenderContext::Resize(dw, dh);
}

void SdlBackend::OnRuntimeReset() {
  if (Renderer::initialized()) InstallRenderSystems();
}

bool SdlBackend::HandleEvent(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  auto winW = [&] { return static_cast<float>(Screen::width()); };
  auto winH = [&] { return static_cast<float>(Screen::height()); };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      AudioDevice::PauseAll(true);
      Application::SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::SetPaused(false);
      AudioDevice::PauseAll(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Input::ReleaseAll();
          Application::SetFocused(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          AudioDevice::PauseAll(true);
          Application::SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_) {
            minimised_ = false;
            Application::SetPaused(false);
            AudioDevice::PauseAll(false);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
        case SDL_WINDOWEVENT_CLOSE: return false;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && MapButton(e.button.button) >= 0)
        Input::PointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y), MapButton(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && MapButton(e.button.button) >= 0)
        Input::PointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y), MapButton(e.button.button));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_FINGERDOWN:
      Input::TouchBegan(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), e.tfinger.x * winW(), e.tfinger.y * winH());
      break;
    case SDL_FINGERMOTION:
      Input::TouchMoved(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), e.tfinger.x * winW(), e.tfinger.y * winH());
      break;
    case SDL_FINGERUP:
      Input::TouchEnded(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), e.tfinger.x * winW(), e.tfinger.y * winH());
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        if (auto k = MapKey(e.key.keysym.sym)) Input::KeyDown(*k);
      break;
    case SDL_KEYUP:
      if (auto k = MapKey(e.key.keysym.sym)) Input::KeyUp(*k);
      break;
    default: break;
  }
  return true;
}

bool SdlBackend::PumpEvents() {
  if (!window_) return false;
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e))
    if (!HandleEvent(&e)) keepGoing = false;
  return keepGoing;
}

float SdlBackend::NextFrameDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  // A stall (window dragged, debugger) must not become one giant game step.
  if (dt > 0.1) dt = 0.1;
  if (dt <= 0.0) dt = 1.0 / 600.0;
  return static_cast<float>(dt);
}

void SdlBackend::InstallRenderSystems() {
  Renderer::Install();
  for (int id : frameSystems_) Engine::RemoveSystem(id);
  frameSystems_.clear();
#ifndef __EMSCRIPTEN__
  // A software GL rasterises only what was flushed: hand it the drawn frame before the
  // end-of-frame work (a scene swap can take milliseconds), not at the present.
  frameSystems_.push_back(Engine::AddSystem(FramePhase::Render, [] { glFlush(); }, 1000000));
#endif
}

void SdlBackend::Present() {
  if (!window_) return;
  // Engine::Reset dropped the render systems: put them back for the next frame.
  const bool drawn = Renderer::ConsumeFrameDrawn();
  if (!drawn) InstallRenderSystems();
  Renderer::PresentToScreen(keepCopy_);
  SDL_GL_SwapWindow(window_);
  web::FramePresented(drawn);
#ifndef __EMSCRIPTEN__  // the browser paces the frames
  PaceFrame();
#endif
}

void SdlBackend::PaceFrame() {
  // Pace to the target frame rate when the swap does not (no vsync, offscreen, Xvfb).
  int target = Application::targetFrameRate();
  if (target <= 0) target = 60;
  // PT_UNPACED=1: frames as fast as they come, for measuring what a frame costs.
  static const bool unpaced = std::getenv("PT_UNPACED") && std::strcmp(std::getenv("PT_UNPACED"), "0") != 0;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (unpaced) {
    deadline_ = now;
    return;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / static_cast<uint64_t>(target);
  // Each frame is due one period after the last one was due, so a frame a little late is made up
  // by the next; one more than a period late (a stall, a load) starts the count afresh from now.
  deadline_ += period;
  if (deadline_ + period < now || deadline_ > now + 2 * period) deadline_ = now;
  if (now >= deadline_) return;
  // Sleep most of the wait: the timer oversleeps by about 0.1-0.3 ms here, so only the last
  // half millisecond is spent awake, giving way to the rasteriser threads.
  const uint64_t margin = freq / 2000;
  if (deadline_ - now > margin) {
    const double sleep = static_cast<double>(deadline_ - now - margin) / static_cast<double>(freq);
    std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  while (SDL_GetPerformanceCounter() < deadline_) std::this_thread::yield();
}

bool SdlBackend::SaveScreenshot(const std::string& path) { return Renderer::SaveFramePNG(path); }

void SdlBackend::Close() {
  if (!window_ && !gl_) return;
  for (int id : frameSystems_) Engine::RemoveSystem(id);
  frameSystems_.clear();
  Application::SetURLOpener(nullptr);
  Haptics::Close();
  AudioDevice::Close();
  Renderer::Shutdown();
  RenderContext::Detach();
  if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
  if (window_) SDL_DestroyWindow(window_);
  gl_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

}  // namespace engine
