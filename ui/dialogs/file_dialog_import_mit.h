// The file dialog of the device-file import: below the file list the preview of the chosen
// file (its reading lines, or the wrong-format notice) and the list of its places; choosing a
// place previews and selects that place's readings.
#pragma once

#include "exchange/mit_vorschau.h"
#include "ui/file_dialog_pane.h"

class QComboBox;
class QPlainTextEdit;

namespace veltrona {

class CFileDialogImportMIT : public CFileDialogWithPane {
    Q_OBJECT
public:
    // The preview shows at most this many lines, so a huge file does not stall the dialog.
    static constexpr int kPreviewLines = 500;
    static constexpr int kPreviewCharacters = 100000;

    explicit CFileDialogImportMIT(QWidget* parent = nullptr);

    // Reads the file and shows its preview and places ("Vorschau", and when the file changes).
    void ShowPreview(const QString& path);
    void ShowPreview();
    // The place choice: 0 "alle Orte", n the n-th place.
    void SelectPlace(int index);
    QString PreviewShown() const;

    // The readings of the file chosen when the dialog closed (read again if the preview
    // showed another file); its validity flag is that file's device-file check.
    CMITVorschau& PreviewOfChosenFile();

private:
    void ShowText(const std::string& text);

    CMITVorschau m_preview;
    QString m_previewPath;
    QPlainTextEdit* m_previewEdit = nullptr;
    QComboBox* m_places = nullptr;
};

} // namespace veltrona
