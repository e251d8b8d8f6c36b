// CWizardAbzug: the deduction wizard. Four pages (unit prices, areas of the mean deduction,
// partial areas of the single values, result) fill one draft; "Beenden" stores the draft as
// one batch, "Abbrechen" leaves without storing anything.
#pragma once

#include "eval/auswertung.h"
#include "ui/evaluation/abzug_seite.h"
#include "ui/open_targets.h"

#include <QDialog>
#include <array>

class QPushButton;
class QStackedWidget;

namespace veltrona {

class CDialogAbzug4;

class CWizardAbzug : public QDialog {
    Q_OBJECT
public:
    // Works on the evaluation as it is (range, billing thicknesses) and the stored settings of
    // its construction work.
    CWizardAbzug(CDb& db, const CAuswertung& evaluation, QWidget* parent = nullptr);

    int PageIndex() const { return m_page; }
    CAbzugSeite* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    const CDialogAbzug4* ResultPage() const;
    // Shows a page without the checks of the pages before it (pictures of a page).
    void ShowPage(int index);
    // "Druckvorschau" closed the wizard: the view shows the deduction preview.
    bool PreviewRequested() const { return m_previewRequested; }

private:
    void Back();
    void Next();
    void Finish(bool preview);

    CAuswertung m_evaluation; // a copy: the wizard may outlive the view's evaluation
    SAbzugDaten m_daten;
    std::array<CAbzugSeite*, 4> m_pages{};
    QStackedWidget* m_stack;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QPushButton* m_previewButton;
    int m_page = 0;
    bool m_previewRequested = false;
};

// "dialog:150:WORK" … "dialog:200:WORK" of --open: the wizard on that work's evaluation at
// the page with that number.
OpenedTarget OpenAbzugWizardTarget(CVeltronaApp& app, const QStringList& arguments, int page);
template <int Page> OpenedTarget OpenAbzugWizardPage(CVeltronaApp& app, const QStringList& arguments) {
    return OpenAbzugWizardTarget(app, arguments, Page);
}

} // namespace veltrona
