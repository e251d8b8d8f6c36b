/*
 * Resolves an --open text to a target function through the table kOpenTargets, and ends runs that
 * only rendered a picture. OpenTargetByName splits the text at colons and takes the first part as
 * the name, or the first two parts for a dialog. It hands the remaining parts to the matching
 * function as its arguments; an unknown name yields a failure that lists every known name.
 * EndRenderOnlyRun leaves the document afterwards without asking anything.
 */
#include "ui/open_targets.h"

#include "resources/app_texts.h"
#include "ui/dialogs/dialog_bauleistung.h"
#include "ui/dialogs/dialog_baumassnahme.h"
#include "ui/evaluation/imp_ilist.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/evaluation/wizard_abzug.h"
#include "ui/main_frame.h"
#include "ui/sheet/sheet_target.h"
#include "ui/valuelists/value_list_commands.h"
#include "ui/veltrona_app.h"

namespace veltrona {

namespace {

// The selection view takes no arguments, so "auswahl:x" fails rather than being ignored; on
// success the main window itself is what gets rendered.
OpenedTarget OpenAuswahl(CVeltronaApp& app, const QStringList& arguments) {
    if (!arguments.isEmpty())
        return OpenedTarget::Failure(QString::fromUtf8("\"auswahl\" erwartet keine weiteren Angaben."));
    app.SwitchView(ViewKind::Auswahl, QString::fromUtf8(res::kTitleAuswahl));
    return OpenedTarget::Window(&app.Frame());
}

// One line per target; see the header for how to add one.
const OpenTarget kOpenTargets[] = {
    {"auswahl", OpenAuswahl},
    {"evaluation", OpenAuswertungTarget},
    {"dickenverlauf", OpenDickenverlaufTarget},
    {"dialog:210", OpenImpIListTarget},
    {"dialog:147", OpenAusgleichTarget},
    {"dialog:173", OpenAbrBereichTarget},
    {"dialog:176", OpenAbrBereichBearbeitenTarget},
    {"sheet", OpenSheetTarget},
    {"dialog:138", OpenProjectDialog},
    {"dialog:187", OpenWorkDialog},
    {"dialog:133", OpenValueList<133>},
    {"dialog:189", OpenValueList<189>},
    {"dialog:190", OpenValueList<190>},
    {"dialog:191", OpenValueList<191>},
    {"dialog:192", OpenValueList<192>},
    {"dialog:193", OpenValueList<193>},
    {"dialog:194", OpenValueList<194>},
    {"dialog:195", OpenValueList<195>},
    {"dialog:197", OpenValueList<197>},
    {"dialog:202", OpenValueList<202>},
    {"dialog:203", OpenValueList<203>},
    {"dialog:143", OpenDefaultsDialog},
    {"dialog:196", OpenFurtherSettingsDialog},
    {"dialog:150", OpenAbzugWizardPage<150>},
    {"dialog:198", OpenAbzugWizardPage<198>},
    {"dialog:199", OpenAbzugWizardPage<199>},
    {"dialog:200", OpenAbzugWizardPage<200>},
};

} // namespace

bool ParseTargetId(const QStringList& arguments, int index, int& id) {
    if (index < 0 || index >= arguments.size())
        return false;
    bool ok = false;
    const int value = arguments[index].toInt(&ok);
    // A negative number is rejected like a non-number, so "sheet:-1" fails; id is left untouched
    // on every false return.
    if (!ok || value < 0)
        return false;
    id = value;
    return true;
}

OpenedTarget OpenTargetByName(CVeltronaApp& app, const QString& what) {
    QStringList parts = what.split(':');
    // A dialog is named by its number as well, so its name takes two parts.
    const int nameParts = parts.size() >= 2 && parts[0] == QLatin1String("dialog") ? 2 : 1;
    const QString name = parts.mid(0, nameParts).join(':');
    const QStringList arguments = parts.mid(nameParts);
    // The first entry with an equal name wins; names are compared exactly, case included.
    for (const OpenTarget& target : kOpenTargets)
        if (name == QLatin1String(target.name))
            return target.open(app, arguments);
    QStringList known;
    for (const OpenTarget& target : kOpenTargets)
        known << QString::fromLatin1(target.name);
    return OpenedTarget::Failure(QString::fromUtf8("Unbekanntes Ziel \"%1\" (bekannt: %2).")
                                     .arg(what, known.join(QLatin1String(", "))));
}

void EndRenderOnlyRun(CVeltronaApp& app) {
    // A working copy reused from an earlier run is left through Abandon instead of Close,
    // returning before the modified flag is touched.
    if (app.Doc().ReusedWorkingCopy()) {
        app.Doc().Abandon();
        return;
    }
    // Opening a screen may move the selection, which marks the data as changed; nothing the
    // user typed is lost by not asking.
    app.Db().SetModified(false);
    app.Doc().Close();
}

} // namespace veltrona
