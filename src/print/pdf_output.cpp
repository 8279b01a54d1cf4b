#include "print/pdf_output.h"

#include "core/texts.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace talix {

namespace {

constexpr int kResolution = 600;

void setUp(QPdfWriter& writer, const QString& title) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setCreator(Texts::applicationName());
    writer.setTitle(title);
}

} // namespace

QString withPdfSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".pdf");
}

std::unique_ptr<QPdfWriter> makePdfWriter(const QString& path, const QString& title) {
    auto writer = std::make_unique<QPdfWriter>(path);
    setUp(*writer, title);
    return writer;
}

std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QString& title) {
    auto writer = std::make_unique<QPdfWriter>(&device);
    setUp(*writer, title);
    return writer;
}

} // namespace talix
