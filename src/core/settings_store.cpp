#include "core/settings_store.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtGlobal>

#include <memory>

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

// Moves a damaged settings file out of the way so that it is kept for a later look and
// the application goes on with defaults; the next save starts a fresh file.
void setDamagedFileAside(const QString& path, const QString& reason) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = stem;
    for (int n = 2; QFile::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(path, target)) {
        qWarning("Settings file %s is damaged (%s); moved it to %s and going on with defaults.",
                 qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(target));
    } else {
        qWarning("Settings file %s is damaged (%s) and could not be moved to %s; going on with defaults.",
                 qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(target));
    }
}

// The settings of an application, read afresh from its file. A damaged file is set
// aside first; when even that fails the result is null and callers use defaults.
std::unique_ptr<QSettings> openSettings(const QString& application) {
    const QString path = settingsFilePath(application);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString damage = damageInBytes(file.readAll());
        file.close();
        if (!damage.isEmpty()) {
            setDamagedFileAside(path, damage);
            if (QFile::exists(path)) return nullptr;
        }
    }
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
        return;
    }
    settings->setValue(keyPath(section, key), value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qWarning("Setting %s/%s could not be written to %s.", qUtf8Printable(section), qUtf8Printable(key),
                 qUtf8Printable(settings->fileName()));
}

} // namespace talix
