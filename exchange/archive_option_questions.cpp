/*
 * Answers the archive-import questions from command-line option values instead of dialogs. The
 * conflict option chooses replace, cancel or a rename, one flag answers the position correction
 * and another decides whether an incomplete archive is imported. Callers can check a conflict
 * option with ValidConflictOption before the import starts. AskNameConflict keeps m_renamed across
 * calls, so the rename is offered only for the first clash. Messages about a cancelled conflict go
 * through the prompt given at construction, and the other two answers through the prompt passed to
 * each call.
 */
#include "exchange/archive_option_questions.h"

namespace veltrona {

namespace {

constexpr std::string_view kRename = "rename:";

bool IsRename(const std::string& option) {
    // rfind starting at position 0 can only match at the very start, so this is a prefix test.
    return option.rfind(kRename, 0) == 0;
}

// A project name is a text field of up to 255 characters that must say something.
bool ValidProjectName(std::string_view name) {
    std::size_t characters = 0;
    bool blank = true;
    for (char c : name) {
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). For example "Straße"
        // is 7 bytes but 6 characters.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
        // The name stays blank only if every byte is a space or tab, so an empty name is blank and
        // therefore invalid.
        blank = blank && (c == ' ' || c == '\t');
    }
    return !blank && characters <= 255;
}

} // namespace

COptionArchiveQuestions::COptionArchiveQuestions(std::string path, std::string onConflict, bool fixPositions,
                                                 IPrompt& prompt, bool acceptIncomplete)
    : CDefaultArchiveQuestions(std::move(path)), m_onConflict(std::move(onConflict)),
      m_fixPositions(fixPositions), m_prompt(prompt), m_acceptIncomplete(acceptIncomplete) {}

bool COptionArchiveQuestions::ValidConflictOption(const std::string& onConflict) {
    // "rename:" with nothing after it is refused, because the empty name left after the prefix
    // counts as blank.
    return onConflict.empty() || onConflict == "replace" || onConflict == "cancel" ||
           (IsRename(onConflict) && ValidProjectName(std::string_view(onConflict).substr(kRename.size())));
}

MsgAnswer COptionArchiveQuestions::AskImportIncomplete(IPrompt& prompt, const std::string& message) {
    if (m_acceptIncomplete) {
        prompt.ShowStatus(message + "\nEs wird importiert, was gelesen wurde (--accept-incomplete).");
        return MsgAnswer::Yes;
    }
    prompt.ShowMessage(message + "\nMit --accept-incomplete wird importiert, was gelesen wurde.",
                       MsgIcon::Warning);
    return MsgAnswer::No;
}

CNameConflictAnswer COptionArchiveQuestions::AskNameConflict(const std::string& name) {
    if (m_onConflict == "replace")
        return {NameConflictChoice::Replace, {}};
    if (IsRename(m_onConflict)) {
        // Only the first clash gets the given name; a second clash means the given name is taken
        // too.
        if (!m_renamed) {
            m_renamed = true;
            return {NameConflictChoice::Rename, m_onConflict.substr(kRename.size())};
        }
        m_prompt.ShowMessage(
            "Auch eine Baumaßnahme mit dem Namen '" + name +
                "' ist bereits vorhanden.\nBitte mit --on-conflict rename:NAME einen anderen "
                "Namen wählen.",
            MsgIcon::Warning);
        return {NameConflictChoice::Cancel, {}};
    }
    // An explicit "cancel" cancels without a message; only a missing option explains the choices.
    if (m_onConflict.empty())
        m_prompt.ShowMessage(
            "Eine Baumaßnahme mit dem Namen '" + name +
                "' ist bereits vorhanden.\nMit --on-conflict rename:NAME, replace oder cancel "
                "festlegen, was geschehen soll.",
            MsgIcon::Warning);
    return {NameConflictChoice::Cancel, {}};
}

MsgAnswer COptionArchiveQuestions::AskPositionCorrection(IPrompt& prompt, const std::string& question) {
    prompt.ShowStatus(question + (m_fixPositions ? " Ja (--fix-positions)" : " Nein"));
    return m_fixPositions ? MsgAnswer::Yes : MsgAnswer::No;
}

} // namespace veltrona
