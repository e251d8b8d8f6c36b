#include "core/record_insert.h"
#include "core/upgrade/updates.h"

namespace veltrona {

bool CUpdate01::Schema11() {
    return AddFields({{"Abrechnungsbereich", "Station_Anfang", std::nullopt, "0", true},
                      {"Abrechnungsbereich", "Station_Ende", std::nullopt, "0", true}});
}

bool CUpdate01::Schema12() {
    return AddFields({{"TPD", "eigene_Def", std::nullopt, "FALSE", true}});
}

// Billing areas learn their stations from the measuring points at their first and last
// running number; an area whose point is gone starts and ends at 0.
bool CUpdate01::Data12() {
    m_db.Execute("UPDATE Abrechnungsbereich SET "
                 "Station_Anfang = COALESCE((SELECT p.Station FROM Messpunkt p WHERE p.Bauleistung_ID = "
                 "Abrechnungsbereich.Bauleistung_ID AND p.LfdNr = Abrechnungsbereich.LfdNr_von LIMIT 1), 0), "
                 "Station_Ende = COALESCE((SELECT p.Station FROM Messpunkt p WHERE p.Bauleistung_ID = "
                 "Abrechnungsbereich.Bauleistung_ID AND p.LfdNr = Abrechnungsbereich.LfdNr_bis LIMIT 1), 0)");
    return true;
}

bool CUpdate01::Data14() {
    CZTVT asphaltBase;
    asphaltBase.ZTVT_ID = static_cast<std::int16_t>(NewId("ZTVT", "ZTVT_ID"));
    asphaltBase.Vorschrift = "ZTVT - StB 95 (Asphaltoberbau)";
    asphaltBase.Fassung = "98";
    asphaltBase.ED_ATS = 3.0f;
    asphaltBase.AD_ATS = 10.0f;
    InsertRecord(m_db, asphaltBase);
    // Only the regulation the program delivered is not the user's own; yes is -1.
    CStatement own = m_db.Prepare("UPDATE TPD SET eigene_Def = CASE WHEN Vorschrift = ?1 AND Fassung = ?2 "
                                  "THEN 0 ELSE -1 END");
    own.Bind(1, Value{std::string("TPD - StB 89")}).Bind(2, Value{std::string("89")}).Run();
    return true;
}

} // namespace veltrona
