#include "files/csv_file_paths.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/settings_store.h"
#include "data/data_set.h"
#include "model/logger_status.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talix {

namespace {

const QString kCsvExtension = QStringLiteral(".csv");
const QString kDirPathKey = QStringLiteral("DirPath");

// Characters no file name may hold here or on the PCs the files travel to.
bool isForbiddenInFileName(QChar c) {
    return c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
           c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7F;
}

} // namespace

QString fileNameOfPath(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

bool holdsCsvExtension(const QString& path) {
    return path.contains(kCsvExtension, Qt::CaseInsensitive);
}

QString withCsvExtension(const QString& path) {
    return holdsCsvExtension(path) ? path : path + kCsvExtension;
}

QString proposedFileName(const DataSet& data) {
    const LoggerStatus* status = data.status().get();
    QString name = status ? status->recognitionNameText() : QString();
    for (QChar& c : name)
        if (isForbiddenInFileName(c)) c = u'_';
    if (data.size() > 0) name += u'_' + formatDate(data.times.minimumValue(), u"yymmdd_hhnnss");
    return name + kCsvExtension;
}

// The user's documents until a file was opened or saved; the program's own folder
// is no place for data (and not writable once installed).
QString dataFileFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return setting(appName(), appName(), kDirPathKey, documents);
}

void saveDataFileFolder(const QString& chosenPath) {
    saveSetting(appName(), appName(), kDirPathKey, QFileInfo(chosenPath).absolutePath());
}

} // namespace talix
