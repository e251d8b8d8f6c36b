/*
 * Keeps the core's integer settings in the QSettings store, each under the key "section/key".
 */
#include "ui/qt_settings.h"

#include <QSettings>

namespace veltrona {

namespace {
QString Key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}
} // namespace

int CQtSettings::ReadInt(const std::string& section, const std::string& key, int defaultValue) {
    bool ok = false;
    const int value = m_store.value(Key(section, key), defaultValue).toInt(&ok);
    // A stored value that is not a number makes toInt fail and yields the default, not 0.
    return ok ? value : defaultValue;
}

void CQtSettings::WriteInt(const std::string& section, const std::string& key, int value) {
    m_store.setValue(Key(section, key), value);
    m_store.sync();
}

} // namespace veltrona
