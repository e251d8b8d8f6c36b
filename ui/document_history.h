// The document's undo history of stored edits (a project stored, a work deleted, an import):
// every edit that reaches the file becomes a step of this stack, named by its operation. The
// main window's edit menu acts on it while the visible view has no history of its own. It
// outlives a save and is dropped with the program or when another file is opened.
#pragma once

#include <QUndoStack>

namespace veltrona {

class CDb;
class IPrompt;

class CDocumentHistory : public QUndoStack {
    Q_OBJECT
public:
    CDocumentHistory(CDb& db, IPrompt& prompt, QObject* parent = nullptr);
    ~CDocumentHistory() override;

private:
    CDb& m_db;
};

} // namespace veltrona
