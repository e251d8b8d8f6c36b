// "cfg.dat" in the program folder: the database folder ("db-pfad:") and the database
// password ("db-passwort:", default the delivered one).
#pragma once

#include <optional>
#include <string>

namespace veltrona {

struct CConfig {
    std::string dbFolder; // as written, trimmed, one trailing slash or backslash removed; empty: default
    std::optional<std::string> password;
};

// A missing or unreadable file gives an empty configuration.
CConfig ReadConfig(const std::string& cfgPath);
CConfig ParseConfig(const std::string& fileText);

} // namespace veltrona
