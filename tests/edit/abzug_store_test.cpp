// Storing the deduction wizard's settings and entered partial areas: one batch, written once,
// read back as stored, and nothing of it when a part fails.
#include "edit/abzug_store.h"
#include "eval/abzug.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Each test gets one work with one sheet and two measuring points, 1 and 2. The modified flag is
// then cleared, so a test can tell whether a store set it.
class AbzugStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_work = m_fixture.AddWork(m_fixture.AddProject());
        const int sheet = m_fixture.AddSheet(m_work, 1);
        m_fixture.AddRow(sheet, m_work, 1, {4.0f, 12.0f}, 1.0f);
        m_fixture.AddRow(sheet, m_work, 2, {3.1f, 11.0f}, 1.02f);
        m_fixture.Db().SetModified(false);
    }
    // Measuring points are keyed by the work id and the running number, passed as an int64 and a
    // double value.
    CMesspunktSatz Point(float lfdNr) {
        CMesspunktSatz point;
        EXPECT_TRUE(
            m_fixture.Db().Get(std::vector<Value>{Value{std::int64_t{m_work}}, Value{double{lfdNr}}}, point));
        return point;
    }

    test::CFixtureDb m_fixture;
    int m_work = -1;
};

TEST_F(AbzugStoreTest, SettingsAndEnteredAreasAreStoredTogetherAndReadBack) {
    CAbzugsberechnung settings = NewAbzugsberechnung(m_work);
    settings.AEP_DS = 12.35f;
    settings.Einzel_DS = true;
    settings.Anz_DS = 2;
    // Areas are keyed by running number. The eingegeben flag marks a layer as entered, alongside
    // its value in flaeche.
    EingegebeneFlaechen areas;
    areas[2.0f].flaeche[AbzugSchicht::DS] = 40.5f;
    areas[2.0f].eingegeben[AbzugSchicht::DS] = true;
    ASSERT_TRUE(StoreAbzugsberechnung(m_fixture.Db(), settings, areas).Ok());
    EXPECT_TRUE(m_fixture.Db().IsModified());
    // What is loaded equals what was stored, field for field.
    EXPECT_EQ(LoadAbzugsberechnung(m_fixture.Db(), m_work), settings);
    EXPECT_FLOAT_EQ(Point(2).Flaeche_DS, 40.5f);
    // Only the DS layer was entered, so BS stays 0. Point 1 had no entry and stays 0 as well.
    EXPECT_FLOAT_EQ(Point(2).Flaeche_BS, 0.0f);
    EXPECT_FLOAT_EQ(Point(1).Flaeche_DS, 0.0f);

    // The second time the row exists and is changed in place.
    settings.EP_berechnen = true;
    // An empty set of areas changes only the settings; the 40.5 stored before stays.
    ASSERT_TRUE(StoreAbzugsberechnung(m_fixture.Db(), settings, {}).Ok());
    EXPECT_TRUE(LoadAbzugsberechnung(m_fixture.Db(), m_work).EP_berechnen);
    EXPECT_FLOAT_EQ(Point(2).Flaeche_DS, 40.5f);
}

TEST_F(AbzugStoreTest, AnAreaForAPointThatIsGoneStoresNothing) {
    CAbzugsberechnung settings = NewAbzugsberechnung(m_work);
    settings.AEP_BS = 20;
    EingegebeneFlaechen areas;
    areas[1.0f].flaeche[AbzugSchicht::BS] = 7;
    areas[1.0f].eingegeben[AbzugSchicht::BS] = true;
    areas[9.0f].flaeche[AbzugSchicht::BS] = 8;
    areas[9.0f].eingegeben[AbzugSchicht::BS] = true;
    // Point 1 exists but point 9 does not, so the whole batch fails on point 9.
    const EditResult result = StoreAbzugsberechnung(m_fixture.Db(), settings, areas);
    EXPECT_EQ(result.code, EditResult::Code::NotFound);
    EXPECT_EQ(result.message, "Der Messpunkt 9 wurde nicht gefunden.");
    EXPECT_FLOAT_EQ(Point(1).Flaeche_BS, 0.0f) << "the batch was rolled back";
    CAbzugsberechnung stored;
    // The settings row was not written either.
    EXPECT_FALSE(m_fixture.Db().Get(m_work, stored));
    EXPECT_FALSE(m_fixture.Db().IsModified());
}

} // namespace
} // namespace veltrona
