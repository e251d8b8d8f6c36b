// Device files (.mit) through the import into a construction work with objects: the first
// bytes describe the work (layers, position scheme, station range, objects, an earlier sheet,
// a billing area; see fuzz_work.h), the next one the place chosen in the preview (0: every
// place), the rest is the file. What was imported is evaluated and written as JSON and as the
// spreadsheet table. Nothing may crash, and the work's stationing afterwards holds every
// stored row.
#include "exchange/mit_import.h"
#include "exchange/mit_vorschau.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_work.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrona;
    constexpr std::size_t kHeader = fuzz::kWorkHeaderSize + 1;
    if (size < kHeader)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CMITVorschau preview;
    if (!preview.LoadBytes(input.substr(kHeader)))
        return 0;
    preview.SelectPlace(data[fuzz::kWorkHeaderSize] % preview.PlaceChoices().size());
    CDb& db = fuzz::Database();
    fuzz::CInputScope scope(db);
    const int workId =
        fuzz::WorkFromHeader(db, input.substr(0, fuzz::kWorkHeaderSize),
                             {"li ; mi ; re", "li ; re", "L ; M ; R", "re1 ; re2 ; re3 ; re4"});
    const CMITImportResult result = ImportDeviceFile(db, workId, preview);
    if (result.status != MITImportStatus::Imported || result.sheets.empty())
        return 0;
    for (const CMITSheetResult& sheet : result.sheets)
        for (const CMessung& row :
             db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheet.sheetId}})) {
            CMessung stored;
            if (!db.GetMessung(sheet.sheetId, row.LfdNr, stored) || stored.Station < result.stationAnfang ||
                stored.Station > result.stationEnde)
                std::abort();
        }
    fuzz::EvaluateAndWrite(db, workId);
    return 0;
}
