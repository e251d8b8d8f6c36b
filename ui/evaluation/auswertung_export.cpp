/*
 * Writes the evaluation table to a spreadsheet file or to the clipboard. ExportEvaluationFile
 * picks a path through CFileDialogExcel, first as a save dialog and, if that is cancelled, once
 * more as an open dialog. WriteTable then asks before replacing an existing file and hands a
 * CDatei for the path to WriteEvaluationTable under a wait cursor. The clipboard path builds the
 * text with AppendEvaluationClipboard and sets nothing when the application has no clipboard.
 */
#include "ui/evaluation/auswertung_export.h"

#include "core/prompt.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace veltrona {

CFileDialogExcel::CFileDialogExcel(bool save, QWidget* parent) : QFileDialog(parent) {
    setObjectName("CFileDialogExcel");
    setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is asked in WriteTable through the prompt, so the dialog must not ask
    // as well, or the user would be asked twice.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open form may name a file that does not exist yet: it is written then.
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix("csv");
    setNameFilters({"Exceldatei (*.csv)", "Alle Dateien (*)"});
    selectFile("*.csv");
}

namespace {

// The chosen file, or an empty text when the dialog was cancelled.
QString ChooseFile(bool save, QWidget* parent) {
    CFileDialogExcel dialog(save, parent);
    // An accepted dialog with no selected file counts as cancelled, so first() is never called on
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool WriteTable(const CAuswertung& evaluation, const QString& path, IPrompt& prompt) {
    // Only the answer Yes goes on; any other answer leaves the existing file untouched and gives
    // false.
    if (QFileInfo::exists(path) &&
        prompt.AskDestructive("Die Datei existiert bereits. Soll sie überschrieben werden?\n",
                              MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    CDatei file(path.toStdString());
    // The wait cursor lives until the function returns, so it covers the whole write.
    CWaitCursor wait(prompt);
    return WriteEvaluationTable(evaluation, &file, nullptr, prompt);
}

} // namespace

bool ExportEvaluationFile(const CAuswertung& evaluation, IPrompt& prompt, QWidget* parent) {
    QString path = ChooseFile(true, parent);
    // The open dialog's AnyFile mode lets this second chance name a file that does not exist yet.
    if (path.isEmpty())
        path = ChooseFile(false, parent);
    if (path.isEmpty())
        return false;
    return WriteTable(evaluation, path, prompt);
}

void CopyEvaluationToClipboard(const CAuswertung& evaluation) {
    std::string text;
    AppendEvaluationClipboard(evaluation, text);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(text));
}

} // namespace veltrona
