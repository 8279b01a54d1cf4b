#include "files/csv_file_paths.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/settings_store.h"
#include "data/all_data.h"
#include "model/hard_status.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace talix {

namespace {

const QString kCsvExtension = QStringLiteral(".csv");
const QString kDirPathKey = QStringLiteral("DirPath");

// Characters no file name may hold here or on the PCs the files travel to.
bool IsForbiddenInFileName(QChar c) {
    return c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
           c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7F;
}

} // namespace

QString FileNameOfPath(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

bool HoldsCsvExtension(const QString& path) {
    return path.contains(kCsvExtension);
}

QString WithCsvExtension(const QString& path) {
    return HoldsCsvExtension(path) ? path : path + kCsvExtension;
}

QString ProposedFileName(const Class_AllData& data) {
    const Class_HardStatus* status = data.HardStatus().get();
    QString name = status ? status->INFOMATION_RECOGNITION_NAME() : QString();
    for (QChar& c : name)
        if (IsForbiddenInFileName(c)) c = u'_';
    if (data.Size() > 0) name += u'_' + FormatDate(data.RecDate.BaseMinValue(), u"yymmdd_hhnnss");
    return name + kCsvExtension;
}

QString DataFileFolder() {
    return GetSetting(AppName(), AppName(), kDirPathKey, QCoreApplication::applicationDirPath());
}

void SaveDataFileFolder(const QString& chosenPath) {
    SaveSetting(AppName(), AppName(), kDirPathKey, QFileInfo(chosenPath).absolutePath());
}

} // namespace talix
