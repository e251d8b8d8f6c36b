// The construction-work dialog: name, scheme, stationing and notation, the layer build-up
// with target thicknesses, the objects, remarks; the device-file import and the data-sheet
// preview start here. Objects are edited on the dialog's copy and stored with the work.
#pragma once

#include "core/records.h"
#include "edit/work_checks.h"
#include "ui/open_targets.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veltrona {

class CDb;
class CFieldFocus;
class CListObjekte;
class CVeltronaApp;

class CDialogBauleistung : public QDialog {
    Q_OBJECT
public:
    // Layers in use, in the order DS, BS, TS2, TS1, FS: a sheet of the work measures them.
    using LayersInUse = std::array<bool, 5>;
    // The further settings of the work (dialog 196): changes the copy, true on OK.
    using FurtherSettings = std::function<bool(CBauleistung& work, QWidget* parent)>;

    // workId -1: a new construction work of the project projectId.
    CDialogBauleistung(CDb& db, const QString& caption, int projectId, int workId, const LayersInUse& inUse,
                       QWidget* parent = nullptr);

    // Enables "weitere Einstellungen..." with the dialog that edits them.
    void SetFurtherSettings(FurtherSettings settings);

    // Checks the input in its order and stores the work with its objects, without closing.
    bool ValidateAndStore();
    // Object changes live in the dialog until they are stored: "Abbrechen" drops them.
    void accept() override;

    // "Druckvorschau" closed the dialog: the caller previews the data sheet.
    bool DataSheetRequested() const { return m_dataSheetRequested; }
    // The work as last stored; its ID is -1 while a new work was never stored (a device-file
    // import stores it even when the dialog is cancelled afterwards).
    const CBauleistung& Work() const { return m_work; }
    const std::vector<CBLObjekt>& Objects() const { return m_objects; }

private:
    void LoadWork(int projectId, int workId);
    void BuildLayout();
    void FillControls();
    void FillSchemes();
    void FillMaterials();
    void FillObjects();
    void AdjustLayerControls();
    void ShowStations();
    int Notation() const;
    std::string SchemeText() const;
    LayerMaterials Materials() const;

    bool OnStationLeft(QLineEdit* edit, const QString& previous);
    void OnNotation(bool plus);
    void OnStationFormat(bool profile);
    void EnableStationControls();
    void OnNewObject();
    void OnEditObject();
    void OnDeleteObject();
    void OnFurtherSettings();
    void OnImportDeviceFile();
    void OnDataSheet();

    WorkInput Input() const;
    void FocusField(WorkField field);
    void TakeInput(const WorkCheck& check, CBauleistung& work) const;
    bool Warn(const std::string& text);

    CDb& m_db;
    CBauleistung m_work;
    bool m_isNew = true;
    bool m_hasSheets = false;
    LayersInUse m_inUse{};
    std::vector<CBLObjekt> m_objects;
    std::string m_referenceName; // a changed name is checked against the other works
    bool m_dataSheetRequested = false;
    FurtherSettings m_furtherSettings;

    CFieldFocus* m_focus = nullptr;
    QLineEdit* m_projectName = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_scheme = nullptr;
    QComboBox* m_arrangement = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_spacing = nullptr;
    QRadioButton* m_km = nullptr;
    QRadioButton* m_profile = nullptr;
    QRadioButton* m_plus = nullptr;
    QRadioButton* m_decimal = nullptr;
    QRadioButton* m_ascending = nullptr;
    QRadioButton* m_descending = nullptr;
    // DS, BS, TS1, TS2, FS
    std::array<QComboBox*, 5> m_materials{};
    std::array<QLineEdit*, 5> m_targets{};
    QCheckBox* m_roughnessGiven = nullptr;
    QLineEdit* m_roughness = nullptr;
    QComboBox* m_special = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_redBar = nullptr;
    CListObjekte* m_objectList = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QPushButton* m_furtherButton = nullptr;
};

// "dialog:187:WORK": the dialog of a construction work, its project and the work selected as
// the selection view would.
OpenedTarget OpenWorkDialog(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
