// Nothing prints over anything else: every report page is drawn on a recording device and
// its text ink is checked against the other texts, the rules, later fills and the logos.
#include "core/messpunkt.h"
#include "eval/abzug.h"
#include "eval/ausgleich.h"
#include "eval/auswertung.h"
#include "eval/regulation.h"
#include "reports/abzug_report.h"
#include "reports/ausgleich_report.h"
#include "reports/auswertung_report.h"
#include "reports/sheet_report.h"
#include "tests/reports/layout_check.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/fixture_db.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// One finding per line, so comparing with "" prints every finding when a test fails.
std::string Joined(const std::vector<std::string>& findings) {
    std::string all;
    for (const auto& finding : findings)
        all += finding + "\n";
    return all;
}

// The same dark grey bitmap is saved as both logo files, so both logos are drawn and the long
// letterhead lines must fit between them.
class ReportLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureGuiApp();
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkGray);
        ASSERT_TRUE(logo.save(QString::fromStdString(m_folder.File("Logo.bmp")), "BMP"));
        ASSERT_TRUE(logo.save(QString::fromStdString(m_folder.File("Logor.bmp")), "BMP"));
        m_briefkopf.programFolder = m_folder.Path();
        // Longer than the band between the logos.
        m_briefkopf.line1 = "Prüflabor Nord für Straßenbaustoffe und Baustoffprüfung GmbH";
        m_briefkopf.line2 = "Akkreditiertes Prüflaboratorium nach DIN EN ISO/IEC 17025, Kiel";
    }

    SKopfDaten Kopf() const {
        SKopfDaten kopf;
        kopf.qsNr = "QS-Nr. 2026/4711-08";
        kopf.qsNr2 = "Prüfbericht 17";
        kopf.project = "B 76 Ortsumgehung Musterstadt";
        kopf.work = "Los 2 Fahrbahn";
        kopf.ag1 = "Landesbetrieb Straßenbau";
        kopf.ag2 = "Niederlassung Nord";
        kopf.ag3 = "Kiel";
        kopf.kostenstelle = "KST 815";
        return kopf;
    }

    test::CTempFolder m_folder;
    SBriefkopf m_briefkopf;
};

// A surface course over a binder on a base course, n points, with remarks and values under
// the limits; the first point may carry a remark of its own, objects may lie between.
CAuswertung Evaluation(int n, int specialRule, const std::string& firstRemark = "",
                       const std::vector<CBLObjekt>& objects = {}) {
    // Points step 0.025 in station. DS drops to 3.2 at every fifth point (i % 5 == 4) and BS to
    // 6.5 where i % 7 == 3. Every fourth point from the first gets a remark, and firstRemark
    // replaces the first point's.
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Deckschicht_ID = 3;
    work.Binderschicht_ID = 2;
    work.Tragschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 14.0f;
    work.Station_Ende = 10;
    work.PlusNotation = true;
    work.SpAuswertung = specialRule;
    work.Auswertungsort = "Kiel";
    std::vector<CMesspunkt> points;
    for (int i = 0; i < n; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = 1;
        point.Aufmassblatt_ID = 1;
        point.LfdNr = static_cast<float>(i + 1);
        point.Station = 0.025f * static_cast<float>(i);
        point.LZA = "mi";
        point.DS = i % 5 == 4 ? 3.2f : 4.3f;
        point.BS = i % 7 == 3 ? 6.5f : 8.4f;
        point.TS1 = 14.2f;
        point.Bemerkungen = i % 4 == 0 ? "Bohrkern entnommen, Nachmessung" : "";
        if (i == 0 && !firstRemark.empty())
            point.Bemerkungen = firstRemark;
        points.push_back(point);
    }
    // The regulation sets are loaded from the fixture database before the evaluation is built.
    test::CFixtureDb fixture;
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, LoadRegulationSets(fixture.Db(), work), points, objects);
    return evaluation;
}

// Every area comes back as 37.5 and the callback reports success. computePrices switches the
// unit-price columns on or off.
CAbzug Deduction(const CAuswertung& evaluation, bool computePrices) {
    CAbzugsberechnung settings = NewAbzugsberechnung(1);
    settings.EP_berechnen = computePrices;
    settings.AEP_TS = 21.5f;
    settings.AEP_BS = 14.9f;
    settings.AEP_DS = 12.3f;
    settings.Flaeche_TS = settings.Flaeche_BS = settings.Flaeche_DS = settings.Flaeche_Decke = 12000;
    settings.Einzel_TS = settings.Einzel_BS = settings.Einzel_DS = true;
    settings.Einzel_Decke = settings.Einzel_Gesamt = true;
    settings.Mittel_TS = settings.Mittel_BS = settings.Mittel_DS = settings.Mittel_Decke = true;
    settings.Waehrungs_ID = 1;
    CAbzug abzug;
    abzug.Compute(evaluation, settings, [](float, AbzugArray<float>& areas) {
        for (float& area : areas)
            area = 37.5f;
        return true;
    });
    return abzug;
}

// Five layers and five measurement types with long party texts. Row 3 is numbered 3.5 and carries
// the long remark, and each other row gets "Riss". One object lies at station 0.05.
SSheetReport FullSheet(int rows) {
    SSheetReport report;
    report.project.Name = "B 76 Ortsumgehung Musterstadt, 2. Bauabschnitt";
    CBauleistung& work = report.work;
    work.Name = "Los 2 Fahrbahn Richtungsfahrbahn Nord";
    work.Deckschicht_ID = 3;
    work.Binderschicht_ID = 2;
    work.Tragschicht_ID = 1;
    work.Tragschicht2_ID = 1;
    work.Fundschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 14.0f;
    work.Soll_Tragschicht2 = 10.0f;
    work.Soll_Fundschicht = 25.0f;
    work.SpAuswertung = kSpecialSH;
    work.OZ1 = "01.02.0030";
    work.OZ2 = "01.02.0040";
    work.OZ3 = "01.02.0050";
    work.OZ4 = "01.02.0060";
    work.OZ5 = "01.02.0070";
    work.Station_Ende = 5;
    report.sheet.LfdNr = 7;
    report.sheet.Station_Ende = 5;
    report.sheet.MessType1 = 1;
    report.sheet.MessType2 = 3;
    report.sheet.MessType3 = 11;
    report.sheet.MessType4 = 15;
    report.sheet.MessType5 = 31;
    report.sheet.Ort = "Kiel";
    report.contractor.AN1 = "Straßenbau Nord GmbH & Co. KG";
    report.contractor.AN2 = "Niederlassung Schleswig-Holstein";
    report.contractor.AN3 = "Industriestraße 12, 24145 Kiel-Wellsee";
    report.client.AG1 = "Landesbetrieb Straßenbau und Verkehr";
    report.client.AG2 = "Niederlassung Rendsburg";
    report.client.AG3 = "Mühlenstraße 22, 24768 Rendsburg";
    report.methodText = "elektromagnetisch";
    report.gegenpolText = "Stahlplatte";
    for (auto& pole : report.columnGegenpole)
        pole = "Stahlplatte";
    report.device.Geraetetyp = "MIT-SCAN-T3";
    report.deviceRead = true;
    report.kopf.qsNr = "QS-Nr. 2026/4711-08";
    for (int i = 0; i < rows; ++i) {
        CMessung row;
        row.LfdNr = i == 3 ? 3.5f : static_cast<float>(i + 1);
        row.Station = 0.025f * static_cast<float>(i);
        row.LZA = "mi";
        row.Schicht1 = 4.1f;
        row.Schicht2 = 12.3f;
        row.Schicht3 = 22.5f;
        row.Schicht4 = 36.8f;
        row.Schicht5 = 62.0f;
        report.rows.push_back(row);
        report.pointRemarks.push_back(i == 3 ? "Bohrkern entnommen, Nachmessung" : "Riss");
    }
    CBLObjekt bridge;
    bridge.Name = "Brücke über die Bahn";
    bridge.Station_Anfang = 0.05f;
    report.objects.push_back(bridge);
    // The lines come from the rows and the object, and the page count from the number of lines, so
    // the report is laid out as it would be printed.
    report.lines = SheetLines(report.sheet, report.rows, report.objects);
    report.pageCount = SheetPageCount(report.lines.size());
    return report;
}

// Forty points give two pages under both rules. Every page must be free of collisions and carry
// the program line.
TEST_F(ReportLayoutTest, EvaluationPagesKeepFootnoteSignaturesAndProgramLineClear) {
    // With a special rule the footnote takes a row below the totals; without, the signatures do.
    for (const int rule : {kSpecialSH, kSpecialNone}) {
        const CAuswertung evaluation = Evaluation(40, rule);
        SAuswertungTexts texts;
        texts.kopf = Kopf();
        texts.methodText = "elektromagnetisch";
        SAuswertungOptions options;
        options.markieren = true;
        const int pages = EvaluationPageCount(evaluation);
        ASSERT_EQ(pages, 2);
        for (int page = 1; page <= pages; ++page) {
            const auto recorded = test::RecordPage([&](QPainter& painter) {
                DrawEvaluationPage({painter, MapMode::LowMetric, page, pages}, evaluation, texts, m_briefkopf,
                                   options);
            });
            EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "") << "rule " << rule << ", page " << page;
            EXPECT_NE(recorded.Find(CDruck::ProgramLineText()), nullptr);
        }
        // The last page is recorded again only to look up its texts.
        const auto last = test::RecordPage([&](QPainter& painter) {
            DrawEvaluationPage({painter, MapMode::LowMetric, pages, pages}, evaluation, texts, m_briefkopf,
                               options);
        });
        const auto* footnote = last.Find("* = Deckschicht auf 4,8 cm reduziert (SH)");
        EXPECT_EQ(footnote != nullptr, rule == kSpecialSH);
        const auto* signature = last.Find("Ort/Datum:");
        const auto* billing = last.Find("Abrechnungsdicke");
        ASSERT_TRUE(signature && billing);
        // Device y grows downwards, so a larger top means the signatures sit lower than the
        // billing row and the footnote.
        EXPECT_GT(signature->ink.top(), billing->ink.bottom());
        if (footnote) {
            EXPECT_GT(signature->ink.top(), footnote->ink.bottom());
        }
    }
}

TEST_F(ReportLayoutTest, EvaluationScreenFormKeepsItsTotalsClear) {
    const CAuswertung evaluation = Evaluation(12, kSpecialSH);
    SAuswertungTexts texts;
    texts.kopf = Kopf();
    const auto recorded = test::RecordPage([&](QPainter& painter) {
        DrawEvaluationScreen(painter, MapMode::LowMetric, evaluation, texts, m_briefkopf, {});
    });
    EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "");
}

TEST_F(ReportLayoutTest, DeductionPagesKeepHeadingsUnitsFootnotesAndCarryOverApart) {
    for (const bool computePrices : {false, true}) {
        // The billing thicknesses are set below the limits of the means so that deductions arise.
        // With 150 points the sections run over at least three pages.
        CAuswertung evaluation = Evaluation(150, kSpecialSH);
        // Billing thicknesses below the limits of the means, as a compensation would leave them.
        evaluation.SetGridText(GridRow::F, AuswSpalte::TS1, "12.40");
        evaluation.SetGridText(GridRow::F, AuswSpalte::BS, "7.85");
        evaluation.SetGridText(GridRow::F, AuswSpalte::DS, "3.15");
        evaluation.SetGridText(GridRow::F, AuswSpalte::Decke, "11.00");
        evaluation.SetGridText(GridRow::F, AuswSpalte::DeckeTS, "23.40");
        const CAbzug abzug = Deduction(evaluation, computePrices);
        SAbzugTexts texts;
        texts.currency = "EUR";
        texts.kopf = Kopf();
        const int pages = DeductionPageCount(DeductionSections(abzug, evaluation));
        ASSERT_GE(pages, 3); // a section goes on with a carry-over
        bool carriedOver = false;
        for (int page = 1; page <= pages; ++page) {
            const auto recorded = test::RecordPage([&](QPainter& painter) {
                DrawDeductionPage({painter, MapMode::LowMetric, page, pages}, evaluation, abzug, texts,
                                  m_briefkopf);
            });
            EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "") << "page " << page;
            // At least one page must show the carry-over text.
            carriedOver = carriedOver || recorded.Find("Übertrag") != nullptr;
        }
        EXPECT_TRUE(carriedOver);
    }
}

TEST_F(ReportLayoutTest, CompensationPageKeepsItsTextsApart) {
    const CAuswertung evaluation = Evaluation(10, kSpecialNone);
    CAusgleich record;
    // Three layers with target, measured and difference values, plus one named free entry.
    record.m_Schicht[AusgleichSchicht::DS] = {4.0, 3.9, 0, 0.1, 3.9, true, false};
    record.m_Schicht[AusgleichSchicht::BS] = {8.0, 8.3, 0.3, 0, 8.0, true, true};
    record.m_Schicht[AusgleichSchicht::TS1] = {14.0, 14.2, 0.2, 0, 14.0, true, true};
    record.m_Frei[0].name = "Frei 1";
    const auto recorded = test::RecordPage([&](QPainter& painter) {
        DrawCompensationPage({painter}, evaluation, record, Kopf(), m_briefkopf, false, false);
    });
    EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "");
}

TEST_F(ReportLayoutTest, SheetPageKeepsHeaderPartiesHeadingsAndRemarkLinesClear) {
    const SSheetReport report = FullSheet(12);
    ASSERT_EQ(report.pageCount, 1);
    // Both layouts, with and without the header, must be clear, and the texts shrunk to fit must
    // still be found whole.
    for (const bool ohneKopf : {false, true}) {
        const auto recorded = test::RecordPage([&](QPainter& painter) {
            DrawSheetPage(painter, MapMode::HighMetric, report, m_briefkopf, {ohneKopf, false}, 1);
        });
        EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "") << "ohne Kopf " << ohneKopf;
        // Texts made smaller to fit are still there, whole where they can be.
        EXPECT_NE(recorded.Find("Mühlenstraße 22, 24768 Rendsburg"), nullptr);
        EXPECT_NE(recorded.Find("01.02.0030"), nullptr);
        EXPECT_NE(recorded.Find("Bohrkern entnommen, Nachmessung"), nullptr);
        // Long measurement types go whole on two lines instead of being cut.
        for (const char* part : {"DS+BS", "DS+", "BS+TS2", "DS+BS+", "TS2+TS1", "TS2+1+FS"})
            EXPECT_NE(recorded.Find(part), nullptr) << part;
    }
}

// Texts longer than their boxes: a remark, and an object name that is letter-spaced.
const std::string kLongRemark = "Bohrkern entnommen wegen Verdacht auf vertauschte Schichten";
// The object name is long enough to be broken over several lines.
const std::string kLongObject = "Brücke über die Bundesautobahn und die Bahnstrecke nach Flensburg mit "
                                "Lärmschutzwand, Bauwerk 4711-08, Teilbauwerk Nord zwischen den Widerlagern "
                                "und der Stützwand";

// The recorded lines of a text that was broken: every recorded text that is a part of it, in
// drawing order, and whether they give the text again, word for word.
struct SBrokenText {
    std::vector<const test::SRecordedText*> lines;
    std::string joined;
};
// Collects recorded texts longer than 3 characters that occur in whole and continue the chain:
// after the first, each must make joined + " " + text a prefix of whole. The first can start
// anywhere in whole. joined equals whole only if the lines give the text back word for word.
SBrokenText LinesOf(const test::SRecordedPage& page, const std::string& whole) {
    SBrokenText broken;
    for (const auto& text : page.texts)
        if (text.text.size() > 3 && whole.find(text.text) != std::string::npos &&
            (broken.joined.empty() || whole.find(broken.joined + " " + text.text) == 0)) {
            broken.lines.push_back(&text);
            broken.joined += (broken.joined.empty() ? "" : " ") + text.text;
        }
    return broken;
}

// Every line lies between left and right (device pixels).
std::string OutsideOf(const SBrokenText& broken, double left, double right) {
    std::string outside;
    for (const auto* line : broken.lines)
        if (line->ink.left() < left || line->ink.right() > right)
            outside += "\"" + line->text + "\" reaches from " + std::to_string(line->ink.left()) + " to " +
                       std::to_string(line->ink.right()) + ", box " + std::to_string(left) + " to " +
                       std::to_string(right) + "\n";
    return outside;
}

TEST_F(ReportLayoutTest, EvaluationKeepsLongRemarksAndObjectNamesInsideTheirBoxes) {
    CBLObjekt object;
    object.Name = kLongObject;
    object.Station_Anfang = 0.05f;
    object.Station_Ende = 0.1f;
    object.Messwerte_erfassen = true;
    const CAuswertung evaluation = Evaluation(12, kSpecialNone, kLongRemark, {object});
    SAuswertungTexts texts;
    texts.kopf = Kopf();
    // The remark column and the frame, as the printed page and the screen form lay them out.
    struct Case {
        const char* form;
        std::function<void(QPainter&)> draw;
        std::function<void(CDruck&)> grid;
    };
    // The screen form lays its frame out on its own rect, so the column bounds are taken after the
    // same PageSetup.
    const Case cases[] = {
        {"page",
         [&](QPainter& painter) {
             DrawEvaluationPage({painter, MapMode::LowMetric, 1, 1}, evaluation, texts, m_briefkopf, {});
         },
         [](CDruck&) {}},
        {"screen",
         [&](QPainter& painter) {
             DrawEvaluationScreen(painter, MapMode::LowMetric, evaluation, texts, m_briefkopf, {});
         },
         [&](CDruck& druck) {
             druck.PageSetup(EvaluationScreenRect(evaluation, MapMode::LowMetric), 60, false);
         }},
    };
    for (const Case& form : cases) {
        double left = 0, right = 0, remarkLeft = 0, remarkRight = 0;
        // This recording only captures the column and frame bounds in device pixels; its page is
        // discarded.
        test::RecordPage([&](QPainter& painter) {
            CDruck druck(painter, MapMode::LowMetric,
                         CDruck::DeviceRect(*painter.device(), MapMode::LowMetric), 63, true);
            form.grid(druck);
            druck.SetupEvaluationGrid();
            left = test::DevicePixels(druck.Left(), 1);
            right = test::DevicePixels(druck.Right(), 1);
            // The remark column runs from boundary 9 to boundary 10.
            remarkLeft = test::DevicePixels(druck.Cols()[9], 1);
            remarkRight = test::DevicePixels(druck.Cols()[10], 1);
        });
        const auto recorded = test::RecordPage(form.draw);
        EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "") << form.form;
        const SBrokenText remark = LinesOf(recorded, kLongRemark);
        EXPECT_EQ(remark.joined, kLongRemark) << form.form;
        EXPECT_EQ(OutsideOf(remark, remarkLeft, remarkRight), "") << form.form;
        const SBrokenText name = LinesOf(recorded, kLongObject);
        EXPECT_EQ(name.joined, kLongObject) << form.form;
        // The object name must be broken over at least two lines and stay inside the frame, while
        // the remark must stay inside its column.
        EXPECT_GE(name.lines.size(), 2u) << form.form;
        EXPECT_EQ(OutsideOf(name, left, right), "") << form.form;
    }
}

// A column heading breaks between its words, at a smaller size if need be, never inside one
// ("nicht ge" over "messen").
TEST_F(ReportLayoutTest, SheetHeadingsBreakBetweenWordsNeverInsideOne) {
    SSheetReport report = FullSheet(12);
    report.sheet.MessType5 = 0; // "nicht gemessen"
    const auto recorded = test::RecordPage(
        [&](QPainter& painter) { DrawSheetPage(painter, MapMode::HighMetric, report, m_briefkopf, {}, 1); });
    bool wholeWord = false;
    for (const auto& text : recorded.texts) {
        // No recorded text may be the tail "messen" of a broken word, and "gemessen" must appear
        // whole.
        EXPECT_NE(text.text, "messen");
        wholeWord = wholeWord || text.text == "gemessen";
    }
    EXPECT_TRUE(wholeWord);
}

TEST_F(ReportLayoutTest, SheetKeepsLongRemarksAndObjectNamesInsideTheirBoxes) {
    SSheetReport report = FullSheet(12);
    // A remark line across the row.
    report.pointRemarks[3] =
        "Querprofil an der Anschlussstelle zusätzlich gemessen, Werte siehe Anlage 3 zum "
        "Prüfbericht und die Fotodokumentation der Bohrkerne";
    // Rows 3 and 8 hold remarks printed across the row, and row 6 holds a remark printed in the
    // remark column.
    report.pointRemarks[6] = kLongRemark; // in the remark column
    report.objects[0].Name = kLongObject + ", " + kLongObject;
    report.pointRemarks[8] = kLongRemark + " und einer Nachmessung am Folgetag durch das Prüflabor, "
                                           "Ergebnis siehe Anlage"; // cut after the lines its row holds
    double right = 0, remarkLeft = 0, remarkRight = 0;
    test::RecordPage([&](QPainter& painter) {
        // The bounds come from a 47-row sheet grid without the full grid in HighMetric, so
        // DevicePixels uses factor 10. The remark column runs from boundary 13 to Right.
        CDruck druck(painter, MapMode::HighMetric, CDruck::DeviceRect(*painter.device(), MapMode::HighMetric),
                     47, false);
        druck.SetupSheetGrid();
        right = test::DevicePixels(druck.Right(), 10);
        remarkLeft = test::DevicePixels(druck.Cols()[13], 10);
        remarkRight = right;
    });
    const auto recorded = test::RecordPage(
        [&](QPainter& painter) { DrawSheetPage(painter, MapMode::HighMetric, report, m_briefkopf, {}, 1); });
    EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "");
    const SBrokenText column = LinesOf(recorded, kLongRemark);
    EXPECT_EQ(column.joined, kLongRemark);
    EXPECT_GE(column.lines.size(), 2u);
    EXPECT_EQ(OutsideOf(column, remarkLeft, remarkRight), "");
    // These texts may be cut, so each is checked only for being present and staying between the
    // page edge and Right.
    for (const std::string& across :
         {report.pointRemarks[3], report.objects[0].Name, report.pointRemarks[8]}) {
        const SBrokenText broken = LinesOf(recorded, across);
        EXPECT_FALSE(broken.lines.empty()) << across;
        EXPECT_EQ(OutsideOf(broken, 0, right), "") << across;
    }
}

// Plants each kind of collision once and expects exactly these three findings, in drawing order.
TEST(LayoutCheck, FindsTextsOverTextsRulesFillsAndImages) {
    test::EnsureGuiApp();
    const auto recorded = test::RecordPage([](QPainter& painter) {
        CDruck druck(painter, MapMode::LowMetric, CDruck::DeviceRect(*painter.device(), MapMode::LowMetric),
                     63, false);
        CFormatText& text = druck.Text();
        text.Text(100, -100, "eins");
        text.Text(110, -105, "zwei"); // over "eins"
        text.Text(100, -300, "drei");
        druck.SetPen(PenKind::Thin);
        druck.HLine(-310, 50, 400); // through "drei"
        text.Text(100, -500, "vier");
        druck.FillRect(90, -495, 200, -520, Qt::green); // painted after "vier"
        druck.FillRect(90, -695, 200, -720, Qt::green);
        // This fill was drawn before the text, so it does not count.
        text.Text(100, -700, "fünf"); // on a mark drawn before it: fine
        text.Text(600, -100, "sechs");
        text.Text(600, -200, " 1)"); // blanks have no ink
        // Placed one unit after the end of "sechs": only the leading blank would reach back over
        // it, and the ink box starts after the blank, so no overlap is reported.
        text.Text(text.Width("sechs") + 601, -100, " 1)");
    });
    EXPECT_EQ(Joined(test::LayoutCollisions(recorded)), "\"eins\" overlaps \"zwei\"\n"
                                                        "\"drei\" is crossed by a rule\n"
                                                        "\"vier\" is painted over\n");
}

} // namespace
} // namespace veltrona
