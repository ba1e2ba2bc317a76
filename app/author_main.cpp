// perfect-torque-author: authoring operations that rewrite the content JSON in place.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "game/core/AuthorCommands.h"

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an escape ends the run loudly
  CLI::App app{"Authoring operations on the content files (rewritten in place)", "perfect-torque-author"};
  std::string contentDir = "content";
  app.add_option("--content", contentDir, "content folder")->check(CLI::ExistingDirectory);
  app.require_subcommand(1);
  std::vector<std::string> extras;
  for (const auto& command : game::AuthorCommands::All()) {
    auto* sub = app.add_subcommand(command.name, command.help);
    sub->allow_extras();
    // `--content` after the subcommand names the folder too; left to the extras it was ignored
    // and the command rewrote ./content instead.
    sub->add_option("--content", contentDir, "content folder")->check(CLI::ExistingDirectory);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? 0 : 1;
  }
  for (auto* sub : app.get_subcommands()) {
    const auto* command = game::AuthorCommands::Find(sub->get_name());
    if (!command) continue;
    return command->run(contentDir, sub->remaining());
  }
  return 1;
}
