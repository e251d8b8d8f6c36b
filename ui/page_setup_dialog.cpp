/*
 * Builds a dialog that shows the printer's current paper size and orientation in a combo box and
 * two radio buttons. It writes the choice back to the printer only when accepted. The constructor
 * reads the printer's page layout once. accept starts again from the printer's layout at that
 * moment, so cancelling leaves the printer unchanged.
 */
#include "ui/page_setup_dialog.h"

#include "ui/dialogs/dialog_widgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// The paper sizes always offered, in this order; each combo item stores its PageSizeId as an int,
// which accept reads back.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                             QPageSize::Legal};

} // namespace

CPageSetupDialog::CPageSetupDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer) {
    setObjectName("pageSetup");
    setWindowTitle(QString::fromUtf8("Druckereinrichtung"));
    const QPageLayout layout = printer.pageLayout();

    m_paper = new QComboBox(this);
    m_paper->setObjectName("paper");
    for (const QPageSize::PageSizeId id : kPapers)
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
    const QPageSize::PageSizeId current = layout.pageSize().id();
    // A current size outside the list is appended so the dialog still shows it. A custom size is
    // not appended, because accept rebuilds the size from its id alone.
    if (m_paper->findData(static_cast<int>(current)) < 0 && current != QPageSize::Custom)
        m_paper->addItem(QPageSize::name(current), static_cast<int>(current));
    // findData gives -1 only for a custom size here; std::max turns that into index 0, so A4 is
    // preselected.
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(static_cast<int>(current))));
    auto* paperLabel = new QLabel(QString::fromUtf8("&Papierformat:"), this);
    paperLabel->setBuddy(m_paper);

    auto* orientation = new QGroupBox(QString::fromUtf8("Ausrichtung"), this);
    m_portrait = new QRadioButton(QString::fromUtf8("&Hochformat"), orientation);
    m_portrait->setObjectName("portrait");
    m_landscape = new QRadioButton(QString::fromUtf8("&Querformat"), orientation);
    m_landscape->setObjectName("landscape");
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);

    auto* form = new QFormLayout;
    form->addRow(paperLabel, m_paper);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(orientation);
    main->addWidget(MakeOkCancel(this));
    SetTabChain({m_paper, m_portrait, m_landscape});
}

void CPageSetupDialog::accept() {
    QPageLayout layout = m_printer.pageLayout();
    const auto id = static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt());
    // Only the page size changes; passing the current margins keeps them as they were.
    layout.setPageSize(QPageSize(id), layout.margins());
    layout.setOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer.setPageLayout(layout);
    QDialog::accept();
}

} // namespace veltrona
