/*
 * Builds the 17-column evaluation table from a CAuswertung. EvaluationTableHeader forms three
 * header lines whose wording depends on which base courses the work has and on its layer
 * structure. EvaluationTableLine forms one body line per evaluation line. ForEachTableLine hands
 * the header lines, split at line feeds, and then the body lines of the range First to Last to a
 * callback, which is shared by the file and stream outputs. The clipboard output converts the
 * joined header in one piece instead.
 */
#include "exchange/auswertung_table.h"

#include "core/mix_tables.h"
#include "core/prompt.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "exchange/datei.h"

#include <algorithm>
#include <array>

namespace veltrona {
namespace {

// Sets both the numbering "1" to "17" of the third header line and the size of the cell array of a
// body line.
constexpr int kTableColumns = 17;

// A base course heads its column as "Tragdeck-" when the mix is a Tragdeckschicht.
const char* BaseCourseWord(int mixId) {
    // The returned text carries its own separator, so the caller appends it as one whole cell.
    return TragschichtKindOf(mixId) == kTSKindTDS ? "Tragdeck-;" : "Asphalttrag-;";
}

// Surface and binder course on no or an asphalt base course.
bool DeckeOnBase(const CAuswertung& a) {
    return a.Schichtaufbau() == 4 || a.Schichtaufbau() == 11;
}

// A separator or line end inside a text would split its cell or its line in the spreadsheet;
// such characters become blanks.
std::string CellText(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ';' || c == '\t' || c == '\r' || c == '\n'; },
        ' ');
    return text;
}

void ReplaceDots(std::string& line) {
    std::replace(line.begin(), line.end(), '.', ',');
}

} // namespace

std::string EvaluationTableHeader(const CAuswertung& a) {
    const CBauleistung& work = a.Bauleistung();
    const bool ts1 = IsLayerSet(work.Tragschicht_ID);
    const bool ts2 = IsLayerSet(work.Tragschicht2_ID);
    const bool deckeOnBase = DeckeOnBase(a);

    std::string line1 = "Station bzw.;Messpunkt;;Fundations-;";
    // Without a first base course column 5 stays an empty cell. Column 6 always takes the word for
    // the mix of Tragschicht2_ID.
    line1 += ts1 ? BaseCourseWord(work.Tragschicht_ID) : ";";
    line1 += BaseCourseWord(work.Tragschicht2_ID);
    line1 += "Binder-;Deck-;Decke;";
    line1 += deckeOnBase ? "Decke +;" : "Deckschicht +;";
    line1 += "Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;";

    std::string line2 = "[km]; Nr.;Ort;schicht [cm];";
    // Column 5 reads "schicht 1[cm]" only when both base courses are set, "schicht[cm]" with the
    // first alone, and is empty without it.
    line2 += ts1 ? (ts2 ? "schicht 1[cm];" : "schicht[cm];") : ";";
    line2 += ts1 ? "schicht 2 [cm];" : "schicht [cm];";
    line2 += "schicht [cm];schicht [cm];";
    line2 += deckeOnBase ? "6 + 7 [cm];" : " [cm];";
    line2 +=
        "Tragschicht [cm];;Bestand [m];Deckbuch [m];Decke [m];Frässchicht [m];STS/FSS [m];zur Achse [m];";

    std::string line3;
    for (int column = 1; column <= kTableColumns; ++column) {
        if (column > 1)
            line3 += ';';
        line3 += CKonvert::Int(column);
    }
    return line1 + '\n' + line2 + '\n' + line3;
}

std::string EvaluationTableLine(const CAuswertung& a, int n) {
    // There is no bounds check here, so callers keep n below Count().
    const CAuswertungszeile& line = a.Zeilen()[static_cast<std::size_t>(n)];
    std::string text;
    if (line.Objekt) {
        // An object line has an empty first column and only its name in the second.
        text = ";" + CellText(line.ObjektName.Str());
    } else {
        // The station comes from the line that LineIndexWithStation(n) names, which need not be n.
        // For example, 1.25 becomes "1.250" and, after ReplaceDots, "1,250".
        const double station = a.Zeilen()[static_cast<std::size_t>(a.LineIndexWithStation(n))].StationWert;
        const std::array<std::string, kTableColumns> cells = {
            CKonvert::Fixed(station, 3),
            line.Nummer.Str(),
            CellText(line.LZA.Str()),
            a.Text(line, AuswSpalte::FS),
            a.Text(line, AuswSpalte::TS1),
            a.Text(line, AuswSpalte::TS2),
            a.Text(line, AuswSpalte::BS),
            a.Text(line, AuswSpalte::DS),
            a.Text(line, AuswSpalte::Decke),
            a.Text(line, AuswSpalte::DeckeTS),
            CellText(line.Bemerkung.Str()),
            line.Hoehe(0),
            line.Hoehe(1),
            line.Hoehe(2),
            line.Hoehe(3),
            line.Hoehe(4),
            line.LageZurAchse(),
        };
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += ';';
            text += cells[i];
        }
    }
    // The replacement covers every cell, texts included: a remark "km 1.2" comes out as "km 1,2".
    ReplaceDots(text);
    return text;
}

std::string ClipboardForm(std::string text) {
    std::replace(text.begin(), text.end(), ';', '\t');
    text += "\r\n";
    return text;
}

namespace {

// Every line of the file in order: the header as its three lines, then the body lines of the
// selected range. Stops when onLine returns false.
template <class OnLine> bool ForEachTableLine(const CAuswertung& a, OnLine&& onLine) {
    const std::string header = EvaluationTableHeader(a);
    std::size_t start = 0;
    // For a header "a\nb\nc" the loop passes "a" and "b", and the call after it passes "c".
    for (std::size_t end = header.find('\n'); end != std::string::npos; end = header.find('\n', start)) {
        if (!onLine(header.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    if (!onLine(header.substr(start)))
        return false;
    // The range is also bounded by Count(), so a Last() past the end stops at the last line.
    for (int n = a.First(); n <= a.Last() && n < a.Count(); ++n)
        if (!onLine(EvaluationTableLine(a, n)))
            return false;
    return true;
}

} // namespace

void AddEvaluationTable(const CAuswertung& a, CDatei& file) {
    ForEachTableLine(a, [&file](std::string line) {
        file.AddLine(std::move(line));
        return true;
    });
}

bool WriteEvaluationTable(const CAuswertung& a, std::ostream& out) {
    // Stops at the first line whose write fails and returns false.
    return ForEachTableLine(a, [&out](const std::string& line) { return WriteDateiLine(out, line); });
}

void AppendEvaluationClipboard(const CAuswertung& a, std::string& clipboard) {
    // The header goes in as one text, so only its end gets CR LF; its inner breaks stay line
    // feeds.
    clipboard += ClipboardForm(EvaluationTableHeader(a));
    for (int n = a.First(); n <= a.Last() && n < a.Count(); ++n)
        clipboard += ClipboardForm(EvaluationTableLine(a, n));
}

bool WriteEvaluationTable(const CAuswertung& a, CDatei* file, std::string* clipboard, IPrompt& prompt) {
    // Stays true when no file is given. The clipboard is filled even after a failed file write.
    bool written = true;
    if (file) {
        AddEvaluationTable(a, *file);
        std::string error;
        written = file->Write(&error);
        if (!written)
            prompt.ShowMessage(error.empty() ? std::string("Fehler beim Speichern der Datei")
                                             : "Fehler beim Speichern der Datei\n" + error,
                               MsgIcon::Warning);
    }
    if (clipboard)
        AppendEvaluationClipboard(a, *clipboard);
    return written;
}

} // namespace veltrona
