// The system's reason for a failed file operation as a short German text, for messages
// that name a path: the user must learn whether to free space, fix a right or wait.
#pragma once

#include <string>

namespace veltrona {

// errno as a German phrase ("kein Speicherplatz mehr frei"); unknown numbers fall back to
// the C library's text.
std::string SystemReason(int errorNumber);

} // namespace veltrona
