/*
 * Builds the database that ships with the program and fills it with its fixed rows.
 * CreateDeliveredDatabase opens a new file with create set, opens one CBatch, runs CreateSchema
 * and then SeedDeliveredRows, and commits before closing. SeedDeliveredRows writes the regulation
 * rows, then the value lists, then runs the two upgrade helpers, and writes the Standard and
 * Version rows last. The ids written here are literals, so each table's ids must stay unique, and
 * the ids the Standard row names must match rows seeded before it.
 */
#include "core/delivered_database.h"

#include "core/engine/database.h"
#include "core/record_insert.h"
#include "core/records.h"
#include "core/schema.h"
#include "core/upgrade/blank_list_rows.h"
#include "core/upgrade/delivered_schemes.h"
#include "core/upgrade/seeded_limits.h"

#include <filesystem>

namespace veltrona {

namespace {

void SeedRegulations(CDatabase& db) {
    CZTVT base;
    base.ZTVT_ID = 0;
    base.Vorschrift = "ZTVT - StB 95";
    base.Fassung = "98";
    base.ED_ATS = 2.5f;
    base.AD_ATS = 10.0f;
    InsertRecord(db, base);
    // The copy keeps Fassung and AD_ATS from base; only the id, the Vorschrift and ED_ATS differ.
    CZTVT asphaltBase = base;
    asphaltBase.ZTVT_ID = 1;
    asphaltBase.Vorschrift = "ZTVT - StB 95 (Asphaltoberbau)";
    asphaltBase.ED_ATS = 3.0f;
    InsertRecord(db, asphaltBase);

    // These rows take ids 0 to 5 and the CZTVA row below takes 6, so the seven ids stay distinct.
    InsertRecord(db, SeededAsphaltRow(0, "ZTV Asphalt - StB 07", "07", kLimitsAsphalt07, 0));
    InsertRecord(db, SeededAsphaltRow(1, "ZTV Asphalt - StB 07 (Asphaltoberbau)", "07", kLimitsAsphalt07, 1));
    InsertRecord(db,
                 SeededAsphaltRow(2, "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)", "13", kLimitsAsphalt07, 1));
    InsertRecord(db, SeededAsphaltRow(3, "ZTV Asphalt - StB 07 / 13", "13", kLimitsAsphalt07, 1));
    InsertRecord(
        db, SeededAsphaltRow(4, "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)", "13", kLimitsAsphalt07, 1));
    InsertRecord(db, SeededAsphaltRow(5, "ZTV LW 16", "16", kLimitsLW16, 1));
    CZTVA bea;
    bea.ZTV_Asphalt_ID = 6;
    bea.Vorschrift = "ZTV BEA";
    bea.Fassung = "09/13";
    bea.AD_GR_DE = 10.0f;
    bea.AD_KL_DE3 = 15.0f;
    bea.AD_KL_DE4 = 15.0f;
    // Points at the CZTVT row inserted above with ZTVT_ID 0.
    bea.def_ZTVT_ID = 0;
    InsertRecord(db, bea);

    CTPD old;
    old.TPD_ID = 0;
    old.Vorschrift = "TPD - StB 89";
    old.Fassung = "89";
    InsertRecord(db, old);
    CTPD current;
    current.TPD_ID = 1;
    current.Vorschrift = "TP D-StB 12";
    current.Fassung = "12";
    InsertRecord(db, current);
}

void SeedValueLists(CDatabase& db) {
    const char* const counterPoles[] = {"AL 30x50",     "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33",
                                        "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30",  "ST RO 30"};
    // Counter poles are numbered from 1, so "AL 30x50" is 1 and "ST RO 30" is 10; the measuring
    // methods below start again at 0.
    std::int16_t id = 1;
    for (const char* name : counterPoles) {
        CGegenpol pole;
        pole.Gegenpol = name;
        pole.Gegenpol_ID = id++;
        InsertRecord(db, pole);
    }
    const char* const methods[] = {"elektromagnetisch", "Wirbelstromverfahren", "Puls-Induktionsverfahren",
                                   "Nivellement"};
    id = 0;
    for (const char* name : methods) {
        CMessmethode method;
        method.Messmethode = name;
        method.Messmethode_ID = id++;
        InsertRecord(db, method);
    }
    // The default place of sheets and evaluations: a blank entry, so that no record names a
    // place before the user has entered one.
    COrt place;
    place.Ort_ID = 0;
    place.Ort = " ";
    InsertRecord(db, place);
    CQSNr blank;
    blank.QSNr_ID = 0;
    blank.QSNr = " ";
    InsertRecord(db, blank);
    CWaehrung euro;
    euro.Waehrungs_ID = 1;
    euro.Waehrung = "EUR";
    InsertRecord(db, euro);
}

void SeedStandardAndVersion(CDatabase& db) {
    CStandard defaults;
    // Each id matches a row seeded before this one: ZTVT 1 is asphaltBase, TPD 1 is "TP D-StB 12",
    // Gegenpol 1 is "AL 30x50", QSNr 0 is the blank row and Waehrung 1 is "EUR".
    defaults.ZTVA_ID = 3;
    defaults.ZTVT_ID = 1;
    defaults.TPD_ID = 1;
    defaults.Gegenpol_ID = 1;
    defaults.QSNr_ID = 0;
    defaults.BaulosTyp = 1;
    defaults.Waehrungs_ID = 1;
    defaults.Einzel_DS = defaults.Einzel_BS = defaults.Einzel_TS = true;
    defaults.Mittel_DS = defaults.Mittel_BS = defaults.Mittel_TS = true;
    defaults.EP_berechnen = true;
    InsertRecord(db, defaults);
    CVersion version;
    version.VersNr = "4.0";
    version.Datum = "2020-09-09 00:00:00";
    InsertRecord(db, version);
}

} // namespace

void CreateSchema(CDatabase& db) {
    // Tables are created in the order Schema() returns them, and each table's indexes directly
    // after it.
    for (const TableDef& table : Schema()) {
        db.Execute(CreateTableSql(table));
        for (const std::string& sql : CreateIndexSql(table))
            db.Execute(sql);
    }
}

void SeedDeliveredRows(CDatabase& db) {
    SeedRegulations(db);
    SeedValueLists(db);
    AddMissingBlankListRows(db);
    AddSchemesWhereNone(db);
    // The Standard and Version rows come last, after every row whose id the Standard row names.
    SeedStandardAndVersion(db);
}

void CreateDeliveredDatabase(const std::string& path, const std::string& password) {
    CDatabase db;
    db.Open(path, password, /*create=*/true);
    // Without a Commit, the rows of this batch are rolled back, either by CBatch's destructor when
    // an exception leaves early, or by CDatabase::Close.
    CBatch batch(db);
    CreateSchema(db);
    SeedDeliveredRows(db);
    // The commit must come before Close, because Close rolls back any batch still open.
    batch.Commit();
    db.Close();
}

} // namespace veltrona
