/*
 * Builds engine errors and formats them for the user in two ways. Record messages show the code in
 * decimal, or only the German text when the medium failed. Start-up messages show the code in
 * hexadecimal and put the source on its own line.
 */
#include "core/engine/engine_error.h"

#include <cstdio>

namespace veltrona {

CEngineError::CEngineError(int code, std::string source, std::string description, bool medium)
    : std::runtime_error(description), m_code(code), m_source(std::move(source)),
      m_description(std::move(description)), m_medium(medium) {}

std::string RecordErrorText(const CEngineError& error) {
    if (error.IsMediumError())
        return error.Description();
    return "DAO error " + std::to_string(error.Code()) + ", SOURCE = " + error.Source() +
           ", DESCR = " + error.Description();
}

std::string StartupErrorText(const std::string& prefix, const CEngineError& error) {
    char code[16];
    // Going through unsigned means a negative code prints as its two's-complement digits, so -1
    // shows as ffffffff.
    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(error.Code()));
    return prefix + ": Error DAO " + code + ": " + error.Description() + "\nSrc: " + error.Source();
}

} // namespace veltrona
