/*
 * Runs the app without a display: the configured size becomes the screen size, frames go on until
 * the application is quitting, and a screenshot request fails with a log line.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

bool HeadlessBackend::Open(const AppConfig& config) {
  Screen::SetSize(config.width, config.height);
  Screen::SetPixelRatio(1.f);
  return true;
}

bool HeadlessBackend::PumpEvents() { return !Application::isQuitting(); }

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
  Log::Error("cannot save the screenshot " + path + ": a headless run draws no picture");
  return false;
}

}  // namespace engine
