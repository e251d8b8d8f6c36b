// veltrona-cli [--db DIR] [--leftover save|discard] COMMAND ...: batch work without a display, on the same
// code as the desktop program.
#include "app/cli/cli_command.h"
#include "app/installed_paths.h"
#include "core/system_reason.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <new>
#include <unistd.h>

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

// Qt's diagnostics ("QStandardPaths: XDG_RUNTIME_DIR not set…") are for developers; a user of
// the command line sees only the program's own German messages.
void DropQtDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// An exception that escapes a command still unwinds it, so that its working copy is closed
// and removed, and ends with a message instead of an abort.
int Run(const veltrona::cli::CliCommand& command, const CliArgs& args) {
    try {
        return command.run(args);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Es ist nicht genug Arbeitsspeicher vorhanden.\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Der Befehl %s ist mit einem Fehler abgebrochen: %s\n", command.name.c_str(),
                     error.what());
    }
    return 1;
}

// What was printed must have reached its reader: a closed standard output or a full device
// makes the command fail even when its work succeeded.
int Finish(int code) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout))
        return code;
    // A command that failed has said why already.
    if (code != 0)
        return code;
    // The exit code tells the truth about the database: a saved import is not to be repeated.
    if (veltrona::cli::ImportSaved()) {
        std::fprintf(
            stderr,
            "Die Daten sind importiert und gespeichert; die Meldung konnte nicht ausgegeben werden.\n");
        return 0;
    }
    std::fprintf(stderr, "Die Standardausgabe kann nicht geschrieben werden: %s.\n",
                 veltrona::SystemReason(error != 0 ? error : EIO).c_str());
    return 1;
}

} // namespace

// A standard stream the caller closed would be the next file the program opens (the working
// copy, an output): its writes would land there. A read-only /dev/null in its place makes them
// fail instead, so that the command reports it.
void OccupyClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

int main(int argc, char** argv) {
    OccupyClosedStandardStreams();
    // A reader that went away ("| head") is a failed write with its reason, not a death that
    // leaves the working copy behind.
    std::signal(SIGPIPE, SIG_IGN);
    std::setlocale(LC_ALL, "C");
    qInstallMessageHandler(DropQtDiagnostics);
    veltrona::SetProgramNames();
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
        return Finish(0);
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
    for (const auto& command : CliCommands()) {
        if (command.name != name)
            continue;
        if (const int refused = veltrona::cli::ParseCommandWords(command, args.words); refused >= 0)
            return Finish(refused);
        return Finish(Run(command, args));
    }
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    PrintUsage();
    return 2;
}
