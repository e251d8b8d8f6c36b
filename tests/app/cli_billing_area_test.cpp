// Billing areas from the command line, run as a user runs veltrona-cli on the demo database:
// "list" names each area with the ID that "evaluate" and "print" take, and both commands give
// the same answer for an area: its range with the work's compensation, or with
// --rebuild-compensation the compensation the dialog would build on it.
#include "tests/support/temp_folder.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace veltrona {
namespace {

using nlohmann::json;

struct SRun {
    int exitCode = -1;
    std::string out;
};

SRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    SRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    return run;
}

class CliBillingArea : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunProgram(VELTRONA_MKDB, {"--demo", Q(m_folder.File("Veltrona.mdb"))}).exitCode, 0);
    }
    static QString Q(const std::string& text) { return QString::fromStdString(text); }
    SRun Cli(QStringList arguments) {
        arguments.prepend(Q(m_folder.Path()));
        arguments.prepend("--db");
        return RunProgram(VELTRONA_CLI, arguments);
    }
    json Evaluate(QStringList options) {
        const SRun run = Cli(QStringList{"evaluate", "--json", "-"} + options);
        EXPECT_EQ(run.exitCode, 0) << options.join(' ').toStdString();
        const json document = json::parse(run.out, nullptr, false);
        return document.is_object() && document["works"].size() == 1 ? document["works"][0] : json{};
    }
    // The text of the compensation printout.
    std::string PrintedCompensation(QStringList options) {
        const std::string pdf = m_folder.File("ausgleich.pdf");
        const SRun printed =
            Cli(QStringList{"print", "--pdf", Q(pdf), "--force", "--compensation"} + options);
        EXPECT_EQ(printed.exitCode, 0);
        return RunProgram("pdftotext", {"-layout", Q(pdf), "-"}).out;
    }

    test::CTempFolder m_folder;
};

// The demo's first work and its area "1. Abschnitt" (running numbers 1 to 30, 0 + 000 to
// 0 + 250), found in the listing.
TEST_F(CliBillingArea, ListNamesTheAreaThatEvaluateAndPrintAnswerAlike) {
    const SRun list = Cli({"list"});
    ASSERT_EQ(list.exitCode, 0);
    std::istringstream lines(list.out);
    std::string line;
    std::string workId, areaId;
    const std::regex workLine(R"(^ {7}(\d+) +\S.*)");
    const std::regex areaLine(
        R"(^ {21}(\d+) +Abrechnungsbereich LfdNr 1 - 30, Station 0 \+ 000 - 0 \+ 250.*)");
    std::string lastWork;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, workLine))
            lastWork = match[1];
        if (std::regex_match(line, match, areaLine) && areaId.empty()) {
            areaId = match[1];
            workId = lastWork;
        }
    }
    ASSERT_FALSE(areaId.empty()) << list.out;
    ASSERT_FALSE(workId.empty()) << list.out;
    const QString work = Q(workId);
    const QString area = Q(areaId);

    const json whole = Evaluate({"--work", work});
    const json onArea = Evaluate({"--work", work, "--area", area});
    const json rebuilt = Evaluate({"--work", work, "--area", area, "--rebuild-compensation"});
    ASSERT_TRUE(whole.is_object() && onArea.is_object() && rebuilt.is_object());

    // The area's own range and means.
    EXPECT_EQ(onArea["range"], "0+000 - 0+250");
    EXPECT_EQ(onArea["length"], "250");
    EXPECT_LT(onArea["points"].get<int>(), whole["points"].get<int>());
    EXPECT_NE(onArea["grid"]["C"], whole["grid"]["C"]);
    // The work's compensation, as the evaluation view and the printouts keep it.
    EXPECT_EQ(onArea["compensation"], whole["compensation"]);
    EXPECT_EQ(onArea["grid"]["F"], whole["grid"]["F"]);
    EXPECT_EQ(onArea["deduction"]["ep"], whole["deduction"]["ep"]);
    // Rebuilt from the area's means: the layers' means are the area's row C.
    EXPECT_EQ(rebuilt["grid"]["C"], onArea["grid"]["C"]);
    EXPECT_NE(rebuilt["compensation"], whole["compensation"]);
    const double areaMeanDS = rebuilt["compensation"]["layers"][0]["mean"];
    const double wholeMeanDS = whole["compensation"]["layers"][0]["mean"];
    EXPECT_NEAR(areaMeanDS, std::stod(onArea["grid"]["C"][3].get<std::string>()), 1e-9);
    ASSERT_NE(areaMeanDS, wholeMeanDS);

    // The printout answers the same: the work's mean, or with the rebuild the area's.
    const auto shows = [](const std::string& text, double value) {
        char point[16], comma[16];
        std::snprintf(point, sizeof point, "%.2f", value);
        std::string withComma = point;
        withComma[withComma.find('.')] = ',';
        std::snprintf(comma, sizeof comma, "%s", withComma.c_str());
        return text.find(point) != std::string::npos || text.find(comma) != std::string::npos;
    };
    const std::string kept = PrintedCompensation({"--work", work, "--area", area});
    EXPECT_TRUE(shows(kept, wholeMeanDS)) << kept;
    EXPECT_FALSE(shows(kept, areaMeanDS)) << kept;
    const std::string rebuiltText =
        PrintedCompensation({"--work", work, "--area", area, "--rebuild-compensation"});
    EXPECT_TRUE(shows(rebuiltText, areaMeanDS)) << rebuiltText;
}

TEST_F(CliBillingArea, HelpSaysWhatAnAreaChanges) {
    for (const char* command : {"evaluate", "print"}) {
        const SRun help = RunProgram(VELTRONA_CLI, {command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find("--rebuild-compensation"), std::string::npos) << command;
        EXPECT_NE(help.out.find("Der Ausgleich (Zeile F, die Abrechnungsdicken)"), std::string::npos)
            << help.out;
    }
}

} // namespace
} // namespace veltrona
