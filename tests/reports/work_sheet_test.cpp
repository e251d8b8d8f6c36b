// The construction-work data sheet (what it writes, in which order and where; remark
// breaking) and the letterhead configuration read from the program folder.
#include "core/db.h"
#include "core/mix_tables.h"
#include "reports/pdf_output.h"
#include "reports/report_data.h"
#include "reports/work_sheet_report.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/fixture_db.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

TEST(BreakParagraph, BreaksAtTheLastBlanksUntilEveryPieceFits) {
    // One unit of width per character.
    const auto width = [](const std::string& s) { return static_cast<double>(s.size()); };
    struct Case {
        const char* text;
        double max;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", 10, {""}},
        {"kurz", 10, {"kurz"}},
        {"eins zwei drei vier", 10, {"eins zwei", "drei vier"}},
        {"eins zwei drei vier", 14, {"eins zwei drei", "vier"}},
        {"Fahrbahnbefestigung", 10, {"Fahrbahnbefestigung"}},
        {"a Fahrbahnbefestigung b", 10, {"a", "Fahrbahnbefestigung b"}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(BreakParagraph(k.text, k.max, width), k.pieces) << k.text;
}

class WorkSheetTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
    // Same A4 page at 100 dpi as the sheet tests; only the logged texts are checked.
    CTextLog Draw(const SWorkSheet& sheet) {
        QImage image(827, 1169, QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        image.fill(Qt::white);
        QPainter painter(&image);
        CTextLog log;
        DrawWorkSheet(painter, sheet, &log);
        return log;
    }
};

TEST_F(WorkSheetTest, LinesLieSixMillimetresApartAndHeadingsSkipALine) {
    // The first heading advances from line 0 to line 2, like every heading.
    const test::CSeparatorGuard comma(",");
    SWorkSheet sheet;
    sheet.project.Name = "B 76";
    sheet.client.AG1 = "Land";
    sheet.client.AG3 = "Kiel";
    sheet.work.Name = "Los 2";
    sheet.work.Deckschicht_ID = 3;
    sheet.work.Soll_Deckschicht = 4.0f;
    sheet.work.OZ1 = "01.02.";
    sheet.work.RautiefeOK = true;
    // A stored roughness of 12.0 is expected as "1,2", and 5.0 in the next test as 0,5, so the
    // printed value is a tenth of the stored one.
    sheet.work.Rautiefe = 12.0f;
    // The CR LF splits the remarks into separate printed lines.
    sheet.work.Bemerkungen = "erste Zeile\r\nzweite Zeile";
    CBLObjekt object;
    object.Name = "Brücke";
    object.Messwerte_erfassen = true;
    sheet.objects.push_back(object);
    const CTextLog log = Draw(sheet);
    auto line = [&](const std::string& text) {
        const SDrawnText* drawn = test::Find(log, text);
        EXPECT_NE(drawn, nullptr) << text;
        return drawn ? (-drawn->y - 1000) / 600 : -1;
    };
    EXPECT_EQ(line("Baumaßnahme:"), 2);
    EXPECT_EQ(test::Find(log, "Baumaßnahme:")->x, 2000);
    EXPECT_EQ(test::Find(log, "B 76")->x, 8000);
    EXPECT_EQ(line("Auftraggeber:"), 4);
    EXPECT_EQ(line("Kiel"), 5); // the empty second line is left out
    EXPECT_EQ(line("Auftragnehmer:"), 7);
    EXPECT_EQ(line("Bauleistung:"), 9);
    EXPECT_EQ(line("Deckschicht:"), line("Schichtenaufbau") + 1);
    EXPECT_EQ(line("4,0"), line("Deckschicht:"));
    EXPECT_EQ(line("01.02."), line("Deckschicht:"));
    // The work sets no binder layer, so that line is left out.
    EXPECT_FALSE(test::Logged(log, "Binderschicht:"));
    EXPECT_TRUE(test::Logged(log, "1,2"));
    EXPECT_EQ(line("Brücke"), line("Objekte:") + 1);
    EXPECT_TRUE(test::Logged(log, "ja"));
    EXPECT_EQ(line("zweite Zeile"), line("erste Zeile") + 1);
}

TEST_F(WorkSheetTest, WritesTheWorkFromTheDatabaseSectionBySection) {
    test::CFixtureDb f;
    CAG client;
    client.AG1 = "Landesbetrieb";
    client.AG3 = "Niederlassung Süd";
    // The test relies on the call writing the new row's id back into client, which the work then
    // references.
    f.Db().FindOrAddListRow(client);
    const int project = f.AddProject("Ortsumgehung");
    const int workId = f.AddWork(project, "Fahrbahn");
    CBauleistung work;
    ASSERT_TRUE(f.Db().Get(workId, work));
    work.Auftraggeber_ID = client.Auftraggeber_ID;
    work.Deckschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.OZ1 = "01.02";
    work.RautiefeOK = true;
    work.Rautiefe = 5.0f;
    work.Station_Ende = 0.5f;
    work.Bemerkungen = "erste Zeile\r\nzweite Zeile";
    ASSERT_TRUE(f.Db().Change(work));
    CBLObjekt bridge;
    bridge.Bauleistung_ID = workId;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 0.1f;
    bridge.Station_Ende = 0.12f;
    bridge.LfdNr = 1;
    ASSERT_TRUE(f.Db().Add(bridge));

    SWorkSheet sheet;
    ASSERT_TRUE(LoadWorkSheet(f.Db(), workId, sheet));
    CTextLog log;
    ASSERT_TRUE(WritePdf(QString::fromStdString(f.Folder().File("bl.pdf")), 1,
                         [&](QPainter& painter, int) { DrawWorkSheet(painter, sheet, &log); }));
    // Numbers carry the user's decimal separator, stations always a comma.
    const std::string sep = CFormatText::DecimalSeparator();
    std::vector<std::string> texts;
    for (const SDrawnText& drawn : log)
        texts.push_back(drawn.text);
    // Unset fields, such as the contractor, the cost centre and the object's position to the axis,
    // still log an empty text in their value slot, so every slot keeps its place in the order.
    const std::vector<std::string> expected = {"Baumaßnahme:",
                                               "Ortsumgehung",
                                               "Auftraggeber:",
                                               "Landesbetrieb",
                                               "Niederlassung Süd",
                                               "Auftragnehmer:",
                                               "",
                                               "Bauleistung:",
                                               "Fahrbahn",
                                               "Kostenstelle:",
                                               "",
                                               "Schema \"Lage zur Achse\":",
                                               "li ; re", // scheme 0 of the delivered database
                                               "Stationierung Anfang:",
                                               "0,000",
                                               "Stationierung Ende:",
                                               "0,500",
                                               "Schichtenaufbau",
                                               "Schicht",
                                               "Solldicke",
                                               "Ordnungszahl",
                                               "Deckschicht:",
                                               std::string(DeckschichtName(1)),
                                               "4" + sep + "0",
                                               "01.02",
                                               "Rautiefe:",
                                               "0" + sep + "5",
                                               "Objekte:",
                                               "Anfang",
                                               "Ende",
                                               "Messwerte erf.",
                                               "Lage z. Achse",
                                               "Brücke",
                                               "0,100",
                                               "0,120",
                                               "nein",
                                               "",
                                               "Bemerkungen:",
                                               "erste Zeile",
                                               "zweite Zeile"};
    EXPECT_EQ(texts, expected);
    // Headings advance two lines, other lines one; labels at 20 mm, values at 80 mm.
    EXPECT_EQ(log[0].y, -(1000 + 600 * 2)); // 10 mm plus 6 mm a line, downward
    // Weight 700 is bold and 400 normal: headings are bold at size 12, and values are drawn at
    // normal weight.
    EXPECT_EQ(log[0].weight, 700);
    EXPECT_EQ(log[0].size, 12);
    EXPECT_EQ(log[1].x, 8000);
    EXPECT_EQ(log[4].y, -(1000 + 600 * 5)); // the client's third line below its first
    EXPECT_EQ(log[4].weight, 400);

    // Objects are listed by running number, not in the order they were stored.
    CBLObjekt culvert = bridge;
    culvert.Name = "Durchlass";
    // Running number 0 sorts before the bridge's 1, although the culvert was stored after it.
    culvert.LfdNr = 0;
    ASSERT_TRUE(f.Db().Add(culvert));
    ASSERT_TRUE(LoadWorkSheet(f.Db(), workId, sheet));
    log.clear();
    QImage image(827, 1169, QImage::Format_RGB32);
    // This painter has no dpi set, but the checks compare only relative positions and the sign of
    // y.
    QPainter painter(&image);
    DrawWorkSheet(painter, sheet, &log);
    EXPECT_LT(test::Find(log, "Durchlass")->y, 0);
    EXPECT_GT(test::Find(log, "Durchlass")->y, test::Find(log, "Brücke")->y);
}

// A missing, empty or unreadable file falls back to an empty first line and size 12, and a size
// outside the accepted range also falls back to 12. programFolder is always the folder that was
// passed in.
TEST(Briefkopf, ReadsTheInstallationsLetterheadAndSurvivesBrokenFiles) {
    test::EnsureGuiApp();
    struct Case {
        const char* name;
        const char* content;
        std::string line1;
        int size;
    } cases[] = {
        {"missing", nullptr, "", 12},
        {"complete", "[Briefkopf]\nZeile1=Prüflabor Nord\nZeile2=Kiel\nGroesse=14\nLogo=firma.bmp\n",
         "Prüflabor Nord", 14},
        {"size out of range", "[Briefkopf]\nZeile1=A\nGroesse=4000\n", "A", 12},
        {"garbage", "\x01\x02[[[Briefkopf\n=\n\xff\xfe Zeile1\n", "", 12},
        {"empty", "", "", 12},
    };
    for (const auto& k : cases) {
        // A fresh folder per case, so a file written for one case never reaches the next.
        test::CTempFolder folder;
        if (k.content) {
            // Binary mode writes the bytes exactly as given, including the malformed ones.
            std::ofstream file(folder.File("Briefkopf.ini"), std::ios::binary);
            file << k.content;
        }
        const SBriefkopf briefkopf = LoadBriefkopf(folder.Path());
        EXPECT_EQ(briefkopf.line1, k.line1) << k.name;
        EXPECT_EQ(briefkopf.size, k.size) << k.name;
        EXPECT_EQ(briefkopf.programFolder, folder.Path()) << k.name;
    }
}

} // namespace
} // namespace veltrona
