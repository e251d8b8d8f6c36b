// The project dialog: name, contractor and client (the defaults for the project's
// construction works) with their address lines, internal remarks and cost centre.
#pragma once

#include "core/records.h"
#include "ui/open_targets.h"

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace veltrona {

class CDb;
class CVeltronaApp;

class CDialogBaumassnahme : public QDialog {
    Q_OBJECT
public:
    // projectId -1: a new project.
    CDialogBaumassnahme(CDb& db, const QString& caption, int projectId, QWidget* parent = nullptr);

    // Checks the input and stores the project; the dialog closes only when both succeed.
    void accept() override;
    // The project as stored after OK (a new one with its ID).
    const CBaumassnahme& Project() const { return m_project; }

private:
    void BuildLayout();
    void FillLists();
    void FillContractors();
    void FillClients();
    void ShowContractorLines();
    void ShowClientLines();
    // The first failing check's message (the focus is put on its field), or empty.
    std::string CheckInput();
    bool Store();

    CDb& m_db;
    CBaumassnahme m_project;
    bool m_isNew;
    QLineEdit* m_name = nullptr;
    QComboBox* m_contractor = nullptr;
    QLineEdit* m_contractorLine2 = nullptr;
    QLineEdit* m_contractorLine3 = nullptr;
    QComboBox* m_client = nullptr;
    QLineEdit* m_clientLine2 = nullptr;
    QLineEdit* m_clientLine3 = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QLineEdit* m_costCentre = nullptr;
};

// "dialog:138[:PROJECT]": the dialog of a project, or of a new one without an ID.
OpenedTarget OpenProjectDialog(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
