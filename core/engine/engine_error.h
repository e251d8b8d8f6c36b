// An error raised by the database engine, with the code, source and description that the
// messages to the user show.
#pragma once

#include <stdexcept>
#include <string>

namespace veltrona {

class CEngineError : public std::runtime_error {
public:
    CEngineError(int code, std::string source, std::string description, bool medium = false);

    int Code() const { return m_code; }
    // The file or its medium failed (full, read-only, an I/O error): the description is then
    // a whole German sentence naming the file and the system's reason, meant for the user.
    bool IsMediumError() const { return m_medium; }
    const std::string& Source() const { return m_source; }
    const std::string& Description() const { return m_description; }

private:
    int m_code;
    std::string m_source;
    std::string m_description;
    bool m_medium;
};

// "DAO error %d, SOURCE = %s, DESCR = %s": the message of record operations; for a failed
// medium only the German description, as the engine's codes tell the user nothing.
std::string RecordErrorText(const CEngineError& error);
// "%s: Error DAO %x: %s\nSrc: %s": the message of start-up and schema upgrades.
std::string StartupErrorText(const std::string& prefix, const CEngineError& error);

} // namespace veltrona
