// The commands of veltrona-cli. Each command lives in its own file under app/cli/ and
// registers itself with a static CCliCommandRegistration.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veltrona::cli {

struct CliArgs {
    std::string dbFolder;            // --db DIR; empty: the default database folder
    std::string leftover;            // --leftover save|discard: what to do with a leftover working copy
    std::vector<std::string> words;  // the command's own arguments and options, in order

    // The value after an option ("--json OUT"), or empty when the option is absent.
    std::string Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
    // The arguments that are neither options nor option values.
    std::vector<std::string> Positional(const std::vector<std::string>& optionsWithValue) const;
};

// Returns the process exit code: 0 success, 1 failure, 2 wrong usage.
using CliRun = std::function<int(const CliArgs& args)>;

struct CliCommand {
    std::string name;
    std::string usage; // one line: "upgrade [--yes]"
    std::string summary;
    CliRun run;
};

std::vector<CliCommand>& CliCommands();

struct CCliCommandRegistration {
    explicit CCliCommandRegistration(CliCommand command);
};

// The folder of the running executable (the program folder).
std::string ProgramFolder();

} // namespace veltrona::cli
