// CDialogAusgleich (dialog 147): the compensation of an evaluation with its billing
// thicknesses, two free rows, notes, place and date, automatic or by hand. OK stores the
// construction work with the confirmed compensation; "Druckvorschau" does the same and asks
// for the compensation printout.
#pragma once

#include "core/records.h"
#include "eval/ausgleich.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace veltrona {

class CDb;

class CDialogAusgleich : public QDialog {
    Q_OBJECT
public:
    // work: the evaluated construction work; ausgleich: the compensation record built with
    // the evaluation, which the dialog shows and recomputes on its own copy.
    CDialogAusgleich(CDb& db, const CBauleistung& work, const CAusgleich& ausgleich,
                     QWidget* parent = nullptr);

    // After OK: the construction work as stored.
    const CBauleistung& Work() const { return m_work; }
    // "Druckvorschau" closed the dialog.
    bool PreviewRequested() const { return m_preview; }

    void accept() override;

private:
    struct SRow {
        QLineEdit* soll = nullptr;
        QLineEdit* ist = nullptr;
        QLineEdit* mehr = nullptr;
        QLineEdit* minder = nullptr;
        QLineEdit* abr = nullptr;
    };

    void BuildLayout();
    // Fills every value and note from the record, with the minimum-thickness notes.
    void ShowRecord();
    void Recompute();
    void FreeRowLeft(int row);
    // The record as confirmed: false when a stored thickness is refused (message shown, the
    // field focused).
    bool ReadInput(CAusgleich& record, bool automatic);
    bool OnlyLayerAbove() const;

    CDb& m_db;
    CBauleistung m_work;
    CAusgleich m_record;
    bool m_preview = false;

    EnumArray<AusgleichSchicht, SRow> m_layers;
    std::array<SRow, 2> m_free;
    std::array<QLineEdit*, 2> m_freeName{};
    std::array<QLineEdit*, CAusgleich::kMaxBemerkungen> m_notes{};
    QLineEdit* m_place = nullptr;
    QDateEdit* m_date = nullptr;
    QRadioButton* m_onlyAbove = nullptr;
    QRadioButton* m_allAbove = nullptr;
    QCheckBox* m_automatic = nullptr;
};

} // namespace veltrona
