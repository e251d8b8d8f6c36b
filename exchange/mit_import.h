// The device-file import: the readings of a measuring-device file become new measurement
// sheets of a construction work, one per place, with one measured row per station and
// position across the road. The whole import is one batch.
#pragma once

#include "core/db.h"
#include "exchange/mit_vorschau.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrona {

enum class MITImportStatus {
    Imported,
    Invalid,    // not a device file: refused with the format message
    NoReadings, // nothing to import: "Keinen Ort ausgewählt !!!", or no reading with a position
    Failed,     // the construction work could not be read, or a database error: rolled back
};

struct CMITSheetResult {
    int sheetId = -1;
    int number = 0; // LfdNr of the sheet
    std::string place;
    int rows = 0;
};

struct CMITImportResult {
    MITImportStatus status = MITImportStatus::Failed;
    std::vector<CMITSheetResult> sheets;
    bool stationingChanged = false;
    float stationAnfang = 0; // the construction work's stationing afterwards, km
    float stationEnde = 0;
    int skipped = 0; // readings whose station or depth could not be read
    // Places whose readings made no row (none had a position across the road): no sheet.
    std::vector<std::string> placesWithoutRows;
    // Lines of the file that are no reading (from ImportDeviceFile).
    CSkippedLines skippedLines;
};

// The sheet columns of the column codes that occur: in the order 1, 2, 8, 3, 9, 11 (other
// codes get no column), at most five; without binder course columns 2 to 4 move one place
// to the right and column 2 stays 0.
std::array<std::uint8_t, 5> MITSheetColumns(const std::vector<std::uint8_t>& codes, bool hasBinder);

// Imports the selected readings (all when none is selected) into the construction work.
// Readings are unselected as they are consumed. Messages go through db.Prompt().
CMITImportResult ImportMITReadings(CDb& db, int workId, CArrayMITPkt& readings);
// After the dialog closed with "Importieren": refuses a file that is no device file.
CMITImportResult ImportDeviceFile(CDb& db, int workId, CMITVorschau& dialog);
// Without a dialog: reads the file and imports the readings of place (every place when
// empty). A place that the file does not name imports nothing.
CMITImportResult ImportDeviceFile(CDb& db, int workId, const std::string& path,
                                  const std::string& place = {});

} // namespace veltrona
