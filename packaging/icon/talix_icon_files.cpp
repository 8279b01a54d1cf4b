// Writes the application icon as the desktop wants it, drawn by the same
// painter as the windows' icon: hicolor PNGs of the given sizes and an SVG.
//   talix-icon-files FOLDER SIZE...   ->  FOLDER/SIZExSIZE/talix-control.png,
//                                         FOLDER/scalable/talix-control.svg
#include "ui/common/product_logo.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

// Writes the message after the tool's name to standard error and returns 1, the exit status main
// passes on for every failure.
int fail(const QString& what) {
    QTextStream(stderr) << "talix-icon-files: " << what << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The folder and at least one size are needed. Each size is checked before its PNG is written,
    // so a bad size stops the run after the earlier sizes are already on disk.
    if (arguments.size() < 3) return fail(QStringLiteral("usage: talix-icon-files FOLDER SIZE..."));
    const QDir folder(arguments.at(1));
    for (const QString& sizeText : arguments.mid(2)) {
        bool ok = false;
        const int side = sizeText.toInt(&ok);
        if (!ok || side < 16 || side > 1024) return fail(QStringLiteral("bad size ") + sizeText);
        const QString sub = QStringLiteral("%1x%1").arg(side);
        if (!folder.mkpath(sub)) return fail(QStringLiteral("cannot create ") + folder.filePath(sub));
        // Each PNG starts fully transparent, so only what the logo painter draws is opaque.
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        talix::paintProductLogo(painter, QRectF(image.rect()));
        // Ending the painter finishes the drawing before the image is saved.
        painter.end();
        const QString path = folder.filePath(sub + QStringLiteral("/talix-control.png"));
        if (!image.save(path)) return fail(QStringLiteral("cannot write ") + path);
    }
    if (!folder.mkpath(QStringLiteral("scalable"))) return fail(QStringLiteral("cannot create scalable"));
    QSvgGenerator svg;
    svg.setFileName(folder.filePath(QStringLiteral("scalable/talix-control.svg")));
    // A 128 by 128 canvas with a matching view box maps the drawing one to one, and a viewer
    // scales it to any size.
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("TALIX Control"));
    QPainter painter;
    if (!painter.begin(&svg)) return fail(QStringLiteral("cannot write the SVG icon"));
    talix::paintProductLogo(painter, QRectF(0, 0, 128, 128));
    // The generator finishes the file when the painter ends, so a failure there is reported too.
    return painter.end() ? 0 : fail(QStringLiteral("cannot finish the SVG icon"));
}
