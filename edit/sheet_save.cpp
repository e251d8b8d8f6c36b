#include "edit/sheet_save.h"

#include "edit/sheet_operations.h"

namespace veltrona {

EditResult StoreEditedSheet(CDb& db, CAufmassblatt& sheet, SSheetLoad& load,
                            const std::vector<CMessung>& rows) {
    SSheetSave save;
    save.sheet = sheet;
    if (load.isNew)
        save.sheet.Aufmassblatt_ID = -1;
    save.highestLoadedLfdNr = load.highestLfdNr;
    std::vector<SSheetRow> stored;
    stored.reserve(rows.size());
    for (const CMessung& edited : rows) {
        SSheetRow row;
        // A row that came from the database keeps what the grid does not show (levelling
        // heights, position code) and its measuring point keeps its areas and remark.
        if (const int index = edited.LfdNr > 0 ? load.StoredIndex(edited.LfdNr) : -1; index >= 0) {
            row.row = load.rows[static_cast<size_t>(index)];
            row.point = load.rowPoints[static_cast<size_t>(index)];
        }
        row.row.Station = edited.Station;
        row.row.LZA = edited.LZA;
        row.row.Schicht1 = edited.Schicht1;
        row.row.Schicht2 = edited.Schicht2;
        row.row.Schicht3 = edited.Schicht3;
        row.row.Schicht4 = edited.Schicht4;
        row.row.Schicht5 = edited.Schicht5;
        row.row.Bemerkungen = edited.Bemerkungen;
        stored.push_back(std::move(row));
    }
    const EditResult result = SaveSheet(db, save, stored);
    if (!result.Ok())
        return result;
    sheet = save.sheet;
    // The next save deletes the rows behind its own up to the highest number stored now.
    load.highestLfdNr = save.highestLoadedLfdNr;
    load.isNew = false;
    load.context.sheet = sheet;
    return result;
}

} // namespace veltrona
