// The per-user settings store (the desktop program backs it with QSettings).
#pragma once

#include <map>
#include <string>

namespace veltrona {

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual int ReadInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
};

// Settings kept in memory only: tests and the command line.
class CMemorySettings : public ISettings {
public:
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) override {
        auto it = m_values.find(section + "/" + key);
        return it == m_values.end() ? defaultValue : it->second;
    }
    void WriteInt(const std::string& section, const std::string& key, int value) override {
        m_values[section + "/" + key] = value;
    }

private:
    std::map<std::string, int> m_values;
};

} // namespace veltrona
