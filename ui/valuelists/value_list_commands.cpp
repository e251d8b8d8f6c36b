/*
 * Wires the main window's value-list commands and the command-line dialog targets to their
 * dialogs. RegisterValueListCommands gives each table entry and the defaults command a lambda that
 * builds and runs the dialog modally on the spot. The value-list lambdas share one map that
 * remembers, per dialog number, the entry shown at the last OK. The Open functions build the same
 * dialogs unshown, parented to the main window, and return them as a window target or return a
 * failure with its message.
 */
#include "ui/valuelists/value_list_commands.h"

#include "core/db.h"
#include "resources/resource_ids.h"
#include "ui/main_frame.h"
#include "ui/valuelists/defaults_dialog.h"
#include "ui/valuelists/further_settings_dialog.h"
#include "ui/valuelists/value_list_dialog.h"
#include "ui/veltrona_app.h"

#include <map>
#include <memory>

namespace veltrona {

namespace {

// Folder of the open document's database, in the form the defaults dialog takes it.
QString DbFolder(CVeltronaApp& app) {
    return QString::fromStdString(app.Doc().DbFolder());
}

} // namespace

void RegisterValueListCommands(CMainFrame& frame, CVeltronaApp& app) {
    static constexpr std::pair<int, int> kCommands[] = {
        {res::ID_AUFTRAGGEBER, 133}, {res::ID_AUFTRAGNEHMER, 189}, {res::ID_GEGENPOL, 190},
        {res::ID_GERAETETYP, 191},   {res::ID_LZA, 192},           {res::ID_MESSMETHODE, 202},
        {res::ID_ORT, 203},          {res::ID_QSNR, 197},          {res::ID_TPD, 193},
        {res::ID_ZTVA, 195},         {res::ID_ZTVT, 194},
    };
    // Reopened after OK, a list shows the entry it showed then: the one just stored, not the
    // first, so that the user sees it was kept. For the running program only.
    auto lastShown = std::make_shared<std::map<int, int>>();
    for (const auto& [command, dialog] : kCommands)
        frame.SetFrameCommand(command, [&frame, &app, dialog = dialog, lastShown] {
            CValueListDialog valueList(app.Db(), dialog, &frame);
            if (const auto shown = lastShown->find(dialog); shown != lastShown->end())
                valueList.ShowEntryWithId(shown->second);
            // Only OK records the shown entry; Cancel keeps the earlier one as the place to
            // reopen.
            if (valueList.exec() == QDialog::Accepted)
                (*lastShown)[dialog] = valueList.ShownId();
        });
    frame.SetFrameCommand(res::ID_STANDARDWERTE, [&frame, &app] {
        CDialogStandard defaults(app.Db(), DbFolder(app), &frame);
        defaults.exec();
    });
}

OpenedTarget OpenValueListDialog(CVeltronaApp& app, int dialog, const QStringList& arguments) {
    auto* valueList = new CValueListDialog(app.Db(), dialog, &app.Frame());
    int id = -1;
    // With no arguments the list opens at its usual first entry. A first argument that is no
    // number or matches no entry is refused, and the unshown dialog is deleted because nothing
    // else holds it.
    if (!arguments.isEmpty() && (!ParseTargetId(arguments, 0, id) || !valueList->ShowEntryWithId(id))) {
        delete valueList;
        return OpenedTarget::Failure(QString::fromUtf8("Kein Eintrag mit der ID \"%1\".").arg(arguments[0]));
    }
    return OpenedTarget::Window(valueList);
}

OpenedTarget OpenDefaultsDialog(CVeltronaApp& app, const QStringList& arguments) {
    // Any argument at all is refused.
    if (!arguments.isEmpty())
        return OpenedTarget::Failure(QString::fromUtf8("\"dialog:143\" erwartet keine weiteren Angaben."));
    return OpenedTarget::Window(new CDialogStandard(app.Db(), DbFolder(app), &app.Frame()));
}

OpenedTarget OpenFurtherSettingsDialog(CVeltronaApp& app, const QStringList& arguments) {
    int id = -1;
    CBauleistung work;
    // The argument must parse as an ID and name a stored construction work, which is loaded into
    // work and handed to the dialog.
    if (!ParseTargetId(arguments, 0, id) || !app.Db().Get(id, work))
        return OpenedTarget::Failure(QString::fromUtf8("\"dialog:196\" erwartet die ID einer Bauleistung."));
    return OpenedTarget::Window(new CDialogBauleistungWeitereEinstellungen(app.Db(), work, &app.Frame()));
}

} // namespace veltrona
