// Confirming the compensation without widgets: how typed thicknesses are read, and storing
// the work as one batch on top of what is stored.
#include "core/db.h"
#include "edit/ausgleich_store.h"
#include "eval/ausgleich.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Thicknesses are read into hundredths. Comma and dot both mark decimals, and blanks around the
// number are dropped. An empty text reads as 0 with no message. A third decimal rounds, so 4,355
// becomes 436. Anything after the number is refused. Values above 999,99 are too large, including
// digit strings too long for an integer.
TEST(AusgleichStore, TypedThicknessesAreReadAsTheDeductionWizardReadsItsNumbers) {
    struct Case {
        const char* text;
        std::int64_t hundredths;
        const char* message; // empty: read
    };
    const char* const kNoNumber = "Bitte geben Sie eine Zahl ein, zum Beispiel 12,50.";
    const char* const kTooLarge = "Der Wert ist zu groß (höchstens 999,99).";
    const Case cases[] = {
        {"4,35", 435, ""},
        {"4.35", 435, ""},
        {"", 0, ""},
        {" 8 ", 800, ""},
        {"999,99", 99999, ""},
        {"4,355", 436, ""},
        {"abc", 0, kNoNumber}, // not a billing thickness of 0
        {"4.35 cm", 0, kNoNumber},
        {"1000", 0, kTooLarge},
        {"12345678901234567890", 0, kTooLarge},
        {"-0,01", 0, "Negative Werte sind nicht zulässig."},
        {"1.234,50", 0, "Bitte geben Sie die Zahl ohne Tausenderpunkte ein, zum Beispiel 1234,50."},
    };
    for (const Case& c : cases) {
        const SNumberInput input = ReadAusgleichDicke(c.text);
        EXPECT_EQ(input.message, c.message) << c.text;
        // The hundredths are checked only when the text was read; on a message they are not
        // compared.
        if (input.Ok()) {
            EXPECT_EQ(input.hundredths, c.hundredths) << c.text;
        }
    }
}

// The view's copy is read before another change sets Auswertungsort. The store must write the
// compensation on top of the stored record, not on top of the stale copy, and then bring the copy
// up to date.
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
    // The double 4.2 ends up in a float field, hence the float comparison.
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

    // A work id that does not exist reports NotFound.
    EXPECT_EQ(StoreAusgleich(f.Db(), 77, confirmed, false, false, copy).code, EditResult::Code::NotFound);
}

} // namespace
} // namespace veltrona::test
