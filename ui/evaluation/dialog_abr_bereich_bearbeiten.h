// CDialogAbrBereichBearbeiten (dialog 176): one billing area of a construction work, its
// client and cost centre, and the measuring points it spans, chosen by running number or by
// station. OK completes missing ends once for review, then stores the area.
#pragma once

#include "core/records.h"
#include "edit/abr_bereich_rules.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;

namespace veltrona {

class CDb;
class CPartyChoice;

class CDialogAbrBereichBearbeiten : public QDialog {
    Q_OBJECT
public:
    // area: the area to change, or a new one (AbrBer_ID -1) of the work; the title says which.
    CDialogAbrBereichBearbeiten(CDb& db, const CBauleistung& work, const CAbrBereich& area,
                                QWidget* parent = nullptr);

    // After OK: the area as stored.
    const CAbrBereich& Area() const { return m_area; }

    void accept() override;

private:
    SAreaEntry Entry() const;
    void ShowEntry(const SAreaEntry& entry);
    void StationLeft(bool start);
    void NumberChosen(bool start);

    CDb& m_db;
    CAbrBereich m_area;
    int m_notation;
    std::vector<SPunktStation> m_points;

    CPartyChoice* m_client = nullptr;
    QLineEdit* m_costCentre = nullptr;
    QComboBox* m_lfdVon = nullptr;
    QComboBox* m_lfdBis = nullptr;
    QLineEdit* m_stationAnfang = nullptr;
    QLineEdit* m_stationEnde = nullptr;
};

} // namespace veltrona
