// The commands of veltrona-cli. Each command lives in its own file under app/cli/ and
// registers itself with a static CCliCommandRegistration.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltrona::cli {

struct CliArgs {
    std::string dbFolder;           // --db DIR; empty: the default database folder
    std::string leftover;           // --leftover save|discard: what to do with a leftover working copy
    std::vector<std::string> words; // the command's own arguments and options, in order

    // The value after an option ("--json OUT"), or empty when the option is absent.
    std::string Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
    // The arguments that are neither options nor option values.
    std::vector<std::string> Positional(const std::vector<std::string>& optionsWithValue) const;
};

// A key or code given on the command line: decimal digits only, small enough for an int.
// A sign, white space, a fraction or an empty text is wrong usage, never a key to look up.
std::optional<int> ParseNumberWord(const std::string& text);

// Returns the process exit code: 0 success, 1 failure, 2 wrong usage.
using CliRun = std::function<int(const CliArgs& args)>;

// One option of a command, for parsing and for "COMMAND --help".
struct CliOption {
    std::string name;      // "--json"
    std::string valueName; // "AUSGABE"; empty for an option without value
    std::string description;
};

struct CliCommand {
    std::string name;
    std::string usage; // one line: "upgrade [--yes]"
    std::string summary;
    CliRun run;
    // Every option the command knows; any other is refused before run is called, and the
    // words run sees are its positional arguments followed by each option given (with its
    // value), in this order.
    std::vector<CliOption> options = {};
    std::string details = {}; // what "COMMAND --help" says between the usage and the options
};

std::vector<CliCommand>& CliCommands();

struct CCliCommandRegistration {
    explicit CCliCommandRegistration(CliCommand command);
};

// Parses the words after the command name against the command's options: prints the help
// for "--help" (exit code 0) or the German refusal of an unknown option or a missing value
// (exit code 2); otherwise returns -1 and leaves words in the order CliCommand describes.
int ParseCommandWords(const CliCommand& command, std::vector<std::string>& words);

// A command that imports calls this once the import is saved in the master: from then on a
// report that cannot be printed must not make it fail, or the user would import again.
void NoteImportSaved();
bool ImportSaved();

// The folder of the running executable (the program folder).
std::string ProgramFolder();

// Checks an output path before any work is done: an existing file is replaced only with
// --force (standard output "-", devices and pipes excepted), and a target that cannot be
// written (a folder, a missing folder, no right) is named with its reason. Prints the message
// and returns false when the command must not go on.
bool CheckOutputTarget(const std::string& target, bool force);
// Checks that an input file can be read before the database is opened; prints the message.
bool CheckInputFile(const std::string& path);

} // namespace veltrona::cli
