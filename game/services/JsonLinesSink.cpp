#include "game/services/JsonLinesSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace game {

JsonLinesSink::~JsonLinesSink() { Close(); }

bool JsonLinesSink::IsEventKind(const std::string& kind) {
  return kind == "event" || kind == "progression" || kind == "design" || kind == "ad_revenue";
}

bool JsonLinesSink::Open(const std::string& path) {
  Close();
  path_ = path;
  seq_ = 0;
  counts_.clear();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Read what is there: the numbering goes on from the last whole line, and a torn tail is cut.
  std::uintmax_t keep = 0;
  {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // no newline: torn by a kill mid-write
      keep += line.size() + 1;
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_object()) continue;
      if (j.contains("seq") && j["seq"].is_number_integer()) seq_ = j["seq"].get<int64_t>();
      if (j.contains("kind") && j["kind"].is_string() && IsEventKind(j["kind"].get<std::string>()) &&
          j.contains("name") && j["name"].is_string())
        ++counts_[j["name"].get<std::string>()];
    }
  }
  if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > keep)
    std::filesystem::resize_file(path, keep, ec);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::Log::Warning("analytics: cannot write " + path);
    return false;
  }
  return true;
}

void JsonLinesSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void JsonLinesSink::Append(const std::string& kind, const std::string& name, const nlohmann::ordered_json& params,
                           bool counted) {
  if (fd_ < 0) return;
  nlohmann::ordered_json j;
  j["kind"] = kind;
  j["name"] = name;
  j["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
  j["seq"] = seq_ + 1;
  j["time"] = engine::Clock::Now().ToIsoString();
  // A name or text that is not UTF-8 is written with replacement characters rather than lost.
  std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (!engine::WriteAll(fd_, line)) {
    engine::Log::Warning("analytics: a line could not be written to " + path_);
    return;
  }
  ++seq_;
  if (counted) ++counts_[name];
}

}  // namespace game
