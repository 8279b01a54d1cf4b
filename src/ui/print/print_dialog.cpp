/*
 * Builds and drives the print dialog for the list, graph or operating-time printout. A static
 * factory per kind constructs the dialog and calls build to create the frames. It then fills the
 * range entries or the information text and sizes the dialog, so m_range and m_info are only
 * touched after build. Printer, range and information changes flow into rangeChanged and
 * refreshEstimate, which keep the page estimate and the OK button current. OK starts a printer job
 * or first asks for a PDF path; startPrinting holds the job and locks the controls, and
 * printingEnded closes on success or restores the controls and reports the error.
 */
#include "ui/print/print_dialog.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "opetime/operating_day.h"
#include "opetime/operating_time.h"
#include "print/pdf_output.h"
#include "print/print_information.h"
#include "ui/common/progress_bar_picture.h"
#include "ui/common/twips.h"
#include "ui/print/pdf_file_name.h"
#include "ui/print/print_information_frame.h"
#include "ui/print/print_job.h"
#include "ui/print/print_range_frame.h"
#include "ui/print/printer_choice.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace talix {
namespace {

constexpr double kProgressLines = 1.6;    // the bar's height in lines of the dialog's font
constexpr double kWidestTextTwips = 9000; // the information box grows to show its lines up to this

// Formats an entry as its number, " - " and the date, e.g. number 3 gives "3 - " followed by the
// date in the given pattern.
QString entryText(int number, double day, const QString& pattern) {
    return QString::number(number) + QStringLiteral(" - ") + formatDate(day, pattern);
}

} // namespace

PrintDialog::PrintDialog(PrintKind kind, const DataSet& data, const QString& caption, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_data(data), m_caption(caption) {
    setObjectName(QStringLiteral("printDialog"));
    // The dialog deletes itself when closed, so a caller's pointer to it is dangling after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Texts::print() + QStringLiteral("   (") + caption + QLatin1Char(')'));
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
}

PrintDialog::~PrintDialog() {
    // A job still held at destruction is cancelled before the unique_ptr destroys it.
    if (m_job != nullptr) m_job->cancel();
}

PrintDialog* PrintDialog::forList(const DataSet& data, const QString& caption, QWidget* parent) {
    auto* dialog = new PrintDialog(PrintKind::List, data, caption, parent);
    dialog->build();
    // The lambda keeps a pointer to the data set, which relies on the data outliving the dialog.
    const DataSet* points = &data;
    // Row r is shown as number r + 1 with the time stored under key r + 1, so the times are looked
    // up 1-based.
    dialog->m_range->setEntries(1, data.size(), [points](int row) {
        return entryText(row + 1, points->times.value(row + 1), Texts::dateTimePattern());
    });
    dialog->fitToInformation();
    return dialog;
}

PrintDialog* PrintDialog::forGraph(const DataSet& data, const QString& caption, GraphImageDrawing drawGraph,
                                   QWidget* parent) {
    auto* dialog = new PrintDialog(PrintKind::Graph, data, caption, parent);
    dialog->m_drawGraph = std::move(drawGraph);
    dialog->build();
    // The graph has no range to trigger rangeChanged, so its information text is set once here.
    dialog->m_info->setInformation(graphInformation(data));
    dialog->fitToInformation();
    return dialog;
}

PrintDialog* PrintDialog::forOperatingTime(const DataSet& data, const QString& caption,
                                           std::shared_ptr<const OperatingTime> operatingTime,
                                           QWidget* parent) {
    auto* dialog = new PrintDialog(PrintKind::OperatingTime, data, caption, parent);
    dialog->m_operatingTime = std::move(operatingTime);
    dialog->build();
    const OperatingTime* days = dialog->m_operatingTime.get();
    // Without an operating-time model the range gets zero days; days are numbered from 0, and a
    // missing day shows date 0.0.
    dialog->m_range->setEntries(0, days != nullptr ? days->dayCount() : 0, [days](int row) {
        const OperatingDay* day = days->oneDay(row);
        return entryText(row, day != nullptr ? day->date() : 0.0, Texts::operatingDatePattern());
    });
    dialog->fitToInformation();
    return dialog;
}

void PrintDialog::build() {
    m_printerFrame = new QGroupBox(Texts::selectPrinter(), this);
    m_printerFrame->setObjectName(QStringLiteral("printerFrame"));
    m_printers = new PrinterChoice(m_printerFrame);
    auto* printerLayout = new QHBoxLayout(m_printerFrame);
    printerLayout->addWidget(m_printers, 1);

    QGroupBox* printFrame = nullptr;
    // Only the graph gets the image frame and the other kinds a range frame, so exactly one of
    // m_graphFrame and m_range is set.
    if (m_kind == PrintKind::Graph) {
        m_graphFrame = new QGroupBox(Texts::graphPrint(), this);
        auto* label = new QLabel(Texts::printGraphAsShown(), m_graphFrame);
        label->setObjectName(QStringLiteral("graphPrintLabel"));
        m_saveImage = new QPushButton(Texts::saveGraphImageMenu(), m_graphFrame);
        m_saveImage->setObjectName(QStringLiteral("saveImageButton"));
        // Not auto-default, so the save button does not become the default when it has focus and
        // print stays the default.
        m_saveImage->setAutoDefault(false);
        connect(m_saveImage, &QPushButton::clicked, this, &PrintDialog::saveGraphImageRequested);
        auto* graphLayout = new QHBoxLayout(m_graphFrame);
        graphLayout->addWidget(label, 1);
        graphLayout->addWidget(m_saveImage);
        printFrame = m_graphFrame;
    } else {
        m_range = new PrintRangeFrame(
            m_kind == PrintKind::List ? Texts::listPrint() : Texts::operatingTimePrint(), this);
        connect(m_range, &PrintRangeFrame::rangeChanged, this, &PrintDialog::rangeChanged);
        printFrame = m_range;
    }
    printFrame->setObjectName(QStringLiteral("printFrame"));

    m_info = new PrintInformationFrame(this);
    m_progress = new ProgressBarPicture(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setLeadText(Texts::printing() + QStringLiteral("  "));
    m_progress->setFixedHeight(static_cast<int>(fontMetrics().height() * kProgressLines));
    QSizePolicy keepRoom = m_progress->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true); // the dialog does not jump when printing starts
    m_progress->setSizePolicy(keepRoom);
    m_progress->hide();

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(Texts::print(), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(Texts::cancel(), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &PrintDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &PrintDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_printerFrame);
    layout->addWidget(printFrame);
    layout->addWidget(m_info, 1);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);

    // Printer and information changes only re-estimate; a range change goes through rangeChanged,
    // which also replaces the information text.
    connect(m_printers, &PrinterChoice::choiceChanged, this, &PrintDialog::refreshEstimate);
    connect(m_info, &PrintInformationFrame::changed, this, &PrintDialog::refreshEstimate);
}

// Wide enough for the information as first set, within reason.
void PrintDialog::fitToInformation() {
    // The information box takes a minimum width from its longest line, capped at 9000 twips, and
    // the dialog then resizes to its layout.
    m_info->fitWidthToText(twipsToPx(kWidestTextTwips, this));
    adjustSize();
}

QFileDialog* PrintDialog::fileDialog() const {
    return m_fileDialog;
}

bool PrintDialog::isPrinting() const {
    // A finished or failed job stays held, so a non-null m_job alone does not mean printing is
    // under way.
    return m_job != nullptr && m_job->isRunning();
}

// A new range brings its own information text; an edit of the old one is lost.
void PrintDialog::rangeChanged() {
    const PrintRange range = m_range->range();
    // The operating-time text ignores the range; an empty list range falls through to the graph
    // information.
    if (m_kind == PrintKind::OperatingTime && m_operatingTime != nullptr) {
        m_info->setInformation(operatingTimeInformation(m_data, *m_operatingTime));
    } else if (m_kind == PrintKind::List && range.count() > 0) {
        m_info->setInformation(listInformation(m_data, range.start, range.end));
    } else {
        m_info->setInformation(graphInformation(m_data));
    }
    refreshEstimate();
}

void PrintDialog::refreshEstimate() {
    // The graph has no range, so its estimate stays at the initial 1 page and its OK state is set
    // only by setControlsEnabled.
    if (m_range == nullptr) return;
    // A negative count is treated as 0.
    const int entries = std::max(m_range->range().count(), 0);
    const PageGeometry& page = m_printers->pageGeometry();
    const double rowHeight = m_kind == PrintKind::List ? page.lineHeight() : page.dayRowHeight();
    // Each printed information line counts as one more row of the entry height, e.g. 50 points
    // with 6 information lines are estimated as 56 rows.
    const int lines = entries + static_cast<int>(m_info->printedLines().size());
    m_estimatedPages = page.estimatedPages(lines, rowHeight);
    m_range->setEstimatedPages(m_estimatedPages);
    // OK needs at least one entry and no running job.
    m_ok->setEnabled(!isPrinting() && entries > 0);
}

void PrintDialog::okClicked() {
    // A click while a job runs is ignored.
    if (isPrinting()) return;
    if (m_printers->isPdfFile()) {
        askPdfFile();
    } else {
        startPrinting(PrintJob::toPrinter(m_printers->printerName(), m_caption));
    }
}

void PrintDialog::askPdfFile() {
    auto* dialog = new QFileDialog(this, Texts::pdfFile(), dataFileFolder());
    dialog->setObjectName(QStringLiteral("pdfFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The non-native dialog is a QFileDialog widget that fileDialog() can return while it is open.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(Texts::pdfFileFilter());
    dialog->setDefaultSuffix(QStringLiteral("pdf")); // before the question about overwriting
    dialog->selectFile(proposedPdfFileName(m_caption));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // An empty path starts nothing; the chosen path goes through withPdfSuffix before the job
        // is made.
        if (path.isEmpty()) return;
        startPrinting(PrintJob::toPdfFile(withPdfSuffix(path), m_caption));
    });
    // m_fileDialog is a QPointer, so it reads null once the self-deleting dialog has closed.
    m_fileDialog = dialog;
    dialog->open();
}

std::unique_ptr<Printout> PrintDialog::makePrintout() const {
    const QStringList lines = m_info->printedLines();
    switch (m_kind) {
    case PrintKind::Graph:
        return makeGraphPrintout(m_drawGraph, lines);
    case PrintKind::OperatingTime:
        // Without an operating-time model the job is handed a null printout.
        if (m_operatingTime == nullptr) return nullptr;
        return makeOperatingTimePrintout(m_data, *m_operatingTime, m_range->range().start,
                                         m_range->range().end, lines);
    case PrintKind::List:
        break;
    }
    // List is built after the switch, so every path of the switch returns a printout.
    return makeListPrintout(m_data, m_range->range().start, m_range->range().end, lines);
}

void PrintDialog::startPrinting(std::unique_ptr<PrintJob> job) {
    m_job = std::move(job);
    // Progress goes straight to the bar, and the end of the job reaches printingEnded with its
    // success flag.
    connect(m_job.get(), &PrintJob::progressed, m_progress, &ProgressBarPicture::setRate);
    connect(m_job.get(), &PrintJob::finished, this, &PrintDialog::printingEnded);
    setControlsEnabled(false);
    m_progress->setRate(0);
    m_progress->show();
    // A job that refuses to start takes the failure path at once, re-enabling the controls and
    // showing the error.
    if (!m_job->start(makePrintout())) printingEnded(false);
}

void PrintDialog::printingEnded(bool ok) {
    if (ok) {
        // accept closes the dialog, and with WA_DeleteOnClose that also deletes it.
        accept();
        return;
    }
    // The job stays until the next print or the dialog's end: this may run
    // inside its own signal.
    m_progress->hide();
    setControlsEnabled(true);
    // The job's own error text is preferred; the generic failure text is used only when no job is
    // held.
    showFailure(m_job != nullptr ? m_job->errorText() : Texts::printFailed());
}

void PrintDialog::setControlsEnabled(bool enabled) {
    // Depending on the kind, m_graphFrame or m_range is null, hence the null check; on enable,
    // refreshEstimate then re-checks OK against the entry count.
    for (QWidget* control : std::initializer_list<QWidget*>{m_printerFrame, m_graphFrame, m_range, m_info}) {
        if (control != nullptr) control->setEnabled(enabled);
    }
    m_ok->setEnabled(enabled);
    if (enabled) refreshEstimate();
}

void PrintDialog::showFailure(const QString& text) {
    // open() shows the box window-modal without blocking, and the box deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, appName(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("printFailedMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void PrintDialog::reject() {
    // The running job is cancelled before the dialog closes, so no further part is printed.
    if (m_job != nullptr) m_job->cancel();
    QDialog::reject();
}

} // namespace talix
