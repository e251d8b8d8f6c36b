// veltrona-cli print: the reports as PDF, drawn by the same code as the desktop program's
// printing, without a display (Qt's offscreen platform).
#include "app/cli/cli_command.h"
#include "app/cli/cli_database.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "reports/ausgleich_report.h"
#include "reports/abzug_report.h"
#include "reports/auswertung_report.h"
#include "reports/pdf_output.h"
#include "reports/report_data.h"
#include "reports/sheet_report.h"
#include "reports/work_sheet_report.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace veltrona::cli {
namespace {

std::optional<int> IdOption(const CliArgs& args, const std::string& name) {
    const std::string text = args.Option(name);
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0 || value > 0x7fffffff)
        return std::nullopt;
    return static_cast<int>(value);
}

// Fonts and painting need a GUI application; it runs on the offscreen platform unless the
// caller chose one, so that no display is needed.
std::unique_ptr<QGuiApplication> MakeGuiApplication() {
    if (QGuiApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "veltrona-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Usage() {
    std::fprintf(stderr,
                 "Aufruf: veltrona-cli [--db DIR] print --pdf DATEI BERICHT [OPTIONEN]\n"
                 "  --sheet ID | --sheets --work ID        [--ohne-kopf] [--ohne-ag-an]\n"
                 "  --work-sheet --work ID\n"
                 "  --evaluation --work ID [--area ID]     [--markieren] [--ohne-geprueft-ag] "
                 "[--ohne-aufgestellt-an]\n"
                 "  --compensation --work ID [--area ID]   [--ohne-geprueft-ag] [--ohne-aufgestellt-an]\n"
                 "  --deduction --work ID [--area ID]\n");
    return 2;
}

int Written(bool ok, int pages, const QString& pdf) {
    if (!ok) {
        std::fprintf(stderr, "Die Datei %s kann nicht geschrieben werden\n", pdf.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%d Seiten geschrieben: %s\n", pages, pdf.toLocal8Bit().constData());
    return 0;
}

int PrintSheets(CDb& db, const std::vector<int>& sheetIds, const QString& pdf, const SSheetOptions& options) {
    std::vector<SSheetReport> reports;
    std::vector<std::pair<int, int>> pages; // (report, page within the sheet)
    for (int id : sheetIds) {
        SSheetReport report;
        if (!LoadSheetReport(db, id, report)) {
            std::fprintf(stderr, "Aufmaßblatt %d nicht gefunden\n", id);
            return 1;
        }
        for (int page = 1; page <= report.pageCount; ++page)
            pages.emplace_back(static_cast<int>(reports.size()), page);
        reports.push_back(std::move(report));
    }
    if (pages.empty()) {
        std::fprintf(stderr, "Keine Aufmaßblätter mit Messwerten\n");
        return 1;
    }
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    const bool written = WritePdf(
        pdf, static_cast<int>(pages.size()),
        [&](QPainter& painter, int page) {
            const auto& [report, sheetPage] = pages[static_cast<std::size_t>(page - 1)];
            DrawSheetPage(painter, MapMode::HighMetric, reports[static_cast<std::size_t>(report)], briefkopf,
                          options, sheetPage);
        },
        QStringLiteral("Aufmassblatt"));
    return Written(written, static_cast<int>(pages.size()), pdf);
}

int PrintEvaluation(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto work = IdOption(args, "--work");
    if (!work)
        return Usage();
    CAuswertung evaluation;
    if (!evaluation.BuildEvaluation(db, *work)) {
        std::fprintf(stderr, "Bauleistung %d nicht gefunden\n", *work);
        return 1;
    }
    if (const auto area = IdOption(args, "--area"))
        evaluation.SelectBillingArea(db, *area);
    const CStandard& defaults = db.Defaults();
    SAuswertungOptions options;
    options.markieren = args.Flag("--markieren");
    options.ohneGeprueftAG = defaults.Ausw_AG || args.Flag("--ohne-geprueft-ag");
    options.ohneAufgestelltAN = defaults.Ausw_AN || args.Flag("--ohne-aufgestellt-an");
    const SAuswertungTexts texts = LoadEvaluationTexts(db, evaluation);
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    const int pages = EvaluationPageCount(evaluation);
    const bool ok = WritePdf(
        pdf, pages,
        [&](QPainter& painter, int page) {
            DrawEvaluationPage(painter, MapMode::LowMetric, evaluation, texts, briefkopf, options, page,
                               pages);
        },
        QStringLiteral("Auswertung"));
    return Written(ok, pages, pdf);
}

// The evaluation of a construction work as the evaluation view builds it; nullopt when the
// work cannot be read.
std::optional<CAuswertung> BuildEvaluation(CDb& db, const CliArgs& args) {
    const auto work = IdOption(args, "--work");
    if (!work)
        return std::nullopt;
    CAuswertung evaluation;
    if (!evaluation.BuildEvaluation(db, *work)) {
        std::fprintf(stderr, "Bauleistung %d nicht gefunden\n", *work);
        return std::nullopt;
    }
    if (const auto area = IdOption(args, "--area"))
        evaluation.SelectBillingArea(db, *area);
    return evaluation;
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
    const bool ok = WritePdf(
        pdf, 1,
        [&](QPainter& painter, int) {
            DrawCompensationPage(painter, MapMode::LowMetric, *evaluation, evaluation->Ausgleich(), kopf,
                                 briefkopf, ohneAG, ohneAN);
        },
        QStringLiteral("Ausgleichsberechnung"));
    return Written(ok, 1, pdf);
}

int PrintDeduction(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto evaluation = BuildEvaluation(db, args);
    if (!evaluation)
        return IdOption(args, "--work") ? 1 : Usage();
    const int workId = evaluation->Bauleistung().Bauleistung_ID;
    CAbzug abzug;
    const CAbzugsberechnung settings = LoadAbzugsberechnung(db, workId);
    abzug.Compute(*evaluation, settings, FlaechenAusDb(db, workId));
    SAbzugTexts texts;
    texts.currency = db.GetWaehrungText(settings.Waehrungs_ID);
    texts.kopf = LoadEvaluationTexts(db, *evaluation).kopf;
    const SBriefkopf briefkopf = LoadBriefkopf(ProgramFolder());
    const int pages = DeductionPageCount(DeductionSections(abzug, *evaluation));
    const bool ok = WritePdf(
        pdf, pages,
        [&](QPainter& painter, int page) {
            DrawDeductionPage(painter, MapMode::LowMetric, *evaluation, abzug, texts, briefkopf, page, pages);
        },
        QStringLiteral("Abzugsberechnung"));
    return Written(ok, pages, pdf);
}

int PrintWorkSheet(CDb& db, const CliArgs& args, const QString& pdf) {
    const auto work = IdOption(args, "--work");
    if (!work)
        return Usage();
    SWorkSheet sheet;
    if (!LoadWorkSheet(db, *work, sheet)) {
        std::fprintf(stderr, "Bauleistung %d nicht gefunden\n", *work);
        return 1;
    }
    const bool ok = WritePdf(
        pdf, 1, [&](QPainter& painter, int) { DrawWorkSheet(painter, sheet); },
        QStringLiteral("Bauleistung"));
    return Written(ok, 1, pdf);
}

int RunPrint(const CliArgs& args) {
    const std::string pdf = args.Option("--pdf");
    if (pdf.empty())
        return Usage();
    const auto app = MakeGuiApplication();
    CCliDatabase database(args, /*answerYes=*/false);
    if (!database.Open())
        return 1;
    CDb& db = database.Db();
    const CStandard& defaults = db.Defaults();
    const QString out = QString::fromStdString(pdf);

    if (args.Flag("--work-sheet"))
        return PrintWorkSheet(db, args, out);
    if (args.Flag("--sheet") || args.Flag("--sheets")) {
        SSheetOptions options;
        options.ohneKopf = defaults.Aufm_AG || args.Flag("--ohne-kopf");
        options.ohneAGAN = defaults.Aufm_AN || args.Flag("--ohne-ag-an");
        std::vector<int> ids;
        if (args.Flag("--sheet")) {
            const auto id = IdOption(args, "--sheet");
            if (!id)
                return Usage();
            ids.push_back(*id);
        } else {
            const auto work = IdOption(args, "--work");
            if (!work)
                return Usage();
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
    return Usage();
}

const CCliCommandRegistration kPrint({"print",
                                      "print --pdf DATEI (--sheet ID | --sheets --work ID | --evaluation | "
                                      "--compensation | --deduction --work ID)",
                                      "druckt Berichte als PDF", RunPrint});

} // namespace
} // namespace veltrona::cli
