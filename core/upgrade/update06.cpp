/*
 * Adds height, position, device and counter-pole columns, then copies each work's device type to
 * its sheets. It also seeds the counter poles and the levelling method. Schema39 must run before
 * Data40, because Data40 writes the columns that Schema39 adds.
 */
#include "core/record_insert.h"
#include "core/upgrade/updates.h"

namespace veltrona {

bool CUpdate06::Schema35() {
    return AddFields({{"Messung", "HoeheDecke"},
                      {"Messung", "HoeheDeckbuch"},
                      {"Messung", "LageZurAchse", std::nullopt, "-99999999"}}); // no position given
}

bool CUpdate06::Schema36() {
    return AddFields({{"Messung", "Hoehe3"}, {"Messung", "Hoehe4"}, {"Messung", "Hoehe5"}});
}

bool CUpdate06::Schema37() {
    return AddFields({{"Auftraggeber", "AG3"},
                      {"Auftragnehmer", "AN3"},
                      {"Geraetetyp", "Geraetename"},
                      {"Geraetetyp", "Lastcalib"}});
}

bool CUpdate06::Schema39() {
    return AddFields({{"Geraetetyp", "Info"},
                      {"Aufmassblatt", "GeraeteTyp_ID"},
                      {"Aufmassblatt", "Gegenpol1"},
                      {"Aufmassblatt", "Gegenpol2"},
                      {"Aufmassblatt", "Gegenpol3"},
                      {"Aufmassblatt", "Gegenpol4"},
                      {"Aufmassblatt", "Gegenpol5"}});
}

bool CUpdate06::Data40() {
    // A sheet whose work is missing or has a NULL device type gets 0. LIMIT 1 takes a single row
    // if a work ID is repeated.
    m_db.Execute(
        "UPDATE Aufmassblatt SET GeraeteTyp_ID = COALESCE((SELECT b.Geraetetyp_ID FROM Bauleistung b "
        "WHERE b.Bauleistung_ID = Aufmassblatt.Bauleistung_ID LIMIT 1), 0), "
        "Gegenpol1 = 0, Gegenpol2 = 0, Gegenpol3 = 0, Gegenpol4 = 0, Gegenpol5 = 0");
    for (const char* name : {"AL 30x50", "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33", "AL 16,5x16,5",
                             "AL RO 07", "AL RO 12", "AL RO 30", "ST RO 30"}) {
        // Names already present are skipped, so a rerun or a user-entered pole with the same text
        // adds nothing.
        if (RowExists("SELECT 1 FROM Gegenpol WHERE Gegenpol = ?1", name))
            continue;
        CGegenpol pole;
        // NewId is called again for each pole, so every pole gets its own ID.
        pole.Gegenpol_ID = static_cast<std::int16_t>(NewId("Gegenpol", "Gegenpol_ID", 1));
        pole.Gegenpol = name;
        InsertRecord(m_db, pole);
    }
    if (!RowExists("SELECT 1 FROM Messmethode WHERE Messmethode = ?1", "Nivellement")) {
        CMessmethode levelling;
        levelling.Messmethode_ID = static_cast<std::int16_t>(NewId("Messmethode", "Messmethode_ID", 1));
        levelling.Messmethode = "Nivellement";
        InsertRecord(m_db, levelling);
    }
    return true;
}

} // namespace veltrona
