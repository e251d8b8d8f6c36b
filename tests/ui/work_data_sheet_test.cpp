// The construction-work data sheet: what it writes, in which order and where.
#include "core/db.h"
#include "core/mix_tables.h"
#include "reports/pdf_output.h"
#include "tests/support/fixture_db.h"
#include "ui/work_data_sheet.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Builds a client, a project and a work with one surface layer, a texture depth, two remark lines
// and one object. It draws the sheet into a one-page PDF while every drawn text is logged, then
// compares the logged texts in order. Empty strings in the expected list are values the work
// leaves unset, such as the contractor, the cost centre and the axis scheme.
TEST(WorkDataSheet, WritesTheWorkSectionBySection) {
    CFixtureDb f;
    CAG client;
    client.AG1 = "Landesbetrieb";
    client.AG3 = "Niederlassung Süd";
    // client.Auftraggeber_ID is read after this call to link the work, so the call has to leave
    // the row's key in the record.
    f.Db().FindOrAddListRow(client);
    const int project = f.AddProject("Ortsumgehung");
    const int workId = f.AddWork(project, "Fahrbahn");
    CBauleistung work;
    // Reading the stored work first keeps what AddWork wrote, such as the project link and the
    // name, when Change writes the whole record back.
    ASSERT_TRUE(f.Db().Get(workId, work));
    work.Auftraggeber_ID = client.Auftraggeber_ID;
    work.Deckschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.OZ1 = "01.02";
    // With RautiefeOK set, the sheet prints a texture-depth line: the stored 5.0 appears below as
    // "0" + sep + "5", which is the value divided by ten.
    work.RautiefeOK = true;
    work.Rautiefe = 5.0f;
    work.Station_Ende = 0.5f;
    // The CRLF splits the remark into the two separate lines expected under "Bemerkungen:".
    work.Bemerkungen = "erste Zeile\r\nzweite Zeile";
    ASSERT_TRUE(f.Db().Change(work));
    CBLObjekt bridge;
    bridge.Bauleistung_ID = workId;
    bridge.Name = "Brücke";
    // Stations print with three decimals and a comma: 0.1 becomes "0,100" and 0.12 becomes
    // "0,120".
    bridge.Station_Anfang = 0.1f;
    bridge.Station_Ende = 0.12f;
    bridge.LfdNr = 1;
    ASSERT_TRUE(f.Db().Add(bridge));

    CTextLog log;
    // The callback draws the single page and passes &log, so each text is recorded with its
    // position, weight and size.
    ASSERT_TRUE(WritePdf(QString::fromStdString(f.Folder().File("bl.pdf")), 1,
                         [&](QPainter& painter, int) { DrawWorkDataSheet(painter, f.Db(), workId, &log); }));
    // Numbers carry the user's decimal separator, stations always a comma.
    const std::string sep = CFormatText::DecimalSeparator();
    std::vector<std::string> texts;
    for (const SDrawnText& drawn : log)
        texts.push_back(drawn.text);
    const std::vector<std::string> expected = {"Baumaßnahme:",
                                               "Ortsumgehung",
                                               "Auftraggeber:",
                                               "Landesbetrieb",
                                               "Niederlassung Süd",
                                               "Auftragnehmer:",
                                               "",
                                               "Bauleistung:",
                                               "Fahrbahn",
                                               "Kostenstelle:",
                                               "",
                                               "Schema \"Lage zur Achse\":",
                                               "",
                                               "Stationierung Anfang:",
                                               "0,000",
                                               "Stationierung Ende:",
                                               "0,500",
                                               "Schichtenaufbau",
                                               "Schicht",
                                               "Solldicke",
                                               "Ordnungszahl",
                                               "Deckschicht:",
                                               std::string(DeckschichtName(1)),
                                               "4" + sep + "0",
                                               "01.02",
                                               "Rautiefe:",
                                               "0" + sep + "5",
                                               "Objekte:",
                                               "Anfang",
                                               "Ende",
                                               "Messwerte erf.",
                                               "Lage z. Achse",
                                               "Brücke",
                                               "0,100",
                                               "0,120",
                                               "nein",
                                               "",
                                               "Bemerkungen:",
                                               "erste Zeile",
                                               "zweite Zeile"};
    // Comparing whole vectors checks the order of the sections as well as their content.
    EXPECT_EQ(texts, expected);
    // Headings advance two lines, other lines one; labels at 20 mm, values at 80 mm.
    EXPECT_EQ(log[0].y, -(1000 + 600 * 2)); // 10 mm plus 6 mm a line, downward
    // Headings are bold, weight 700, at size 12.
    EXPECT_EQ(log[0].weight, 700);
    EXPECT_EQ(log[0].size, 12);
    // 8000 is the 80 mm value column; the value shares its label's line.
    EXPECT_EQ(log[1].x, 8000);
    EXPECT_EQ(log[4].y, -(1000 + 600 * 5)); // the client's third line below its first
    // Value lines use normal weight, 400.
    EXPECT_EQ(log[4].weight, 400);
}

// Width is measured as a character count here, so the limits are characters. A CRLF always starts
// a new paragraph.
TEST(WorkDataSheet, RemarkParagraphsBreakAtTheirLastFittingBlank) {
    const auto width = [](const std::string& text) { return static_cast<double>(text.size()); };
    // "aaa bbb ccc" has 11 characters, more than 7, so it breaks at the last blank that still
    // fits, which gives "aaa bbb". "ccc" follows, and "dd" comes from the next paragraph.
    EXPECT_EQ(RemarkLines("aaa bbb ccc\r\ndd", width, 7), (std::vector<std::string>{"aaa bbb", "ccc", "dd"}));
    // No blank fits within 5 characters, so the line breaks at the first blank and keeps the
    // ten-character word whole.
    EXPECT_EQ(RemarkLines("aaaaaaaaaa bb", width, 5), (std::vector<std::string>{"aaaaaaaaaa", "bb"}));
    // A paragraph without any blank stays one line, even though it is too wide.
    EXPECT_EQ(RemarkLines("ohneLeerzeichen", width, 5), (std::vector<std::string>{"ohneLeerzeichen"}));
}

} // namespace
} // namespace veltrona::test
