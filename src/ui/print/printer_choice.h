#pragma once
// The printer list of the print dialogs: the installed printers, the default
// one chosen, and last "PDFファイル", chosen when there is no printer. Each
// choice gives the page geometry of its paper.
#include "print/page_geometry.h"

#include <QComboBox>

namespace talix {

class PrinterChoice : public QComboBox {
    Q_OBJECT
public:
    explicit PrinterChoice(QWidget* parent = nullptr);

    // Fills the list again from the installed printers.
    void refill(const QStringList& printerNames, const QString& defaultPrinter);

    bool isPdfFile() const;
    // The chosen printer's name; empty for the PDF file.
    QString printerName() const;
    // The geometry of the chosen entry's page (A4 for the PDF file).
    const PageGeometry& pageGeometry() const { return m_geometry; }

signals:
    // Another entry was chosen; its geometry is set up.
    void choiceChanged();

private:
    void chosen();

    PageGeometry m_geometry;
};

} // namespace talix
