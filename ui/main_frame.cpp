#include "ui/main_frame.h"

#include "resources/app_texts.h"
#include "resources/command_texts.h"
#include "resources/menus.h"
#include "ui/placeholder_view.h"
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
#include <span>

namespace veltrona {

namespace {

QString StatusPart(const char* prompt) {
    return QString::fromUtf8(prompt).section('\n', 0, 0).trimmed();
}
QString TipPart(const char* prompt) {
    return QString::fromUtf8(prompt).section('\n', 1);
}

} // namespace

CMainFrame::CMainFrame(CVeltronaApp& app, QSettings& profile) : CPersistentFrame(profile), m_app(app) {
    setObjectName("CMainFrame");
    setWindowTitle(CVeltronaApp::Caption(QString::fromUtf8(res::kTitleAuswahl)));
    m_stack = new QStackedWidget(this);
    setCentralWidget(m_stack);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    InstallMenu(res::IDR_MAINFRAME);
    resize(1100, 760); // the default size when the profile holds no placement
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions() {
    for (const res::CommandText& command : res::kCommandTexts) {
        auto* action = new QAction(this);
        action->setObjectName(QString("cmd%1").arg(command.id));
        action->setProperty("commandId", command.id);
        action->setText(QString::fromUtf8(*command.menuText ? command.menuText : ""));
        action->setStatusTip(StatusPart(command.prompt));
        action->setToolTip(TipPart(command.prompt));
        action->setCheckable(command.checkable);
        if (*command.shortcut)
            action->setShortcut(
                QKeySequence(QString::fromUtf8(command.shortcut), QKeySequence::PortableText));
        action->setIcon(ToolbarIcon(command.id));
        action->setIconVisibleInMenu(false);
        // Keys work in every view, whichever menu is installed.
        addAction(action);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions.emplace(id, action);
    }
}

void CMainFrame::CreateMenus() {
    const std::pair<int, std::span<const res::MenuEntry>> menus[] = {
        {res::IDR_MAINFRAME, res::kMenuAuswahl},
        {res::IDR_AUSWERTUNG, res::kMenuAuswertung},
        {res::IDR_AUFMASS, res::kMenuAufmass},
    };
    for (const auto& [menuId, entries] : menus) {
        QList<QMenu*> stack;
        QList<QMenu*>& topLevel = m_menus[menuId];
        for (const res::MenuEntry& entry : entries) {
            switch (entry.kind) {
            case res::MenuEntry::Popup: {
                auto* menu = new QMenu(QString::fromUtf8(entry.text), this);
                menu->setObjectName(QString("menu%1_%2").arg(menuId).arg(topLevel.size()));
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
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
                QAction* action = Action(entry.id);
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
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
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
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance("NUM") + 12);
        statusBar()->addPermanentWidget(indicator);
    }
}

QAction* CMainFrame::Action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QList<QAction*> CMainFrame::Actions(int id) const {
    QList<QAction*> actions;
    for (auto [it, end] = m_actions.equal_range(id); it != end; ++it)
        actions.append(it->second);
    return actions;
}

const QList<QMenu*>& CMainFrame::Menus(int menuId) const {
    static const QList<QMenu*> none;
    const auto it = m_menus.find(menuId);
    return it == m_menus.end() ? none : it->second;
}

void CMainFrame::InstallMenu(int menuId) {
    if (m_currentMenu == menuId)
        return;
    // The menus stay alive: only the bar's entries change.
    menuBar()->clear();
    for (QMenu* menu : Menus(menuId))
        menuBar()->addMenu(menu);
    m_currentMenu = menuId;
}

void CMainFrame::SetSelectionView(CView* view) {
    m_views[ViewKind::Auswahl] = view;
    m_stack->addWidget(view);
    m_stack->setCurrentWidget(view);
    connect(view, &CView::commandStateChanged, this, &CMainFrame::UpdateCommands);
    UpdateCommands();
}

void CMainFrame::SetViewFactory(ViewKind kind, ViewFactory factory) {
    m_factories[kind] = std::move(factory);
}

void CMainFrame::SetFrameCommand(int id, std::function<void()> handler) {
    m_frameCommands[id] = std::move(handler);
    UpdateCommands();
}

CView* CMainFrame::View(ViewKind kind) const {
    const auto it = m_views.find(kind);
    return it == m_views.end() ? nullptr : it->second;
}

void CMainFrame::CreateOtherViews() {
    for (const ViewKind kind : {ViewKind::Aufmass, ViewKind::Auswertung}) {
        const auto factory = m_factories.find(kind);
        CView* view = factory != m_factories.end() && factory->second
                          ? factory->second(m_stack)
                          : new CPlaceholderView(
                                kind, [this] { m_app.SwitchView(ViewKind::Auswahl); }, m_stack);
        m_views[kind] = view;
        m_stack->addWidget(view);
        connect(view, &CView::commandStateChanged, this, &CMainFrame::UpdateCommands);
    }
}

void CMainFrame::SwitchTo(ViewKind kind) {
    if (kind == m_kind)
        return;
    if (!View(ViewKind::Aufmass) && !View(ViewKind::Auswertung))
        CreateOtherViews();
    m_kind = kind;
    CView* view = View(kind);
    if (!view)
        return;
    m_stack->setCurrentWidget(view);
    view->OnActivate();
    InstallMenu(kind == ViewKind::Auswahl      ? res::IDR_MAINFRAME
                : kind == ViewKind::Auswertung ? res::IDR_AUSWERTUNG
                                               : res::IDR_AUFMASS);
    view->setFocus();
    UpdateCommands();
}

void CMainFrame::OnCommand(int id) {
    if (CView* view = ActiveView(); view && view->OnCommand(id)) {
        UpdateCommands();
        return;
    }
    if (!FrameCommand(id))
        m_app.OnCommand(id);
    if (!m_closed)
        UpdateCommands();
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
        return true;
    case res::ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    default:
        break;
    }
    const auto it = m_frameCommands.find(id);
    if (it == m_frameCommands.end() || !it->second)
        return false;
    it->second();
    return true;
}

std::optional<CommandState> CMainFrame::FrameUpdate(int id) {
    switch (id) {
    case res::ID_SPEICHERN:
        return CommandState{};
    case res::ID_HAUPTMENUE:
        return CommandState{m_kind != ViewKind::Auswahl, false};
    case res::ID_VIEW_TOOLBAR:
        return CommandState{true, !m_toolBar->isHidden()};
    case res::ID_VIEW_STATUS_BAR:
        return CommandState{true, !statusBar()->isHidden()};
    default:
        break;
    }
    if (m_frameCommands.contains(id))
        return CommandState{};
    return std::nullopt;
}

void CMainFrame::UpdateCommands() {
    CView* view = ActiveView();
    for (const auto& [id, action] : m_actions) {
        std::optional<CommandState> state = view ? view->UpdateCommand(id) : std::nullopt;
        if (!state)
            state = FrameUpdate(id);
        if (!state)
            state = m_app.UpdateCommand(id);
        const CommandState shown = state.value_or(CommandState{false, false});
        action->setEnabled(shown.enabled);
        if (action->isCheckable())
            action->setChecked(shown.checked);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing from the sheet or evaluation view only returns to the selection.
    if (m_kind != ViewKind::Auswahl) {
        if (CView* view = ActiveView())
            view->OnHauptmenue();
        event->ignore();
        return;
    }
    if (!m_app.Doc().Close()) {
        event->ignore();
        return;
    }
    m_closed = true;
    StorePlacement();
    event->accept();
}

} // namespace veltrona
