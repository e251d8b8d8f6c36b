// veltrona-cli [--db DIR] [--leftover save|discard] COMMAND ...: batch work without a display, on the same
// code as the desktop program.
#include "app/cli/cli_command.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <clocale>
#include <cstdio>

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
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Global options stand before the command; everything from the command on is its own.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("VERZEICHNIS"));
    const QCommandLineOption leftoverOption(QStringLiteral("leftover"), QString(),
                                            QStringLiteral("save|discard"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({dbOption, leftoverOption, helpOption});
    if (!parser.parse(arguments)) {
        // Qt's own error texts are English; say it in German.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            std::fprintf(stderr, "Unbekannte Option: %s\n", unknown.front().toLocal8Bit().constData());
        else
            std::fprintf(stderr, "Einer Option fehlt ihr Wert.\n");
        PrintUsage();
        return 2;
    }
    if (parser.isSet(helpOption)) {
        PrintUsage();
        return 0;
    }
    CliArgs args;
    args.dbFolder = parser.value(dbOption).toStdString();
    if (parser.isSet(leftoverOption)) {
        args.leftover = parser.value(leftoverOption).toStdString();
        if (args.leftover != "save" && args.leftover != "discard") {
            std::fprintf(stderr, "--leftover erwartet save oder discard, nicht %s\n", args.leftover.c_str());
            return 2;
        }
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        PrintUsage();
        return 2;
    }
    const std::string name = positional.front().toStdString();
    for (qsizetype i = 1; i < positional.size(); ++i)
        args.words.push_back(positional[i].toLocal8Bit().toStdString());
    for (const auto& command : CliCommands())
        if (command.name == name)
            return command.run(args);
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    PrintUsage();
    return 2;
}
