#include "app/cli/cli_command.h"

#include "app/cli/cli_prompt.h"

#include <cstdio>
#include <filesystem>

namespace veltrona::cli {

std::string CliArgs::Option(const std::string& name) const {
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
    static std::vector<CliCommand> commands;
    return commands;
}

CCliCommandRegistration::CCliCommandRegistration(CliCommand command) { CliCommands().push_back(std::move(command)); }

std::string ProgramFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

MsgAnswer CCliPrompt::ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) {
    std::fprintf(stderr, "%s\n", text.c_str());
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return m_answerYes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

void CCliPrompt::ShowStatus(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

} // namespace veltrona::cli
