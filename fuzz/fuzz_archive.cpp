// Project archives: any bytes are read and imported into a delivered database (inside a
// batch that is rolled back afterwards); nothing may crash, and what was imported exports.
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veltrona::CDb& db = veltrona::fuzz::Database();
    veltrona::CArchiveFile file;
    file.ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    veltrona::fuzz::CInputScope scope(db);
    veltrona::fuzz::CFuzzQuestions questions;
    const veltrona::CArchiveImportResult result = veltrona::ImportArchive(db, file, questions);
    if (result.status == veltrona::ArchiveImportStatus::Imported) {
        veltrona::CDatei exported;
        if (!veltrona::BuildProjectArchive(db, result.projectId, exported))
            std::abort();
    }
    return 0;
}
