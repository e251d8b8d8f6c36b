// A project of one construction work with many measured rows and their measuring points,
// written straight into a fresh delivered database; the archive benchmarks share it.
#pragma once

#include "core/db.h"
#include "core/delivered_database.h"
#include "core/record_insert.h"

#include <string>

namespace veltrona {

inline CMessung LargeProjectRow(int sheetId, int n) {
    CMessung row;
    row.Aufmassblatt_ID = sheetId;
    row.LfdNr = static_cast<float>(n + 1);
    row.Schicht1 = 4.0f + static_cast<float>(n % 10) * 0.1f;
    row.Schicht2 = 12.0f;
    row.Bemerkungen = n % 50 == 0 ? "Riss; nachmessen" : "";
    return row;
}

inline CMesspunktSatz LargeProjectPoint(int workId, int n) {
    CMesspunktSatz point;
    point.Bauleistung_ID = workId;
    point.LfdNr = static_cast<float>(n + 1);
    point.Station = static_cast<float>(n) * 0.02f;
    point.LZA = "links";
    return point;
}

// Project 0 with work 0 "Fahrbahn" of sheets sheets with rowsPerSheet rows each, written raw.
inline void BuildLargeProject(const std::string& path, int sheets, int rowsPerSheet) {
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CDatabase db;
    db.Open(path, CDb::DefaultPassword());
    CBatch batch(db);
    CBaumassnahme project;
    project.Baumassnahme_ID = 0;
    project.Name = "Großprojekt";
    InsertRecord(db, project);
    // The work's scheme (LZA_ID 0) takes the place of the delivered entry 0.
    db.Execute("DELETE FROM Lage_zur_Achse WHERE LZA_ID = 0");
    CLZA scheme;
    scheme.LZA_ID = 0;
    scheme.LZA = "links ; rechts";
    InsertRecord(db, scheme);
    CBauleistung work;
    work.Bauleistung_ID = 0;
    work.Baumassnahme_ID = 0;
    work.Name = "Fahrbahn";
    InsertRecord(db, work);
    for (int s = 0; s < sheets; ++s) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = s;
        sheet.Bauleistung_ID = 0;
        sheet.LfdNr = static_cast<std::int16_t>(s + 1);
        sheet.MessType1 = 1;
        InsertRecord(db, sheet);
        for (int r = 0; r < rowsPerSheet; ++r) {
            const int n = s * rowsPerSheet + r;
            InsertRecord(db, LargeProjectRow(s, n));
            InsertRecord(db, LargeProjectPoint(0, n));
        }
    }
    batch.Commit();
}

} // namespace veltrona
