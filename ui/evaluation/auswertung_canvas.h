// The evaluation page on the screen: one long page drawn by the report code, scrolled in a
// window. Only the part in the window is drawn, so a long evaluation scrolls as fast as a
// short one.
#pragma once

#include "reports/auswertung_report.h"

#include <QAbstractScrollArea>

namespace veltrona {

class CAuswertung;

class CAuswertungCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CAuswertungCanvas(QWidget* parent = nullptr);

    // What to draw; the objects stay owned by the caller. Without an evaluation the window
    // stays empty.
    void SetContent(const CAuswertung* evaluation, const SAuswertungTexts* texts, const SBriefkopf* briefkopf,
                    const SAuswertungOptions* options);
    // Recomputes the page size after the number of lines changed, and redraws.
    void Relayout();
    // Redraws without a new layout (options, marks, texts).
    void Redraw();
    // How often the page size was recomputed (a cheap redraw leaves it alone).
    int LayoutCount() const { return m_layouts; }

    // Scrolls so that the page's column headings are at the top of the window, with the
    // first lines below them.
    void ScrollToHeadings();

    // Pixels per logical unit of the page at the current width.
    double Scale() const;
    // The page's size in pixels.
    QSize PageSize() const;
    // Paints the page part that a window of the viewport's size shows at the scroll position
    // onto any painter whose device has the viewport's resolution (screenshots, benchmark).
    void PaintVisible(QPainter& painter, const QRect& window) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();

    const CAuswertung* m_evaluation = nullptr;
    const SAuswertungTexts* m_texts = nullptr;
    const SBriefkopf* m_briefkopf = nullptr;
    const SAuswertungOptions* m_options = nullptr;
    SLogicalRect m_page;
    int m_layouts = 0;
};

} // namespace veltrona
