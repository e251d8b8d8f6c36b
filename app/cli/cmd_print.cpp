// veltrona-cli print: the reports as PDF, drawn by the same code as the desktop program's
// printing, without a display (Qt's offscreen platform).
#include "app/cli/area_help.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/dickenverlauf.h"
#include "eval/evaluate_work.h"
#include "exchange/output_file.h"
#include "reports/abzug_report.h"
#include "reports/ausgleich_report.h"
#include "reports/auswertung_report.h"
#include "reports/dickenverlauf_report.h"
#include "reports/pdf_output.h"
#include "reports/report_data.h"
#include "reports/sheet_report.h"
#include "reports/work_sheet_report.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <optional>

namespace veltrona::cli {
namespace {

// Whatever ParseNumberWord makes of the option's text. Callers treat nullopt as a missing or
// non-numeric value.
std::optional<int> IdOption(const CliArgs& args, const std::string& name) {
    return ParseNumberWord(args.Option(name));
}

// Fonts and painting need a GUI application; it runs on the offscreen platform unless the
// caller chose one, so that no display is needed.
std::unique_ptr<QGuiApplication> MakeGuiApplication() {
    // Returns nullptr when an application already exists, so only an application made here is
    // owned. The caller must keep the result alive while painting.
    if (QGuiApplication::instance())
        return nullptr;
    // The platform is chosen when the application is constructed, so the variable has to be set
    // first. A value the caller set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication needs argc and argv to stay valid for its whole life, so they are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "veltrona-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Usage() {
    std::fprintf(stderr,
                 "Aufruf: veltrona-cli [--db DIR] print --pdf DATEI BERICHT [OPTIONEN] [--force]\n"
                 "  --sheet ID | --sheets --work ID        [--ohne-kopf] [--ohne-ag-an]\n"
                 "  --work-sheet --work ID\n"
                 "  --evaluation --work ID [--area ID]     [--markieren] [--ohne-geprueft-ag] "
                 "[--ohne-aufgestellt-an]\n"
                 "  --compensation --work ID [--area ID]   [--ohne-geprueft-ag] [--ohne-aufgestellt-an]\n"
                 "  --deduction --work ID [--area ID]\n"
                 "  --chart --work ID [--area ID]          (Dickenverlauf)\n"
                 "  [--rebuild-compensation] zu --area: siehe veltrona-cli print --help\n");
    return 2;
}

// Draws the pages into memory, then puts the file in place through the shared output
// writer, so that a failure leaves what was at the path before. Reports its own failure.
bool WritePdfFile(const QString& pdf, int pageCount, const std::function<void(QPainter&, int)>& draw,
                  const QString& title, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    // The whole PDF is drawn into this buffer first. A drawing failure therefore reports before
    // the target path is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const std::string target = pdf.toLocal8Bit().toStdString();
    if (!WritePdf(buffer, pageCount, draw, title, orientation)) {
        std::fprintf(stderr, "Die Datei %s kann nicht geschrieben werden.\n", target.c_str());
        return false;
    }
    const QByteArray& bytes = buffer.data();
    std::string error;
    if (!WriteOutput(
            target,
            [&](std::ostream& out) {
                // write returns the stream, and its bool conversion reports whether the write
                // failed.
                return static_cast<bool>(
                    out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size())));
            },
            &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

// On failure the message has already been printed by WritePdfFile, so only the code 1 is returned.
int Written(bool ok, int pages, const QString& pdf) {
    if (!ok)
        return 1;
    // The PDF itself may be on standard output: the report goes to the error stream then.
    std::fprintf(pdf == QStringLiteral("-") ? stderr : stdout, "%d %s geschrieben: %s\n", pages,
                 pages == 1 ? "Seite" : "Seiten", pdf.toLocal8Bit().constData());
    return 0;
}

int PrintSheets(CDb& db, const std::vector<int>& sheetIds, const QString& pdf, const SSheetOptions& options) {
    std::vector<SSheetReport> reports;
    // Flattens all sheets into one page list. For two sheets of 2 and 3 pages it holds (0,1) (0,2)
    // (1,1) (1,2) (1,3). PDF page 4 therefore draws sheet 1's page 2.
    std::vector<std::pair<int, int>> pages; // (report, page within the sheet)
    for (int id : sheetIds) {
        SSheetReport report;
        // An unknown ID aborts the whole print before anything is written.
        if (!LoadSheetReport(db, id, report)) {
            std::fprintf(stderr, "Aufmaßblatt %d nicht gefunden\n", id);
            return 1;
        }
        for (int page = 1; page <= report.pageCount; ++page)
            pages.emplace_back(static_cast<int>(reports.size()), page);
        reports.push_back(std::move(report));
    }
    // Reached when no IDs were given, such as --sheets for a work without sheets, or when every
    // sheet has zero pages.
    if (pages.empty()) {
        std::fprintf(stderr, "Keine Aufmaßblätter mit Messwerten\n");
        return 1;
    }
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    const bool written = WritePdfFile(
        pdf, static_cast<int>(pages.size()),
        [&](QPainter& painter, int page) {
            // PDF pages are numbered from 1, so page - 1 is the index into the page list.
            const auto& [report, sheetPage] = pages[static_cast<std::size_t>(page - 1)];
            DrawSheetPage(painter, MapMode::HighMetric, reports[static_cast<std::size_t>(report)], briefkopf,
                          options, sheetPage);
        },
        QStringLiteral("Aufmassblatt"));
    return Written(written, static_cast<int>(pages.size()), pdf);
}

// The evaluation of --work over the range of --area, with the compensation kept or rebuilt
// (--rebuild-compensation) as for every other output, and the deduction when asked for;
// nullopt (with the message) when the work or its area cannot be read.
std::optional<CAuswertung> BuildEvaluation(CDb& db, const CliArgs& args, CAbzug* abzug = nullptr) {
    // Without a valid --work no message is printed. Callers then use IdOption to choose usage code
    // 2 over 1.
    const auto work = IdOption(args, "--work");
    if (!work)
        return std::nullopt;
    SRangeChoice choice;
    // areaId is only set when --area is given. RunPrint has already refused an --area without a
    // numeric value.
    if (const auto area = IdOption(args, "--area"))
        choice.areaId = *area;
    // The rebuild choice is passed through to EvaluateWork unchanged.
    choice.rebuildCompensation = args.Flag("--rebuild-compensation");
    CAuswertung evaluation;
    // The deduction, when asked for, is filled in through the abzug pointer by the same call.
    switch (EvaluateWork(db, *work, choice, evaluation, abzug)) {
    case EvaluateStatus::Ok:
        return evaluation;
    case EvaluateStatus::NoWork:
        std::fprintf(stderr, "Bauleistung %d nicht gefunden\n", *work);
        break;
    case EvaluateStatus::NoArea:
        std::fprintf(stderr, "Die Bauleistung %d oder ihr Abrechnungsbereich %d ist nicht vorhanden.\n",
                     *work, choice.areaId);
        break;
    }
    return std::nullopt;
}

int PrintEvaluation(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto built = BuildEvaluation(db, args);
    // A message has already been printed when --work was valid, so the result is 1. Otherwise it
    // is wrong usage.
    if (!built)
        return IdOption(args, "--work") ? 1 : Usage();
    const CAuswertung& evaluation = *built;
    const CStandard& defaults = db.Defaults();
    SAuswertungOptions options;
    options.markieren = args.Flag("--markieren");
    // A set database default always omits the line; the flags can only add omissions, never bring
    // a line back.
    options.ohneGeprueftAG = defaults.Ausw_AG || args.Flag("--ohne-geprueft-ag");
    options.ohneAufgestelltAN = defaults.Ausw_AN || args.Flag("--ohne-aufgestellt-an");
    const SAuswertungTexts texts = LoadEvaluationTexts(db, evaluation);
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    // Counted once; the same total is passed to every page so it can print "page of pages".
    const int pages = EvaluationPageCount(evaluation);
    const bool ok = WritePdfFile(
        pdf, pages,
        [&](QPainter& painter, int page) {
            DrawEvaluationPage({painter, MapMode::LowMetric, page, pages}, evaluation, texts, briefkopf,
                               options);
        },
        QStringLiteral("Auswertung"));
    return Written(ok, pages, pdf);
}

int PrintCompensation(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto evaluation = BuildEvaluation(db, args);
    if (!evaluation)
        return IdOption(args, "--work") ? 1 : Usage();
    const CStandard& defaults = db.Defaults();
    const bool ohneAG = defaults.Ausw_AG || args.Flag("--ohne-geprueft-ag");
    const bool ohneAN = defaults.Ausw_AN || args.Flag("--ohne-aufgestellt-an");
    const SKopfDaten kopf = LoadEvaluationTexts(db, *evaluation).kopf;
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    // The compensation always fills exactly one page, so the page index is not used.
    const bool ok = WritePdfFile(
        pdf, 1,
        [&](QPainter& painter, int) {
            DrawCompensationPage({painter}, *evaluation, evaluation->Ausgleich(), kopf, briefkopf, ohneAG,
                                 ohneAN);
        },
        QStringLiteral("Ausgleichsberechnung"));
    return Written(ok, 1, pdf);
}

int PrintDeduction(CDb& db, const CliArgs& args, const QString& pdf) {
    CAbzug abzug;
    // The same call fills abzug, which the page count and each page below read.
    const auto evaluation = BuildEvaluation(db, args, &abzug);
    if (!evaluation)
        return IdOption(args, "--work") ? 1 : Usage();
    SAbzugTexts texts;
    // The currency text comes from the deduction record's currency ID.
    texts.currency = db.GetWaehrungText(evaluation->Abzugsberechnung().Waehrungs_ID);
    texts.kopf = LoadEvaluationTexts(db, *evaluation).kopf;
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    // The page count follows from the deduction's sections.
    const int pages = DeductionPageCount(DeductionSections(abzug, *evaluation));
    const bool ok = WritePdfFile(
        pdf, pages,
        [&](QPainter& painter, int page) {
            DrawDeductionPage({painter, MapMode::LowMetric, page, pages}, *evaluation, abzug, texts,
                              briefkopf);
        },
        QStringLiteral("Abzugsberechnung"));
    return Written(ok, pages, pdf);
}

int PrintChart(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto evaluation = BuildEvaluation(db, args);
    if (!evaluation)
        return IdOption(args, "--work") ? 1 : Usage();
    // The chart data is built from the evaluation that BuildEvaluation returned.
    const SDickenverlauf chart = BuildDickenverlauf(db, *evaluation);
    const SKopfDaten kopf = LoadEvaluationTexts(db, *evaluation).kopf;
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    // A chart along the stationing reads best across the page.
    const bool ok = WritePdfFile(
        pdf, 1, [&](QPainter& painter, int) { DrawDickenverlaufPage({painter}, chart, kopf, briefkopf); },
        QStringLiteral("Dickenverlauf"), QPageLayout::Landscape);
    return Written(ok, 1, pdf);
}

// Reads only the work. --area and the compensation options play no part here.
int PrintWorkSheet(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto work = IdOption(args, "--work");
    if (!work)
        return Usage();
    SWorkSheet sheet;
    // An unknown work gives exit code 1 with its own message.
    if (!LoadWorkSheet(db, *work, sheet)) {
        std::fprintf(stderr, "Bauleistung %d nicht gefunden\n", *work);
        return 1;
    }
    const bool ok = WritePdfFile(
        pdf, 1, [&](QPainter& painter, int) { DrawWorkSheet(painter, sheet); },
        QStringLiteral("Bauleistung"));
    return Written(ok, 1, pdf);
}

int RunPrint(const CliArgs& args) {
    const std::string pdf = args.Option("--pdf");
    // An --area whose value is no key is wrong usage, never the whole work.
    if (pdf.empty() || (args.Flag("--area") && !IdOption(args, "--area")))
        return Usage();
    // The output target is checked before the database is opened. An existing file is only
    // replaced with --force.
    if (!CheckOutputTarget(pdf, args.Flag("--force")))
        return 1;
    // Created before any painting and kept until RunPrint returns, because fonts and painting need
    // it.
    const auto app = MakeGuiApplication();
    CCliDatabase database(args, /*answerYes=*/false);
    // Printing only reads, so a read-only master is accepted.
    database.AllowReadOnlyMaster();
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    const CStandard& defaults = db.Defaults();
    const QString out = QString::fromStdString(pdf);

    // The checks run in a fixed order, so the first report flag found wins. With both --evaluation
    // and --chart, only the evaluation is printed.
    if (args.Flag("--work-sheet"))
        return PrintWorkSheet(db, args, out);
    if (args.Flag("--sheet") || args.Flag("--sheets")) {
        SSheetOptions options;
        // As with the evaluation, a database default forces the omission whatever the flag says.
        options.ohneKopf = defaults.Aufm_AG || args.Flag("--ohne-kopf");
        options.ohneAGAN = defaults.Aufm_AN || args.Flag("--ohne-ag-an");
        std::vector<int> ids;
        // --sheet takes precedence over --sheets when both are given.
        if (args.Flag("--sheet")) {
            const auto id = IdOption(args, "--sheet");
            if (!id)
                return Usage();
            ids.push_back(*id);
        } else {
            const auto work = IdOption(args, "--work");
            if (!work)
                return Usage();
            // The sheets print in the order of SheetPageTable's entries.
            for (const auto& entry : SheetPageTable(db, *work))
                ids.push_back(entry.sheetId);
        }
        return PrintSheets(db, ids, out, options);
    }
    if (args.Flag("--evaluation"))
        return PrintEvaluation(db, args, out);
    if (args.Flag("--compensation"))
        return PrintCompensation(db, args, out);
    if (args.Flag("--deduction"))
        return PrintDeduction(db, args, out);
    if (args.Flag("--chart"))
        return PrintChart(db, args, out);
    return Usage();
}

// The help text is this line followed by the shared --area explanation.
const std::string kPrintDetails =
    std::string("Zeichnet einen Bericht mit demselben Code wie das Desktop-Programm als PDF.\n\n") +
    kAreaHelp;

// The option table only describes the options. RunPrint reads each one itself.
const CCliCommandRegistration
    kPrint({"print",
            "print --pdf DATEI (--sheet ID | --sheets --work ID | --work-sheet --work ID | --evaluation | "
            "--compensation | --deduction | --chart --work ID [--area ID]) [--force]",
            "druckt Berichte als PDF",
            RunPrint,
            {{"--pdf", "DATEI", "die PDF-Datei (- für die Standardausgabe)"},
             {"--sheet", "ID", "ein Aufmaßblatt"},
             {"--sheets", "", "alle Aufmaßblätter der Bauleistung"},
             {"--work-sheet", "", "das Datenblatt der Bauleistung"},
             {"--evaluation", "", "die Auswertung"},
             {"--compensation", "", "die Ausgleichsberechnung"},
             {"--deduction", "", "die Abzugsberechnung"},
             {"--chart", "", "der Dickenverlauf (Diagramm der Schichtdicken)"},
             {"--work", "ID", "die Bauleistung"},
             {"--area", "ID", "nur der Abrechnungsbereich (siehe oben)"},
             {"--rebuild-compensation", "", "Ausgleich des Bereichs neu berechnen (siehe oben)"},
             {"--markieren", "", "Werte unter der Grenze markieren"},
             {"--ohne-geprueft-ag", "", "ohne \"Geprüft AG\""},
             {"--ohne-aufgestellt-an", "", "ohne \"Aufgestellt AN\""},
             {"--ohne-kopf", "", "Aufmaßblatt ohne Kopf"},
             {"--ohne-ag-an", "", "Aufmaßblatt ohne AG/AN"},
             {"--force", "", "eine vorhandene Datei überschreiben"}},
            kPrintDetails});

} // namespace
} // namespace veltrona::cli
