/*
 * Builds the extra pane of the import file dialog: a fixed-width preview box, with a "Vorschau"
 * button and a place list beside it. It keeps the pane in step with a CMITVorschau. Highlighting a
 * file or pressing the button runs ShowPreview, which loads the file, shows its text and refills
 * the places. Choosing a place selects it in the preview and redraws the text. ShowText caps what
 * is shown by lines or by characters, and PreviewOfChosenFile loads again only when the chosen
 * file is not the one last previewed.
 */
#include "ui/dialogs/file_dialog_import_mit.h"

#include "core/prompt.h"
#include "ui/dialogs/dialog_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace veltrona {

namespace {

// Resource numbers that give the pane and its controls their object names.
constexpr int kPane = 172;
constexpr int kPreviewEdit = 1213;
constexpr int kPreviewButton = 1092;
constexpr int kPlaceLabel = 1220;
constexpr int kPlaceList = 1214;

} // namespace

CFileDialogImportMIT::CFileDialogImportMIT(QWidget* parent)
    : CFileDialogWithPane("MIT Daten importieren", "Messwerte (*.mit)", "mit", parent) {
    setObjectName("CFileDialogImportMIT");
    auto* pane = new QWidget(this);
    pane->setObjectName(QString("dlg%1").arg(kPane));
    m_previewEdit = MakeTextBox(ControlName(kPreviewEdit), 9, pane);
    // The reading lines are columns of fixed width.
    m_previewEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* previewButton = MakeButton("Vorschau", kPreviewButton, pane);
    auto* placeLabel = MakeLabel("Ort:", pane);
    placeLabel->setObjectName(ControlName(kPlaceLabel));
    m_places = MakeList(kPlaceList, pane);
    m_places->setMinimumContentsLength(16);
    // It stays disabled until a loaded file enables the place choice.
    m_places->setEnabled(false);
    auto* side = new QGridLayout;
    side->addWidget(previewButton, 0, 0, 1, 2);
    side->addWidget(placeLabel, 1, 0);
    side->addWidget(m_places, 1, 1);
    side->setRowStretch(2, 1);
    auto* paneLayout = new QHBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_previewEdit, 1);
    paneLayout->addLayout(side);
    AddPane(pane);

    // The casts pick one of the two ShowPreview overloads: the one with a path for the highlight
    // signal, and the one without for the button.
    connect(this, &CFileDialogWithPane::fileHighlighted, this,
            static_cast<void (CFileDialogImportMIT::*)(const QString&)>(&CFileDialogImportMIT::ShowPreview));
    connect(previewButton, &QPushButton::clicked, this,
            static_cast<void (CFileDialogImportMIT::*)()>(&CFileDialogImportMIT::ShowPreview));
    connect(m_places, &QComboBox::activated, this, &CFileDialogImportMIT::SelectPlace);
}

void CFileDialogImportMIT::ShowPreview() {
    const QString chosen = ChosenFile();
    // Without a chosen file the button does nothing.
    if (!chosen.isEmpty())
        ShowPreview(chosen);
}

void CFileDialogImportMIT::ShowPreview(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The path is kept even when the load fails, so PreviewOfChosenFile does not read the same
    // file again.
    m_previewPath = path;
    const bool valid = m_preview.Load(S(path));
    ShowText(m_preview.PreviewText());
    // A file that fails the check shows its notice but leaves the place list from the last valid
    // file in place.
    if (valid) {
        // Blocked so that clearing and refilling the list sends no signals.
        const QSignalBlocker block(m_places);
        m_places->clear();
        for (const std::string& place : m_preview.PlaceChoices())
            m_places->addItem(Q(place));
        m_places->setEnabled(m_preview.PlaceChoiceEnabled());
    }
    QApplication::restoreOverrideCursor();
}

void CFileDialogImportMIT::SelectPlace(int index) {
    // Index -1 comes from an empty list, and there is nothing to select.
    if (index < 0)
        return;
    m_preview.SelectPlace(static_cast<std::size_t>(index));
    ShowText(m_preview.PreviewText());
}

void CFileDialogImportMIT::ShowText(const std::string& text) {
    QString shown = Q(text);
    // Lines are counted on line feeds alone.
    shown.replace("\r\n", "\n");
    int lines = 0;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i] == '\n' && ++lines == kPreviewLines) {
            cut = i + 1;
            break;
        }
    if (cut >= 0 && cut < shown.size()) {
        // The line feeds after the 500th. For example, 620 feeds give 120 more lines; a last line
        // without a feed is not counted.
        const qsizetype hidden = shown.count('\n') - kPreviewLines;
        shown.truncate(cut);
        shown += QString::fromUtf8("… Die Vorschau zeigt die ersten %1 Zeilen; %2 weitere Zeilen sind nicht "
                                   "angezeigt.")
                     .arg(kPreviewLines)
                     .arg(hidden);
    } else if (shown.size() > kPreviewCharacters) {
        shown.truncate(kPreviewCharacters);
        shown +=
            QString::fromUtf8("\n… Die Vorschau ist nach %1 Zeichen abgeschnitten.").arg(kPreviewCharacters);
    }
    m_previewEdit->setPlainText(shown);
}

QString CFileDialogImportMIT::PreviewShown() const {
    return m_previewEdit->toPlainText();
}

CMITVorschau& CFileDialogImportMIT::PreviewOfChosenFile() {
    const QString chosen = ChosenFile();
    // Loads again only when the chosen file is not the one last previewed.
    if (chosen != m_previewPath)
        ShowPreview(chosen);
    return m_preview;
}

} // namespace veltrona
