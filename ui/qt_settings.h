// The per-user settings of the core ("Last Selection") kept in the program's QSettings.
#pragma once

#include "core/settings.h"

class QSettings;

namespace veltrona {

class CQtSettings : public ISettings {
public:
    explicit CQtSettings(QSettings& store) : m_store(store) {}
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;

private:
    QSettings& m_store;
};

} // namespace veltrona
