// Construction works stored through the record layer for the benchmarks of the evaluation:
// 100,000 measured rows on 50 sheets with 40 objects (surface, binder and base course, a
// missing value and a remark now and then, the missing-value rule switched on), and the same
// number of rows on one long sheet.
#pragma once

#include "core/db.h"

#include <string>

namespace veltrona {

constexpr int kLargeWorkSheets = 50;
constexpr int kLargeWorkRowsPerSheet = 2000;
constexpr int kLargeWorkObjects = 40;

// Returns the ID of the construction work.
inline int BuildLargeWork(CDb& db) {
    CZTVA asphalt;
    asphalt.Vorschrift = "ZTV Asphalt-StB";
    asphalt.Fassung = "07/13";
    asphalt.ED_DE = 25;
    asphalt.ED_DEBI = 20;
    asphalt.ED_DEBIATS = 10;
    asphalt.AD_KL_DE = 10;
    db.Add(asphalt);
    CZTVT base;
    base.Vorschrift = "ZTV T-StB";
    base.ED_ATS = 1.5f;
    base.AD_ATS = 5;
    db.Add(base);
    CBaumassnahme project;
    db.Add(project);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(asphalt.ZTV_Asphalt_ID);
    work.ZTVT_ID = static_cast<std::int16_t>(base.ZTVT_ID);
    work.Deckschicht_ID = 5;
    work.Binderschicht_ID = 3;
    work.Tragschicht_ID = 4;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 10.0f;
    work.Station_Anfang = 0;
    work.Station_Ende = 100;
    work.PlusNotation = true;
    work.SpAuswertung = 2; // LSA: the missing-value rule runs too
    db.Add(work);

    CBatch batch(db.Database());
    int number = 1;
    for (int s = 0; s < kLargeWorkSheets; ++s) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = static_cast<std::int16_t>(s + 1);
        sheet.MessType1 = 1; // DS
        sheet.MessType2 = 3; // DS+BS
        sheet.MessType3 = 7; // DS+BS+TS1
        db.Add(sheet);
        for (int r = 0; r < kLargeWorkRowsPerSheet; ++r, ++number) {
            CMessung row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = static_cast<float>(number);
            row.Station = static_cast<float>(number) * 0.001f; // one metre apart
            row.Schicht1 = number % 97 == 0 ? -1.0f : 3.5f + static_cast<float>(number % 11) * 0.1f;
            row.Schicht2 = 12.0f + static_cast<float>(number % 7) * 0.1f;
            row.Schicht3 = 22.0f + static_cast<float>(number % 13) * 0.1f;
            row.Bemerkungen = number % 50 == 0 ? "Bemerkung" : "";
            bool written = false;
            db.StoreMessung(row, work.Bauleistung_ID, CMesspunktSatz{}, written);
        }
    }
    for (int o = 0; o < kLargeWorkObjects; ++o) {
        CBLObjekt object;
        object.Bauleistung_ID = work.Bauleistung_ID;
        object.LfdNr = static_cast<std::int16_t>(o + 1);
        object.Name = "Objekt " + std::to_string(o + 1);
        object.Station_Anfang = 2.0f + static_cast<float>(o) * 2.4f;
        object.Station_Ende = object.Station_Anfang + 0.05f;
        object.Messwerte_erfassen = o % 2 == 0;
        db.Add(object);
    }
    batch.Commit();
    return work.Bauleistung_ID;
}

constexpr int kLongSheetRows = 100000;

// One sheet of kLongSheetRows rows, as a device file of a long road gives it: surface and
// binder course, positions "li ; re" (two rows per station, 50 m apart), no objects.
inline int BuildLongSheetWork(CDb& db) {
    CZTVA asphalt;
    asphalt.Vorschrift = "ZTV Asphalt-StB";
    asphalt.Fassung = "07/13";
    asphalt.ED_DE = 25;
    asphalt.ED_DEBI = 20;
    db.Add(asphalt);
    CLZA positions;
    positions.LZA = "li ; re";
    const int positionsId = db.FindOrAddListRow(positions);
    CBaumassnahme project;
    db.Add(project);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(asphalt.ZTV_Asphalt_ID);
    work.LZA_ID = static_cast<std::int16_t>(positionsId);
    work.Deckschicht_ID = 5;
    work.Binderschicht_ID = 3;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Station_Anfang = 0;
    work.Station_Ende = static_cast<float>(kLongSheetRows / 2) * 0.05f;
    work.PlusNotation = true;
    db.Add(work);

    CBatch batch(db.Database());
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work.Bauleistung_ID;
    sheet.LfdNr = 1;
    sheet.Station_Anfang = work.Station_Anfang;
    sheet.Station_Ende = work.Station_Ende;
    sheet.MessType1 = 1; // DS
    sheet.MessType2 = 3; // DS+BS
    db.Add(sheet);
    for (int number = 1; number <= kLongSheetRows; ++number) {
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = static_cast<float>(number);
        row.Station = static_cast<float>((number - 1) / 2) * 0.05f;
        row.LZA = number % 2 == 1 ? "li" : "re";
        row.Schicht1 = number % 97 == 0 ? -1.0f : 3.5f + static_cast<float>(number % 11) * 0.1f;
        row.Schicht2 = 12.0f + static_cast<float>(number % 7) * 0.1f;
        row.Bemerkungen = number % 50 == 0 ? "Bemerkung" : "";
        bool written = false;
        db.StoreMessung(row, work.Bauleistung_ID, CMesspunktSatz{}, written);
    }
    batch.Commit();
    return work.Bauleistung_ID;
}

} // namespace veltrona
