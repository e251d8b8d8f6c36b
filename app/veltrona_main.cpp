// The desktop program: one instance per user, German texts, the document on the database
// folder of "cfg.dat" (or the default folder), and the main window with the selection view.
#include "resources/app_texts.h"
#include "ui/main_frame.h"
#include "ui/open_targets.h"
#include "ui/qt_prompt.h"
#include "ui/single_instance.h"
#include "ui/veltrona_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdio>

namespace {

void LoadGermanTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_de", "qt_de"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }
}

void Raise(QWidget& window) {
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt has set the process locale from the environment; C number formatting and parsing
    // must never see a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName("Veltrona");
    QApplication::setApplicationName(QString::fromUtf8(veltrona::res::kProgramName));
    QApplication::setApplicationVersion(QString::fromUtf8(veltrona::res::kVersion));
    LoadGermanTranslations(app);

    QCommandLineParser options;
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption dbOption("db", "Datenbankordner statt des Ordners aus cfg.dat.", "ordner");
    const QCommandLineOption screenshotOption("screenshot", "Speichert ein Bild des Hauptfensters und endet.",
                                              "datei");
    const QCommandLineOption openOption(
        "open",
        "Öffnet eine Ansicht oder einen Dialog: auswahl, sheet:ID, sheet:new:BAULEISTUNG, "
        "evaluation:BAULEISTUNG, dialog:NUMMER[:ID].",
        "was");
    options.addOption(dbOption);
    options.addOption(screenshotOption);
    options.addOption(openOption);
    options.process(app);

    veltrona::CQtPrompt prompt;
    const QString className = QString::fromUtf8(veltrona::res::kProgramName) + " Class";
    QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty())
        runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    veltrona::CSingleInstance instance(className, runtimeFolder);
    switch (instance.Claim()) {
    case veltrona::CSingleInstance::Result::Other:
        // The running program keeps its folder: a start for another one must not pass silently.
        if (options.isSet(dbOption) &&
            veltrona::CSingleInstance::IsOtherFolder(options.value(dbOption), instance.RunningFolder()))
            prompt.ShowMessage(QString::fromUtf8(veltrona::res::kAlreadyRunning)
                                   .arg(QDir::toNativeSeparators(instance.RunningFolder()))
                                   .toStdString(),
                               veltrona::MsgIcon::Information, veltrona::MsgButtons::Ok);
        return 0;
    case veltrona::CSingleInstance::Result::Failed:
        prompt.ShowMessage(veltrona::res::kRegisterFailed, veltrona::MsgIcon::Error,
                           veltrona::MsgButtons::Ok);
        return 0;
    case veltrona::CSingleInstance::Result::First:
        break;
    }

    QSettings profile;
    veltrona::CVeltronaApp veltronaApp(prompt, profile);
    if (options.isSet(dbOption))
        veltronaApp.SetDbFolderOverride(options.value(dbOption).toStdString());
    if (!veltronaApp.Start(QApplication::applicationDirPath().toStdString()))
        return 0;
    instance.SetDatabaseFolder(QString::fromStdString(veltronaApp.Doc().DbFolder()));
    veltrona::CMainFrame& frame = veltronaApp.Frame();
    prompt.SetStatusSink([&frame](const QString& text) { frame.statusBar()->showMessage(text, 3000); });
    QObject::connect(&instance, &veltrona::CSingleInstance::raiseRequested, &frame,
                     [&frame] { Raise(frame); });
    veltronaApp.ShowMainWindow();

    QWidget* rendered = &frame;
    if (options.isSet(openOption)) {
        const veltrona::OpenedTarget target =
            veltrona::OpenTargetByName(veltronaApp, options.value(openOption));
        if (!target.window) {
            std::fprintf(stderr, "%s\n", target.error.toLocal8Bit().constData());
            veltrona::EndRenderOnlyRun(veltronaApp);
            return 1;
        }
        rendered = target.window;
        if (rendered != &frame)
            rendered->show(); // a dialog, shown without its modal loop
    }

    if (options.isSet(screenshotOption)) {
        const QString file = options.value(screenshotOption);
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
