// Dialog 143 "Standardwerte vorgeben": the defaults of new construction works and printouts
// (table Standard), stored on OK.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace veltrona {

class CDb;
class CLotSizeGroup;
class COptionChecks;
class CPartyChoice;

// Edits the defaults record and stores it itself on OK, through StoreDefaults in accept.
class CDialogStandard : public QDialog {
    Q_OBJECT
public:
    // dbFolder is shown read-only.
    CDialogStandard(CDb& db, const QString& dbFolder, QWidget* parent = nullptr);

public slots:
    // Parses the area, copies every control into a copy of the stored defaults and stores it. On
    // any failure the dialog stays open.
    void accept() override;

private:
    void BuildUi(const QString& dbFolder);
    void Load();
    void OnAsphaltChosen();
    void OnSpecialRuleChosen();
    // With tied, selects ztvtId and disables the ZTV T list; with false, it only re-enables the
    // list.
    void TieZTVT(bool tied, int ztvtId);

    // Used from construction until accept, so the database object must outlive the dialog.
    CDb& m_db;
    CPartyChoice* m_ag = nullptr;
    CPartyChoice* m_an = nullptr;
    QComboBox* m_ztva = nullptr;
    QComboBox* m_ztvt = nullptr;
    QComboBox* m_tpd = nullptr;
    QComboBox* m_qsnr = nullptr;
    QComboBox* m_waehrung = nullptr;
    QComboBox* m_ort = nullptr;
    QComboBox* m_geraetetyp = nullptr;
    QComboBox* m_messmethode = nullptr;
    QComboBox* m_special = nullptr;
    QRadioButton* m_oneLayer = nullptr;     // 1171
    QRadioButton* m_allLayers = nullptr;    // 1172
    QRadioButton* m_areaTyped = nullptr;    // 1173
    QRadioButton* m_areaComputed = nullptr; // 1174
    QRadioButton* m_priceRatio = nullptr;   // 1202
    QRadioButton* m_priceSum = nullptr;     // 1203
    CLotSizeGroup* m_lot = nullptr;
    QCheckBox* m_auswAG = nullptr;
    QCheckBox* m_auswAN = nullptr;
    QCheckBox* m_aufmKopf = nullptr;
    QCheckBox* m_aufmAGAN = nullptr;
    COptionChecks* m_options = nullptr;
};

} // namespace veltrona
