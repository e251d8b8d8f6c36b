// The schema-version check of the open sequence.
#pragma once

#include "core/engine/database.h"
#include "core/prompt.h"
#include "core/upgrade/update_dialog.h"

#include <string>

namespace veltrona {

constexpr int kCurrentSchemaVersion = 40;

// "4.0" → 40: the VersNr text with the point removed, read as a whole number; -1 when it is
// not a number.
int SchemaVersionNumber(const std::string& versNr);

// Reads the Version row: the current version passes, an old one is upgraded when the user
// agrees, anything else fails with its message.
// checkFailed tells a failure apart from the user declining; modified is set after an upgrade.
bool CheckSchemaVersion(CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified);
// The same with the program's own update dialog instead of a question through the prompt.
bool CheckSchemaVersionWith(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog, bool& checkFailed,
                            bool& modified);

} // namespace veltrona
