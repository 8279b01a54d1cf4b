// The print dialogs as the operator meets them from a data window: the dialog
// of the selected tab, the range combos kept in order, the information text and
// the page estimate, printing to a PDF file, cancelling a long print and a file
// that cannot be written.
#include "support/file_size_limit.h"
#include "support/private_settings_home.h"
#include "support/wait_for.h"
#include "support/ui_display_test_support.h"

#include "core/day_time.h"
#include "core/texts.h"
#include "files/csv_file_paths.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"
#include "print/print_information.h"
#include "ui/common/progress_bar_picture.h"
#include "ui/data_window/data_window.h"
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_image_dialog.h"
#include "ui/graph/graph_view.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/print/print_dialog.h"
#include "ui/print/print_information_frame.h"
#include "ui/print/print_range_frame.h"
#include "ui/print/printer_choice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Opens a DataWindow on data built here, clicks its print button on a chosen tab and checks the
// PrintDialog it shows, through the dialog's accessors and named child widgets. Settings live in a
// private home and output files go to a temporary folder. The helpers choose the last printer
// entry, which must be the PDF file, and answer the non-native file dialog by typing into its name
// field. The tests then check the dialog's kind and title, the range combos, the information text,
// the page estimate, PDF output and the cases of cancelling and of a file that cannot be written.
// kStart is the fixed first day number of every series.
const double kStart = makeDayNumber(2009, 5, 12, 9, 5, 3);

// n points one day apart: n calendar days in the operating-time table.
std::unique_ptr<DataSet> makeDays(int n) {
    std::vector<double> times;
    std::vector<double> volts;
    for (int i = 0; i < n; ++i) {
        // Day numbers count days, so kStart + i is the same clock time on day i.
        times.push_back(kStart + i);
        volts.push_back(i % 2 == 0 ? 12.0 : 14.0);
    }
    return test::makeDataSet(times, {{ChannelKind::kVoltage30, volts}}, DataSet::kDownload,
                             test::kOperatingTimeModel);
}

class PrintDialogTest : public PrivateSettingsHome {
protected:
    void SetUp() override {
        PrivateSettingsHome::SetUp();
        // QTemporaryDir can fail to be made; every file test writes into it.
        ASSERT_TRUE(m_folder.isValid());
    }

    DataWindow& open(std::unique_ptr<DataSet> data) {
        // Each call replaces the window of an earlier call, and the fixture owns the new one.
        m_form = std::make_unique<DataWindow>();
        m_form->allDataSet(std::move(data));
        m_form->resize(900, 700);
        return *m_form;
    }

    // The dialog of the window's print button on a tab.
    PrintDialog* printFrom(int tab) {
        m_form->tabBar()->setCurrentIndex(tab);
        m_form->printButton()->click();
        // Null when the click opened no dialog; the callers assert on that.
        return m_form->printDialog();
    }

    // Answers the file dialog as the operator types a name into it (selectFile
    // leaves a name field with the focus as it is).
    static void answer(QFileDialog& files, const QString& path) {
        auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setText(path);                   // a whole path typed in goes where it says
        // QDialog::accept is virtual, so this call runs QFileDialog's own accept: the .pdf suffix
        // and the replace question come from the file dialog itself.
        static_cast<QDialog&>(files).accept(); // QFileDialog::accept is protected
    }

    // Prints to the PDF entry, answering the file dialog with the path.
    static void printToPdf(PrintDialog& dialog, const QString& path) {
        PrinterChoice* printers = dialog.printerChoice();
        printers->setCurrentIndex(printers->count() - 1);
        // The PDF file is expected to be the last printer entry; the assert catches any other
        // entry in that place.
        ASSERT_TRUE(printers->isPdfFile());
        dialog.okButton()->click();
        ASSERT_NE(dialog.fileDialog(), nullptr);
        answer(*dialog.fileDialog(), path);
    }

    // Closed and deleted: a deletion asked for outside an event loop is done here.
    static bool gone(const QPointer<PrintDialog>& dialog) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A QPointer turns null only when the object is destroyed, so a dialog that was only
        // hidden does not count as gone.
        return dialog.isNull();
    }

    QString folder() const { return m_folder.path(); }

    std::unique_ptr<DataWindow> m_form;
    QTemporaryDir m_folder;
};

// --- Which dialog --------------------------------------------------------------

struct KindCase {
    const char* name;
    int tab;
    PrintKind kind;
    // The title of the dialog's group box named printFrame.
    QString frameTitle;
    // Whether the dialog has a range section; the graph prints as shown and has none.
    bool withRange;
};

class PrintDialogKinds : public PrintDialogTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrintDialogKinds, TheSelectedTabChoosesTheDialog) {
    const KindCase& c = GetParam();
    DataWindow& form = open(makeDays(3));
    PrintDialog* dialog = printFrom(c.tab);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind(), c.kind);
    EXPECT_EQ(dialog->windowTitle(), u"印刷   ("_s + form.caption() + u")"_s);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->findChild<QGroupBox*>(u"printFrame"_s)->title(), c.frameTitle);
    // The range section exists only for the list and the operating-time table, and the image
    // button only for the graph.
    EXPECT_EQ(dialog->rangeSection() != nullptr, c.withRange);
    EXPECT_EQ(dialog->saveImageButton() != nullptr, c.kind == PrintKind::Graph);
    EXPECT_TRUE(dialog->progressBar()->isHidden());
    EXPECT_TRUE(dialog->infoSection()->infoSwitch()->isChecked());
    EXPECT_EQ(dialog->okButton()->text(), Texts::print());
    EXPECT_EQ(dialog->cancelButton()->text(), Texts::cancel());

    // A second click while it is open brings the same dialog forward.
    form.printButton()->click();
    // The same pointer means no second dialog was made.
    EXPECT_EQ(form.printDialog(), dialog);

    const QPointer<PrintDialog> alive = dialog;
    dialog->cancelButton()->click();
    // Cancel both closes and deletes the dialog.
    EXPECT_TRUE(gone(alive));
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, PrintDialogKinds,
    ::testing::Values(KindCase{"Graph", DataWindow::kGraphTab, PrintKind::Graph, u"ｸﾞﾗﾌ印刷"_s, false},
                      KindCase{"List", DataWindow::kListTab, PrintKind::List, u"ﾘｽﾄ印刷"_s, true},
                      KindCase{"OperatingTime", DataWindow::kOperatingTimeTab, PrintKind::OperatingTime,
                               u"稼働時間印刷"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, TheGraphDialogPrintsAsShownAndOffersTheImage) {
    open(test::makeSeries(20, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kGraphTab);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"graphPrintLabel"_s)->text(), u"表示中のグラフをそのまま印刷"_s);
    // The text is the graph information of the window's base data, with its lines joined by
    // newlines.
    EXPECT_EQ(dialog->infoSection()->infoText()->toPlainText(),
              informationLines(graphInformation(*m_form->baseData())).join(u'\n'));
    EXPECT_EQ(dialog->saveImageButton()->text(), Texts::saveGraphImageMenu());
    QSignalSpy asked(dialog, &PrintDialog::saveGraphImageRequested);
    dialog->saveImageButton()->click();
    EXPECT_EQ(asked.count(), 1);
    // The graph's own image dialog opens over the print dialog.
    auto* image = m_form->graphView()->findChild<GraphImageDialog*>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintDialogTest, NoDialogWhilePrintingIsSwitchedOff) {
    DataWindow& form = open(test::makeSeries(20, kStart, ChannelKind::kTemperatureC));
    form.setPrintButtonsEnabled(false); // a real-time run
    EXPECT_FALSE(form.printButton()->isEnabled());
    EXPECT_FALSE(form.graphView()->bottomBar()->printButton()->isEnabled());
    // Emitted directly, past the disabled button: no dialog appears, so the window itself refuses
    // while printing is off, not only its button.
    emit form.graphView()->printRequested(); // a shortcut past the disabled button
    EXPECT_EQ(form.printDialog(), nullptr);

    form.setPrintButtonsEnabled(true);
    // Enabled again, the graph's own bottom-bar button opens the graph dialog.
    form.graphView()->bottomBar()->printButton()->click();
    ASSERT_NE(form.printDialog(), nullptr);
    EXPECT_EQ(form.printDialog()->kind(), PrintKind::Graph);
}

// --- Range, information and estimate ----------------------------------------------

struct RangeCase {
    const char* name;
    int tab;
    int entries;    // points or days
    int firstValue; // of the first entry: point 1, day 0
    QString firstText;
};

class PrintDialogRanges : public PrintDialogTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrintDialogRanges, TheEndsStayInOrderAndTheTextFollowsTheRange) {
    const RangeCase& c = GetParam();
    open(c.tab == DataWindow::kListTab ? test::makeSeries(c.entries, kStart, ChannelKind::kTemperatureC)
                                       : makeDays(c.entries));
    PrintDialog* dialog = printFrom(c.tab);
    ASSERT_NE(dialog, nullptr);
    PrintRangeFrame* range = dialog->rangeSection();
    QComboBox* start = range->rangeStartList();
    QComboBox* end = range->rangeEndList();
    // Maps a combo index to an entry: index 0 is point 1 in the list and day 0 in the table, so
    // list index 119 is point 120.
    const auto valueOf = [&](QComboBox* combo) { return c.firstValue + combo->currentIndex(); };

    ASSERT_EQ(start->count(), c.entries);
    EXPECT_EQ(start->itemText(0), c.firstText);
    EXPECT_EQ(valueOf(start), c.firstValue);
    // The end is preselected to the 100th entry: point 100 in the list, day 99 in the table.
    EXPECT_EQ(valueOf(end), c.firstValue + 99); // the first 100 preselected

    QPlainTextEdit* text = dialog->infoSection()->infoText();
    // The edit is made first, to show that a change of range overwrites hand-made text.
    text->setPlainText(u"edited"_s);
    // Entry 120 lies after the preselected end of 100 or 99, so the end moves up to 120 too and
    // the range holds one entry.
    start->setCurrentIndex(120 - c.firstValue); // after the end: the end follows
    EXPECT_EQ(valueOf(start), 120);
    EXPECT_EQ(valueOf(end), 120);
    EXPECT_EQ(range->range().count(), 1);
    EXPECT_NE(text->toPlainText(), u"edited"_s); // the range's own text replaces an edit
    if (c.tab == DataWindow::kListTab) {
        EXPECT_EQ(text->toPlainText(),
                  informationLines(listInformation(*m_form->baseData(), 120, 120)).join(u'\n'));
    }

    // Entry 10 lies before the start of 120, so this time the start moves down to 10.
    end->setCurrentIndex(10 - c.firstValue); // before the start: the start follows
    EXPECT_EQ(valueOf(start), 10);
    EXPECT_EQ(valueOf(end), 10);

    // The last index gives the range {10, 250} for the list and {10, 149} for the table.
    end->setCurrentIndex(c.entries - 1);
    EXPECT_EQ(valueOf(start), 10);
    EXPECT_EQ(range->range(), (PrintRange{10, c.firstValue + c.entries - 1}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintDialogRanges,
                         ::testing::Values(RangeCase{"ListOf250Points", DataWindow::kListTab, 250, 1,
                                                     u"1 - 2009/05/12 09:05:03"_s},
                                           RangeCase{"TableOf150Days", DataWindow::kOperatingTimeTab, 150, 0,
                                                     u"0 - 2009年05月12日"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten million points fit a data window: the combos make the texts of the
// entries they show, never of every entry.
TEST_F(PrintDialogTest, TheRangeCombosTextOnlyTheEntriesTheyShow) {
    constexpr int kEntries = 10'000'000;
    PrintRangeFrame frame(u"range"_s);
    int texts = 0;
    // The callback gets a zero-based row; adding one makes the last row's text start with
    // 10000000, and each call is counted.
    frame.setEntries(1, kEntries, [&texts](int row) {
        ++texts;
        return QString::number(row + 1) + u" - 2009/05/12 09:05:03"_s;
    });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.range(), (PrintRange{1, 100}));
    QComboBox* end = frame.rangeEndList();
    end->showPopup();
    // The jump to the last entry happens with the popup open, as it would when the user scrolls
    // through the list.
    end->setCurrentIndex(kEntries - 1);
    // A short wait lets the popup paint and ask for the texts of the rows it shows.
    QTest::qWait(10);
    end->hidePopup();
    EXPECT_EQ(frame.range(), (PrintRange{1, kEntries}));
    EXPECT_EQ(end->currentText(), u"10000000 - 2009/05/12 09:05:03"_s);
    // Far fewer texts than entries were made, so the combo never texted all ten million.
    EXPECT_LT(texts, 1000);
    // The combo is at least as wide as its current text.
    EXPECT_GE(end->sizeHint().width(), end->fontMetrics().horizontalAdvance(end->currentText()));
}

TEST_F(PrintDialogTest, TheEstimateCountsTheInformationOnlyWhileItIsPrinted) {
    open(test::makeSeries(1000, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kListTab);
    ASSERT_NE(dialog, nullptr);
    const PageGeometry& page = dialog->printerChoice()->pageGeometry();
    const double line = page.lineHeight();
    PrintInformationFrame* info = dialog->infoSection();
    const auto infoLines = static_cast<int>(info->printedLines().size());
    ASSERT_GT(infoLines, 0);

    // A range that fills one page less one row: the information adds a page.
    const int rows = page.rowsPerPage(line) - 1;
    // List index rows - 1 is point rows, so the range is points 1 to rows.
    dialog->rangeSection()->rangeEndList()->setCurrentIndex(rows - 1);
    // The expected count comes from the page geometry, for the range rows plus the information
    // lines.
    const int withInfo = page.estimatedPages(rows + infoLines, line);
    EXPECT_EQ(dialog->estimatedPages(), withInfo);
    EXPECT_EQ(dialog->rangeSection()->estimateLabel()->text(), u"約 %1 ﾍﾟｰｼﾞ"_s.arg(withInfo));

    info->infoSwitch()->setChecked(false);
    EXPECT_FALSE(info->infoText()->isEnabled());
    EXPECT_TRUE(info->printedLines().isEmpty());
    // Without the information the rows fit one page.
    EXPECT_EQ(dialog->estimatedPages(), 1);
    EXPECT_LT(dialog->estimatedPages(), withInfo);
    EXPECT_EQ(dialog->rangeSection()->estimateLabel()->text(), u"約 1 ﾍﾟｰｼﾞ"_s);

    info->infoSwitch()->setChecked(true);
    // The estimate follows the live text: one appended line is counted as soon as the information
    // is on again.
    info->infoText()->appendPlainText(u"one more line"_s);
    EXPECT_EQ(dialog->estimatedPages(), page.estimatedPages(rows + infoLines + 1, line));
}

// --- Printing -------------------------------------------------------------------

// The text of a PDF file, when the extractor is installed.
std::optional<QString> pdfText(const QString& path) {
    const QString extractor = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (extractor.isEmpty()) return std::nullopt;
    QProcess process;
    // "-enc UTF-8" sets the output encoding and "-" sends the text to standard output, which is
    // read below.
    process.start(extractor, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    // No text when the extractor is missing or does not finish within 30 s; the caller then skips
    // the text check.
    if (!process.waitForFinished(30'000)) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfCase {
    const char* name;
    int tab;
};

class PrintDialogToPdf : public PrintDialogTest, public ::testing::WithParamInterface<PdfCase> {};

TEST_P(PrintDialogToPdf, WritesTheFileAndCloses) {
    DataWindow& form = open(makeDays(5));
    PrintDialog* dialog = printFrom(GetParam().tab);
    ASSERT_NE(dialog, nullptr);
    QPointer<PrintDialog> alive = dialog;
    dialog->infoSection()->infoText()->setPlainText(u"Printed information\nsecond line"_s);

    PrinterChoice* printers = dialog->printerChoice();
    printers->setCurrentIndex(printers->count() - 1);
    EXPECT_EQ(printers->currentText(), u"PDFファイル"_s);
    // The file dialog opens in the data file folder, so the folder must exist for the directory
    // check below.
    QDir().mkpath(dataFileFolder());
    dialog->okButton()->click();
    QFileDialog* files = dialog->fileDialog();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    // The non-native dialog is what lets answer() find the name field as a child widget.
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(QDir(files->directory()).absolutePath(), QDir(dataFileFolder()).absolutePath());
    EXPECT_EQ(files->nameFilters(), QStringList{Texts::pdfFileFilter()});
    EXPECT_TRUE(files->isModal());

    const QString path = folder() + u"/printed"_s; // the suffix is added
    answer(*files, path);
    // After writing, the dialog deletes itself, and the window lets go of it.
    ASSERT_TRUE(test::waitFor([&] { return alive.isNull(); }));
    EXPECT_EQ(form.printDialog(), nullptr);

    QFile written(path + u".pdf"_s);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF-".
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
    written.close();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{u"printed.pdf"_s}); // no temporary file left
    // The printed information text is checked only where pdftotext is installed.
    if (const std::optional<QString> text = pdfText(written.fileName())) {
        EXPECT_TRUE(text->contains(u"Printed information"_s)) << text->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintDialogToPdf,
                         ::testing::Values(PdfCase{"List", DataWindow::kListTab},
                                           PdfCase{"Graph", DataWindow::kGraphTab},
                                           PdfCase{"OperatingTime", DataWindow::kOperatingTimeTab}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, TheProposedFileNameIsTheCaptionMadeSafe) {
    DataWindow& form = open(test::makeSeries(5, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kListTab);
    ASSERT_NE(dialog, nullptr);
    PrinterChoice* printers = dialog->printerChoice();
    printers->setCurrentIndex(printers->count() - 1);
    dialog->okButton()->click();
    ASSERT_NE(dialog->fileDialog(), nullptr);
    // Before any answer, the file dialog's selection is the name it proposes.
    const QStringList chosen = dialog->fileDialog()->selectedFiles();
    ASSERT_EQ(chosen.size(), 1);
    const QString name = QFileInfo(chosen.first()).fileName();
    EXPECT_TRUE(name.endsWith(u".pdf"_s));
    // None of the characters that many file systems refuse appears in the proposed name.
    for (const QChar c : u"/\\:*?\"<>|"_s)
        EXPECT_FALSE(name.contains(c)) << name.toStdString();
    EXPECT_FALSE(form.caption().isEmpty());
}

TEST_F(PrintDialogTest, CancelDuringALongPrintLeavesNoFile) {
    open(test::makeSeries(30'000, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kListTab);
    ASSERT_NE(dialog, nullptr);
    QPointer<PrintDialog> alive = dialog;
    // Index 29999 is point 30000, so the whole long series is printed.
    dialog->rangeSection()->rangeEndList()->setCurrentIndex(29'999); // some 600 pages
    printToPdf(*dialog, folder() + u"/long.pdf"_s);

    // Printing continues after the file dialog is answered: every control but cancel is disabled
    // while it runs.
    ASSERT_TRUE(dialog->isPrinting());
    ProgressBarPicture* progress = dialog->progressBar();
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(progress->leadText(), u"印刷中  "_s);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_FALSE(dialog->rangeSection()->isEnabled());
    EXPECT_FALSE(dialog->infoSection()->isEnabled());
    EXPECT_FALSE(dialog->printerChoice()->isEnabled());
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());

    // Waiting for progress means the cancel comes in the middle of the print, not before its first
    // page.
    ASSERT_TRUE(test::waitFor([&] { return progress->rate() > 0; }));
    ASSERT_TRUE(dialog->isPrinting());
    dialog->cancelButton()->click();
    ASSERT_TRUE(gone(alive));
    // QDir::Hidden also counts hidden files, so no partial or temporary file of any kind is left.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PrintDialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    open(test::makeSeries(5, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kListTab);
    ASSERT_NE(dialog, nullptr);
    // Neither folder on this path exists, so the file cannot be written.
    const QString path = folder() + u"/missing/folder/out.pdf"_s;
    printToPdf(*dialog, path);

    QMessageBox* box = nullptr;
    // The failure box is a child named printFailedMessage; waitFor polls until it is visible.
    ASSERT_TRUE(test::waitFor([&] {
        box = dialog->findChild<QMessageBox*>(u"printFailedMessage"_s);
        return box != nullptr && box->isVisible();
    }));
    EXPECT_TRUE(box->text().startsWith(Texts::printFileNotWritten())) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(dialog->isPrinting());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->progressBar()->isHidden());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_TRUE(dialog->rangeSection()->isEnabled());
    box->accept();
    // The failed print did not make the missing folder.
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/missing"_s));
}

// The disk fills up while the printout is written: the failure is reported with
// the system's reason, and a file of the chosen name stays as it was.
TEST_F(PrintDialogTest, AFullDiskIsReportedAndKeepsTheOldFile) {
    open(test::makeSeries(5, kStart, ChannelKind::kTemperatureC));
    PrintDialog* dialog = printFrom(DataWindow::kListTab);
    ASSERT_NE(dialog, nullptr);
    const QString path = folder() + u"/out.pdf"_s;
    {
        // A file with known content is written first, to show that it survives the failed print.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QMessageBox* box = nullptr;
    {
        // The limit holds only inside this block, so the later reads of the kept file run without
        // it.
        const test::FileSizeLimit fullDisk(1000);
        // The file dialog asks before it replaces the file: yes.
        QTimer::singleShot(0, [] {
            if (auto* replace = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                replace->button(QMessageBox::Yes)->click();
        });
        printToPdf(*dialog, path);
        ASSERT_TRUE(test::waitFor([&] {
            box = dialog->findChild<QMessageBox*>(u"printFailedMessage"_s);
            return box != nullptr && box->isVisible();
        }));
    }
    EXPECT_TRUE(box->text().startsWith(Texts::printFileNotWritten())) << box->text().toStdString();
    // Three lines where the unwritable path gave fewer, because the system's reason is added.
    EXPECT_EQ(box->text().split(u'\n').size(), 3) << box->text().toStdString(); // the reason too
    box->accept();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Only the old file remains, hidden files included.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"out.pdf"_s});
}

} // namespace
} // namespace talix
