// The thickness chart as drawn: one chart compared with its reference picture (a few pixels
// may differ, as font rendering does), a chart without points that shows its note, object
// names that meet, labels and marks kept apart, numbers as the reports write them, and the
// printed page in the frame of the other printouts.
#include "reports/dickenverlauf_report.h"
#include "reports/pdf_output.h"
#include "tests/reports/layout_check.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/temp_folder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace veltrona::test {
namespace {

const QString kReference = QStringLiteral(VELTRONA_TEST_DATA_DIR "/reports/dickenverlauf.png");

SDickenverlauf SmallChart() {
    SDickenverlauf chart;
    chart.title = "B 27 Nord";
    chart.range = "1+250 - 1+000";
    chart.fromKm = 1.25;
    chart.toKm = 1.0;
    SVerlaufSchicht ds;
    ds.column = AuswSpalte::DS;
    ds.name = "Deckschicht";
    ds.target = 4.0;
    ds.limit = 3.0;
    ds.mean = 3.73;
    ds.points = {{1.2, 4.2f, true, ProblemKind::None},
                 {1.15, 2.9f, true, ProblemKind::UnderLimit},
                 {1.1, 0, false, ProblemKind::Missing},
                 {1.05, 0, false, ProblemKind::Zero},
                 {1.0, 4.1f, true, ProblemKind::None}};
    SVerlaufSchicht bs;
    bs.column = AuswSpalte::BS;
    bs.name = "Binderschicht";
    bs.target = 8.0;
    bs.limit = 8.0;
    bs.mean = 8.05;
    bs.points = {{1.2, 8.1f, true, ProblemKind::None},
                 {1.15, 8.0f, true, ProblemKind::None},
                 {1.1, 8.2f, true, ProblemKind::None},
                 {1.0, 7.9f, true, ProblemKind::UnderLimit}};
    chart.layers = {ds, bs};
    chart.objects = {{1.12, 1.14, "Brücke"}};
    return chart;
}

QImage Render(const SDickenverlauf& chart) {
    QImage image(900, 600, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi, whatever the screen says
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawDickenverlauf(painter, QRectF(10, 10, 880, 580), chart);
    return image;
}

// Pixels whose colour differs clearly from the reference's.
int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                96)
                ++different;
        }
    return different;
}

TEST(DickenverlaufReport, MatchesItsReferencePicture) {
    EnsureGuiApp();
    const QImage drawn = Render(SmallChart());
    if (std::getenv("VELTRONA_WRITE_REFERENCE")) {
        ASSERT_TRUE(drawn.save(kReference));
        return;
    }
    QImage reference(kReference);
    ASSERT_FALSE(reference.isNull()) << "reference picture " << kReference.toStdString()
                                     << " is missing; write it with: VELTRONA_WRITE_REFERENCE=1 report_tests "
                                        "--gtest_filter='DickenverlaufReport.*' (then look at it)";
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), drawn.size());
    const int different = DifferentPixels(drawn, reference);
    EXPECT_LT(different, drawn.width() * drawn.height() / 200) << "of " << drawn.width() * drawn.height();

    // The marks are there in their colours: a red point under the limit, a yellow missing one.
    const auto count = [&drawn](QColor color) {
        int found = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                found += drawn.pixelColor(x, y) == color;
        return found;
    };
    EXPECT_GT(count(QColor(220, 30, 30)), 10);
    EXPECT_GT(count(QColor(235, 185, 0)), 10);
}

TEST(DickenverlaufReport, AChartWithoutPointsShowsItsNote) {
    EnsureGuiApp();
    SDickenverlauf chart = SmallChart();
    for (SVerlaufSchicht& layer : chart.layers)
        layer.points.clear();
    CTempFolder folder;
    const QString pdf = QString::fromStdString(folder.File("leer.pdf"));
    ASSERT_TRUE(WritePdf(pdf, 1, [&chart](QPainter& painter, int) {
        DrawDickenverlauf(painter, QRectF(0, 0, painter.device()->width(), painter.device()->height()),
                          chart);
    }));
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], kDickenverlaufEmptyNote)) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "Dickenverlauf: B 27 Nord")) << pages[0];
    // No layers at all (a work without any layer) draws the same way.
    chart.layers.clear();
    EXPECT_FALSE(Render(chart).isNull());
}

// A chart whose objects lie close together: names that cannot all stand over their ranges,
// a single station among them, and marks at both ends of the stationing right on the lines.
SDickenverlauf CrowdedChart() {
    SDickenverlauf chart = SmallChart();
    chart.fromKm = 1.0;
    chart.toKm = 1.8;
    chart.range = "1+000 - 1+800";
    for (SVerlaufSchicht& layer : chart.layers) {
        layer.points.clear();
        for (int i = 0; i <= 80; ++i) {
            const double km = 1.0 + i * 0.01;
            // Points on the mean and the target next to the ends, where their names stand, and
            // a missing and a zero value at the ends, right above the axis labels.
            const double cm = i >= 77 ? *layer.mean : i <= 3 ? *layer.target : *layer.limit - 0.2;
            layer.points.push_back({km, static_cast<float>(cm), true, ProblemKind::UnderLimit});
        }
        layer.points.front() = {1.0, 0, false, ProblemKind::Missing};
        layer.points.back() = {1.8, 0, false, ProblemKind::Zero};
    }
    chart.objects = {{1.0, 1.2, "Strecke West"},
                     {1.2, 1.23, "Brücke über die Bahn"},
                     {1.23, 1.25, "Brücke über den Kanal"},
                     {1.25, 1.26, "Durchlass"},
                     {1.26, 1.262, "Wirtschaftsweg"},
                     {1.262, 1.6, "Strecke Mitte mit Anschlussstelle"},
                     {1.6, 1.6, "Schacht"},
                     {1.6, 1.8, "Strecke Ost"}};
    return chart;
}

bool Overlap(const QRectF& a, const QRectF& b) {
    return a.intersects(b) && a.intersected(b).width() > 1 && a.intersected(b).height() > 1;
}

// Every pair of texts whose ink overlaps, and every mark on a text right of the plots.
std::string Collisions(const SRecordedPage& page) {
    std::string found;
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
        for (std::size_t j = i + 1; j < page.texts.size(); ++j)
            if (Overlap(page.texts[i].ink, page.texts[j].ink))
                found += "\"" + page.texts[i].text + "\" overlaps \"" + page.texts[j].text + "\"\n";
        for (const QRectF& mark : page.ellipses)
            if (Overlap(page.texts[i].ink, mark))
                found += "a mark covers \"" + page.texts[i].text + "\"\n";
    }
    return found;
}

const SRecordedText* Starting(const SRecordedPage& page, const std::string& start) {
    for (const auto& text : page.texts)
        if (text.text.rfind(start, 0) == 0)
            return &text;
    return nullptr;
}

TEST(DickenverlaufReport, ObjectNamesThatMeetAreStaggeredOrNumberedAndNothingCoversALabel) {
    EnsureGuiApp();
    const SDickenverlauf chart = CrowdedChart();
    // A page across and a narrow one (millimetres at the recording device's 600 dpi).
    for (const QSizeF mm : {QSizeF(270, 180), QSizeF(150, 200)}) {
        const QSizeF size = mm * 600 / 25.4;
        const auto recorded = RecordPage(
            [&](QPainter& painter) { DrawDickenverlauf(painter, QRectF(QPointF(20, 20), size), chart); });
        EXPECT_EQ(Collisions(recorded), "") << size.width();
        std::vector<const SRecordedText*> labels;
        for (const auto& object : chart.objects)
            if (const auto* label = recorded.Find(object.name))
                labels.push_back(label);
        // Names in two rows over the ranges; those without room are numbered and named below.
        std::set<double> rows;
        for (const auto* label : labels)
            rows.insert(std::round(label->ink.center().y() / 10));
        EXPECT_GE(rows.size(), 2u) << size.width();
        for (std::size_t i = 0; i < chart.objects.size(); ++i) {
            if (!recorded.Find(chart.objects[i].name)) {
                EXPECT_NE(recorded.Find(std::to_string(i + 1) + " " + chart.objects[i].name), nullptr)
                    << chart.objects[i].name << " at width " << size.width();
            }
        }
        // The names of the lines stand clear of every mark, half a millimetre at least.
        for (const char* level : {"SD ", "Gr ", "\xc3\x98 "}) {
            const auto* label = Starting(recorded, level);
            ASSERT_NE(label, nullptr) << level;
            for (const QRectF& mark : recorded.ellipses)
                EXPECT_LT(mark.right() + 12, label->ink.left()) << level;
        }
    }
}

TEST(DickenverlaufReport, NumbersAndStationsAreWrittenAsTheReportsWriteThem) {
    EnsureGuiApp();
    CSeparatorGuard comma(",");
    struct Case {
        int notation;
        const char* station;
    };
    for (const Case& test : {Case{0, "1 + 100"}, Case{1, "1,100"}}) {
        SDickenverlauf chart = SmallChart();
        chart.notation = test.notation;
        chart.range = "1.250 - 1.000";
        const auto recorded = RecordPage(
            [&](QPainter& painter) { DrawDickenverlauf(painter, QRectF(20, 20, 6000, 4000), chart); });
        for (const char* text : {"SD 4,0", "Gr 3,00", "\xc3\x98 3,73", "Bereich: 1,250 - 1,000"})
            EXPECT_NE(recorded.Find(text), nullptr) << text;
        EXPECT_NE(recorded.Find(test.station), nullptr) << test.notation;
        EXPECT_EQ(recorded.Find("SD 4.0"), nullptr);
    }
}

TEST(DickenverlaufReport, OnlyObjectRangesAreShaded) {
    EnsureGuiApp();
    struct Case {
        std::vector<SVerlaufObjekt> objects;
        int least, most; // shaded pixels across the first panel
    };
    // The plot is some 745 pixels wide for 250 m: a range of 50 m takes a fifth of it, a
    // single station nothing.
    const Case cases[] = {{{{1.15, 1.2, "Brücke"}}, 135, 165}, {{{1.05, 1.05, "Schacht"}}, 0, 0}, {{}, 0, 0}};
    for (const Case& test : cases) {
        SDickenverlauf chart = SmallChart();
        chart.objects = test.objects;
        const QImage drawn = Render(chart);
        int shaded = 0;
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, 200);
            shaded += pixel == QColor(222, 222, 222) || pixel == QColor(238, 238, 238);
        }
        EXPECT_GE(shaded, test.least) << test.objects.size();
        EXPECT_LE(shaded, test.most) << test.objects.size();
    }
}

TEST(DickenverlaufReport, ThePrintedPageHasTheFrameOfTheOtherPrintouts) {
    EnsureGuiApp();
    const SDickenverlauf chart = CrowdedChart();
    SKopfDaten kopf;
    kopf.project = "B 27 Ortsumgehung";
    kopf.work = "Los 1 Fahrbahn";
    kopf.ag1 = "Landesbetrieb Straßenbau";
    SBriefkopf briefkopf;
    briefkopf.line1 = "Prüflabor Nord";
    for (const bool landscape : {false, true}) {
        const auto recorded = RecordPage(
            [&](QPainter& painter) {
                DrawDickenverlaufPage({painter, MapMode::LowMetric, 1, 1}, chart, kopf, briefkopf);
            },
            landscape);
        EXPECT_EQ(Collisions(recorded), "") << landscape;
        for (const char* text : {"Prüflabor Nord", "Baumaßnahme:", "B 27 Ortsumgehung", "Los 1 Fahrbahn",
                                 "Auftraggeber:", "Landesbetrieb Straßenbau", "Blatt-Nr.: 1 von 1",
                                 "Dickenverlauf", "Deckschicht [cm] über der Station [km]"})
            EXPECT_NE(recorded.Find(text), nullptr) << text << (landscape ? " across" : "");
        const auto* programLine = recorded.Find(CDruck::ProgramLineText());
        ASSERT_NE(programLine, nullptr);
        // The thick frame: every text but the program line below it lies within.
        QRectF frame;
        for (const QRectF& rule : recorded.rules)
            frame = frame.isNull() ? rule : frame.united(rule);
        for (const auto& text : recorded.texts) {
            if (&text != programLine) {
                EXPECT_TRUE(frame.contains(text.ink)) << text.text << (landscape ? " across" : "");
            }
        }
        EXPECT_GT(programLine->ink.top(), frame.bottom() - 20);
        EXPECT_EQ(frame.width() > frame.height(), landscape);
    }
}

} // namespace
} // namespace veltrona::test
