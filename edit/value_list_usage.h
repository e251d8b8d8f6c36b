// Where an entry of a value list or regulation table is used: the tests that lock an entry
// against deletion (or a scheme against change), with the information lines and the refusal.
#pragma once

#include <string>

namespace veltrona {

class CDb;

struct SValueListUsage {
    enum class Kind { None, Work, Project, Sheet, Default };
    Kind kind = Kind::None;
    std::string line1, line2; // the information lines of the lists that show them
    std::string refusal;      // the warning when the entry is to be deleted

    bool InUse() const { return kind != Kind::None; }
};

using UsageTest = SValueListUsage (*)(CDb& db, int id);

SValueListUsage AuftraggeberUsage(CDb& db, int id);
SValueListUsage AuftragnehmerUsage(CDb& db, int id);
SValueListUsage GegenpolUsage(CDb& db, int id);
SValueListUsage GeraetetypUsage(CDb& db, int id);
SValueListUsage LZAUsage(CDb& db, int id);
SValueListUsage MessmethodeUsage(CDb& db, int id);
SValueListUsage OrtUsage(CDb& db, int id);
SValueListUsage QSNrUsage(CDb& db, int id);
SValueListUsage TPDUsage(CDb& db, int id);
SValueListUsage ZTVTUsage(CDb& db, int id);
SValueListUsage ZTVAUsage(CDb& db, int id);

// The refusal of a change to a used entry: the deletion refusal with its last line
// "darf daher NICHT VERÄNDERT werden!".
std::string ChangeRefusal(const std::string& deleteRefusal);

} // namespace veltrona
