// The levelling import: the elements of levelling files become one new measurement sheet
// of a construction work, with one row per station and position carrying the layer
// thicknesses from the height differences and the heights of chosen levels. One batch.
#pragma once

#include "core/db.h"
#include "exchange/d66_liste.h"

#include <array>
#include <cstdint>
#include <string>

namespace veltrona {

// The column (0 to 4) of the layer between an upper level and the level directly below it,
// -1 when the pair bounds no layer.
int LayerOfLevelPair(int upperCode, int lowerCode, const LevelCodes& codes);

// The levelling import needs a construction work whose position scheme is one of the four
// that levelling files can fill.
bool IsLevellingSchema(const std::string& lzaText);
bool LevellingImportEnabled(CDb& db, int workId);

// The level codes that dialog 210 leaves editable: a layer the construction work lacks has
// its code forced to 0 (1 base course 1, 2 base course 2, 3 binder, 4 surface course).
std::array<bool, kD66Levels> LevelCodesEditable(const CBauleistung& work);
LevelCodes LevelCodesForWork(const CBauleistung& work, LevelCodes codes);

// A station of the dialog: km written with "%f", then in the work's notation.
std::string LevellingStationText(double km, const CBauleistung& work);

// Seconds since 1970 of the file's last change; 0 when it cannot be read.
std::int32_t FileModificationTime(const std::string& path);

enum class LevellingImportStatus {
    Imported,
    Nothing,    // no element was read
    OutOfRange, // the stations of the files lie outside the work's: refused with a message
    Overlap,    // the station range is taken by a sheet: refused with a message
    NoRows,     // no element makes a row of the sheet (station, position): refused with a message
    Failed,     // the construction work could not be read, or a database error: rolled back
};

struct CLevellingImportResult {
    LevellingImportStatus status = LevellingImportStatus::Failed;
    int sheetId = -1;
    int number = 0;          // LfdNr of the sheet
    float stationAnfang = 0; // of the sheet, km
    float stationEnde = 0;
    int rows = 0; // rows stored
    // Lines of the files that are no reading; shown as a warning whatever the outcome.
    CSkippedLines skippedLines;
};

// Imports a prepared list (d66Liste::Prepare) with its codes. aufgestelltAm: the change
// time of the last file read. The result names the new sheet; the caller decides whether it
// becomes the selected one. A sheet is stored only with at least one row and with its
// start not after its end.
CLevellingImportResult ImportLevelling(CDb& db, int workId, const d66Liste& list, std::int32_t aufgestelltAm);

} // namespace veltrona
