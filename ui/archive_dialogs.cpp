/*
 * Qt dialogs for exporting and importing a Baumaßnahme as an archive file: a save dialog for .edx
 * files, an open dialog with a pane that shows a chosen file's info text, a dialog for a name that
 * already exists, and one for renaming the import. CQtArchiveQuestions runs them for the archive
 * code and turns each outcome into a path and bool, a CNameConflictAnswer or a MsgAnswer. The
 * conflict dialog records its choice as an integer, 0 for rename, 1 for replace and 2 for cancel,
 * which AskNameConflict maps to a choice; renaming opens the rename dialog from inside the
 * conflict dialog.
 */
#include "ui/archive_dialogs.h"

#include "exchange/archive_import.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/text_limit.h"
#include "ui/qt_prompt.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Object name c<id> of a control with resource ID id.
QString Name(int id) {
    return QString("c%1").arg(id);
}

QPushButton* Button(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(Name(id));
    // Without auto-default a focused button does not become the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// --- file dialogs ------------------------------------------------------------------------------

CFileDialogExport::CFileDialogExport(const QString& defaultFileName, QWidget* parent)
    : QFileDialog(parent, QString::fromUtf8("Baumaßnahme exportieren")) {
    setObjectName("CFileDialogExport");
    // Qt's own dialog is used, since setLabelText only affects it.
    setOption(QFileDialog::DontUseNativeDialog);
    // The dialog asks no overwrite question for an existing file.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // A typed name without a suffix gets .edx appended.
    setDefaultSuffix("edx");
    setNameFilters({"Exportdatei (*.edx)", "Alle Dateien (*)"});
    selectFile(defaultFileName);
    setLabelText(QFileDialog::Accept, "Exportieren");
}

// The info callback is stored for ShowFileInfo; the pane with its text box and Datei-Info button
// is handed to the base dialog.
CFileDialogImport::CFileDialogImport(const QString& title, const QString& filter, const QString& extension,
                                     InfoText info, QWidget* parent)
    : CFileDialogWithPane(title, filter, extension, parent), m_info(std::move(info)) {
    setObjectName("CFileDialogImport");
    auto* pane = new QWidget(this);
    pane->setObjectName(QString("dlg%1").arg(res::IDD_FILE_INFO));
    m_infoEdit = MakeTextBox(Name(res::IDC_INFO_TEXT), 7, pane);
    m_infoEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* infoButton = Button("Datei-Info", res::IDC_DATEI_INFO, pane);
    auto* paneLayout = new QHBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_infoEdit, 1);
    paneLayout->addWidget(infoButton, 0, Qt::AlignTop);
    AddPane(pane);
    connect(infoButton, &QPushButton::clicked, this, &CFileDialogImport::ShowFileInfo);
}

// Does nothing while no file is chosen or no info callback was given; otherwise shows the
// callback's text with CRLF line ends turned into LF.
void CFileDialogImport::ShowFileInfo() {
    const QString chosen = ChosenFile();
    if (chosen.isEmpty() || !m_info)
        return;
    m_infoEdit->setPlainText(QString::fromStdString(m_info(chosen.toStdString())).replace("\r\n", "\n"));
}

QString CFileDialogImport::InfoShown() const {
    return m_infoEdit->toPlainText();
}

// --- name conflict ----------------------------------------------------------------------------

CDialogBMVorhanden::CDialogBMVorhanden(const std::string& name, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_name(name), m_prompt(prompt) {
    setObjectName(QString("dlg%1").arg(res::IDD_BM_VORHANDEN));
    setWindowTitle("Namenskonflikt bei Import");
    auto* text =
        new QLabel(QString::fromUtf8("Eine Baumaßnahme mit dem Namen\n\"%1\"\nist bereits vorhanden.\n\n"
                                     "Sie können die zu importierende Baumaßnahme umbenennen,\n"
                                     "die vorhandene Baumaßnahme durch den Import ersetzen\n"
                                     "oder den Import abbrechen.")
                       .arg(QString::fromStdString(name)),
                   this);
    auto* rename = Button("Import umbenennen", res::IDC_IMPORT_UMBENENNEN, this);
    auto* replace = Button("Baumaßnahme ersetzen", res::IDC_BM_ERSETZEN, this);
    auto* cancel = Button("Import abbrechen", res::IDC_IMPORT_ABBRECHEN, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {rename, replace, cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    connect(rename, &QPushButton::clicked, this, &CDialogBMVorhanden::OnRename);
    connect(replace, &QPushButton::clicked, this, &CDialogBMVorhanden::OnReplace);
    // Cancel stores 2 and rejects, while rename and replace accept with 0 and 1.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_result = 2;
        done(QDialog::Rejected);
    });
}

// Cancelling the rename dialog leaves this dialog open to choose again; only a confirmed name
// replaces m_name.
void CDialogBMVorhanden::OnRename() {
    CDialogBMUmbenennen dialog(m_name, m_prompt, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_name = dialog.NewName();
    m_result = 0;
    done(QDialog::Accepted);
}

void CDialogBMVorhanden::OnReplace() {
    // Any answer but Yes to the warning returns to the conflict dialog.
    if (m_prompt.AskDestructive(
            "V O R S I C H T   ! ! !\n\nVor dem Import der neuen Baumaßnahme wird die vorhandene\n"
            "Baumaßnahme komplett aus der Datenbank gelöscht!\n"
            "Alle Daten der vorhandenen Baumaßnahme gehen dabei verloren!\n\n"
            "Sind Sie damit einverstanden?\n",
            MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    m_result = 1;
    done(QDialog::Accepted);
}

CDialogBMUmbenennen::CDialogBMUmbenennen(const std::string& name, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt) {
    setObjectName(QString("dlg%1").arg(res::IDD_BM_UMBENENNEN));
    setWindowTitle(QString::fromUtf8("Baumaßnahme umbenennen"));
    // Both fields start with the existing name, so accepting it unchanged meets the same-name
    // refusal.
    m_existing = new QLineEdit(QString::fromStdString(name), this);
    m_existing->setObjectName(Name(res::IDC_NAME_VORHANDEN));
    m_existing->setReadOnly(true);
    m_imported = new QLineEdit(QString::fromStdString(name), this);
    m_imported->setObjectName(Name(res::IDC_NAME_IMPORT));
    LimitText(m_imported, 255); // the width of the Name column
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName(Name(res::IDOK));
    ok->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("c2");
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialogBMUmbenennen::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Name der vorhandenen Baumaßnahme"), this));
    layout->addWidget(m_existing);
    layout->addWidget(new QLabel(QString::fromUtf8("Name der zu importierenden Baumaßnahme"), this));
    layout->addWidget(m_imported);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

std::string CDialogBMUmbenennen::NewName() const {
    return m_imported->text().toStdString();
}

void CDialogBMUmbenennen::accept() {
    // The length check runs first; a name that passes it is then compared with the existing one,
    // and on a match focus returns to the field.
    if (RefuseTooLongText(m_prompt, this))
        return;
    if (m_imported->text() == m_existing->text()) {
        m_prompt.ShowMessage(
            "Der Name der zu importierenden Baumaßnahme muss sich\nvom Namen der vorhandenen "
            "Baumaßnahme unterscheiden!",
            MsgIcon::None, MsgButtons::Ok);
        m_imported->setFocus();
        return;
    }
    QDialog::accept();
}

// --- the archive code's questions ---------------------------------------------------------------

bool CQtArchiveQuestions::ChooseExportFile(const std::string& defaultFileName, std::string& path) {
    CFileDialogExport dialog(QString::fromStdString(defaultFileName), m_parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toStdString();
    m_chosen = path;
    return true;
}

bool CQtArchiveQuestions::ChooseImportFile(std::string& path) {
    // ArchiveFileInfo supplies the text for the info pane's Datei-Info button.
    CFileDialogImport dialog(
        QString::fromUtf8("Baumaßnahme importieren"), "Importdatei (*.edx)", "edx",
        [](const std::string& file) { return ArchiveFileInfo(file); }, m_parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}

CNameConflictAnswer CQtArchiveQuestions::AskNameConflict(const std::string& name) {
    CDialogBMVorhanden dialog(name, m_prompt, m_parent);
    dialog.exec();
    // Only Rename carries a name; any result other than 0, 1 or 2 counts as Closed.
    switch (dialog.Result()) {
    case 0:
        return {NameConflictChoice::Rename, dialog.NewName()};
    case 1:
        return {NameConflictChoice::Replace, {}};
    case 2:
        return {NameConflictChoice::Cancel, {}};
    default:
        return {NameConflictChoice::Closed, {}};
    }
}

// The box comes from CQtPrompt::MakeBox, whose buttons carry their MsgAnswer in the answer
// property, which the loop below and the result both read.
MsgAnswer CQtArchiveQuestions::AskImportIncomplete(IPrompt&, const std::string& message) {
    auto box = CQtPrompt::MakeBox(message + "\n\nSoll importiert werden, was gelesen wurde?",
                                  MsgIcon::Question, MsgButtons::YesNo, m_parent);
    // Importing a cut-off file is the risky answer: Enter must not choose it.
    for (QAbstractButton* button : box->buttons())
        if (button->property("answer").toInt() == static_cast<int>(MsgAnswer::No))
            box->setDefaultButton(qobject_cast<QPushButton*>(button));
    box->exec();
    // Closing the box without a click, or pressing any button but Yes, yields No.
    const QAbstractButton* clicked = box->clickedButton();
    return clicked && clicked->property("answer").toInt() == static_cast<int>(MsgAnswer::Yes) ? MsgAnswer::Yes
                                                                                              : MsgAnswer::No;
}

} // namespace veltrona
