/*
 * Ensures row 0 exists in the CGegenpol and CGeraetetyp lists by inserting a row holding " " where
 * that ID is absent. An existing row 0 is left alone whatever its text.
 */
#include "core/upgrade/blank_list_rows.h"

#include "core/engine/database.h"
#include "core/record_insert.h"
#include "core/records.h"

namespace veltrona {

namespace {

bool HasRowZero(CDatabase& db, const char* table, const char* idColumn) {
    CStatement statement = db.Prepare(std::string("SELECT 1 FROM ") + QuoteName(table) + " WHERE " +
                                      QuoteName(idColumn) + " = 0");
    // True as soon as one row with ID 0 is found.
    return statement.Step();
}

} // namespace

// Each list is checked and filled on its own, so a file missing only one row 0 gets only that row.
bool AddMissingBlankListRows(CDatabase& db) {
    bool added = false;
    if (!HasRowZero(db, CGegenpol::kTable, "Gegenpol_ID")) {
        CGegenpol blank;
        blank.Gegenpol_ID = 0;
        blank.Gegenpol = " ";
        InsertRecord(db, blank);
        added = true;
    }
    if (!HasRowZero(db, CGeraetetyp::kTable, "Geraetetyp_ID")) {
        CGeraetetyp blank;
        blank.Geraetetyp_ID = 0;
        blank.Geraetetyp = " ";
        InsertRecord(db, blank);
        added = true;
    }
    return added;
}

} // namespace veltrona
