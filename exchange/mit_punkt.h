// CMITPunkt: one reading of a measuring-device file (.mit), and the reading of such files:
// the device-file check, the fields of a reading line and the station text of the device.
#pragma once

#include "exchange/datei.h"
#include "exchange/skipped_lines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

struct CMITPunkt {
    bool Selected = false;
    float Nummer = 0; // reading number
    std::string Datum;
    std::string Zeit;
    std::string Ort;     // place
    std::string Station; // position along the road, "%d km%d m"
    float Tiefe = 0;     // depth in cm (the device writes tenths)
    std::string Bemerkung;
    std::string Code;        // layer code "D", "DB", "DT", "DBT", "B", "BT", "T"
    std::string Lage;        // position across the road
    std::uint8_t Spalte = 0; // column code: the layer mask of Code, 0 for any other code
    // The station in km, and whether the station text and the depth could be read: a number
    // beyond 32 bits makes the reading unusable instead of wrapping around.
    float StationKm = 0;
    bool Gueltig = true;
};

// The readings of one file, in file order.
using CArrayMITPkt = std::vector<CMITPunkt>;

// A device file has at least this many fields in its first or, failing that, second line.
inline constexpr std::size_t kMITMinFields = 9;

// The line without its tab characters (the device pads fields with tabs).
std::string RemoveTabs(std::string_view line);
// The number of ";"-separated fields of a line after its tabs are removed.
std::size_t CountMITFields(std::string_view line);
// The device-file check: the index of the first reading line (0 or 1), or -1 when the file
// is no device file.
int MITStartLine(const CDatei& file);

// One reading line (tabs already removed).
CMITPunkt ReadMITPunkt(std::string_view line);

// What a line from the first reading line on is: the device writes every reading with at
// least kMITMinFields fields, so a shorter line is damaged (cut off, or added by hand) and no
// reading. A blank line carries nothing and is passed over.
enum class MITLineKind { Reading, Blank, NoReading };
MITLineKind KindOfMITLine(std::string_view line);

// Reads the readings of the file from its first reading line on; lines that are no reading
// go to skipped (when given). False when it is no device file (readings is then empty).
bool ReadMITPunkte(const CDatei& file, CArrayMITPkt& readings, CSkippedLines* skipped = nullptr);

} // namespace veltrona
