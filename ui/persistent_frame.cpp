/*
 * Keeps a main window's normal rectangle, minimized and maximized flags, bar state and status bar
 * visibility in the profile group "Window size". StorePlacement writes them; ShowWithPlacement
 * reads them back, but only on its first call. The rectangle is stored as fixed-width text that
 * RectText writes and ParseRectText reads. ClampToAvailable keeps a restored rectangle inside a
 * screen's available area, both when it is read back and after the window is shown.
 */
#include "ui/persistent_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

namespace veltrona {

namespace {
const char* const kGroup = "Window size";

// Moves and shrinks a shown window so that its frame, title bar included, lies in the
// available area of its screen, not only the client area that was placed.
void KeepOnScreen(QWidget& window) {
    const QScreen* current = window.screen();
    if (!current)
        return;
    const QRect frame = window.frameGeometry();
    const QRect clamped = CPersistentFrame::ClampToAvailable(frame, current->availableGeometry());
    // When the frame already fits, the window is not moved at all.
    if (clamped == frame)
        return;
    const QRect client = window.geometry();
    // These are the frame's border widths on each side: a client top of 130 under a frame top of
    // 100 gives a top margin of 30. Removing them from the clamped frame yields the client
    // rectangle that setGeometry expects.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    window.setGeometry(clamped.marginsRemoved(margins));
}
} // namespace

CPersistentFrame::CPersistentFrame(QSettings& profile, QWidget* parent)
    : QMainWindow(parent), m_profile(profile) {}

QString CPersistentFrame::RectText(const QRect& normal) {
    // Right and bottom are left+width and top+height, one past the last pixel, unlike
    // QRect::right(). A 1024x768 window at 10,20 gives "0010 0020 1034 0788".
    return QString::asprintf("%04d %04d %04d %04d", normal.left(), normal.top(),
                             normal.left() + normal.width(), normal.top() + normal.height());
}

std::optional<QRect> CPersistentFrame::ParseRectText(const QString& text) {
    // Sixteen characters already reach the first character of the last field; text.mid returns
    // fewer characters when the text ends early.
    if (text.size() < 16)
        return std::nullopt;
    int edges[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // trimmed lets a space-padded field still parse; toInt fails on an empty or non-numeric
        // field.
        edges[i] = text.mid(i * 5, 4).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A zero or negative width or height counts as no placement; "0100 0100 0100 0300" is refused.
    if (edges[2] <= edges[0] || edges[3] <= edges[1])
        return std::nullopt;
    return QRect(QPoint(edges[0], edges[1]), QSize(edges[2] - edges[0], edges[3] - edges[1]));
}

QRect CPersistentFrame::ClampToAvailable(const QRect& placement, const QRect& available) {
    // An invalid available area leaves the placement as it is.
    if (!available.isValid())
        return placement;
    // A placement larger than the area is shrunk to it first, so the clamp ranges below are never
    // empty. For example, 2000x1200 on an available 1920x1040 at 0,0 becomes 1920x1040 at 0,0.
    const QSize size = placement.size().boundedTo(available.size());
    const int left =
        std::clamp(placement.left(), available.left(), available.left() + available.width() - size.width());
    const int top =
        std::clamp(placement.top(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(left, top), size);
}

WindowPlacement CPersistentFrame::CurrentPlacement() const {
    WindowPlacement placement;
    const Qt::WindowStates state = windowState();
    placement.iconic = state.testFlag(Qt::WindowMinimized);
    placement.maximized = state.testFlag(Qt::WindowMaximized);
    // While minimized or maximized, geometry() is not the size to come back to, so the normal
    // geometry is stored when Qt has a valid one.
    placement.normal = (placement.iconic || placement.maximized) && normalGeometry().isValid()
                           ? normalGeometry()
                           : geometry();
    return placement;
}

void CPersistentFrame::StorePlacement() {
    const WindowPlacement placement = CurrentPlacement();
    m_profile.beginGroup(kGroup);
    m_profile.setValue("Rect", RectText(placement.normal));
    m_profile.setValue("icon", placement.iconic ? 1 : 0);
    m_profile.setValue("max", placement.maximized ? 1 : 0);
    m_profile.setValue("BarState", saveState());
    m_profile.setValue("StatusBar", statusBar()->isVisible() ? 1 : 0);
    m_profile.endGroup();
    // sync writes the profile right away instead of waiting for QSettings to flush it.
    m_profile.sync();
}

void CPersistentFrame::ShowWithPlacement() {
    if (!m_firstActivation) {
        show();
        return;
    }
    m_firstActivation = false;
    m_profile.beginGroup(kGroup);
    const std::optional<QRect> rect = ParseRectText(m_profile.value("Rect").toString());
    const bool iconic = m_profile.value("icon", 0).toInt() != 0;
    const bool maximized = m_profile.value("max", 0).toInt() != 0;
    const QByteArray barState = m_profile.value("BarState").toByteArray();
    // The status bar is visible when nothing was stored.
    const bool statusVisible = m_profile.value("StatusBar", 1).toInt() != 0;
    m_profile.endGroup();

    // An empty bar state, as on the first run, keeps the bars as they were created.
    if (!barState.isEmpty())
        restoreState(barState);
    statusBar()->setVisible(statusVisible);
    if (rect) {
        // The screen the placement lies on, or the primary one when it lies on none today.
        const QScreen* screen = QGuiApplication::screenAt(rect->center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // Without any screen the stored rectangle is used unclamped.
        setGeometry(screen ? ClampToAvailable(*rect, screen->availableGeometry()) : *rect);
    }
    if (iconic) {
        // The window is shown minimized without taking focus, and the attribute is reset right
        // after so later shows activate as usual. The maximized flag is kept alongside so that
        // restoring it opens maximized.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowState(maximized ? Qt::WindowMinimized | Qt::WindowMaximized : Qt::WindowMinimized);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else if (maximized) {
        showMaximized();
    } else {
        show();
        // Only a normally shown window is checked again, now against its whole frame, title bar
        // included.
        KeepOnScreen(*this);
    }
}

} // namespace veltrona
