#pragma once
// Subcommands of the authoring tool perfect-torque-author. Each area adds its own: the game core
// here, level play in RegisterPlayAuthorCommands (game/play/PlayAuthorCommands.cpp).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AuthorCommand {
  std::string name;
  std::string help;
  /// Exit code: 0 done, 1 bad arguments, 2 a content file is broken (its line already printed).
  std::function<int(const std::string& contentDir, const std::vector<std::string>& args)> run;
};

class AuthorCommands {
 public:
  /// Adds a command, or replaces the one with that name.
  static void Register(AuthorCommand command);
  /// Every command, the built-in ones registered on first use, in registration order.
  static const std::vector<AuthorCommand>& All();
  static const AuthorCommand* Find(std::string_view name);
};

/// The level-play area's commands (automatic screw seats, tool rotations...).
void RegisterPlayAuthorCommands();

}  // namespace game
