// A main window that keeps its placement and the state of its bars in the user's profile
// (section "Window size": "Rect", "icon", "max") and restores them when first shown.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <optional>

class QSettings;

namespace veltrona {

struct WindowPlacement {
    QRect normal; // restored position: left, top, right and bottom (right/bottom exclusive)
    bool iconic = false;
    bool maximized = false;
};

class CPersistentFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CPersistentFrame(QSettings& profile, QWidget* parent = nullptr);

    // Shows the window the first time with the stored placement; later calls just show it.
    void ShowWithPlacement();
    // Writes the current placement and bar state (done when the window closes for good).
    void StorePlacement();

    // "%04d %04d %04d %04d" of left, top, right and bottom.
    static QString RectText(const QRect& normal);
    // The four numbers at the character positions 0, 5, 10 and 15; nothing when the text is
    // empty, too short or gives no area (the platform's default placement is used then).
    static std::optional<QRect> ParseRectText(const QString& text);
    WindowPlacement CurrentPlacement() const;
    // The placement moved, and shrunk where needed, into the available area of a screen: a
    // placement stored on a larger or a second monitor must not open the window off-screen.
    static QRect ClampToAvailable(const QRect& placement, const QRect& available);

protected:
    QSettings& m_profile;

private:
    bool m_firstActivation = true;
};

} // namespace veltrona
