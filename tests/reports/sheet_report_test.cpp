// The measurement-sheet printout: line sequence with objects, page count, what each page
// shows, the two print options, the levelling title and the decimal comma.
#include "eval/konvert.h"
#include "reports/pdf_output.h"
#include "reports/sheet_report.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/fixture_db.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Only the running number and the station are set; every other field keeps its default.
CMessung Row(float lfdNr, float station) {
    CMessung row;
    row.LfdNr = lfdNr;
    row.Station = station;
    return row;
}

CBLObjekt Object(float station, const std::string& name) {
    CBLObjekt object;
    object.Station_Anfang = station;
    object.Name = name;
    return object;
}

CAufmassblatt Sheet(float from, float to) {
    CAufmassblatt sheet;
    sheet.Station_Anfang = from;
    sheet.Station_Ende = to;
    return sheet;
}

// Encodes each line as one letter (O object, R remark, anything else M), so a whole line sequence
// compares as one string.
std::string Kinds(const std::vector<SSheetLine>& lines) {
    std::string kinds;
    for (const auto& line : lines)
        kinds += line.kind == SSheetLine::Kind::Object   ? 'O'
                 : line.kind == SSheetLine::Kind::Remark ? 'R'
                                                         : 'M';
    return kinds;
}

// The sheet spans stations 0 to 0.3. With six objects before the row at 0.2, five go before that
// row and the sixth waits for the row at 0.25, giving OOOOOMOM. An object at 0.5 lies outside the
// sheet and is dropped. An object at 0.08 lies after the last row at 0.05 and gets no line.
TEST(SheetLines, ObjectsComeBeforeTheFirstRowThatReachesThemAtMostFiveAtATime) {
    struct Case {
        const char* name;
        std::vector<float> rows;
        std::vector<float> objects;
        const char* kinds;
    } cases[] = {
        {"no objects", {0.0f, 0.05f, 0.1f}, {}, "MMM"},
        {"object between rows", {0.0f, 0.05f, 0.1f}, {0.03f}, "MOMM"},
        {"object on a row's station", {0.0f, 0.05f}, {0.05f}, "MOM"},
        {"six before the first row", {0.2f, 0.25f}, {0.1f, 0.11f, 0.12f, 0.13f, 0.14f, 0.15f}, "OOOOOMOM"},
        {"outside the sheet", {0.0f, 0.05f}, {0.5f, 0.03f}, "MOM"},
        {"after the last row", {0.0f, 0.05f}, {0.08f}, "MM"},
    };
    for (const auto& k : cases) {
        std::vector<CMessung> rows;
        // Running numbers start at 1, in the order the stations are listed.
        for (std::size_t i = 0; i < k.rows.size(); ++i)
            rows.push_back(Row(static_cast<float>(i + 1), k.rows[i]));
        std::vector<CBLObjekt> objects;
        for (float station : k.objects)
            objects.push_back(Object(station, "Brücke"));
        EXPECT_EQ(Kinds(SheetLines(Sheet(0.0f, 0.3f), rows, objects)), k.kinds) << k.name;
    }
}

// Running number 1.5 is not whole, so that row becomes an R line between the two M lines.
TEST(SheetLines, FractionalRunningNumberIsARemarkLine) {
    const std::vector<CMessung> rows = {Row(1, 0.0f), Row(1.5f, 0.0f), Row(2, 0.05f)};
    EXPECT_EQ(Kinds(SheetLines(Sheet(0.0f, 0.3f), rows, {})), "MRM");
}

// Twenty lines per page, rounded up, with at least one page. For example, 59 rows plus objects at
// 0.1 and 0.2 give 61 lines and four pages. With objects at 0.1 and 3.0, the object at 3.0 lies
// past the sheet end of 1.0, so 60 lines fit on three pages.
TEST(SheetLines, PageCountCountsThePrintedLinesTwentyAPage) {
    const CAufmassblatt sheet = Sheet(0.0f, 1.0f);
    struct Case {
        int rows; // 10 m apart from station 0
        std::vector<float> objects;
        int pages;
    } cases[] = {{0, {}, 1},
                 {1, {}, 1},
                 {20, {}, 1},
                 {21, {}, 2},
                 {45, {}, 3},
                 {45, {0.1f, 0.2f}, 3},
                 {59, {0.1f}, 3},
                 {59, {0.1f, 0.2f}, 4},
                 {59, {0.1f, 3.0f}, 3},
                 // In the sheet's range but after its last row: never printed, no empty page.
                 {40, {0.5f, 0.6f}, 2},
                 {20, {0.3f}, 1}};
    for (const auto& k : cases) {
        std::vector<CMessung> rows;
        for (int i = 0; i < k.rows; ++i)
            rows.push_back(Row(static_cast<float>(i + 1), 0.01f * static_cast<float>(i)));
        std::vector<CBLObjekt> objects;
        for (float station : k.objects)
            objects.push_back(Object(station, "O"));
        // SheetPageCount gets only the line count, so objects that SheetLines drops never add a
        // page.
        EXPECT_EQ(SheetPageCount(SheetLines(sheet, rows, objects).size()), k.pages) << k.rows << " rows";
    }
}

// The work sets only Deckschicht_ID and Tragschicht_ID, so only the columns of those layers keep
// their measurement type.
TEST(SheetAdjust, ColumnsOfMissingLayersLoseTheirType) {
    CBauleistung work;
    work.Deckschicht_ID = 3;
    work.Tragschicht_ID = 1;
    CAufmassblatt sheet;
    sheet.MessType1 = 1;
    sheet.MessType2 = 3;
    sheet.MessType3 = 8;
    sheet.MessType4 = 4;
    sheet.MessType5 = 16;
    AdjustSheetToWork(sheet, work);
    EXPECT_EQ(sheet.MessType1, 1); // DS
    EXPECT_EQ(sheet.MessType2, 0); // BS missing
    EXPECT_EQ(sheet.MessType3, 0); // TS2 missing
    EXPECT_EQ(sheet.MessType4, 4); // TS1
    EXPECT_EQ(sheet.MessType5, 0); // FS missing
}

// Each test gets a fresh database with one project, one work with a top and a binder layer on
// stations 0 to 5, and sheet number 7, whose first two columns carry types 1 and 3.
class SheetReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must exist before any QPainter or font is used in a test.
        test::EnsureGuiApp();
        CDb& db = m_fixture.Db();
        const int project = m_fixture.AddProject("B 76 Ortsumgehung");
        m_work = m_fixture.AddWork(project, "Los 2 Fahrbahn");
        CBauleistung work;
        ASSERT_TRUE(db.Get(m_work, work));
        work.Deckschicht_ID = 3;
        work.Binderschicht_ID = 2;
        work.Soll_Deckschicht = 4.0f;
        work.Soll_Abi1 = 8.5f;
        work.Station_Anfang = 0;
        work.Station_Ende = 5;
        ASSERT_TRUE(db.Change(work));
        // Sheet number 7 is what appears as 7.1 on the first page and 7.3 on the third.
        m_sheet = m_fixture.AddSheet(m_work, 7, {1, 3, 0, 0, 0});
        CAufmassblatt sheet;
        ASSERT_TRUE(db.Get(m_sheet, sheet));
        sheet.Station_Anfang = 0;
        sheet.Station_Ende = 5;
        sheet.Ort = "Kiel";
        ASSERT_TRUE(db.Change(sheet));
    }
    // Row i gets running number i at station 0.025·(i−1) with values {4.0, 12.5}. Row 3 gets −1 in
    // the first value, which the decimal-comma test expects to see drawn as #.
    void AddRows(int count) {
        for (int i = 1; i <= count; ++i)
            m_fixture.AddRow(m_sheet, m_work, static_cast<float>(i), {i == 3 ? -1.0f : 4.0f, 12.5f},
                             0.025f * static_cast<float>(i - 1));
    }
    // The ASSERTs here return only from this helper, not from the calling test.
    void SetMethod(const std::string& text) {
        CDb& db = m_fixture.Db();
        CMessmethode method;
        method.Messmethode = text;
        // Returns the id of an existing list row with this text, or adds a new row; the work is
        // then pointed at that id.
        const int id = db.FindOrAddListRow(method);
        ASSERT_GE(id, 0);
        CBauleistung work;
        ASSERT_TRUE(db.Get(m_work, work));
        work.Messmethode_ID = static_cast<std::int16_t>(id);
        ASSERT_TRUE(db.Change(work));
    }
    SSheetReport Load() {
        SSheetReport report;
        // EXPECT rather than ASSERT, so a failed load still returns a default report and the test
        // continues.
        EXPECT_TRUE(LoadSheetReport(m_fixture.Db(), m_sheet, report));
        return report;
    }
    CTextLog DrawToLog(const SSheetReport& report, const SSheetOptions& options, int page) {
        // At 3937 dots per metre (about 100 dpi), 827 × 1169 pixels is about 210 × 297 mm, an A4
        // page. Only the logged texts are used; the image is thrown away.
        QImage image(827, 1169, QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        image.fill(Qt::white);
        QPainter painter(&image);
        CTextLog log;
        DrawSheetPage(painter, MapMode::HighMetric, report, SBriefkopf{}, options, page, &log);
        return log;
    }

    test::CFixtureDb m_fixture;
    // Ids are −1 until SetUp has created the work and the sheet.
    int m_work = -1;
    int m_sheet = -1;
};

TEST_F(SheetReportTest, FortyFiveRowsGiveThreePagesOfTwentyTwentyAndFive) {
    AddRows(45);
    const SSheetReport report = Load();
    ASSERT_EQ(report.pageCount, 3);
    const QString pdf = QString::fromStdString(m_fixture.Folder().File("sheet.pdf"));
    // The page is rendered to a real PDF and read back through pdftotext, so the checks see the
    // printed layout rather than the log.
    ASSERT_TRUE(WritePdf(pdf, report.pageCount, [&](QPainter& painter, int page) {
        DrawSheetPage(painter, MapMode::HighMetric, report, SBriefkopf{}, SSheetOptions{}, page);
    }));
    const auto pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages)
        EXPECT_TRUE(
            test::InOrder(page, {"Dickenmessung mit elektromagnetischen Messverfahren", "Aufmaßblatt",
                                 "Bezeichnung der Bauleistung:", "Messwerte", "Berechnete Werte", "[km]",
                                 "Prüfergebnis der Funktionskontrolle bestanden:", "Gerätetyp:"}))
            << page;
    EXPECT_TRUE(test::Contains(pages[0], "7.1"));
    EXPECT_TRUE(test::Contains(pages[2], "7.3"));
    // Running numbers 1 to 20 on page 1, 41 to 45 and nothing more on page 3.
    EXPECT_TRUE(test::InOrder(pages[0], {" 1 ", " 20 "}));
    EXPECT_TRUE(test::InOrder(pages[2], {" 41 ", " 45 "}));
    // The blanks around the number keep it from matching inside longer numbers or values, such as
    // 140 or 4,0.
    EXPECT_FALSE(test::Contains(pages[2], " 40 "));
    EXPECT_FALSE(test::Contains(pages[2], " 46 "));
}

TEST_F(SheetReportTest, RowShowsMeasuredAndComputedValuesWithTheDecimalComma) {
    AddRows(3);
    // The guard is constructed before Load, so the comma is in force while the report is loaded
    // and drawn.
    const test::CSeparatorGuard comma(",");
    const SSheetReport report = Load();
    const CTextLog log = DrawToLog(report, {}, 1);
    // Column 1 is DS, column 2 DS+BS: DS 4.0, BS 12.5 - 4.0 = 8.5; the third row misses DS.
    EXPECT_TRUE(test::Logged(log, "4,0"));
    EXPECT_TRUE(test::Logged(log, "12,5"));
    EXPECT_TRUE(test::Logged(log, "8,5"));
    EXPECT_TRUE(test::Logged(log, "#"));
    EXPECT_TRUE(test::Logged(log, "Summe: 12,5"));
    EXPECT_TRUE(test::Logged(log, "DS"));
    EXPECT_TRUE(test::Logged(log, "DS+BS"));
    // The absence of a point form shows that the separator really changed.
    EXPECT_FALSE(test::Logged(log, "4.0"));
}

TEST_F(SheetReportTest, LevellingMethodGivesTheLevellingTitleAndMethodLine) {
    AddRows(1);
    struct Case {
        const char* method;
        const char* title;
        const char* line;
    } cases[] = {
        {"Nivellement", "Dickenmessung mit Nivellement", "Nivellement nach : "},
        {"Wirbelstrom", "Dickenmessung mit elektromagnetischen Messverfahren",
         "Wirbelstrom- und Puls-Induktionsverfahren nach: "},
    };
    // Every case changes the method of the same work and reloads the report, so the cases do not
    // depend on their order.
    for (const auto& k : cases) {
        SetMethod(k.method);
        const CTextLog log = DrawToLog(Load(), {}, 1);
        EXPECT_TRUE(test::Logged(log, k.title)) << k.method;
        const bool lineFound = std::any_of(log.begin(), log.end(),
                                           [&](const SDrawnText& t) { return t.text.rfind(k.line, 0) == 0; });
        EXPECT_TRUE(lineFound) << k.method;
    }
}

TEST_F(SheetReportTest, OptionsRemoveHeaderOrSignatureLines) {
    AddRows(2);
    SSheetReport report = Load();
    report.kopf.qsNr = "QS 4711";
    const CTextLog full = DrawToLog(report, {}, 1);
    EXPECT_TRUE(test::Logged(full, "QS 4711"));
    EXPECT_TRUE(test::Logged(full, "für den Auftragnehmer:"));
    EXPECT_TRUE(test::Logged(full, "für den Auftraggeber:"));

    // The first option hides the header lines and the second hides the party signature lines, as
    // the two draws below show.
    const CTextLog noHeader = DrawToLog(report, {true, false}, 1);
    EXPECT_FALSE(test::Logged(noHeader, "QS 4711"));
    // The form starts two rows higher.
    const int fullY = test::Find(full, "Aufmaßblatt")->y;
    const int noHeaderY = test::Find(noHeader, "Aufmaßblatt")->y;
    // Column number "1" and the target label lie one row apart.
    const int rowHeight = test::Find(full, "1")->y - test::Find(full, "Solldicke: [cm]")->y;
    ASSERT_GT(rowHeight, 0);
    // A tolerance of 2 units allows for rounding of row positions.
    EXPECT_NEAR(noHeaderY - fullY, 2 * rowHeight, 2);

    const CTextLog noParties = DrawToLog(report, {false, true}, 1);
    EXPECT_FALSE(test::Logged(noParties, "für den Auftragnehmer:"));
    EXPECT_FALSE(test::Logged(noParties, "für den Auftraggeber:"));
    EXPECT_TRUE(test::Logged(noParties, "Aufgestellt:"));
}

// The calibration field shows the date somebody entered, and stays empty when nobody did.
TEST_F(SheetReportTest, TheCalibrationFieldStaysEmptyWithoutADate) {
    AddRows(1);
    // Joins every text on the label's row to the right of it. If the label is missing, the EXPECT
    // fails and the value stays empty.
    const auto calibration = [&](std::int32_t lastKalDate) {
        SSheetReport report = Load();
        report.sheet.LastKalDate = lastKalDate;
        // Without the signature lines, one of which shares the row.
        const CTextLog log = DrawToLog(report, {false, true}, 1);
        const SDrawnText* label = test::Find(log, "Letze Kalibrierung:");
        EXPECT_NE(label, nullptr);
        std::string value;
        for (const SDrawnText& drawn : log)
            if (label && drawn.y == label->y && drawn.x > label->x)
                value += drawn.text;
        return value;
    };
    EXPECT_EQ(calibration(0), "");
    const std::int32_t noon = 1710417600; // 14 March 2024, 12:00 UTC
    // The expected text comes from CKonvert::DateText itself, so the test does not fix a date
    // format.
    EXPECT_EQ(calibration(noon), CKonvert::DateText(noon));
}

// The rows lie at 0.025 km steps from 0 to 1.1, giving 45 rows plus 2 object lines, 47 in all.
// Page 1 holds rows 1–4, the bridge and rows 5–19. Page 2 holds row 20, the culvert before row 21
// at 0.5, and rows 21–38. Page 3 holds rows 39–45, seven lines.
TEST_F(SheetReportTest, ObjectsInRangeAddLinesAndTheThirdPageShowsSeven) {
    AddRows(45);
    CDb& db = m_fixture.Db();
    for (int i = 0; i < 2; ++i) {
        CBLObjekt object;
        object.Bauleistung_ID = m_work;
        object.LfdNr = static_cast<std::int16_t>(i + 1);
        object.Name = i == 0 ? "Brücke" : "Durchlass";
        object.Station_Anfang = i == 0 ? 0.1f : 0.5f;
        ASSERT_TRUE(db.Add(object));
    }
    const SSheetReport report = Load();
    EXPECT_EQ(report.lines.size(), 47u);
    EXPECT_EQ(report.pageCount, 3);
    const CTextLog page3 = DrawToLog(report, {}, 3);
    int measured = 0;
    for (int lfdNr = 1; lfdNr <= 45; ++lfdNr)
        measured += test::Logged(page3, std::to_string(lfdNr)) && lfdNr > 14 ? 1 : 0;
    EXPECT_EQ(measured, 7);
    const CTextLog page1 = DrawToLog(report, {}, 1);
    EXPECT_TRUE(test::Logged(page1, "Brücke"));
    EXPECT_FALSE(test::Logged(page1, "Durchlass"));
}

} // namespace
} // namespace veltrona
