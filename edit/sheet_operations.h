// The operations on measurement sheets that the selection view, the sheet editor and the
// command line share. Each runs as one batch: it is stored whole or not at all, and it
// returns its outcome with the message to show instead of showing it.
#pragma once

#include "core/records.h"
#include "edit/edit_result.h"

#include <vector>

namespace veltrona {

class CDb;

// Deletes the sheet with its measured rows and their measuring points; the later sheets of
// the work move down one number, so the numbers stay without gaps.
EditResult DeleteSheet(CDb& db, int sheetId);

// Whether sheet a lies before sheet b in a work: by start station, then end station, then the
// partial-work texts 3 and 2.
bool SheetLiesBefore(const CAufmassblatt& a, const CAufmassblatt& b);

// One measured row of the editor, in grid order: the row (station, position, values,
// remark; its sheet and running number are set by the save) and the areas and remark of its
// measuring point.
struct SSheetRow {
    CMessung row;
    CMesspunktSatz point;
};

// What saving a sheet needs besides the rows.
struct SSheetSave {
    // The sheet with the values of the editor's controls, its five column types included.
    // Aufmassblatt_ID -1: a new sheet of sheet.Bauleistung_ID.
    CAufmassblatt sheet;
    // The largest running number among the sheet's rows when the editor loaded it: stored
    // rows after the saved ones, up to this number, are deleted (rows the user removed).
    // A successful save sets it to the largest number the sheet has now, ready for the next.
    float highestLoadedLfdNr = 0;
};

// Saves a sheet with its rows as the editor's "OK" does:
// 1. a new sheet gets its number by position: every sheet of the work that does not lie
//    before it moves up one number, and it takes the number after the last one before it;
// 2. the type of each input column whose layer the work lacks becomes 0; the sheet is added (it gets the next
// free id)
//    or changed; failing that, "Das Aufmaßblatt konnte nicht bearbeitet werden!" is the
//    message and nothing is stored;
// 3. room is made for the rows at the sheet's append number, the rows are stored in the
//    given order with consecutive running numbers, the sheet's stored rows after them (up to
//    highestLoadedLfdNr) are deleted, and when any row was written the sheet's geaendert_am
//    is renewed.
// On success save.sheet holds the stored sheet (its id, number and times) and
// save.highestLoadedLfdNr its highest running number; the caller makes it the selected sheet. On failure
// nothing of the save is in the database.
EditResult SaveSheet(CDb& db, SSheetSave& save, const std::vector<SSheetRow>& rows);

// Pages of the printout of a sheet: 1 + (measured rows + objects starting within the sheet's
// station range - 1) / 20.
int SheetPageCount(int measuredRows, int objectsInRange);

} // namespace veltrona
