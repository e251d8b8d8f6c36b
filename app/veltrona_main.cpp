// Until the main window exists, starting the program opens the working copy of the default
// database, reports what was opened, and closes it again.
#include "core/document.h"
#include "core/settings.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

class CTerminalPrompt : public veltrona::IPrompt {
public:
    veltrona::MsgAnswer ShowMessage(const std::string& text, veltrona::MsgIcon, veltrona::MsgButtons buttons) override {
        std::printf("%s\n", text.c_str());
        return buttons == veltrona::MsgButtons::YesNoCancel || buttons == veltrona::MsgButtons::YesNo
                   ? veltrona::MsgAnswer::No
                   : veltrona::MsgAnswer::Ok;
    }
};

std::string ProgramFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

} // namespace

int main() {
    CTerminalPrompt prompt;
    veltrona::CMemorySettings settings;
    veltrona::CVeltronaDoc document(prompt, settings);
    if (document.Start(ProgramFolder()) != veltrona::CVeltronaDoc::StartResult::Opened)
        return 0;
    auto& db = document.Db();
    std::printf("Veltrona 2.6.22: Datenbank %s geöffnet (Arbeitskopie %s)\n", document.MasterPath().c_str(),
                document.WorkingPath().c_str());
    std::printf("%zu Baumaßnahmen, %zu Bauleistungen\n", db.All<veltrona::CBaumassnahme>().size(),
                db.All<veltrona::CBauleistung>().size());
    document.Close();
    return 0;
}
