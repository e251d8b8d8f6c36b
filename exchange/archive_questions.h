// The questions of archive export and import that are more than a message box: the file
// choice and the name conflict. The desktop program answers them with its dialogs, the
// command line with its options; everything else goes through the connection's IPrompt.
#pragma once

#include "core/prompt.h"

#include <string>

namespace veltrona {

enum class NameConflictChoice {
    Rename,  // import under newName
    Replace, // delete the existing project with everything below it first
    Cancel,  // "Import abbrechen"
    Closed,  // the dialog was closed any other way: treated like Cancel
};

struct CNameConflictAnswer {
    NameConflictChoice choice = NameConflictChoice::Closed;
    std::string newName; // for Rename
};

class IArchiveQuestions {
public:
    virtual ~IArchiveQuestions() = default;
    // The archive to write; false when the user cancelled.
    virtual bool ChooseExportFile(const std::string& defaultFileName, std::string& path) = 0;
    // The archive to read; false when the user cancelled.
    virtual bool ChooseImportFile(std::string& path) = 0;
    // A project named name exists already: what to do with the one being imported.
    virtual CNameConflictAnswer AskNameConflict(const std::string& name) = 0;
    // The positions across the road used by a work's points are not those of its scheme:
    // switch the work to a scheme of the positions used? A Yes/No message by default.
    virtual MsgAnswer AskPositionCorrection(IPrompt& prompt, const std::string& question) {
        return prompt.ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo);
    }
    // The archive ends inside a section (message says which, and how much was read): import
    // what is there? Anything but Yes leaves the database as it was. Batch work says no.
    virtual MsgAnswer AskImportIncomplete(IPrompt& prompt, const std::string& message) {
        prompt.ShowMessage(message, MsgIcon::Warning);
        return MsgAnswer::No;
    }
};

// Batch work: the files are given, and a name conflict cancels the import.
class CDefaultArchiveQuestions : public IArchiveQuestions {
public:
    explicit CDefaultArchiveQuestions(std::string path = {}) : m_path(std::move(path)) {}
    bool ChooseExportFile(const std::string&, std::string& path) override {
        path = m_path;
        return !m_path.empty();
    }
    bool ChooseImportFile(std::string& path) override {
        path = m_path;
        return !m_path.empty();
    }
    CNameConflictAnswer AskNameConflict(const std::string&) override {
        return {NameConflictChoice::Cancel, {}};
    }

private:
    std::string m_path;
};

} // namespace veltrona
