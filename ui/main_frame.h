// The main window: one of the three views at a time, the menus of the visible view, the
// shared tool bar, status bar and keys, the routing of every command to the visible view
// first, then to the main window, then to the application, and the command states those
// three publish shown on the actions in the same order.
#pragma once

#include "ui/persistent_frame.h"
#include "ui/view.h"

#include <QList>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;
class QUndoGroup;
class QUndoStack;

namespace veltrona {

class CVeltronaApp;

class CMainFrame : public CPersistentFrame {
    Q_OBJECT
public:
    using ViewFactory = std::function<CView*(QWidget* parent)>;

    CMainFrame(CVeltronaApp& app, QSettings& profile);
    ~CMainFrame() override;

    // The selection view registers itself when it is made; it is the first view shown.
    void SetSelectionView(CView* view);
    // The sheet editor and the evaluation view come from these factories on the first switch
    // away from the selection view; without one an empty placeholder stands in.
    void SetViewFactory(ViewKind kind, ViewFactory factory);
    // A command the main window takes (the value-list dialogs): without a handler it stays
    // disabled.
    void SetFrameCommand(int id, std::function<void()> handler);

    // The main window's half of SwitchView; a request for the current kind is ignored.
    void SwitchTo(ViewKind kind);
    ViewKind CurrentKind() const { return m_kind; }
    CView* ActiveView() const { return View(m_kind); }
    CView* View(ViewKind kind) const;

    // Routes a command: visible view, main window, application.
    void OnCommand(int id);
    // The state of one of the application's own commands.
    void PublishAppCommand(int id, CommandState state);
    // Shows every command as the visible view, the main window or the application published
    // it; a command nobody takes is disabled.
    void UpdateCommands();
    // The undo histories of the views; the visible view's is the active one, the document's
    // where the visible view has none of its own.
    QUndoGroup& UndoGroup() const { return *m_undoGroup; }
    void SetDocumentHistory(QUndoStack* history);
    // The action of a command (the first one when a command has two menu items).
    QAction* Action(int id) const;
    QList<QAction*> Actions(int id) const;
    // The top-level menus of menu 128, 129 or 130.
    const QList<QMenu*>& Menus(int menuId) const;
    int CurrentMenuId() const { return m_currentMenu; }
    QToolBar* ToolBar() const { return m_toolBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateUndoActions();
    QAction* MenuAction(int id) const;
    void AddView(ViewKind kind, CView* view);
    void ActivateHistoryOf(CView* view);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void InstallMenu(int menuId);
    void CreateOtherViews();
    void PublishFrameCommand(int id, CommandState state);
    void PublishBarStates();
    // Shows command id as its first publisher says.
    void UpdateCommand(int id);
    bool FrameCommand(int id);

    CVeltronaApp& m_app;
    QStackedWidget* m_stack = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<ViewKind, CView*> m_views;
    std::map<ViewKind, ViewFactory> m_factories;
    std::map<int, std::function<void()>> m_frameCommands;
    std::multimap<int, QAction*> m_actions;
    std::map<int, QList<QMenu*>> m_menus;
    CCommandStates m_frameStates;
    CCommandStates m_appStates;
    QUndoGroup* m_undoGroup = nullptr;
    QUndoStack* m_documentHistory = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    ViewKind m_kind = ViewKind::Auswahl;
    int m_currentMenu = 0;
};

} // namespace veltrona
