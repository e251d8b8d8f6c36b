/*
 * Fills a database with one project that uses every record kind an archive carries, and renders a
 * whole database as text for before-and-after comparisons. AddArchiveProject adds each parent with
 * db.Add and then reads its ID to link the children, so parents go in first: project, works,
 * deduction setting, objects, billing area, sheets, then points with their rows. Value-list
 * references go through ListId, which reuses a matching row or adds one. DatabaseSnapshot reads
 * every table that Schema() lists and does not depend on the builder.
 */
#include "tests/exchange/archive_fixture.h"

#include "tests/support/builders.h"

#include <gtest/gtest.h>

namespace veltrona::test {

namespace {

// Looks up or adds the value-list row equal to record and narrows its ID to the 16-bit fields that
// hold such references; a negative ID is reported as a test failure but is still returned,
// narrowed.
template <class R> std::int16_t ListId(CDb& db, R record) {
    const int id = db.FindOrAddListRow(record);
    EXPECT_GE(id, 0);
    return static_cast<std::int16_t>(id);
}

// Wraps a position text in a CLZA record so that ListId can look it up or add it.
CLZA Scheme(const std::string& text) {
    CLZA scheme;
    scheme.LZA = text;
    return scheme;
}

// Adds a measuring point of the given work and a measured row with the same running number on the
// given sheet. The layer areas have binary-exact fractions such as 10.5, 11.25 and 12.125, so they
// can be written as short decimals without rounding.
void AddPointAndRow(CDb& db, int workId, int sheetId, float lfdNr, float station, const std::string& lza,
                    std::vector<float> values) {
    CMesspunktSatz point;
    point.Bauleistung_ID = workId;
    point.LfdNr = lfdNr;
    point.Station = station;
    point.LZA = lza;
    point.Flaeche_TS = 10.5f;
    point.Flaeche_BS = 11.25f;
    point.Flaeche_DS = 12.125f;
    point.Flaeche_Decke = 13;
    point.Flaeche_Gesamt = 14;
    point.Flaeche_TS2 = 15;
    // The remark comes from ten times the running number: 2.5 gives "Punkt 25" and 2 gives "Punkt
    // 20".
    point.Bemerkungen = "Punkt " + std::to_string(static_cast<int>(lfdNr * 10));
    EXPECT_TRUE(db.Add(point));
    CMessung row = test::MakeMessung(sheetId, lfdNr, std::move(values));
    // The remark holds the field separator ';' and a tab, which an export has to carry through
    // unchanged.
    row.Bemerkungen = "Zeile;mit\tZeichen";
    // Levelling heights and the position are not carried by archives.
    row.HoeheDecke = 101.5;
    row.Hoehe3 = 99.25;
    row.LageZurAchse = 3;
    EXPECT_TRUE(db.Add(row));
}

} // namespace

int AddArchiveProject(CDb& db) {
    CAG client;
    // The client lines hold ';', a tab and CR LF, and the contractor line holds umlauts, so
    // archive texts must survive every separator.
    client.AG1 = "Stadt Nord; Tiefbauamt";
    client.AG2 = "Abteilung\tStraßen";
    client.AG3 = "Rathausplatz 1\r\n12345 Nord";
    CAN contractor;
    contractor.AN1 = "Bau GmbH";
    contractor.AN3 = "Ömer & Söhne";

    CBaumassnahme project;
    project.Name = kArchiveProjectName;
    project.Auftraggeber_ID = ListId(db, client);
    project.Auftragnehmer_ID = ListId(db, contractor);
    project.Kostenstelle = "KST 4711";
    project.OZ1 = "1.1";
    project.OZ2 = "1.2";
    project.OZ3 = "1.3";
    project.OZ4 = "1.4";
    project.OZ5 = "1.5";
    // The remark holds a newline and the literal "{#SK#}"; the file-information test shows how it
    // comes back.
    project.Bemerkungen = "Erste Zeile\nzweite Zeile mit {#SK#} wörtlich";
    EXPECT_TRUE(db.Add(project));

    CGeraetetyp device;
    device.Geraetetyp = "MIT-SCAN";
    device.Geraetename = "T2";
    device.Lastcalib = "01.02.2020";
    device.Info = "Seriennr. 17";
    CQSNr qs;
    qs.QSNr = "QS 17";
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "BL 1 Fahrbahn";
    work.Auftraggeber_ID = project.Auftraggeber_ID;
    work.Auftragnehmer_ID = project.Auftragnehmer_ID;
    work.Kostenstelle = "KST 1";
    work.OZ1 = "01";
    work.OZ2 = "02";
    work.OZ3 = "03";
    work.OZ4 = "04";
    work.OZ5 = "05";
    // Both works share this position scheme, and the position tests in the import tests correct
    // it.
    work.LZA_ID = ListId(db, Scheme("links ; Mitte ; rechts"));
    work.QSNr_ID = ListId(db, qs);
    work.ProfilNr = false;
    work.PlusNotation = true;
    work.GrossesBaulos = true;
    work.autom_Berechnung = true;
    work.Station_Anfang = 1.2f;
    work.Station_Ende = 2.75f;
    work.Station_Abstand = 50;
    work.Deckschicht_ID = 21; // "PA 8"
    work.Binderschicht_ID = 3;
    work.Tragschicht_ID = 4;
    work.Tragschicht2_ID = 9;
    work.Fundschicht_ID = 2;
    work.Soll_Deckschicht = 4;
    work.Soll_Abi1 = 5.5f;
    work.Soll_Abi2 = 0;
    work.Soll_Tragschicht = 10;
    work.Soll_Tragschicht2 = 8;
    work.Soll_Fundschicht = 20;
    work.AD_Deckschicht = 3.5f;
    work.AD_Tragschicht = 9.25f;
    work.AD_Tragschicht2 = 7;
    work.AD_Fundchicht = 18;
    work.Geraetetyp_ID = ListId(db, device);
    work.Gegenpol_ID = 1;
    work.Messmethode_ID = 1;
    work.Auswertungsort = "Nordstadt";
    work.Auswertungsdatum = 1600000000;
    work.Bemerkungen = "Bemerkung;Bauleistung";
    work.Rautiefe = 0.7f;
    work.RautiefeOK = true;
    work.BaulosTyp = 3;
    work.BaulosM2 = 6500.5f;
    // 16 | 2 is 18, which sets two flag bits together.
    work.Flags = 16 | 2;
    work.Name_OB1 = "OB eins";
    work.Soll_OB1 = 2.5f;
    work.Ist_OB1 = 2.25f;
    work.AD_OB1 = 0.75f;
    work.AD_Ort = "Südstadt";
    work.AD_Datum = 1600086400;
    work.AD_Bemerk1 = "Abzug 1";
    work.AD_Bemerk12 = "Abzug 12";
    work.ZTVT_ID = 1;
    work.ZTV_Asphalt_ID = 3;
    work.TPD_ID = 1;
    work.SpAuswertung = 2;
    EXPECT_TRUE(db.Add(work));

    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = work.Bauleistung_ID;
    deduction.Ausgleich_nur1Schicht = false;
    deduction.AEP_TS = 12.5f;
    deduction.AEP_TS2 = 13.75f;
    deduction.AEP_BS = 14;
    deduction.AEP_DS = 15.25f;
    deduction.Flaeche_GesamtesLos = 7000;
    deduction.Flaeche_TS = 6000;
    deduction.Flaeche_Decke = 6500.5f;
    deduction.Teilflaeche_DeckePlusTS = 100.25f;
    deduction.Waehrungs_ID = 1;
    deduction.Einzel_DS = deduction.Mittel_DS = deduction.Einzel_TS2 = deduction.EP_berechnen = true;
    deduction.Anz_DS = 3;
    deduction.Anz_Gesamt = 12;
    EXPECT_TRUE(db.Add(deduction));

    // The second work sets only a name, the shared scheme and one layer with its target, so the
    // archive also carries a work with few references.
    CBauleistung bare;
    bare.Baumassnahme_ID = project.Baumassnahme_ID;
    bare.Name = "BL 2 Radweg";
    bare.LZA_ID = work.LZA_ID;
    bare.Tragschicht2_ID = 2; // "TDS"
    bare.Soll_Tragschicht2 = 6;
    EXPECT_TRUE(db.Add(bare));

    // Object 1 spans stations 1.3 to 1.35 and object 2 spans 2.6 to 2.65; only object 1 records
    // measured values.
    for (std::int16_t number : {1, 2}) {
        CBLObjekt object;
        object.Bauleistung_ID = work.Bauleistung_ID;
        object.LfdNr = number;
        object.Name = number == 1 ? "Brücke" : "Einmündung; Ost";
        object.Station_Anfang = 1.3f * number;
        object.Station_Ende = 1.3f * number + 0.05f;
        object.LZA = "links";
        object.Messwerte_erfassen = number == 1;
        EXPECT_TRUE(db.Add(object));
    }

    CAG areaClient;
    areaClient.AG1 = "Kreis Süd";
    CAbrBereich area;
    area.Bauleistung_ID = work.Bauleistung_ID;
    area.LfdNr_von = 1;
    area.LfdNr_bis = 3.5f;
    area.Auftraggeber_ID = ListId(db, areaClient);
    area.Auftragnehmer_ID = project.Auftragnehmer_ID;
    area.Kostenstelle = "KST Bereich";
    area.OZ1 = "B1";
    area.Station_Anfang = 1.2f;
    area.Station_Ende = 1.45f;
    area.Bemerkungen = "Bereich\teins";
    EXPECT_TRUE(db.Add(area));

    CGegenpol pole;
    pole.Gegenpol = "AL 30x60";
    // Adds a sheet of workId and returns its ID. types needs at least five entries, because
    // indexes 0 to 4 are read without a check. withDevice copies the work's device; withPoles sets
    // counter-pole 1 to ID 1 and counter-pole 3 to the looked-up "AL 30x60" row. The date is
    // offset by the sheet number, so the sheets differ.
    auto addSheet = [&](int workId, std::int16_t number, std::vector<std::uint8_t> types, bool withDevice,
                        bool withPoles) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = workId;
        sheet.LfdNr = number;
        sheet.Teilleistung1 = "DS";
        sheet.Teilleistung2 = "BS";
        sheet.Station_Anfang = 1.2f;
        sheet.Station_Ende = 1.5f;
        sheet.Ort = "Nordstadt";
        sheet.aufgestellt_am = 1600000000 + number;
        sheet.Bemerkungen = "Blatt " + std::to_string(number);
        sheet.LastKalDate = 1500000000;
        sheet.PruefOK = true;
        sheet.MessType1 = types[0];
        sheet.MessType2 = types[1];
        sheet.MessType3 = types[2];
        sheet.MessType4 = types[3];
        sheet.MessType5 = types[4];
        if (withDevice)
            sheet.GeraeteTyp_ID = work.Geraetetyp_ID;
        if (withPoles) {
            sheet.Gegenpol1 = 1;
            sheet.Gegenpol3 = ListId(db, pole);
        }
        EXPECT_TRUE(db.Add(sheet));
        return sheet.Aufmassblatt_ID;
    };
    // The first work gets sheets 1 and 2, while the bare work has its own sheet 1, so sheet
    // numbers repeat across works.
    const int sheet1 = addSheet(work.Bauleistung_ID, 1, {1, 2, 12, 16, 0}, true, true);
    const int sheet2 = addSheet(work.Bauleistung_ID, 2, {3, 0, 0, 0, 0}, true, false);
    const int sheet3 = addSheet(bare.Bauleistung_ID, 1, {8, 0, 0, 0, 0}, false, false);

    // The first work gets four points, including the fractional running number 2.5, and the bare
    // work gets one.
    AddPointAndRow(db, work.Bauleistung_ID, sheet1, 1, 1.2f, "links", {4.1f, 5.5f, 18.3f, 20, 0});
    AddPointAndRow(db, work.Bauleistung_ID, sheet1, 2, 1.25f, "rechts", {-1, 5.2f, 0, 0, 0});
    AddPointAndRow(db, work.Bauleistung_ID, sheet1, 2.5f, 1.275f, "Mitte", {3.9f, 0, 0, 0, 0});
    AddPointAndRow(db, work.Bauleistung_ID, sheet2, 3, 1.3f, "links", {9.6f, 0, 0, 0, 0});
    AddPointAndRow(db, bare.Bauleistung_ID, sheet3, 1, 0.1f, "Mitte", {6.2f, 0, 0, 0, 0});
    return project.Baumassnahme_ID;
}

// Lists each table of Schema() under its bracketed name, with one line per row in rowid order and
// every column as text followed by '|'. Two snapshots match only when the same rows sit in the
// same rowid order.
std::string DatabaseSnapshot(CDb& db) {
    std::string snapshot;
    for (const TableDef& table : Schema()) {
        snapshot += "[" + table.name + "]\n";
        CStatement rows = db.Database().Prepare("SELECT * FROM " + QuoteName(table.name) + " ORDER BY rowid");
        while (rows.Step()) {
            for (int i = 0; i < rows.ColumnCount(); ++i)
                snapshot += AsText(rows.Column(i)) + "|";
            snapshot += "\n";
        }
    }
    return snapshot;
}

} // namespace veltrona::test
