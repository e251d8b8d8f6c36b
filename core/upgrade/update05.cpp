/*
 * Widens layers 4 and 5 and adds the position-scheme type, the DeckSchicht48 flag, special
 * evaluations and lot fields. It also seeds the ZTV LW 16 and ZTV BEA rows. A column that needs a
 * start value from older data is filled only when WasAdded reports it as new in this run. Data32
 * points full-build works and regulations at the asphalt base regulation.
 */
#include "core/record_insert.h"
#include "core/upgrade/seeded_limits.h"
#include "core/upgrade/updates.h"

namespace veltrona {

bool CUpdate05::Schema26() {
    // Layer values 4 and 5 were whole centimetres; they hold tenths like the others.
    ChangeColumnType("Messung", "Schicht4");
    ChangeColumnType("Messung", "Schicht5");
    return true;
}

bool CUpdate05::Schema27() {
    // If adding the column fails, the fill is skipped and the step reports failure.
    if (!AddFields({{"Bauleistung", "LZA_Typ"}}))
        return false;
    if (WasAdded("Bauleistung", "LZA_Typ"))
        m_db.Execute("UPDATE Bauleistung SET LZA_Typ = 0");
    return true;
}

bool CUpdate05::Schema29() {
    return AddFields({{"Bauleistung", "DeckSchicht48"}, {"Standard", "DeckSchicht48"}});
}

bool CUpdate05::Schema33() {
    if (!AddFields({{"Bauleistung", "SpAuswertung"}, {"Standard", "SpAuswertung"}}))
        return false;
    // The Schleswig-Holstein rule was a Yes/No of its own before the special evaluations.
    for (const char* table : {"Bauleistung", "Standard"}) {
        // Example: a row with DeckSchicht48 of -1 gets SpAuswertung 1, and a row with 0 or NULL
        // gets 0. A column kept from an interrupted run keeps its values.
        if (WasAdded(table, "SpAuswertung"))
            m_db.Execute("UPDATE " + QuoteName(table) +
                         " SET SpAuswertung = CASE WHEN COALESCE(DeckSchicht48, 0) <> 0 THEN 1 ELSE 0 END");
    }
    return true;
}

bool CUpdate05::Schema34() {
    return AddFields({{"Bauleistung", "BaulosTyp"},
                      {"Bauleistung", "BaulosM2"},
                      {"Bauleistung", "Flags"},
                      {"Standard", "BaulosTyp"},
                      {"Standard", "BaulosM2"},
                      {"Standard", "Flags"},
                      {"ZTV_Asphalt", "AD_KL_DE3"},
                      {"ZTV_Asphalt", "AD_KL_DE4"}});
}

bool CUpdate05::Data32() {
    CStatement find = m_db.Prepare("SELECT ZTVT_ID FROM ZTVT WHERE Vorschrift = ?1 ORDER BY ZTVT_ID LIMIT 1");
    find.Bind(1, Value{std::string("ZTVT - StB 95 (Asphaltoberbau)")});
    // A row with ID 0 is found as well: 0 is a valid ID.
    if (!find.Step())
        return true;
    // When several rows share the text, the first ID in ID order is used.
    const Value ztvtId = find.Column(0);
    const Value fullBuild{std::string("ZTV Asphalt - StB 07 (Vollgeb. Oberbau)")};
    const Value fullBuild13{std::string("ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)")};
    // Both updates match on the same two texts, so works of either full-build edition follow the
    // base regulation.
    m_db.Prepare("UPDATE Bauleistung SET ZTVT_ID = ?1 WHERE ZTV_Asphalt_ID IN "
                 "(SELECT ZTV_Asphalt_ID FROM ZTV_Asphalt WHERE Vorschrift IN (?2, ?3))")
        .Bind(1, ztvtId)
        .Bind(2, fullBuild)
        .Bind(3, fullBuild13)
        .Run();
    m_db.Prepare("UPDATE ZTV_Asphalt SET def_ZTVT_ID = ?1 WHERE Vorschrift IN (?2, ?3)")
        .Bind(1, ztvtId)
        .Bind(2, fullBuild)
        .Bind(3, fullBuild13)
        .Run();
    return true;
}

bool CUpdate05::Data33() {
    // Only a delivered row (eigene_Def 0 or NULL) prevents the insert; a user's own row named ZTV
    // LW 16 does not.
    if (!RowExists("SELECT 1 FROM ZTV_Asphalt WHERE Vorschrift = ?1 AND COALESCE(eigene_Def, 0) = 0",
                   "ZTV LW 16"))
        InsertRecord(m_db, SeededAsphaltRow(NewId("ZTV_Asphalt", "ZTV_Asphalt_ID"), "ZTV LW 16", "16",
                                            kLimitsLW16, 1));
    return true;
}

bool CUpdate05::Data35() {
    if (RowExists("SELECT 1 FROM ZTV_Asphalt WHERE Vorschrift = ?1 AND COALESCE(eigene_Def, 0) = 0",
                  "ZTV BEA"))
        return true;
    // Only AD_GR_DE and the two new AD_KL_DE3 and AD_KL_DE4 limits are set here.
    CZTVA bea;
    bea.ZTV_Asphalt_ID = static_cast<std::int16_t>(NewId("ZTV_Asphalt", "ZTV_Asphalt_ID"));
    bea.Vorschrift = "ZTV BEA";
    bea.Fassung = "09/13";
    bea.AD_GR_DE = 10.0f;
    bea.AD_KL_DE3 = 15.0f;
    bea.AD_KL_DE4 = 15.0f;
    InsertRecord(m_db, bea);
    return true;
}

} // namespace veltrona
