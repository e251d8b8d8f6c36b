/*
 * Turns open-target arguments into the sheet editor: "ID" edits an existing sheet, and "new" plus
 * a work id starts a new sheet of that work. The sheet, then its work, must exist in the database.
 * The selection then gets the work's Baumassnahme_ID and Bauleistung_ID and the sheet id (-1 when
 * new) before the view switches.
 */
#include "ui/sheet/sheet_target.h"

#include "core/db.h"
#include "resources/app_texts.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

namespace veltrona {

OpenedTarget OpenSheetTarget(CVeltronaApp& app, const QStringList& arguments) {
    CDb& db = app.Db();
    int id = -1;
    const bool isNew = !arguments.isEmpty() && arguments[0] == QLatin1String("new");
    // Exactly one id must follow: {"new","12"} reads 12 from index 1, and {"7"} reads 7 from index
    // 0.
    if (arguments.size() != (isNew ? 2 : 1) || !ParseTargetId(arguments, isNew ? 1 : 0, id))
        return OpenedTarget::Failure(QString::fromUtf8("Erwartet wird sheet:ID oder sheet:new:BAULEISTUNG."));
    CAufmassblatt sheet;
    if (!isNew) {
        if (!db.Get(id, sheet))
            return OpenedTarget::Failure(QString::fromUtf8("Es gibt kein Aufmaßblatt %1.").arg(id));
    }
    CBauleistung work;
    const int workId = isNew ? id : sheet.Bauleistung_ID;
    if (!db.Get(workId, work))
        return OpenedTarget::Failure(QString::fromUtf8("Es gibt keine Bauleistung %1.").arg(workId));
    app.Selection().Set(work.Baumassnahme_ID, work.Bauleistung_ID, isNew ? -1 : sheet.Aufmassblatt_ID);
    app.SwitchView(ViewKind::Aufmass,
                   QString::fromUtf8(isNew ? res::kTitleNeuesBlatt : res::kTitleBlattBearbeiten));
    return OpenedTarget::Window(&app.Frame());
}

} // namespace veltrona
