// Device (.mit) and levelling (.d66) files through the whole import: the first byte chooses
// the reader and the layers of the construction work, the rest is the file. What was imported
// is evaluated and written as JSON and as the spreadsheet table. Nothing may crash.
#include "exchange/d66_import.h"
#include "exchange/d66_liste.h"
#include "exchange/mit_import.h"
#include "exchange/mit_vorschau.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// One construction work per layer stack, with the position scheme the levelling import needs.
int WorkWithLayers(veltrona::CDb& db, std::uint8_t layers) {
    veltrona::CLZA scheme;
    scheme.LZA = "li ; mi ; re";
    const int lzaId = db.FindOrAddListRow(scheme);
    veltrona::CBaumassnahme project;
    project.Name = "Fuzz";
    if (lzaId < 0 || !db.Add(project))
        std::abort();
    veltrona::CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "Fuzz";
    work.LZA_ID = static_cast<std::int16_t>(lzaId);
    work.Station_Anfang = 0;
    work.Station_Ende = 1;
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = (layers & 1) ? 1 : 0;
    work.Tragschicht_ID = (layers & 2) ? 1 : 0;
    work.Tragschicht2_ID = (layers & 4) ? 1 : 0;
    if (!db.Add(work))
        std::abort();
    return work.Bauleistung_ID;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    veltrona::CDb& db = veltrona::fuzz::Database("fuzz_import_evaluate");
    veltrona::CBatch undo(db.Database()); // rolled back after each input
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int workId = WorkWithLayers(db, static_cast<std::uint8_t>(choice >> 1));
    if (choice & 1) {
        veltrona::CBauleistung work;
        if (!db.Get(workId, work))
            std::abort();
        veltrona::d66Liste list(veltrona::LevelCodesForWork(work, veltrona::kStartLevelCodes));
        list.AddBytes(bytes);
        list.Prepare();
        if (list.IsEmpty())
            return 0;
        veltrona::ImportLevelling(db, workId, list, 0);
    } else {
        veltrona::CMITVorschau preview;
        if (!preview.LoadBytes(bytes))
            return 0;
        veltrona::ImportMITReadings(db, workId, preview.Readings());
    }
    veltrona::fuzz::EvaluateAndWrite(db, workId);
    return 0;
}
