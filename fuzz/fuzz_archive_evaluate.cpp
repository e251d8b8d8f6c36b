// Project archives through the whole path of evaluate-archive: any bytes are imported (a
// cut-off file too), then every construction work is evaluated over its range and each
// billing area and written as JSON and as the spreadsheet table. Nothing may crash.
#include "exchange/archive_import.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veltrona::CDb& db = veltrona::fuzz::Database();
    veltrona::CArchiveFile file;
    file.ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    veltrona::fuzz::CInputScope scope(db);
    veltrona::fuzz::CFuzzQuestions questions;
    const veltrona::CArchiveImportResult result = veltrona::ImportArchive(db, file, questions);
    if (result.status != veltrona::ArchiveImportStatus::Imported)
        return 0;
    for (const veltrona::CBauleistung& work : db.Select<veltrona::CBauleistung>(
             "Baumassnahme_ID", veltrona::Value{std::int64_t{result.projectId}}, "Bauleistung_ID"))
        veltrona::fuzz::EvaluateAndWrite(db, work.Bauleistung_ID);
    return 0;
}
