// Regulation sets and special rules.
#include "eval/regulation.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

TEST(FactorTest, PercentToFactorAndLabel) {
    // A percentage becomes the factor 1 - p / 100: 25 gives 0.75 and 15 gives 0.85. The label
    // prints two decimals with "x SD", and is empty for 0 and -5 percent.
    EXPECT_DOUBLE_EQ(PercentFactor(25), 0.75);
    EXPECT_EQ(FactorLabel(PercentFactor(25)), "0.75 x SD");
    EXPECT_DOUBLE_EQ(PercentFactor(0), 1.0);
    EXPECT_EQ(FactorLabel(PercentFactor(0)), "");
    EXPECT_EQ(FactorLabel(PercentFactor(-5)), "");
    EXPECT_EQ(FactorLabel(PercentFactor(15)), "0.85 x SD");
}

// Each field gets a distinct number so a case shows which column a percentage came from: the ED_
// single values are 1 to 5 (with DE at 25), the AD_GR_ large-lot means 11 to 16, and the AD_KL_
// small-lot means 21 to 26.
CZTVAsphalt SampleSet() {
    CZTVA row;
    row.ED_DEBIATS = 1;
    row.ED_DEATS = 2;
    row.ED_DEBI = 3;
    row.ED_DE = 25;
    row.ED_TDS = 5;
    row.AD_GR_DEBIATS = 11;
    row.AD_GR_DEATS = 12;
    row.AD_GR_DEBI = 13;
    row.AD_GR_DE = 14;
    row.AD_GR_TDS = 16;
    row.AD_KL_DEBIATS = 21;
    row.AD_KL_DEATS = 22;
    row.AD_KL_DEBI = 23;
    row.AD_KL_DE = 24;
    row.AD_KL_TDS = 26;
    // Shows up below as a PaidOverThicknessFactor of 1.1.
    row.vergueteter_ME = 10;
    return CZTVAsphalt(row);
}

struct PercentCase {
    int deckschicht;
    bool large;
    bool onlyTS2;
    RegPackage package;
    float single;
    float mean;
};

class PercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTest, ByLotMixAndLayers) {
    const auto& c = GetParam();
    CBauleistung work;
    work.Deckschicht_ID = static_cast<std::int16_t>(c.deckschicht);
    work.GrossesBaulos = c.large;
    // An only-TS2 work has just the TS2 mix 8; otherwise a binder mix is set beside the surface
    // mix.
    if (c.onlyTS2) {
        work.Deckschicht_ID = 0;
        work.Tragschicht2_ID = 8;
    } else {
        work.Binderschicht_ID = 3;
    }
    CZTVAsphalt set = SampleSet();
    // SinglePercent and MeanPercent depend on the facts that SetWorkFacts takes from the work, so
    // it must run first.
    set.SetWorkFacts(work);
    EXPECT_EQ(set.SinglePercent(c.package), c.single);
    EXPECT_EQ(set.MeanPercent(c.package), c.mean);
}

// DE reads ED_DE 25 and a mean of 24 for small or 14 for large lots. Porous mixes 20, 21 and 27
// instead give single 15 and mean 15 for small or 10 for large lots, values that are not in the
// set. Other packages read their own ED_ and AD_KL_/AD_GR_ fields. TDS on an only-TS2 work gives
// mean 25 for both lot sizes.
INSTANTIATE_TEST_SUITE_P(Cases, PercentTest,
                         ::testing::Values(PercentCase{5, false, false, RegPackage::DE, 25, 24},
                                           PercentCase{5, true, false, RegPackage::DE, 25, 14},
                                           // porous asphalt: PA 8, PA 11, PA 16
                                           PercentCase{21, true, false, RegPackage::DE, 15, 10},
                                           PercentCase{21, false, false, RegPackage::DE, 15, 15},
                                           PercentCase{20, false, false, RegPackage::DE, 15, 15},
                                           PercentCase{27, true, false, RegPackage::DE, 15, 10},
                                           PercentCase{21, false, false, RegPackage::DEBI, 3, 23},
                                           PercentCase{5, false, false, RegPackage::DEBIATS, 1, 21},
                                           PercentCase{5, true, false, RegPackage::DEATS, 2, 12},
                                           PercentCase{5, false, false, RegPackage::TDS, 5, 26},
                                           PercentCase{5, true, false, RegPackage::TDS, 5, 16},
                                           PercentCase{0, true, true, RegPackage::TDS, 5, 25},
                                           PercentCase{0, false, true, RegPackage::TDS, 5, 25}));

// A set built from a row without SetWorkFacts has all three facts false; a default set has IDs -1
// and a percentage of 0.
TEST(PercentTest, ASetReadForAnotherPurposeHasNoFacts) {
    const CZTVAsphalt set = SampleSet();
    EXPECT_FALSE(set.largeLot || set.porousAsphalt || set.onlyTS2);
    EXPECT_DOUBLE_EQ(set.PaidOverThicknessFactor(), 1.1);
    const CZTVAsphalt empty;
    EXPECT_EQ(empty.stored.ZTV_Asphalt_ID, -1);
    EXPECT_EQ(empty.stored.def_ZTVT_ID, -1);
    EXPECT_EQ(empty.SinglePercent(RegPackage::DE), 0);
}

// onlyTS2 holds only while TS2 is the only layer with a mix. Setting any one of the other four
// mixes to 1 clears it on the next SetWorkFacts call, so each call recomputes the fact.
TEST(PercentTest, OnlyTS2NeedsNoOtherLayer) {
    CBauleistung work;
    work.Tragschicht2_ID = 2;
    CZTVAsphalt set;
    set.SetWorkFacts(work);
    EXPECT_TRUE(set.onlyTS2);
    for (auto other : {&CBauleistung::Binderschicht_ID, &CBauleistung::Deckschicht_ID,
                       &CBauleistung::Tragschicht_ID, &CBauleistung::Fundschicht_ID}) {
        CBauleistung more = work;
        more.*other = 1;
        set.SetWorkFacts(more);
        EXPECT_FALSE(set.onlyTS2);
    }
}

// The single limit is the target minus ED_ATS: 10 - 1.5 = 8.5. The mean factor is 1 - AD_ATS /
// 100: 5 gives 0.95. Unlike FactorLabel, a factor of 1 still prints as "1.00 x SD".
TEST(ZTVTTest, SingleDifferenceAndMeanFactor) {
    CZTVT set;
    set.ED_ATS = 1.5f;
    set.AD_ATS = 0;
    EXPECT_DOUBLE_EQ(ZTVTSingleLimit(set, 10.0), 8.5);
    EXPECT_EQ(ZTVTSingleLabel(set), "SD - 1.5");
    EXPECT_EQ(ZTVTMeanLabel(set), "1.00 x SD");
    set.AD_ATS = 5;
    EXPECT_DOUBLE_EQ(ZTVTMeanFactor(set), 0.95);
    EXPECT_EQ(ZTVTMeanLabel(set), "0.95 x SD");
}

TEST(LotSizeTest, TypeAndArea) {
    // Type 3 is large only above 6000 m² (6000 is not, 6000.5 is); type 2 is large whatever the
    // area; types 0 and 1 never are.
    EXPECT_FALSE(DeriveGrossesBaulos(3, 6000.0f));
    EXPECT_TRUE(DeriveGrossesBaulos(3, 6000.5f));
    EXPECT_TRUE(DeriveGrossesBaulos(2, 0));
    EXPECT_FALSE(DeriveGrossesBaulos(1, 9000));
    EXPECT_FALSE(DeriveGrossesBaulos(0, 9000));
    EXPECT_EQ(BaulosRadio(3, false), 3);
    EXPECT_EQ(BaulosRadio(1, true), 2);
    EXPECT_EQ(BaulosRadio(2, false), 1);
    // Area text uses a point decimal; an area of 0 gives an empty text.
    EXPECT_EQ(BaulosM2Text(6000.5f), "6000.5");
    EXPECT_EQ(BaulosM2Text(0), "");
}

TEST(SpecialRuleTest, TextsAndSuffixes) {
    EXPECT_EQ(SpecialRuleDialogText(0), "keine");
    EXPECT_EQ(SpecialRuleDialogText(1), "Schleswig-Holstein: Deckschicht maximal 4,8 cm");
    EXPECT_EQ(SpecialRuleDialogText(2), "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke");
    EXPECT_EQ(SpecialRuleDialogText(3), "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke");
    // The prefix is put in front of the short text. Rule 3 gives text only when the last argument
    // is true, and rule 0 never does.
    EXPECT_EQ(SpecialRuleShortText(0, "x ", true), "");
    EXPECT_EQ(SpecialRuleShortText(1, "Hinweis: ", false), "Hinweis: Deckschicht auf 4,8 cm reduziert (SH)");
    EXPECT_EQ(SpecialRuleShortText(2, "", false), "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)");
    EXPECT_EQ(SpecialRuleShortText(3, "", false), "");
    EXPECT_EQ(SpecialRuleShortText(3, "", true),
              "Spezielle Behandlung der Einbau- und Schichtdicke (Autobahn GmbH)");
    EXPECT_EQ(SpecialRuleSuffix(0), "");
    EXPECT_EQ(SpecialRuleSuffix(1), " und Anforderungen gemäß SH");
    EXPECT_EQ(SpecialRuleSuffix(2), " und Anforderungen gemäß LSA");
    EXPECT_EQ(SpecialRuleSuffix(3), " und Anforderungen gemäß Autobahn GmbH");
    // An unknown rule number gives an empty suffix.
    EXPECT_EQ(SpecialRuleSuffix(7), "");
}

struct CapCase {
    int rule;
    int mix;
    float value;
    bool capped;
    float cap;
};

class SpecialRuleCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(SpecialRuleCapTest, CapsTheSurfaceCourse) {
    const auto& c = GetParam();
    // cap is preset to -7 to show it is written only when SpecialRuleCap returns true.
    float cap = -7;
    EXPECT_EQ(SpecialRuleCap(c.rule, c.mix, c.value, cap), c.capped);
    EXPECT_EQ(cap, c.capped ? c.cap : -7.0f);
}

// Rule 1 caps at 4.8 for mix 0 and mix 10, but only strictly above it. Rule 2 caps mix 10 above
// 5.5 and mix 11 above 4.5, and not mix 5. Rules 3 and 0 never cap.
INSTANTIATE_TEST_SUITE_P(Cases, SpecialRuleCapTest,
                         ::testing::Values(CapCase{1, 0, 4.8f, false, 0}, CapCase{1, 0, 4.81f, true, 4.8f},
                                           CapCase{1, 10, 9.0f, true, 4.8f}, CapCase{2, 10, 5.6f, true, 5.5f},
                                           CapCase{2, 10, 5.5f, false, 0}, CapCase{2, 11, 4.6f, true, 4.5f},
                                           CapCase{2, 11, 4.5f, false, 0}, CapCase{2, 5, 9.0f, false, 0},
                                           CapCase{3, 10, 9.0f, false, 0}, CapCase{0, 10, 9.0f, false, 0}));

TEST(SpecialRuleCapTest, SheetTexts) {
    // The sheet text is a star and the cap with a comma decimal.
    EXPECT_EQ(SpecialRuleSheetText(4.8f), "* 4,8");
    EXPECT_EQ(SpecialRuleSheetText(5.5f), "* 5,5");
    EXPECT_EQ(SpecialRuleSheetText(4.5f), "* 4,5");
}

struct LineCase {
    const char* asphaltVorschrift;
    const char* asphaltFassung;
    bool eigene;
    const char* baseVorschrift;
    const char* baseFassung;
    int rule;
    const char* line;
};

class RegulationLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RegulationLineTest, ReadsAsWritten) {
    const auto& c = GetParam();
    CZTVA asphalt;
    asphalt.Vorschrift = c.asphaltVorschrift;
    asphalt.Fassung = c.asphaltFassung;
    asphalt.eigene_Def = c.eigene;
    CZTVT base;
    base.Vorschrift = c.baseVorschrift;
    base.Fassung = c.baseFassung;
    EXPECT_EQ(RegulationLine(asphalt, base, c.rule), c.line);
}

// The same Fassung for both sets is printed once as "Fassungen:", and an empty Fassung drops its
// parenthesis. A delivered asphalt set with Fassung 07/13 prints alone, without the base course
// set. The rule number appends SpecialRuleSuffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegulationLineTest,
    ::testing::Values(
        LineCase{"A", "07/13", false, "T", "95", 0, "A (Fassung: 07/13)"},
        LineCase{"A", "98", false, "T", "95", 0, "gemäß T (Fassung: 95) und A (Fassung: 98)"},
        LineCase{"A", "98", false, "T", "98", 0, "gemäß T und A (Fassungen: 98)"},
        LineCase{"A", "", false, "T", "95", 0, "gemäß T (Fassung: 95) und A"},
        LineCase{"A", "", false, "T", "", 0, "gemäß T und A"},
        LineCase{"ZTV BEA", "09", false, "T", "95", 0, "gemäß T (Fassung: 95) und ZTV BEA (Fassung: 09)"},
        LineCase{"Eigene", "07/13", true, "T", "07/13", 0, "gemäß T und Eigene (Fassungen: 07/13)"},
        LineCase{"A", "94", false, "T", "", 0, "gemäß T und A (Fassung: 94)"},
        LineCase{"A", "07/13", false, "T", "95", 1, "A (Fassung: 07/13) und Anforderungen gemäß SH"},
        LineCase{"A", "98", false, "T", "98", 2, "gemäß T und A (Fassungen: 98) und Anforderungen gemäß LSA"},
        LineCase{"A", "07/13", false, "T", "", 3,
                 "A (Fassung: 07/13) und Anforderungen gemäß Autobahn GmbH"}));

TEST(RegulationCheckTest, ZTVAsphaltSetsFromTheDatabase) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    CZTVA own;
    own.Vorschrift = "ZTV Asphalt-StB";
    own.Fassung = "07/13";
    own.eigene_Def = true;
    ASSERT_TRUE(db.Add(own));
    CZTVA delivered = own;
    // Resetting the ID to -1 before each Add stores a new row; the test relies on Add writing the
    // assigned ID back into the object.
    delivered.ZTV_Asphalt_ID = -1;
    delivered.eigene_Def = false;
    ASSERT_TRUE(db.Add(delivered));
    CZTVA bea = delivered;
    bea.ZTV_Asphalt_ID = -1;
    bea.Vorschrift = "ZTV BEA";
    ASSERT_TRUE(db.Add(bea));

    CBauleistung work;
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(delivered.ZTV_Asphalt_ID);
    // Only the delivered "ZTV Asphalt-StB" set counts: the set with eigene_Def, the "ZTV BEA" set
    // and an unreadable ID all give false.
    EXPECT_TRUE(HasZTVAsphaltRegulation(db, work));
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(own.ZTV_Asphalt_ID);
    EXPECT_FALSE(HasZTVAsphaltRegulation(db, work));
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(bea.ZTV_Asphalt_ID);
    EXPECT_FALSE(HasZTVAsphaltRegulation(db, work));
    work.ZTV_Asphalt_ID = 30000; // cannot be read
    EXPECT_FALSE(HasZTVAsphaltRegulation(db, work));

    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(delivered.ZTV_Asphalt_ID);
    work.ZTVT_ID = 30000;
    // The two sets load independently: an unreadable ZTVT_ID clears baseCourseRead while the
    // asphalt set is still read and equals its stored row.
    const SRegulationSets sets = LoadRegulationSets(db, work);
    EXPECT_TRUE(sets.asphaltRead);
    EXPECT_EQ(sets.asphalt.stored, delivered);
    EXPECT_FALSE(sets.baseCourseRead);
}

} // namespace
} // namespace veltrona
