// CDialogAbrBereich (dialog 173): the billing areas of a construction work, to create, change
// or delete, and to choose the one the evaluation is restricted to.
#pragma once

#include "core/records.h"
#include "ui/sort_list.h"

#include <QDialog>
#include <vector>

class QPushButton;

namespace veltrona {

class CDb;

// The list of billing areas: running numbers and stations of both ends, client, cost centre.
class CListAbrBereiche : public CSortList {
    Q_OBJECT
public:
    explicit CListAbrBereiche(QWidget* parent = nullptr);
    void Fill(CDb& db, const std::vector<CAbrBereich>& areas, int notation);
};

class CDialogAbrBereich : public QDialog {
    Q_OBJECT
public:
    // shownArea: the area the evaluation shows now (selected in the list), -1 for none.
    CDialogAbrBereich(CDb& db, const CBauleistung& work, int shownArea, QWidget* parent = nullptr);

    // After OK: the chosen area.
    int SelectedArea() const { return m_selected; }

    void accept() override;

private:
    void Reload(int selectId);
    void NewArea();
    void ChangeArea();
    void DeleteArea();
    void UpdateButtons();

    CDb& m_db;
    CBauleistung m_work;
    int m_selected = -1;
    CListAbrBereiche* m_list = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace veltrona
