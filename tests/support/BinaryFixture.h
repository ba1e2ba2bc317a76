#pragma once
// Fixture for tests that run the real game binary (named by PT_BIN under ctest) in a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace enginetest {

struct BinaryResult {
  int code = -1;
  std::string out, err;
};

class BinaryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PT_BIN");
    bin_ = bin && *bin ? bin : std::string(PT_BINARY_DIR) + "/perfect-torque";
    if (!std::filesystem::exists(bin_)) GTEST_SKIP() << "no game binary at " << bin_;
    std::string tmpl = (std::filesystem::temp_directory_path() / "pt-bin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// Runs the binary from the scratch folder with `args` (already quoted as needed); `env` goes
  /// before the binary's name (e.g. "env -u DISPLAY").
  BinaryResult Exec(const std::string& args, const std::string& env = "") {
    const std::string cmd = "cd '" + dir_.string() + "' && SDL_AUDIODRIVER=dummy " + env + " '" + bin_ + "' " +
                            args + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    BinaryResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir_ / "out.txt");
    r.err = Read(dir_ / "err.txt");
    return r;
  }
  static std::string ContentFlag() { return "--content '" + std::string(PT_SOURCE_DIR) + "/content'"; }

  std::string bin_;
  std::filesystem::path dir_;
};

}  // namespace enginetest
