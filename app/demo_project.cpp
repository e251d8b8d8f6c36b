/*
 * Builds a complete demo project in one edit batch: a client and a contractor, a position scheme,
 * a project, a road work and a cycle-path work. Each work is added first, and its new key then
 * links its sheets, measured rows, objects and deduction record, plus an accounting area for the
 * road. The helpers return false on the first failed write. AddDemoProject joins them with &&, so
 * nothing after a failure is added.
 */
#include "app/demo_project.h"

#include "core/db.h"
#include "edit/edit_batch.h"

#include <array>
#include <cmath>

namespace veltrona {

namespace {

// Layer masks of the sheet columns: surface course DS 1, binder BS 2, base courses TS1 4 and
// TS2 8. A work with one base course under a binder keeps it as TS2; TS1 is the lower one.
constexpr std::uint8_t kDS = 1, kDSBS = 3, kDSBSTS2 = 11, kDSTS1 = 5;

// The scheme of positions across the road, written as the levelling import expects it.
constexpr const char* kPositions = "li ; mi ; re";
// Same order as the names in kPositions. AddSheet picks the name for row i with i % 3, so rows go
// li, mi, re at each station.
constexpr const char* kPositionNames[] = {"li", "mi", "re"};

constexpr std::int32_t kSheetDate = 1749196800;       // 6 June 2025
constexpr std::int32_t kCalibrationDate = 1746057600; // 1 May 2025
constexpr std::int32_t kEvaluationDate = 1750075200;  // 16 June 2025

// Returns the client's list-row ID and writes the contractor's ID to the out parameter; both come
// from FindOrAddListRow.
int AddParties(CDb& db, int& contractor) {
    CAG client;
    client.AG1 = "Landesbetrieb Straßenbau";
    client.AG2 = "Niederlassung Musterstadt";
    client.AG3 = "Hauptstraße 1, 12345 Musterstadt";
    CAN builder;
    builder.AN1 = "Asphaltbau Beispiel GmbH";
    builder.AN2 = "Industriestraße 7";
    builder.AN3 = "12345 Musterstadt";
    contractor = db.FindOrAddListRow(builder);
    return db.FindOrAddListRow(client);
}

// Narrows the material code from FindLayerMaterialCode to the 16-bit field the work's layer IDs
// use.
std::int16_t Mix(CDb::LayerMaterial table, const char* name) {
    return static_cast<std::int16_t>(CDb::FindLayerMaterialCode(table, name));
}

// The parts every demo work shares: parties, regulation sets, scheme, stations and dates.
CBauleistung BaseWork(const CBaumassnahme& project, int scheme, const char* name, float from, float to) {
    // The project must already have been added, because its key and party IDs are copied from it.
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Auftraggeber_ID = project.Auftraggeber_ID;
    work.Auftragnehmer_ID = project.Auftragnehmer_ID;
    work.Name = name;
    work.ZTV_Asphalt_ID = 3;
    work.ZTVT_ID = 1;
    work.TPD_ID = 1;
    // The scheme ID from AddDemoProject, narrowed to the 16-bit column.
    work.LZA_ID = static_cast<std::int16_t>(scheme);
    work.PlusNotation = true;
    work.Station_Anfang = from;
    work.Station_Ende = to;
    work.Auswertungsort = "Musterstadt";
    work.Auswertungsdatum = kEvaluationDate;
    work.AD_Datum = kEvaluationDate;
    work.AD_Ort = "Musterstadt";
    work.Station_Abstand = 25;
    work.BaulosTyp = 1;
    work.Messmethode_ID = 0;
    work.Gegenpol_ID = 1;
    return work;
}

// One measured row: the values of the five sheet columns (cm, cumulative from the surface).
using Values = std::array<float, 5>;
using RowValues = Values (*)(int number);

// Adds the sheet first so that its new key can link the rows. firstRow continues the running
// number across sheets, and the value functions are called with that running number.
bool AddSheet(CDb& db, int workId, std::int16_t number, float from, float to, int firstRow, int rows,
              const std::array<std::uint8_t, 5>& types, RowValues values) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = workId;
    sheet.LfdNr = number;
    sheet.Station_Anfang = from;
    sheet.Station_Ende = to;
    sheet.Ort = "Musterstadt";
    sheet.aufgestellt_am = kSheetDate;
    sheet.MessType1 = types[0];
    sheet.MessType2 = types[1];
    sheet.MessType3 = types[2];
    sheet.MessType4 = types[3];
    sheet.MessType5 = types[4];
    sheet.LastKalDate = kCalibrationDate;
    sheet.Teilleistung1 = "SMA";
    sheet.Teilleistung2 = "Abi";
    sheet.Teilleistung3 = "ATS";
    // Each row below needs sheet.Aufmassblatt_ID, which is only known once Add has stored the
    // sheet.
    if (!db.Add(sheet))
        return false;
    for (int i = 0; i < rows; ++i) {
        const int n = firstRow + i;
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = static_cast<float>(n);
        // Three positions across the road at each station.
        row.Station = from + static_cast<float>(i / 3) * 0.025f;
        row.LZA = kPositionNames[i % 3];
        const Values v = values(n);
        row.Schicht1 = v[0];
        row.Schicht2 = v[1];
        row.Schicht3 = v[2];
        row.Schicht4 = v[3];
        row.Schicht5 = v[4];
        CMesspunktSatz point;
        // Every point gets the same area of 100 on each layer, so all rows weigh the same.
        point.Flaeche_DS = point.Flaeche_BS = point.Flaeche_TS = point.Flaeche_TS2 = point.Flaeche_Decke =
            point.Flaeche_Gesamt = 100;
        bool written = false;
        // The written flag is not looked at; only a failed store stops the sheet.
        if (!db.StoreMessung(row, workId, point, written))
            return false;
    }
    return true;
}

// Rounds to one decimal. For example, 4.5958 becomes 45.958, rounds to 46 and ends as 4.6.
float Tenths(double value) {
    return static_cast<float>(std::round(value * 10) / 10);
}

// Surface, binder and base course scatter around their targets 4 / 8 / 14 cm (cumulative
// 4 / 12 / 26); a core that broke has no base-course value ("#"), and one surface course
// falls short of its limit.
Values RoadValues(int n) {
    // The three columns are running totals: surface, then surface + binder, then surface + binder
    // + base. For n = 1: ds = 4.6, binder = 8.7, base = 15.8, which gives {4.6, 13.3, 29.1, 0, 0}.
    const double wave = std::sin(n * 1.7);
    const float ds = n == 5 ? 2.8f : Tenths(4.1 + 0.5 * wave);
    const float binder = Tenths(8.2 + 0.8 * std::cos(n * 0.9));
    const float base = n == 7 ? -1.0f : Tenths(14.4 + 1.4 * wave);
    return {ds, ds + binder, base < 0 ? base : ds + binder + base, 0, 0};
}

// A thick surface course on one base course (cumulative in column 4); the special rule caps
// surface courses above 4.8 cm.
Values PathValues(int n) {
    // For n = 0: ds = 4.6 and base = 13.3, so column 4 holds 17.9. Columns 2 and 3 stay 0,
    // matching the sheet types {kDS, 0, 0, kDSTS1, 0}.
    const double wave = std::sin(n * 1.3);
    const float ds = Tenths(4.6 + 0.5 * wave);
    const float base = Tenths(12.3 + 1.0 * std::cos(n * 0.7));
    return {ds, 0, 0, ds + base, 0};
}

// Loads the work's whole object list, appends one object and stores the list back. Objects
// therefore keep the order of the calls.
bool AddObject(CDb& db, int workId, const char* name, float from, float to, bool measured) {
    CBLObjekt object;
    object.Name = name;
    object.Station_Anfang = from;
    object.Station_Ende = to;
    object.LZA = kPositions;
    object.Messwerte_erfassen = measured;
    CArrayObj objects = db.LoadObjects(workId);
    objects.push_back(object);
    return db.StoreObjects(workId, objects);
}

bool AddRoad(CDb& db, const CBaumassnahme& project, int scheme) {
    CBauleistung work = BaseWork(project, scheme, "Fahrbahn Bau-km 0+000 bis 0+500", 0.0f, 0.5f);
    work.OZ1 = "01.02.0010";
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht2 = 14.0f;
    work.AD_Deckschicht = 4.0f;
    work.AD_Abi1 = 8.0f;
    work.AD_Tragschicht2 = 14.0f;
    work.Deckschicht_ID = Mix(CDb::LayerMaterial::Deckschicht, "AC 11 D S");
    work.Binderschicht_ID = Mix(CDb::LayerMaterial::Binderschicht, "AC 16 B S");
    work.Tragschicht2_ID = Mix(CDb::LayerMaterial::Tragschicht, "AC 32 T S");
    if (!db.Add(work))
        return false;
    // Column 1 is surface only, column 2 surface and binder, column 3 surface, binder and base
    // course 2; columns 4 and 5 are unused.
    const std::array<std::uint8_t, 5> types = {kDS, kDSBS, kDSBSTS2, 0, 0};
    // Sheet 1 holds rows 1–30 and sheet 2 rows 31–57. The special values for n = 5 and n = 7
    // therefore fall on sheet 1.
    if (!AddSheet(db, work.Bauleistung_ID, 1, 0.0f, 0.25f, 1, 30, types, RoadValues) ||
        !AddSheet(db, work.Bauleistung_ID, 2, 0.275f, 0.5f, 31, 27, types, RoadValues))
        return false;
    // The objects cover the work from end to end without gaps, as the work dialog demands.
    if (!AddObject(db, work.Bauleistung_ID, "Fahrbahn Nord", 0.0f, 0.1f, true) ||
        !AddObject(db, work.Bauleistung_ID, "Einmündung Feldweg", 0.1f, 0.125f, true) ||
        !AddObject(db, work.Bauleistung_ID, "Fahrbahn Mitte", 0.125f, 0.3f, true) ||
        !AddObject(db, work.Bauleistung_ID, "Brücke", 0.3f, 0.34f, false) ||
        !AddObject(db, work.Bauleistung_ID, "Fahrbahn Süd", 0.34f, 0.5f, true))
        return false;

    // The area spans running numbers 1–30 and stations 0–0.25, which is exactly sheet 1.
    CAbrBereich area;
    area.Bauleistung_ID = work.Bauleistung_ID;
    area.LfdNr_von = 1;
    area.LfdNr_bis = 30;
    area.Station_Anfang = 0.0f;
    area.Station_Ende = 0.25f;
    area.Bemerkungen = "1. Abschnitt";
    if (!db.Add(area))
        return false;

    // Only the road's three layers are filled in, each with the same area as the whole lot.
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = work.Bauleistung_ID;
    deduction.AEP_DS = 14.5f;
    deduction.AEP_BS = 11.2f;
    deduction.AEP_TS2 = 16.8f;
    deduction.Flaeche_GesamtesLos = 5250;
    deduction.Flaeche_DS = deduction.Flaeche_BS = deduction.Flaeche_TS2 = deduction.Flaeche_Decke = 5250;
    deduction.Waehrungs_ID = 1;
    deduction.Einzel_DS = deduction.Einzel_BS = deduction.Einzel_TS2 = true;
    deduction.Mittel_DS = deduction.Mittel_BS = deduction.Mittel_TS2 = true;
    deduction.EP_berechnen = true;
    return db.Add(deduction);
}

bool AddPath(CDb& db, const CBaumassnahme& project, int scheme) {
    CBauleistung work = BaseWork(project, scheme, "Geh- und Radweg Bau-km 0+000 bis 0+300", 0.0f, 0.3f);
    work.OZ1 = "01.03.0020";
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Tragschicht = 12.0f;
    work.AD_Deckschicht = 4.0f;
    work.AD_Tragschicht = 12.0f;
    work.Deckschicht_ID = Mix(CDb::LayerMaterial::Deckschicht, "AC 8 D N");
    work.Tragschicht_ID = Mix(CDb::LayerMaterial::Tragschicht, "AC 22 T S");
    work.SpAuswertung = 1; // surface course at most 4.8 cm
    if (!db.Add(work))
        return false;
    // One sheet of 36 rows, which makes 12 stations at 0.025 spacing starting at 0.
    if (!AddSheet(db, work.Bauleistung_ID, 1, 0.0f, 0.3f, 1, 36, {kDS, 0, 0, kDSTS1, 0}, PathValues))
        return false;
    if (!AddObject(db, work.Bauleistung_ID, "Radweg Nord", 0.0f, 0.15f, true) ||
        !AddObject(db, work.Bauleistung_ID, "Überfahrt Grundstück", 0.15f, 0.17f, false) ||
        !AddObject(db, work.Bauleistung_ID, "Radweg Süd", 0.17f, 0.3f, true))
        return false;

    // Like the road's deduction, but for the surface course and the single base course.
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = work.Bauleistung_ID;
    deduction.AEP_DS = 12.4f;
    deduction.AEP_TS = 9.8f;
    deduction.Flaeche_GesamtesLos = 750;
    deduction.Flaeche_DS = deduction.Flaeche_TS = 750;
    deduction.Waehrungs_ID = 1;
    deduction.Einzel_DS = deduction.Einzel_TS = true;
    deduction.Mittel_DS = deduction.Mittel_TS = true;
    deduction.EP_berechnen = true;
    return db.Add(deduction);
}

} // namespace

// Returns whatever InOneBatch makes of the lambda's result under the batch name. The && chain
// stops at the first false.
EditResult AddDemoProject(CDb& db) {
    return InOneBatch(db, "Demo-Baumaßnahme", [&] {
        int contractor = 0;
        const int client = AddParties(db, contractor);
        CLZA positions;
        positions.LZA = kPositions;
        // The scheme row is shared by both works through BaseWork.
        const int scheme = db.FindOrAddListRow(positions);

        CBaumassnahme project;
        project.Name = "Demo: Ortsumgehung Musterstadt";
        project.Auftraggeber_ID = static_cast<std::int16_t>(client);
        project.Auftragnehmer_ID = static_cast<std::int16_t>(contractor);
        project.OZ1 = "01.02.0010";
        project.Kostenstelle = "4711";
        project.Bemerkungen = "Beispielprojekt: darf gelöscht werden.";
        return db.Add(project) && AddRoad(db, project, scheme) && AddPath(db, project, scheme);
    });
}

} // namespace veltrona
