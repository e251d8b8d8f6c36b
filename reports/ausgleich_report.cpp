/*
 * Draws the one-page compensation printout on a 63-row CDruck grid: header, title, a table of
 * layer and free rows, notes, legend and signatures. The layer values, free rows, notes, place and
 * date come from the CAusgleich record. The evaluation supplies the Bauleistung and the
 * Vorschrift. One Bauleistung flag picks both the subtitle and the legend text. Two flags leave
 * out the AN and AG signature fields.
 */
#include "reports/ausgleich_report.h"

#include "eval/ausgleich.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "eval/layers.h"

#include <QPainter>
#include <cmath>

namespace veltrona {
namespace {

// Over- and under-thickness of a layer row: only a value above 0 is printed, with two decimals, so
// 0 and negatives leave the cell empty.
std::string Positive(double value) {
    return value > 0 ? CFormatText::NumberText(value, 2) : std::string();
}

// A free-row value: "0.0" or "0.00" stays empty.
std::string FreeValue(double value, int decimals) {
    // The value is rounded to the given decimals before the check, so 0.004 with two decimals
    // gives "0.00" and stays empty too; only other texts are localized.
    const std::string text = CKonvert::Fixed(value, decimals);
    return text == "0.0" || text == "0.00" ? std::string() : CFormatText::Localize(text);
}

} // namespace

void DrawCompensationPage(const SReportPage& at, const CAuswertung& evaluation, const CAusgleich& record,
                          const SKopfDaten& kopf, const SBriefkopf& briefkopf, bool ohneGeprueftAG,
                          bool ohneAufgestelltAN) {
    // Header data and letterhead must be set before DrawPageHeader draws them.
    CDruck druck(at.painter, at.mode, CDruck::DeviceRect(*at.painter.device(), at.mode), 63, false, at.log);
    druck.SetKopf(kopf);
    druck.SetBriefkopf(briefkopf);
    druck.SetLabelSize(9);
    druck.DrawPageHeader();
    const CTabulatorArray& b = druck.Cols();
    const int w = druck.ColWidth();
    const int h = druck.RowHeight();
    CFormatText& text = druck.Text();
    // Size, weight and alignment are set on every call because druck's one CFormatText keeps them
    // from text to text.
    auto put = [&](int x, int y, const std::string& s, int size, int weight, int align) {
        text.SetSize(size);
        text.SetWeight(weight);
        text.SetAlign(align);
        text.Text(x, y, s);
    };
    const CBauleistung& work = evaluation.Bauleistung();
    // Chooses both the subtitle and the legend: compensation from the layer directly above only,
    // or from all layers above.
    const bool onlyAbove = work.Ausgleich_nur1Schicht;

    put(druck.PageCenter(), druck.Row(10), "Ermittlung der Abrechnungsdicke", 16, 700, kAlignCenter);
    put(druck.PageCenter(), druck.Row(12) + h / 3, evaluation.Vorschrift(), 12, 400, kAlignCenter);
    put(druck.PageCenter(), druck.Row(13),
        onlyAbove ? "(Ausgleich der Minderdicke mit der Mehrdicke der unmittelbar darüberliegenden Schicht)"
                  : "(Ausgleich der Minderdicke mit der Mehrdicke aller darüberliegenden Schichten)",
        9, 400, kAlignCenter);

    // Table heading.
    const int xName = b[1];
    const int xSoll = b[2] + 5 * w / 8;
    const int xIst = b[3] + 7 * w / 8;
    const int xMehr = b[5] + w / 8;
    const int xMinder = b[6] + 3 * w / 8;
    const int xAbr = b[8];
    const int headY = druck.Row(16) - h / 2;
    put(xName, headY, "Mischgut", 9, 700, kAlignCenter);
    put(xSoll, headY, "Solldicke", 9, 700, kAlignCenter);
    put(xIst, headY, "Istdicke", 9, 700, kAlignCenter);
    put(b[5] + 3 * w / 4, headY, "Mehr- oder Minderdicke", 9, 700, kAlignCenter);
    put(xAbr, headY, "Abrechnungsdicke", 9, 700, kAlignCenter);
    put(xIst, druck.Row(18) + h / 3, "(arithm. Mittel)", 9, 400, kAlignCenter);
    for (int x : {xSoll, xIst, xMehr, xMinder, xAbr})
        put(x, druck.Row(19) + h / 6, "[cm]", 9, 400, kAlignCenter);

    // Layer rows, top to bottom.
    struct SLayer {
        AusgleichSchicht index;
        std::string name;
    };
    const SLayer layers[5] = {{AusgleichSchicht::DS, std::string(kLabelDeckschicht)},
                              {AusgleichSchicht::BS, std::string(kLabelBinderschicht)},
                              {AusgleichSchicht::TS2, Tragschicht2Label(work)},
                              {AusgleichSchicht::TS1, TragschichtLabel(work)},
                              {AusgleichSchicht::FS, std::string(kCompactFundschicht)}};
    // Rows are two grid rows high and start at row 20. With all five layers and both free rows the
    // text rows are 20 to 32, which the fixed rules from 20 to 34 frame.
    int row = 20;
    auto writeRow = [&](const std::string& name, const std::string& soll, const std::string& ist,
                        const std::string& mehr, const std::string& minder, const std::string& abr) {
        const int y = druck.Row(row) - h / 2;
        put(xName, y, name, 9, 400, kAlignCenter);
        put(xSoll, y, soll, 9, 400, kAlignCenter);
        put(xIst, y, ist, 9, 400, kAlignCenter);
        put(xMehr, y, mehr, 9, 400, kAlignCenter);
        put(xMinder, y, minder, 9, 400, kAlignCenter);
        put(xAbr, y, abr, 9, 400, kAlignCenter);
        row += 2;
    };
    for (const auto& layer : layers) {
        const SAusgleichSchicht& entry = record.m_Schicht[layer.index];
        // A layer that is not present takes no row, so the rows below it move up.
        if (!entry.vorhanden)
            continue;
        const bool fs = layer.index == AusgleichSchicht::FS;
        // Only the FS row prints over- and under-thickness unconditionally, zero included; other
        // layers leave non-positive values blank through Positive.
        writeRow(layer.name, CFormatText::NumberText(entry.soll, 1), CFormatText::NumberText(entry.ist, 2),
                 fs ? CFormatText::NumberText(entry.mehr, 2) : Positive(entry.mehr),
                 fs ? CFormatText::NumberText(entry.minder, 2) : Positive(entry.minder),
                 CFormatText::NumberText(entry.abr, 2));
    }
    for (int i = 0; i < 2; ++i) {
        const SFreieZeile& free = record.m_Frei[static_cast<std::size_t>(i)];
        const bool empty = free.name.empty() && free.soll == 0 && free.ist == 0 && free.mehr == 0 &&
                           free.minder == 0 && free.abr == 0;
        // The first free row is dropped when it has no name and all values are 0; the second is
        // always written, so even an empty one takes its two rows.
        if (i == 0 && empty)
            continue;
        writeRow(free.name, FreeValue(free.soll, 1), FreeValue(free.ist, 2), FreeValue(free.mehr, 2),
                 FreeValue(free.minder, 2), FreeValue(free.abr, 2));
    }

    // Ruling.
    druck.SetPen(PenKind::Thin);
    // The rules are fixed and do not follow how many rows were written.
    for (int r : {16, 20, 22, 24, 26, 28, 30, 32, 34})
        druck.HLine(druck.Row(r));
    druck.HLine(druck.Row(18), b[4] + w / 2, b[7]);
    for (int x : {b[2], b[3] + w / 4, b[4] + w / 2, b[7]})
        druck.VLine(x, druck.Row(16), druck.Row(34));
    druck.VLine(b[5] + 3 * w / 4, druck.Row(18), druck.Row(34));

    // Notes.
    put(b[2], druck.Row(36), "Bemerkungen:    ", 9, 700, kAlignRight);
    druck.SetPen(PenKind::Dotted);
    for (int i = 0; i < CAusgleich::kMaxBemerkungen; ++i) {
        // Each note line lies one and a half rows further from row 36, with its dotted line one
        // row height past its text.
        const int y = druck.Row(36) + h / 6 - i * 3 * h / 2;
        put(b[2] + w / 10, y, record.m_Bemerkung[static_cast<std::size_t>(i)], 9, 400, kAlignLeft);
        druck.HLine(y - h, b[2], b[9]);
    }

    // Legend.
    put(b[2], druck.Row(55), "Legende:    ", 11, 700, kAlignRight);
    const char* const legend[2][3] = {
        {"Zum Ausgleich von Minderdicken einer Schicht werden an den Messstellen im Rahmen",
         "der Abzugsberechnung die Mehreinbaudicken aller darüberliegenden Schichten",
         "unbegrenzt berücksichtigt."},
        {"Zum Ausgleich von Minderdicken einer Schicht wird an den Messstellen im Rahmen",
         "der Abzugsberechnung die Mehreinbaudicke der unmittelbar darüberliegenden Schicht",
         "unbegrenzt berücksichtigt."}};
    for (int i = 0; i < 3; ++i)
        put(b[2], druck.Row(55 + i), legend[onlyAbove ? 1 : 0][i], 11, 400, kAlignLeft);

    // Signatures.
    const int signRow = druck.GridRows() - 5;
    if (!ohneAufgestelltAN)
        put(b[1], druck.Row(signRow), "Aufgestellt AN:", 12, 700, kAlignCenter);
    put(b[4] + w / 2, druck.Row(signRow), "Ort / Datum:", 12, 700, kAlignCenter);
    if (!ohneGeprueftAG)
        put(b[8] - w / 4, druck.Row(signRow), "Geprüft AG:", 12, 700, kAlignCenter);
    const std::string placeDate = record.m_Ort + ", den " + CKonvert::EnteredDateText(record.m_Datum);
    put(b[4] + w / 2, druck.Bottom() + 2 * h, placeDate, 12, 400, kAlignCenter);
    druck.SetPen(PenKind::Dotted);
    const int lineY = druck.Bottom() + static_cast<int>(h / 1.8);
    // Each signature line is left out together with its label.
    if (!ohneAufgestelltAN)
        druck.HLine(lineY, druck.Left() + h / 2, b[2]);
    const int from = (b[3] + b[4]) / 2;
    const int to = (b[6] + b[7]) / 2;
    text.SetSize(12);
    text.SetWeight(400);
    // The place and date is measured in the 12-point normal font it is drawn in. When it is wider
    // than the span from (b[3]+b[4])/2 to (b[6]+b[7])/2, the dotted line runs from 'from' over the
    // text's full width instead.
    const int width = static_cast<int>(std::ceil(text.Width(placeDate)));
    druck.HLine(lineY, from, width > to - from ? from + width : to);
    if (!ohneGeprueftAG)
        druck.HLine(lineY, b[7], druck.Right() - h / 2);
}

} // namespace veltrona
