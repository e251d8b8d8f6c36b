// The demo project shows what the program does: two works with their layers, objects, a
// missing value, a value under the limit, a billing area, priced deductions, a special rule,
// and a scheme the levelling import accepts.
#include "app/demo_project.h"
#include "edit/object_rules.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "exchange/d66_import.h"
#include "tests/support/fixture_db.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Returns true as soon as one row of the evaluation passes the predicate, and false for an
// evaluation with no rows. The capture-free lambdas below convert to this plain function pointer.
bool AnyLine(const CAuswertung& a, bool (*test)(const CAuswertungszeile&)) {
    return std::any_of(a.Zeilen().begin(), a.Zeilen().end(), test);
}

// Builds the demo in an empty fixture database, then checks each feature the demo is meant to
// show, one work at a time.
TEST(DemoProject, ShowsWhatTheProgramDoes) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    ASSERT_TRUE(AddDemoProject(db).Ok());
    // Adding the demo must not raise a single prompt message.
    EXPECT_TRUE(fixture.Prompt().Messages().empty());

    const auto projects = db.All<CBaumassnahme>();
    ASSERT_EQ(projects.size(), 1u);
    const auto works = db.Select<CBauleistung>(
        "Baumassnahme_ID", Value{std::int64_t{projects[0].Baumassnahme_ID}}, "Bauleistung_ID");
    ASSERT_EQ(works.size(), 2u);
    // The works are selected in Bauleistung_ID order, so the road is the lower ID. The layer
    // checks below confirm which work is which.
    const CBauleistung& road = works[0];
    const CBauleistung& path = works[1];
    // The road has surface, binder and second base course but no first base course. The path has
    // surface and base course only.
    EXPECT_TRUE(road.Deckschicht_ID && road.Binderschicht_ID && road.Tragschicht2_ID && !road.Tragschicht_ID);
    EXPECT_TRUE(path.Deckschicht_ID && !path.Binderschicht_ID && path.Tragschicht_ID &&
                !path.Tragschicht2_ID);
    EXPECT_EQ(path.SpAuswertung, 1);
    for (const CBauleistung& work : works) {
        // Both works share the same position scheme text.
        EXPECT_EQ(db.GetLZAText(work.LZA_ID), "li ; mi ; re");
        EXPECT_TRUE(LevellingImportEnabled(db, work.Bauleistung_ID)) << work.Name;
        // Otherwise a newcomer who opens the demo work and presses OK gets refused.
        EXPECT_EQ(CheckObjectTiling(db.LoadObjects(work.Bauleistung_ID), work.Station_Anfang,
                                    work.Station_Ende, false),
                  "")
            << work.Name;
    }

    CAuswertung roadEvaluation;
    // The road's evaluation must hold an object row, a missing TS2 value and a DS value under the
    // limit.
    ASSERT_TRUE(roadEvaluation.BuildEvaluation(db, road.Bauleistung_ID));
    EXPECT_TRUE(AnyLine(roadEvaluation, [](const CAuswertungszeile& l) { return l.Objekt; }));
    EXPECT_TRUE(AnyLine(roadEvaluation, [](const CAuswertungszeile& l) { return l.Fehlt[AuswSpalte::TS2]; }));
    EXPECT_TRUE(
        AnyLine(roadEvaluation, [](const CAuswertungszeile& l) { return l.UnterGrenze[AuswSpalte::DS]; }));
    const auto areas =
        db.Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{road.Bauleistung_ID}}, "AbrBer_ID");
    EXPECT_EQ(areas.size(), 1u);
    CAbzug deduction;
    // The deduction is computed from the road's evaluation, its stored deduction settings and its
    // areas. It must yield DS unit prices and a total.
    deduction.Compute(roadEvaluation, LoadAbzugsberechnung(db, road.Bauleistung_ID),
                      FlaechenAusDb(db, road.Bauleistung_ID));
    EXPECT_FALSE(deduction.m_EP[AbzugSchicht::DS].empty());
    EXPECT_FALSE(deduction.m_Gesamt.empty());

    CAuswertung pathEvaluation;
    ASSERT_TRUE(pathEvaluation.BuildEvaluation(db, path.Bauleistung_ID));
    // The path is the work with SpAuswertung 1. Its evaluation must show a capped DS value and a
    // measured TS1 value.
    EXPECT_TRUE(AnyLine(pathEvaluation, [](const CAuswertungszeile& l) {
        return l.Art[AuswSpalte::DS] == TextArt::Gekappt;
    })) << "the special rule caps a surface course";
    EXPECT_TRUE(
        AnyLine(pathEvaluation, [](const CAuswertungszeile& l) { return l.Wert[AuswSpalte::TS1] > 0; }));
}

} // namespace
} // namespace veltrona
