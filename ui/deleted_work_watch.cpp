#include "ui/deleted_work_watch.h"

#include "core/db.h"
#include "ui/document_signals.h"
#include "ui/veltrona_app.h"

#include <QTimer>
#include <QWidget>

namespace veltrona {

const char* const kWorkDeletedText =
    "Die Bauleistung dieses Fensters wurde gelöscht.\nEs geht zurück zur Auswahl.";

namespace {

// The view is the one its window shows (the window itself may not be on screen yet).
bool Shown(const QWidget* view) {
    return view->isVisibleTo(view->window());
}

} // namespace

void CloseWhenWorkDeleted(CVeltronaApp& app, QWidget* view, std::function<int()> workId) {
    QObject::connect(&app.Signals(), &CDocumentSignals::dataChanged, view,
                     [&app, view, workId](const CChangeSet& changes) {
                         const int id = workId();
                         if (id < 0 || !Shown(view) || !changes.Touches<CBauleistung>())
                             return;
                         CBauleistung work;
                         if (app.Db().Get(id, work))
                             return;
                         // Not inside the write that announced the delete: after it has returned.
                         QTimer::singleShot(0, view, [&app, view, workId, id] {
                             if (!Shown(view) || workId() != id)
                                 return;
                             app.Prompt().ShowMessage(kWorkDeletedText, MsgIcon::Information);
                             app.SwitchView(ViewKind::Auswahl);
                         });
                     });
}

} // namespace veltrona
