// The desktop program: one instance per user, German texts, the document on the database
// folder of "cfg.dat" (or the default folder), and the main window with the selection view;
// archives named on the command line are imported (or handed to the running instance).
#include "app/installed_paths.h"
#include "resources/app_texts.h"
#include "ui/main_frame.h"
#include "ui/open_targets.h"
#include "ui/qt_prompt.h"
#include "ui/single_instance.h"
#include "ui/veltrona_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// Each catalogue gets its own translator parented to the application, so an installed one lives as
// long as the application; one that fails to load from Qt's translations folder is deleted at
// once.
void LoadGermanTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_de", "qt_de"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

// A minimized window is restored with showNormal first, since show, raise and activateWindow alone
// would leave it minimized.
void Raise(QWidget& window) {
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

// One set of options for both parsers, the one before any display and the real one in main, so
// both accept and describe exactly the same command line.
struct SStartOptions {
    QCommandLineOption db{"db", "Datenbankordner statt des Ordners aus cfg.dat.", "ordner"};
    QCommandLineOption screenshot{"screenshot", "Speichert ein Bild des Hauptfensters und endet.", "datei"};
    QCommandLineOption open{
        "open",
        "Öffnet eine Ansicht oder einen Dialog: auswahl, sheet:ID, sheet:new:BAULEISTUNG, "
        "evaluation:BAULEISTUNG, dialog:NUMMER[:ID].",
        "was"};

    void AddTo(QCommandLineParser& parser) const {
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({db, screenshot, open});
        parser.addPositionalArgument("datei.edx", "Exportdatei, die als neue Baumaßnahme eingelesen wird.",
                                     "[datei.edx ...]");
    }
};

// Help, version and a wrong command line are answered before any window exists, so that
// they work without a display.
void AnswerWithoutDisplay(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SStartOptions options;
    QCommandLineParser parser;
    options.AddTo(parser);
    // A command line that parses and asks for neither help nor version returns here, leaving the
    // real parse to main; anything else is answered by a console-only application that needs no
    // display.
    if (parser.parse(arguments) && !parser.isSet("help") && !parser.isSet("help-all") &&
        !parser.isSet("version"))
        return;
    QCoreApplication core(argc, argv);
    LoadGermanTranslations(core);
    QCommandLineParser answering;
    options.AddTo(answering);
    answering.process(core); // prints and ends the process
    // Reached only if process returns, which a failed parse or a help or version request does not
    // normally allow.
    std::exit(2);
}

// Paths are resolved against this start's working directory, because they may be handed to an
// instance that is already running with another one.
QStringList AbsolutePaths(const QStringList& files) {
    QStringList paths;
    for (const QString& file : files)
        paths << QFileInfo(file).absoluteFilePath();
    return paths;
}

} // namespace

int main(int argc, char* argv[]) {
    // The names and version are set before the first parse, so that --version and the per-user
    // locations already use them.
    veltrona::SetProgramNames();
    QCoreApplication::setApplicationVersion(QString::fromUtf8(veltrona::res::kVersion));
    AnswerWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    // Qt has set the process locale from the environment; C number formatting and parsing
    // must never see a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    LoadGermanTranslations(app);

    const SStartOptions startOptions;
    QCommandLineParser options;
    startOptions.AddTo(options);
    // Help, version and errors were answered before; here the parse only fills in the values.
    options.process(app);
    const QStringList archives = AbsolutePaths(options.positionalArguments());

    veltrona::CQtPrompt prompt;
    const QString className = QString::fromUtf8(veltrona::res::kProgramName) + " Class";
    // An empty runtime location falls back to the temporary folder, so the instance always has a
    // folder for its registration.
    QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty())
        runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    veltrona::CSingleInstance instance(className, runtimeFolder);
    instance.SetFilesToHand(archives);
    // A picture is made beside a running program: it neither hands its work over nor takes the
    // place of the one that runs.
    const bool renderOnly = options.isSet(startOptions.screenshot);
    prompt.SetUnattended(renderOnly);
    // A screenshot run never calls Claim and goes on as if it were the first instance.
    switch (renderOnly ? veltrona::CSingleInstance::Result::First : instance.Claim()) {
    case veltrona::CSingleInstance::Result::Other:
        // The running program keeps its folder: a start for another one must not pass silently.
        if (options.isSet(startOptions.db) && veltrona::CSingleInstance::IsOtherFolder(
                                                  options.value(startOptions.db), instance.RunningFolder()))
            prompt.ShowMessage(QString::fromUtf8(veltrona::res::kAlreadyRunning)
                                   .arg(QDir::toNativeSeparators(instance.RunningFolder()))
                                   .toStdString(),
                               veltrona::MsgIcon::Information, veltrona::MsgButtons::Ok);
        // Another instance ends with 0; the message appears only when --db names a folder other
        // than the one the running instance uses.
        return 0;
    case veltrona::CSingleInstance::Result::Failed:
        // A failed registration is reported and also ends without a window.
        prompt.ShowMessage(veltrona::res::kRegisterFailed, veltrona::MsgIcon::Error,
                           veltrona::MsgButtons::Ok);
        return 0;
    case veltrona::CSingleInstance::Result::First:
        break;
    }

    // The default QSettings constructor uses the organisation and application names set by
    // SetProgramNames.
    QSettings profile;
    veltrona::CVeltronaApp veltronaApp(prompt, profile);
    // The folder override and the per-user folder are set before Start, which opens the document.
    if (options.isSet(startOptions.db))
        veltronaApp.SetDbFolderOverride(options.value(startOptions.db).toStdString());
    const std::string programFolder = QApplication::applicationDirPath().toStdString();
    veltronaApp.SetUserDbFolder(veltrona::InstalledUserDbFolder(programFolder));
    if (!veltronaApp.Start(programFolder))
        return 0;
    // The folder actually opened is published, so that a later start with --db can be compared
    // against it.
    instance.SetDatabaseFolder(QString::fromStdString(veltronaApp.Doc().DbFolder()));
    veltrona::CMainFrame& frame = veltronaApp.Frame();
    // Status texts go to the frame's status bar for 3000 ms; the captured frame outlives the event
    // loop.
    prompt.SetStatusSink([&frame](const QString& text) { frame.statusBar()->showMessage(text, 3000); });
    QObject::connect(&instance, &veltrona::CSingleInstance::raiseRequested, &frame,
                     [&frame] { Raise(frame); });
    // Queued, so an archive handed over by another start is opened from the event loop and not
    // inside the signal's emission.
    QObject::connect(
        &instance, &veltrona::CSingleInstance::openRequested, &frame,
        [&veltronaApp](const QString& path) { veltronaApp.OpenArchive(path); }, Qt::QueuedConnection);
    veltronaApp.ShowMainWindow();
    // Each archive from this command line is opened only once the event loop runs, after the main
    // window is shown.
    for (const QString& archive : archives)
        QTimer::singleShot(0, &frame, [&veltronaApp, archive] { veltronaApp.OpenArchive(archive); });

    QWidget* rendered = &frame;
    if (options.isSet(startOptions.open)) {
        const veltrona::OpenedTarget target =
            veltrona::OpenTargetByName(veltronaApp, options.value(startOptions.open));
        // An unknown target prints its error, ends the render-only run and exits with 1 before the
        // event loop starts.
        if (!target.window) {
            std::fprintf(stderr, "%s\n", target.error.toLocal8Bit().constData());
            veltrona::EndRenderOnlyRun(veltronaApp);
            return 1;
        }
        rendered = target.window;
        if (rendered != &frame)
            rendered->show(); // a dialog, shown without its modal loop
    }

    if (options.isSet(startOptions.screenshot)) {
        const QString file = options.value(startOptions.screenshot);
        // The grab waits 300 ms of event loop time so that the window or dialog has been shown and
        // laid out; a failed save makes the exit code 1.
        QTimer::singleShot(300, &frame, [&veltronaApp, rendered, file] {
            const bool saved = rendered->grab().save(file);
            if (!saved)
                std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n",
                             file.toLocal8Bit().constData());
            veltrona::EndRenderOnlyRun(veltronaApp);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
