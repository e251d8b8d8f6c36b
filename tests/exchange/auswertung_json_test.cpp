// The JSON document of evaluate-archive compared with figures worked out by hand, the
// evaluation of one billing area, and the clean-up of the temporary database.
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "exchange/archive_import.h"
#include "exchange/auswertung_json.h"
#include "exchange/output_file.h"
#include "tests/support/fixture_db.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace veltrona {
namespace {

using nlohmann::json;

const std::string kDataDir = VELTRONA_TEST_DATA_DIR "/output/";

// evaluation_project.edx: project "Prüfstrecke Süd" with two works; ZTV Asphalt-StB 07/13 with
// ED_DE 25, ED_DEBI 20, ED_DEATS 15, AD_KL_DE 10, AD_KL_DEBI 10, AD_KL_DEATS 6 %, paid
// over-thickness 10 %; ZTV T-StB 95 with ED_ATS 1.5 cm and AD_ATS 5 %; small lot.
//
// "BL 1 Fahrbahn": DS AC 11 D S 4.0 cm on BS AC 22 B S 8.0 cm (structure 4), decimal stations
// 1.000 - 1.100, automatic compensation, bridge 1.020 - 1.030 with measurement. Points
// (DS, BS): 1 at 1.000 (4.9, 7.6), 2 at 1.050 (4.6, 8.2), 3 at 1.100 (2.9, 8.0).
// - Limits: DS 0.75 x 4.0 = 3.00, mean 0.90 x 4.0 = 3.60; Decke SD 12.0, 0.80 x 12 = 9.60,
//   mean 0.90 x 12 = 10.80; BS E = SD = 8.00, no mean limit.
// - Lines: the bridge line comes before point 2 (start 1.020 <= 1.050). Decke 12.5, 12.8,
//   10.9. BS 7.6 < 8.00 and DS 2.9 < 3.00 are under their limits.
// - Sums and means: BS 23.80 / 7.93, DS 12.40 / 4.13, Decke 36.20 / 12.07.
// - Compensation: DS over 0.13, BS under 0.07; DS -> BS moves 0.07 (BS 8.00, DS 4.06); DS cap
//   4.4 not reached; paid 0.06 / 4.0 = 1.5 %. Row F: 8.00, 4.06, Decke 12.06, Decke + TS
//   0 + 0 + 12.06.
// - Deduction: AEP BS 10.00, DS 20.00; EP BS 8.00 / 8.0 x 10 = 10.00, DS 4.06 / 4.0 x 20 =
//   20.30. Point 1: BS flagged, DS -> BS moves min(4.9 - 4.0, 8.00 - 7.6) = 0.4 (BS 8.0,
//   DS 4.5): compensation list only. Point 3: DS flagged, partial area 50 m²:
//   (3.00 - 2.9) / 4.0 x 3.75 x 20.30 x 50 = 95.15625 -> "95.16". No mean deduction
//   (G 3.60 < F 4.06; BS has no G).
//
// "BL 2 Radweg": DS AC 11 D S 3.0 cm on TS1 AC 22 T S 10.0 cm (structure 2), plus notation
// 0.100 - 0.200, manual billing DS 3.10 / TS1 9.80 with one note, deduction defaults (nothing
// selected, only the layer above). Points (DS, TS1): 1 at 0.100 (3.2, 10.4), 2 at 0.150 (2.1, 8.3).
// - Limits: TS1 by ZTV T "SD - 1.5" = 8.50, mean 0.95 x 10 = 9.50; DS 2.25 / 2.70;
//   Decke + TS SD 13.0 with the DEATS factors 0.85 -> 11.05 and 0.94 -> 12.22.
// - Means: TS1 18.70 / 9.35, DS 5.30 / 2.65, Decke + TS 24.00 / 12.00. Row F: 9.80, 3.10,
//   Decke 0 + 3.10, Decke + TS 9.80 + 3.10 = 12.90. Twelve notes, the first "von Hand".
// - Point 2 is flagged in TS1, DS and Decke + TS; no giver above TS1 (no BS, no TS2), so it is
//   in both lists; no layer selected, so no amounts.
void ExpectSameDocument(const json& actual, const json& expected, const std::string& where) {
    if (expected.is_number()) {
        ASSERT_TRUE(actual.is_number()) << where << ": " << actual.dump();
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), 0.0005) << where;
    } else if (expected.is_object()) {
        ASSERT_TRUE(actual.is_object()) << where;
        std::set<std::string> keys;
        for (auto it = actual.begin(); it != actual.end(); ++it)
            keys.insert(it.key());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            EXPECT_EQ(keys.erase(it.key()), 1u) << where << ": missing key " << it.key();
            if (actual.contains(it.key()))
                ExpectSameDocument(actual[it.key()], it.value(), where + "." + it.key());
        }
        EXPECT_TRUE(keys.empty()) << where << ": unexpected key " << *keys.begin();
    } else if (expected.is_array()) {
        ASSERT_TRUE(actual.is_array()) << where;
        ASSERT_EQ(actual.size(), expected.size()) << where;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSameDocument(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(actual, expected) << where;
    }
}

// Points the temporary folder of this test process at a folder of its own, so that tests
// running at the same time never see each other's scratch folders.
class CPrivateTempDir {
public:
    CPrivateTempDir() {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    CPrivateTempDir(const CPrivateTempDir&) = delete;
    CPrivateTempDir& operator=(const CPrivateTempDir&) = delete;
    ~CPrivateTempDir() {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    test::CTempFolder m_folder;
    std::optional<std::string> m_old;
};

std::set<std::string> ScratchFolders() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (entry.path().filename().string().rfind("veltrona-eval-", 0) == 0)
            names.insert(entry.path().string());
    return names;
}

TEST(EvaluationJsonTest, ArchiveDocumentMatchesTheFiguresWorkedOutByHand) {
    const CPrivateTempDir privateTemp;
    const std::set<std::string> before = ScratchFolders();
    test::CScriptedPrompt prompt; // the import asks nothing: every position is in the scheme
    std::ostringstream out;
    ASSERT_TRUE(EvaluateArchive(kDataDir + "evaluation_project.edx", out, prompt));
    EXPECT_EQ(ScratchFolders(), before);

    const std::string reference = test::ReadTextFile(kDataDir + "evaluation_project.json");
    ASSERT_FALSE(reference.empty()) << "no reference; write it with\n  veltrona-cli evaluate-archive "
                                       "tests/data/output/evaluation_project.edx "
                                       "--json tests/data/output/evaluation_project.json\nand check every "
                                       "figure against the derivation above";
    const json expected = json::parse(reference);
    const json actual = json::parse(out.str());
    ExpectSameDocument(actual, expected, "document");
}

// A billing area narrows the lines and their statistics and keeps the work's compensation, as
// the evaluation view and the printouts show it; rebuilt on request, the compensation and the
// deduction follow the area's means as the confirmed compensation dialog would make them.
TEST(EvaluationJsonTest, ABillingAreaKeepsTheWorksCompensationUnlessItIsRebuilt) {
    test::CFixtureDb fixture;
    CDefaultArchiveQuestions questions(kDataDir + "evaluation_project.edx");
    const CArchiveImportResult imported = ImportProject(fixture.Db(), questions);
    ASSERT_EQ(imported.status, ArchiveImportStatus::Imported);
    const auto works = fixture.Db().Select<CBauleistung>(
        "Baumassnahme_ID", Value{std::int64_t{imported.projectId}}, "Bauleistung_ID", false);
    ASSERT_EQ(works.size(), 2u);
    const auto areas =
        fixture.Db().Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{works[0].Bauleistung_ID}});
    ASSERT_EQ(areas.size(), 1u);
    const int workId = works[0].Bauleistung_ID;

    CAuswertung whole;
    CAbzug wholeAbzug;
    ASSERT_EQ(EvaluateWork(fixture.Db(), workId, SRangeChoice{}, whole, &wholeAbzug), EvaluateStatus::Ok);

    // Points 2 and 3 (the bridge line before point 2 is outside: the range starts at the
    // last line numbered "2"): DS 3.75, BS 8.10.
    CAuswertung a;
    CAbzug abzug;
    SRangeChoice choice;
    choice.areaId = areas[0].AbrBer_ID;
    ASSERT_EQ(EvaluateWork(fixture.Db(), workId, choice, a, &abzug), EvaluateStatus::Ok);
    EXPECT_EQ(a.AbrBerId(), areas[0].AbrBer_ID);
    EXPECT_EQ(a.AnzahlMesspunkte(), 2);
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "3.75");
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::BS), "8.10");
    EXPECT_EQ(a.Grid(GridRow::F), whole.Grid(GridRow::F));
    EXPECT_DOUBLE_EQ(a.Ausgleich().m_Schicht[AusgleichSchicht::BS].ist,
                     whole.Ausgleich().m_Schicht[AusgleichSchicht::BS].ist);
    EXPECT_EQ(abzug.m_EP.items, wholeAbzug.m_EP.items);
    EXPECT_EQ(abzug.m_Mittel.items, wholeAbzug.m_Mittel.items);
    // Point 1 lies outside the area: no compensation line.
    EXPECT_TRUE(abzug.m_AusgleichZeilen.empty());

    // Rebuilt: BS over 0.10 finds no receiver and is capped at its target; DS stays under its
    // target with its mean.
    choice.rebuildCompensation = true;
    ASSERT_EQ(EvaluateWork(fixture.Db(), workId, choice, a, &abzug), EvaluateStatus::Ok);
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "3.75");
    EXPECT_DOUBLE_EQ(a.Ausgleich().m_Schicht[AusgleichSchicht::BS].ist, 8.10);
    EXPECT_NEAR(a.Ausgleich().m_Schicht[AusgleichSchicht::BS].abr, 8.0, 1e-9);
    ASSERT_EQ(a.Ausgleich().m_AnzBemerkungen, 1);
    EXPECT_EQ(a.Ausgleich().m_Bemerkung[0], "Binderschicht: 0.10 cm nicht vergüteter Mehreinbau");
    EXPECT_EQ(a.GridText(GridRow::F, AuswSpalte::DS), "3.75");
    // EP DS = 3.75 / 4.0 x 20 = 18.75; point 3: 0.1 / 4.0 x 3.75 x 18.75 x 50 = 87.89.
    EXPECT_EQ(abzug.m_EP[AbzugSchicht::DS], "18.75");
    EXPECT_EQ(abzug.m_Einzel[AbzugSchicht::DS], "87.89");
    EXPECT_TRUE(abzug.m_AusgleichZeilen.empty());

    // An area of another work, or none at all, is refused.
    choice.rebuildCompensation = false;
    EXPECT_EQ(EvaluateWork(fixture.Db(), works[1].Bauleistung_ID, choice, a, &abzug), EvaluateStatus::NoArea);
    choice.areaId = areas[0].AbrBer_ID + 100;
    EXPECT_EQ(EvaluateWork(fixture.Db(), workId, choice, a, &abzug), EvaluateStatus::NoArea);
    EXPECT_EQ(EvaluateWork(fixture.Db(), 9999, SRangeChoice{}, a, &abzug), EvaluateStatus::NoWork);
}

TEST(EvaluationJsonTest, ARefusedArchiveWritesNothingAndLeavesNoFolder) {
    test::CTempFolder folder;
    const std::string path = folder.File("kein_archiv.edx");
    test::WriteTextFile(path, "[Version: Veltrona 2.6.22]\r\nirgendwas\r\n");
    const CPrivateTempDir privateTemp;
    const std::set<std::string> before = ScratchFolders();
    test::CScriptedPrompt prompt;
    prompt.AllowAny();
    std::ostringstream out;
    EXPECT_FALSE(EvaluateArchive(path, out, prompt));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(prompt.Messages().empty());
    EXPECT_EQ(ScratchFolders(), before);

    // The command writes through WriteOutput: the file begun for the document goes again.
    const std::string target = folder.File("out.json");
    EXPECT_FALSE(
        WriteOutput(target, [&](std::ostream& stream) { return EvaluateArchive(path, stream, prompt); }));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(WriteOutput(target, [](std::ostream& stream) { return static_cast<bool>(stream << "{}"); }));
    EXPECT_EQ(test::ReadTextFile(target), "{}");
}

TEST(EvaluationJsonTest, TextsThatAreNotUtf8AreReplacedNotThrown) {
    CBauleistung work;
    work.Name = "Stra\xDF"
                "e"; // a Windows-1252 byte that slipped through
    CAuswertung a;
    a.BuildEvaluation(work, SRegulationSets{}, {}, {});
    CAbzug abzug;
    std::ostringstream out;
    CAuswertungJsonWriter writer(out);
    writer.AddWork(a, abzug);
    ASSERT_TRUE(writer.Finish());
    const json document = json::parse(out.str());
    EXPECT_EQ(document["works"][0]["name"], "Stra\xEF\xBF\xBD"
                                            "e");
    EXPECT_TRUE(document["works"][0]["lines"].empty());
}

} // namespace
} // namespace veltrona
