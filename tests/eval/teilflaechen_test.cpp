// The deduction wizard's rules: typed prices and areas, the area a cell of the partial-area
// table starts with, the two checks before the result, and entered areas laid over the stored
// ones.
#include "eval/number_input.h"
#include "eval/teilflaechen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veltrona {
namespace {

struct InputCase {
    const char* text;
    std::int64_t hundredths; // when read
    const char* refusal;     // a part of the message, or nullptr when read
};

TEST(NumberInput, PricesAndAreasAreReadExactlyOrRefusedWithAMessage) {
    const InputCase cases[] = {
        {"12,5", 1250, nullptr},
        {"12.50", 1250, nullptr},
        {" 7 ", 700, nullptr},
        {"", 0, nullptr},
        {"+3", 300, nullptr},
        {",5", 50, nullptr},
        {"12,345", 1235, nullptr}, // half up at the hundredth, from the digits
        {"12,3449", 1234, nullptr},
        {"1.234", 123, nullptr}, // one decimal mark is a decimal mark
        {"99999,99", 9999999, nullptr},
        {"abc", 0, "Bitte geben Sie eine Zahl ein"},
        {"12a", 0, "Bitte geben Sie eine Zahl ein"},
        {"1e5", 0, "Bitte geben Sie eine Zahl ein"},
        {",", 0, "Bitte geben Sie eine Zahl ein"},
        {"1.234,50", 0, "ohne Tausenderpunkte"},
        {"1.234.567", 0, "ohne Tausenderpunkte"},
        {"-5", 0, "Negative Werte"},
        {"100000", 0, "höchstens 99999,99"},
        {"99999,995", 0, "höchstens 99999,99"},
        {"99999999999999999999999999999999", 0, "höchstens 99999,99"},
    };
    for (const auto& c : cases) {
        const SNumberInput input = ReadNumberInput(c.text, kMaxPriceHundredths);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(input.Ok()) << c.text << ": " << input.message;
            EXPECT_EQ(input.hundredths, c.hundredths) << c.text;
        } else {
            EXPECT_NE(input.message.find(c.refusal), std::string::npos) << c.text << ": " << input.message;
        }
    }
    EXPECT_TRUE(ReadNumberInput("999999,99", kMaxAreaHundredths).Ok());
    EXPECT_FLOAT_EQ(ReadNumberInput("12,35", kMaxPriceHundredths).Value(), 12.35f);
}

struct CellCase {
    bool computed;
    AbzugSchicht schicht;
    const char* pointArea;
    int count;
    const char* expected;
};

TEST(Teilflaechen, CellStartsWithThePointsAreaThenTheSharedAreaThenTheLayersPartialArea) {
    CAbzugsberechnung settings;
    settings.Flaeche_DS = 100;
    settings.Teilflaeche_DS = 5;
    settings.Flaeche_BS = 100.01f;
    settings.Flaeche_GesamtesLos = 900; // "Decke + TS" shares the total area
    settings.Teilflaeche_DeckePlusTS = 0;
    const CellCase cases[] = {
        {false, AbzugSchicht::DS, "12.50", 3, "12.50"}, // the point's own area wins in both modes
        {true, AbzugSchicht::DS, "12.50", 3, "12.50"},
        {false, AbzugSchicht::DS, "0.00", 3, "5.00"}, // entered mode: the layer's partial area
        {true, AbzugSchicht::DS, "0.00", 3, "33.33"}, // 100 / 3
        {true, AbzugSchicht::BS, "", 2, "50.01"},     // 100.01 / 2 = 50.005, half up
        {true, AbzugSchicht::DS, "0.00", 0, "5.00"},  // no point: not shared, the partial area instead
        {true, AbzugSchicht::DeckeTS, "", 4, "225.00"},
        {true, AbzugSchicht::DeckeTS, "", 0, ""}, // nothing to fall back on
        {false, AbzugSchicht::TS2, "", 4, ""},
    };
    for (const auto& c : cases) {
        settings.Teilflaeche_berechnen = c.computed;
        EXPECT_EQ(CellTeilflaeche(settings, c.schicht, c.pointArea, c.count), c.expected)
            << AbzugName(c.schicht) << " " << c.pointArea << " / " << c.count;
    }
}

// A work with BS and DS; line 1 is short in DS, line 2 in BS and DS, line 3 in BS only.
class TeilflaechenTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_work.Binderschicht_ID = 3;
        m_work.Deckschicht_ID = 5;
        m_settings.Teilflaeche_DS = 10;
        m_lines = {Line("1", "1 + 000", {AbzugSchicht::DS}, "0.00"),
                   Line("2", "\"", {AbzugSchicht::BS, AbzugSchicht::DS}, "7.25"),
                   Line("3", "1 + 050", {AbzugSchicht::BS}, "0.00")};
    }
    static CAbrechnungszeile Line(const std::string& number, const std::string& station,
                                  std::vector<AbzugSchicht> flagged, const std::string& area) {
        CAbrechnungszeile line;
        line.Nummer = number;
        line.Station = station;
        for (AbzugSchicht s : flagged)
            line.Abzug[s] = true;
        for (auto& text : line.Teilflaeche)
            text = area;
        return line;
    }
    std::vector<STeilflaechenZeile> Table() const {
        return BuildTeilflaechenTabelle(m_work, m_settings, m_lines, PunktAnzahlen{0, 3, 3, 3, 0, 0});
    }

    CBauleistung m_work;
    CAbzugsberechnung m_settings;
    std::vector<CAbrechnungszeile> m_lines;
};

TEST_F(TeilflaechenTable, OnlyCellsOfSelectedLayersUnderTheLimitAreFilledAndEditable) {
    m_settings.Einzel_DS = true;
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].station, "\"");
    EXPECT_FLOAT_EQ(rows[1].lfdNr, 2.0f);
    EXPECT_TRUE(rows[0].editierbar[AbzugSchicht::DS]);
    EXPECT_EQ(rows[0].text[AbzugSchicht::DS], "10.00");
    EXPECT_EQ(rows[1].text[AbzugSchicht::DS], "7.25");
    EXPECT_FALSE(rows[1].editierbar[AbzugSchicht::BS]) << "BS is not selected";
    EXPECT_EQ(rows[1].text[AbzugSchicht::BS], "");
    for (const auto& row : rows)
        EXPECT_FALSE(row.editierbar[AbzugSchicht::TS1] || row.editierbar[AbzugSchicht::Decke] ||
                     row.editierbar[AbzugSchicht::DeckeTS]);
    EXPECT_TRUE(CheckTeilflaechen(m_work, m_settings, rows).Ok());
}

TEST_F(TeilflaechenTable, ChecksRefuseNoLayerThenTheFirstEmptyCellThenTheFirstBadArea) {
    // Nothing selected, or only a layer the work does not have.
    EXPECT_EQ(CheckTeilflaechen(m_work, m_settings, Table()).message, kKeineSchichtAktiviert);
    m_settings.Einzel_TS = true;
    EXPECT_EQ(CheckTeilflaechen(m_work, m_settings, Table()).message, kKeineSchichtAktiviert);

    // BS has no partial area: line 3 starts empty, line 2 with its own area.
    m_settings.Einzel_BS = true;
    auto rows = Table();
    EXPECT_EQ(rows[1].text[AbzugSchicht::BS], "7.25");
    auto check = CheckTeilflaechen(m_work, m_settings, rows);
    EXPECT_EQ(check.message, kTeilflaechenLeer);
    EXPECT_EQ(check.zeile, 2);

    // The first empty line is shown, whatever comes after it; blanks are empty.
    rows[1].text[AbzugSchicht::BS] = "  ";
    rows[2].text[AbzugSchicht::BS] = "4,5";
    check = CheckTeilflaechen(m_work, m_settings, rows);
    EXPECT_EQ(check.message, kTeilflaechenLeer);
    EXPECT_EQ(check.zeile, 1);

    rows[1].text[AbzugSchicht::BS] = "7,25";
    rows[2].text[AbzugSchicht::BS] = "1.234,5";
    check = CheckTeilflaechen(m_work, m_settings, rows);
    EXPECT_EQ(check.zeile, 2);
    EXPECT_NE(check.message.find("Binderschicht bei Messpunkt 3"), std::string::npos) << check.message;
    EXPECT_NE(check.message.find("Tausenderpunkte"), std::string::npos) << check.message;

    rows[2].text[AbzugSchicht::BS] = "6";
    EXPECT_TRUE(CheckTeilflaechen(m_work, m_settings, rows).Ok());
}

TEST_F(TeilflaechenTable, EnteredAreasLieOverTheStoredOnesAndGoIntoThePoints) {
    m_settings.Einzel_BS = true;
    auto rows = Table();
    rows[1].text[AbzugSchicht::BS] = "4,5";
    rows[2].text[AbzugSchicht::BS] = "6";
    const EingegebeneFlaechen entered = CollectTeilflaechen(rows);
    ASSERT_EQ(entered.size(), 2u) << "line 1 has no editable cell";
    EXPECT_TRUE(entered.at(2.0f).eingegeben[AbzugSchicht::BS]);
    EXPECT_FALSE(entered.at(2.0f).eingegeben[AbzugSchicht::DS]);

    const FlaechenQuelle stored = [](float lfdNr, AbzugArray<float>& areas) {
        for (auto& area : areas)
            area = lfdNr;
        return lfdNr < 3;
    };
    const FlaechenQuelle merged = FlaechenMitEingaben(stored, entered);
    AbzugArray<float> areas{};
    ASSERT_TRUE(merged(2.0f, areas));
    EXPECT_FLOAT_EQ(areas[AbzugSchicht::BS], 4.5f);
    EXPECT_FLOAT_EQ(areas[AbzugSchicht::DS], 2.0f) << "not entered: the stored area";
    ASSERT_TRUE(merged(3.0f, areas)) << "an entered area makes a point known";
    EXPECT_FLOAT_EQ(areas[AbzugSchicht::BS], 6.0f);
    EXPECT_FLOAT_EQ(areas[AbzugSchicht::DS], 0.0f);
    EXPECT_FALSE(merged(7.0f, areas));

    CMesspunktSatz point;
    point.Flaeche_DS = 9;
    ApplyFlaechen(point, entered.at(2.0f));
    EXPECT_FLOAT_EQ(point.Flaeche_BS, 4.5f);
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 9.0f);
}

} // namespace
} // namespace veltrona
