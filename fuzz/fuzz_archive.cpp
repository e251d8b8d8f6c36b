// Project archives: any bytes are read and imported into a delivered database (inside a
// batch that is rolled back afterwards); nothing may crash, and what was imported exports.
#include "core/db.h"
#include "core/delivered_database.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class CQuietPrompt : public veltrona::IPrompt {
public:
    veltrona::MsgAnswer ShowMessage(const std::string&, veltrona::MsgIcon,
                                    veltrona::MsgButtons buttons) override {
        return buttons == veltrona::MsgButtons::YesNo ? veltrona::MsgAnswer::Yes : veltrona::MsgAnswer::Ok;
    }
};

veltrona::CDb& Database() {
    static CQuietPrompt prompt;
    static std::unique_ptr<veltrona::CDb> db = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("fuzz_archive_" + std::to_string(::getpid()) + ".mdb"))
                .string();
        std::filesystem::remove(path);
        veltrona::CreateDeliveredDatabase(path, veltrona::CDb::DefaultPassword());
        auto opened = std::make_unique<veltrona::CDb>(prompt);
        if (!opened->Open(path, true))
            std::abort();
        std::atexit([] {
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    ("fuzz_archive_" + std::to_string(::getpid()) + ".mdb"));
        });
        return opened;
    }();
    return *db;
}

// Every name conflict is answered by renaming once, then by replacing.
class CFuzzQuestions : public veltrona::CDefaultArchiveQuestions {
public:
    veltrona::CNameConflictAnswer AskNameConflict(const std::string& name) override {
        if (m_asked++ == 0)
            return {veltrona::NameConflictChoice::Rename, name + " 2"};
        return {veltrona::NameConflictChoice::Replace, {}};
    }

private:
    int m_asked = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veltrona::CDb& db = Database();
    veltrona::CDatei file;
    file.ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    veltrona::CBatch undo(db.Database());
    CFuzzQuestions questions;
    const veltrona::CArchiveImportResult result = veltrona::ImportArchive(db, file, questions);
    if (result.status == veltrona::ArchiveImportStatus::Imported) {
        veltrona::CDatei exported;
        if (!veltrona::BuildProjectArchive(db, result.projectId, exported))
            std::abort();
    }
    return 0;
}
