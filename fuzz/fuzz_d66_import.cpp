// Levelling files (.d66) through the import into a construction work: the first bytes describe
// the work (layers, one of the four levelling position schemes, its station range, objects,
// an earlier sheet, a billing area; see fuzz_work.h), the rest is the file. The rows the import
// walks out of the elements, narrowed to the work's range, are stored and then evaluated and
// written as JSON and as the spreadsheet table. Nothing may crash, and every stored row lies
// inside the new sheet's range.
#include "exchange/d66_import.h"
#include "exchange/d66_liste.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_work.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrona;
    if (size < fuzz::kWorkHeaderSize)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CDb& db = fuzz::Database();
    fuzz::CInputScope scope(db);
    const int workId =
        fuzz::WorkFromHeader(db, input.substr(0, fuzz::kWorkHeaderSize),
                             {"li ; re", "li ; mi ; re", "li ; mi1 ; mi2 ; re", "re1 ; re2 ; re3 ; re4"});
    CBauleistung work;
    if (!db.Get(workId, work))
        std::abort();
    d66Liste list(LevelCodesForWork(work, kStartLevelCodes));
    list.AddBytes(input.substr(fuzz::kWorkHeaderSize));
    list.Prepare();
    const CLevellingImportResult result = ImportLevelling(db, workId, list, 0);
    if (result.status != LevellingImportStatus::Imported || result.rows == 0)
        return 0;
    for (const CMessung& row : db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{result.sheetId}})) {
        CMessung stored;
        if (!db.GetMessung(result.sheetId, row.LfdNr, stored) || stored.Station < result.stationAnfang ||
            stored.Station > result.stationEnde)
            std::abort();
    }
    fuzz::EvaluateAndWrite(db, workId);
    return 0;
}
