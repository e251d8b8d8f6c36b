// Dialog 196 "Weitere Einstellungen der Bauleistung": edits a copy of a construction work's
// record (parties, regulations, item numbers, lists, lot size, option bits). OK changes the
// copy only; storing it is the caller's.
#pragma once

#include "core/records.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

namespace veltrona {

class CDb;
class CLotSizeGroup;
class COptionChecks;
class CPartyChoice;

class CDialogBauleistungWeitereEinstellungen : public QDialog {
    Q_OBJECT
public:
    CDialogBauleistungWeitereEinstellungen(CDb& db, const CBauleistung& work, QWidget* parent = nullptr);
    // The record with the choices of OK; unchanged unless OK was pressed.
    const CBauleistung& Result() const { return m_work; }

public slots:
    void accept() override;

private:
    void BuildUi();
    void Load();
    void OnAsphaltChosen();
    // "Neu..." beside every value-list drop-down: a missing entry is made without losing
    // what the dialog holds.
    void AddNewEntryButtons();

    CDb& m_db;
    CBauleistung m_work;
    CPartyChoice* m_ag = nullptr;
    CPartyChoice* m_an = nullptr;
    QComboBox* m_ztva = nullptr;
    QComboBox* m_ztvt = nullptr;
    QComboBox* m_tpd = nullptr;
    QComboBox* m_qsnr = nullptr;
    QComboBox* m_geraetetyp = nullptr;
    QComboBox* m_gegenpol = nullptr;
    QComboBox* m_messmethode = nullptr;
    QWidget* m_newZtvt = nullptr; // follows the state of its drop-down
    QLineEdit* m_kostenstelle = nullptr;
    QLineEdit* m_oz[5] = {};
    CLotSizeGroup* m_lot = nullptr;
    COptionChecks* m_options = nullptr;
};

// Runs the dialog on work; true on OK, with work changed.
bool EditFurtherSettings(CDb& db, CBauleistung& work, QWidget* parent);
// EditFurtherSettings on db, for the button "weitere Einstellungen..." of the construction-work
// dialog.
std::function<bool(CBauleistung& work, QWidget* parent)> FurtherSettingsEditor(CDb& db);

} // namespace veltrona
