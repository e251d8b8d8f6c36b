// Layer codes and the mix tables.
#include "core/mix_tables.h"
#include "core/records.h"
#include "eval/abrechnungszeile.h"
#include "eval/ausgleich.h"
#include "eval/layers.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace veltrona {
namespace {

// The layer constants are single bits, so a measured combination is their OR: the Decke package is
// DS|BS = 1 + 2 = 3, and DeckeTS adds both base courses, 1 + 2 + 4 + 8 = 15.
TEST(LayerMaskTest, BitsAndPackages) {
    EXPECT_EQ(kLayerDS, 1);
    EXPECT_EQ(kLayerBS, 2);
    EXPECT_EQ(kLayerTS1, 4);
    EXPECT_EQ(kLayerTS2, 8);
    EXPECT_EQ(kLayerFS, 16);
    EXPECT_EQ(kPackageDecke, 3);
    EXPECT_EQ(kPackageDeckeTS, 15);
}

// kMessTypes is checked row by row in its stored order, which is not numeric order: DS+BS+TS2 (11)
// comes before DS+BS+TS1 (7). Index, text and mask lookups must round-trip for every row.
TEST(MessTypeTest, TableInItsOrder) {
    const std::pair<const char*, int> expected[] = {{"nicht gemessen", 0},
                                                    {"DS", 1},
                                                    {"DS+BS", 3},
                                                    {"DS+BS+TS2", 11},
                                                    {"DS+BS+TS1", 7},
                                                    {"DS+BS+TS2+TS1", 15},
                                                    {"DS+BS+TS2+1+FS", 31},
                                                    {"DS+TS2", 9},
                                                    {"DS+TS2+TS1", 13},
                                                    {"BS", 2},
                                                    {"BS+TS2", 10},
                                                    {"BS+TS2+TS1", 14},
                                                    {"BS+TS2+TS1+FS", 30},
                                                    {"TS2", 8},
                                                    {"TS2+TS1", 12},
                                                    {"TS2+TS1+FS", 28},
                                                    {"TS1", 4},
                                                    {"TS1+FS", 20},
                                                    {"FS", 16}};
    // ASSERT rather than EXPECT, so that the loop never indexes past the 19 entries of expected.
    ASSERT_EQ(kMessTypeCount, 19);
    for (int i = 0; i < kMessTypeCount; ++i) {
        EXPECT_EQ(kMessTypes[i].text, expected[i].first);
        EXPECT_EQ(kMessTypes[i].mask, expected[i].second);
        EXPECT_EQ(MessTypeIndex(kMessTypes[i].mask), i);
        EXPECT_EQ(MessTypeText(kMessTypes[i].mask), expected[i].first);
        // The mask is preset to 99 so that a successful parse is seen to overwrite it.
        LayerMask mask = 99;
        EXPECT_TRUE(MessTypeMask(expected[i].first, mask));
        EXPECT_EQ(mask, expected[i].second);
    }
    // Mask 5 (DS|TS1) is a valid bit combination but has no row in the table, so the index lookup
    // gives -1 and the text is empty.
    EXPECT_EQ(MessTypeIndex(5), -1);
    EXPECT_EQ(MessTypeText(5), "");
    // A failed parse must leave the output untouched: 99 survives the unknown text "DS+FS".
    LayerMask mask = 99;
    EXPECT_FALSE(MessTypeMask("DS+FS", mask));
    EXPECT_EQ(mask, 99);
}

// One row per layer as each order knows it, with the names the compensation and the deduction
// print for it: a table that maps one layer onto another shows up here by its name.
struct SLayerRow {
    // The evaluation column that all the other orders must map this layer to.
    AuswSpalte spalte;
    // Empty for the packages Decke and DeckeTS, which have no measuring column of their own.
    std::optional<MessSpalte> mess;
    std::optional<AusgleichSchicht> ausgleich;
    // Empty for FS, which has no deduction layer.
    std::optional<AbzugSchicht> abzug;
    // Expected MessTypeText of the column's layer mask; null for the packages, and only read when
    // mess is set.
    const char* messType;
    const char* name;
    // Member pointer to the CBauleistung field holding this layer's mix ID; null for the packages,
    // and only used when mess is set.
    std::int16_t CBauleistung::*mix;
};

// Each mapping is checked only where the row has a value in the source order, so the packages are
// reached through the deduction order alone.
TEST(LayerOrdersTest, EveryOrderNamesTheSameLayer) {
    using W = CBauleistung;
    const SLayerRow rows[] = {
        {AuswSpalte::DS, MessSpalte::DS, AusgleichSchicht::DS, AbzugSchicht::DS, "DS", "Deckschicht",
         &W::Deckschicht_ID},
        {AuswSpalte::BS, MessSpalte::BS, AusgleichSchicht::BS, AbzugSchicht::BS, "BS", "Binderschicht",
         &W::Binderschicht_ID},
        {AuswSpalte::TS2, MessSpalte::TS2, AusgleichSchicht::TS2, AbzugSchicht::TS2, "TS2", "Tragschicht 2",
         &W::Tragschicht2_ID},
        {AuswSpalte::TS1, MessSpalte::TS1, AusgleichSchicht::TS1, AbzugSchicht::TS1, "TS1", "Tragschicht 1",
         &W::Tragschicht_ID},
        {AuswSpalte::FS, MessSpalte::FS, AusgleichSchicht::FS, std::nullopt, "FS", "Fundationssch.",
         &W::Fundschicht_ID},
        {AuswSpalte::Decke, std::nullopt, std::nullopt, AbzugSchicht::Decke, nullptr, "Decke", nullptr},
        {AuswSpalte::DeckeTS, std::nullopt, std::nullopt, AbzugSchicht::DeckeTS, nullptr, "Decke + TS",
         nullptr},
    };
    for (const SLayerRow& row : rows) {
        // Labels any failure inside this iteration with the row's name.
        SCOPED_TRACE(row.name);
        if (row.mess) {
            EXPECT_EQ(SpalteOf(*row.mess), row.spalte);
            EXPECT_EQ(MessTypeText(kColumnLayers[*row.mess]), row.messType);
            EXPECT_EQ(AusgleichSchichtOf(*row.mess), row.ausgleich);
            // The work has the layer of the column exactly when its own mix field is set.
            CBauleistung work;
            // Only this one mix field is set, so the inner loop expects WorkHasColumnLayer to be
            // true for this column and false for every other MessSpalte in kAll.
            work.*row.mix = 1;
            for (MessSpalte other : kAll<MessSpalte>)
                EXPECT_EQ(WorkHasColumnLayer(work, other), other == *row.mess);
        }
        if (row.ausgleich) {
            EXPECT_EQ(SpalteOf(*row.ausgleich), row.spalte);
            EXPECT_EQ(AusgleichName(*row.ausgleich), row.name);
            // For FS this compares against nullopt: the compensation layer FS has no deduction
            // layer.
            EXPECT_EQ(AbzugSchichtOf(*row.ausgleich), row.abzug);
        }
        if (row.abzug) {
            EXPECT_EQ(SpalteOf(*row.abzug), row.spalte);
            EXPECT_EQ(AbzugName(*row.abzug), row.name);
        }
    }
}

// Device codes use the letters D, B and T, and T maps to TS2 (8), not TS1: "DBT" = 1 + 2 + 8 = 11.
TEST(DeviceCodeTest, ShortCodes) {
    const std::pair<const char*, int> codes[] = {{"D", 1}, {"DB", 3},  {"DT", 9}, {"DBT", 11},
                                                 {"B", 2}, {"BT", 10}, {"T", 8}};
    for (const auto& [code, expected] : codes) {
        LayerMask mask = 0;
        EXPECT_TRUE(DeviceCodeMask(code, mask)) << code;
        EXPECT_EQ(mask, expected) << code;
    }
    // The mask starts at 31 to show that each failing code (unknown letter, empty text, lowercase
    // letter) leaves it unchanged.
    LayerMask mask = 31;
    EXPECT_FALSE(DeviceCodeMask("X", mask));
    EXPECT_FALSE(DeviceCodeMask("", mask));
    EXPECT_FALSE(DeviceCodeMask("d", mask));
    EXPECT_EQ(mask, 31);
}

TEST(LayerLabelTest, BaseCourseLabels) {
    CBauleistung work;
    work.Tragschicht_ID = 4; // AC 22 T S, kind 2
    // The label depends on both base course fields: with only Tragschicht_ID set it is plain
    // "Tragschicht", and once Tragschicht2_ID is set as well it becomes numbered.
    EXPECT_EQ(TragschichtLabel(work), "Tragschicht");
    work.Tragschicht2_ID = 8; // AC 16 T D, kind 3
    EXPECT_EQ(TragschichtLabel(work), "Tragschicht 1");
    EXPECT_EQ(Tragschicht2Label(work), "Tragdeckschicht 2");
    work.Tragschicht_ID = 2; // TDS
    // A TDS mix in Tragschicht_ID turns the label into "Tragdeckschicht", keeping the number while
    // the second base course is set.
    EXPECT_EQ(TragschichtLabel(work), "Tragdeckschicht 1");
    work.Tragschicht_ID = 0;
    // With Tragschicht_ID cleared, the TS2 label loses its number.
    EXPECT_EQ(Tragschicht2Label(work), "Tragdeckschicht");
    // Only codes 1 to 3 have a text; 0 and 4 give an empty string.
    EXPECT_EQ(FundschichtCode(1), "FS");
    EXPECT_EQ(FundschichtCode(2), "HGT");
    EXPECT_EQ(FundschichtCode(3), "HGF");
    EXPECT_EQ(FundschichtCode(0), "");
    EXPECT_EQ(FundschichtCode(4), "");
    EXPECT_EQ(kCompactFundschicht, "Fundationssch.");
}

TEST(MixTableTest, SurfaceCourseRows) {
    // ASSERT so that the fixed indices 1 and 58 used below are in range.
    ASSERT_EQ(std::size(kDeckschichtMixes), 59u);
    std::set<int> ids;
    for (const auto& mix : kDeckschichtMixes) {
        // std::set::insert returns false in .second for a repeated ID, so every ID must be unique.
        EXPECT_TRUE(ids.insert(mix.id).second) << mix.id;
        EXPECT_EQ(DeckschichtIdByName(mix.name), mix.id);
        // The grain is the number in the name of the AC, MA, PA, PMA, SMA and HVA rows.
        int grain = 0;
        const std::string name(mix.name);
        // rfind(prefix, 0) only matches at the start of the name, so "HVA SMA 11" matches only the
        // last prefix. atoi then reads the leading digits after the prefix, e.g. "AC 5 D L" gives
        // 5. Rows with none of these prefixes, such as "GA", must have grain 0.
        for (const char* prefix : {"AC ", "MA ", "PA ", "PMA ", "SMA ", "HVA SMA "}) {
            if (name.rfind(prefix, 0) == 0)
                grain = std::atoi(name.c_str() + std::string(prefix).size());
        }
        EXPECT_EQ(mix.grain, grain) << name;
        // Exactly these five IDs carry type code 12; every other row must carry 0.
        const bool td = mix.id == 32 || mix.id == 25 || mix.id == 31 || mix.id == 33 || mix.id == 26;
        EXPECT_EQ(mix.typeCode, td ? 12 : 0) << name;
    }
    EXPECT_EQ(kDeckschichtMixes[1].name, "AC 5 D L");
    EXPECT_EQ(kDeckschichtMixes[58].name, "GA");
    EXPECT_EQ(DeckschichtName(10), "SMA 11 S");
    EXPECT_EQ(DeckschichtName(11), "SMA 8 S");
    EXPECT_EQ(DeckschichtName(20), "PA 11");
    EXPECT_EQ(DeckschichtName(21), "PA 8");
    EXPECT_EQ(DeckschichtName(27), "PA 16");
    EXPECT_EQ(DeckschichtGrain(5), 11);
    // ID 39 has no row and gives an empty name; an unknown name gives ID 0.
    EXPECT_EQ(DeckschichtName(39), "");
    EXPECT_EQ(DeckschichtIdByName("gibt es nicht"), 0);
    EXPECT_EQ(DeckschichtTypeCode(26), 12);
}

TEST(MixTableTest, BinderAndBaseCourseRows) {
    // Binder names end before ID 9, and negative IDs also give an empty name.
    EXPECT_EQ(BinderschichtName(7), "SMA 22 B S");
    EXPECT_EQ(BinderschichtGrain(6), 11);
    EXPECT_EQ(BinderschichtName(9), "");
    EXPECT_EQ(BinderschichtName(-1), "");
    // Kind 0 is none, while IDs outside the table (15, -1) are unknown rather than none.
    EXPECT_EQ(TragschichtKindOf(0), kTSKindNone);
    EXPECT_EQ(TragschichtKindOf(1), kTSKindATS);
    EXPECT_EQ(TragschichtKindOf(2), kTSKindTDS);
    EXPECT_EQ(TragschichtKindOf(8), kTSKindTDS);
    EXPECT_EQ(TragschichtKindOf(14), kTSKindATS);
    EXPECT_EQ(TragschichtKindOf(15), kTSKindUnknown);
    EXPECT_EQ(TragschichtKindOf(-1), kTSKindUnknown);
    // Regular holds for ID 3 but not for 8, a TDS kind, nor for the unknown 15.
    EXPECT_FALSE(TragschichtRegular(15));
    EXPECT_EQ(TragschichtName(15), "");
    EXPECT_TRUE(TragschichtRegular(3));
    EXPECT_FALSE(TragschichtRegular(8));
    EXPECT_EQ(TragschichtGrain(13), 32);
    EXPECT_EQ(TragschichtIdByName("AC 16 T L"), 12);
}

} // namespace
} // namespace veltrona
