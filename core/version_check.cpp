#include "core/version_check.h"

#include "core/engine/engine_error.h"

namespace veltrona {

int SchemaVersionNumber(const std::string& versNr) {
    std::string digits;
    for (char c : versNr) {
        if (c == '.')
            continue;
        if (c < '0' || c > '9' || digits.size() > 6)
            return -1;
        digits += c;
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

bool CheckSchemaVersion(CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified) {
    checkFailed = false;
    modified = false;
    try {
        CStatement statement = db.Prepare("SELECT VersNr FROM Version LIMIT 1");
        if (!statement.Step()) {
            prompt.ShowMessage("Versions-Informationen konnten nicht gelesen werden!", MsgIcon::Warning);
            checkFailed = true;
            return false;
        }
        if (SchemaVersionNumber(AsText(statement.Column(0))) == kCurrentSchemaVersion)
            return true;
        prompt.ShowMessage("VERSIONSKONFLIKT !!!\n\nDie Versionen von Datenbank und Programm passen\nnicht zueinander.\n\n"
                           "Wenden sie sich bitte an den Kundendienst, um die\naktuelle Programmversion zu erhalten.\n",
                           MsgIcon::Warning);
    } catch (const CEngineError& error) {
        prompt.ShowMessage(RecordErrorText(error), MsgIcon::Error);
    }
    checkFailed = true;
    return false;
}

} // namespace veltrona
