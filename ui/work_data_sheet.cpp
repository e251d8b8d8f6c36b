/*
 * Draws the one-page data sheet of a construction work and prints it. DrawWorkDataSheet reads the
 * work, its project, client, contractor and objects from the database, then writes them row by row
 * through CSheetWriter, which keeps a line counter and turns it into a y position. RemarkLines
 * breaks the remark text into rows that fit a width limit, measured with a function passed in.
 * PrintWorkDataSheet runs the print dialog or the preview and calls DrawWorkDataSheet on a painter
 * opened on the printer.
 */
#include "ui/work_data_sheet.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "reports/druck.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

namespace {

// Positions in 0.01 mm: lines 6 mm apart from 10 mm down; labels, values and table columns.
constexpr int kTop = 1000;
// Each line counter step moves one row 6 mm down the page.
constexpr int kLineStep = 600;
constexpr int kLabelX = 2000;
constexpr int kValueX = 8000;
constexpr int kColumn1 = 8800;
constexpr int kColumn2 = 11200;
constexpr int kColumn3 = 14000;
constexpr int kColumn4 = 17000;
// A remark paragraph wider than this many device units is broken at blanks.
constexpr double kMaxParagraphDevice = 2000;

// Keeps the current row and switches the font between heading and body rows; every output call
// writes on the current row at a given x.
class CSheetWriter {
public:
    CSheetWriter(CFormatText& text) : m_text(text) {}

    // Advances two rows, leaving an empty row above the heading. On a fresh writer m_line becomes
    // 2, so Y() is -(1000 + 600*2) = -2200, 22 mm down.
    void Heading(const std::string& label, int size) {
        m_line += 2;
        m_text.SetWeight(700);
        m_text.SetSize(size);
        At(kLabelX, label);
    }
    // Resets the font to normal 10 pt, because a heading before it leaves the text bold and
    // possibly 12 pt.
    void Line(const std::string& label = {}) {
        ++m_line;
        m_text.SetWeight(400);
        m_text.SetSize(10);
        if (!label.empty())
            At(kLabelX, label);
    }
    // Does not advance the row, so several calls fill the columns of one row. The alignment set
    // here stays in force for the calls after it.
    void At(int x, const std::string& text, int align = kAlignLeft) {
        m_text.SetAlign(align);
        m_text.Text(x, Y(), text);
    }
    // Centred under its column heading, with one decimal place.
    void NumberAt(int x, double value) {
        m_text.SetAlign(kAlignCenter);
        m_text.Number(x, Y(), value, 1);
    }
    // A heading with its value beside it, the value in the heading's font.
    void HeadingWithValue(const std::string& label, int size, const std::string& value) {
        Heading(label, size);
        At(kValueX, value);
    }
    // Name and its second and third line, one a line, beside the heading.
    void Party(const std::string& label, const std::string& line1, const std::string& line2,
               const std::string& line3) {
        Heading(label, 10);
        At(kValueX, line1);
        // An empty second or third line takes no row, so a short address does not leave gaps.
        for (const std::string* more : {&line2, &line3}) {
            if (more->empty())
                continue;
            Line();
            At(kValueX, *more);
        }
    }

private:
    // Logical y grows upward: the lines go down the page as negative values.
    int Y() const { return -(kTop + kLineStep * m_line); }

    CFormatText& m_text;
    // Rows written so far; only Heading and Line increase it.
    int m_line = 0;
};

} // namespace

// Splits text at "\r\n" and breaks each paragraph at its last blanks until every piece is at
// most maxWidth wide (a piece without blanks stays whole).
std::vector<std::string> RemarkLines(const std::string& remarks,
                                     const std::function<double(const std::string&)>& width,
                                     double maxWidth) {
    // Appending only keeps the rows in the order of the text.
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= a text ending in "\r\n" still gives a final empty row, and an empty text gives one
    // empty row.
    while (start <= remarks.size()) {
        const size_t end = remarks.find("\r\n", start);
        std::string paragraph =
            remarks.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Example with width = character count and maxWidth 5: "ab cd ef" measures 8. The last
        // blank is at 5, and "ab cd" measures 5, so it fits: "ab cd" is pushed and "ef" remains,
        // which fits.
        while (width(paragraph) > maxWidth) {
            // The longest head before a blank that fits; when none fits, the shortest one.
            size_t cut = paragraph.rfind(' ');
            while (cut != std::string::npos && cut > 0 && width(paragraph.substr(0, cut)) > maxWidth)
                cut = paragraph.rfind(' ', cut - 1);
            // No head before a blank fits, so the cut falls at the first blank after position 0
            // and the piece stays wider than maxWidth.
            if (cut == std::string::npos || cut == 0)
                cut = paragraph.find(' ', 1);
            // No blank is left to break at, so the over-wide rest goes out whole.
            if (cut == std::string::npos)
                break;
            lines.push_back(paragraph.substr(0, cut));
            paragraph = paragraph.substr(cut + 1);
        }
        lines.push_back(paragraph);
        if (end == std::string::npos)
            break;
        // Skips both characters of "\r\n".
        start = end + 2;
    }
    return lines;
}

void DrawWorkDataSheet(QPainter& painter, CDb& db, int workId, CTextLog* log) {
    CBauleistung work;
    CBaumassnahme project;
    // Nothing is drawn unless the work and its project can both be read.
    if (workId < 0 || !db.Get(workId, work) || !db.Get(work.Baumassnahme_ID, project))
        return;
    CAG client;
    CAN contractor;
    db.Get(work.Auftraggeber_ID, client);
    db.Get(work.Auftragnehmer_ID, contractor);
    const CArrayObj objects = db.LoadObjects(workId);
    // Decides how the station values below are written.
    const int notation = CKonvert::Notation(work);

    CDruck druck(painter, MapMode::HighMetric, log);
    CFormatText& text = druck.Text();
    text.SetFace(QStringLiteral("Arial"));
    CSheetWriter sheet(text);

    sheet.HeadingWithValue("Baumaßnahme:", 12, project.Name);
    sheet.Party("Auftraggeber:", client.AG1, client.AG2, client.AG3);
    sheet.Party("Auftragnehmer:", contractor.AN1, contractor.AN2, contractor.AN3);
    sheet.HeadingWithValue("Bauleistung:", 12, work.Name);
    sheet.HeadingWithValue("Kostenstelle:", 10, work.Kostenstelle);
    sheet.Line("Schema \"Lage zur Achse\":");
    sheet.At(kValueX, db.GetLZAText(work.LZA_ID));
    sheet.Line("Stationierung Anfang:");
    sheet.At(kValueX, CKonvert::StationText(work.Station_Anfang, notation));
    sheet.Line("Stationierung Ende:");
    sheet.At(kValueX, CKonvert::StationText(work.Station_Ende, notation));

    sheet.Heading("Schichtenaufbau", 10);
    sheet.At(kColumn1, "Schicht", kAlignCenter);
    sheet.At(kColumn2, "Solldicke", kAlignCenter);
    sheet.At(kColumn3, "Ordnungszahl", kAlignCenter);
    struct Layer {
        const char* label;
        std::string_view material;
        float target; // cm
        const std::string& itemNumber;
    };
    // The table rows always come in this order, each row with its own target field and item-number
    // field.
    const Layer layers[] = {
        {"Deckschicht:", DeckschichtName(work.Deckschicht_ID), work.Soll_Deckschicht, work.OZ1},
        {"Binderschicht:", BinderschichtName(work.Binderschicht_ID), work.Soll_Abi1, work.OZ2},
        {"Tragschicht 2:", TragschichtName(work.Tragschicht2_ID), work.Soll_Tragschicht2, work.OZ4},
        {"Tragschicht 1:", TragschichtName(work.Tragschicht_ID), work.Soll_Tragschicht, work.OZ3},
        {"Fundationsschicht:", FundschichtCode(work.Fundschicht_ID), work.Soll_Fundschicht, work.OZ5},
    };
    for (const Layer& layer : layers) {
        // A layer whose material name is empty has no row.
        if (layer.material.empty())
            continue;
        sheet.Line(layer.label);
        sheet.At(kColumn1, std::string(layer.material), kAlignCenter);
        sheet.NumberAt(kColumn2, layer.target);
        sheet.At(kColumn3, layer.itemNumber, kAlignCenter);
    }
    if (work.RautiefeOK) {
        sheet.Line("Rautiefe:");
        // The stored value is divided by ten, so 12 is printed as 1.2.
        sheet.NumberAt(kColumn2, work.Rautiefe / 10.0);
    }

    sheet.Heading("Objekte:", 10);
    sheet.At(kColumn1, "Anfang", kAlignCenter);
    sheet.At(kColumn2, "Ende", kAlignCenter);
    sheet.At(kColumn3, "Messwerte erf.", kAlignCenter);
    sheet.At(kColumn4, "Lage z. Achse", kAlignCenter);
    for (const CBLObjekt& object : objects) {
        sheet.Line(object.Name);
        sheet.At(kColumn1, CKonvert::StationText(object.Station_Anfang, notation), kAlignCenter);
        sheet.At(kColumn2, CKonvert::StationText(object.Station_Ende, notation), kAlignCenter);
        sheet.At(kColumn3, object.Messwerte_erfassen ? "ja" : "nein", kAlignCenter);
        sheet.At(kColumn4, object.LZA, kAlignCenter);
    }

    sheet.Heading("Bemerkungen:", 10);
    // Body font before measuring, so the widths match the rows that Line() draws later.
    text.SetWeight(400);
    text.SetSize(10);
    // The limit is in the printer's own units: measured text is converted from 0.01 mm.
    const QPaintDevice* device = painter.device();
    // At 600 dpi perLogical is 600/2540 ≈ 0.236, so the 2000-unit limit is about 8467 logical
    // units, or 84.7 mm. Without a device the measured width is used unchanged.
    const double perLogical = device ? device->logicalDpiX() / 2540.0 : 1.0;
    const auto width = [&text, perLogical](const std::string& piece) {
        return text.Width(piece) * perLogical;
    };
    // An empty remark adds no rows, not even the single empty row RemarkLines would give.
    if (!work.Bemerkungen.empty())
        for (const std::string& line : RemarkLines(work.Bemerkungen, width, kMaxParagraphDevice)) {
            sheet.Line();
            sheet.At(kLabelX, line);
        }
}

void PrintWorkDataSheet(CDb& db, int workId, QPrinter& printer, bool preview, QWidget* parent) {
    if (workId < 0)
        return;
    printer.setDocName(QString::fromLatin1(kWorkSheetJobTitle));
    // Opens its own painter on whichever printer it is given. When begin fails, nothing is drawn.
    const auto draw = [&db, workId](QPrinter* target) {
        QPainter painter;
        if (painter.begin(target))
            DrawWorkDataSheet(painter, db, workId);
    };
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        // The preview calls draw each time it needs its pages. The dialog is the connection's
        // context, so the connection ends with the dialog.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, draw);
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        draw(&printer);
}

} // namespace veltrona
