// The thickness chart as numbers: which layers, which points with which marks, the lines of
// target, limit and mean, the objects, and the thinning that keeps every marked point.
#include "core/messpunkt.h"
#include "eval/dickenverlauf.h"
#include "tests/support/builders.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace veltrona {
namespace {

// Objects get Bauleistung_ID 1, the same ID that SmallWork gives its work. Stations are in
// kilometres, like the points.
CBLObjekt Object(const std::string& name, float from, float to) {
    CBLObjekt object;
    object.Bauleistung_ID = 1;
    object.Name = name;
    object.Station_Anfang = from;
    object.Station_Ende = to;
    return object;
}

// Surface course (4.0 cm) on binder course (8.0 cm) under ZTV Asphalt, stationed downwards.
CAuswertung SmallWork() {
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Name = "B 27 Nord";
    work.Deckschicht_ID = 5;
    work.Binderschicht_ID = 3;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    // The start station lies above the end station, which is what makes the chart run from 1.25
    // down to 1.0.
    work.Station_Anfang = 1.25f;
    work.Station_Ende = 1.0f;
    // Only the asphalt set is filled in. The limits expected further down (3.0 for the surface
    // course, 8.0 for the binder course) come out of these values together with the targets.
    SRegulationSets sets;
    sets.asphalt.stored.Vorschrift = "ZTV Asphalt-StB";
    sets.asphalt.stored.ED_DE = 25;
    sets.asphalt.stored.AD_KL_DE = 10;
    // Judging by the expected points, the arguments give the station and then the surface and
    // binder thickness. The -1 at 1.1 km surfaces as a Missing mark.
    const std::vector<CMesspunkt> points = {
        test::MakeMesspunkt(1, 1.2f, 4.2f, 8.1f), test::MakeMesspunkt(2, 1.15f, 2.9f, 8.0f),
        test::MakeMesspunkt(3, 1.1f, -1, 8.2f), test::MakeMesspunkt(4, 1.0f, 4.1f, 7.9f)};
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, sets, points, {Object("Brücke", 1.12f, 1.14f)});
    return evaluation;
}

struct ExpectedPoint {
    double km;
    float cm;
    bool onLine;
    ProblemKind mark;
};

// ASSERT_EQ on the size ends the helper before the loop could index past either vector.
// SCOPED_TRACE labels each failure with its layer and point index.
void ExpectPoints(const SVerlaufSchicht& layer, const std::vector<ExpectedPoint>& expected) {
    ASSERT_EQ(layer.points.size(), expected.size()) << layer.name;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(layer.name + " point " + std::to_string(i));
        EXPECT_NEAR(layer.points[i].km, expected[i].km, 1e-6);
        EXPECT_FLOAT_EQ(layer.points[i].cm, expected[i].cm);
        EXPECT_EQ(layer.points[i].onLine, expected[i].onLine);
        EXPECT_EQ(layer.points[i].mark, expected[i].mark);
    }
}

TEST(Dickenverlauf, ASmallWorkAsNumbers) {
    const CAuswertung evaluation = SmallWork();
    // Only the objects in the chart's stretch are shaded.
    const SDickenverlauf chart =
        BuildDickenverlauf(evaluation, {Object("Brücke", 1.12f, 1.14f), Object("Kreisel", 3.0f, 3.1f)});

    EXPECT_EQ(chart.title, "B 27 Nord");
    // Stationed downwards: the chart runs from 1.25 at the left to 1.0 at the right.
    EXPECT_NEAR(chart.fromKm, 1.25, 1e-6);
    EXPECT_NEAR(chart.toKm, 1.0, 1e-6);
    ASSERT_EQ(chart.layers.size(), 2u);
    const SVerlaufSchicht& ds = chart.layers[0];
    const SVerlaufSchicht& bs = chart.layers[1];
    EXPECT_EQ(ds.name, "Deckschicht");
    EXPECT_EQ(bs.name, "Binderschicht");
    // Points keep the descending station order. 2.9 lies below the limit of 3.0 and is marked
    // UnderLimit. The missing value is off the line with cm 0, so the drawn line breaks there.
    ExpectPoints(ds, {{1.2, 4.2f, true, ProblemKind::None},
                      {1.15, 2.9f, true, ProblemKind::UnderLimit},
                      {1.1, 0, false, ProblemKind::Missing},
                      {1.0, 4.1f, true, ProblemKind::None}});
    // 8.0 equals the binder limit and is not marked; only 7.9 is.
    ExpectPoints(bs, {{1.2, 8.1f, true, ProblemKind::None},
                      {1.15, 8.0f, true, ProblemKind::None},
                      {1.1, 8.2f, true, ProblemKind::None},
                      {1.0, 7.9f, true, ProblemKind::UnderLimit}});
    EXPECT_EQ(ds.target, 4.0);
    EXPECT_EQ(ds.limit, 3.0);
    // The mean skips the missing value and is rounded to two decimals: (4.2 + 2.9 + 4.1) / 3 =
    // 3.733… becomes 3.73. For the binder, 32.2 / 4 = 8.05. Exact equality shows that the rounded
    // value itself is stored.
    EXPECT_EQ(ds.mean, 3.73);
    EXPECT_EQ(bs.target, 8.0);
    EXPECT_EQ(bs.limit, 8.0);
    EXPECT_EQ(bs.mean, 8.05);
    // The Kreisel at 3.0–3.1 km lies outside 1.0–1.25 and is dropped.
    ASSERT_EQ(chart.objects.size(), 1u);
    EXPECT_EQ(chart.objects[0].name, "Brücke");
    EXPECT_NEAR(chart.objects[0].fromKm, 1.12, 1e-6);
    EXPECT_NEAR(chart.objects[0].toKm, 1.14, 1e-6);
}

TEST(Dickenverlauf, AnObjectWithoutAnEndStandsAtItsStart) {
    const CAuswertung evaluation = SmallWork();
    struct Case {
        float from, to;
        double chartFrom, chartTo;
    };
    // No end (0), an end before the start, a range, a range reaching past the chart's stretch.
    for (const Case& test : {Case{1.1f, 0.0f, 1.1, 1.1}, Case{1.1f, 1.05f, 1.1, 1.1},
                             Case{1.05f, 1.1f, 1.05, 1.1}, Case{0.9f, 1.1f, 1.0, 1.1}}) {
        const SDickenverlauf chart = BuildDickenverlauf(evaluation, {Object("Schacht", test.from, test.to)});
        ASSERT_EQ(chart.objects.size(), 1u) << test.from << "-" << test.to;
        EXPECT_NEAR(chart.objects[0].fromKm, test.chartFrom, 1e-6) << test.from << "-" << test.to;
        EXPECT_NEAR(chart.objects[0].toKm, test.chartTo, 1e-6) << test.from << "-" << test.to;
    }
}

// Only a Deckschicht is set and there are no points. The chart still has one layer, just with an
// empty point list.
TEST(Dickenverlauf, AWorkWithoutPointsHasItsLayersButNoPoints) {
    CBauleistung work;
    work.Name = "leer";
    work.Deckschicht_ID = 5;
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, SRegulationSets{}, {}, {});
    const SDickenverlauf chart = BuildDickenverlauf(evaluation, {});
    EXPECT_FALSE(chart.HasPoints());
    ASSERT_EQ(chart.layers.size(), 1u);
    EXPECT_TRUE(chart.layers[0].points.empty());
}

TEST(Dickenverlauf, ThinningKeepsTheShapeAndEveryMarkedPoint) {
    // A fixed seed makes the random thicknesses, and so the test, the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> thickness(3.5f, 4.5f);
    std::vector<SVerlaufPunkt> points;
    for (int i = 0; i < 100000; ++i) {
        SVerlaufPunkt point;
        point.km = i * 0.00001;
        point.cm = thickness(random);
        point.onLine = i % 997 != 0; // a missing value now and then breaks the line
        // i = 0 is both a break and UnderLimit, so a marked point can also be off the line. Over
        // 100000 points this gives 100 UnderLimit marks, 100 Missing marks and 101 breaks.
        point.mark = i % 1009 == 0  ? ProblemKind::UnderLimit
                     : point.onLine ? ProblemKind::None
                                    : ProblemKind::Missing;
        points.push_back(point);
    }
    const int columns = 800;
    // 100000 points spread over 0 to 0.99999 km are squeezed into 800 columns. The bound allows
    // four points per column plus 300 more.
    const std::vector<SVerlaufPunkt> reduced = ReduceToColumns(points, 0, 1, columns);
    EXPECT_LE(reduced.size(), static_cast<size_t>(columns) * 4 + 300);
    const auto count = [](const std::vector<SVerlaufPunkt>& list, auto keep) {
        return std::count_if(list.begin(), list.end(), keep);
    };
    const auto marked = [](const SVerlaufPunkt& p) { return p.mark != ProblemKind::None; };
    const auto breaks = [](const SVerlaufPunkt& p) { return !p.onLine; };
    // Equal counts show that thinning dropped no marked point and no line break. The two ends
    // survive as well.
    EXPECT_EQ(count(reduced, marked), count(points, marked));
    EXPECT_EQ(count(reduced, breaks), count(points, breaks));
    EXPECT_DOUBLE_EQ(reduced.front().km, points.front().km);
    EXPECT_DOUBLE_EQ(reduced.back().km, points.back().km);
    // The extremes of every pixel column survive, so the drawn band is the same.
    const auto extremes = [columns](const std::vector<SVerlaufPunkt>& list) {
        std::vector<std::pair<float, float>> band(columns, {1e9f, -1e9f});
        for (const SVerlaufPunkt& p : list) {
            auto& [low, high] = band[std::min(columns - 1, static_cast<int>(p.km * columns))];
            low = std::min(low, p.cm);
            high = std::max(high, p.cm);
        }
        return band;
    };
    EXPECT_EQ(extremes(reduced), extremes(points));
    // Few points stay as they are.
    const std::vector<SVerlaufPunkt> few(points.begin(), points.begin() + 100);
    // 100 points are fewer than the 800 columns, so ReduceToColumns returns all of them.
    EXPECT_EQ(ReduceToColumns(few, 0, 1, columns).size(), 100u);
}

} // namespace
} // namespace veltrona
