#include "ui/document_history.h"

#include "core/db.h"
#include "edit/edit_result.h"
#include "edit/stored_step.h"

#include <QPointer>
#include <QTimer>
#include <QUndoCommand>

namespace veltrona {

namespace {

class CStoredStepCommand : public QUndoCommand {
public:
    CStoredStepCommand(CStoredStep step, CDb& db, IPrompt& prompt, QUndoStack& history)
        : QUndoCommand(QString::fromStdString(step.Name())), m_step(std::move(step)), m_db(db),
          m_prompt(prompt), m_history(&history) {}

    void undo() override { Settle(m_step.Undo(m_db)); }
    // The first redo is the push: the edit is stored already.
    void redo() override {
        if (m_pushed)
            Settle(m_step.Redo(m_db));
        m_pushed = true;
    }

private:
    // A step that could not be applied left the file as it was, but the stack has moved past
    // it: the steps around it no longer match the file, so the history is given up.
    void Settle(const EditResult& result) {
        if (ShowFailure(m_prompt, result))
            return;
        QTimer::singleShot(0, m_history, [history = m_history] {
            if (history)
                history->clear();
        });
    }

    CStoredStep m_step;
    CDb& m_db;
    IPrompt& m_prompt;
    QPointer<QUndoStack> m_history;
    bool m_pushed = false;
};

} // namespace

CDocumentHistory::CDocumentHistory(CDb& db, IPrompt& prompt, QObject* parent) : QUndoStack(parent), m_db(db) {
    KeepStoredSteps(
        db,
        [this, &db, &prompt](CStoredStep step) {
            push(new CStoredStepCommand(std::move(step), db, prompt, *this));
        },
        [this] { clear(); });
}

CDocumentHistory::~CDocumentHistory() {
    KeepStoredSteps(m_db, {}, {});
}

} // namespace veltrona
