/*
 * Builds plain records for tests from a few values: a measured row whose layer values are padded
 * to five, and an evaluated point that is always tied to work 1 and sheet 1.
 */
#include "tests/support/builders.h"

namespace veltrona::test {

CMessung MakeMessung(int sheetId, float lfdNr, std::vector<float> values, float station,
                     const std::string& position) {
    CMessung row;
    row.Aufmassblatt_ID = sheetId;
    row.LfdNr = lfdNr;
    row.Station = station;
    row.LZA = position;
    // Resizing to five lets callers pass fewer values, so {4.0, 12.2} leaves Schicht3 to Schicht5
    // at 0; values past the fifth are cut off.
    values.resize(5, 0);
    row.Schicht1 = values[0];
    row.Schicht2 = values[1];
    row.Schicht3 = values[2];
    row.Schicht4 = values[3];
    row.Schicht5 = values[4];
    return row;
}

CMesspunkt MakeMesspunkt(float lfdNr, float station, float ds, float bs, float ts1, float ts2, float fs) {
    CMesspunkt point;
    point.Bauleistung_ID = 1;
    point.Aufmassblatt_ID = 1;
    point.LfdNr = lfdNr;
    point.Station = station;
    point.DS = ds;
    point.BS = bs;
    point.TS1 = ts1;
    point.TS2 = ts2;
    point.FS = fs;
    return point;
}

} // namespace veltrona::test
