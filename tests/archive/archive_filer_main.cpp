// archive_filer LOCATION SERIAL FILE...: files each data file into the archive at
// LOCATION (a SQLite file or a postgresql:// URL) as downloads of logger SERIAL,
// printing "id" or "already kept: id" a line; exit 1 at the first failure.
#include "archive/archive.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) return 2;
    talix::ArchiveLocation location = talix::ArchiveLocation::sqlite(args[1]);
    if (args[1].startsWith(QLatin1String("postgres"))) {
        auto parsed = talix::ArchiveLocation::fromPostgresUrl(args[1]);
        if (!parsed) return 2;
        location = parsed.value();
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    auto archive = talix::Archive::open(location);
    if (!archive) {
        err << archive.reason() << '\n';
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        QFile file(args[i]);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        auto filed = archive.value()->fileDataFile(file.readAll(), talix::ArchiveSource::Import, args[i], args[2]);
        if (!filed) {
            err << filed.reason() << '\n';
            return 1;
        }
        out << filed->describe() << '\n';
    }
    return 0;
}
