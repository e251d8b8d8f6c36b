// Dialog 167 "Bemerkungen eingeben": the remark of each measuring point of the evaluation,
// chosen by its number and stored as soon as the edit is left.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace veltrona {

class CAuswertung;
class CDb;

class CDialogBemerkungen : public QDialog {
    Q_OBJECT
public:
    // lastEntry: the entry chosen the last time (-1 for none); it is updated as the user
    // chooses.
    CDialogBemerkungen(CDb& db, CAuswertung& evaluation, int& lastEntry, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnSelect(int entry);
    // Stores the edit's text as the remark of the chosen line, when it changed.
    void StoreEdit();
    QString EntryText(int line) const;

    CDb& m_db;
    CAuswertung& m_evaluation;
    int& m_lastEntry;
    QComboBox* m_combo = nullptr;
    QLineEdit* m_edit = nullptr;
    int m_line = -1; // the line whose remark the edit shows
};

} // namespace veltrona
