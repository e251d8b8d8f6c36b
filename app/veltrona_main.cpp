// The desktop program: one instance per user, German texts, the document on the database
// folder of "cfg.dat" (or the default folder), and the main window with the selection view.
#include "resources/app_texts.h"
#include "ui/main_frame.h"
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
    options.addOption(dbOption);
    options.addOption(screenshotOption);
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

    if (options.isSet(screenshotOption)) {
        const QString file = options.value(screenshotOption);
        QTimer::singleShot(300, &frame, [&frame, file] {
            frame.grab().save(file);
            frame.close();
        });
    }
    return QApplication::exec();
}
