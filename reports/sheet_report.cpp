/*
 * Builds the measurement-sheet printout. LoadSheetReport reads a sheet, its work and everything
 * else the printout shows into an SSheetReport, and DrawSheetPage draws one page of it on a
 * QPainter through CDruck's row and column grid. SheetLines interleaves the work's objects with
 * the sheet's measured and remark rows, and SheetPageCount and SheetPageTable turn those line
 * counts into pages. CSheetPage wraps the CDruck so that texts can be placed by fractional row and
 * by column number. The report must be loaded before any page is drawn, because the drawing reads
 * only the report and never the database.
 */
#include "reports/sheet_report.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/mess_columns.h"
#include "eval/messpunkt_builder.h"
#include "reports/report_data.h"
#include "reports/text_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace veltrona {
namespace {

// True when station lies between the sheet's start and end stations, inclusive, whichever of the
// two is larger; a sheet running from 2.5 down to 1.0 still accepts 1.7.
bool InSheetRange(const CAufmassblatt& sheet, float station) {
    const float low = std::min(sheet.Station_Anfang, sheet.Station_Ende);
    const float high = std::max(sheet.Station_Anfang, sheet.Station_Ende);
    return station >= low && station <= high;
}

// The counter-pole name stored under id, or empty when the record cannot be read or holds the
// placeholder "<leer>", so an unset counter pole prints nothing.
std::string GegenpolText(CDb& db, int id) {
    CGegenpol pole;
    if (!db.Get(id, pole) || pole.Gegenpol == "<leer>")
        return {};
    return pole.Gegenpol;
}

// Strips blanks and tabs from both ends; a text made only of those gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The sheet form's row positions: the sheet grid has no step, so fractional rows are exact.
class CSheetPage {
public:
    // Keeps references to the CDruck's text writer and column grid, so the CDruck must outlive
    // this object, and settings made through either one are shared.
    CSheetPage(CDruck& druck) : m_druck(druck), m_text(druck.Text()), m_b(druck.Cols()) {}

    // Rows count from the grid's row 0, and each row moves one row height against the y axis, so
    // row 4.35 lies 0.35 of a row past row 4; larger rows give smaller y.
    double Y(double row) const { return m_druck.Row(0) - row * m_druck.RowHeight(); }
    // Writes text vertically centred in the band of the given (fractional) row.
    void Put(int x, double row, const std::string& text, int size, int weight, int align) {
        // Size, weight and alignment stay set on the shared text writer after the call.
        m_text.SetSize(size);
        m_text.SetWeight(weight);
        m_text.SetAlign(align);
        // The band's middle lies half a row height past Y(row), and the text's y is put half the
        // text height away from that middle.
        const double centre = Y(row) - m_druck.RowHeight() / 2.0;
        m_text.Text(x, static_cast<int>(std::lround(centre + m_text.Height() / 2.0)), text);
    }
    // As Put, made smaller (down to minSize) and then shortened until it fits into width.
    void PutFitted(int x, double row, const std::string& text, int width, int size, int weight, int align,
                   int minSize = kSmallestSize) {
        // Weight and size are set before FittingSize measures; the smaller of size and minSize is
        // passed as the lower limit, so that limit never exceeds the starting size.
        m_text.SetWeight(weight);
        m_text.SetSize(size);
        size = m_text.FittingSize(text, width, std::min(size, minSize));
        m_text.SetSize(size);
        Put(x, row, m_text.Shorten(text, width), size, weight, align);
    }
    // Centred in column k (1 to 14), inside margin on either side.
    void PutInColumn(int k, double row, const std::string& text, int margin, int size, int weight) {
        // Column k runs from boundary k - 1 to boundary k; the text is centred on the column's
        // midpoint, may shrink to size 5, and gets the column width less both margins.
        PutFitted(Mid(k), row, text, Right(k) - Left(k) - 2 * margin, size, weight, kAlignCenter, 5);
    }
    // Inside the columns from k to last between rows top and bottom (fractional rows), inset by
    // margin on either side: on one line while readable, else on as many lines as the box holds.
    void PutInBox(int k, int last, double top, double bottom, const std::string& text, int margin, int weight,
                  int align, const STextFit& fit) {
        m_text.SetWeight(weight);
        m_text.SetAlign(align);
        // The box reaches one thin pen width beyond rows top and bottom, so a text may touch the
        // ruling lines.
        const int pen = m_druck.ThinPen();
        TextInBox(m_text,
                  {Left(k) + margin, static_cast<int>(Y(top)) - pen, Right(last) - margin,
                   static_cast<int>(Y(bottom)) + pen},
                  text, fit);
    }
    int Left(int k) const { return m_b[k - 1]; }
    // Column 14 and any column beyond it end at the page's right edge instead of at a boundary.
    int Right(int k) const { return k >= 14 ? m_druck.Right() : m_b[k]; }
    int Mid(int k) const { return (Left(k) + Right(k)) / 2; }

    CDruck& m_druck;
    CFormatText& m_text;
    const CTabulatorArray& m_b;
};

// The label of one layer mix: 0 to 3 give the DS, BS, TS1 and TS2 names with their prefix, or
// empty when the work lacks that layer; any other value gives the foundation layer code without a
// presence check.
std::string MixNames(const CBauleistung& work, int which) {
    switch (which) {
    case 0:
        return IsLayerSet(work.Deckschicht_ID) ? "DS: " + std::string(DeckschichtName(work.Deckschicht_ID))
                                               : "";
    case 1:
        return IsLayerSet(work.Binderschicht_ID)
                   ? "BS: " + std::string(BinderschichtName(work.Binderschicht_ID))
                   : "";
    case 2:
        return IsLayerSet(work.Tragschicht_ID) ? "TS1: " + std::string(TragschichtName(work.Tragschicht_ID))
                                               : "";
    case 3:
        return IsLayerSet(work.Tragschicht2_ID) ? "TS2: " + std::string(TragschichtName(work.Tragschicht2_ID))
                                                : "";
    default:
        return std::string(FundschichtCode(work.Fundschicht_ID));
    }
}

// Draws the header band from the top to row 4: the logos, the letterhead's two lines between the
// left logo and b8, the two QS numbers right of b8, and the band's ruling.
void DrawSheetHeader(CDruck& druck, CSheetPage& page, const SBriefkopf& briefkopf, const SKopfDaten& kopf) {
    const CTabulatorArray& b = druck.Cols();
    const int w = druck.ColWidth();
    // The QS area takes the four units right of b8, the right logo the rest of the band.
    const int qsX = b[8] + 2 * w;
    // An installation without its own logo gets the two default bitmaps, left and right; with a
    // logo, one picture runs from the left edge to LogoLimit and the right bitmap is left out.
    const bool twoLogos = briefkopf.logo.empty();
    if (twoLogos) {
        druck.DrawBitmapFitted({druck.Left(), druck.Row(0), b[2] + w, druck.Row(4)}, "Logo.bmp", true);
        druck.DrawBitmapFitted({b[8] + 4 * w, druck.Row(0), druck.Right(), druck.Row(4)}, "Logor.bmp", true);
    } else {
        druck.DrawBitmapFitted({druck.Left(), druck.Row(0), druck.LogoLimit(), druck.Row(4)}, briefkopf.logo,
                               false);
    }
    CFormatText& text = druck.Text();
    // The letterhead is centred between the left logo's edge (b2 + w) and b8, and its width keeps
    // a third of a unit clear of the lines.
    const int letterX = (b[2] + w + b[8]) / 2;
    const int letterWidth = b[8] - b[2] - w - w / 3;
    // Only the first letterhead line uses the letterhead's face; the second line and everything
    // drawn afterwards use Arial.
    text.SetFace(briefkopf.face);
    if (!briefkopf.line1.empty())
        page.PutFitted(letterX, 0.7, briefkopf.line1, letterWidth, briefkopf.size, 700, kAlignCenter);
    text.SetFace(QStringLiteral("Arial"));
    if (!briefkopf.line2.empty())
        page.PutFitted(letterX, 2.2, briefkopf.line2, letterWidth, briefkopf.size, 400, kAlignCenter);
    // qsX is the middle of the four-unit QS area, so both centred numbers may use its width less a
    // third of a unit.
    page.PutFitted(qsX, 1, kopf.qsNr, 4 * w - w / 3, 8, 700, kAlignCenter);
    page.PutFitted(qsX, 2, kopf.qsNr2, 4 * w - w / 3, 8, 700, kAlignCenter);
    druck.SetPen(PenKind::Thin);
    druck.HLine(druck.Row(4));
    // The divider beside the left logo is drawn only when there are two logos.
    if (twoLogos)
        druck.VLine(b[2] + w, druck.Top(), druck.Row(4));
    druck.VLine(b[8], druck.Top(), druck.Row(4));
}

} // namespace

void AdjustSheetToWork(CAufmassblatt& sheet, const CBauleistung& work) {
    ClearMissingLayerTypes(sheet, work);
}

std::vector<SSheetLine> SheetLines(const CAufmassblatt& sheet, const std::vector<CMessung>& rows,
                                   const std::vector<CBLObjekt>& objects) {
    // Reserves for the largest possible result, each row and each object once.
    std::vector<SSheetLine> lines;
    lines.reserve(rows.size() + objects.size());
    // Objects are used in list order: each search starts after the last object printed, so no
    // object prints twice, and an object skipped before a later match is never printed.
    int nextObject = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CMessung& row = rows[static_cast<std::size_t>(r)];
        // At most five objects come before one row; further qualifying objects wait for the next
        // row. Example: range 1.0 to 1.5, objects at 0.8, 1.1 and 1.2, rows at 1.15 and 1.3 give
        // object 1.1, row 1.15, object 1.2, row 1.3; 0.8 lies outside the range and is never
        // printed.
        for (int shown = 0; shown < 5; ++shown) {
            int found = -1;
            for (int j = nextObject; j < static_cast<int>(objects.size()); ++j) {
                const float station = objects[static_cast<std::size_t>(j)].Station_Anfang;
                if (InSheetRange(sheet, station) && station <= row.Station) {
                    found = j;
                    break;
                }
            }
            if (found < 0)
                break;
            lines.push_back({SSheetLine::Kind::Object, found});
            nextObject = found + 1;
        }
        // A running number with a fraction, such as 3.5, marks a remark line; 3.0 is a measured
        // row.
        const bool fractional = row.LfdNr != std::floor(row.LfdNr);
        lines.push_back({fractional ? SSheetLine::Kind::Remark : SSheetLine::Kind::Measured, r});
    }
    return lines;
}

int SheetPageCount(std::size_t lineCount) {
    // The ceiling of lineCount over 20, with at least one page: 0 or 20 lines give 1 page, 21 give
    // 2, 41 give 3.
    return lineCount == 0 ? 1 : 1 + static_cast<int>((lineCount - 1) / kSheetLinesPerPage);
}

namespace {

// The work's measuring points keyed by running number; emplace keeps the first point when two
// share a number.
std::map<float, CMesspunktSatz> PointsOfWork(CDb& db, int workId) {
    std::map<float, CMesspunktSatz> points;
    for (auto& point : db.Select<CMesspunktSatz>("Bauleistung_ID", Value{std::int64_t{workId}}))
        points.emplace(point.LfdNr, point);
    return points;
}

// The measured rows of a sheet in running-number order, with the station and position of
// their measuring points; remarks, when given, receives each point's remark.
std::vector<CMessung> SheetRows(CDb& db, int sheetId, const std::map<float, CMesspunktSatz>& points,
                                std::vector<std::string>* remarks = nullptr) {
    // Rows come ordered by LfdNr. Each takes station and position from the point with exactly the
    // same running number, and keeps its own values when none matches.
    auto rows = db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheetId}}, "LfdNr");
    for (auto& row : rows) {
        const auto it = points.find(row.LfdNr);
        if (it != points.end()) {
            row.Station = it->second.Station;
            row.LZA = it->second.LZA;
        }
        // A remark is pushed for every row, empty when no point matches, so remarks stays
        // index-aligned with rows, as DrawSheetPage expects of pointRemarks.
        if (remarks)
            remarks->push_back(it != points.end() ? it->second.Bemerkungen : std::string());
    }
    return rows;
}

} // namespace

// Objects and points are read once for the work and shared by all its sheets. Sheets without rows
// get no entry, and each entry's line count comes from the same SheetLines the printout uses.
std::vector<SSheetPageEntry> SheetPageTable(CDb& db, int workId) {
    std::vector<SSheetPageEntry> table;
    const Value work{std::int64_t{workId}};
    const auto objects = db.Select<CBLObjekt>("Bauleistung_ID", work, "LfdNr");
    const auto points = PointsOfWork(db, workId);
    for (const auto& sheet : db.Select<CAufmassblatt>("Bauleistung_ID", work, "Aufmassblatt_ID")) {
        const auto rows = SheetRows(db, sheet.Aufmassblatt_ID, points);
        if (rows.empty())
            continue;
        SSheetPageEntry entry;
        entry.sheetId = sheet.Aufmassblatt_ID;
        entry.lines = static_cast<int>(SheetLines(sheet, rows, objects).size());
        entry.pages = SheetPageCount(static_cast<std::size_t>(entry.lines));
        table.push_back(entry);
    }
    return table;
}

bool LoadSheetReport(CDb& db, int sheetId, SSheetReport& report) {
    // The report is reset first, so a failed read returns false with a default report and no
    // values left from an earlier one.
    report = SSheetReport{};
    if (!db.Get(sheetId, report.sheet) || !db.Get(report.sheet.Bauleistung_ID, report.work))
        return false;
    const CBauleistung& work = report.work;
    // Reads of the project, contractor and client ignore failure and leave those members at their
    // defaults; only the device read is recorded, in deviceRead.
    db.Get(work.Baumassnahme_ID, report.project);
    // The column types are adjusted before anything below reads the sheet.
    AdjustSheetToWork(report.sheet, work);

    // pointRemarks is filled alongside rows, one entry per row.
    report.rows = SheetRows(db, sheetId, PointsOfWork(db, work.Bauleistung_ID), &report.pointRemarks);
    report.objects =
        db.Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}}, "LfdNr");
    db.Get(work.Auftragnehmer_ID, report.contractor);
    db.Get(work.Auftraggeber_ID, report.client);
    report.methodText = db.GetMessmethodeText(work.Messmethode_ID);
    report.gegenpolText = GegenpolText(db, work.Gegenpol_ID);
    // Every measurement column gets its own counter-pole text, empty where none is stored.
    for (MessSpalte column : kAll<MessSpalte>)
        report.columnGegenpole[column] = GegenpolText(db, Gegenpol(report.sheet, column));
    report.deviceRead = db.Get(report.sheet.GeraeteTyp_ID, report.device);
    report.sets = LoadRegulationSets(db, work);
    report.kopf = LoadKopfDaten(db, work.Bauleistung_ID);
    // Lines and page count come last because they need rows and objects in place.
    report.lines = SheetLines(report.sheet, report.rows, report.objects);
    report.pageCount = SheetPageCount(report.lines.size());
    return true;
}

void DrawSheetPage(QPainter& painter, MapMode mode, const SSheetReport& report, const SBriefkopf& briefkopf,
                   const SSheetOptions& options, int pageNumber, CTextLog* log) {
    // Page numbers below 1 draw page 1.
    if (pageNumber <= 0)
        pageNumber = 1;
    // 47 rows a page: the body's 20 lines take rows 21 to 40, so bodyEnd = 47 - 6 = 41 is exactly
    // where they end, and the foot block uses rows 42 to 46.
    constexpr int kRows = 47;
    constexpr int kBodyFirst = 21;
    // The body's texts: a long one goes on two or three smaller lines within its row.
    constexpr STextFit kBodyFit{8, 7, 5};
    const int bodyEnd = kRows - 6;
    CDruck druck(painter, mode, CDruck::DeviceRect(*painter.device(), mode), kRows, false, log);
    druck.SetBriefkopf(briefkopf);
    druck.SetupSheetGrid();
    const int c = druck.C();
    const int h = druck.RowHeight();
    const int w = druck.ColWidth();
    CSheetPage page(druck);
    const CTabulatorArray& b = druck.Cols();
    const CBauleistung& work = report.work;
    const CAufmassblatt& sheet = report.sheet;

    // 1. frame
    if (options.ohneKopf) {
        // Without a header, the top moves down two rows and the thick frame starts at row 4, which
        // leaves the letterhead band empty.
        druck.SetTop(druck.Top() + 2 * h);
        druck.SetPen(PenKind::Thick);
        druck.Frame(druck.Left(), druck.Row(4), druck.Right(), druck.Bottom());
    } else {
        SKopfDaten kopf = report.kopf;
        DrawSheetHeader(druck, page, briefkopf, kopf);
        druck.SetPen(PenKind::Thick);
        druck.Frame(druck.Left(), druck.Top(), druck.Right(), druck.Bottom());
    }
    druck.DrawProgramLineBelow(b[1]);

    // 2. and 3. title and method line
    const bool levelling = report.methodText.find("Nivellement") != std::string::npos;
    // A method text that contains "Nivellement" switches both the title and the method line's
    // prefix to levelling.
    page.Put(druck.PageCenter(), 4.35,
             levelling ? "Dickenmessung mit Nivellement"
                       : "Dickenmessung mit elektromagnetischen Messverfahren",
             14, 700, kAlignCenter);
    std::string method =
        levelling ? "Nivellement nach : " : "Wirbelstrom- und Puls-Induktionsverfahren nach: ";
    // The regulation's name is appended only when the measurement regulation was read, and its
    // version only when that is not empty.
    if (report.sets.measurementRead) {
        method += report.sets.measurement.Vorschrift;
        if (!report.sets.measurement.Fassung.empty())
            method += " (Fassung: " + report.sets.measurement.Fassung + ")";
    }
    page.Put(druck.PageCenter(), 5.3, method, 10, 400, kAlignCenter);

    // 4. parties
    const int x1 = druck.Left() + w / 3;
    const int x2 = b[4] + w / 3;
    const int x3 = b[8] + w / 3;
    // Three text columns, each a third of a unit right of its boundary: the contractor from the
    // left edge, the client from b4, and the number and item numbers from b8.
    page.Put(x1, 6.8, "Auftragnehmer:", 8, 700, kAlignLeft);
    page.Put(x2, 6.8, "Auftraggeber:", 8, 700, kAlignLeft);
    const std::string an[3] = {report.contractor.AN1, report.contractor.AN2, report.contractor.AN3};
    const std::string ag[3] = {report.client.AG1, report.client.AG2, report.client.AG3};
    for (int i = 0; i < 3; ++i) {
        // Three lines two thirds of a row apart, at rows 7.5, 8.17 and 8.83; each text may use the
        // width up to the next column's start less a third of a unit.
        const double row = 7.5 + i * 2.0 / 3.0;
        page.PutFitted(x1, row, an[i], x2 - x1 - w / 3, 8, 400, kAlignLeft);
        page.PutFitted(x2, row, ag[i], x3 - x2 - w / 3, 8, 400, kAlignLeft);
    }
    page.Put(x3, 6.8, "Nr.:", 8, 700, kAlignLeft);
    // The sheet's running number followed by the page, so sheet 3, page 2 prints "3.2".
    page.Put(page.Mid(10), 6.8, std::to_string(sheet.LfdNr) + "." + std::to_string(pageNumber), 8, 400,
             kAlignCenter);
    page.Put(x3, 7.8, "OZ.:", 8, 700, kAlignLeft);
    const std::string oz[5] = {work.OZ1, work.OZ2, work.OZ3, work.OZ4, work.OZ5};
    // Five equal boxes from b9 to the right edge: item numbers such as "01.02.0030" fit.
    const int box = (druck.Right() - b[9]) / 5;
    druck.SetPen(PenKind::Thin);
    for (int i = 0; i < 5; ++i) {
        const int left = b[9] + i * box;
        const int right = i == 4 ? druck.Right() : left + box;
        druck.Frame(left, static_cast<int>(page.Y(7.85)), right, static_cast<int>(page.Y(8.75)));
        page.PutFitted((left + right) / 2, 7.8, oz[i], right - left - w / 5, 8, 400, kAlignCenter);
    }
    // The mix names keep clear of the sheet title beside them.
    druck.Text().SetSize(14);
    // Size and weight are set to the title's before measuring, so titleEnd is the right end of the
    // centred "Aufmaßblatt". The first mix column starts at b10 or half a unit past that end,
    // whichever lies further right.
    druck.Text().SetWeight(700);
    const int titleEnd =
        druck.PageCenter() + static_cast<int>(std::ceil(druck.Text().Width("Aufmaßblatt") / 2));
    const int mixX[2] = {std::max(b[10], titleEnd + w / 2), b[13] + 70 * c};
    // Mixes 0 to 2 stack in the first column at rows 9.0, 9.67 and 10.33, and mixes 3 and 4 in the
    // second column at b13 + 70 c.
    for (int i = 0; i < 5; ++i)
        page.Put(mixX[i / 3], 9.0 + (i % 3) * 2.0 / 3.0, MixNames(work, i), 7, 400, kAlignLeft);

    // 5. and 6. sheet title and construction work
    page.Put(druck.PageCenter(), 9.65, "Aufmaßblatt", 14, 700, kAlignCenter);
    page.Put(x1, 11.9, "Bezeichnung der Bauleistung:", 8, 700, kAlignLeft);
    page.Put(druck.PageCenter(), 11.9, report.project.Name, 8, 400, kAlignCenter);
    page.Put(druck.PageCenter(), 12.7, work.Name, 8, 400, kAlignCenter);

    // column numbers, target thicknesses
    for (int k = 1; k <= 14; ++k)
        page.Put(page.Mid(k), 14, std::to_string(k), 8, 700, kAlignCenter);
    page.Put(x1, 15, "Solldicke: [cm]", 8, 700, kAlignLeft);
    const float targets[5] = {work.Soll_Fundschicht, work.Soll_Tragschicht, work.Soll_Tragschicht2,
                              work.Soll_Abi1, work.Soll_Deckschicht};
    const bool present[5] = {IsLayerSet(work.Fundschicht_ID), IsLayerSet(work.Tragschicht_ID),
                             IsLayerSet(work.Tragschicht2_ID), IsLayerSet(work.Binderschicht_ID),
                             IsLayerSet(work.Deckschicht_ID)};
    // The sum adds all five targets, whether or not the work has that layer. A target is printed
    // only when its layer is present and the target is not zero. The order FS, TS1, TS2, BS, DS
    // matches the computed columns 9 to 13.
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += targets[i];
        if (present[i] && targets[i] != 0)
            page.Put(page.Mid(9 + i), 15, CFormatText::NumberText(targets[i], 1), 8, 400, kAlignCenter);
    }
    page.Put(b[13] + w / 10, 15, "Summe: " + CFormatText::NumberText(sum, 1), 8, 400, kAlignLeft);

    // 8. table heading
    page.Put((druck.Left() + b[3]) / 2, 16, "Messstelle", 8, 700, kAlignCenter);
    page.Put(page.Mid(6), 15.75, "Messwerte", 8, 700, kAlignCenter);
    page.Put(page.Mid(6), 16.2, "# : fehlender Messwert", 6, 400, kAlignCenter);
    page.Put(page.Mid(11), 16, "Berechnete Werte", 8, 700, kAlignCenter);
    page.Put(page.Mid(14), 16, "Bemerkungen", 8, 700, kAlignCenter);
    page.Put(page.Mid(1), 18.5, "Nr.", 8, 700, kAlignCenter);
    page.Put(page.Mid(2), 18.5, "Station", 8, 700, kAlignCenter);
    page.Put(page.Mid(3), 18, "Lage zur", 8, 700, kAlignCenter);
    page.Put(page.Mid(3), 19, "Achse", 8, 700, kAlignCenter);
    // Measurement column i sits in sheet column 4 + i. Its counter-pole box stands w/10 inside the
    // column, and the text gets a further w/15 of margin.
    for (MessSpalte column : kAll<MessSpalte>) {
        const int k = 4 + static_cast<int>(Index(column));
        druck.SetPen(PenKind::Thin);
        druck.Frame(page.Left(k) + w / 10, static_cast<int>(page.Y(17.1)), page.Right(k) - w / 10,
                    static_cast<int>(page.Y(17.9)));
        // Inside its box, which stands w/10 within the column.
        page.PutInColumn(k, 17, report.columnGegenpole[column], w / 10 + w / 15, 7, 400);
        // A type that stays readable on one line only when made very small goes on two lines,
        // as "Lage zur" / "Achse" do.
        page.PutInBox(k, k, 18, 20, std::string(MessTypeText(MessType(sheet, column))), w / 20, 700,
                      kAlignCenter, {8, 7, 5});
    }
    // Labels of the computed columns 9 to 13, in the same order as the target thicknesses above.
    static const char* const kComputed[5] = {"FS", "TS1", "TS2", "BS", "DS"};
    for (int i = 0; i < 5; ++i)
        page.Put(page.Mid(9 + i), 18.5, kComputed[i], 8, 700, kAlignCenter);
    page.Put(page.Mid(2), 20, "[km]", 8, 400, kAlignCenter);
    for (int k = 4; k <= 13; ++k)
        page.Put(page.Mid(k), 20, "[cm]", 8, 400, kAlignCenter);

    // 9. body
    const int notation = CKonvert::Notation(work);
    const int firstLine = (pageNumber - 1) * kSheetLinesPerPage;
    // Per row, the last column line drawn through it: an object line keeps its station
    // column, a remark line runs across the whole row.
    std::vector<int> lastColumnLine(kSheetLinesPerPage, 13);
    // Rows after the last line keep the default 13, so empty rows still get every column line.
    for (int k = 0; k < kSheetLinesPerPage; ++k) {
        const int index = firstLine + k;
        if (index >= static_cast<int>(report.lines.size()))
            break;
        const SSheetLine& line = report.lines[static_cast<std::size_t>(index)];
        const double row = kBodyFirst + k;
        if (line.kind == SSheetLine::Kind::Object) {
            const CBLObjekt& object = report.objects[static_cast<std::size_t>(line.index)];
            // Object lines draw column lines only at b1 and b2, leaving the name free across
            // columns 3 to 14.
            lastColumnLine[static_cast<std::size_t>(k)] = 2;
            page.Put(page.Mid(2), row, CKonvert::StationText(object.Station_Anfang, notation), 8, 400,
                     kAlignCenter);
            // The extra spacing applies only to the box text and is reset to 0, because the text
            // writer is shared with every later Put.
            druck.Text().SetSpacing(3 * c);
            page.PutInBox(3, 14, row, row + 1, object.Name, w / 10, 400, kAlignLeft, kBodyFit);
            druck.Text().SetSpacing(0);
            continue;
        }
        const CMessung& measured = report.rows[static_cast<std::size_t>(line.index)];
        // pointRemarks has one entry per row (SheetRows), so line.index selects this row's remark.
        const std::string& remark = report.pointRemarks[static_cast<std::size_t>(line.index)];
        if (line.kind == SSheetLine::Kind::Remark) {
            // A remark line draws no column lines and writes the remark across all 14 columns.
            lastColumnLine[static_cast<std::size_t>(k)] = 0;
            druck.Text().SetSpacing(3 * c);
            page.PutInBox(1, 14, row, row + 1, remark, w / 10, 400, kAlignLeft, kBodyFit);
            druck.Text().SetSpacing(0);
            continue;
        }
        // Only the integer part of the running number prints, right-aligned at the inset right
        // edge of column 1.
        page.Put(b.RightText(1), row, std::to_string(static_cast<int>(measured.LfdNr)), 8, 400, kAlignRight);
        page.Put(page.Mid(2), row, CKonvert::StationText(measured.Station, notation), 8, 400, kAlignCenter);
        page.Put(page.Mid(3), row, measured.LZA, 8, 400, kAlignCenter);
        const SRowValues values = RowValues(sheet, measured);
        for (MessSpalte column : kAll<MessSpalte>)
            page.Put(b.RightText(4 + static_cast<int>(Index(column))), row,
                     CFormatText::Localize(CKonvert::MeasuredValueText(MessWert(measured, column))), 8, 400,
                     kAlignRight);
        for (int i = 0; i < 5; ++i) {
            // Each computed value comes from the row's values with the work and the stored asphalt
            // regulation, and is localized as the measured values are.
            const SComputedValue computed = ComputedRowValue(i, values, work, report.sets.asphalt.stored);
            page.Put(b.RightText(9 + i), row, CFormatText::Localize(computed.text), 8, 400, kAlignRight);
        }
        page.PutInBox(14, 14, row, row + 1, remark, w / 10, 400, kAlignLeft, kBodyFit);
    }

    // 12. ruling of the heading and the body
    const int yTable = static_cast<int>(page.Y(14));
    // Thick lines close the heading at row 14, the body's top at row 21 and the body's end at row
    // 41.
    const int yBodyTop = static_cast<int>(page.Y(kBodyFirst));
    const int yBodyEnd = static_cast<int>(page.Y(bodyEnd));
    druck.SetPen(PenKind::Thick);
    druck.HLine(yTable);
    druck.HLine(yBodyTop);
    druck.HLine(yBodyEnd);
    druck.SetPen(PenKind::Thin);
    for (int r : {15, 16, 20})
        druck.HLine(static_cast<int>(page.Y(r)));
    // Rows 16 and 17 hold the group headings over their columns ("Messstelle" over 1 to 3).
    druck.HLine(static_cast<int>(page.Y(17)), druck.Left(), b[13]);
    for (int k = 1; k <= 13; ++k) {
        // Grouped columns (1 and 2, 4 to 7, 9 to 12) start their right-hand line at row 17, so the
        // group headings above run across them; the other columns start at row 16.
        const bool grouped = k <= 2 || (k >= 4 && k <= 7) || (k >= 9 && k <= 12);
        druck.VLine(b[k], yTable, static_cast<int>(page.Y(15)));
        // The target row holds its label across columns 1 to 8.
        if (k >= 8)
            druck.VLine(b[k], static_cast<int>(page.Y(15)), static_cast<int>(page.Y(16)));
        druck.VLine(b[k], static_cast<int>(page.Y(grouped ? 17 : 16)), yBodyTop);
    }
    druck.SetPen(PenKind::Hair);
    // Hairlines rule all 20 body rows, whether or not a row holds a line; the first row's top is
    // the thick body line, so it gets no hairline.
    for (int k = 0; k < kSheetLinesPerPage; ++k) {
        const int top = static_cast<int>(page.Y(kBodyFirst + k));
        const int bottom = static_cast<int>(page.Y(kBodyFirst + k + 1));
        if (k > 0)
            druck.HLine(top);
        for (int j = 1; j <= lastColumnLine[static_cast<std::size_t>(k)]; ++j)
            druck.VLine(b[j], top, bottom);
    }

    // 10. footnote
    druck.Text().SetSize(8);
    // The footnote comes from the work's special evaluation rule and is drawn only when that rule
    // gives text, offset 10 c from the body's closing line.
    const std::string footnote = SpecialRuleShortText(static_cast<int>(work.SpAuswertung), "* = ", false);
    if (!footnote.empty()) {
        druck.Text().SetSize(8);
        druck.Text().SetWeight(400);
        druck.Text().SetAlign(kAlignLeft);
        druck.Text().Text(x1, static_cast<int>(page.Y(bodyEnd)) - 10 * c, footnote);
    }

    // 11. foot block
    auto labelled = [&](double row, const std::string& label, const std::string& value) {
        // Draws a bold label, then its value two blanks' width to the right; that width is
        // measured in the bold size-8 face the label uses.
        page.Put(x1, row, label, 8, 700, kAlignLeft);
        druck.Text().SetSize(8);
        druck.Text().SetWeight(700);
        const int valueX = x1 + static_cast<int>(std::ceil(druck.Text().Width(label + "  ")));
        page.Put(valueX, row, value, 8, 400, kAlignLeft);
    };
    labelled(bodyEnd + 1, "Prüfergebnis der Funktionskontrolle bestanden:", sheet.PruefOK ? "Ja" : "Nein");
    std::string device = report.deviceRead ? report.device.Geraetetyp : std::string();
    if (report.deviceRead && !report.device.Geraetename.empty())
        device += ", " + report.device.Geraetename;
    labelled(bodyEnd + 2, "Gerätetyp:", device);
    // The counter-pole line is printed only when its text is not blank, and footRow then moves on
    // one row, so the calibration line sits at bodyEnd + 3 or + 4.
    double footRow = bodyEnd + 3;
    if (!Trimmed(report.gegenpolText).empty())
        labelled(footRow++, "Art des Gegenpols:", report.gegenpolText);
    // The device's stored last calibration is used when the device was read and that text is not
    // empty; otherwise the date entered on the sheet is shown.
    const std::string calibration = report.deviceRead && !report.device.Lastcalib.empty()
                                        ? report.device.Lastcalib
                                        : CKonvert::EnteredDateText(sheet.LastKalDate);
    labelled(footRow, "Letze Kalibrierung:", calibration);

    druck.Text().SetSize(8);
    druck.Text().SetWeight(400);
    // Place and date are right-aligned a third of a unit from the right edge, and the bold label
    // ends one blank's width (measured bold) before them.
    const std::string placed = sheet.Ort + ",  den  " + CKonvert::DateText(sheet.aufgestellt_am);
    const int placedX = druck.Right() - w / 3;
    page.Put(placedX, bodyEnd + 1, placed, 8, 400, kAlignRight);
    druck.Text().SetWeight(700);
    page.Put(placedX - static_cast<int>(std::ceil(druck.Text().Width(placed + " "))), bodyEnd + 1,
             "Aufgestellt:", 8, 700, kAlignRight);
    // Signature lines are dotted and lie 0.85 row below their labels at bodyEnd + 3 and + 5, from
    // b13 to a third of a unit before the right edge; the labels end w/10 left of b13.
    if (!options.ohneAGAN) {
        druck.SetPen(PenKind::Dotted);
        const double rows[2] = {bodyEnd + 3.0, bodyEnd + 5.0};
        const char* const labels[2] = {"für den Auftragnehmer:", "für den Auftraggeber:"};
        for (int i = 0; i < 2; ++i) {
            page.Put(b[13] - w / 10, rows[i], labels[i], 8, 700, kAlignRight);
            druck.HLine(static_cast<int>(page.Y(rows[i] + 0.85)), b[13], druck.Right() - w / 3);
        }
    }
}

} // namespace veltrona
