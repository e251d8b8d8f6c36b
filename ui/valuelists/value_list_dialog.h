// The value-list dialogs: one implementation for all eleven lists and regulation tables.
// The dialog pages through an in-memory copy of the table, lets the user change, add and
// delete entries, refuses what the member's rules forbid, and writes the copy back only on OK.
#pragma once

#include "edit/value_list_draft.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrona {

class CDb;

class CValueListDialog : public QDialog {
    Q_OBJECT
public:
    // dialog: 133, 189, 190, 191, 192, 193, 194, 195, 197, 202 or 203.
    CValueListDialog(CDb& db, int dialog, QWidget* parent = nullptr);
    ~CValueListDialog() override;

    // The shown entry; equal to the entry count while a new entry is being typed.
    int Index() const { return m_index; }
    const IValueListDraft& Draft() const { return *m_draft; }
    // Shows the entry with this ID; false when there is none.
    bool ShowEntryWithId(int id);
    // Starts on a new entry, as "Neu" does, with the focus in its first field.
    void StartNewEntry();
    // The ID of the shown entry; -1 while a new entry is not taken yet. After OK: the entry
    // shown when the list was stored.
    int ShownId() const;

public slots:
    void accept() override;
    void reject() override;

private:
    void BuildButtons(QWidget* fields);
    void Show();
    void UpdateStates();
    // Takes what was typed into the shown entry (or makes a new one of it); false when refused.
    // Leaving a field commits quietly: a refusal is only noted beside the fields, so that no
    // message box takes the keys typed into the next field. Paging, "Neu", "Löschen" and OK
    // commit loudly, with the one message.
    enum class Refusal { Noted, Shown };
    bool Commit(Refusal refusal = Refusal::Shown);
    bool ValidateCurrent();
    void MoveTo(int target);
    void OnNew();
    void OnDelete();
    void DropBlankNewEntries();
    // An entry that "Neu" appended and nobody typed into.
    bool UntouchedNew(int entry) const;
    std::vector<std::string> FieldTexts() const;
    void SetFieldTexts(const std::vector<std::string>& texts);
    void Refuse(const std::string& message, int control, Refusal refusal);
    void ClearNote();
    void FocusControl(int control);

    CDb& m_db;
    std::unique_ptr<IValueListDraft> m_draft;
    const SValueListSpec& m_spec;
    std::vector<QLineEdit*> m_edits; // in field order
    QLabel* m_info1 = nullptr;
    QLabel* m_info2 = nullptr;
    QLabel* m_note = nullptr;     // the reason of the last refusal, until the field changes
    QLineEdit* m_noted = nullptr; // the field it is about, drawn red
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_delete = nullptr;
    int m_index = 0;
    bool m_committing = false; // a message box takes the focus and would commit again
    bool m_closing = false;
};

} // namespace veltrona
