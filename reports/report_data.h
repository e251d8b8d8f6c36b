// Loading what the page header shows from the database, and the installation's letterhead.
#pragma once

#include "reports/druck.h"

#include <string>

namespace veltrona {

class CDb;

// The header texts of a construction work; the client lines come from the billing area
// when the report is restricted to one (areaId >= 0), otherwise from the construction work.
SKopfDaten LoadKopfDaten(CDb& db, int workId, int areaId = -1);

// The letterhead of the installation: "Briefkopf.ini" in the program folder, group
// [Briefkopf] with Zeile1, Zeile2, Schrift, Groesse and Logo. A missing file or key gives
// no letterhead lines and the two default logo files.
SBriefkopf LoadBriefkopf(const std::string& programFolder);

} // namespace veltrona
