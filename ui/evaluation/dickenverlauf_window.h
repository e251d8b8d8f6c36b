// The window of the thickness chart, opened from the evaluation view: shows the chart of the
// evaluated work (or billing area) and prints, previews and saves it as PNG or PDF. Printed
// and as PDF the chart stands in the frame of the other printouts, on the page its own page
// set-up chose (A4 landscape until then).
#pragma once

#include "core/prompt.h"
#include "eval/dickenverlauf.h"
#include "reports/druck.h"

#include <QDialog>
#include <QPrinter>

class QPushButton;

namespace veltrona {

class CDickenverlaufWindow : public QDialog {
    Q_OBJECT
public:
    // kopf and briefkopf fill the printed page's header.
    CDickenverlaufWindow(SDickenverlauf chart, SKopfDaten kopf, SBriefkopf briefkopf, IPrompt& prompt,
                         QWidget* parent = nullptr);

    const SDickenverlauf& Chart() const { return m_chart; }
    // Writes the chart as PDF (A4) or, for any other name, as PNG; false with a message when
    // the file cannot be written.
    bool SaveAs(const QString& path);
    void Print();
    void Preview();
    void PageSetup();
    QPrinter& Printer() { return m_printer; }

private:
    void OnSave();
    void DrawPage(QPainter& painter) const;

    SDickenverlauf m_chart;
    SKopfDaten m_kopf;
    SBriefkopf m_briefkopf;
    IPrompt& m_prompt;
    QPrinter m_printer{QPrinter::HighResolution};
};

} // namespace veltrona
