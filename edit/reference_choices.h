// The choices that the defaults dialog and the further settings of a construction work
// offer from the value lists and regulation tables, and the rule that ties the base-course
// regulation to the chosen asphalt regulation.
#pragma once

#include "core/records.h"

#include <string>
#include <vector>

namespace veltrona {

class CDb;

struct SChoice {
    int id;
    std::string text;
};

// Clients and contractors by their first line, with the other two lines.
struct SPartyChoice {
    int id;
    std::string line1, line2, line3;
};
std::vector<SPartyChoice> AuftraggeberChoices(CDb& db);
std::vector<SPartyChoice> AuftragnehmerChoices(CDb& db);

// Regulation rows as "name (Fassung x)" (just the name when the edition is empty),
// delivered rows first.
std::vector<SChoice> ZTVAChoices(CDb& db);
std::vector<SChoice> ZTVTChoices(CDb& db);
std::vector<SChoice> TPDChoices(CDb& db);
std::string RegulationChoiceText(const std::string& vorschrift, const std::string& fassung);

std::vector<SChoice> QSNrChoices(CDb& db);
std::vector<SChoice> WaehrungChoices(CDb& db);
std::vector<SChoice> OrtChoices(CDb& db);
std::vector<SChoice> GeraetetypChoices(CDb& db);
std::vector<SChoice> MessmethodeChoices(CDb& db);
std::vector<SChoice> GegenpolChoices(CDb& db);

// Defaults: a delivered asphalt row of a modern edition (not empty, "94" or "98") brings
// its base-course row when the dialog opens ...
bool DefaultsTieZTVTAtOpening(const CZTVA& asphalt);
// ... and choosing a delivered row of edition "07" ties it from then on.
bool DefaultsTieZTVTOnChoice(const CZTVA& asphalt);
// A construction work: every asphalt row that is not an older regime brings its own.
bool WorkTiesZTVT(const CZTVA& asphalt);

} // namespace veltrona
