/*
 * Uses the non-native form of QFileDialog so that a pane can be added to its grid layout. The
 * dialog turns currentChanged into fileHighlighted for files only.
 */
#include "ui/file_dialog_pane.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace veltrona {

CFileDialogWithPane::CFileDialogWithPane(const QString& title, const QString& filter,
                                         const QString& extension, QWidget* parent)
    : QFileDialog(parent, title) {
    // Only our own dialog takes extra widgets; the platform's would drop the pane.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix(extension);
    setNameFilters({filter, "Alle Dateien (*)"});
    setLabelText(QFileDialog::Accept, "Importieren");
    // Folders and paths that are not files send no signal.
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        if (QFileInfo(path).isFile())
            emit fileHighlighted(path);
    });
}

void CFileDialogWithPane::AddPane(QWidget* pane) {
    // The dialog lays itself out in a grid: the pane becomes its last row.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(pane, grid->rowCount(), 0, 1, grid->columnCount());
}

QString CFileDialogWithPane::ChosenFile() const {
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString{} : chosen.first();
}

QPlainTextEdit* CFileDialogWithPane::MakeTextBox(const QString& objectName, int lines, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The height is the line spacing times lines, plus 12. For example, a spacing of 15 px and 4
    // lines give 72 px.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

} // namespace veltrona
