// The database a veltrona-cli command works on: the folder given by --db or the default
// folder, opened through the same working copy as the desktop program. Changes are saved
// back to the master only when the command calls Save().
#pragma once

#include "app/cli/cli_command.h"
#include "app/cli/cli_prompt.h"
#include "core/document.h"
#include "core/settings.h"

#include <memory>

namespace veltrona::cli {

class CCliDatabase {
public:
    CCliDatabase(const CliArgs& args, bool answerYes);
    ~CCliDatabase(); // closes without saving what was not saved
    // For commands that only read: where no working copy can be made on a read-only or full
    // medium, the master itself is read (the rescue of its data), after saying so.
    void AllowReadOnlyMaster() { m_document->SetReadOnlyFallback(true); }
    bool Open();
    bool Save();
    CDb& Db() { return m_document->Db(); }
    IPrompt& Prompt() { return m_prompt; }
    std::string MasterPath() const { return m_document->MasterPath(); }

private:
    std::string m_programFolder;
    std::string m_leftover;
    CCliPrompt m_prompt;
    CMemorySettings m_settings;
    std::unique_ptr<CVeltronaDoc> m_document;
    bool m_open = false;
};

} // namespace veltrona::cli
