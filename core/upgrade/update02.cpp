/*
 * Creates the measuring-method and place tables and adds their reference columns to works and
 * defaults. It then seeds one method and one blank place, and points existing rows at them.
 * Schema14 must run before Data15, because Data15 writes the columns that Schema14 adds.
 */
#include "core/record_insert.h"
#include "core/upgrade/updates.h"

namespace veltrona {

namespace {

// The place row that version 1.5 adds as the default of sheets and evaluations: a blank entry,
// so that no record names a place before the user has entered one.
const char* const kDefaultOrt = " ";

} // namespace

bool CUpdate02::Schema14() {
    const bool methods = CreateTable("Messmethode");
    const bool places = CreateTable("Ort");
    // Each result is held in its own variable so that all three steps run even when an earlier one
    // fails; combining the calls with && directly would skip the later ones.
    const bool fields = AddFields({{"Bauleistung", "Messmethode_ID"},
                                   {"Standard", "Messmethode_ID"},
                                   {"Standard", "OrtAuswertung_ID"},
                                   {"Standard", "OrtAufmassblatt_ID"},
                                   {"Standard", "Aufm_AG"},
                                   {"Standard", "Aufm_AN"},
                                   {"Standard", "Ausw_AG"},
                                   {"Standard", "Ausw_AN"}},
                                  /*collectAll=*/true);
    return methods && places && fields;
}

bool CUpdate02::Data15() {
    // Declared outside the first try block so that the new method's ID reaches the Bauleistung
    // update below.
    std::int64_t methodId = 0;
    try {
        CMessmethode method;
        methodId = NewId("Messmethode", "Messmethode_ID");
        method.Messmethode_ID = static_cast<std::int16_t>(methodId);
        method.Messmethode = "elektromagnetisch";
        InsertRecord(m_db, method);
    } catch (const CEngineError& error) {
        ReportError("Fehler: Update Messmethode", error);
        return false;
    }
    try {
        // Every work, without condition, gets the single method just inserted.
        m_db.Prepare("UPDATE Bauleistung SET Messmethode_ID = ?1").Bind(1, Value{methodId}).Run();
    } catch (const CEngineError& error) {
        ReportError("Fehler: Update Bauleistung", error);
        return false;
    }
    try {
        COrt place;
        place.Ort_ID = static_cast<std::int16_t>(NewId("Ort", "Ort_ID"));
        place.Ort = kDefaultOrt;
        InsertRecord(m_db, place);
    } catch (const CEngineError& error) {
        ReportError("Fehler: Update Ort", error);
        return false;
    }
    // This statement is not wrapped in a try block, so an engine error here goes to the caller
    // instead of being reported.
    m_db.Execute("UPDATE Standard SET Messmethode_ID = 0, OrtAuswertung_ID = 0, OrtAufmassblatt_ID = 0, "
                 "Aufm_AG = 0, Aufm_AN = 0, Ausw_AG = 0, Ausw_AN = 0, Waehrungs_ID = 1");
    return true;
}

} // namespace veltrona
