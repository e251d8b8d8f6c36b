/*
 * Turns the database's change notices and the selection's move notices into Qt signals. It
 * subscribes in the constructor and unsubscribes with the kept handles in the destructor.
 */
#include "ui/document_signals.h"

#include "core/document.h"

namespace veltrona {

CDocumentSignals::CDocumentSignals(CVeltronaDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    m_changesHandle = doc.Db().Changes().Subscribe([this](const CChangeSet& changes) { emit dataChanged(changes); });
    m_selectionHandle = doc.Selection().Subscribe([this](const CSelection& selection, CSelection::Moved moved) {
        // Every move sends selectionChanged; the moved flags then decide which single-id signals
        // follow, in the order project, work, sheet.
        emit selectionChanged(selection.ProjectId(), selection.WorkId(), selection.SheetId());
        if (moved.project)
            emit projectSelected(selection.ProjectId());
        if (moved.work)
            emit workSelected(selection.WorkId());
        if (moved.sheet)
            emit sheetSelected(selection.SheetId());
    });
}

CDocumentSignals::~CDocumentSignals() {
    m_doc.Db().Changes().Unsubscribe(m_changesHandle);
    m_doc.Selection().Unsubscribe(m_selectionHandle);
}

} // namespace veltrona
