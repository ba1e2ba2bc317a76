/*
 * Finds the collector module on disk, loads it once and makes transports through its C entry
 * point. The function pointer, or the reason there is none, is kept in statics under a mutex, so a
 * failed load is not retried and later calls get the same error.
 */
#include "game/services/CollectorModule.h"

// Not in the browser build, which has no sockets (its analytics stay in the data folder).
#ifndef __EMSCRIPTEN__

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace game {
namespace {

using MakeTransport = ICollectorTransport* (*)(const char* url, double timeoutSeconds);

std::string BinaryDir() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> CollectorModule::Candidates() {
  std::string dir = BinaryDir();
  return {dir + "/" + kFile, dir + "/../" PT_COLLECTOR_LIBDIR "/" + kFile};
}

std::unique_ptr<ICollectorTransport> CollectorModule::Transport(const std::string& url, double timeoutSeconds,
                                                                std::string& error) {
  static std::mutex mutex;
  static MakeTransport make = nullptr;
  static std::string failure;
  std::lock_guard<std::mutex> lock(mutex);
  if (!make && failure.empty()) {
    std::string tried;
    for (const std::string& path : Candidates()) {
      // Only an absent file moves the search on; one that exists but fails to load ends it, so its
      // own error is reported.
      if (access(path.c_str(), F_OK) != 0) {
        tried += (tried.empty() ? "" : ", ") + path;
        continue;
      }
      // The handle is never closed, since the entry point and the transports' code live in the
      // module.
      void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* why = dlerror();
        failure = why ? why : "cannot load " + path;
        break;
      }
      make = reinterpret_cast<MakeTransport>(dlsym(handle, "pt_collector_transport_new"));
      if (!make) failure = path + " has no pt_collector_transport_new";
      break;
    }
    if (!make && failure.empty()) failure = std::string(kFile) + " not found (looked for " + tried + ")";
  }
  if (!make) {
    error = failure;
    return nullptr;
  }
  return std::unique_ptr<ICollectorTransport>(make(url.c_str(), timeoutSeconds));
}

}  // namespace game

#endif
