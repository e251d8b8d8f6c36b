// The evaluation table for spreadsheets: as a ".csv" file chosen in a file dialog, and as
// text on the clipboard.
#pragma once

#include <QFileDialog>

namespace veltrona {

class CAuswertung;
class IPrompt;

// The file dialog of the spreadsheet file: extension "csv", "*.csv" proposed, read-only
// files hidden. The overwrite question is the program's own, so the dialog does not ask.
class CFileDialogExcel : public QFileDialog {
    Q_OBJECT
public:
    CFileDialogExcel(bool save, QWidget* parent = nullptr);
};

// Asks for the file (a cancelled save dialog offers the choice once more as an open dialog),
// asks before overwriting, and writes the table; a failure shows "Fehler beim Speichern der
// Datei". Gives whether a file was written.
bool ExportEvaluationFile(const CAuswertung& evaluation, IPrompt& prompt, QWidget* parent);

// Puts the table on the clipboard as plain text.
void CopyEvaluationToClipboard(const CAuswertung& evaluation);

} // namespace veltrona
