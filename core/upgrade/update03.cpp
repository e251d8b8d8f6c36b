/*
 * Adds rough-depth, check, calibration and partial-work columns. It seeds the ZTV Asphalt 07 rows
 * with matching base regulations and turns each sheet's old partial-work IDs into texts.
 * FindOrAddZTVT reuses a delivered base row or inserts one at the lowest free ID, and Data17
 * passes its result into the new asphalt rows. Data21 also sets the rough-depth flag and adds two
 * measuring methods that are not yet present.
 */
#include "core/record_insert.h"
#include "core/upgrade/seeded_limits.h"
#include "core/upgrade/updates.h"

#include <array>
#include <vector>

namespace veltrona {

namespace {

// The partial-work lists that version 2.1 turned into texts stored with the sheet, indexed
// by ID; ID 0 and IDs beyond a list give an empty text.
const std::array<std::array<const char*, 6>, 3> kTeilleistungen{{
    {"", "AB", "SMA", "OPA", "GA", "Abi2"},
    {"", "Abi2", "Abi1", "Abi", "", ""},
    {"", "ATS", "TDS", "Abi1", "", ""},
}};

// Example: column 1 with ID 2 gives "Abi1". ID 0, negative IDs and IDs of 6 or more give an empty
// text without indexing the table.
std::string TeilleistungText(int column, std::int64_t id) {
    return id > 0 && id < 6 ? kTeilleistungen[column][id] : "";
}

} // namespace

bool CUpdate03::Schema15() {
    return AddFields({{"ZTV_Asphalt", "def_ZTVT_ID"}});
}

bool CUpdate03::Schema17() {
    return AddFields({{"Bauleistung", "Rautiefe", ColumnType::Integer}});
}

bool CUpdate03::Schema18() {
    return AddFields({{"Aufmassblatt", "PruefOK"}});
}

bool CUpdate03::Schema19() {
    return AddFields({{"Aufmassblatt", "LastKalDate"}});
}

bool CUpdate03::Schema20() {
    return AddFields({{"Bauleistung", "RautiefeOK"},
                      {"Bauleistung", "BlOld", std::nullopt, "0"},
                      {"Aufmassblatt", "Teilleistung1"},
                      {"Aufmassblatt", "Teilleistung2"},
                      {"Aufmassblatt", "Teilleistung3"}});
}

std::int16_t CUpdate03::FindOrAddZTVT(const std::string& vorschrift, float edAts, float adAts) {
    const std::string fassung = "98";
    CStatement rows =
        m_db.Prepare("SELECT ZTVT_ID, Vorschrift, Fassung, eigene_Def, ED_ATS, AD_ATS FROM ZTVT "
                     "ORDER BY ZTVT_ID");
    // Tracks the lowest unused ID. Rows come in ID order, so with IDs 0, 1 and 3 it goes from 0 to
    // 1 to 2 and stays at 2, the first gap.
    std::int64_t candidate = 0;
    while (rows.Step()) {
        const std::int64_t id = AsInteger(rows.Column(0));
        // Only a delivered row (eigene_Def 0) with the same text, edition and both limits counts
        // as a match; a user's own row with equal values is not reused.
        if (AsText(rows.Column(1)) == vorschrift && AsText(rows.Column(2)) == fassung &&
            AsInteger(rows.Column(3)) == 0 && AsReal(rows.Column(4)) == static_cast<double>(edAts) &&
            AsReal(rows.Column(5)) == static_cast<double>(adAts))
            return static_cast<std::int16_t>(id);
        if (id == candidate)
            ++candidate;
    }
    CZTVT row;
    row.ZTVT_ID = static_cast<std::int16_t>(candidate);
    row.Vorschrift = vorschrift;
    row.Fassung = fassung;
    row.ED_ATS = edAts;
    row.AD_ATS = adAts;
    InsertRecord(m_db, row);
    return row.ZTVT_ID;
}

bool CUpdate03::Data17() {
    // Each asphalt row takes a fresh NewId and points at the base row found or added just before
    // it.
    const std::int16_t base = FindOrAddZTVT("ZTVT - StB 95", 2.5f, 10.0f);
    InsertRecord(m_db, SeededAsphaltRow(NewId("ZTV_Asphalt", "ZTV_Asphalt_ID"), "ZTV Asphalt - StB 07", "07",
                                        kLimitsAsphalt07, base));
    const std::int16_t asphaltBase = FindOrAddZTVT("ZTVT - StB 95 (Asphaltoberbau)", 3.0f, 10.0f);
    InsertRecord(m_db, SeededAsphaltRow(NewId("ZTV_Asphalt", "ZTV_Asphalt_ID"),
                                        "ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", kLimitsAsphalt07,
                                        asphaltBase));
    return true;
}

bool CUpdate03::Data18() {
    m_db.Execute("UPDATE Bauleistung SET Rautiefe = 0");
    return true;
}

bool CUpdate03::Data20() {
    // Only a column new in this run is cleared: a value of an interrupted run is a real date.
    if (WasAdded("Aufmassblatt", "LastKalDate"))
        m_db.Execute("UPDATE Aufmassblatt SET LastKalDate = 0");
    return true;
}

bool CUpdate03::Data21() {
    struct Sheet {
        Value rowid;
        std::array<std::int64_t, 3> ids;
    };
    // All sheets are read into memory before any update, so the select never steps over rows while
    // they are being written.
    std::vector<Sheet> sheets;
    CStatement read =
        m_db.Prepare("SELECT rowid, Teilleistung1_ID, Teilleistung2_ID, Teilleistung3_ID FROM Aufmassblatt");
    while (read.Step())
        sheets.push_back({read.Column(0),
                          {AsInteger(read.Column(1)), AsInteger(read.Column(2)), AsInteger(read.Column(3))}});
    CStatement store = m_db.Prepare("UPDATE Aufmassblatt SET Teilleistung1 = ?1, Teilleistung2 = ?2, "
                                    "Teilleistung3 = ?3 WHERE rowid = ?4");
    for (const Sheet& sheet : sheets) {
        store.Reset();
        for (int column = 0; column < 3; ++column)
            store.Bind(column + 1, Value{TeilleistungText(column, sheet.ids[column])});
        store.Bind(4, sheet.rowid).Run();
    }
    // -1 stands for yes: a work with a nonzero rough depth gets RautiefeOK -1, the rest get 0, and
    // every work gets BlOld 1.
    m_db.Execute(
        "UPDATE Bauleistung SET RautiefeOK = CASE WHEN COALESCE(Rautiefe, 0) <> 0 THEN -1 ELSE 0 END, "
        "BlOld = 1");
    for (const char* name : {"Wirbelstromverfahren", "Puls-Induktionsverfahren"}) {
        // Skipping names that are already present keeps a rerun from adding a duplicate method.
        if (RowExists("SELECT 1 FROM Messmethode WHERE Messmethode = ?1", name))
            continue;
        CMessmethode method;
        method.Messmethode_ID = static_cast<std::int16_t>(NewId("Messmethode", "Messmethode_ID"));
        method.Messmethode = name;
        InsertRecord(m_db, method);
    }
    return true;
}

} // namespace veltrona
