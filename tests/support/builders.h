// Records built from a few values, for tests: a measured row of a sheet from its five
// values, and an evaluated point from its layer thicknesses.
#pragma once

#include "core/messpunkt.h"
#include "core/records.h"

#include <string>
#include <vector>

namespace veltrona::test {

// Row lfdNr of the sheet at the station and position; values fill Schicht1 to Schicht5
// (missing ones 0).
CMessung MakeMessung(int sheetId, float lfdNr, std::vector<float> values, float station = 0,
                     const std::string& position = {});

// A point of work 1 on sheet 1 with its thicknesses (cm).
CMesspunkt MakeMesspunkt(float lfdNr, float station, float ds, float bs = 0, float ts1 = 0, float ts2 = 0,
                         float fs = 0);

} // namespace veltrona::test
