/*
 * Builds the main window from resource tables and routes commands and their states. Each command
 * text gets an action, kept in m_actions by id together with any alias menu items. Menus, tool bar
 * and keys all trigger OnCommand, which offers the id to the active view, then the frame, then the
 * application. UpdateCommand shows on every action of an id the first state published by the view,
 * the frame or the application. A stacked widget holds the views; SwitchTo shows one and installs
 * its menu, and an undo group follows the visible view's history.
 */
#include "ui/main_frame.h"

#include "resources/app_texts.h"
#include "resources/command_texts.h"
#include "resources/menus.h"
#include "ui/placeholder_view.h"
#include "ui/step_actions.h"
#include "ui/toolbar_icons.h"
#include "ui/veltrona_app.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <span>

namespace veltrona {

namespace {

QString StatusPart(const char* prompt) {
    // The prompt's first line, trimmed, is the status text, and TipPart gives everything after
    // that line. Example: "A\nB" gives status "A" and tip "B"; a prompt with no line break gives
    // an empty tip.
    return QString::fromUtf8(prompt).section('\n', 0, 0).trimmed();
}
QString TipPart(const char* prompt) {
    return QString::fromUtf8(prompt).section('\n', 1);
}

// Name, texts and key of a command's action.
void Describe(QAction* action, const res::CommandText& command) {
    // The name and the commandId property carry the id, so the alias items made in CreateMenus
    // copy them.
    action->setObjectName(QString("cmd%1").arg(command.id));
    action->setProperty("commandId", command.id);
    action->setText(QString::fromUtf8(*command.menuText ? command.menuText : ""));
    action->setStatusTip(StatusPart(command.prompt));
    action->setToolTip(TipPart(command.prompt));
    // Only a non-empty shortcut is set, and it is read in the portable key text form.
    if (*command.shortcut)
        action->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut), QKeySequence::PortableText));
}

} // namespace

CMainFrame::CMainFrame(CVeltronaApp& app, QSettings& profile) : CPersistentFrame(profile), m_app(app) {
    setObjectName("CMainFrame");
    setWindowTitle(CVeltronaApp::Caption(QString::fromUtf8(res::kTitleAuswahl)));
    m_stack = new QStackedWidget(this);
    setCentralWidget(m_stack);
    // The order matters. CreateMenus looks up the actions that CreateActions and CreateUndoActions
    // make, the tool bar uses them too, and PublishBarStates needs both bars.
    CreateActions();
    CreateUndoActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    InstallMenu(res::IDR_MAINFRAME);
    PublishFrameCommand(res::ID_SPEICHERN, CommandState{});
    // ID_HAUPTMENUE starts off, since the Auswahl view comes first; SwitchTo turns it on for the
    // other kinds.
    PublishFrameCommand(res::ID_HAUPTMENUE, CommandState{false, false});
    PublishBarStates();
    resize(1100, 760); // the default size when the profile holds no placement
}

CMainFrame::~CMainFrame() {
    // The views go first, while the window that shows their command states is still whole.
    delete m_stack;
}

void CMainFrame::CreateActions() {
    for (const res::CommandText& command : res::kCommandTexts) {
        auto* action = new QAction(this);
        Describe(action, command);
        action->setCheckable(command.checkable);
        action->setIcon(ToolbarIcon(command.id));
        // Icons show in the tool bar only.
        action->setIconVisibleInMenu(false);
        // Keys work in every view, whichever menu is installed.
        addAction(action);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // m_actions can hold several actions under one id; CreateMenus adds aliases under the same
        // id.
        m_actions.emplace(id, action);
    }
}

void CMainFrame::CreateUndoActions() {
    // Undo and redo act on the visible view's history; without one they stay disabled. They are
    // not routed like the other commands: the group enables them and names the step.
    m_undoGroup = new QUndoGroup(this);
    m_undoAction = m_undoGroup->createUndoAction(this);
    m_redoAction = m_undoGroup->createRedoAction(this);
    const std::pair<QAction*, const res::CommandText*> actions[] = {{m_undoAction, &res::kUndoText},
                                                                    {m_redoAction, &res::kRedoText}};
    for (const auto& [action, command] : actions) {
        Describe(action, *command);
        // With no step the plain text is shown; the signals below insert the step's name whenever
        // the active history changes.
        action->setText(StepActionText(*command, {}));
        addAction(action);
    }
    connect(m_undoGroup, &QUndoGroup::undoTextChanged, m_undoAction,
            [this](const QString& step) { m_undoAction->setText(StepActionText(res::kUndoText, step)); });
    connect(m_undoGroup, &QUndoGroup::redoTextChanged, m_redoAction,
            [this](const QString& step) { m_redoAction->setText(StepActionText(res::kRedoText, step)); });
    // The second common key of redo.
    m_redoAction->setShortcuts({m_redoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

QAction* CMainFrame::MenuAction(int id) const {
    // Menus take undo and redo from the group; any other id is looked up in m_actions.
    if (id == res::ID_EDIT_UNDO)
        return m_undoAction;
    if (id == res::ID_EDIT_REDO)
        return m_redoAction;
    return Action(id);
}

void CMainFrame::CreateMenus() {
    const std::pair<int, std::span<const res::MenuEntry>> menus[] = {
        {res::IDR_MAINFRAME, res::kMenuAuswahl},
        {res::IDR_AUSWERTUNG, res::kMenuAuswertung},
        {res::IDR_AUFMASS, res::kMenuAufmass},
    };
    // Each table is flat. Popup opens a menu, nested under the open one or at top level when none
    // is open, and End closes it. Separators and items go into the innermost open menu, so the
    // entries must nest properly.
    for (const auto& [menuId, entries] : menus) {
        QList<QMenu*> stack;
        QList<QMenu*>& topLevel = m_menus[menuId];
        for (const res::MenuEntry& entry : entries) {
            switch (entry.kind) {
            case res::MenuEntry::Popup: {
                auto* menu = new QMenu(QString::fromUtf8(entry.text), this);
                menu->setObjectName(QString("menu%1_%2").arg(menuId).arg(topLevel.size()));
                if (stack.isEmpty())
                    topLevel.append(menu);
                else
                    stack.last()->addMenu(menu);
                stack.append(menu);
                break;
            }
            case res::MenuEntry::End:
                stack.removeLast();
                break;
            case res::MenuEntry::Separator:
                stack.last()->addSeparator();
                break;
            case res::MenuEntry::Item: {
                QAction* action = MenuAction(entry.id);
                // An item with its own text gets an alias with the same id, status tip and
                // checkability but no shortcut or icon. It is registered in m_actions so that
                // state updates reach it.
                if (entry.text) {
                    // A second menu item of the same command: its own action, same number.
                    auto* alias = new QAction(QString::fromUtf8(entry.text), this);
                    alias->setObjectName(action->objectName());
                    alias->setProperty("commandId", entry.id);
                    alias->setStatusTip(action->statusTip());
                    alias->setCheckable(action->isCheckable());
                    const int id = entry.id;
                    connect(alias, &QAction::triggered, this, [this, id] { OnCommand(id); });
                    m_actions.emplace(entry.id, alias);
                    action = alias;
                }
                stack.last()->addAction(action);
                break;
            }
            }
        }
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(QString::fromUtf8("Symbolleiste"), this);
    m_toolBar->setObjectName("toolbar128");
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const int id : res::kToolBar) {
        // An id of 0 in the tool bar table adds a separator.
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // The tool bar's own context menu hides it as well.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::PublishBarStates);
}

void CMainFrame::CreateStatusBar() {
    auto* idle = new QLabel(QString::fromUtf8(res::kIdleText), this);
    idle->setObjectName("statusIdle");
    statusBar()->addWidget(idle, 1);
    // The platform tells no lock state to a portable program: the indicators stay greyed.
    for (const auto& [id, text] : {std::pair{res::ID_INDICATOR_CAPS, res::kIndicatorCaps},
                                   std::pair{res::ID_INDICATOR_NUM, res::kIndicatorNum}}) {
        auto* indicator = new QLabel(QString::fromUtf8(text), this);
        indicator->setObjectName(QString("s%1").arg(id));
        indicator->setEnabled(false);
        indicator->setAlignment(Qt::AlignCenter);
        // Wide enough for "NUM" plus a margin, so the labels keep a steady width.
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance("NUM") + 12);
        statusBar()->addPermanentWidget(indicator);
    }
}

QAction* CMainFrame::Action(int id) const {
    const auto it = m_actions.find(id);
    // Returns one action for the id, or null; Actions returns all of them, aliases included.
    return it == m_actions.end() ? nullptr : it->second;
}

QList<QAction*> CMainFrame::Actions(int id) const {
    QList<QAction*> actions;
    for (auto [it, end] = m_actions.equal_range(id); it != end; ++it)
        actions.append(it->second);
    return actions;
}

const QList<QMenu*>& CMainFrame::Menus(int menuId) const {
    // The static empty list keeps the returned reference valid for an unknown id.
    static const QList<QMenu*> none;
    const auto it = m_menus.find(menuId);
    return it == m_menus.end() ? none : it->second;
}

void CMainFrame::InstallMenu(int menuId) {
    // Installing the menu that is already in place is skipped.
    if (m_currentMenu == menuId)
        return;
    // The menus stay alive: only the bar's entries change.
    menuBar()->clear();
    for (QMenu* menu : Menus(menuId))
        menuBar()->addMenu(menu);
    m_currentMenu = menuId;
}

void CMainFrame::AddView(ViewKind kind, CView* view) {
    m_views[kind] = view;
    m_stack->addWidget(view);
    // Only the visible view's states are shown; the others are applied when it is switched to.
    connect(view, &CView::commandStateChanged, this, [this, view](int id) {
        if (view == ActiveView())
            UpdateCommand(id);
    });
    // A view without its own history falls back to the document's in ActivateHistoryOf.
    if (QUndoStack* history = view->UndoStack())
        m_undoGroup->addStack(history);
}

void CMainFrame::SetDocumentHistory(QUndoStack* history) {
    m_documentHistory = history;
    m_undoGroup->addStack(history);
    // Reactivates so that a view without its own stack gets the document history now that it
    // exists.
    ActivateHistoryOf(ActiveView());
}

void CMainFrame::ActivateHistoryOf(CView* view) {
    QUndoStack* own = view ? view->UndoStack() : nullptr;
    m_undoGroup->setActiveStack(own ? own : m_documentHistory);
}

void CMainFrame::SetSelectionView(CView* view) {
    AddView(ViewKind::Auswahl, view);
    m_stack->setCurrentWidget(view);
    ActivateHistoryOf(view);
    UpdateCommands();
}

void CMainFrame::SetViewFactory(ViewKind kind, ViewFactory factory) {
    m_factories[kind] = std::move(factory);
}

void CMainFrame::SetFrameCommand(int id, std::function<void()> handler) {
    m_frameCommands[id] = std::move(handler);
    // Publishing here refreshes the id's actions as soon as a handler is registered.
    PublishFrameCommand(id, CommandState{});
}

CView* CMainFrame::View(ViewKind kind) const {
    const auto it = m_views.find(kind);
    return it == m_views.end() ? nullptr : it->second;
}

void CMainFrame::CreateOtherViews() {
    for (const ViewKind kind : {ViewKind::Aufmass, ViewKind::Auswertung}) {
        const auto factory = m_factories.find(kind);
        // A kind with no factory, or an empty one, gets a placeholder whose callback switches back
        // to Auswahl through the application.
        CView* view = factory != m_factories.end() && factory->second
                          ? factory->second(m_stack)
                          : new CPlaceholderView(
                                kind, [this] { m_app.SwitchView(ViewKind::Auswahl); }, m_stack);
        AddView(kind, view);
    }
}

void CMainFrame::SwitchTo(ViewKind kind) {
    if (kind == m_kind)
        return;
    // The other views are made on the first switch away, while both are still missing.
    if (!View(ViewKind::Aufmass) && !View(ViewKind::Auswertung))
        CreateOtherViews();
    m_kind = kind;
    CView* view = View(kind);
    if (!view)
        return;
    m_stack->setCurrentWidget(view);
    ActivateHistoryOf(view);
    // ID_HAUPTMENUE is on for every kind but Auswahl.
    PublishFrameCommand(res::ID_HAUPTMENUE, CommandState{kind != ViewKind::Auswahl, false});
    view->OnActivate();
    InstallMenu(kind == ViewKind::Auswahl      ? res::IDR_MAINFRAME
                : kind == ViewKind::Auswertung ? res::IDR_AUSWERTUNG
                                               : res::IDR_AUFMASS);
    view->setFocus();
    // Refreshes every action from the new active view's states.
    UpdateCommands();
}

void CMainFrame::OnCommand(int id) {
    // Whoever takes the command publishes what it changed.
    CView* view = ActiveView();
    // Example: an id the active view does not take and the frame does not know reaches the
    // application; ID_SPEICHERN never reaches it, since the frame takes it.
    if (!(view && view->OnCommand(id)) && !FrameCommand(id))
        m_app.OnCommand(id);
    // A checkable action checks or unchecks itself when triggered: it shows the published state
    // again, also when that did not change.
    UpdateCommand(id);
}

bool CMainFrame::FrameCommand(int id) {
    switch (id) {
    case res::ID_SPEICHERN:
        m_app.Doc().Save();
        return true;
    case res::ID_HAUPTMENUE:
        if (m_kind != ViewKind::Auswahl)
            ActiveView()->OnHauptmenue();
        return true;
    case res::ID_VIEW_TOOLBAR:
        m_toolBar->setVisible(!m_toolBar->isVisible());
        PublishBarStates();
        return true;
    case res::ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        PublishBarStates();
        return true;
    default:
        break;
    }
    const auto it = m_frameCommands.find(id);
    // An id with no handler, or an empty one, is left for the application.
    if (it == m_frameCommands.end() || !it->second)
        return false;
    it->second();
    return true;
}

void CMainFrame::PublishFrameCommand(int id, CommandState state) {
    // The id's actions are refreshed only when Set returns true.
    if (m_frameStates.Set(id, state))
        UpdateCommand(id);
}

void CMainFrame::PublishAppCommand(int id, CommandState state) {
    if (m_appStates.Set(id, state))
        UpdateCommand(id);
}

void CMainFrame::PublishBarStates() {
    // isHidden is used rather than isVisible: isVisible stays false until the window is shown,
    // while isHidden follows the bar's own state.
    PublishFrameCommand(res::ID_VIEW_TOOLBAR, CommandState{true, !m_toolBar->isHidden()});
    PublishFrameCommand(res::ID_VIEW_STATUS_BAR, CommandState{true, !statusBar()->isHidden()});
}

void CMainFrame::UpdateCommand(int id) {
    const CView* view = ActiveView();
    // A view's state comes first, then the frame's, then the application's; when none is found the
    // action shows disabled and unchecked.
    std::optional<CommandState> state = view ? view->PublishedState(id) : std::nullopt;
    if (!state)
        state = m_frameStates.Find(id);
    if (!state)
        state = m_appStates.Find(id);
    const CommandState shown = state.value_or(CommandState{false, false});
    for (auto [it, end] = m_actions.equal_range(id); it != end; ++it) {
        it->second->setEnabled(shown.enabled);
        // Every action of the id, aliases included, gets the enabled state; only checkable ones
        // take the check.
        if (it->second->isCheckable())
            it->second->setChecked(shown.checked);
    }
}

void CMainFrame::UpdateCommands() {
    // upper_bound skips the other actions of the same id, so each id is updated once.
    for (auto it = m_actions.begin(); it != m_actions.end(); it = m_actions.upper_bound(it->first))
        UpdateCommand(it->first);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing from the sheet or evaluation view only returns to the selection.
    if (m_kind != ViewKind::Auswahl) {
        if (CView* view = ActiveView())
            view->OnHauptmenue();
        event->ignore();
        return;
    }
    // A refused document close keeps the window open and leaves the placement unstored.
    if (!m_app.Doc().Close()) {
        event->ignore();
        return;
    }
    StorePlacement();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    // The stored placement may have hidden a bar before the window was first shown.
    PublishBarStates();
    CPersistentFrame::showEvent(event);
}

} // namespace veltrona
