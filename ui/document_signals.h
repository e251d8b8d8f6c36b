// The document's announcements as Qt signals: what changed in the database and where the
// selection moved. Views and dialogs connect to these instead of being refreshed by whoever
// changed something.
#pragma once

#include "core/change_notifier.h"

#include <QObject>

namespace veltrona {

class CVeltronaDoc;

class CDocumentSignals : public QObject {
    Q_OBJECT
public:
    explicit CDocumentSignals(CVeltronaDoc& doc, QObject* parent = nullptr);
    ~CDocumentSignals() override;

signals:
    // Once per committed batch (or single operation outside one), and with reset set after
    // the connection was opened anew (saving): CChangeSet::Touches tells whether a table
    // concerns the listener; it is true for every table on a reset.
    void dataChanged(const veltrona::CChangeSet& changes);
    // The selection moved; the arguments are the new ids (-1: none). Only the ids that
    // changed have their own signal below.
    void selectionChanged(int projectId, int workId, int sheetId);
    void projectSelected(int projectId);
    void workSelected(int workId);
    void sheetSelected(int sheetId);

private:
    CVeltronaDoc& m_doc;
    int m_changesHandle = 0;
    int m_selectionHandle = 0;
};

} // namespace veltrona
