// The measurement-sheet editor, the main window's second view: the header data of one sheet
// (station range, column types, counter-poles, device, place, date, remarks) and its rows in
// a grid with undo. The database is written only when the sheet is saved.
#pragma once

#include "edit/sheet_load.h"
#include "ui/view.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace veltrona {

class CDb;
class CGridView;
class CSheetFiguresPanel;
class CSheetGridModel;
class CVeltronaApp;

class CViewAufmass2 : public CView {
    Q_OBJECT
public:
    explicit CViewAufmass2(CVeltronaApp& app, QWidget* parent = nullptr);
    ~CViewAufmass2() override;

    void OnActivate() override;
    bool OnCommand(int id) override;
    QUndoStack* UndoStack() override;
    void OnHauptmenue() override;

    // "OK": saves and returns to the selection unless a printout asked to stay.
    void OnOK();
    // "Abbrechen": asks first when there are unsaved changes.
    void OnCancel();
    // Stores the sheet and its rows; false (with the message shown) when it failed.
    bool Save();

    bool IsModified() const;
    CSheetGridModel& Model() { return *m_model; }
    CGridView& Grid() { return *m_grid; }
    CSheetFiguresPanel& Figures() { return *m_figures; }
    const CAufmassblatt& Sheet() const { return m_sheet; }
    int OperationRow() const { return m_operationRow; }
    // The row operations of the grid's pop-up menu on the operation row (a data row).
    void RunRowCommand(int id, int operationRow);
    int PageCount() const;

private:
    void BuildForm();
    void BuildRowMenu();
    CDb& Db();
    void Load();
    void SizeTypeLists();
    void ShowTypeLists();
    void ShowDevice();
    void ShowCalibrationWarning();
    // 0: no calibration date given (the box unticked, the picker empty and disabled).
    void ShowCalibrationDate(std::int32_t seconds);
    std::int32_t ShownCalibrationDate() const;
    void ShowHint();
    void SetFormModified();
    void OnTypeChosen();
    void OnDeviceChosen();
    void OnStationEdited(bool isStart);
    void FillDown();
    void ClearSelectedCells();
    void PasteBlock();
    void TakeControlValues();
    // The cursor where entry goes on, the grid scrolled to its top left first, and the focus
    // in the grid.
    void PlaceCursor();
    // The status bar: why the current cell is marked, else what the last entry counts as,
    // else the first cell whose text was not taken.
    void ShowCellStatus();
    // The window title with the sheet's number once it has one.
    void ShowTitle();
    // The live figures of the foot, from the rows as they stand.
    void ShowFigures();
    bool RunCommand(int id);
    void PublishCommands();
    void Print(bool preview);
    void BackToSelection();

    CVeltronaApp& m_app;
    CSheetGridModel* m_model = nullptr;
    CGridView* m_grid = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    std::array<QComboBox*, 5> m_types{};
    std::array<QComboBox*, 5> m_poles{};
    QComboBox* m_device = nullptr;
    QLabel* m_hint = nullptr;
    CSheetFiguresPanel* m_figures = nullptr;
    QCheckBox* m_pruefOK = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QLineEdit* m_calibration = nullptr;
    QCheckBox* m_calibrationGiven = nullptr;
    QDateEdit* m_calibrationDate = nullptr;
    QLabel* m_calibrationWarning = nullptr;
    QLineEdit* m_place = nullptr;
    QDateEdit* m_date = nullptr;
    QMenu* m_rowMenu = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;

    SSheetLoad m_load;
    CAufmassblatt m_sheet; // header data; the column types live in the grid's draft
    CGeraetetyp m_deviceRecord;
    bool m_formModified = false;
    bool m_filling = false; // controls are being filled: their signals change nothing
    bool m_stayAfterSave = false;
    bool m_presetStation = true;
    bool m_presetPosition = true;
    int m_operationRow = -1;
    QString m_entryNote; // what the last committed entry counts as, shown until the next move
    int m_movesSinceNote = 0;
};

} // namespace veltrona
