/*
 * Decides at open time whether a database's schema version fits the program and, for an older one,
 * upgrades it once the user agrees. Run reads the first Version row through ReadVersion and asks
 * the dialog only when that version differs from the current one. Upgrade then runs the CUpdate07
 * chain inside one batch and writes the stamped version text and date back to the same row before
 * committing. After a current or upgraded version, Run adds missing blank list rows and position
 * schemes, and an engine error there ends as Failed.
 */
#include "core/upgrade/update_check.h"

#include "core/engine/engine_error.h"
#include "core/record_binding.h"
#include "core/upgrade/blank_list_rows.h"
#include "core/upgrade/delivered_schemes.h"
#include "core/upgrade/updates.h"
#include "core/version_check.h"

namespace veltrona {

namespace {

// With the current version 40, only a file reading 10 to 40 passes; a newer or older number gets
// the conflict message.
constexpr int kOldestVersion = 10;

const char* const kConflict = "VERSIONSKONFLIKT !!!\n\nDie Versionen von Datenbank und Programm passen\n"
                              "nicht zueinander.\n\nWenden Sie sich bitte an den Kundendienst, um die\n"
                              "aktuelle Programmversion zu erhalten.\n";

} // namespace

CUpdateCheck::CUpdateCheck(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog)
    : m_db(db), m_prompt(prompt), m_dialog(dialog) {}

int CUpdateCheck::ReadVersion() {
    try {
        // Only the first row by rowid counts, so any further rows in Version are ignored.
        CStatement statement = m_db.Prepare("SELECT VersNr FROM Version ORDER BY rowid LIMIT 1");
        if (!statement.Step()) {
            m_prompt.ShowMessage("Versions-Informationen konnten nicht gelesen werden!", MsgIcon::Warning);
            return -1;
        }
        // Example: "3.5" gives 35, which lies in range, while "4.1" gives 41 and text that is no
        // number gives -1; both of those fall to the conflict message.
        const int version = SchemaVersionNumber(AsText(statement.Column(0)));
        if (version >= kOldestVersion && version <= kCurrentSchemaVersion)
            return version;
        m_prompt.ShowMessage(kConflict, MsgIcon::Warning);
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText("Fehler: in Tabelle Version", error), MsgIcon::Error);
    }
    return -1;
}

UpdateOutcome CUpdateCheck::Run() {
    const int version = ReadVersion();
    if (version < 0)
        return UpdateOutcome::Failed;
    UpdateOutcome outcome = UpdateOutcome::Current;
    // Only older versions reach this branch, because ReadVersion turns newer ones into -1.
    if (version != kCurrentSchemaVersion) {
        if (!m_dialog.AskForUpdate())
            return UpdateOutcome::Declined;
        // Declined and Failed return before the blank rows are added, so a file that was not
        // upgraded is not written to here.
        outcome = Upgrade(version);
        if (outcome != UpdateOutcome::Upgraded)
            return outcome;
    }
    // Files of earlier versions, and of this one made before, may lack the blank list rows
    // and the position schemes without which no construction work can be stored.
    try {
        // These run outside the upgrade batch and also run for files that were already current.
        AddMissingBlankListRows(m_db);
        AddSchemesWhereNone(m_db);
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText("Fehler: Update", error), MsgIcon::Error);
        return UpdateOutcome::Failed;
    }
    return outcome;
}

UpdateOutcome CUpdateCheck::Upgrade(int fromVersion) {
    CWaitCursor wait(m_prompt);
    m_dialog.ShowStatus("Update läuft. Bitte etwas Geduld...");
    try {
        // Everything up to Commit runs in this batch; a return or exception before Commit leaves
        // it uncommitted.
        CBatch batch(m_db);
        CVersion version;
        Value rowid;
        // Read errors are swallowed so that they end in the same two messages as a missing row.
        try {
            CStatement read =
                m_db.Prepare("SELECT rowid, VersNr, Datum, Bemerkungen FROM Version ORDER BY rowid LIMIT 1");
            if (read.Step()) {
                rowid = read.Column(0);
                FromRow(Row{read.Column(1), read.Column(2), read.Column(3)}, version);
            }
        } catch (const CEngineError&) {
        }
        if (IsNull(rowid)) {
            m_prompt.ShowMessage("Version konnte nicht aktualisiert werden!", MsgIcon::Warning);
            m_prompt.ShowMessage("Update fehlgeschlagen!", MsgIcon::Warning);
            return UpdateOutcome::Failed;
        }
        // Compared after the chain, so the row is written only when a data step stamped a
        // different VersNr or Datum.
        const CVersion before = version;
        CUpdate07 chain(m_db, m_prompt, m_dialog);
        // Besides returning false, the chain may throw CEngineError, which the outer catch
        // reports.
        if (!chain.Run(fromVersion, version)) {
            m_prompt.ShowMessage("Update fehlgeschlagen!", MsgIcon::Warning);
            return UpdateOutcome::Failed; // the batch rolls every step back
        }
        if (!(version == before)) {
            // The rowid read above makes the update hit the same first row whose version was read.
            m_db.Prepare("UPDATE Version SET VersNr = ?1, Datum = ?2 WHERE rowid = ?3")
                .Bind(1, Value{version.VersNr})
                .Bind(2, Value{version.Datum})
                .Bind(3, rowid)
                .Run();
        }
        batch.Commit();
        return UpdateOutcome::Upgraded;
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText("Fehler: Update", error), MsgIcon::Error);
        return UpdateOutcome::Failed;
    }
}

} // namespace veltrona
