// The evaluation table for spreadsheet programs: 17 columns, three header lines and one
// line per evaluation line of the selected range, written as a semicolon-separated file
// (Windows-1252, CR LF) and as tab-separated clipboard text.
#pragma once

#include <iosfwd>
#include <string>

namespace veltrona {

class CAuswertung;
class CDatei;
class IPrompt;

// The three header lines joined by line feeds; every cell of lines 1 and 2 ends in ";".
std::string EvaluationTableHeader(const CAuswertung& auswertung);
// The body line of evaluation line n: ";" and the object name for an object line, else the
// 17 cells joined by ";". Every "." becomes ",".
std::string EvaluationTableLine(const CAuswertung& auswertung, int n);
// Clipboard form of a text: every ";" a tab, then CR LF.
std::string ClipboardForm(std::string text);

// Adds the header and the body lines of the selected range to file. The header goes in as
// its three lines, so that each of them ends in CR LF on disk.
void AddEvaluationTable(const CAuswertung& auswertung, CDatei& file);
// Writes the same lines to out as a CDatei writes them (Windows-1252, CR LF), one at a time,
// without holding the table in memory. False when the stream failed.
bool WriteEvaluationTable(const CAuswertung& auswertung, std::ostream& out);
// Appends the clipboard form of the header and of every body line of the selected range.
// The text is UTF-8; the user interface hands it to the clipboard as plain text.
void AppendEvaluationClipboard(const CAuswertung& auswertung, std::string& clipboard);

// The table into file (when given, and then written; a failure shows the warning
// "Fehler beim Speichern der Datei" and returns false) and into clipboard (when given).
bool WriteEvaluationTable(const CAuswertung& auswertung, CDatei* file, std::string* clipboard,
                          IPrompt& prompt);

} // namespace veltrona
