#include "reports/work_sheet_report.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "reports/druck.h"

#include <QPainter>

namespace veltrona {
namespace {

// Positions in 0.01 mm from the top left of the page.
constexpr int kTop = 1000;
constexpr int kLineStep = 600;
constexpr int kLabelX = 2000;
constexpr int kValueX = 8000;
constexpr int kColumnX[4] = {8800, 11200, 14000, 17000};
// Remarks are broken at 2000 dots of a 600 dpi printer, which is 84.67 mm on paper; a
// device-independent width keeps the breaks the same on every printer and in the preview.
constexpr double kRemarkWidth = 8467;

class CSheetWriter {
public:
    explicit CSheetWriter(CFormatText& text) : m_text(text) {}

    // A section heading two lines further down, bold in the given size.
    void Heading(const std::string& label, int size) {
        m_line += 2;
        Write(kLabelX, label, size, 700, kAlignLeft);
    }
    // A heading with its value beside it, in the heading's font.
    void Heading(const std::string& label, int size, const std::string& value) {
        Heading(label, size);
        Write(kValueX, value, size, 700, kAlignLeft);
    }
    // The next line, with its label (when it has one) and its value (when it has one).
    void Line(const std::string& label) {
        ++m_line;
        if (!label.empty())
            Write(kLabelX, label, 10, 400, kAlignLeft);
    }
    void Line(const std::string& label, const std::string& value) {
        Line(label);
        Write(kValueX, value, 10, 400, kAlignLeft);
    }
    // A party: its name beside the heading, its second and third line below when not empty.
    void Party(const std::string& label, const std::string (&lines)[3]) {
        Heading(label, 10, lines[0]);
        for (int i = 1; i < 3; ++i)
            if (!lines[i].empty())
                Line({}, lines[i]);
    }
    // A line of text at the label position (remarks).
    void Paragraph(const std::string& text) {
        ++m_line;
        Write(kLabelX, text, 10, 400, kAlignLeft);
    }
    void Cell(int column, const std::string& text, int weight = 400) {
        Write(kColumnX[column], text, 10, weight, kAlignCenter);
    }
    void Write(int x, const std::string& text, int size, int weight, int align) {
        m_text.SetSize(size);
        m_text.SetWeight(weight);
        m_text.SetAlign(align);
        m_text.Text(x, Y(), text);
    }

private:
    // Logical y grows upward: the lines go down the page as negative values.
    int Y() const { return -(kTop + kLineStep * m_line); }

    CFormatText& m_text;
    int m_line = 0;
};

} // namespace

bool LoadWorkSheet(CDb& db, int workId, SWorkSheet& sheet) {
    sheet = SWorkSheet{};
    if (!db.Get(workId, sheet.work))
        return false;
    db.Get(sheet.work.Baumassnahme_ID, sheet.project);
    db.Get(sheet.work.Auftraggeber_ID, sheet.client);
    db.Get(sheet.work.Auftragnehmer_ID, sheet.contractor);
    sheet.lzaText = db.GetLZAText(sheet.work.LZA_ID);
    sheet.objects = db.Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{workId}}, "LfdNr");
    return true;
}

std::vector<std::string> BreakParagraph(const std::string& paragraph, double maxWidth,
                                        const std::function<double(const std::string&)>& width) {
    std::vector<std::string> pieces;
    std::string rest = paragraph;
    while (width(rest) > maxWidth) {
        std::size_t cut = rest.size();
        std::string head;
        // Move the break back from blank to blank until the head fits.
        do {
            cut = rest.find_last_of(' ', cut == 0 ? 0 : cut - 1);
            if (cut == std::string::npos || cut == 0)
                break;
            head = rest.substr(0, cut);
        } while (width(head) > maxWidth);
        if (cut == std::string::npos || cut == 0)
            break; // no blank left to break at: the piece stays whole
        pieces.push_back(head);
        rest = rest.substr(cut + 1);
    }
    pieces.push_back(rest);
    return pieces;
}

void DrawWorkSheet(QPainter& painter, const SWorkSheet& sheet, CTextLog* log) {
    CDruck druck(painter, MapMode::HighMetric, log);
    CFormatText& text = druck.Text();
    CSheetWriter out(text);
    const CBauleistung& work = sheet.work;
    const int notation = CKonvert::Notation(work);

    out.Heading("Baumaßnahme:", 12, sheet.project.Name);
    out.Party("Auftraggeber:", {sheet.client.AG1, sheet.client.AG2, sheet.client.AG3});
    out.Party("Auftragnehmer:", {sheet.contractor.AN1, sheet.contractor.AN2, sheet.contractor.AN3});
    out.Heading("Bauleistung:", 12, work.Name);
    out.Heading("Kostenstelle:", 10, work.Kostenstelle);
    out.Line("Schema \"Lage zur Achse\":", sheet.lzaText);
    out.Line("Stationierung Anfang:", CKonvert::StationText(work.Station_Anfang, notation));
    out.Line("Stationierung Ende:", CKonvert::StationText(work.Station_Ende, notation));

    out.Heading("Schichtenaufbau", 10);
    const char* const layerHeads[3] = {"Schicht", "Solldicke", "Ordnungszahl"};
    for (int i = 0; i < 3; ++i)
        out.Cell(i, layerHeads[i], 700);
    struct SLayer {
        const char* label;
        std::string_view material;
        float target; // cm
        const std::string& oz;
    };
    const SLayer layers[5] = {
        {"Deckschicht:", DeckschichtName(work.Deckschicht_ID), work.Soll_Deckschicht, work.OZ1},
        {"Binderschicht:", BinderschichtName(work.Binderschicht_ID), work.Soll_Abi1, work.OZ2},
        {"Tragschicht 2:", TragschichtName(work.Tragschicht2_ID), work.Soll_Tragschicht2, work.OZ4},
        {"Tragschicht 1:", TragschichtName(work.Tragschicht_ID), work.Soll_Tragschicht, work.OZ3},
        {"Fundationsschicht:", FundschichtCode(work.Fundschicht_ID), work.Soll_Fundschicht, work.OZ5},
    };
    for (const auto& layer : layers) {
        if (layer.material.empty())
            continue;
        out.Line(layer.label);
        out.Cell(0, std::string(layer.material));
        out.Cell(1, CFormatText::NumberText(layer.target, 1));
        out.Cell(2, layer.oz);
    }
    if (work.RautiefeOK) {
        out.Line("Rautiefe:");
        out.Cell(1, CFormatText::NumberText(work.Rautiefe / 10.0, 1));
    }

    out.Heading("Objekte:", 10);
    const char* const objectHeads[4] = {"Anfang", "Ende", "Messwerte erf.", "Lage z. Achse"};
    for (int i = 0; i < 4; ++i)
        out.Cell(i, objectHeads[i], 700);
    for (const auto& object : sheet.objects) {
        out.Line(object.Name);
        out.Cell(0, CKonvert::StationText(object.Station_Anfang, notation));
        out.Cell(1, CKonvert::StationText(object.Station_Ende, notation));
        out.Cell(2, object.Messwerte_erfassen ? "ja" : "nein");
        out.Cell(3, object.LZA);
    }

    out.Heading("Bemerkungen:", 10);
    const std::string& remarks = work.Bemerkungen;
    if (remarks.empty())
        return;
    text.SetSize(10);
    text.SetWeight(400);
    std::size_t start = 0;
    while (start <= remarks.size()) {
        const std::size_t end = remarks.find("\r\n", start);
        const std::string paragraph =
            remarks.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const auto& piece :
             BreakParagraph(paragraph, kRemarkWidth, [&](const std::string& s) { return text.Width(s); }))
            out.Paragraph(piece);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
}

} // namespace veltrona
