/*
 * Builds the about box from plain widgets: a program picture painted in code, the version and
 * version date from resource texts, the maker's lines, and web and mail links above an OK button
 * that accepts the dialog. Widgets take object names built from resource IDs, c<id> for controls
 * and dlg<id> for the dialog, the same scheme the archive dialogs use.
 */
#include "ui/about_dialog.h"

#include "resources/app_texts.h"
#include "resources/resource_ids.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// A link label drawn in pure blue with a hand cursor; the system opens the target.
QLabel* LinkLabel(const QString& href, const QString& text, int id, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString("c%1").arg(id));
    label->setTextFormat(Qt::RichText);
    // Both target and text are HTML-escaped before going into the anchor, so an & or < in either
    // shows as written.
    label->setText(QString("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                       .arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
    // With external links open, a click hands the target to the desktop instead of only signalling
    // it.
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

QPixmap ProgramPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing uses a 64-unit square scaled to size, so size 32 halves every coordinate.
    p.scale(size / 64.0, size / 64.0);
    // A road in section: surface, binder and base course over the foundation, with a core
    // drilled out and measured.
    QLinearGradient sky(0, 0, 0, 24);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    p.fillRect(QRectF(0, 0, 64, 24), sky);
    // Bands from the top: 24 to 31, 31 to 40, 40 to 52 and 52 to 64, so with the sky the five
    // fills cover the whole square.
    p.fillRect(QRectF(0, 24, 64, 7), QColor(35, 35, 40));
    p.fillRect(QRectF(0, 31, 64, 9), QColor(75, 75, 82));
    p.fillRect(QRectF(0, 40, 64, 12), QColor(110, 105, 100));
    p.fillRect(QRectF(0, 52, 64, 12), QColor(160, 135, 95));
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    // A dashed lane mark runs through the middle of the top band, at 27.5.
    p.drawLine(QPointF(2, 27.5), QPointF(62, 27.5));
    p.setPen(QPen(QColor(230, 60, 40), 2));
    p.drawLine(QPointF(44, 6), QPointF(44, 52));
    // Ticks on the red core line sit at both its ends and at each band edge it crosses.
    for (const double y : {6.0, 24.0, 31.0, 40.0, 52.0})
        p.drawLine(QPointF(40, y), QPointF(48, y));
    return pixmap;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString("dlg%1").arg(res::IDD_ABOUTBOX));
    setWindowTitle(QString::fromUtf8("Info über Veltrona"));

    auto* picture = new QLabel(this);
    picture->setObjectName("b168");
    picture->setPixmap(ProgramPicture(64));

    auto* version = new QLabel(this);
    version->setObjectName(QString("c%1").arg(res::IDC_VERSION));
    version->setText(QString("Veltrona, Version %1").arg(QString::fromUtf8(res::kVersion)));
    auto* date = new QLabel(this);
    date->setObjectName(QString("c%1").arg(res::IDC_VERSIONSDATUM));
    date->setText(QString("Versions-Datum: %1").arg(QString::fromUtf8(res::kVersionDate)));

    auto* maker = new QLabel(QString::fromUtf8("Veltrona-Entwicklung\n"
                                               "Prüfung und Abrechnung von Asphaltschichtdicken\n"
                                               "Entwickelt vom Veltrona-Team"),
                             this);
    auto* web = LinkLabel("https://veltrona.example", "veltrona.example", res::IDC_WEB, this);
    auto* mail = LinkLabel("mailto:info@veltrona.example", "info@veltrona.example", res::IDC_MAIL, this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString("c%1").arg(res::IDOK));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The picture spans rows 0 to 3 in column 0; the buttons take row 4 across both columns.
    grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(version, 0, 1);
    grid->addWidget(date, 1, 1);
    grid->addWidget(maker, 2, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(web);
    links->addWidget(mail);
    grid->addLayout(links, 3, 1);
    grid->addWidget(buttons, 4, 0, 1, 2);
    grid->setHorizontalSpacing(16);
}

} // namespace veltrona
