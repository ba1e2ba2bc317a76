#pragma once
// Whole-file writes that a crash or a kill never leaves torn: temp file (NAME.tmp-<pid>) in the same
// folder, fsync, rename over the old file, fsync the folder.
#include <functional>
#include <string>

namespace engine {

/// Writes all of `data` to `fd`, going on after interrupted writes; false on an error.
bool WriteAll(int fd, const std::string& data);
/// Replaces `path` with `data`; false when it cannot, the old file untouched. With `why` the reason
/// goes there and the caller reports it; without, it is logged as an error line. `beforeRename`
/// runs once the new text is safely in the temp file, just before it replaces the old file.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* why = nullptr,
                         const std::function<void()>& beforeRename = nullptr);
/// For a run that plays by itself (the bot): on, the writes above skip their two fsyncs and
/// remember the files instead; they still replace a file whole or not at all if the process dies,
/// and SyncDeferredWrites (run when such a run ends) makes them durable. A player's run keeps the
/// default, off: every write is on disk before it returns.
void SetDeferredSync(bool on);
/// Syncs every file (and its folder) written since deferring began; false when one cannot be.
bool SyncDeferredWrites();
/// Removes the temp files (NAME.tmp-<pid>) that killed processes left in `dir` and the folders
/// right under it; those of live processes stay, they may be mid-write.
void RemoveLeftoverTemps(const std::string& dir);

}  // namespace engine
