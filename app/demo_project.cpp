#include "app/demo_project.h"

#include "core/db.h"

#include <cmath>

namespace veltrona {

namespace {

// Surface course DS, package DS + BS, base course (layer masks 1, 1|2, 8). A work with one base
// course keeps it as TS2; TS1 is the second, lower one.
constexpr std::uint8_t kDS = 1, kDSBS = 3, kTS2 = 8;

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

bool AddSheet(CDb& db, int workId, std::int16_t number, float from, float to, int firstRow, int rows) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = workId;
    sheet.LfdNr = number;
    sheet.Station_Anfang = from;
    sheet.Station_Ende = to;
    sheet.Ort = "Musterstadt";
    sheet.aufgestellt_am = 1749196800; // 6 June 2025
    sheet.MessType1 = kDS;
    sheet.MessType2 = kDSBS;
    sheet.MessType3 = kTS2;
    sheet.LastKalDate = 1746057600; // 1 May 2025
    sheet.Teilleistung1 = "SMA";
    sheet.Teilleistung2 = "Abi";
    sheet.Teilleistung3 = "ATS";
    if (!db.Add(sheet))
        return false;
    const char* const positions[] = {"li", "mi", "re"};
    for (int i = 0; i < rows; ++i) {
        const int n = firstRow + i;
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = static_cast<float>(n);
        row.Station = from + static_cast<float>(i) * 0.025f;
        row.LZA = positions[n % 3];
        // Values scatter around the targets 4 / 12 / 14 cm; a few fall short.
        const float wave = static_cast<float>(std::sin(n * 1.7));
        row.Schicht1 = std::round((4.1f + 0.5f * wave) * 10) / 10;
        row.Schicht2 = std::round((12.3f + 0.9f * static_cast<float>(std::cos(n * 0.9))) * 10) / 10;
        row.Schicht3 = std::round((14.4f + 1.4f * wave) * 10) / 10;
        if (n == 7)
            row.Schicht3 = -1; // a core that broke: missing value
        CMesspunktSatz point;
        point.Flaeche_DS = point.Flaeche_BS = point.Flaeche_TS = point.Flaeche_Decke = point.Flaeche_Gesamt =
            100;
        bool written = false;
        if (!db.StoreMessung(row, workId, point, written))
            return false;
    }
    return true;
}

} // namespace

bool AddDemoProject(CDb& db) {
    CBatch batch(db.Database());
    int contractor = 0;
    const int client = AddParties(db, contractor);
    CLZA positions;
    positions.LZA = "li;mi;re";
    const int scheme = db.FindOrAddListRow(positions);

    CBaumassnahme project;
    project.Name = "Demo: Ortsumgehung Musterstadt";
    project.Auftraggeber_ID = static_cast<std::int16_t>(client);
    project.Auftragnehmer_ID = static_cast<std::int16_t>(contractor);
    project.OZ1 = "01.02.0010";
    project.Kostenstelle = "4711";
    project.Bemerkungen = "Beispielprojekt: darf gelöscht werden.";
    if (!db.Add(project))
        return false;

    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Auftraggeber_ID = project.Auftraggeber_ID;
    work.Auftragnehmer_ID = project.Auftragnehmer_ID;
    work.Name = "Fahrbahn Bau-km 0+000 bis 0+500";
    work.OZ1 = "01.02.0010";
    work.ZTV_Asphalt_ID = 3;
    work.ZTVT_ID = 1;
    work.TPD_ID = 1;
    work.LZA_ID = static_cast<std::int16_t>(scheme);
    work.PlusNotation = true;
    work.Station_Anfang = 0.0f;
    work.Station_Ende = 0.5f;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht2 = 14.0f;
    work.AD_Deckschicht = 4.0f;
    work.AD_Abi1 = 8.0f;
    work.AD_Tragschicht2 = 14.0f;
    work.Auswertungsort = "Musterstadt";
    work.Station_Abstand = 25;
    work.BaulosTyp = 1;
    work.Messmethode_ID = 0;
    work.Gegenpol_ID = 1;
    work.Deckschicht_ID =
        static_cast<std::int16_t>(CDb::FindLayerMaterialCode(CDb::LayerMaterial::Deckschicht, "AC 11 D S"));
    work.Binderschicht_ID =
        static_cast<std::int16_t>(CDb::FindLayerMaterialCode(CDb::LayerMaterial::Binderschicht, "AC 16 B S"));
    work.Tragschicht2_ID =
        static_cast<std::int16_t>(CDb::FindLayerMaterialCode(CDb::LayerMaterial::Tragschicht, "AC 32 T S"));
    work.Auswertungsdatum = 1750075200; // 16 June 2025
    work.AD_Datum = work.Auswertungsdatum;
    work.AD_Ort = "Musterstadt";
    if (!db.Add(work))
        return false;

    if (!AddSheet(db, work.Bauleistung_ID, 1, 0.0f, 0.25f, 1, 11) ||
        !AddSheet(db, work.Bauleistung_ID, 2, 0.275f, 0.5f, 12, 10))
        return false;

    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 0.3f;
    bridge.Station_Ende = 0.34f;
    bridge.LZA = "li;mi;re";
    if (!db.StoreObjects(work.Bauleistung_ID, {bridge}))
        return false;

    CAbrBereich area;
    area.Bauleistung_ID = work.Bauleistung_ID;
    area.LfdNr_von = 1;
    area.LfdNr_bis = 11;
    area.Station_Anfang = 0.0f;
    area.Station_Ende = 0.25f;
    area.Bemerkungen = "1. Abschnitt";
    if (!db.Add(area))
        return false;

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
    if (!db.Add(deduction))
        return false;
    batch.Commit();
    return true;
}

} // namespace veltrona
