/*
 * Shows a thickness chart in a resizable window and sends it to the printer, the print preview, or
 * a PNG or PDF file. The window keeps its own copies of the chart, header data and letterhead, and
 * the canvas only refers to the window's chart. Printing, the preview and PDF all go through
 * DrawPage, which draws the full page with its header. The canvas and the PNG draw the bare chart
 * with DrawDickenverlauf. The one QPrinter carries the page set-up into printing and preview and
 * gives the PDF its orientation. OpenDickenverlaufTarget opens the window from command arguments
 * by way of the evaluation view.
 */
#include "ui/evaluation/dickenverlauf_window.h"

#include "exchange/output_file.h"
#include "reports/dickenverlauf_report.h"
#include "reports/pdf_output.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/main_frame.h"
#include "ui/page_setup_dialog.h"
#include "ui/print_pages.h"
#include "ui/veltrona_app.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// The chart on screen, redrawn at every size.
class CDickenverlaufCanvas : public QWidget {
public:
    CDickenverlaufCanvas(const SDickenverlauf& chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
        setObjectName("dickenverlaufCanvas");
        setMinimumSize(640, 420);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The chart fills the widget less an 8-pixel margin on every side, and is drawn again at
        // each paint.
        DrawDickenverlauf(painter, QRectF(rect()).adjusted(8, 8, -8, -8), m_chart);
    }

private:
    // This is a reference to the window's m_chart. The canvas is a child of that window, which
    // owns the chart it refers to.
    const SDickenverlauf& m_chart;
};

// A4 landscape at 200 dpi: sharp enough to print, small enough to mail.
constexpr int kImageWidth = 2339;
// 2339 × 1654 pixels is A4 landscape, 297 × 210 mm, at 200 dpi (297 / 25.4 × 200 ≈ 2339).
constexpr int kImageHeight = 1654;
// 200 dpi expressed per metre (200 / 0.0254 ≈ 7874), stored in the PNG so it keeps its print size.
constexpr int kImageDotsPerMetre = 7874;

} // namespace

CDickenverlaufWindow::CDickenverlaufWindow(SDickenverlauf chart, SKopfDaten kopf, SBriefkopf briefkopf,
                                           IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_chart(std::move(chart)), m_kopf(std::move(kopf)), m_briefkopf(std::move(briefkopf)),
      m_prompt(prompt) {
    // The report layout is applied first and landscape is forced after it, so the page starts as
    // A4 landscape until the user's page set-up changes it.
    SetReportPageLayout(m_printer);
    m_printer.setPageOrientation(QPageLayout::Landscape);
    m_printer.setDocName(QString::fromUtf8("Dickenverlauf"));
    setObjectName("dickenverlauf");
    setWindowTitle(QString::fromUtf8("Dickenverlauf - ") + QString::fromStdString(m_chart.title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new CDickenverlaufCanvas(m_chart, this), 1);
    auto* buttons = new QHBoxLayout;
    // Each button has autoDefault off, so none of them becomes the default button that Enter would
    // press.
    const auto button = [&](const char* name, const char* text, auto slot) {
        auto* pushButton = new QPushButton(QString::fromUtf8(text), this);
        pushButton->setObjectName(name);
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, slot);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    // Print opens QPrintDialog on m_printer, so the choices made there stay for the next print.
    button("print", "&Drucken...", [this] { Print(); });
    button("preview", "&Seitenansicht...", [this] { Preview(); });
    button("pageSetup", "Seite &einrichten...", [this] { PageSetup(); });
    button("save", "Speichern &unter...", [this] { OnSave(); });
    buttons->addStretch(1);
    button("close", "Schl&ießen", [this] { close(); });
    layout->addLayout(buttons);
    resize(1000, 700);
}

void CDickenverlaufWindow::DrawPage(QPainter& painter) const {
    DrawDickenverlaufPage({painter}, m_chart, m_kopf, m_briefkopf);
}

void CDickenverlaufWindow::Print() {
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintPageRange(m_printer, 1, [this](QPainter& painter, int) { DrawPage(painter); });
}

void CDickenverlaufWindow::Preview() {
    QPrintPreviewDialog dialog(&m_printer, this);
    // The preview asks for the page whenever it redraws, and it is drawn onto the preview's own
    // printer.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* printer) {
        PrintPageRange(*printer, 1, [this](QPainter& painter, int) { DrawPage(painter); });
    });
    dialog.exec();
}

void CDickenverlaufWindow::PageSetup() {
    CPageSetupDialog dialog(m_printer, this);
    dialog.exec();
}

void CDickenverlaufWindow::OnSave() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, QString::fromUtf8("Dickenverlauf speichern"), QString::fromUtf8("Dickenverlauf.png"),
        QString::fromUtf8("PNG-Bild (*.png);;PDF-Dokument (*.pdf)"), &filter);
    if (path.isEmpty())
        return;
    // The filter decides the extension only when the typed name has neither ".png" nor ".pdf". For
    // example, "Verlauf" with the PDF filter becomes "Verlauf.pdf", while "Verlauf.png" stays PNG
    // whatever filter was chosen.
    const QString extension = filter.startsWith("PDF") ? ".pdf" : ".png";
    if (!path.endsWith(".png", Qt::CaseInsensitive) && !path.endsWith(".pdf", Qt::CaseInsensitive))
        path += extension;
    SaveAs(path);
}

bool CDickenverlaufWindow::SaveAs(const QString& path) {
    // Drawn into memory, then written through the program's output file: a failure leaves
    // what was there before and is named with the system's reason in German.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
        // The PDF takes the orientation of the printer's current page layout, so it follows the
        // page set-up.
        drawn = WritePdf(
            buffer, 1, [this](QPainter& painter, int) { DrawPage(painter); },
            QString::fromUtf8("Dickenverlauf"), m_printer.pageLayout().orientation());
    } else {
        QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
        image.setDotsPerMeterX(kImageDotsPerMetre);
        image.setDotsPerMeterY(kImageDotsPerMetre);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The PNG has a wider margin (40 pixels) than the canvas, on the fixed image size.
            DrawDickenverlauf(painter, QRectF(image.rect()).adjusted(40, 40, -40, -40), m_chart);
        }
        drawn = image.save(&buffer, "PNG");
    }
    const std::string target = QDir::toNativeSeparators(path).toStdString();
    // This message stays when drawing failed, because WriteOutput is then never called. Otherwise
    // WriteOutput may replace it through the pointer.
    std::string error = "Die Datei " + target + " kann nicht geschrieben werden.";
    const QByteArray& bytes = buffer.data();
    const bool written = drawn && WriteOutput(
                                      target,
                                      [&bytes](std::ostream& out) {
                                          return static_cast<bool>(out.write(
                                              bytes.constData(), static_cast<std::streamsize>(bytes.size())));
                                      },
                                      &error);
    if (!written)
        m_prompt.ShowMessage(error, MsgIcon::Warning);
    return written;
}

OpenedTarget OpenDickenverlaufTarget(CVeltronaApp& app, const QStringList& arguments) {
    const QString usage = QString::fromUtf8("\"dickenverlauf\" erwartet die Nummer einer Bauleistung und "
                                            "wahlweise die eines Abrechnungsbereichs.");
    // Only the first argument opens the evaluation; the second is handled below as a billing area.
    const OpenedTarget opened = OpenAuswertungTarget(app, arguments.mid(0, 1));
    auto* view = qobject_cast<CViewAuswertung*>(app.Frame().ActiveView());
    // The opened window must have made an evaluation view with an evaluation the frame's active
    // view; anything else reports the usage text.
    if (!opened.window || !view || !view->HasEvaluation())
        return OpenedTarget::Failure(usage);
    int area = -1;
    // A second argument must parse as an id and be shown by the view. A wrong one fails with the
    // usage text, and without it the whole work is charted.
    if (arguments.size() > 1 && (!ParseTargetId(arguments, 1, area) || !view->ShowBillingArea(area)))
        return OpenedTarget::Failure(usage);
    return OpenedTarget::Window(view->OpenDickenverlauf());
}

} // namespace veltrona
