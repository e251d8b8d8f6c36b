// The construction-work data sheet (line positions, layers, objects, remark breaking) and
// the letterhead configuration read from the program folder.
#include "reports/report_data.h"
#include "reports/work_sheet_report.h"
#include "tests/reports/report_test_support.h"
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
    sheet.work.Rautiefe = 12.0f;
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
    EXPECT_EQ(line("Baumaßnahme:"), 0);
    EXPECT_EQ(test::Find(log, "Baumaßnahme:")->x, 2000);
    EXPECT_EQ(test::Find(log, "B 76")->x, 8000);
    EXPECT_EQ(line("Auftraggeber:"), 2);
    EXPECT_EQ(line("Kiel"), 3); // the empty second line is left out
    EXPECT_EQ(line("Auftragnehmer:"), 5);
    EXPECT_EQ(line("Bauleistung:"), 7);
    EXPECT_EQ(line("Deckschicht:"), line("Schichtenaufbau") + 1);
    EXPECT_EQ(line("4,0"), line("Deckschicht:"));
    EXPECT_EQ(line("01.02."), line("Deckschicht:"));
    EXPECT_FALSE(test::Logged(log, "Binderschicht:"));
    EXPECT_TRUE(test::Logged(log, "1,2"));
    EXPECT_EQ(line("Brücke"), line("Objekte:") + 1);
    EXPECT_TRUE(test::Logged(log, "ja"));
    EXPECT_EQ(line("zweite Zeile"), line("erste Zeile") + 1);
}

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
        test::CTempFolder folder;
        if (k.content) {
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
