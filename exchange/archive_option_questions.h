// Archive questions answered by command-line options: the file is given, a name conflict is
// settled by "rename:NAME", "replace" or "cancel", and the position correction by a flag.
#pragma once

#include "exchange/archive_questions.h"

namespace veltrona {

class COptionArchiveQuestions : public CDefaultArchiveQuestions {
public:
    // onConflict: empty (a conflict cancels), "cancel", "replace" or "rename:NAME". Messages
    // explaining a cancelled conflict go through prompt. acceptIncomplete imports what an
    // archive that ends inside a section holds.
    COptionArchiveQuestions(std::string path, std::string onConflict, bool fixPositions, IPrompt& prompt,
                            bool acceptIncomplete = false);
    static bool ValidConflictOption(const std::string& onConflict);

    // A rename is tried once: when the new name clashes too, the import is cancelled rather
    // than asking again.
    CNameConflictAnswer AskNameConflict(const std::string& name) override;
    MsgAnswer AskPositionCorrection(IPrompt& prompt, const std::string& question) override;
    MsgAnswer AskImportIncomplete(IPrompt& prompt, const std::string& message) override;

private:
    std::string m_onConflict;
    bool m_fixPositions;
    IPrompt& m_prompt;
    bool m_renamed = false;
    bool m_acceptIncomplete;
};

} // namespace veltrona
