/*
 * Adds a fourth and fifth layer, a second base course and a foundation layer, then derives each
 * sheet's measurement types from its partial-work texts. LayerTypes maps a non-empty text to a
 * layer mask, and ClearUnmeasuredBits removes the bits of layers whose column is empty. Data22
 * stores the result for each sheet. The file also seeds the TP D-StB 12 regulation and the 07 / 13
 * asphalt rows.
 */
#include "core/record_insert.h"
#include "core/upgrade/seeded_limits.h"
#include "core/upgrade/updates.h"

#include <vector>

namespace veltrona {

namespace {

// Layer bits of the layer mask: DS 1, BS 2, TS2 8.
constexpr std::uint8_t kDS = 1;
constexpr std::uint8_t kBS = 2;

} // namespace

// Example: texts {"", "Abi2", "ATS"} first give {0, 3, 11}. The empty first column then clears DS
// from the others, giving {0, 2, 10}.
std::array<std::uint8_t, 3> CUpdate04::LayerTypes(const std::array<std::string, 3>& texts) {
    // The first column measures DS, the second down to BS, the third down to TS2.
    std::array<std::uint8_t, 3> types{static_cast<std::uint8_t>(texts[0].empty() ? 0 : 1),
                                      static_cast<std::uint8_t>(texts[1].empty() ? 0 : 3),
                                      static_cast<std::uint8_t>(texts[2].empty() ? 0 : 11)};
    ClearUnmeasuredBits(types);
    return types;
}

// Column 0 is tested before column 1. Only a zero in column 0 clears DS, and a zero in column 1
// clears BS from column 2 only.
void CUpdate04::ClearUnmeasuredBits(std::array<std::uint8_t, 3>& types) {
    if (types[0] == 0) {
        types[1] &= static_cast<std::uint8_t>(~kDS);
        types[2] &= static_cast<std::uint8_t>(~kDS);
    }
    if (types[1] == 0)
        types[2] &= static_cast<std::uint8_t>(~kBS);
}

bool CUpdate04::Schema21() {
    return AddFields({{"Messung", "Schicht4", ColumnType::Integer},
                      {"Messung", "Schicht5", ColumnType::Integer},
                      {"Aufmassblatt", "MessType1"},
                      {"Aufmassblatt", "MessType2"},
                      {"Aufmassblatt", "MessType3"},
                      {"Aufmassblatt", "MessType4"},
                      {"Aufmassblatt", "MessType5"}});
}

bool CUpdate04::Schema22() {
    return AddFields({{"Bauleistung", "Tragschicht2_ID"},
                      {"Bauleistung", "Fundschicht_ID"},
                      {"Bauleistung", "AD_Tragschicht2"},
                      {"Bauleistung", "AD_Fundchicht"},
                      {"Bauleistung", "Soll_Tragschicht2"},
                      {"Bauleistung", "Soll_Fundschicht"}});
}

bool CUpdate04::Schema23() {
    return AddFields({{"Bauleistung", "OZ4"},
                      {"Bauleistung", "OZ5"},
                      {"Baumassnahme", "OZ4"},
                      {"Baumassnahme", "OZ5"},
                      {"Abzugsberechnung", "AEP_TS2"},
                      {"Abzugsberechnung", "Flaeche_TS2"},
                      {"Abzugsberechnung", "Teilflaeche_TS2"},
                      {"Abzugsberechnung", "Einzel_TS2"},
                      {"Abzugsberechnung", "Mittel_TS2"},
                      {"Abzugsberechnung", "Anz_TS2"}});
}

bool CUpdate04::Schema24() {
    return AddFields({{"Messpunkt", "Flaeche_TS2"}});
}

bool CUpdate04::Schema25() {
    ChangeColumnType("Bauleistung", "Rautiefe"); // whole millimetres become a Single
    return true;
}

bool CUpdate04::Data22() {
    CTPD current;
    current.TPD_ID = static_cast<std::int16_t>(NewId("TPD", "TPD_ID", 1));
    current.Vorschrift = "TP D-StB 12";
    current.Fassung = "12";
    InsertRecord(m_db, current);

    struct Sheet {
        Value rowid;
        std::array<std::string, 3> texts;
    };
    // Sheets are gathered first so that the update never runs while the select is still stepping.
    std::vector<Sheet> sheets;
    CStatement read =
        m_db.Prepare("SELECT rowid, Teilleistung1, Teilleistung2, Teilleistung3 FROM Aufmassblatt");
    while (read.Step())
        sheets.push_back(
            {read.Column(0), {AsText(read.Column(1)), AsText(read.Column(2)), AsText(read.Column(3))}});
    // Layers 4 and 5 have no partial-work column, so the SQL sets their types to 0 directly.
    CStatement store = m_db.Prepare("UPDATE Aufmassblatt SET MessType1 = ?1, MessType2 = ?2, MessType3 = ?3, "
                                    "MessType4 = 0, MessType5 = 0 WHERE rowid = ?4");
    for (const Sheet& sheet : sheets) {
        const std::array<std::uint8_t, 3> types = LayerTypes(sheet.texts);
        store.Reset();
        for (int column = 0; column < 3; ++column)
            store.Bind(column + 1, Value{std::int64_t{types[column]}});
        store.Bind(4, sheet.rowid).Run();
    }
    return true;
}

bool CUpdate04::Data25() {
    m_db.Execute("UPDATE Messpunkt SET Flaeche_TS2 = 0");
    return true;
}

bool CUpdate04::Data26() {
    std::vector<const char*> names{"ZTV Asphalt - StB 07 (Vollgeb. Oberbau)", "ZTV Asphalt - StB 07 / 13"};
    const char* const fullBuild13 = "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)";
    // The 07 / 13 full-build row is added only when no row has that text; the other two names are
    // inserted without such a check.
    if (!RowExists("SELECT 1 FROM ZTV_Asphalt WHERE Vorschrift = ?1", fullBuild13))
        names.push_back(fullBuild13);
    // IDs are taken once and then counted up. If NewId gives 7, the rows get 7, 8 and, if added,
    // 9. All of them use edition 13, the 07 limits and base regulation 1.
    std::int64_t id = NewId("ZTV_Asphalt", "ZTV_Asphalt_ID");
    for (const char* name : names)
        InsertRecord(m_db, SeededAsphaltRow(id++, name, "13", kLimitsAsphalt07, 1));
    return true;
}

} // namespace veltrona
