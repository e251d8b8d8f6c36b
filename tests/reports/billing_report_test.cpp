// The compensation and deduction printouts: page planning, the section layout of the later
// pages with carry-over and sums, the first page without deductions, the compensation rows.
#include "core/messpunkt.h"
#include "eval/abzug.h"
#include "eval/ausgleich.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "reports/abzug_report.h"
#include "reports/ausgleich_report.h"
#include "tests/reports/report_test_support.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Returns a blank white A4 page to draw on. 3937 dots per metre is 100 dpi, so 827 by 1169 pixels
// is 8.27 by 11.69 inches, or 210 by 297 mm.
QImage A4() {
    QImage image(827, 1169, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    return image;
}

// Each case feeds its sections to PlanSectionPages in order and compares the two counters that the
// planner updates. It also compares the page count derived from them. A table row with no sections
// keeps the start values.
TEST(PlanSectionPages, FollowsTheWorkedExamples) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sections; // lines, cost
        int B;
        int C;
        // The whole printout's page count, derived from the counters the same way as on the last
        // check below.
        int pageCount;
    } cases[] = {
        {"nothing", {}, 0, 1, 1},
        {"empty section", {{0, 7}}, 0, 1, 1},
        {"compensation of 10", {{10, 7}}, 17, 1, 2},
        {"compensation of 60", {{60, 7}}, 75, 2, 3},
        {"fills the first page", {{40, 7}}, 47, 1, 2},
        {"next section starts on a fresh page", {{40, 7}, {5, 7}}, 61, 2, 3},
    };
    for (const auto& k : cases) {
        // The counters start at 0 and 1 for each case, as the planner expects for a printout that
        // has only its first page.
        int B = 0, C = 1;
        // The deduction flag passed to the planner is derived from the cost: it is set only when
        // the cost equals kDeductionSectionCost.
        for (const auto& [lines, cost] : k.sections)
            PlanSectionPages(lines, cost, cost == kDeductionSectionCost, B, C);
        EXPECT_EQ(B, k.B) << k.name;
        EXPECT_EQ(C, k.C) << k.name;
        // One page plus the counted pages once the first counter is positive. For example,
        // "compensation of 60" gives 75 and 2, so 1 + 2 = 3 pages, while "nothing" keeps 0 and
        // gives 1.
        EXPECT_EQ(1 + (B > 0 ? C : 0), k.pageCount) << k.name;
    }
}

// The sixty lines are split into two section pages. The first holds indices 0 to 40, which is 41
// lines. The second holds indices 41 to 59, is marked as continued and is the one that finishes
// the section.
TEST(LayoutDeductionSections, CompensationSectionOfSixtyLinesGoesOnWithLineFortyTwo) {
    const auto pages = LayoutDeductionSections({{true, AbzugSchicht::TS1, 60}});
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0][0].first, 0);
    EXPECT_EQ(pages[0][0].last, 40);
    EXPECT_FALSE(pages[0][0].continued);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].first, 41);
    EXPECT_EQ(pages[1][0].last, 59);
    EXPECT_TRUE(pages[1][0].continued);
    EXPECT_TRUE(pages[1][0].finished);
}

// Cross-checks DeductionPageCount against the planner. Each section gets the cost that matches its
// compensation flag, and its deduction flag is the negation of that flag. The cases include empty
// input, splits, several sections and a mix of both kinds.
TEST(LayoutDeductionSections, PageCountAgreesWithThePlanner) {
    const std::vector<std::vector<SAbzugSection>> cases = {
        {},
        {{true, AbzugSchicht::TS1, 10}},
        {{true, AbzugSchicht::TS1, 60}},
        {{true, AbzugSchicht::TS1, 40}, {true, AbzugSchicht::BS, 5}},
        {{false, AbzugSchicht::DS, 60}},
        {{false, AbzugSchicht::DS, 5}, {false, AbzugSchicht::Decke, 5}},
        {{true, AbzugSchicht::BS, 30}, {false, AbzugSchicht::BS, 30}},
    };
    for (const auto& sections : cases) {
        int B = 0, C = 1;
        for (const auto& section : sections)
            PlanSectionPages(section.lines,
                             section.compensation ? kCompensationSectionCost : kDeductionSectionCost,
                             !section.compensation, B, C);
        // The section count in the message identifies which case failed.
        EXPECT_EQ(DeductionPageCount(sections), 1 + (B > 0 ? C : 0)) << sections.size();
    }
}

class BillingReportTest : public ::testing::Test {
protected:
    // The helpers below draw with QPainter onto images, so the GUI application must exist before
    // any test runs.
    void SetUp() override { test::EnsureGuiApp(); }

    // Draws one deduction page, given by number and total, onto a fresh A4 image. It returns the
    // log of drawn texts with their positions, which the tests search. The currency text is set so
    // that amounts print with it.
    CTextLog Deduction(const CAbzug& abzug, int page, int pageCount) {
        QImage image = A4();
        QPainter painter(&image);
        CTextLog log;
        SAbzugTexts texts;
        texts.currency = "EUR";
        DrawDeductionPage({painter, MapMode::LowMetric, page, pageCount, &log}, m_evaluation, abzug, texts,
                          SBriefkopf{});
        return log;
    }
    // Draws the compensation printout as page 1 of 1. The two flags are passed straight through;
    // the test on options shows that setting both drops the AN and AG signature lines.
    CTextLog Compensation(const CAusgleich& record, bool ohneAG = false, bool ohneAN = false) {
        QImage image = A4();
        QPainter painter(&image);
        CTextLog log;
        DrawCompensationPage({painter, MapMode::LowMetric, 1, 1, &log}, m_evaluation, record, SKopfDaten{},
                             SBriefkopf{}, ohneAG, ohneAN);
        return log;
    }

    // The evaluation of a work with a surface course and, with baseCourse, a base course.
    void BuildWork(bool baseCourse) {
        CBauleistung work;
        work.Deckschicht_ID = 1;
        work.Soll_Deckschicht = 4;
        if (baseCourse) {
            work.Tragschicht_ID = 1;
            work.Soll_Tragschicht = 10;
        }
        // Builds the evaluation from the work with default regulation sets and empty lists. Grid
        // values set afterwards by the tests go into this evaluation.
        m_evaluation.BuildEvaluation(work, SRegulationSets{}, {}, {});
    }

    // Shared by both drawing helpers, so each test must fill it before it draws.
    CAuswertung m_evaluation;
};

// An empty deduction yields no sections and a single page. That page prints the no-deduction line
// and the unit price part, but not the total part.
TEST_F(BillingReportTest, NoDeductionGivesOnePageWithItsLine) {
    CAbzug abzug;
    const auto sections = DeductionSections(abzug, m_evaluation);
    EXPECT_TRUE(sections.empty());
    EXPECT_EQ(DeductionPageCount(sections), 1);
    const CTextLog log = Deduction(abzug, 1, 1);
    EXPECT_TRUE(test::Logged(log, "Es gibt keinen Abzug durch Unterschreitung der Einbaudicke"));
    EXPECT_TRUE(test::Logged(log, "Ermittlung der Abrechnungseinheitspreise"));
    EXPECT_FALSE(test::Logged(log, "Ermittlung des Gesamtabzuges"));
    EXPECT_TRUE(test::Logged(log, "Blatt-Nr.: 1 von 1"));
}

TEST_F(BillingReportTest, MeanShortfallFillsTheMeanAndTotalTablesWithFootnotes) {
    // Switches the decimal separator to a comma for this test, so amounts are expected as
    // "9375,00".
    const test::CSeparatorGuard comma(",");
    BuildWork(false);
    m_evaluation.SetGridText(GridRow::D, AuswSpalte::DS, "4.0");
    m_evaluation.SetGridText(GridRow::F, AuswSpalte::DS, "3.50");
    m_evaluation.SetGridText(GridRow::G, AuswSpalte::DS, "4.00");
    CAbzug abzug;
    abzug.m_Einstellung.Mittel_DS = true;
    abzug.m_Einstellung.Flaeche_DS = 1000;
    abzug.m_EP[AbzugSchicht::DS] = "20.00";
    abzug.m_Mittel[AbzugSchicht::DS] = "9375.00";
    abzug.m_Max[AbzugSchicht::DS] = "9375.00";
    abzug.m_Gesamt = "9375.00";
    const CTextLog log = Deduction(abzug, 1, 1);
    EXPECT_FALSE(test::Logged(log, "Es gibt keinen Abzug durch Unterschreitung der Einbaudicke"));
    // InOrder checks the fragments against the joined log in drawing order. The mean table
    // therefore comes before the total table, and the footnotes come last.
    EXPECT_TRUE(test::InOrder(
        [&] {
            // Joins every drawn text with a newline, so that fragments drawn as separate texts can
            // be found in sequence.
            std::string all;
            for (const auto& t : log)
                all += t.text + "\n";
            return all;
        }(),
        {"Ermittlung der Abrechnungseinheitspreise", "Ermittlung des Abzugs aufgrund der Mittelwerte", "0,50",
         "1000,00", "9375,00", "Ermittlung des Gesamtabzuges", "Gesamtabzug", "9375,00",
         "1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt",
         "2)  = Berechnung des EP durch Summierung der EP der Einzelschichten"}));
    // The footnote markers are drawn as their own texts, with a leading space, apart from the
    // footnote lines.
    EXPECT_TRUE(test::Logged(log, " 1)"));
    EXPECT_TRUE(test::Logged(log, " 2)"));
}

// Choices stored for layers the work does not have (a base course removed after the deduction
// was set up) are not marked as considered.
TEST_F(BillingReportTest, OnlyLayersTheWorkHasAreMarkedAsConsidered) {
    // Runs once without and once with a base course on the same fixture. BuildWork rebuilds the
    // evaluation on the second pass before the grid is set again.
    for (const bool baseCourse : {false, true}) {
        SCOPED_TRACE(baseCourse);
        BuildWork(baseCourse);
        m_evaluation.SetGridText(GridRow::D, AuswSpalte::DS, "4.0");
        m_evaluation.SetGridText(GridRow::F, AuswSpalte::DS, "3.50");
        m_evaluation.SetGridText(GridRow::G, AuswSpalte::DS, "4.00");
        CAbzug abzug;
        CAbzugsberechnung& s = abzug.m_Einstellung;
        s.Mittel_DS = s.Mittel_TS = s.Einzel_TS = s.Einzel_Gesamt = true;
        s.Mittel_TS2 = s.Einzel_TS2 = s.Mittel_BS = s.Einzel_Decke = true; // layers the work never has
        abzug.m_Mittel[AbzugSchicht::DS] = abzug.m_Max[AbzugSchicht::DS] = abzug.m_Gesamt = "9375.00";
        const CTextLog log = Deduction(abzug, 1, 1);
        // Counts only texts that exactly equal the " 1)" marker.
        const auto marks =
            std::count_if(log.begin(), log.end(), [](const SDrawnText& t) { return t.text == " 1)"; });
        // DS in the mean and the total table; with the base course TS1 in both and "Decke + TS"
        // in the total.
        EXPECT_EQ(marks, baseCourse ? 5 : 2);
    }
}

// Sixty single lines of 125 cents each add up to 75,00. Printout page 1 has no deductions, so the
// single section spreads over pages 2 and 3.
TEST_F(BillingReportTest, DeductionSectionCarriesItsSumOverToTheNextPage) {
    const test::CSeparatorGuard comma(",");
    CAbzug abzug;
    abzug.m_Einstellung.Einzel_DS = true;
    for (int i = 1; i <= 60; ++i) {
        CAbrechnungszeile line;
        line.Nummer = std::to_string(i);
        line.Abzug[AbzugSchicht::DS] = true;
        line.BetragCent[AbzugSchicht::DS] = 125;
        abzug.m_Zeilen.push_back(line);
    }
    const auto sections = DeductionSections(abzug, m_evaluation);
    ASSERT_EQ(sections.size(), 1u);
    const int pageCount = DeductionPageCount(sections);
    ASSERT_EQ(pageCount, 3);
    const auto pages = LayoutDeductionSections(sections);
    // The first layout page starts at index 0 and is printed as page 2. It therefore holds last +
    // 1 lines, and its subtotal is 1.25 times that.
    const int onPage2 = pages[0][0].last + 1;

    const CTextLog page2 = Deduction(abzug, 2, pageCount);
    EXPECT_TRUE(test::Logged(page2, "Abzüge Einzelwerte Deckschicht"));
    EXPECT_TRUE(test::Logged(page2, "Zwischensumme"));
    EXPECT_TRUE(test::Logged(page2, CFormatText::NumberText(1.25 * onPage2, 2)));
    // The section's first page carries nothing over, so it has no carry-over line.
    EXPECT_FALSE(test::Logged(page2, "Übertrag"));
    // Line numbers run from 1, so page 2 ends with number onPage2 and page 3 starts with onPage2 +
    // 1.
    EXPECT_TRUE(test::Logged(page2, std::to_string(onPage2)));
    EXPECT_FALSE(test::Logged(page2, std::to_string(onPage2 + 1)));

    const CTextLog page3 = Deduction(abzug, 3, pageCount);
    EXPECT_TRUE(test::Logged(page3, "Abzüge Einzelwerte Deckschicht (Fortsetzung)"));
    EXPECT_TRUE(test::Logged(page3, "Übertrag"));
    EXPECT_TRUE(test::Logged(page3, std::to_string(onPage2 + 1)));
    EXPECT_TRUE(test::Logged(page3, "Summe"));
    EXPECT_TRUE(test::Logged(page3, "75,00"));
    EXPECT_TRUE(test::Logged(page3, "Blatt-Nr.: 3 von 3"));
}

// Only the layers that are set and the free rows are printed. They appear in the order surface,
// binder, free 1, free 2, with equal spacing. The y values fall from row to row, so the step is
// positive.
TEST_F(BillingReportTest, CompensationRowsOfPresentLayersThenTheFreeRows) {
    CAusgleich record;
    record.m_Schicht[AusgleichSchicht::DS] = {4.0, 4.2, 0, 0.2, 4.0, true, false};
    record.m_Schicht[AusgleichSchicht::BS] = {8.0, 7.8, 0.2, 0, 8.0, true, true};
    record.m_Frei[0].name = "Frei 1";
    record.m_Frei[1].name = "Frei 2";
    const CTextLog log = Compensation(record);
    const SDrawnText* ds = test::Find(log, "Deckschicht");
    const SDrawnText* bs = test::Find(log, "Binderschicht");
    const SDrawnText* free1 = test::Find(log, "Frei 1");
    const SDrawnText* free2 = test::Find(log, "Frei 2");
    ASSERT_TRUE(ds && bs && free1 && free2);
    // Two rows apart each, in this order.
    const int step = ds->y - bs->y;
    EXPECT_GT(step, 0);
    EXPECT_EQ(bs->y - free1->y, step);
    EXPECT_EQ(free1->y - free2->y, step);
    // No foundation row is set, so none is drawn.
    EXPECT_FALSE(test::Logged(log, "Fundationssch."));
    EXPECT_TRUE(
        test::Logged(log, "(Ausgleich der Minderdicke mit der Mehrdicke aller darüberliegenden Schichten)"));
}

// With a point as the separator, the foundation row prints "0.00" for both its over and under
// thickness. The surface row, with the same zero values, prints no "0.00" at all.
TEST_F(BillingReportTest, FoundationRowWritesZeroOverAndUnderThickness) {
    const test::CSeparatorGuard point(".");
    CAusgleich record;
    record.m_Schicht[AusgleichSchicht::DS] = {4.0, 4.0, 0, 0, 4.0, true, false};
    record.m_Schicht[AusgleichSchicht::FS] = {20.0, 20.0, 0, 0, 20.0, true, false};
    const CTextLog log = Compensation(record);
    const SDrawnText* fs = test::Find(log, "Fundationssch.");
    ASSERT_NE(fs, nullptr);
    int zeros = 0, dsZeros = 0;
    const int dsY = test::Find(log, "Deckschicht")->y;
    for (const auto& text : log) {
        // The comparisons add 1 to the counters when a text is "0.00" on the matching row.
        zeros += text.y == fs->y && text.text == "0.00";
        dsZeros += text.y == dsY && text.text == "0.00";
    }
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(dsZeros, 0);
}

// The work's single-layer flag switches the subtitle to the "directly above" wording and adds the
// explanatory legend. Both option flags remove the AN and AG signature labels, but the place and
// date label stays.
TEST_F(BillingReportTest, OnlyLayerAboveChangesSubtitleAndLegendAndOptionsDropSignatures) {
    CBauleistung work;
    work.Ausgleich_nur1Schicht = true;
    m_evaluation.BuildEvaluation(work, SRegulationSets{}, {}, {});
    const CTextLog log = Compensation(CAusgleich{}, true, true);
    EXPECT_TRUE(test::Logged(
        log, "(Ausgleich der Minderdicke mit der Mehrdicke der unmittelbar darüberliegenden Schicht)"));
    EXPECT_TRUE(
        test::Logged(log, "Zum Ausgleich von Minderdicken einer Schicht wird an den Messstellen im Rahmen"));
    EXPECT_FALSE(test::Logged(log, "Aufgestellt AN:"));
    EXPECT_FALSE(test::Logged(log, "Geprüft AG:"));
    EXPECT_TRUE(test::Logged(log, "Ort / Datum:"));
}

// A compensation never confirmed has no date: the signer writes it, the printout invents none.
TEST_F(BillingReportTest, TheCompensationsPlaceAndDateShowOnlyAGivenDate) {
    CAusgleich record;
    record.m_Ort = "Kiel";
    // With a place but no date, only the place and "den " are printed. The date is added only once
    // m_Datum is set, in the form that CKonvert::DateText gives.
    EXPECT_TRUE(test::Logged(Compensation(record), "Kiel, den "));
    record.m_Datum = 1710417600; // 14 March 2024, 12:00 UTC
    EXPECT_TRUE(test::Logged(Compensation(record), "Kiel, den " + CKonvert::DateText(record.m_Datum)));
}

} // namespace
} // namespace veltrona
