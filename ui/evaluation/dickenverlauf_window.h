// The window of the thickness chart, opened from the evaluation view: shows the chart of the
// evaluated work (or billing area) and prints, previews and saves it as PNG or PDF.
#pragma once

#include "core/prompt.h"
#include "eval/dickenverlauf.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QPushButton;

namespace veltrona {

class CDickenverlaufWindow : public QDialog {
    Q_OBJECT
public:
    CDickenverlaufWindow(SDickenverlauf chart, IPrompt& prompt, QWidget* parent = nullptr);

    const SDickenverlauf& Chart() const { return m_chart; }
    // Writes the chart as PDF (A4) or, for any other name, as PNG; false with a message when
    // the file cannot be written.
    bool SaveAs(const QString& path);
    void Print();
    void Preview();

private:
    void OnSave();
    void DrawPage(QPrinter& printer);

    SDickenverlauf m_chart;
    IPrompt& m_prompt;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace veltrona
