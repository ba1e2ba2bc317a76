#pragma once
// Whole-file writes that a crash or a kill never leaves torn: temp file in the same folder, fsync,
// rename over the old file, fsync the folder.
#include <string>

namespace engine {

/// Writes all of `data` to `fd`, going on after interrupted writes; false on an error.
bool WriteAll(int fd, const std::string& data);
/// Replaces `path` with `data`; false (with an error line) when it cannot, the old file untouched.
bool WriteFileAtomically(const std::string& path, const std::string& data);

}  // namespace engine
