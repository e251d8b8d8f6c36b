/*
 * Answers, for one entry of a value list, whether a construction work, a project, a measuring
 * sheet or the default settings refer to it, by selecting the records whose given column holds the
 * entry's ID. Each public test returns an SValueListUsage: kind tells where the first hit was
 * found (None when nothing matched), line1 and line2 name that record for the dialog, and refusal
 * holds the deletion warning. Most tests share PartyUsage or WorkUsage, which differ only in the
 * tables they search. ChangeRefusal later turns a deletion refusal into the refusal of a change.
 */
#include "edit/value_list_usage.h"

#include "core/db.h"

namespace veltrona {

namespace {

// ChangeRefusal searches for kNotDeletable exactly as written here, so every refusal must end with
// this constant unchanged for the swap to kNotChangeable to work.
constexpr const char* kNotDeletable = "kann daher NICHT GELÖSCHT werden!\n";
constexpr const char* kNotChangeable = "darf daher NICHT VERÄNDERT werden!\n";

// IDs are compared as 64-bit integer values, whatever the column.
Value IdValue(int id) {
    return Value{std::int64_t{id}};
}

// Every record of type R whose column equals id; the tests look only at the first element, so the
// order of the result decides which record gets named.
template <class R> std::vector<R> Users(CDb& db, const char* column, int id) {
    return db.Select<R>(column, IdValue(id));
}

// Gives an empty name when the project is not found, so line2 then ends in ", " with nothing after
// it.
std::string ProjectName(CDb& db, int projectId) {
    CBaumassnahme project;
    return db.Get(projectId, project) ? project.Name : std::string();
}

std::string WorkName(CDb& db, int workId) {
    CBauleistung work;
    return db.Get(workId, work) ? work.Name : std::string();
}

// Clients and contractors: a construction work first, else a project.
SValueListUsage PartyUsage(CDb& db, int id, const char* column, const char* party) {
    // The refusal is filled before the search and stays set even when nothing uses the entry; only
    // kind (InUse) tells whether it applies.
    SValueListUsage usage;
    usage.refusal = std::string("Dieser ") + party + " ist in mindestens\n" +
                    "einer Bauleistung oder Baumaßnahme ausgewählt worden und\n" + kNotDeletable;
    // Works are searched first; projects are searched only when no work uses the entry, so a hit
    // in both is reported as Work.
    if (const auto works = Users<CBauleistung>(db, column, id); !works.empty()) {
        usage.kind = SValueListUsage::Kind::Work;
        usage.line1 = "Wird u. a. verwendet in Bauleistung:";
        // The first work's name, a comma and the name of that work's project.
        usage.line2 = works.front().Name + ", " + ProjectName(db, works.front().Baumassnahme_ID);
    } else if (const auto projects = Users<CBaumassnahme>(db, column, id); !projects.empty()) {
        usage.kind = SValueListUsage::Kind::Project;
        usage.line1 = "Wird u. a. verwendet in Baumaßnahme:";
        usage.line2 = projects.front().Name;
    }
    return usage;
}

// The lists that only construction works use.
SValueListUsage WorkUsage(CDb& db, int id, const char* column, std::string refusalStart) {
    // Same shape as PartyUsage, but only works are searched and line1 stays empty, so these lists
    // show just the work name.
    SValueListUsage usage;
    usage.refusal = std::move(refusalStart) + "einer Bauleistung ausgewählt worden und\n" + kNotDeletable;
    if (const auto works = Users<CBauleistung>(db, column, id); !works.empty()) {
        usage.kind = SValueListUsage::Kind::Work;
        usage.line2 = works.front().Name;
    }
    return usage;
}

} // namespace

SValueListUsage AuftraggeberUsage(CDb& db, int id) {
    return PartyUsage(db, id, "Auftraggeber_ID", "Auftraggeber");
}

SValueListUsage AuftragnehmerUsage(CDb& db, int id) {
    return PartyUsage(db, id, "Auftragnehmer_ID", "Auftragnehmer");
}

SValueListUsage GegenpolUsage(CDb& db, int id) {
    SValueListUsage usage;
    const std::string start = "Dieser Gegenpoleintrag ist in mindestens\n";
    // Unlike most tests, refusal is set only once a user is found, and its middle line depends on
    // whether a work or a sheet was hit.
    if (const auto works = Users<CBauleistung>(db, "Gegenpol_ID", id); !works.empty()) {
        usage.kind = SValueListUsage::Kind::Work;
        usage.line1 = "Dieser Gegenpol ist vorhanden in Bauleistung:";
        usage.line2 = works.front().Name;
        usage.refusal = start + "einer Bauleistung ausgewählt worden und\n" + kNotDeletable;
        return usage;
    }
    // Any of the five layer columns of a sheet; the last such sheet names the work.
    int lastSheet = -1;
    int lastWork = -1;
    // Sheets are compared by Aufmassblatt_ID across all five columns, so the sheet with the
    // highest ID wins whichever column matched; the start of -1 lets an ID of 0 count.
    for (const char* column : {"Gegenpol1", "Gegenpol2", "Gegenpol3", "Gegenpol4", "Gegenpol5"})
        for (const CAufmassblatt& sheet : Users<CAufmassblatt>(db, column, id))
            if (sheet.Aufmassblatt_ID > lastSheet) {
                lastSheet = sheet.Aufmassblatt_ID;
                lastWork = sheet.Bauleistung_ID;
            }
    if (lastSheet >= 0) {
        usage.kind = SValueListUsage::Kind::Sheet;
        usage.line1 = "Dieser Gegenpol ist vorhanden in Aufmassblatt:";
        // WorkName gives an empty line2 when the winning sheet's work is not found.
        usage.line2 = WorkName(db, lastWork);
        usage.refusal = start + "einem Aufmassblatt ausgewählt worden und\n" + kNotDeletable;
    }
    return usage;
}

SValueListUsage GeraetetypUsage(CDb& db, int id) {
    SValueListUsage usage;
    usage.refusal = std::string("Dieser Geraetetyp ist in mindestens\n") +
                    "einem Aufmassblatt ausgewählt worden und\n" + kNotDeletable;
    if (const auto sheets = Users<CAufmassblatt>(db, "GeraeteTyp_ID", id); !sheets.empty()) {
        const CAufmassblatt& sheet = sheets.front();
        CBauleistung work;
        // hasWork guards both halves of line2: with the sheet's work missing it reads "Bm.: , Bl.:
        // ".
        const bool hasWork = db.Get(sheet.Bauleistung_ID, work);
        usage.kind = SValueListUsage::Kind::Sheet;
        usage.line1 = "Wird u. a. verwendet in Aufmassblatt " + std::to_string(sheet.LfdNr) + ":";
        usage.line2 = "Bm.: " + (hasWork ? ProjectName(db, work.Baumassnahme_ID) : std::string()) +
                      ", Bl.: " + (hasWork ? work.Name : std::string());
    }
    return usage;
}

SValueListUsage LZAUsage(CDb& db, int id) {
    return WorkUsage(db, id, "LZA_ID", "Dieses Schema \"Lage zur Achse\" ist in mindestens\n");
}

SValueListUsage MessmethodeUsage(CDb& db, int id) {
    return WorkUsage(db, id, "Messmethode_ID", "Dieser Messmethodeeintrag ist in mindestens\n");
}

SValueListUsage OrtUsage(CDb& db, int id) {
    SValueListUsage usage;
    usage.refusal =
        std::string("Dieser Orteintrag ist als Standard\n") + "ausgewählt worden und\n" + kNotDeletable;
    // Only the default settings are searched, by OrtAuswertung_ID; no information lines are set
    // for this list.
    if (!db.Select<CStandard>("OrtAuswertung_ID", IdValue(id)).empty())
        usage.kind = SValueListUsage::Kind::Default;
    return usage;
}

SValueListUsage QSNrUsage(CDb& db, int id) {
    return WorkUsage(db, id, "QSNr_ID", "Dieser QSNr ist in mindestens\n");
}

SValueListUsage TPDUsage(CDb& db, int id) {
    return WorkUsage(db, id, "TPD_ID", "Diese TP D-Vorschrift ist in mindestens\n");
}

SValueListUsage ZTVTUsage(CDb& db, int id) {
    return WorkUsage(db, id, "ZTVT_ID", "Diese Vorschrift ist in mindestens\n");
}

SValueListUsage ZTVAUsage(CDb& db, int id) {
    return WorkUsage(db, id, "ZTV_Asphalt_ID", "Diese Vorschrift ist in mindestens\n");
}

std::string ChangeRefusal(const std::string& deleteRefusal) {
    std::string text = deleteRefusal;
    // rfind swaps only the last occurrence of the deletion line; a text without it, such as the
    // empty refusal of a Gegenpol test that found nothing, comes back unchanged.
    if (const auto at = text.rfind(kNotDeletable); at != std::string::npos)
        text.replace(at, std::string(kNotDeletable).size(), kNotChangeable);
    return text;
}

} // namespace veltrona
