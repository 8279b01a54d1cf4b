#include "core/settings_store.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace talix {

namespace {

// Why the bytes of a settings file cannot be a settings file written by us or by
// a person with a text editor; empty when they can.
QString damageInBytes(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n')
            return QStringLiteral("control byte 0x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = utf8.decode(bytes); // decodes on conversion to QString
    if (utf8.hasError()) return QStringLiteral("invalid UTF-8");
    return {};
}

// The files set aside and not yet reported to the user.
std::vector<SetAsideSettingsFile>& setAsideFiles() {
    static std::vector<SetAsideSettingsFile> files;
    return files;
}

// The first setting not saved and not yet reported to the user.
std::optional<QString>& unsavedSettingsFile() {
    static std::optional<QString> first;
    return first;
}

void noteUnsavedSetting(const QString& path) {
    if (!unsavedSettingsFile()) unsavedSettingsFile() = path;
}

// Moves a damaged settings file out of the way so that it is kept for a later look and
// the application goes on with defaults; the next save starts a fresh file.
void setDamagedFileAside(const QString& path, const QString& reason) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = stem;
    for (int n = 2; QFile::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    const bool moved = QFile::rename(path, target);
    setAsideFiles().push_back({path, moved ? target : QString()});
    if (moved) {
        qWarning("Settings file %s is damaged (%s); moved it to %s and going on with defaults.",
                 qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(target));
    } else {
        qWarning("Settings file %s is damaged (%s) and could not be moved to %s; going on with defaults.",
                 qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(target));
    }
}

// A settings file the application writes is a few kilobytes.
constexpr qint64 kMaxSettingsFileBytes = 1 << 20;

// The size and time of a file whose bytes have been checked and found sound: the
// file is read again only once it has changed.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp stampOf(const QFileInfo& info) {
    return {info.size(), info.lastModified()};
}

// Checks what stands at the settings path: nothing, or a regular file of sane size
// and sound bytes. A damaged regular file is set aside; anything else (a folder, a
// pipe, a device) is left alone and ignored, with one warning a run. False when
// the path cannot be used.
bool checkSettingsFile(const QString& path) {
    static QHash<QString, FileStamp> soundFiles;
    static QHash<QString, FileStamp> unmovableDamage; // damaged, and could not be set aside
    static QSet<QString> ignoredPaths;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (!info.isFile()) {
        const QString what = info.isDir()       ? QStringLiteral("a folder")
                             : info.isSymLink() ? QStringLiteral("a link to ") + info.symLinkTarget()
                                                : QStringLiteral("not a regular file");
        if (!ignoredPaths.contains(path + what)) {
            ignoredPaths.insert(path + what);
            qWarning("Settings file %s is %s; it is left alone and defaults apply.", qUtf8Printable(path),
                     qUtf8Printable(what));
        }
        return false;
    }
    const FileStamp stamp = stampOf(info);
    if (soundFiles.value(path) == stamp) return true;
    if (unmovableDamage.value(path) == stamp) return false; // warned about already
    QString damage;
    if (stamp.size > kMaxSettingsFileBytes) {
        damage = QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileBytes);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return true; // unreadable: QSettings gives nothing either
        damage = damageInBytes(file.read(kMaxSettingsFileBytes));
    }
    if (damage.isEmpty()) {
        soundFiles.insert(path, stamp);
        return true;
    }
    soundFiles.remove(path);
    setDamagedFileAside(path, damage);
    if (!QFile::exists(path)) return true;
    unmovableDamage.insert(path, stamp);
    return false;
}

// The settings of an application from its file. A damaged file is set aside
// first; when even that fails, or the path holds no regular file, the result is
// null and callers use defaults.
std::unique_ptr<QSettings> openSettings(const QString& application) {
    const QString path = settingsFilePath(application);
    if (!checkSettingsFile(path)) return nullptr;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() == QSettings::FormatError) {
        settings.reset();
        setDamagedFileAside(path, QStringLiteral("not in INI format"));
        if (QFile::exists(path)) return nullptr;
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return settings;
}

QString keyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

std::optional<QString> takeUnsavedSettingsFile() {
    return std::exchange(unsavedSettingsFile(), std::nullopt);
}

std::vector<SetAsideSettingsFile> takeSetAsideSettingsFiles() {
    std::vector<SetAsideSettingsFile> taken;
    taken.swap(setAsideFiles());
    return taken;
}

QString settingsFilePath(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           application + QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString setting(const QString& application, const QString& section, const QString& key,
                const QString& defaultValue) {
    const std::unique_ptr<QSettings> settings = openSettings(application);
    if (!settings) return defaultValue;
    const QVariant value = settings->value(keyPath(section, key));
    if (!value.isValid()) return defaultValue;
    // An unquoted "a,b" typed into the file reads as a list; give it back as its text.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    const std::unique_ptr<QSettings> settings = openSettings(application);
    if (!settings) {
        qWarning("Setting %s/%s not saved: the settings file cannot be used.", qUtf8Printable(section),
                 qUtf8Printable(key));
        noteUnsavedSetting(settingsFilePath(application));
        return;
    }
    settings->setValue(keyPath(section, key), value);
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        qWarning("Setting %s/%s could not be written to %s.", qUtf8Printable(section), qUtf8Printable(key),
                 qUtf8Printable(settings->fileName()));
        noteUnsavedSetting(settings->fileName());
    }
}

} // namespace talix
