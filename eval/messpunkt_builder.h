// Measured values to layer thicknesses: the derivation of one layer's thickness
// from a measured row, the evaluated point of a row, the points of a construction work for
// the evaluation and for the sheet editor, and the computed values of a sheet row.
#pragma once

#include "core/messpunkt.h"
#include "core/records.h"
#include "eval/layers.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrona {

class CDb;

// The five measured values of a row (cm; -1 missing, 0 empty) and the masks of its sheet.
struct SRowValues {
    float values[5] = {0, 0, 0, 0, 0};
    LayerMask masks[5] = {0, 0, 0, 0, 0};
};
SRowValues RowValues(const CAufmassblatt& sheet, const CMessung& row);

// The thickness of the layer target (one bit) from the columns of a row, step by step as
// the rule is written; -1 and 0 of a needed column pass through.
float DeriveLayerThickness(LayerMask target, const float values[5], const LayerMask masks[5]);
inline float DeriveLayerThickness(LayerMask target, const SRowValues& row) {
    return DeriveLayerThickness(target, row.values, row.masks);
}

// The thicknesses of one row with the special-rule cap of the surface course.
struct SRowThickness {
    float DS = 0, BS = 0, TS1 = 0, TS2 = 0, FS = 0; // cm
    bool dsCapped = false;
};
SRowThickness RowThickness(const SRowValues& row, const CBauleistung& work);

// The evaluated point of a measured row; point is the measuring point of the same running
// number (nullptr when there is none: station 0, no position text, no areas).
CMesspunkt BuildMesspunkt(const CAufmassblatt& sheet, const CMessung& row, const CMesspunktSatz* point,
                          const CBauleistung& work);
// The same, looking the measuring point up in the database.
CMesspunkt BuildMesspunkt(CDb& db, const CAufmassblatt& sheet, const CMessung& row, const CBauleistung& work);

// Every measured row of every sheet of the construction work, sheet by sheet (ascending
// Aufmassblatt_ID) and by running number within a sheet, with the largest station. The
// measuring points are read once; no row is looked up on its own. False when the work
// cannot be read (the list is then empty).
bool AssembleMesspunkte(CDb& db, int workId, MesspunktList& list);
// The same for a construction work already read.
bool AssembleMesspunkte(CDb& db, const CBauleistung& work, MesspunktList& list);
// The stored measuring points of a construction work by running number, read in one
// forward pass (not a dynaset that seeks every next row).
std::vector<CMesspunktSatz> ReadMesspunktSaetze(CDb& db, int workId);
// The same points one by one, in the same order, without keeping a list: expect learns the
// number of measuring points (as a rule one per row) before the first point comes.
void ForEachMesspunkt(CDb& db, const CBauleistung& work,
                      const std::function<void(const CMesspunkt&)>& onPoint,
                      const std::function<void(size_t)>& expect = {});

// The points for the measurement-sheet editor: one per measuring point (sheet id -1, no
// thicknesses), filled in from the rows of every sheet but editedSheetId (of every sheet
// when allSheets is set).
bool SheetEditorPoints(CDb& db, int workId, int editedSheetId, bool allSheets, MesspunktList& list);
// The point with this running number; with onlyMeasured a point whose five thicknesses
// are all 0 counts as not found. nullptr when not found.
const CMesspunkt* FindPoint(const MesspunktList& list, float lfdNr, bool onlyMeasured);

// One computed value of a sheet row ("Berechnete Werte").
struct SComputedValue {
    float value = 0;         // the derived thickness, cm
    std::string text;        // "%.1f", "#", empty, or "* 4,8" / "* 5,5" / "* 4,5" for DS
    bool underLimit = false; // greater than 0 and below target × (100 - ED_DE) / 100
};
// index 0 to 4: FS, TS1, TS2, BS, DS (above 4 counts as 4, below 0 as 0).
SComputedValue ComputedRowValue(int index, const SRowValues& row, const CBauleistung& work,
                                const CZTVA& asphalt);
// The single-value limit (cm) that ComputedRowValue marks values under: the target of the
// layer times (100 - ED_DE) / 100; 0 when the layer has no target. Index as above.
double SheetSingleValueLimit(int index, const CBauleistung& work, const CZTVA& asphalt);

} // namespace veltrona
