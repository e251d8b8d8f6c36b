// The dialogs of archive export and import: the file dialogs (the import one with its
// information pane "Datei-Info"), and the name-conflict dialogs 158 and 159; together they
// answer the archive code's questions.
#pragma once

#include "core/prompt.h"
#include "exchange/archive_questions.h"
#include "ui/file_dialog_pane.h"

#include <QDialog>
#include <QFileDialog>
#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace veltrona {

// Save-mode file dialog "Baumaßnahme exportieren" with the button "Exportieren". The archive
// code asks before overwriting, so the dialog does not ask a second time.
class CFileDialogExport : public QFileDialog {
    Q_OBJECT
public:
    CFileDialogExport(const QString& defaultFileName, QWidget* parent = nullptr);
};

// Open-mode file dialog with the button "Importieren" and, below it, the information on the
// chosen file (edit 1209, filled by button 1092 "Datei-Info").
class CFileDialogImport : public CFileDialogWithPane {
    Q_OBJECT
public:
    using InfoText = std::function<std::string(const std::string& path)>;
    // extension "edx" for archives; the levelling import passes "d66" and its own texts.
    CFileDialogImport(const QString& title, const QString& filter, const QString& extension, InfoText info,
                      QWidget* parent = nullptr);
    void ShowFileInfo();
    QString InfoShown() const;

private:
    InfoText m_info;
    QPlainTextEdit* m_infoEdit = nullptr;
};

// Dialog 158: a project of the imported name exists. Result: 0 renamed (NewName), 1 replace,
// 2 cancel, -1 closed otherwise.
class CDialogBMVorhanden : public QDialog {
    Q_OBJECT
public:
    CDialogBMVorhanden(const std::string& name, IPrompt& prompt, QWidget* parent = nullptr);
    int Result() const { return m_result; }
    const std::string& NewName() const { return m_name; }

private:
    void OnRename();
    void OnReplace();

    std::string m_name;
    IPrompt& m_prompt;
    int m_result = -1;
};

// Dialog 159: the new name of the imported project, which must differ from the existing one.
class CDialogBMUmbenennen : public QDialog {
    Q_OBJECT
public:
    CDialogBMUmbenennen(const std::string& name, IPrompt& prompt, QWidget* parent = nullptr);
    std::string NewName() const;
    void accept() override;

private:
    IPrompt& m_prompt;
    QLineEdit* m_existing = nullptr;
    QLineEdit* m_imported = nullptr;
};

class CQtArchiveQuestions : public IArchiveQuestions {
public:
    CQtArchiveQuestions(IPrompt& prompt, QWidget* parent) : m_prompt(prompt), m_parent(parent) {}
    bool ChooseExportFile(const std::string& defaultFileName, std::string& path) override;
    bool ChooseImportFile(std::string& path) override;
    CNameConflictAnswer AskNameConflict(const std::string& name) override;
    MsgAnswer AskImportIncomplete(IPrompt& prompt, const std::string& message) override;
    // The file last chosen for an export.
    const std::string& ChosenPath() const { return m_chosen; }

private:
    std::string m_chosen;
    IPrompt& m_prompt;
    QWidget* m_parent;
};

} // namespace veltrona
