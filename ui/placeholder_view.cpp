#include "ui/placeholder_view.h"

#include "resources/resource_ids.h"

#include <QLabel>
#include <QVBoxLayout>

namespace veltrona {

CPlaceholderView::CPlaceholderView(ViewKind kind, std::function<void()> backToSelection, QWidget* parent)
    : CView(parent), m_kind(kind), m_backToSelection(std::move(backToSelection)) {
    setObjectName(kind == ViewKind::Aufmass ? "CViewAufmass2" : "CViewAuswertung");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    label->setText(kind == ViewKind::Aufmass ? QString::fromUtf8("Aufmaßblatt")
                                             : QString::fromUtf8("Auswertung"));
    layout->addWidget(label);
    // Checked in the evaluation (pressing it returns), disabled in the sheet editor.
    PublishCommand(res::ID_AUSWERTUNG,
                   kind == ViewKind::Auswertung ? CommandState{true, true} : CommandState{false, false});
    // The sheet editor offers saving only while its sheet has unsaved changes.
    if (kind == ViewKind::Aufmass)
        PublishCommand(res::ID_SPEICHERN, CommandState{false, false});
}

bool CPlaceholderView::OnCommand(int id) {
    if (id == res::ID_AUSWERTUNG && m_kind == ViewKind::Auswertung) {
        m_backToSelection();
        return true;
    }
    return false;
}

void CPlaceholderView::OnHauptmenue() {
    m_backToSelection();
}

} // namespace veltrona
