/*
 * Reads the configuration file as raw bytes, decodes it from Windows-1252, and picks out the
 * database folder and the password by line prefix.
 */
#include "core/config_file.h"

#include "core/codepage.h"

#include <fstream>
#include <sstream>

namespace veltrona {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The value of the first line that begins with key, trimmed.
std::optional<std::string> ValueOf(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Files with CR-LF line ends leave a CR at the end of each line, and getline does not
        // remove it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The key must start the line exactly, case included. Later lines with the same key are
        // ignored.
        if (line.rfind(key, 0) == 0)
            return Trim(line.substr(key.size()));
    }
    return std::nullopt;
}

} // namespace

CConfig ParseConfig(const std::string& fileText) {
    CConfig config;
    const std::string text = Cp1252ToUtf8(fileText);
    if (auto folder = ValueOf(text, "db-pfad:")) {
        config.dbFolder = *folder;
        // A trimmed "D:\Daten\" becomes "D:\Daten". Only one separator is removed.
        if (!config.dbFolder.empty() && (config.dbFolder.back() == '\\' || config.dbFolder.back() == '/'))
            config.dbFolder.pop_back();
    }
    // An empty password leaves the option unset, so the default stays in force.
    if (auto password = ValueOf(text, "db-passwort:"); password && !password->empty())
        config.password = *password;
    return config;
}

CConfig ReadConfig(const std::string& cfgPath) {
    std::ifstream file(cfgPath, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream content;
    content << file.rdbuf();
    return ParseConfig(content.str());
}

} // namespace veltrona
