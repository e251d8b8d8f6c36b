/*
 * Stores and deletes measurement sheets, each inside InOneBatch so it commits whole or not at all.
 * SaveSheet numbers a new sheet by station order and writes the sheet. It then writes the editor's
 * rows under consecutive running numbers from the append number, deletes leftover stored rows, and
 * hands the new highest number back through save. DeleteSheet removes a sheet and closes the gap
 * in the numbers of the later sheets. SheetLiesBefore is the order that numbering uses.
 */
#include "edit/sheet_operations.h"

#include "core/db.h"
#include "edit/edit_batch.h"
#include "eval/layers.h"

#include <algorithm>
#include <tuple>

namespace veltrona {

namespace {

const char* const kSheetNotStored = "Das Aufmaßblatt konnte nicht bearbeitet werden!";

// Gives a new sheet its number: the sheets that do not lie before it move up one, from the
// highest number down so that no two sheets share a number on the way.
bool NumberNewSheet(CDb& db, CAufmassblatt& sheet) {
    // The descending walk moves each sheet onto a number just vacated. With sheets 1, 2, 3 and a
    // new one between 1 and 2: 3 becomes 4, 2 becomes 3, then 1 lies before it and the new sheet
    // takes 2.
    std::vector<CAufmassblatt> others = db.Select<CAufmassblatt>(
        "Bauleistung_ID", IntValue(sheet.Bauleistung_ID), "LfdNr", /*descending=*/true);
    sheet.LfdNr = 1;
    for (CAufmassblatt& other : others) {
        // The first sheet lying before the new one ends the walk; every lower number stays as it
        // is.
        if (SheetLiesBefore(other, sheet)) {
            sheet.LfdNr = static_cast<std::int16_t>(other.LfdNr + 1);
            break;
        }
        ++other.LfdNr;
        if (!db.Change(other))
            return false;
    }
    return true;
}

} // namespace

bool SheetLiesBefore(const CAufmassblatt& a, const CAufmassblatt& b) {
    // Lexicographic comparison: a sheet equal in all four fields does not lie before, so an
    // existing twin moves up.
    return std::tie(a.Station_Anfang, a.Station_Ende, a.Teilleistung3, a.Teilleistung2) <
           std::tie(b.Station_Anfang, b.Station_Ende, b.Teilleistung3, b.Teilleistung2);
}

EditResult SaveSheet(CDb& db, SSheetSave& save, const std::vector<SSheetRow>& rows) {
    CDb::CErrorCapture capture(db); // a failed read refuses with the sheet's own message
    CAufmassblatt sheet = save.sheet;
    CBauleistung work;
    if (!db.Get(sheet.Bauleistung_ID, work))
        return EditResult::Failure(EditResult::Code::Refused, kSheetNotStored);
    float highest = 0;
    const EditResult result = InOneBatch(db, "Aufmaßblatt speichern", [&] {
        const bool isNew = sheet.Aufmassblatt_ID < 0;
        if (isNew && !NumberNewSheet(db, sheet))
            return EditResult::Failure(EditResult::Code::Refused, kSheetNotStored);
        ClearMissingLayerTypes(sheet, work);
        if (isNew ? !db.Add(sheet) : !db.Change(sheet))
            return EditResult::Failure(EditResult::Code::Refused, kSheetNotStored);

        const int count = static_cast<int>(rows.size());
        // Rows get first, first+1, and so on in grid order, whatever numbers they were loaded
        // with.
        const float first = db.AppendNumber(work.Bauleistung_ID, sheet.Aufmassblatt_ID, count);
        bool anyWritten = false;
        for (int n = 0; n < count; ++n) {
            CMessung row = rows[static_cast<size_t>(n)].row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = first + static_cast<float>(n);
            bool written = false;
            if (!db.StoreMessung(row, work.Bauleistung_ID, rows[static_cast<size_t>(n)].point, written))
                return EditResult::RecordFailure();
            anyWritten = anyWritten || written;
        }
        // Rows the user removed: the stored ones numbered after the saved rows.
        const float firstLeftover = first + static_cast<float>(count);
        highest = 0;
        for (const CMessung& stored :
             db.Select<CMessung>("Aufmassblatt_ID", IntValue(sheet.Aufmassblatt_ID), "LfdNr")) {
            // Kept: the rows just written and anything numbered before them, and rows numbered
            // beyond what the editor loaded. Example: first 11, three rows, loaded highest 15:
            // rows 14 and 15 are deleted, 16 stays, and highest ends as 16.
            if (stored.LfdNr < firstLeftover || stored.LfdNr > save.highestLoadedLfdNr) {
                highest = std::max(highest, stored.LfdNr);
                continue;
            }
            if (!db.Delete<CMessung>({IntValue(sheet.Aufmassblatt_ID), RealValue(stored.LfdNr)}))
                return EditResult::RecordFailure();
            anyWritten = true;
        }
        // The change time is renewed only when a row was written or deleted, not for changes to
        // the header alone.
        if (anyWritten) {
            sheet.geaendert_am = CurrentTime();
            if (!db.Change(sheet))
                return EditResult::RecordFailure();
        }
        return EditResult::Success();
    });
    if (!result.Ok())
        return result;
    // The stored sheet, with the times and number the database holds.
    db.Get(sheet.Aufmassblatt_ID, save.sheet);
    save.highestLoadedLfdNr = highest;
    return EditResult::Success();
}

int SheetPageCount(int measuredRows, int objectsInRange) {
    // Integer division truncates toward zero: 0 rows give 1 + (-1)/20 = 1 page, 20 give 1, and 21
    // give 2.
    return 1 + (measuredRows + objectsInRange - 1) / 20;
}

EditResult DeleteSheet(CDb& db, int sheetId) {
    CDb::CErrorCapture capture(db);
    CAufmassblatt sheet;
    if (!db.Get(sheetId, sheet))
        return capture.Failed() ? EditResult::Failure(EditResult::Code::EngineError, capture.Message())
                                : EditResult::Failure(EditResult::Code::NotFound, {});
    return InOneBatch(db, "Aufmaßblatt löschen", [&] {
        if (!db.DeleteSheetWithRows(sheetId))
            return EditResult::RecordFailure();
        for (CAufmassblatt other :
             db.Select<CAufmassblatt>("Bauleistung_ID", IntValue(sheet.Bauleistung_ID), "LfdNr")) {
            // Ascending order frees each number before the next sheet takes it: with 5 deleted, 6
            // becomes 5, then 7 becomes 6.
            if (other.LfdNr <= sheet.LfdNr)
                continue;
            --other.LfdNr;
            if (!db.Change(other))
                return EditResult::RecordFailure();
        }
        return EditResult::Success();
    });
}

} // namespace veltrona
