// veltrona-cli [--db DIR] COMMAND ...: batch work without a display, on the same code as
// the desktop program.
#include "app/cli/cli_command.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

using veltrona::cli::CliArgs;
using veltrona::cli::CliCommands;

namespace {

void PrintUsage() {
    std::fprintf(
        stderr,
        "Aufruf: veltrona-cli [--db VERZEICHNIS] [--leftover save|discard] BEFEHL ...\n\n"
        "  --db VERZEICHNIS    Datenbankverzeichnis (sonst das eingestellte oder das Standardverzeichnis)\n"
        "  --leftover save     eine Arbeitskopie aus einem abgebrochenen Lauf zuerst als Datenbank "
        "speichern\n"
        "  --leftover discard  eine solche Arbeitskopie verwerfen\n\nBefehle:\n");
    auto commands = CliCommands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& command : commands)
        std::fprintf(stderr, "  %-50s %s\n", command.usage.c_str(), command.summary.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    CliArgs args;
    int i = 1;
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
        if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
            args.dbFolder = argv[i + 1];
            i += 2;
        } else if (std::strcmp(argv[i], "--leftover") == 0 && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "save") == 0 || std::strcmp(argv[i + 1], "discard") == 0)) {
            args.leftover = argv[i + 1];
            i += 2;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "Unbekannte Option: %s\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    if (i >= argc) {
        PrintUsage();
        return 2;
    }
    const std::string name = argv[i++];
    for (; i < argc; ++i)
        args.words.emplace_back(argv[i]);
    for (const auto& command : CliCommands())
        if (command.name == name)
            return command.run(args);
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    PrintUsage();
    return 2;
}
