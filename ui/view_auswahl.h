// The selection view: projects, the construction works of the selected project and the
// measurement sheets of the selected construction work; creating, opening and deleting
// them, the evaluation, and the archive commands.
#pragma once

#include "ui/view.h"

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace veltrona {

class CChangeSet;
class CDb;
class CSelection;
class CSortList;
class CVeltronaApp;

class CViewAuswahl : public CView {
    Q_OBJECT
public:
    CViewAuswahl(CVeltronaApp& app, QWidget* parent = nullptr);

    // Once, when the main window is made: fills the project list and the rest.
    void OnInitialUpdate();
    void OnActivate() override;
    bool OnCommand(int id) override;

    // Fills of the three lists, and the information texts.
    void FillProjectList();
    void FillWorkList();
    void FillSheetList();
    void Refresh();

    // The deletes of the three "Löschen" buttons, each asking first.
    void DeleteProject();
    void DeleteWork();
    void DeleteSheet();

    // Whether a levelling file could be imported into the selected construction work.
    bool CanImportLevelling() const { return m_levellingPossible; }

    // Later parts plug in here; a command without its handler stays disabled.
    using Handler = std::function<void()>;
    void SetExportHandler(std::function<void(int projectId)> handler) {
        m_export = std::move(handler);
        PublishCommands();
    }
    void SetImportHandler(Handler handler) {
        m_import = std::move(handler);
        PublishCommands();
    }
    void SetLevellingHandler(Handler handler) {
        m_levelling = std::move(handler);
        PublishCommands();
    }
    // Prints all sheets of the selected work: with the print dialog, or as a preview.
    void SetPrintHandler(std::function<void(bool preview)> handler) {
        m_print = std::move(handler);
        PublishCommands();
    }

    int SheetCount() const { return m_sheetCount; }
    int WorkCount() const { return m_workCount; }
    const std::string& ProjectInfo() const { return m_projectInfo; }
    const std::string& WorkInfo() const { return m_workInfo; }
    // DS, BS, TS2, TS1, FS: layers of the work that some sheet measures.
    const std::array<bool, 5>& LayersInUse() const { return m_layersInUse; }

private:
    void BuildLayout();
    void ListenToDocument();
    void OnDataChanged(const CChangeSet& changes);
    void OnSelectionMoved(bool projectMoved, bool workMoved);
    void ShowProjectInfo(int projectId);
    void OnProjectSelected();
    void OnWorkSelected(int index);
    // The project and construction-work dialogs of the "Neu" and "Bearbeiten" buttons.
    void OnNewProject();
    void OnEditProject();
    void OnNewWork();
    void OnEditWork();
    void RunWorkDialog(const QString& caption, int projectId, int workId);
    void OnNewSheet();
    void OnEditSheet();
    void OnEvaluation();
    void ShowTexts();
    void UpdateButtons();
    void PublishCommands();
    // The levelling rule reads the work and its scheme: only when they or the selection change.
    void RecomputeLevellingRule();
    CDb& Db();
    CSelection& Selection();

    CVeltronaApp& m_app;
    CSortList* m_projects = nullptr;
    CSortList* m_sheets = nullptr;
    QComboBox* m_works = nullptr;
    QPlainTextEdit* m_projectInfoEdit = nullptr;
    QPlainTextEdit* m_workInfoEdit = nullptr;
    QPushButton* m_evaluationButton = nullptr;
    QPushButton* m_printAllButton = nullptr;
    QPushButton* m_editProjectButton = nullptr;
    QPushButton* m_deleteProjectButton = nullptr;
    QPushButton* m_newWorkButton = nullptr;
    QPushButton* m_editWorkButton = nullptr;
    QPushButton* m_deleteWorkButton = nullptr;
    QPushButton* m_newSheetButton = nullptr;
    QPushButton* m_editSheetButton = nullptr;
    QPushButton* m_deleteSheetButton = nullptr;

    std::string m_projectInfo;
    std::string m_workInfo;
    std::vector<int> m_overdueSheets;      // numbers of the sheets whose calibration is too old
    std::vector<int> m_uncalibratedSheets; // numbers of the sheets without a calibration date
    int m_sheetCount = 0;
    int m_workCount = 0;
    std::array<bool, 5> m_layersInUse{};
    bool m_levellingPossible = false;
    // Set while the view fills its lists: the selection moves it makes then are its own.
    bool m_filling = false;

    std::function<void(int)> m_export;
    Handler m_import;
    Handler m_levelling;
    std::function<void(bool)> m_print;
};

} // namespace veltrona
