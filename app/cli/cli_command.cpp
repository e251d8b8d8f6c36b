/*
 * Holds the command registry of veltrona-cli and the helpers all commands share. Static
 * CCliCommandRegistration objects push their CliCommand into the list from CliCommands.
 * ParseCommandWords checks a command's words against its declared options and rewrites them into
 * positional arguments followed by the given options, which the CliArgs lookups then read. The
 * import flag is process-wide state, and the path checks and the prompt report on standard error
 * so that a command can refuse before doing any work.
 */
#include "app/cli/cli_command.h"

#include "app/cli/cli_prompt.h"
#include "exchange/datei.h"
#include "exchange/output_file.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

namespace veltrona::cli {

// The digit test runs first because from_chars on an int would accept a leading minus sign;
// from_chars still catches overflow. Example: "007" gives 7, while "-5", "" and "99999999999" give
// nullopt.
std::optional<int> ParseNumberWord(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec != std::errc{} || parsed.ptr != end)
        return std::nullopt;
    return value;
}

std::string CliArgs::Option(const std::string& name) const {
    // Only the first occurrence counts, and an option that is the last word has no value and reads
    // as absent.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == name)
            return words[i + 1];
    return {};
}

bool CliArgs::Flag(const std::string& name) const {
    for (const auto& word : words)
        if (word == name)
            return true;
    return false;
}

// Skips each listed option together with the word after it, and drops every other word starting
// with "--". Example: {"a.edx", "--on-conflict", "replace", "--fix-positions"} with
// {"--on-conflict"} gives {"a.edx"}.
std::vector<std::string> CliArgs::Positional(const std::vector<std::string>& optionsWithValue) const {
    std::vector<std::string> positional;
    for (size_t i = 0; i < words.size(); ++i) {
        bool takesValue = false;
        for (const auto& option : optionsWithValue)
            takesValue = takesValue || words[i] == option;
        if (takesValue) {
            ++i;
            continue;
        }
        if (words[i].rfind("--", 0) != 0)
            positional.push_back(words[i]);
    }
    return positional;
}

std::vector<CliCommand>& CliCommands() {
    // A function-local static is built on first use, so registrations running during the static
    // initialization of other files find it ready, whatever their order.
    static std::vector<CliCommand> commands;
    return commands;
}

CCliCommandRegistration::CCliCommandRegistration(CliCommand command) {
    CliCommands().push_back(std::move(command));
}

int ParseCommandWords(const CliCommand& command, std::vector<std::string>& words) {
    QCommandLineParser parser;
    // "-x" is an unknown option "x", never the options "-x" compacted.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    std::vector<QCommandLineOption> options;
    for (const CliOption& option : command.options) {
        const QString name = QString::fromStdString(option.name.substr(2)); // without "--"
        options.emplace_back(name, QString(), QString::fromStdString(option.valueName));
        parser.addOption(options.back());
    }
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    // The parser takes the first argument as the program name, so a name is put before the
    // command's words.
    QStringList arguments{QStringLiteral("veltrona-cli")};
    for (const std::string& word : words)
        arguments << QString::fromLocal8Bit(word.c_str());
    if (!parser.parse(arguments)) {
        // Qt's own error texts are English; say it in German.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            std::fprintf(stderr, "Unbekannte Option: %s%s\n", unknown.front().size() == 1 ? "-" : "--",
                         unknown.front().toLocal8Bit().constData());
        else
            std::fprintf(stderr, "Einer Option fehlt ihr Wert.\n");
        std::fprintf(stderr, "Aufruf: veltrona-cli [--db VERZEICHNIS] %s\n", command.usage.c_str());
        return 2;
    }
    if (parser.isSet(help)) {
        std::printf("Aufruf: veltrona-cli [--db VERZEICHNIS] %s\n\n%s\n", command.usage.c_str(),
                    command.details.empty() ? (command.summary + ".\n").c_str() : command.details.c_str());
        // The column starts at 10, the length of "-h, --help", and widens to the longest option
        // with its value name; "--on-conflict" with "rename:NAME|replace|cancel" needs 13 + 1 + 26
        // = 40.
        std::size_t width = 10;
        for (const CliOption& option : command.options)
            width = std::max(width, option.name.size() + 1 + option.valueName.size());
        std::printf("Optionen:\n");
        for (const CliOption& option : command.options) {
            const std::string left =
                option.valueName.empty() ? option.name : option.name + " " + option.valueName;
            std::printf("  %-*s  %s\n", static_cast<int>(width), left.c_str(), option.description.c_str());
        }
        std::printf("  %-*s  %s\n", static_cast<int>(width), "-h, --help", "diese Hilfe zeigen");
        return 0;
    }
    // Positional arguments come first, then the options in the order of command.options rather
    // than the order typed, so commands can rely on that layout.
    std::vector<std::string> normalized;
    for (const QString& positional : parser.positionalArguments())
        normalized.push_back(positional.toLocal8Bit().toStdString());
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(options[i]))
            continue;
        if (command.options[i].valueName.empty()) {
            // A flag given twice counts as given twice, so that commands can refuse it.
            for (const QString& name : parser.optionNames())
                if (name == options[i].names().front())
                    normalized.push_back(command.options[i].name);
            continue;
        }
        for (const QString& value : parser.values(options[i])) {
            normalized.push_back(command.options[i].name);
            normalized.push_back(value.toLocal8Bit().toStdString());
        }
    }
    words = std::move(normalized);
    // -1 is no exit code: it tells the caller to run the command with the rewritten words.
    return -1;
}

namespace {
bool g_importSaved = false;
}

void NoteImportSaved() {
    g_importSaved = true;
}

bool ImportSaved() {
    return g_importSaved;
}

std::string ProgramFolder() {
    std::error_code error;
    // Reading /proc/self/exe needs procfs; on any error the current folder "." is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

bool CheckOutputTarget(const std::string& target, bool force) {
    // Targets written in place skip both the overwrite refusal and the probe.
    if (COutputFile::IsWrittenInPlace(target))
        return true;
    if (!force && COutputFile::WouldReplaceFile(target)) {
        std::fprintf(stderr, "Die Datei %s ist bereits vorhanden; zum Überschreiben --force angeben.\n",
                     target.c_str());
        return false;
    }
    // Opened and dropped again: only the own temporary file is made and removed.
    COutputFile probe(target);
    if (!probe.Open()) {
        std::fprintf(stderr, "%s\n", probe.Error().c_str());
        return false;
    }
    return true;
}

bool CheckInputFile(const std::string& path) {
    const std::string problem = InputFileProblem(path);
    if (problem.empty())
        return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

// The icon is ignored; Ok and OkCancel always answer Ok, never Cancel, and yes/no questions take
// the answer given at construction.
MsgAnswer CCliPrompt::ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) {
    std::fprintf(stderr, "%s\n", text.c_str());
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return m_answerYes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

void CCliPrompt::ShowStatus(const std::string& text) {
    // Status lines also go to standard error, so standard output stays free for data written to
    // "-".
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace veltrona::cli
