/*
 * Draws the printed report of deductions for laid thickness below the limit. It has a first page
 * with the billing unit prices, the deduction from mean values and the total, followed by pages
 * that list the single-value compensations and deductions per layer. DeductionSections picks the
 * layers that have lines, and LayoutDeductionSections splits them into parts page by page against
 * a line budget. DeductionPageCount and DrawDeductionPage both derive their pages from that same
 * layout, so for equal inputs they agree. CDeductionPainter places all text through one shared
 * CFormatText, and y falls as drawing moves down a page.
 */
#include "reports/abzug_report.h"

#include "core/mix_tables.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/grid_figures.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/money.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltrona {
namespace {

// Order of the six layer rows in the price and total tables, and order of the deduction sections
// on the section pages.
constexpr AbzugSchicht kSectionOrder[kAbzSchichten] = {AbzugSchicht::TS1,   AbzugSchicht::TS2,
                                                       AbzugSchicht::BS,    AbzugSchicht::DS,
                                                       AbzugSchicht::Decke, AbzugSchicht::DeckeTS};
// Only these three layers get a compensation listing; DeductionSections puts those listings ahead
// of every deduction section.
constexpr AbzugSchicht kCompensationLayers[3] = {AbzugSchicht::TS1, AbzugSchicht::TS2, AbzugSchicht::BS};

// DeductionPart selects lines by the same Abzug flag, so this count and the part indices it lays
// out refer to the same lines.
int DeductionLines(const CAbzug& abzug, AbzugSchicht schicht) {
    return static_cast<int>(
        std::count_if(abzug.m_Zeilen.begin(), abzug.m_Zeilen.end(),
                      [&](const CAbrechnungszeile& line) { return line.Abzug[schicht]; }));
}

// Decke + Tragschicht falls to the default; deckeTragschicht picks the long spelling, which only
// the deduction section titles ask for.
std::string LayerLabel(const CBauleistung& work, AbzugSchicht schicht, bool deckeTragschicht = false) {
    switch (schicht) {
    case AbzugSchicht::TS1:
        return TragschichtLabel(work);
    case AbzugSchicht::TS2:
        return Tragschicht2Label(work);
    case AbzugSchicht::BS:
        return std::string(kLabelBinderschicht);
    case AbzugSchicht::DS:
        return std::string(kLabelDeckschicht);
    case AbzugSchicht::Decke:
        return "Decke";
    default:
        return deckeTragschicht ? "Decke + Tragschicht" : "Decke + TS";
    }
}

// A base course counts for the mean and the footnote mark only when its mix is no
// Tragdeckschicht.
bool MarkableBase(const CBauleistung& work, AbzugSchicht schicht) {
    if (schicht == AbzugSchicht::TS1)
        return TragschichtKindOf(work.Tragschicht_ID) != kTSKindTDS;
    if (schicht == AbzugSchicht::TS2)
        return TragschichtKindOf(work.Tragschicht2_ID) != kTSKindTDS;
    return true;
}

std::string Loc(const std::string& text) {
    return CFormatText::Localize(text);
}

// FirstPage sets u, the table edges and the name column border that TableFrame, HeadingCell and
// RowY use, so those helpers give positions only after FirstPage has run. Section pages use their
// own margins and the row height instead.
class CDeductionPainter {
public:
    // Grid figures are read from the evaluation once per painter; DeductionSections reads its own
    // set the same way.
    CDeductionPainter(CDruck& druck, const CAuswertung& evaluation, const CAbzug& abzug,
                      const SAbzugTexts& texts)
        : m_druck(druck), m_eval(evaluation), m_abzug(abzug), m_texts(texts), m_text(druck.Text()),
          m_grid(ReadGridFigures(evaluation)), m_work(evaluation.Bauleistung()) {}

    // The text object is shared, so every call sets size, weight and alignment itself rather than
    // relying on what the previous call left.
    void Put(int x, int y, const std::string& text, int size, int weight, int align) {
        m_text.SetSize(size);
        m_text.SetWeight(weight);
        m_text.SetAlign(align);
        m_text.Text(x, y, text);
    }

    // Page number at row 3 under header tab stop 8, title at row 10, the evaluation's Vorschrift a
    // third of a row under row 12, and a thin rule at row 14, where every page body starts.
    void Head(const char* title, int page, int pageCount) {
        const int h = m_druck.RowHeight();
        const CTabulatorArray& b = m_druck.HeaderCols();
        Put(b[8], m_druck.Row(3), "Blatt-Nr.: " + std::to_string(page) + " von " + std::to_string(pageCount),
            m_druck.LabelSize(), 400, kAlignCenter);
        Put(m_druck.PageCenter(), m_druck.Row(10), title, 16, 700, kAlignCenter);
        Put(m_druck.PageCenter(), m_druck.Row(12) + h / 3, m_eval.Vorschrift(), 12, 400, kAlignCenter);
        m_druck.SetPen(PenKind::Thin);
        m_druck.HLine(m_druck.Row(14));
    }

    std::string Money() const { return "[" + m_texts.currency + "]"; }

    // --- first page -----------------------------------------------------------------------
    void FirstPage(int pageCount) {
        Head("Ermittlung des Abzugs bei Unterschreitung der Einbaudicke", 1, pageCount);
        const CTabulatorArray& b = m_druck.Cols();
        const int w = m_druck.ColWidth();
        // u is a little under a 54th of the height from row 14 to row 63. For example, 4900 gives
        // 4900 / 54 = 90, minus one, 89, so 54 u end above row 63.
        m_u = (m_druck.Row(14) - m_druck.Row(63)) / 54 - 1;
        // Tables sit a sixth of a column width inside the printing margins on each side.
        m_L = m_druck.Left() + w / 6;
        m_R = m_druck.Right() - w / 6;
        // Tab stop 2 is the right edge of the layer name column in every first-page table.
        m_b2 = b[2];
        const int top14 = m_druck.Row(14);
        const bool ep = m_abzug.m_Einstellung.EP_berechnen;

        // Table 1: billing unit prices.
        int top = top14 - 2 * m_u;
        // Six rows two u apart under a three-u heading.
        TableFrame("Ermittlung der Abrechnungseinheitspreise", top, 15, 6);
        // Eighths of the width right of the name column: odd eighths hold the numbers, even ones
        // the operators of the formula.
        auto col8 = [&](int k) { return m_b2 + k * (m_R - m_b2) / 8; };
        HeadingCell(col8(1), top, "Abrechnungs-", "dicke", "[cm]");
        HeadingCell(col8(2), top, "÷", "", "");
        HeadingCell(col8(3), top, "Solldicke", "", "[cm]");
        HeadingCell(col8(4), top, "*", "", "");
        HeadingCell(col8(5), top, "Angebots-", "einheitspreis", Money());
        HeadingCell(col8(6), top, "=", "", "");
        HeadingCell(col8(7), top, "Abrechnungs-", "einheitspreis", Money());
        // From under the heading: the headings are wider than their columns.
        ColumnLines(top - 3 * m_u, top - 15 * m_u,
                    {col8(2) - (m_R - m_b2) / 16, col8(4) - (m_R - m_b2) / 16, col8(6) - (m_R - m_b2) / 16});
        for (int i = 0; i < 6; ++i) {
            const AbzugSchicht s = kSectionOrder[i];
            const bool package = s == AbzugSchicht::Decke || s == AbzugSchicht::DeckeTS;
            const int y = RowY(top, i, 2);
            // When EP_berechnen is off, package rows carry the mark 2), which the second footnote
            // explains.
            NameCell(y, LayerLabel(m_work, s), package && !ep ? " 2)" : "");
            if (!AbzugBeteiligt(m_work, s))
                continue;
            const AuswSpalte column = SpalteOf(s);
            // For a package without computed prices, the thickness, target and offer price stay
            // empty and only the billing unit price is shown.
            if (!package || ep) {
                Put(col8(1), y, Loc(m_eval.GridText(GridRow::F, column)), 12, 400, kAlignCenter);
                Put(col8(3), y, Loc(m_eval.GridText(GridRow::D, column)), 12, 400, kAlignCenter);
                Put(col8(5), y, Loc(m_abzug.m_AEP[s]), 12, 400, kAlignCenter);
            }
            Put(col8(7), y, Loc(m_abzug.m_EP[s]), 12, 400, kAlignCenter);
        }
        // Moves past the price table's 15 u plus a gap of two.
        top -= 17 * m_u;

        // Is there any deduction?
        int count = 0;
        // count adds each chosen single-value line and one for each layer whose mean limit exceeds
        // the billing thickness, the same test MeanTable uses to fill a row. With none, one
        // sentence replaces both tables.
        for (AbzugSchicht s : kAll<AbzugSchicht>) {
            if (m_abzug.EinzelGewaehlt(s))
                count += DeductionLines(m_abzug, s);
            const AuswSpalte column = SpalteOf(s);
            if (m_abzug.MittelGewaehlt(s) && m_grid.meanLimit[column] > m_grid.billing[column])
                ++count;
        }
        if (count == 0) {
            Put(m_druck.PageCenter(), top - 2 * m_u,
                "Es gibt keinen Abzug durch Unterschreitung der Einbaudicke", 12, 700, kAlignCenter);
        } else {
            MeanTable(top - 2 * m_u);
            // Fifteen u below the mean table's top: its 13 u height and a two-u gap.
            TotalTable(top - 17 * m_u);
        }

        // Footnotes in the two rows above the border; the total table ends at row 60.
        const int x = m_L;
        const int h = m_druck.RowHeight();
        // The 1) marks appear only in the tables drawn when count is above zero, so their footnote
        // follows the same test; footnote 2 follows the 2) marks of the price table.
        if (count > 0)
            Put(x, m_druck.Row(61) - h / 10,
                "1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt", 9, 400, kAlignLeft);
        if (!ep)
            Put(x, m_druck.Row(62) - h / 10,
                "2)  = Berechnung des EP durch Summierung der EP der Einzelschichten", 9, 400, kAlignLeft);
    }

    void MeanTable(int top) {
        TableFrame("Ermittlung des Abzugs aufgrund der Mittelwerte", top, 13, 5);
        // Fiftieths of the width; fractional steps such as 4.5 centre a heading between two column
        // lines.
        auto col = [&](double k) { return m_b2 + static_cast<int>(k * (m_R - m_b2) / 50); };
        HeadingCell(col(4.5), top, "Unterschreit.", "d. Grenzd.", "[cm]");
        HeadingCell(col(9.5), top, "÷", "", "");
        HeadingCell(col(14), top, "Solldicke", "", "[cm]");
        HeadingCell(col(19), top, "*", "", "");
        HeadingCell(col(21), top, "3.75", "", "");
        HeadingCell(col(23), top, "*", "", "");
        HeadingCell(col(27.5), top, "Einh.-Preis", "", Money());
        HeadingCell(col(32.5), top, "*", "", "");
        HeadingCell(col(37), top, "Fläche", "", "[m²]");
        HeadingCell(col(42), top, "=", "", "");
        HeadingCell(col(46.5), top, "Abzug", "", Money());
        ColumnLines(top - 3 * m_u, top - 13 * m_u, {col(8), col(24.5), col(31), col(34), col(40), col(43)});
        const CAbzugsberechnung& st = m_abzug.m_Einstellung;
        const AbzugSchicht layers[5] = {AbzugSchicht::TS1, AbzugSchicht::TS2, AbzugSchicht::BS,
                                        AbzugSchicht::DS, AbzugSchicht::Decke};
        // Areas from the settings, in the order of the layers above; Decke + Tragschicht has no
        // mean row.
        const float areas[5] = {st.Flaeche_TS, st.Flaeche_TS2, st.Flaeche_BS, st.Flaeche_DS,
                                st.Flaeche_Decke};
        for (int i = 0; i < 5; ++i) {
            const AbzugSchicht s = layers[i];
            const int y = RowY(top, i, 2);
            // The mark is set whenever the mean is chosen for an involved layer, even if the mean
            // brings no deduction.
            const bool marked =
                AbzugBeteiligt(m_work, s) && m_abzug.MittelGewaehlt(s) && MarkableBase(m_work, s);
            NameCell(y, LayerLabel(m_work, s), marked ? " 1)" : "");
            const AuswSpalte column = SpalteOf(s);
            const double g = m_grid.meanLimit[column];
            const double f = m_grid.billing[column];
            // A NaN in either figure also fails g > f and leaves the row blank. For g = 4.00 and f
            // = 3.60, the shortfall printed is g - f = 0.40.
            if (!m_abzug.MittelGewaehlt(s) || !(g > f))
                continue;
            Put(col(4.5), y, CFormatText::NumberText(g - f, 2), 12, 400, kAlignCenter);
            Put(col(14), y, CFormatText::NumberText(m_grid.target[column], 1), 12, 400, kAlignCenter);
            Put(col(21), y, "3.75", 12, 400, kAlignCenter);
            Put(col(27.5), y, Loc(m_abzug.m_EP[s]), 12, 400, kAlignCenter);
            Put(col(37), y, CFormatText::NumberText(areas[i], 2), 12, 400, kAlignCenter);
            Put(col(46.5), y, Loc(m_abzug.m_Mittel[s]), 12, 400, kAlignCenter);
        }
    }

    void TotalTable(int top) {
        TableFrame("Ermittlung des Gesamtabzuges", top, 16, 7);
        // Sixths of the width: headings and figures in the odd sixths, column lines at the even
        // ones.
        auto col = [&](int k) { return m_b2 + k * (m_R - m_b2) / 6; };
        HeadingCell(col(1), top, "Abzug", "Einzelwerte", Money());
        HeadingCell(col(3), top, "Abzug", "Mittelwerte", Money());
        HeadingCell(col(5), top, "Maximum", "(Spalte 2 oder 3)", Money());
        ColumnLines(top, top - 16 * m_u, {col(2), col(4)});
        for (int i = 0; i < 6; ++i) {
            const AbzugSchicht s = kSectionOrder[i];
            // Seven rows, the six layers and the total, share the 12 u under the four-u heading,
            // each 12/7 u apart.
            const int y = RowY(top, i, 12.0 / 7.0);
            // A choice stored for a layer the work does not have was not considered.
            const bool marked =
                AbzugBeteiligt(m_work, s) &&
                (s == AbzugSchicht::DeckeTS
                     ? m_abzug.EinzelGewaehlt(s)
                     : (m_abzug.EinzelGewaehlt(s) || m_abzug.MittelGewaehlt(s)) && MarkableBase(m_work, s));
            NameCell(y, LayerLabel(m_work, s), marked ? " 1)" : "");
            Put(col(1), y, Loc(m_abzug.m_Einzel[s]), 12, 400, kAlignCenter);
            // No mean figure for the package, matching its missing mean row.
            if (s != AbzugSchicht::DeckeTS)
                Put(col(3), y, Loc(m_abzug.m_Mittel[s]), 12, 400, kAlignCenter);
            Put(col(5), y, Loc(m_abzug.m_Max[s]), 12, 400, kAlignCenter);
        }
        const int y = RowY(top, 6, 12.0 / 7.0);
        Put((m_L + m_b2) / 2, y, "Gesamtabzug", 12, 700, kAlignCenter);
        // The stored total is compared as text before localizing; only the exact text "0.00"
        // leaves the cell empty.
        if (m_abzug.m_Gesamt != "0.00")
            Put(col(5), y, Loc(m_abzug.m_Gesamt), 12, 700, kAlignCenter);
    }

    // A table: title above it, frame of the given height in u, heading of three u with the
    // column numbers row for the total table.
    void TableFrame(const char* title, int top, int heightU, int rows) {
        (void)rows;
        // The title is raised 1.3 heights of its 14-point font above the frame top.
        Put(m_L, top + static_cast<int>(m_text.FontHeight(m_druck.Mode(), 14) * 1.3), title, 14, 700,
            kAlignLeft);
        m_druck.SetPen(PenKind::Thin);
        m_druck.Frame(m_L, top, m_R, top - heightU * m_u);
        m_druck.HLine(top - 3 * m_u, m_L, m_R);
        m_druck.VLine(m_b2, top, top - heightU * m_u);
        Put((m_L + m_b2) / 2, top - m_u, "Schicht", 12, 400, kAlignCenter);
        // Only the total table is 16 u high, and that height alone adds the column-number row and
        // a rule one u below the heading.
        if (heightU == 16) {
            for (int k = 1; k <= 4; ++k) {
                // Number 1 stands over the name column; 2 to 4 sit at the first, third and fifth
                // sixth, over the figure columns of TotalTable.
                const int x = k == 1 ? (m_L + m_b2) / 2 : m_b2 + (2 * k - 3) * (m_R - m_b2) / 6;
                Put(x, top - 3 * m_u - m_u / 6, std::to_string(k), 9, 400, kAlignCenter);
            }
            m_druck.HLine(top - 4 * m_u, m_L, m_R);
        }
        // RowY counts from here, so a table's frame must be drawn before its rows are placed.
        m_tableBodyTop = top - (heightU == 16 ? 4 : 3) * m_u;
    }
    // Two heading lines and the unit in a heading of three u: the lines close together at
    // the top, the unit a size smaller just above the heading's rule, so that none touches
    // another or a rule.
    void HeadingCell(int x, int top, const std::string& line1, const std::string& line2,
                     const std::string& unit) {
        const int heading = CFormatText::FontHeight(m_druck.Mode(), 12);
        const int small = CFormatText::FontHeight(m_druck.Mode(), 9);
        Put(x, top - m_u / 8, line1, 12, 400, kAlignCenter);
        Put(x, top - m_u / 8 - heading, line2, 12, 400, kAlignCenter);
        Put(x, top - 3 * m_u + small * 23 / 20 + m_druck.ThinPen(), unit, 9, 400, kAlignCenter);
    }
    void ColumnLines(int from, int to, const std::vector<int>& xs) {
        m_druck.SetPen(PenKind::Thin);
        for (int x : xs)
            m_druck.VLine(x, from, to);
    }
    // The top argument is ignored; rows count from the last TableFrame's body top. With u = 89 and
    // a step of 2, row 3 lies 534 + 29 below that top.
    int RowY(int, int index, double stepU) const {
        return m_tableBodyTop - static_cast<int>(index * stepU * m_u) - m_u / 3;
    }
    void NameCell(int y, const std::string& name, const std::string& mark) {
        const int x = (m_L + m_b2) / 2;
        Put(x, y, name, 12, 400, kAlignCenter);
        if (!mark.empty()) {
            m_text.SetSize(12);
            // The name is centred, so its right end lies half its width right of the centre, and
            // the mark starts there. The width is taken at 12 points, the size the name was drawn
            // in.
            const int end = x + static_cast<int>(m_text.Width(name) / 2);
            Put(end, y, mark, 8, 400, kAlignLeft);
        }
    }

    // --- section pages --------------------------------------------------------------------
    void SectionPage(int page, int pageCount, const std::vector<SAbzugSection>& sections,
                     const std::vector<SSectionPart>& parts) {
        Head("Ermittlung des Abzugs aufgrund der Einzelwerte", page, pageCount);
        const int h = m_druck.RowHeight();
        // Parts stack down from row 14; each part helper returns the y where the next part starts.
        int y = m_druck.Row(14);
        for (const auto& part : parts) {
            // part.section is an index into the same sections vector the layout was built from.
            const SAbzugSection& section = sections[static_cast<std::size_t>(part.section)];
            if (section.compensation)
                y = CompensationPart(y, h, section.schicht, part);
            else
                y = DeductionPart(y, h, section.schicht, part);
        }
    }

    int CompensationPart(int y, int h, AbzugSchicht s, const SSectionPart& part) {
        const int w = m_druck.ColWidth();
        // A fourteenth of a column inset, with positions in 47ths of the width.
        const int left = m_druck.Left() + w / 14;
        const int right = m_druck.Right() - w / 14;
        auto d = [&](double units) { return left + static_cast<int>(units * (right - left) / 47); };
        std::string title = "Ausgleich Einzelwerte " + LayerLabel(m_work, s);
        if (part.continued)
            title += " (Fortsetzung)";
        Put(left, y - h, title, 14, 700, kAlignLeft);
        y -= 3 * h;
        const int headTop = y;
        Put(d(2.5), y - h / 4, "LfdNr", 12, 400, kAlignCenter);
        Put(d(9), y - h / 4, "Messwert", 12, 400, kAlignCenter);
        Put(d(9), y - h / 4 - h, "vor Ausgleich", 12, 400, kAlignCenter);
        Put(d(22), y - h / 4, "Ausgleich mit", 12, 400, kAlignCenter);
        Put(d(16), y - h / 4 - h, "TS", 12, 400, kAlignCenter);
        Put(d(22), y - h / 4 - h, "BS", 12, 400, kAlignCenter);
        Put(d(28), y - h / 4 - h, "DS", 12, 400, kAlignCenter);
        Put(d(35), y - h / 4, "Messwert", 12, 400, kAlignCenter);
        Put(d(35), y - h / 4 - h, "nach Ausgleich", 12, 400, kAlignCenter);
        Put(d(43.5), y - h / 4, "Unterschreitung", 12, 400, kAlignCenter);
        Put(d(43.5), y - h / 4 - h, "der Grenzdicke", 12, 400, kAlignCenter);
        for (double x : {9.0, 16.0, 22.0, 28.0, 35.0, 43.5})
            Put(d(x), y - 2 * h - h / 6, "[cm]", 10, 400, kAlignCenter);
        y -= 3 * h;
        m_druck.SetPen(PenKind::Thin);
        m_druck.HLine(headTop, left, right);
        m_druck.HLine(y, left, right);
        // The listing is rebuilt for every part; first and last index into it, as counted by
        // DeductionSections from the same call.
        const auto listing = m_abzug.AusgleichListe(s, m_grid);
        for (int i = part.first; i <= part.last && i < static_cast<int>(listing.size()); ++i) {
            const SAusgleichListenZeile& line = listing[static_cast<std::size_t>(i)];
            const int ty = y - h / 6;
            Put(d(4.5), ty, line.nummer, 12, 400, kAlignRight);
            Put(d(9), ty, Loc(line.vorher), 12, 400, kAlignCenter);
            // The givers fill the last columns: TS1 takes TS, BS, DS; TS2 BS, DS; BS DS.
            const double columns[3] = {16, 22, 28};
            // With two entries, skip is 1 and they land at 22 and 28; more than three entries are
            // cut to three.
            const std::size_t skip = 3 - std::min<std::size_t>(3, line.mit.size());
            for (std::size_t k = 0; k < line.mit.size() && k < 3; ++k)
                Put(d(columns[skip + k]), ty, Loc(line.mit[k]), 12, 400, kAlignCenter);
            Put(d(35), ty, Loc(line.nachher), 12, 400, kAlignCenter);
            Put(d(43.5), ty, Loc(line.unterschreitung), 12, 400, kAlignCenter);
            y -= h;
        }
        y -= h;
        m_druck.HLine(y, left, right);
        for (double x : {5.0, 13.0, 31.0, 39.0})
            m_druck.VLine(d(x), headTop, y);
        // These two lines start below the first heading line, so "Ausgleich mit" spans the TS, BS
        // and DS columns.
        for (double x : {19.0, 25.0})
            m_druck.VLine(d(x), headTop - h - h / 6, y);
        m_druck.VLine(left, headTop, y);
        m_druck.VLine(right, headTop, y);
        // One blank row before the next part.
        return y - h;
    }

    int DeductionPart(int y, int h, AbzugSchicht s, const SSectionPart& part) {
        const int w = m_druck.ColWidth();
        const int left = m_druck.Left() + w / 6;
        const int right = m_druck.Right() - w / 6;
        // Positions in 56ths of the width between the same sixth-column insets the first page
        // uses.
        auto d = [&](double units) { return left + static_cast<int>(units * (right - left) / 56); };
        std::string title = "Abzüge Einzelwerte " + LayerLabel(m_work, s, true);
        if (part.continued)
            title += " (Fortsetzung)";
        Put(left, y - h, title, 14, 700, kAlignLeft);
        y -= 3 * h;
        const int headTop = y;
        struct SHead {
            double at;
            const char* line1;
            const char* line2;
            bool money;
            bool cm;
            bool m2;
        };
        static constexpr SHead kHeads[] = {
            {2.5, "LfdNr", "", false, false, false},
            {10, "Unterschreitung", "der Grenzdicke", false, true, false},
            {15, "÷", "", false, false, false},
            {19.5, "Solldicke", "", false, true, false},
            {24.5, "*", "", false, false, false},
            {26.5, "3.75", "", false, false, false},
            {28.5, "*", "", false, false, false},
            {33, "Abrechnungs-", "einheitspreis", true, false, false},
            {38, "*", "", false, false, false},
            {42.5, "zug. Fläche", "", false, false, true},
            {47.5, "=", "", false, false, false},
            {52, "Abzug", "", true, false, false},
        };
        for (const auto& head : kHeads) {
            Put(d(head.at), y - h / 4, head.line1, 12, 400, kAlignCenter);
            Put(d(head.at), y - h / 4 - h, head.line2, 12, 400, kAlignCenter);
            // Money headings take the currency; the others take cm, m² or nothing.
            const std::string unit = head.money ? Money() : head.cm ? "[cm]" : head.m2 ? "[m²]" : "";
            Put(d(head.at), y - 2 * h - h / 6, unit, 10, 400, kAlignCenter);
        }
        y -= 3 * h;
        m_druck.SetPen(PenKind::Thin);
        m_druck.HLine(headTop, left, right);
        m_druck.HLine(y, left, right);

        // Same selection as DeductionLines, so part.first and part.last index this list.
        std::vector<const CAbrechnungszeile*> lines;
        for (const auto& line : m_abzug.m_Zeilen)
            if (line.Abzug[s])
                lines.push_back(&line);
        // The carry-over sums every line before this part, which is the running sum the previous
        // part ended with.
        std::int64_t sum = 0;
        for (int i = 0; i < part.first && i < static_cast<int>(lines.size()); ++i)
            sum += lines[static_cast<std::size_t>(i)]->BetragCent[s];
        if (part.continued) {
            Put(d(47), y - h / 6, "Übertrag", 12, 700, kAlignRight);
            Put(d(52), y - h / 6, Loc(CentsText(sum)), 12, 400, kAlignCenter);
            y -= h;
        }
        // The limit goes in hundredths to ShortfallThousandths along with each line's value; the
        // target and the factor 3.75 are the same on every row.
        const std::int64_t limit = HundredthsOf(AbzugGrenze(m_grid, s));
        const double target = AbzugSoll(m_grid, s);
        for (int i = part.first; i <= part.last && i < static_cast<int>(lines.size()); ++i) {
            const CAbrechnungszeile& line = *lines[static_cast<std::size_t>(i)];
            const int ty = y - h / 6;
            Put(d(4.5), ty, line.Nummer, 12, 400, kAlignRight);
            Put(d(10), ty, Loc(ThousandthsText(ShortfallThousandths(limit, line.Wert[s]))), 12, 400,
                kAlignCenter);
            Put(d(19.5), ty, CFormatText::NumberText(target, 1), 12, 400, kAlignCenter);
            Put(d(26.5), ty, "3.75", 12, 400, kAlignCenter);
            Put(d(33), ty, Loc(m_abzug.m_EP[s]), 12, 400, kAlignCenter);
            Put(d(42.5), ty, Loc(line.Teilflaeche[s]), 12, 400, kAlignCenter);
            // A zero amount leaves its cell blank and adds nothing to sum.
            if (line.BetragCent[s] != 0)
                Put(d(52), ty, Loc(CentsText(line.BetragCent[s])), 12, 400, kAlignCenter);
            sum += line.BetragCent[s];
            y -= h;
        }
        y -= h;
        m_druck.HLine(y, left, right);
        // Reads Summe only on the section's last part; otherwise the Zwischensumme reappears as
        // Übertrag at the top of the next part.
        Put(d(47), y - h / 6, part.finished ? "Summe" : "Zwischensumme", 12, 700, kAlignRight);
        Put(d(52), y - h / 6, Loc(CentsText(sum)), 12, 700, kAlignCenter);
        for (double x : {5.0, 49.0})
            m_druck.VLine(d(x), headTop, y);
        // The outer edges and bottom rule reach one row further down, boxing the sum row.
        m_druck.VLine(left, headTop, y - h);
        m_druck.VLine(right, headTop, y - h);
        m_druck.HLine(y - h, left, right);
        return y - 2 * h;
    }

private:
    CDruck& m_druck;
    const CAuswertung& m_eval;
    const CAbzug& m_abzug;
    const SAbzugTexts& m_texts;
    CFormatText& m_text;
    SGridFigures m_grid;
    const CBauleistung& m_work;
    // u is the first page's vertical unit, L and R the table edges, b2 the name column's right
    // edge, and tableBodyTop the first row line of the last framed table.
    int m_u = 1, m_L = 0, m_R = 0, m_b2 = 0, m_tableBodyTop = 0;
};

} // namespace

// B is the budget used so far and C the page count, both in and out. A part that cannot fit cost +
// 2 on the current page starts at the next page and is charged at most one page break. Otherwise
// it is appended, and each page boundary it crosses adds pageCost, one more when repeat is set. C
// is then taken from B: B = 2 * kDeductionPageBudget + 1 gives C = 3.
void PlanSectionPages(int lines, int cost, bool repeat, int& B, int& C) {
    // Without lines, B and C stay untouched.
    if (lines <= 0)
        return;
    const int pageCost = (repeat ? 2 : 1) + cost;
    if (C * kDeductionPageBudget - B < cost + 2) {
        B = C * kDeductionPageBudget + lines + cost;
        if ((C + 1) * kDeductionPageBudget - B < 0) {
            B += pageCost;
            ++C;
        }
    } else {
        B += lines + cost;
        while (C * kDeductionPageBudget - B <= 0) {
            B += pageCost;
            ++C;
        }
    }
    C = (B - 1) / kDeductionPageBudget + 1;
}

// Compensation sections for TS1, TS2 and BS come first, then deduction sections in kSectionOrder.
// A layer appears only when its single values are chosen and it has at least one line.
std::vector<SAbzugSection> DeductionSections(const CAbzug& abzug, const CAuswertung& evaluation) {
    std::vector<SAbzugSection> sections;
    const SGridFigures grid = ReadGridFigures(evaluation);
    for (AbzugSchicht s : kCompensationLayers) {
        if (!abzug.EinzelGewaehlt(s))
            continue;
        const int lines = static_cast<int>(abzug.AusgleichListe(s, grid).size());
        if (lines > 0)
            sections.push_back({true, s, lines});
    }
    for (AbzugSchicht s : kSectionOrder) {
        if (!abzug.EinzelGewaehlt(s))
            continue;
        const int lines = DeductionLines(abzug, s);
        if (lines > 0)
            sections.push_back({false, s, lines});
    }
    return sections;
}

std::vector<std::vector<SSectionPart>> LayoutDeductionSections(const std::vector<SAbzugSection>& sections) {
    std::vector<std::vector<SSectionPart>> pages;
    int budget = 0; // no page open yet
    for (int index = 0; index < static_cast<int>(sections.size()); ++index) {
        const SAbzugSection& section = sections[static_cast<std::size_t>(index)];
        const int need = section.compensation ? 9 : 11; // budget a new section needs to start
        const int keep = section.compensation ? 3 : 5;  // a page ends below this budget
        const int close = section.compensation ? 1 : 3; // rule (and sum) under the section
        int next = 0;
        while (next < section.lines) {
            // A new page opens when none is open or the budget is down to need; setting the budget
            // to 0 after an unfinished part forces one.
            if (pages.empty() || budget <= need) {
                pages.emplace_back();
                budget = kDeductionPageBudget;
            }
            SSectionPart part;
            part.section = index;
            part.first = next;
            part.continued = next > 0;
            // Title and heading cost six, and each line costs one.
            budget -= 6;
            while (next < section.lines) {
                ++next;
                --budget;
                if (next < section.lines && budget < keep)
                    break;
            }
            part.last = next - 1;
            part.finished = next == section.lines;
            budget -= close;
            pages.back().push_back(part);
            if (!part.finished)
                budget = 0; // the section goes on on a fresh page
        }
    }
    return pages;
}

int DeductionPageCount(const std::vector<SAbzugSection>& sections) {
    // One first page plus the pages the layout needs.
    return 1 + static_cast<int>(LayoutDeductionSections(sections).size());
}

void DrawDeductionPage(const SReportPage& at, const CAuswertung& evaluation, const CAbzug& abzug,
                       const SAbzugTexts& texts, const SBriefkopf& briefkopf) {
    const int page = at.page;
    const int pageCount = at.pageCount;
    CDruck druck(at.painter, at.mode, CDruck::DeviceRect(*at.painter.device(), at.mode), 63, false, at.log);
    druck.SetKopf(texts.kopf);
    druck.SetBriefkopf(briefkopf);
    druck.SetLabelSize(9);
    druck.DrawPageHeader();
    CDeductionPainter report(druck, evaluation, abzug, texts);
    // Every later page rebuilds sections and layout, so its parts are the ones DeductionPageCount
    // counted for the same inputs.
    if (page <= 1) {
        report.FirstPage(pageCount);
        return;
    }
    const auto sections = DeductionSections(abzug, evaluation);
    const auto pages = LayoutDeductionSections(sections);
    // A page beyond the layout gets only the page header.
    if (page - 2 < static_cast<int>(pages.size()))
        report.SectionPage(page, pageCount, sections, pages[static_cast<std::size_t>(page - 2)]);
}

} // namespace veltrona
