/*
 * Turns a VersNr text into a number and maps the outcome of CUpdateCheck onto the open sequence's
 * pass flag, failure flag and modified flag.
 */
#include "core/version_check.h"

#include "core/upgrade/update_check.h"

namespace veltrona {

// Points are skipped wherever they stand, so "3.5", "35" and "3.5." all give 35, and "1.2.3" gives
// 123.
int SchemaVersionNumber(const std::string& versNr) {
    std::string digits;
    for (char c : versNr) {
        if (c == '.')
            continue;
        // An eighth digit is refused before it is appended, so stoi sees at most seven digits and
        // cannot overflow.
        if (c < '0' || c > '9' || digits.size() > 6)
            return -1;
        digits += c;
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

bool CheckSchemaVersion(CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified) {
    CPromptUpdateDialog dialog(prompt);
    return CheckSchemaVersionWith(db, prompt, dialog, checkFailed, modified);
}

bool CheckSchemaVersionWith(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog, bool& checkFailed,
                            bool& modified) {
    const UpdateOutcome outcome = CUpdateCheck(db, prompt, dialog).Run();
    checkFailed = outcome == UpdateOutcome::Failed;
    modified = outcome == UpdateOutcome::Upgraded;
    // Declined returns false with checkFailed false, which is how a caller tells a refusal from a
    // failure.
    return outcome == UpdateOutcome::Current || outcome == UpdateOutcome::Upgraded;
}

} // namespace veltrona
