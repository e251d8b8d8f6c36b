// Record lines of every kind: what is written comes back, field by field, and the rules for
// old and incomplete lines.
#include "core/db.h"
#include "exchange/archive_records.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace veltrona {
namespace {

// Every column set to a value of its own: texts hold ";" so that escaping is exercised, reals
// are multiples of 0.5 so that "%.1f" keeps them, flags alternate.
template <class R> R Filled(int seed) {
    // The record starts from its defaults, and every column is then overwritten in the order
    // ForEachColumn visits it. The counter starts at seed, so with seed 0 the first column sees i
    // = 1: a bool gets true (1 % 3 != 0), a real gets 0.5, an integer gets 2 and a text gets
    // "T<name>;1". Different seeds, such as 20 and 30 for client and contractor, give the records
    // of one line different values.
    R record;
    int i = seed;
    record.ForEachColumn([&](const char* name, ColumnType, auto& member) {
        using T = std::decay_t<decltype(member)>;
        // The counter is raised before use, so a record filled with seed s begins at s + 1.
        ++i;
        // bool is tested first because it is also an integral type; otherwise flags would fall
        // into the integer branch and get i % 100 + 1.
        if constexpr (std::is_same_v<T, bool>)
            member = i % 3 != 0;
        else if constexpr (std::is_floating_point_v<T>)
            member = static_cast<T>(i * 0.5);
        else if constexpr (std::is_integral_v<T>)
            member = static_cast<T>(i % 100 + 1);
        else
            member = std::string("T") + name + ";" + std::to_string(i);
    });
    return record;
}

// Sets the columns that a line does not carry back to a fresh record's values.
template <class R> void Uncarried(R& record, std::initializer_list<const char*> columns) {
    // Whole records are compared with ==. Copying defaults into the columns a line has no field
    // for makes that comparison check the carried columns exactly and the others against what a
    // reader leaves untouched.
    const R fresh;
    for (const char* column : columns)
        SetColumnValue(record, column, ColumnValue(fresh, column));
}

// Writes the record, parses the text back as a line, checks the field count against the kind's
// constant and returns what the reader makes of it.
template <class Record, class Write, class Read>
Record RoundTrip(const Record& record, Write write, Read read, std::size_t fields) {
    const std::string line = write(record);
    const CArchiveLine parsed(line);
    // EXPECT rather than ASSERT lets the read and the field-by-field comparisons still run after a
    // wrong count, and streams the line into the failure message.
    EXPECT_EQ(parsed.FieldCount(), fields) << line;
    return read(parsed);
}

TEST(ArchiveRecords, ProjectObjectAreaPointAndRowComeBackWhole) {
    // One project line carries three records: the project, its client and its contractor.
    CArchiveProjekt project{Filled<CBaumassnahme>(0), Filled<CAG>(20), Filled<CAN>(30)};
    const CArchiveProjekt projectBack = RoundTrip(project, WriteProjektLine, ReadProjektLine, kProjektFields);
    // Identifiers and the created and changed timestamps are not written, so the expected project
    // keeps a fresh record's values there.
    Uncarried(project.project,
              {"Baumassnahme_ID", "Auftraggeber_ID", "Auftragnehmer_ID", "angelegt_am", "geaendert_am"});
    Uncarried(project.client, {"Auftraggeber_ID"});
    Uncarried(project.contractor, {"Auftragnehmer_ID"});
    EXPECT_EQ(projectBack.project, project.project);
    EXPECT_EQ(projectBack.client, project.client);
    EXPECT_EQ(projectBack.contractor, project.contractor);

    // A negative old work id is used to show that the sign survives the line.
    CArchiveObjekt object{-7, Filled<CBLObjekt>(0)};
    const CArchiveObjekt objectBack = RoundTrip(object, WriteObjektLine, ReadObjektLine, kObjektFields);
    Uncarried(object.object, {"Bauleistung_ID"});
    EXPECT_EQ(objectBack.oldWorkId, -7);
    EXPECT_EQ(objectBack.object, object.object);

    CArchiveAbrBereich area{3, Filled<CAbrBereich>(0), Filled<CAG>(40), Filled<CAN>(50)};
    const CArchiveAbrBereich areaBack =
        RoundTrip(area, WriteAbrBereichLine, ReadAbrBereichLine, kAbrBereichFields);
    Uncarried(area.area, {"Bauleistung_ID", "AbrBer_ID", "Auftraggeber_ID", "Auftragnehmer_ID", "angelegt_am",
                          "geaendert_am"});
    Uncarried(area.client, {"Auftraggeber_ID"});
    Uncarried(area.contractor, {"Auftragnehmer_ID"});
    EXPECT_EQ(areaBack.oldWorkId, 3);
    EXPECT_EQ(areaBack.area, area.area);
    EXPECT_EQ(areaBack.client, area.client);
    EXPECT_EQ(areaBack.contractor, area.contractor);

    CArchiveMesspunkt point{4, Filled<CMesspunktSatz>(0)};
    const CArchiveMesspunkt pointBack =
        RoundTrip(point, WriteMesspunktLine, ReadMesspunktLine, kMesspunktFields);
    Uncarried(point.point, {"Bauleistung_ID"});
    EXPECT_EQ(pointBack.oldWorkId, 4);
    EXPECT_EQ(pointBack.point, point.point);

    CArchiveMessung row{5, Filled<CMessung>(0)};
    row.row.Schicht2 = -1; // missing value
    const CArchiveMessung rowBack = RoundTrip(row, WriteMessungLine, ReadMessungLine, kMessungFields);
    // Levelling heights and the position are not carried: a new row's values come back.
    Uncarried(row.row, {"Aufmassblatt_ID", "HoeheDecke", "HoeheDeckbuch", "Hoehe3", "Hoehe4", "Hoehe5",
                        "LageZurAchse"});
    // The read row comes back with station 0 rather than the filled value, so the expected row is
    // set to match.
    row.row.Station = 0;
    EXPECT_EQ(rowBack.oldSheetId, 5);
    EXPECT_EQ(rowBack.row, row.row);
}

TEST(ArchiveRecords, SheetComesBackWithItsDeviceAndCounterPoleTexts) {
    // The arguments are old work id 8, old sheet id 9, the sheet, a device and the device flag.
    // The counter-pole texts include one holding ";" and empty ones between filled ones, so
    // escaping and empty fields keep their places.
    CArchiveAufmassblatt sheet{
        8, 9, Filled<CAufmassblatt>(0), Filled<CGeraetetyp>(60), true, {"P1;", "", "P3", "", "P5"}};
    // These measurement types are set to 0 and 31 so that both values must survive writing and
    // reading.
    sheet.sheet.MessType1 = 0;
    sheet.sheet.MessType5 = 31;
    const CArchiveAufmassblatt back =
        RoundTrip(sheet, WriteAufmassblattLine, ReadAufmassblattLine, kAufmassblattFields);
    // The five Gegenpol columns of the sheet are uncarried; their texts travel in the separate
    // gegenpol array checked below.
    Uncarried(sheet.sheet, {"Aufmassblatt_ID", "Bauleistung_ID", "angelegt_am", "geaendert_am",
                            "Teilleistung1_ID", "Teilleistung2_ID", "Teilleistung3_ID", "GeraeteTyp_ID",
                            "Gegenpol1", "Gegenpol2", "Gegenpol3", "Gegenpol4", "Gegenpol5"});
    Uncarried(sheet.device, {"Geraetetyp_ID"});
    EXPECT_EQ(back.oldWorkId, 8);
    EXPECT_EQ(back.oldId, 9);
    EXPECT_EQ(back.sheet, sheet.sheet);
    EXPECT_EQ(back.device, sheet.device);
    EXPECT_TRUE(back.deviceGiven);
    EXPECT_EQ(back.gegenpol, sheet.gegenpol);
}

TEST(ArchiveRecords, MeasurementTypeZeroStaysAndOnlyEmptyOrInvalidTakesTheDefault) {
    // Fields 13 to 17; the defaults of a new sheet are 1, 3, 11, 15, 31.
    const CArchiveAufmassblatt back = ReadAufmassblattLine(CArchiveLine("0;0;1;;;;;;;;;;;0;;256;-1;7"));
    EXPECT_EQ(back.sheet.MessType1, 0);
    EXPECT_EQ(back.sheet.MessType2, 3);
    EXPECT_EQ(back.sheet.MessType3, 11);
    EXPECT_EQ(back.sheet.MessType4, 15);
    EXPECT_EQ(back.sheet.MessType5, 7);
    EXPECT_FALSE(back.deviceGiven);
}

CArchiveBauleistung FullWork() {
    CArchiveBauleistung work;
    work.oldId = 12;
    work.work = Filled<CBauleistung>(0);
    // The layer ids are set by hand rather than filled, so the layer texts written for them are
    // fixed values that the next test checks.
    work.work.Deckschicht_ID = 21;
    work.work.Binderschicht_ID = 3;
    work.work.Tragschicht_ID = 4;
    work.work.Tragschicht2_ID = 9;
    work.work.Fundschicht_ID = 2;
    work.client = Filled<CAG>(300);
    work.contractor = Filled<CAN>(310);
    // Both texts hold ";" so that the line must escape them to keep its field positions.
    work.lza = "links ; rechts";
    work.qsnr = "QS;1";
    work.device = Filled<CGeraetetyp>(320);
    work.gegenpol = "AL 30x50";
    work.messmethode = "Nivellement";
    work.ztvt = Filled<CZTVT>(330);
    work.ztva = Filled<CZTVA>(340);
    work.tpd = Filled<CTPD>(370);
    work.deduction = Filled<CAbzugsberechnung>(400);
    work.waehrung = "EUR";
    return work;
}

TEST(ArchiveRecords, ConstructionWorkComesBackFieldByField) {
    CArchiveBauleistung work = FullWork();
    const CArchiveBauleistung back =
        RoundTrip(work, WriteBauleistungLine, ReadBauleistungLine, kBauleistungFields);
    // Beyond ids and timestamps, LZA_Typ is not carried back either.
    Uncarried(work.work, {"Bauleistung_ID", "Baumassnahme_ID", "Auftraggeber_ID", "Auftragnehmer_ID",
                          "ZTVT_ID", "ZTV_Asphalt_ID", "TPD_ID", "LZA_ID", "QSNr_ID", "Gegenpol_ID",
                          "Geraetetyp_ID", "Messmethode_ID", "angelegt_am", "geaendert_am", "LZA_Typ"});
    Uncarried(work.client, {"Auftraggeber_ID"});
    Uncarried(work.contractor, {"Auftragnehmer_ID"});
    Uncarried(work.device, {"Geraetetyp_ID"});
    Uncarried(work.ztvt, {"ZTVT_ID"});
    Uncarried(work.ztva, {"ZTV_Asphalt_ID"});
    // eigene_Def of the TPD record and Waehrungs_ID and Anz_TS2 of the deduction come back as
    // fresh values, not as written.
    Uncarried(work.tpd, {"TPD_ID", "eigene_Def"});
    Uncarried(work.deduction, {"Bauleistung_ID", "Waehrungs_ID", "Anz_TS2"});
    EXPECT_EQ(back.oldId, 12);
    EXPECT_EQ(back.work, work.work);
    EXPECT_EQ(back.client, work.client);
    EXPECT_EQ(back.contractor, work.contractor);
    EXPECT_EQ(back.lza, work.lza);
    EXPECT_EQ(back.qsnr, work.qsnr);
    EXPECT_EQ(back.device, work.device);
    EXPECT_EQ(back.gegenpol, work.gegenpol);
    EXPECT_EQ(back.messmethode, work.messmethode);
    EXPECT_EQ(back.ztvt, work.ztvt);
    EXPECT_EQ(back.ztva, work.ztva);
    EXPECT_EQ(back.tpd, work.tpd);
    EXPECT_EQ(back.deduction, work.deduction);
    EXPECT_EQ(back.waehrung, work.waehrung);
}

TEST(ArchiveRecords, ConstructionWorkFieldsWithRulesOfTheirOwn) {
    CArchiveBauleistung work = FullWork();
    work.work.Deckschicht_ID = 0; // absent layer: its target is left empty
    work.work.Soll_Abi2 = 0;      // depends on its value only
    work.work.AD_Abi1 = 0;        // a deduction thickness of 0 is left empty
    work.work.Fundschicht_ID = 3;
    // Replaces the filled deduction with a new setting, so the checks below see the values a work
    // without its own deduction writes.
    work.deduction = NewDeductionSetting();
    work.waehrung.clear();
    const std::string text = WriteBauleistungLine(work);
    const CArchiveLine line(text);
    // The zeroed layer and thicknesses set above leave these fields empty instead of writing 0.
    EXPECT_EQ(line.Raw(21), "");
    EXPECT_EQ(line.Raw(24), "");
    EXPECT_EQ(line.Raw(26), "");
    EXPECT_EQ(line.Raw(29), "");
    EXPECT_EQ(line.Raw(22), "AC 22 B S");
    EXPECT_EQ(line.Raw(23), "AC 22 T S");
    EXPECT_EQ(line.Raw(171), "AC 16 T S");
    EXPECT_EQ(line.Raw(172), "HGF");
    // A work without a deduction setting still writes its own layers in 171 to 176.
    EXPECT_FLOAT_EQ(line.Real(173), work.work.Soll_Tragschicht2);
    EXPECT_FLOAT_EQ(line.Real(176), work.work.AD_Fundchicht);
    // Raw text is compared because fields carry differing precision: two decimals in 168, three in
    // 181 and 182.
    EXPECT_EQ(line.Raw(135), "1");
    EXPECT_EQ(line.Raw(150), "");
    EXPECT_EQ(line.Raw(155), "0");
    EXPECT_EQ(line.Raw(168), "0.00");
    EXPECT_EQ(line.Raw(181), "10.000");
    EXPECT_EQ(line.Raw(182), "25.000");
    EXPECT_EQ(line.Raw(185), "");
}

TEST(ArchiveRecords, WorkFromBeforeTheSecondBaseCourseMovesItsBaseCourseToTs2) {
    // Builds an old line from a current one. The current line is split into its fields, field 168
    // is emptied and the fields are joined again with ";".
    const std::string modern = WriteBauleistungLine(FullWork());
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < kBauleistungFields; ++i)
        fields.emplace_back(CArchiveLine(modern).Raw(i));
    // The previous test shows a current line writes "0.00" here, and an empty field 168 is what
    // this test uses to make the reader treat the line as older.
    fields[168].clear();
    std::string old;
    for (std::size_t i = 0; i < fields.size(); ++i)
        old += (i ? ";" : "") + fields[i];

    const CArchiveBauleistung before = ReadBauleistungLine(CArchiveLine(modern));
    const CArchiveBauleistung after = ReadBauleistungLine(CArchiveLine(old));
    // From the older line, the reader moves the base course id, target, thickness and deduction
    // values into the second base course slots and zeroes the originals. Mittel_TS is the
    // exception: it stays as it was.
    EXPECT_EQ(after.work.Tragschicht2_ID, before.work.Tragschicht_ID);
    EXPECT_EQ(after.work.Soll_Tragschicht2, before.work.Soll_Tragschicht);
    EXPECT_EQ(after.work.AD_Tragschicht2, before.work.AD_Tragschicht);
    EXPECT_EQ(after.deduction.AEP_TS2, before.deduction.AEP_TS);
    EXPECT_EQ(after.deduction.Flaeche_TS2, before.deduction.Flaeche_TS);
    EXPECT_EQ(after.deduction.Teilflaeche_TS2, before.deduction.Teilflaeche_TS);
    EXPECT_EQ(after.deduction.Mittel_TS2, before.deduction.Mittel_TS);
    EXPECT_EQ(after.deduction.Einzel_TS2, before.deduction.Einzel_TS);
    EXPECT_EQ(after.deduction.Mittel_TS, before.deduction.Mittel_TS);
    EXPECT_EQ(after.work.Tragschicht_ID, 0);
    EXPECT_EQ(after.work.Soll_Tragschicht, 0);
    EXPECT_EQ(after.work.AD_Tragschicht, 0);
    EXPECT_EQ(after.deduction.AEP_TS, 0);
    EXPECT_EQ(after.deduction.Flaeche_TS, 0);
    EXPECT_EQ(after.deduction.Teilflaeche_TS, 0);
}

TEST(ArchiveRecords, ShortLinesGiveEmptyTextsAndZeros) {
    // Only the old id and the name are present. Every later field reads as an empty text, 0 or
    // false instead of failing.
    const CArchiveBauleistung work = ReadBauleistungLine(CArchiveLine("5;Kurz"));
    EXPECT_EQ(work.oldId, 5);
    EXPECT_EQ(work.work.Name, "Kurz");
    EXPECT_EQ(work.work.Station_Ende, 0);
    EXPECT_EQ(work.ztva.Vorschrift, "");
    EXPECT_FALSE(work.deduction.Ausgleich_nur1Schicht);
    // A decimal comma is accepted: "2,5" reads as 2.5.
    const CArchiveMesspunkt point = ReadMesspunktLine(CArchiveLine("1;2,5;1,25"));
    EXPECT_FLOAT_EQ(point.point.LfdNr, 2.5f);
    EXPECT_FLOAT_EQ(point.point.Station, 1.25f);
    EXPECT_EQ(point.point.LZA, "");
    EXPECT_EQ(point.point.Flaeche_TS2, 0);
    // 999999 lies beyond the column's range.
    const CArchiveObjekt object = ReadObjektLine(CArchiveLine("1;999999"));
    EXPECT_EQ(object.object.LfdNr, 32767); // clamped, not wrapped
}

} // namespace
} // namespace veltrona
