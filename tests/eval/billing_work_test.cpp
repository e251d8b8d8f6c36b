// One construction work from its measured rows to "Gesamtabzug": the evaluation, the
// compensation with row F, the billing lines and every deduction figure, checked one by one.
#include "core/db.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/teilflaechen.h"
#include "tests/support/builders.h"
#include "tests/support/fixture_db.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veltrona {
namespace {

using Texts = std::array<std::string, kAbzSchichten>;

// Unwraps the texts into a plain std::array of kAbzSchichten entries, so that all layers compare
// at once. The entries are TS1, BS, DS, Decke, then the larger package and one last column that
// stays blank here.
Texts TextsOf(const AbzugArray<std::string>& texts) {
    return texts.items;
}

class BillingWorkTest : public ::testing::Test {
protected:
    // Both regulation sets get their IDs from db.Add. The work can reference them only after that,
    // and it must be stored before AddSheet uses its Bauleistung_ID.
    void SetUp() override {
        CDb& db = m_fixture.Db();
        CZTVA asphalt;
        asphalt.Vorschrift = "ZTV Asphalt-StB";
        asphalt.Fassung = "07/13";
        asphalt.ED_DE = 25;        // DS limit 0.75 × SD
        asphalt.ED_DEBI = 20;      // Decke 0.80 × SD
        asphalt.ED_DEBIATS = 10;   // Decke + TS 0.90 × SD
        asphalt.AD_KL_DE = 10;     // DS mean 0.90 × SD
        asphalt.AD_KL_DEBI = 10;   // Decke mean 0.90 × SD
        asphalt.AD_KL_DEBIATS = 5; // Decke + TS mean 0.95 × SD
        ASSERT_TRUE(db.Add(asphalt));
        CZTVT base;
        base.Vorschrift = "ZTV T-StB";
        base.Fassung = "95";
        base.ED_ATS = 1.5f; // TS1 limit SD - 1.5
        base.AD_ATS = 5;    // TS1 mean 0.95 × SD
        ASSERT_TRUE(db.Add(base));

        m_work.Baumassnahme_ID = m_fixture.AddProject();
        m_work.Name = "L 75";
        m_work.ZTV_Asphalt_ID = static_cast<std::int16_t>(asphalt.ZTV_Asphalt_ID);
        m_work.ZTVT_ID = static_cast<std::int16_t>(base.ZTVT_ID);
        m_work.PlusNotation = true;
        m_work.Deckschicht_ID = 5;   // AC 11 D S
        m_work.Binderschicht_ID = 3; // AC 22 B S
        m_work.Tragschicht_ID = 4;   // AC 22 T S, an asphalt base course
        m_work.Soll_Deckschicht = 4.0f;
        m_work.Soll_Abi1 = 8.0f;
        m_work.Soll_Tragschicht = 10.0f;
        m_work.autom_Berechnung = true;
        ASSERT_TRUE(db.Add(m_work));
        m_sheet = m_fixture.AddSheet(m_work.Bauleistung_ID, 1, {1, 3, 7, 0, 0}); // DS, DS+BS, DS+BS+TS1
    }

    // DS, BS and TS1 of a point become the sheet's cumulative values; area for every layer.
    void Row(float lfdNr, float station, float ds, float bs, float ts1, float area) {
        // The sheet holds cumulative readings, DS, DS + BS and DS + BS + TS1, so the evaluation
        // recovers BS and TS1 by difference. The same area goes into every layer's Flaeche field.
        // A point with area 0 has no area of its own.
        CMessung row = test::MakeMessung(m_sheet, lfdNr, {ds, ds + bs, ds + bs + ts1}, station);
        CMesspunktSatz point;
        point.Flaeche_TS = point.Flaeche_BS = point.Flaeche_DS = point.Flaeche_Decke = point.Flaeche_Gesamt =
            area;
        bool written = false;
        // StoreMessung reports through `written` whether it wrote the row; the test ignores that
        // flag.
        ASSERT_TRUE(m_fixture.Db().StoreMessung(row, m_work.Bauleistung_ID, point, written));
    }

    test::CFixtureDb m_fixture;
    CBauleistung m_work;
    // Stays -1 until SetUp has added the sheet.
    int m_sheet = -1;
};

TEST_F(BillingWorkTest, FromMeasuredRowsToTotalDeduction) {
    // Trace of the means: TS1 56.6 / 6 = 9.43, BS 46.6 / 6 = 7.77, DS 24.2 / 6 = 4.03. Decke uses
    // the per-line sums 70.8 / 6 = 11.80, and DeckeTS 127.4 / 6 = 21.23.
    Row(1, 1.0f, 5.4f, 8.2f, 8.9f, 0);
    Row(2, 1.0f, 4.6f, 7.7f, 10.0f, 0);  // BS short: DS lifts it to its limit
    Row(3, 1.0f, 2.9f, 8.3f, 9.6f, 40);  // DS short
    Row(4, 1.05f, 4.5f, 7.8f, 8.2f, 0);  // BS and TS1 short: DS lifts both to their limits
    Row(5, 1.1f, 4.0f, 8.0f, 7.9f, 40);  // TS1 short, nothing to give
    Row(6, 1.1f, 2.8f, 6.6f, 12.0f, 20); // DS, BS and Decke short
    CAbzugsberechnung settings;
    settings.Bauleistung_ID = m_work.Bauleistung_ID;
    settings.AEP_TS = 20;
    settings.AEP_BS = 16;
    settings.AEP_DS = 10;
    settings.Einzel_TS = settings.Einzel_BS = settings.Einzel_DS = settings.Einzel_Decke = true;
    settings.Einzel_Gesamt = true;
    settings.Mittel_TS = settings.Mittel_BS = settings.Mittel_DS = settings.Mittel_Decke = true;
    settings.Flaeche_TS = 800;
    settings.Flaeche_BS = settings.Flaeche_DS = settings.Flaeche_Decke = 1000;
    ASSERT_TRUE(m_fixture.Db().Add(settings));

    CAuswertung a;
    // This overload reads the work, its sheet rows, the regulation sets and the stored
    // Abzugsberechnung from the database.
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    ASSERT_EQ(a.Count(), 6);
    // Means 9.43, 7.77, 4.03; targets and limits of the regulation.
    const GridTexts expectedC = {"9.43", "7.77", "", "4.03", "11.80", "21.23", "", ""};
    const GridTexts expectedE = {"8.50", "8.00", "", "3.00", "9.60", "19.80", "", ""};
    // Row E traced: TS1 10 - 1.5 = 8.50; BS has no factor, so its limit is the target 8.00; Decke
    // 0.80 × 12 = 9.60; DeckeTS 0.90 × 22 = 19.80. Row G: 0.95 × 10, 0.90 × 4, 0.90 × 12, 0.95 ×
    // 22 = 20.90.
    const GridTexts expectedG = {"9.50", "", "", "3.60", "10.80", "20.90", "", ""};
    EXPECT_EQ(a.Grid(GridRow::C), expectedC);
    EXPECT_EQ(a.Grid(GridRow::E), expectedE);
    EXPECT_EQ(a.Grid(GridRow::G), expectedG);

    // Compensation: DS gives its 0.03 over-thickness to BS; TS1 has nothing above to take from.
    const CAusgleich& ausgleich = a.Ausgleich();
    EXPECT_DOUBLE_EQ(ausgleich.m_Faktor, 1.0);
    EXPECT_NEAR(ausgleich.m_Schicht[AusgleichSchicht::DS].abr, 4.00, 1e-9);
    EXPECT_NEAR(ausgleich.m_Schicht[AusgleichSchicht::BS].abr, 7.80, 1e-9);
    EXPECT_NEAR(ausgleich.m_Schicht[AusgleichSchicht::TS1].abr, 9.43, 1e-9);
    EXPECT_TRUE(ausgleich.m_Schicht[AusgleichSchicht::BS].ausgeglichen);
    ASSERT_EQ(ausgleich.m_AnzBemerkungen, 1);
    EXPECT_EQ(ausgleich.m_Bemerkung[0],
              "Ausgleich: 0.03 cm von 'Deckschicht' 4.03 nach 'Binderschicht' 7.77");
    const GridTexts expectedF = {"9.43", "7.80", "", "4.00", "11.80", "21.23", "", ""};
    // Row F repeats row C except for the compensated layers: DS drops to its target 4.00 and BS
    // rises to 7.80.
    EXPECT_EQ(a.Grid(GridRow::F), expectedF);

    CAbzug abzug;
    abzug.Compute(a, a.Abzugsberechnung(), FlaechenAusDb(m_fixture.Db(), m_work.Bauleistung_ID));
    EXPECT_EQ(TextsOf(abzug.m_AEP), (Texts{"20.00", "16.00", "10.00", "26.00", "46.00", ""}));
    // 9.43 / 10 × 20, 7.80 / 8 × 16, 4.00 / 4 × 10; packages by the sum rule.
    EXPECT_EQ(TextsOf(abzug.m_EP), (Texts{"18.86", "15.60", "10.00", "25.60", "44.46", ""}));

    // Points 2 and 4 are compensated completely; 5 and 6 are compensated without effect.
    std::vector<std::string> compensated, deducted;
    for (const auto& line : abzug.m_AusgleichZeilen)
        compensated.push_back(line.Nummer + ":" + line.Station);
    for (const auto& line : abzug.m_Zeilen)
        deducted.push_back(line.Nummer + ":" + line.Station);
    // Point 4's DS 4.5 is 0.5 over its target 4.0. It gives 0.2 to BS (7.8 to 8.0) and 0.3 to TS1
    // (8.2 to 8.5). Each layer is lifted only up to its limit. A repeated station shows as a ditto
    // mark here too.
    EXPECT_EQ(compensated, (std::vector<std::string>{"2:1 + 000", "4:1 + 050", "5:1 + 100", "6:\""}));
    // Point 3 has DS 2.9 below 3.00. Point 5 has TS1 7.9 below 8.50. Point 6 has DS 2.8, BS 6.6
    // and Decke 9.4 under their limits.
    EXPECT_EQ(deducted, (std::vector<std::string>{"3:1 + 000", "5:1 + 100", "6:\""}));

    const auto& four = abzug.m_AusgleichZeilen[1];
    EXPECT_NEAR(four.Ausgleich[kPaarDSBS], 0.2, 1e-5);
    EXPECT_NEAR(four.Ausgleich[kPaarDSTS1], 0.3, 1e-5);
    EXPECT_FLOAT_EQ(four.Wert[AbzugSchicht::TS1], 8.5f);
    EXPECT_FLOAT_EQ(four.Wert[AbzugSchicht::BS], 8.0f);
    EXPECT_FLOAT_EQ(four.Wert[AbzugSchicht::DS], 4.0f);

    // (3.00 - 2.9) / 4 × 3.75 × 10 × 40 = 37.50
    const auto& three = abzug.m_Zeilen[0];
    EXPECT_EQ(three.Teilflaeche[AbzugSchicht::DS], "40.00");
    EXPECT_EQ(three.BetragCent[AbzugSchicht::DS], 3750);
    // (8.50 - 7.9) / 10 × 3.75 × 18.86 × 40 = 169.74
    EXPECT_EQ(abzug.m_Zeilen[1].BetragCent[AbzugSchicht::TS1], 16974);
    // BS (8 - 6.6) / 8 × 3.75 × 15.60 × 20 = 204.75; DS (3 - 2.8) / 4 × 3.75 × 10 × 20 = 37.50;
    // Decke (9.6 - 9.4) / 12 × 3.75 × 25.60 × 20 = 32.00
    const auto& six = abzug.m_Zeilen[2];
    EXPECT_EQ(six.BetragCent[AbzugSchicht::BS], 20475);
    EXPECT_EQ(six.BetragCent[AbzugSchicht::DS], 3750);
    EXPECT_EQ(six.BetragCent[AbzugSchicht::Decke], 3200);

    // DS Einzel is the sum of points 3 and 6: 37.50 + 37.50 = 75.00.
    EXPECT_EQ(TextsOf(abzug.m_Einzel), (Texts{"169.74", "204.75", "75.00", "32.00", "", ""}));
    // TS1: (9.50 - 9.43) / 10 × 3.75 × 18.86 × 800 = 396.06; BS has no mean limit.
    EXPECT_EQ(TextsOf(abzug.m_Mittel), (Texts{"396.06", "", "", "", "", ""}));
    // Max takes the larger of the single-value and mean deductions per layer. TS1's mean 396.06
    // beats its single 169.74.
    EXPECT_EQ(TextsOf(abzug.m_Max), (Texts{"396.06", "204.75", "75.00", "32.00", "", ""}));
    // 396.06 + 204.75 + 75.00 + 32.00 = 707.81.
    EXPECT_EQ(abzug.m_Gesamt, "707.81");

    // The TS1 list holds only point 4. Its "mit" column shows the 0.3 that DS gave, and the result
    // 8.5 meets the 8.50 limit, so there is no shortfall text.
    const auto ts1 = abzug.AusgleichListe(AbzugSchicht::TS1, ReadGridFigures(a));
    ASSERT_EQ(ts1.size(), 1u);
    EXPECT_EQ(ts1[0].nummer, "4");
    EXPECT_EQ(ts1[0].mit, (std::vector<std::string>{"", "", "0.3"}));
    EXPECT_EQ(ts1[0].nachher, "8.5");
    EXPECT_EQ(ts1[0].unterschreitung, "");
}

TEST_F(BillingWorkTest, WorkWithoutDeductionSettingsCompensatesOnlyFromTheLayerAbove) {
    Row(4, 1.05f, 4.5f, 7.8f, 8.2f, 30);
    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    // Without stored settings, the evaluation sets its own: compensation only from the layer
    // directly above, and Waehrungs_ID 255.
    EXPECT_TRUE(a.Abzugsberechnung().Ausgleich_nur1Schicht);
    EXPECT_EQ(a.Abzugsberechnung().Waehrungs_ID, 255);
    CAbzug abzug;
    abzug.Compute(a, a.Abzugsberechnung(), FlaechenAusDb(m_fixture.Db(), m_work.Bauleistung_ID));
    // DS lifts BS but may not reach TS1, which stays short and is deducted (nothing selected).
    ASSERT_EQ(abzug.m_Zeilen.size(), 1u);
    EXPECT_TRUE(abzug.m_Zeilen[0].Abzug[AbzugSchicht::TS1]);
    EXPECT_FALSE(abzug.m_Zeilen[0].Abzug[AbzugSchicht::BS]);
    EXPECT_EQ(abzug.m_Zeilen[0].Teilflaeche[AbzugSchicht::TS1], "30.00");
    // With no Einzel or Mittel flags set, no sum is formed and the total is blank, even though the
    // line is flagged.
    EXPECT_EQ(abzug.m_Gesamt, "");
}

TEST_F(BillingWorkTest, TheWizardStartsFromTheStoredSettingsOrElseFromTheDefaults) {
    CDb& db = m_fixture.Db();
    CStandard& defaults = db.Defaults();
    defaults.Waehrungs_ID = 1;
    defaults.Teilflaeche_berechnen = true;
    defaults.EP_berechnen = true;
    defaults.Einzel_TS = defaults.Einzel_Gesamt = true;
    defaults.Einzel_DS = defaults.Einzel_BS = defaults.Einzel_Decke = false;
    defaults.Mittel_BS = defaults.Mittel_Decke = false;
    defaults.Mittel_TS = defaults.Mittel_DS = true;
    // Without stored settings, the start values come from the defaults. TS2's flags copy TS's.
    const CAbzugsberechnung fresh = StartAbzugsberechnung(db, m_work.Bauleistung_ID);
    EXPECT_EQ(fresh.Bauleistung_ID, m_work.Bauleistung_ID);
    EXPECT_EQ(fresh.Waehrungs_ID, 1);
    EXPECT_TRUE(fresh.Teilflaeche_berechnen && fresh.EP_berechnen);
    EXPECT_TRUE(fresh.Einzel_TS && fresh.Einzel_TS2 && fresh.Einzel_Gesamt) << "TS2 follows TS";
    EXPECT_FALSE(fresh.Einzel_DS || fresh.Einzel_BS || fresh.Einzel_Decke);
    EXPECT_TRUE(fresh.Mittel_TS && fresh.Mittel_TS2 && fresh.Mittel_DS);
    EXPECT_FALSE(fresh.Mittel_BS || fresh.Mittel_Decke);
    EXPECT_TRUE(fresh.Ausgleich_nur1Schicht) << "as the evaluation computes without stored settings";

    CAbzugsberechnung stored = NewAbzugsberechnung(m_work.Bauleistung_ID);
    stored.Waehrungs_ID = 2;
    ASSERT_TRUE(db.Add(stored));
    // Once settings are stored, they are returned unchanged, not merged with the defaults.
    EXPECT_EQ(StartAbzugsberechnung(db, m_work.Bauleistung_ID), stored);
}

TEST_F(BillingWorkTest, PartialAreasSharedOutByPointCountReachTheSingleValueDeduction) {
    Row(1, 1.0f, 5.4f, 8.2f, 8.9f, 0);
    Row(2, 1.0f, 4.6f, 7.7f, 10.0f, 0);
    Row(3, 1.0f, 2.9f, 8.3f, 9.6f, 40); // DS short, with an area of its own
    Row(4, 1.05f, 4.5f, 7.8f, 8.2f, 0);
    Row(5, 1.1f, 4.0f, 8.0f, 7.9f, 40);
    Row(6, 1.1f, 2.8f, 6.6f, 12.0f, 0); // DS short, no area: the shared one
    CAbzugsberechnung settings = NewAbzugsberechnung(m_work.Bauleistung_ID);
    settings.AEP_DS = 10;
    settings.Einzel_DS = true;
    settings.Teilflaeche_berechnen = true;
    settings.Flaeche_DS = 600;

    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    const PunktAnzahlen counts = CountPoints(a);
    // Six points count for each of the first five layers; the last column counts 0.
    // StorePointCounts copies the counts into the Anz_ fields.
    EXPECT_EQ(counts, (PunktAnzahlen{6, 6, 6, 6, 6, 0}));
    StorePointCounts(settings, counts);
    EXPECT_EQ(settings.Anz_DS, 6);
    EXPECT_EQ(settings.Anz_Gesamt, 6);
    EXPECT_EQ(settings.Anz_TS2, 0);

    const FlaechenQuelle stored = FlaechenAusDb(m_fixture.Db(), m_work.Bauleistung_ID);
    CAbzug abzug;
    abzug.Compute(a, settings, stored);
    // A point without its own area gets a share of the stored total: 600 m² / 6 points = 100.00.
    // Point 3 keeps its own 40.00. Points 4 and 5 have rows with a blank DS cell, because their
    // shortfalls lie in other layers.
    auto rows = BuildTeilflaechenTabelle(m_work, settings, abzug.m_Zeilen, counts);
    std::vector<std::string> cells;
    for (const auto& row : rows)
        cells.push_back(row.nummer + ":" + row.text[AbzugSchicht::DS]);
    // Point 4 keeps its TS1 shortfall: only the layer directly above may give.
    EXPECT_EQ(cells, (std::vector<std::string>{"3:40.00", "4:", "5:", "6:100.00"})) << "600 m² / 6 points";
    ASSERT_TRUE(CheckTeilflaechen(m_work, settings, rows).Ok());

    // The computation is repeated with the table's areas in place of the stored ones, so the
    // shared 100 m² reaches point 6's DS deduction.
    abzug.Compute(a, settings, FlaechenMitEingaben(stored, CollectTeilflaechen(rows)));
    // (3.00 - 2.9) / 4 × 3.75 × 10 × 40 = 37.50 and (3.00 - 2.8) / 4 × 3.75 × 10 × 100 = 187.50
    EXPECT_EQ(abzug.m_Einzel[AbzugSchicht::DS], "225.00");
    // Only Einzel_DS is selected, so the total equals the DS sum.
    EXPECT_EQ(abzug.m_Gesamt, "225.00");
}

} // namespace
} // namespace veltrona
