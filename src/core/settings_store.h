#pragma once
// The per-user settings store: text values by application, section and key,
// kept in an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/TALIX Control/TALIX Control.ini). The file is read again only
// when it has changed, so a change made from outside is seen at the next read.
// A damaged file (larger than 1 MB, control bytes, invalid UTF-8, not INI) is
// renamed to "<file>.damaged-yyyyMMdd-hhmmss" with a warning naming both paths;
// reads then give the defaults and the next save starts a fresh file. Anything at
// the path that is not a regular file (a folder, a pipe, a device) is never read:
// it is left alone with one warning a run, and defaults apply.
#include <QString>

#include <optional>
#include <vector>

namespace talix {

QString setting(const QString& application, const QString& section, const QString& key,
                const QString& defaultValue);
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// The file that holds one application's settings.
QString settingsFilePath(const QString& application);

// A damaged settings file that was set aside, and where it went (empty when it
// could not be moved).
struct SetAsideSettingsFile {
    QString path;
    QString keptAs;
};
// The files set aside since the last call, for telling the user once.
std::vector<SetAsideSettingsFile> takeSetAsideSettingsFiles();

// The settings file of the first setting that could not be saved since the last
// call, if any (why is on standard error); the failures after it until then are
// dropped: the user needs telling once.
std::optional<QString> takeUnsavedSettingsFile();

} // namespace talix
