/*
 * Draws the thickness-evaluation report, both as printed pages and as one tall screen sheet.
 * LoadEvaluationTexts first gathers the database texts. DrawEvaluationPage or
 * DrawEvaluationScreenPart then builds a CDruck, applies Configure and drives a
 * CEvaluationPainter. The order is heading, line rows, then either sum rows or the totals block.
 * EvaluationLineCount feeds both the page split and the screen sheet's height. All text goes
 * through the CDruck's one CFormatText, whose size, weight, alignment and spacing persist between
 * calls. For that reason every drawing step sets them again.
 */
#include "reports/auswertung_report.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "reports/report_data.h"
#include "reports/text_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltrona {
namespace {

// The evaluation column of report columns 3 to 9.
constexpr const AuswSpalte (&kColumnOf)[7] = kShownColumns;
// Grid of the last printed page; the other pages use 56 rows.
constexpr int kGridRowsPerPage = 63;
// Body lines start at row 25, below the heading's rows, on pages and on screen alike.
constexpr int kFirstBodyRow = 25;

// Per shown column, the sum and number of values above 0; a count of 0 leaves that column's sum
// cell empty.
struct SRunningSums {
    double sum[7] = {};
    int count[7] = {};
};

// Sums of the values above 0 over the lines first..end-1.
SRunningSums RunningSums(const CAuswertung& evaluation, int end) {
    SRunningSums sums;
    const auto& lines = evaluation.Zeilen();
    // Lines before First() are never counted and end is clamped to Count(), so with end 0 or no
    // lines every sum stays 0. The carry row passes its page's first line, so it holds everything
    // from earlier pages.
    for (int i = std::max(0, evaluation.First()); i < end && i < evaluation.Count(); ++i)
        for (int k = 0; k < 7; ++k) {
            const float value = lines[static_cast<std::size_t>(i)].Wert[kColumnOf[k]];
            if (value > 0) {
                sums.sum[k] += value;
                ++sums.count[k];
            }
        }
    return sums;
}

// Draws the parts of the evaluation layout on one CDruck: heading, line rows, sum rows and the
// totals block. It holds references to druck, the evaluation, texts and options, so all of them
// must outlive it.
class CEvaluationPainter {
public:
    CEvaluationPainter(CDruck& druck, const CAuswertung& evaluation, const SAuswertungTexts& texts,
                       const SAuswertungOptions& options)
        : m_druck(druck), m_eval(evaluation), m_texts(texts), m_options(options), m_text(druck.Text()) {}

    // Text of a row goes a sixth of a row below its row line.
    int TextY(int row) const { return m_druck.Row(row) - m_druck.RowHeight() / 6; }
    const CTabulatorArray& B() const { return m_druck.Cols(); }
    // Centre of report column k (1 to 10).
    int Mid(int k) const { return B().Center(k - 1); }

    // Sets size, weight and alignment each time because the shared text object keeps the last
    // ones.
    void Put(int x, int y, const std::string& text, int size, int weight, int align) {
        m_text.SetSize(size);
        m_text.SetWeight(weight);
        m_text.SetAlign(align);
        m_text.Text(x, y, text);
    }

    // A body text inside the band of its row between left and right: on one line while it is
    // readable, else on two smaller ones.
    void PutInRow(int row, int left, int right, const std::string& text, int align) {
        // The box is the row's band widened by a thin pen width at each row line. TextInBox gets
        // the label size, one less, and 5; only the weight and alignment are set here.
        const int label = m_druck.LabelSize();
        const int pen = m_druck.ThinPen();
        m_text.SetWeight(400);
        m_text.SetAlign(align);
        TextInBox(m_text, {left, m_druck.Row(row) - pen, right, m_druck.Row(row + 1) + pen}, text,
                  {label, label - 1, 5});
    }

    void Heading(int pageNumber, int pageCount) {
        // A page number is drawn only when a page count is given; the screen passes 0 and gets
        // none. The evaluation grid is set up before any column position is read.
        m_druck.DrawPageHeader();
        if (pageCount > 0)
            m_druck.DrawPageNumber(pageNumber, pageCount);
        m_druck.SetupEvaluationGrid();
        const int label = m_druck.LabelSize();
        const int h = m_druck.RowHeight();
        Put(m_druck.PageCenter(), m_druck.Row(10), "Auswertung der Dickenmessung", 14, 700, kAlignCenter);
        Put(m_druck.PageCenter(), m_druck.Row(11) - h / 3, m_eval.Vorschrift(), 10, 400, kAlignCenter);
        Put(B()[1], m_druck.Row(13), "Messmethode:", label, 700, kAlignCenter);
        Put(m_druck.HeaderCols().Center(3), m_druck.Row(13), "Bereich [km]:", label, 700, kAlignCenter);
        Put(B()[6], m_druck.Row(13), "Gesamtlänge [m]:", label, 700, kAlignCenter);
        Put(B()[8], m_druck.Row(13), "Anzahl der Messpunkte:", label, 700, kAlignCenter);
        Put(B()[1], m_druck.Row(14), m_texts.methodText, label, 400, kAlignCenter);
        // The counter pole goes right below the method, where nothing else is written.
        Put(B()[1], m_druck.Row(15), m_texts.gegenpolText, label, 400, kAlignCenter);
        Put(m_druck.HeaderCols().Center(3), m_druck.Row(14), CFormatText::Localize(m_eval.Bereich()), label,
            400, kAlignCenter);
        Put(B()[6], m_druck.Row(14), CFormatText::Localize(m_eval.Laenge()), label, 400, kAlignCenter);
        Put(B()[8], m_druck.Row(14), std::to_string(m_eval.AnzahlMesspunkte()), label, 400, kAlignCenter);

        ColumnHeadings(label);

        // Target, single-value limit label and limit.
        Put(B().RightText(2), TextY(21), "Solldicke (SD)", label, 700, kAlignRight);
        Put(B().RightText(2), TextY(22), "Grenzdicke der", label, 700, kAlignRight);
        Put(B().RightText(2), TextY(23), "Einzeldicke", label, 700, kAlignRight);
        // A column with no target text D gets no limit texts either.
        for (int k = 0; k < 7; ++k) {
            const AuswSpalte column = kColumnOf[k];
            if (m_eval.GridText(GridRow::D, column).empty())
                continue;
            Put(Mid(3 + k), TextY(21), CFormatText::Localize(m_eval.GridText(GridRow::D, column)), label, 400,
                kAlignCenter);
            Put(Mid(3 + k), TextY(22), CFormatText::Localize(m_eval.GridText(GridRow::A, column)), label, 400,
                kAlignCenter);
            Put(Mid(3 + k), TextY(23), CFormatText::Localize(m_eval.GridText(GridRow::E, column)), label, 400,
                kAlignCenter);
        }
        for (int k = 1; k <= 10; ++k)
            Put(Mid(k), TextY(24), std::to_string(k), label, 700, kAlignCenter);

        // Thick rules frame the heading band 16–21 and the number band 24–25. Thin column lines
        // join them in rows 21 to 24 from boundary 2, because the labels there span columns 1 and
        // 2.
        m_druck.SetPen(PenKind::Thick);
        for (int row : {16, 21, 22, 24, 25})
            m_druck.HLine(m_druck.Row(row));
        for (int i = 1; i <= 9; ++i) {
            m_druck.VLine(B()[i], m_druck.Row(16), m_druck.Row(21));
            m_druck.VLine(B()[i], m_druck.Row(24), m_druck.Row(25));
        }
        m_druck.SetPen(PenKind::Thin);
        for (int i = 2; i <= 9; ++i)
            m_druck.VLine(B()[i], m_druck.Row(21), m_druck.Row(24));
        m_druck.SetPen(PenKind::Dotted);
        // The dotted rule separates row 22 (limit A) from row 23 (limit E) of the two-row limit
        // label.
        m_druck.HLine(m_druck.Row(23), B()[2], B()[9]);
    }

    void ColumnHeadings(int label) {
        const CBauleistung& work = m_eval.Bauleistung();
        const bool ts1 = IsLayerSet(work.Tragschicht_ID);
        const bool ts2 = IsLayerSet(work.Tragschicht2_ID);
        const bool bs = IsLayerSet(work.Binderschicht_ID);
        const int buildUp = m_eval.Schichtaufbau();
        // Build-ups 4 and 11 put Decke on the base course: column 8 then reads "Decke" / "6+7" and
        // column 9 begins "Decke +".
        const bool deckeOnBase = buildUp == 4 || buildUp == 11;
        auto baseCourse = [](int mixId, const char* suffix) {
            const bool tds = TragschichtKindOf(mixId) == kTSKindTDS;
            return std::vector<std::string>{tds ? "Trag-" : "Asphalt-", tds ? "deck-" : "trag-",
                                            std::string("schicht") + suffix};
        };
        // The key lists the columns that column 9 adds up. For example, TS1, TS2 and binder
        // without that build-up give "4+5+6", and TS2 alone without binder gives "5+7". Binder on
        // a Decke build-up with no TS leaves the key empty.
        std::string key;
        if (ts1)
            key += "4+";
        if (ts2)
            key += "5+";
        if (bs) {
            if (!deckeOnBase)
                key += "6";
            else if (!key.empty())
                key += "8";
        } else {
            key += "7";
        }
        std::string rautiefe;
        if (work.RautiefeOK)
            rautiefe = "Rautiefe: " + CFormatText::NumberText(work.Rautiefe, 1) + " mm";
        // One grid row per heading line from row 16. Column 4 is empty without TS1, and the
        // suffixes " 1" and " 2" appear only when both TS layers are set.
        const std::vector<std::string> headings[10] = {
            {"Station bzw.", "Bau-km"},
            {"Messpunkt", "Nr. / Ort"},
            {"Fundations-", "schicht"},
            ts1 ? baseCourse(work.Tragschicht_ID, ts2 ? " 1" : "") : std::vector<std::string>{},
            baseCourse(work.Tragschicht2_ID, ts1 ? " 2" : ""),
            {"Binder-", "schicht"},
            {"Deck-", "schicht"},
            deckeOnBase ? std::vector<std::string>{"Decke", "6+7"} : std::vector<std::string>{"Decke"},
            {deckeOnBase ? "Decke +" : "Deck- +", "Trag-", "schicht", key},
            rautiefe.empty() ? std::vector<std::string>{"Bemerkungen"}
                             : std::vector<std::string>{"Bemerkungen", rautiefe},
        };
        for (int k = 1; k <= 10; ++k) {
            const auto& lines = headings[k - 1];
            for (std::size_t i = 0; i < lines.size(); ++i)
                Put(Mid(k), TextY(16 + static_cast<int>(i)), lines[i], label, k == 10 && i == 1 ? 400 : 700,
                    kAlignCenter);
            // Units go in row 20: none for Bemerkungen, and none over column 4 when TS1 is absent.
            const char* unit = k == 1 ? "[km]" : k == 2 ? "[-]" : k <= 9 ? "[cm]" : "";
            if (k == 4 && !ts1)
                unit = "";
            Put(Mid(k), TextY(20), unit, label, 400, kAlignCenter);
        }
    }

    // A label row's text runs right aligned across columns 1 and 2, so its rules start at
    // boundary 2, as in the heading.
    void RuleRow(int row, bool labelRow = false) {
        // Draws the row's column lines and its bottom rule, so rows ruled in order share each line
        // once.
        m_druck.SetPen(PenKind::Thin);
        for (int i = labelRow ? 2 : 1; i <= 9; ++i)
            m_druck.VLine(B()[i], m_druck.Row(row), m_druck.Row(row + 1));
        m_druck.HLine(m_druck.Row(row + 1));
    }

    void Mark(int k, int row, MarkColor color) {
        // Report column k lies between boundaries k-1 and k; with markieren off nothing is filled.
        if (m_options.markieren)
            m_druck.MarkCell(B()[k - 1], m_druck.Row(row), B()[k], m_druck.Row(row + 1), color);
    }

    // Lines from..to (indices) in rows from firstRow; returns the row after the last line.
    int DrawLines(int from, int to, int firstRow) {
        // Stops at to or at the last evaluation line, whichever comes first; if nothing is drawn
        // it returns firstRow.
        const auto& lines = m_eval.Zeilen();
        const int label = m_druck.LabelSize();
        const int c = m_druck.C();
        int row = firstRow;
        for (int index = from; index <= to && index < m_eval.Count(); ++index, ++row) {
            const CAuswertungszeile& line = lines[static_cast<std::size_t>(index)];
            const int y = TextY(row);
            // An object line shows its name across the page, letter spaced by 5*c with half a row
            // of margin each side, and gets no column lines. Spacing is reset to 0 so the later
            // texts are not spaced.
            if (line.Objekt) {
                const int margin = m_druck.RowHeight() / 2;
                m_text.SetSpacing(5 * c);
                PutInRow(row, m_druck.Left() + margin, m_druck.Right() - margin, line.ObjektName.Str(),
                         kAlignCenter);
                m_text.SetSpacing(0);
                m_druck.SetPen(PenKind::Thin);
                m_druck.HLine(m_druck.Row(row + 1));
                continue;
            }
            // No page starts with a ditto mark.
            const std::string station =
                (index == from ? lines[static_cast<std::size_t>(m_eval.LineIndexWithStation(index))].Station
                               : line.Station)
                    .Str();
            // Marks are filled before the texts so the texts are painted on top: missing yellow,
            // zero blue, under the limit red.
            for (int k = 0; k < 7; ++k) {
                const AuswSpalte column = kColumnOf[k];
                switch (ProblemKindOf(line, column)) {
                case ProblemKind::Missing:
                    Mark(3 + k, row, MarkColor::Yellow);
                    break;
                case ProblemKind::Zero:
                    Mark(3 + k, row, MarkColor::Blue);
                    break;
                case ProblemKind::UnderLimit:
                    Mark(3 + k, row, MarkColor::Red);
                    break;
                case ProblemKind::None:
                    break;
                }
            }
            Put(Mid(1), y, station, label, 400, kAlignCenter);
            Put(B().Proportional(1, 1, 75), y, line.Nummer.Str(), label, 400, kAlignCenter);
            Put(B().Proportional(1, 1, 25), y, line.LZA.Str(), label, 400, kAlignCenter);
            for (int k = 0; k < 7; ++k)
                Put(Mid(3 + k), y, CFormatText::Localize(m_eval.Text(line, kColumnOf[k])), label, 400,
                    kAlignCenter);
            // Inside the column less 2.5 mm, on two smaller lines when it is long.
            PutInRow(row, B().LeftText(9), B()[10] - 25 * c + (B().LeftText(9) - B()[9]),
                     line.Bemerkung.Str(), kAlignLeft);
            // The remark box just drawn is as wide as column 10 less 25*c, because its right edge
            // adds back the left text inset.
            RuleRow(row);
        }
        return row;
    }

    // Rules the unused rows so the body band keeps its full height when a page has fewer lines.
    void EmptyRows(int from, int to) {
        for (int row = from; row <= to; ++row)
            RuleRow(row);
    }

    void SumsRow(int row, const char* title, const SRunningSums& sums, bool mean) {
        const int label = m_druck.LabelSize();
        for (int k = 0; k < 7; ++k) {
            // A column with no positive value shows nothing rather than 0, which also keeps the
            // mean from dividing by zero.
            if (sums.count[k] == 0)
                continue;
            const double value = mean ? sums.sum[k] / sums.count[k] : sums.sum[k];
            // A mean above its column's limit text E, parsed as a number, is marked green.
            if (mean && value > CKonvert::ParseNumber(m_eval.GridText(GridRow::E, kColumnOf[k])))
                Mark(3 + k, row, MarkColor::Green);
            Put(Mid(3 + k), TextY(row), CFormatText::NumberText(value, 2), label, 400, kAlignCenter);
        }
        Put(B().RightText(2), TextY(row), title, label, 700, kAlignRight);
        RuleRow(row, true);
    }

    void Totals(int r) {
        const int label = m_druck.LabelSize();
        const int h = m_druck.RowHeight();
        struct SRow {
            const char* label;
            GridRow grid;
        };
        // Five rows below r. The pair "Grenzdicke der" / "Abrechnungsdicke" spans rows r+4 and
        // r+5, which only a dotted rule separates.
        static constexpr SRow kRows[5] = {{"Summe", GridRow::B},
                                          {"Istdicke (arith. Mittel)", GridRow::C},
                                          {"Abrechnungsdicke", GridRow::F},
                                          {"Grenzdicke der", GridRow::H},
                                          {"Abrechnungsdicke", GridRow::G}};
        for (int i = 0; i < 5; ++i) {
            const int row = r + 1 + i;
            for (int k = 0; k < 7; ++k) {
                const AuswSpalte column = kColumnOf[k];
                // Columns without a sum text B stay blank in all five rows.
                if (m_eval.GridText(GridRow::B, column).empty())
                    continue;
                const std::string& text = m_eval.GridText(kRows[i].grid, column);
                if (kRows[i].grid == GridRow::C &&
                    CKonvert::ParseNumber(text) > CKonvert::ParseNumber(m_eval.GridText(GridRow::E, column)))
                    Mark(3 + k, row, MarkColor::Green);
                Put(Mid(3 + k), TextY(row), CFormatText::Localize(text), label, 400, kAlignCenter);
            }
            Put(B().RightText(2), TextY(row), kRows[i].label, label, 700, kAlignRight);
        }
        m_druck.SetPen(PenKind::Thin);
        for (int i = 0; i < 5; ++i) {
            if (i == 4)
                m_druck.SetPen(PenKind::Dotted);
            m_druck.HLine(m_druck.Row(r + 1 + i));
        }
        m_druck.SetPen(PenKind::Thin);
        m_druck.HLine(m_druck.Row(r + 6));
        for (int i = 2; i <= 9; ++i)
            m_druck.VLine(B()[i], m_druck.Row(r + 1), m_druck.Row(r + 6));

        // Footnote and signatures go below the block, the footnote's row first: above the
        // block's last rule they would print over its values.
        const std::string footnote =
            SpecialRuleShortText(static_cast<int>(m_eval.Bauleistung().SpAuswertung), "* = ", true);
        int signatureRow = r + 6;
        // Without a footnote the signature block moves up into the footnote's row.
        if (!footnote.empty()) {
            Put(m_druck.Left() + h / 2, TextY(signatureRow), footnote, label, 400, kAlignLeft);
            ++signatureRow;
        }
        m_druck.DrawSignatureBlock(signatureRow, m_eval.Ort() + ", den " + m_eval.Datum(), h / 6);
    }

private:
    CDruck& m_druck;
    const CAuswertung& m_eval;
    const SAuswertungTexts& m_texts;
    const SAuswertungOptions& m_options;
    CFormatText& m_text;
};

// Settings shared by the printed pages and the screen sheet.
void Configure(CDruck& druck, const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
               const SAuswertungOptions& options) {
    druck.SetKopf(texts.kopf);
    druck.SetBriefkopf(briefkopf);
    druck.SetSignatureOptions(options.ohneGeprueftAG, options.ohneAufgestelltAN);
    druck.SetShade(options.shade);
}

} // namespace

SAuswertungTexts LoadEvaluationTexts(CDb& db, const CAuswertung& evaluation) {
    SAuswertungTexts texts;
    const CBauleistung& work = evaluation.Bauleistung();
    texts.methodText = db.GetMessmethodeText(work.Messmethode_ID);
    CGegenpol pole;
    // The counter pole stays empty when the record is not found or holds "<leer>", leaving heading
    // row 15 blank.
    if (db.Get(work.Gegenpol_ID, pole) && pole.Gegenpol != "<leer>")
        texts.gegenpolText = pole.Gegenpol;
    texts.kopf = LoadKopfDaten(db, work.Bauleistung_ID, evaluation.AbrBerId());
    return texts;
}

int EvaluationLineCount(const CAuswertung& evaluation) {
    // An empty evaluation has 0 lines whatever First and Last hold; otherwise Last - First + 1,
    // never below 0.
    if (evaluation.Count() == 0)
        return 0;
    return std::max(0, evaluation.Last() - evaluation.First() + 1);
}

int EvaluationPageCount(const CAuswertung& evaluation) {
    const int lines = EvaluationLineCount(evaluation);
    // Ceiling division of the lines past the first page. With F first-page and P later-page lines,
    // up to F lines give 1 page, F+1 to F+P give 2, and F+P+1 give 3.
    if (lines <= kEvaluationFirstPageLines)
        return 1;
    return 1 + (lines - kEvaluationFirstPageLines + kEvaluationPageLines - 1) / kEvaluationPageLines;
}

void DrawEvaluationPage(const SReportPage& at, const CAuswertung& evaluation, const SAuswertungTexts& texts,
                        const SBriefkopf& briefkopf, const SAuswertungOptions& options) {
    // page is clamped to 1; a page count of 0 or less makes page 1 the last page.
    const int page = std::max(at.page, 1);
    const int pageCount = at.pageCount;
    const bool last = page >= pageCount;
    CDruck druck(at.painter, at.mode, CDruck::DeviceRect(*at.painter.device(), at.mode),
                 last ? kGridRowsPerPage : 56, true, at.log);
    Configure(druck, texts, briefkopf, options);
    druck.SetLabelSize(8);
    CEvaluationPainter report(druck, evaluation, texts, options);
    report.Heading(page, pageCount);

    const int lines = EvaluationLineCount(evaluation);
    const int first = evaluation.First();
    // Page p above 1 starts (p-1)*kEvaluationPageLines+1 lines after first, e.g. page 2 at first +
    // kEvaluationPageLines + 1. to never passes the last evaluation line.
    const int from = page == 1 ? first : first + (page - 1) * kEvaluationPageLines + 1;
    const int capacity = page == 1 ? kEvaluationFirstPageLines : kEvaluationPageLines;
    const int to = std::min(from + capacity - 1, first + lines - 1);
    int row = kFirstBodyRow;
    if (page > 1) {
        // The carry row is a plain sum of every line before from, not a mean, and it pushes the
        // lines down one row.
        report.SumsRow(row, "Übertrag", RunningSums(evaluation, from), false);
        ++row;
    }
    // With no lines DrawLines is skipped, and all body rows are ruled empty.
    const int end = lines > 0 ? report.DrawLines(from, to, row) : row;
    const int lastBodyRow = kFirstBodyRow + kEvaluationFirstPageLines - 1; // 53
    report.EmptyRows(end, lastBodyRow);
    // A non-last page ends with the running sum and the mean over all lines up to to, in the two
    // rows after lastBodyRow. The last page gets the totals block instead.
    if (!last) {
        const SRunningSums sums = RunningSums(evaluation, to + 1);
        report.SumsRow(lastBodyRow + 1, "Zwischensumme", sums, false);
        report.SumsRow(lastBodyRow + 2, "Istdicke (arithm. Mittel)", sums, true);
    } else {
        report.Totals(lastBodyRow);
    }
}

SLogicalRect EvaluationScreenRect(const CAuswertung& evaluation, MapMode mode) {
    const int c = MapFactor(mode);
    // 1850 units between the page's left and right x; rows as high as on a printed A4 page.
    const int rows = kFirstBodyRow + EvaluationLineCount(evaluation) + 10;
    return {0, 0, 1910 * c, -(rows * 43 * c + 160 * c)};
}

void DrawEvaluationScreen(QPainter& painter, MapMode mode, const CAuswertung& evaluation,
                          const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
                          const SAuswertungOptions& options, CTextLog* log) {
    // Draws the whole sheet as one window from 0 to the sheet's height.
    DrawEvaluationScreenPart(painter, mode, evaluation, texts, briefkopf, options, 0,
                             -EvaluationScreenRect(evaluation, mode).bottom, log);
}

void DrawEvaluationScreenPart(QPainter& painter, MapMode mode, const CAuswertung& evaluation,
                              const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
                              const SAuswertungOptions& options, int fromY, int toY, CTextLog* log) {
    const int lines = EvaluationLineCount(evaluation);
    const int rows = kFirstBodyRow + lines + 10;
    CDruck druck(painter, mode, EvaluationScreenRect(evaluation, mode), rows, false, log);
    Configure(druck, texts, briefkopf, options);
    druck.SetLabelSize(9);
    CEvaluationPainter report(druck, evaluation, texts, options);
    // Rows that meet the window, one more on each side for texts reaching over a row line.
    const int h = druck.RowHeight();
    // fromY and toY are turned into grid rows through Row(0) and the row height, widened by one
    // row on each side; firstRow is never below 0.
    const int firstRow = std::max(0, (fromY + druck.Row(0)) / h - 1);
    const int lastRow = (toY + druck.Row(0)) / h + 1;
    // The heading is drawn only when the window reaches above the body, and without a page number.
    if (firstRow < kFirstBodyRow)
        report.Heading(1, 0);
    // Window rows map to line offsets from First(), clamped to the line range. The top visible
    // line counts as from in DrawLines, so it shows its full station.
    const int from = std::max(0, firstRow - kFirstBodyRow);
    const int to = std::min(lines - 1, lastRow - kFirstBodyRow);
    if (from <= to)
        report.DrawLines(evaluation.First() + from, evaluation.First() + to, kFirstBodyRow + from);
    // The totals follow the last line directly; the screen has no carry row, empty fill or
    // subtotal.
    if (lastRow >= kFirstBodyRow + lines)
        report.Totals(kFirstBodyRow + lines);
}

} // namespace veltrona
