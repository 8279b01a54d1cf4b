#pragma once
// The per-user settings store: text values by application, section and key,
// kept in an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/TALIX Control/TALIX Control.ini). Reads are not cached.
// A damaged file (control bytes, invalid UTF-8, not INI) is renamed to
// "<file>.damaged-yyyyMMdd-hhmmss" with a warning naming both paths; reads then
// give the defaults and the next save starts a fresh file.
#include <QString>

namespace talix {

QString setting(const QString& application, const QString& section, const QString& key,
                const QString& defaultValue);
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// The file that holds one application's settings.
QString settingsFilePath(const QString& application);

} // namespace talix
