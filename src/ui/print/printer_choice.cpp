#include "ui/print/printer_choice.h"

#include "core/texts.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalBlocker>

namespace talix {
namespace {

// Entries carry the printer's name; the PDF entry carries none.
constexpr int kPrinterNameRole = Qt::UserRole;

} // namespace

PrinterChoice::PrinterChoice(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("printerChoice"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, &PrinterChoice::chosen);
    refill(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

void PrinterChoice::refill(const QStringList& printerNames, const QString& defaultPrinter) {
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const QString& name : printerNames) {
            if (!name.isEmpty()) addItem(name, name);
        }
        addItem(Texts::pdfFile(), QString());
        const int defaultIndex = defaultPrinter.isEmpty() ? -1 : findData(defaultPrinter, kPrinterNameRole);
        // Without a default printer the first printer, without a printer the file.
        setCurrentIndex(defaultIndex >= 0 ? defaultIndex : 0);
    }
    chosen();
}

bool PrinterChoice::isPdfFile() const {
    return printerName().isEmpty();
}

QString PrinterChoice::printerName() const {
    return currentData(kPrinterNameRole).toString();
}

void PrinterChoice::chosen() {
    if (isPdfFile()) {
        m_geometry = PageGeometry::a4();
    } else {
        QPrinter printer(QPrinterInfo::printerInfo(printerName()), QPrinter::HighResolution);
        // A printer that cannot be reached gives no page; the estimate takes A4 then.
        m_geometry = printer.isValid() ? PageGeometry::of(printer) : PageGeometry::a4();
        if (m_geometry.printableHeight <= 0.0) m_geometry = PageGeometry::a4();
    }
    emit choiceChanged();
}

} // namespace talix
