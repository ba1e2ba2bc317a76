#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Errno() { return std::strerror(errno); }

// A folder whose file system cannot sync folders (EINVAL) is no failure of ours.
bool SyncFolder(const std::string& dir, std::string& why) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open the folder to sync it: " + Errno();
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) why = "syncing the folder: " + Errno();
  ::close(fd);
  return ok;
}

// Written from the main thread and the analytics sender's.
struct Deferred {
  std::mutex lock;
  bool on = false;
  std::set<std::string> paths;
};
Deferred& Defer() {
  static Deferred d;
  return d;
}

bool SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;  // removed since: nothing of it to keep
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

bool IsLeftover(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  const std::string digits = name.substr(at + 5);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(digits));
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

void RemoveIn(const fs::path& dir, bool descend) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    if (descend && it->is_directory(sec) && !it->is_symlink(sec)) {
      RemoveIn(it->path(), false);
      continue;
    }
    if (it->is_regular_file(sec) && IsLeftover(it->path().filename().string())) ::unlink(it->path().c_str());
  }
}

}  // namespace

bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

// Temp file in the same folder, fsync, rename over the old file, fsync the folder: a crash at any
// point leaves either the old file or the new one, never a torn one.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* whyOut,
                         const std::function<void()>& beforeRename) {
  std::string why;
  auto fail = [&] {
    if (whyOut)
      *whyOut = why;
    else
      Log::Error("cannot write " + path + ": " + why);
    return false;
  };
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = Errno();
    return fail();
  }
  bool deferred;
  {
    std::lock_guard<std::mutex> hold(Defer().lock);
    deferred = Defer().on;
  }
  bool ok = WriteAll(fd, data) && (deferred || ::fsync(fd) == 0);
  if (!ok) why = Errno();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (ok && beforeRename) beforeRename();
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail();
  }
  if (deferred) {
    std::lock_guard<std::mutex> hold(Defer().lock);
    if (Defer().on) {
      Defer().paths.insert(path);
      return true;
    }
  }
  // Deferring ended while this was written: synced now, as any other write.
  if (deferred && !SyncFile(path)) {
    why = Errno();
    return fail();
  }
  // The rename is only durable once the folder is: a failure here is a failed write too.
  if (!SyncFolder(fs::path(path).parent_path().string(), why)) return fail();
  return true;
}

void SetDeferredSync(bool on) {
  {
    std::lock_guard<std::mutex> hold(Defer().lock);
    Defer().on = on;
  }
  if (!on) SyncDeferredWrites();
}

bool SyncDeferredWrites() {
  std::set<std::string> paths;
  {
    std::lock_guard<std::mutex> hold(Defer().lock);
    paths.swap(Defer().paths);
  }
  bool ok = true;
  std::set<std::string> folders;
  for (const std::string& path : paths) {
    if (!SyncFile(path)) {
      Log::Error("cannot sync " + path + ": " + Errno());
      ok = false;
    }
    folders.insert(fs::path(path).parent_path().string());
  }
  for (const std::string& dir : folders) {
    std::string why;
    if (!SyncFolder(dir, why)) {
      Log::Error("cannot sync " + dir + ": " + why);
      ok = false;
    }
  }
  return ok;
}

void RemoveLeftoverTemps(const std::string& dir) { RemoveIn(dir, true); }

}  // namespace engine
