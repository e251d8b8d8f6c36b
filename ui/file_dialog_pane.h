// An open-mode file dialog of the program's own kind (not the platform's) with a pane below
// the file list. The import dialogs put the information or preview of the chosen file there;
// the pane can follow the file as the user moves through the list.
#pragma once

#include <QFileDialog>
#include <QString>

class QPlainTextEdit;

namespace veltrona {

class CFileDialogWithPane : public QFileDialog {
    Q_OBJECT
public:
    // filter: the dialog's own file type, offered before "Alle Dateien (*)"; extension without
    // the dot. The accept button reads "Importieren".
    CFileDialogWithPane(const QString& title, const QString& filter, const QString& extension,
                        QWidget* parent = nullptr);

    // Places the pane as the last row below the standard controls.
    void AddPane(QWidget* pane);
    // The file chosen now; empty when none.
    QString ChosenFile() const;

    // The read-only text box the panes show their text in, lines high.
    static QPlainTextEdit* MakeTextBox(const QString& objectName, int lines, QWidget* parent);

signals:
    // The file under the cursor of the list changed (not sent for folders).
    void fileHighlighted(const QString& path);
};

} // namespace veltrona
