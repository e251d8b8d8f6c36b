/*
 * Maps common errno values to fixed German phrases, several numbers sharing one phrase.
 */
#include "core/system_reason.h"

#include <cerrno>
#include <cstring>

namespace veltrona {

std::string SystemReason(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "nicht vorhanden";
    case EACCES:
    // EACCES and EPERM share one phrase, as ENOSPC and EDQUOT do below.
    case EPERM:
        return "keine Berechtigung";
    case EISDIR:
        return "ist ein Verzeichnis, keine Datei";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Verzeichnis";
    case ENOSPC:
    case EDQUOT:
        return "kein Speicherplatz mehr frei";
    case EROFS:
        return "der Datenträger ist schreibgeschützt";
    case EFBIG:
        return "die Datei ist zu groß";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen";
    case EIO:
        return "Ein-/Ausgabefehler";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    case EPIPE:
        return "der Empfänger hat die Verbindung geschlossen";
    case EBADF:
        return "die Ausgabe ist geschlossen";
    default:
        // Any other number gets the C library's own text, copied into the returned string at once,
        // in whatever language that library uses.
        return std::strerror(errorNumber);
    }
}

} // namespace veltrona
