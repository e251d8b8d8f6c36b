// Confirming the compensation without widgets: how typed thicknesses are read, and storing
// the work as one batch on top of what is stored.
#include "core/db.h"
#include "edit/ausgleich_store.h"
#include "eval/ausgleich.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

TEST(AusgleichStore, TypedThicknessesAreReadLikeEvaluationNumbersWithinBounds) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"4,35", 4.35},      {"4.35 cm", 4.35}, {"", 0.0},     {"abc", 0.0}, // no number reads 0
        {"999,99", 999.99},  {"1000", {}},      {"-0,01", {}}, {"12345678901234567890", {}},
        {"1.234,50", 1.234}, // a thousands separator ends the number, as everywhere in the evaluation
    };
    for (const Case& c : cases) {
        const auto value = ReadAusgleichDicke(c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected) << c.text;
        }
    }
}

TEST(AusgleichStore, StoresOnTopOfTheStoredWork) {
    CFixtureDb f;
    const int work = f.AddWork(f.AddProject());
    CBauleistung copy;
    ASSERT_TRUE(f.Db().Get(work, copy));
    // Changed elsewhere after the view read its copy: must survive.
    CBauleistung stored = copy;
    stored.Auswertungsort = "Halle";
    ASSERT_TRUE(f.Db().Change(stored));

    CAusgleich confirmed;
    confirmed.m_Schicht[AusgleichSchicht::DS].abr = 4.2;
    confirmed.m_Ort = "Merseburg";
    const EditResult result = StoreAusgleich(f.Db(), work, confirmed, false, true, copy);
    ASSERT_TRUE(result.Ok()) << result.message;
    ASSERT_TRUE(f.Db().Get(work, stored));
    EXPECT_EQ(stored.Auswertungsort, "Halle");
    EXPECT_EQ(stored.AD_Ort, "Merseburg");
    EXPECT_FLOAT_EQ(stored.AD_Deckschicht, 4.2f);
    EXPECT_TRUE(stored.Ausgleich_nur1Schicht);
    EXPECT_EQ(copy, stored);

    EXPECT_EQ(StoreAusgleich(f.Db(), 77, confirmed, false, false, copy).code, EditResult::Code::NotFound);
}

} // namespace
} // namespace veltrona::test
