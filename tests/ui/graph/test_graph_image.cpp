// Saving the graph page as an image: the page's pixels, sizes and formats,
// the file names, failures that leave files alone, and the dialog and the
// commands that lead to it.
#include "core/texts.h"
#include "files/csv_file_paths.h"
#include "graph_widget_fixture.h"
#include "support/file_size_limit.h"
#include "support/qt_gui_print_to.h"
#include "ui/graph/graph_image_dialog.h"
#include "ui/graph/graph_page_image.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace talix {
namespace {

using Format = GraphPageImage::Format;
using test::GraphWidgetTest;

// Short aliases for the channel kinds, so that the kind lists passed to open() stay readable in
// the cases below.
constexpr int T = ChannelKind::kTemperatureC;
constexpr int H = ChannelKind::kHumidity;
constexpr int D = ChannelKind::kDewPointC;

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// content and does not fail the read itself.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds a temporary folder to the graph widget fixture; every file these tests write goes under it,
// and QTemporaryDir removes it with the fixture.
class GraphImageTest : public GraphWidgetTest {
protected:
    // Without a created folder every path from pathOf would lead nowhere, so the test stops before
    // any save is tried.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The name may hold a subfolder that does not exist, which the failure tests use on purpose.
    QString pathOf(const QString& name) const { return folder.filePath(name); }
    // The shown channels from the top.
    std::vector<int> shownChannels() const {
        // Channels are numbered from 1 to channelCount, so this order is also the top-to-bottom
        // order of the bands in a saved page.
        std::vector<int> shown;
        for (int c = 1; c <= graph->channelCount(); ++c)
            if (graph->channelShown(c)) shown.push_back(c);
        return shown;
    }
    // Each band of `page` (heights from the top) holds what graphDraw draws
    // for the shown channel at that size.
    void expectGraphsStacked(const QImage& page, const std::vector<int>& heights) {
        // The helper compares each band of the page with a fresh graphDraw of the same size, so
        // the saved page must be exactly the per-channel drawings stacked with no gap.
        const std::vector<int> shown = shownChannels();
        // ASSERT returns from this void helper, so a band count that differs skips the pixel
        // checks instead of reading past the heights.
        ASSERT_EQ(heights.size(), shown.size());
        int top = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Names the channel in any failure below, so a wrong band can be told from the others.
            SCOPED_TRACE(shown[i]);
            QImage expected(page.width(), heights[i], QImage::Format_RGB32);
            // The expected image takes the page's resolution, so anything graphDraw derives from
            // it matches what the saved page used.
            expected.setDotsPerMeterX(page.dotsPerMeterX());
            expected.setDotsPerMeterY(page.dotsPerMeterY());
            // A fixed fill gives the pixels that graphDraw leaves alone the same value on both
            // sides of the comparison.
            expected.fill(Qt::black);
            graph->graphDraw(shown[i], expected);
            // A band with trace pixels proves that something was drawn, so two blank images cannot
            // pass the comparison below.
            EXPECT_GT(test::countColour(expected, GraphRenderer::trace().rgb()), 0);
            // The band read back from the file is converted first, so both sides have the same
            // pixel format when they are compared.
            EXPECT_TRUE(page.copy(0, top, page.width(), heights[i]).convertToFormat(QImage::Format_RGB32) ==
                        expected);
            // Bands follow each other directly: for heights {300, 300}, the second band starts at
            // row 300.
            top += heights[i];
        }
        // The heights must cover the page exactly, with no rows left over at the bottom.
        EXPECT_EQ(top, page.height());
    }

    QTemporaryDir folder;
};

// Kinds {T, D, H} give channels 1 to 3; only 1 and 3 are shown, so the page has two bands.
TEST_F(GraphImageTest, PngAtTheShownSizeStacksTheShownPictures) {
    // The dew point starts hidden and is not in the page.
    open({T, D, H}, 12000, 9000);
    const QString path = pathOf(QStringLiteral("shown.png"));
    QString reason;
    // An empty QSize asks for the page at the size it is shown on screen.
    ASSERT_TRUE(graph->saveGraphPage(path, Format::Png, QSize(), &reason)) << reason.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage page = reader.read();
    ASSERT_FALSE(page.isNull());
    const QSize first = pictureOf(1)->size();
    const QSize third = pictureOf(3)->size();
    EXPECT_EQ(page.size(), QSize(first.width(), first.height() + third.height()));
    EXPECT_EQ(page.size(), graph->shownPageSize());
    // Dots per metre come from the logical DPI divided by 0.0254 metres per inch: 96 dpi gives
    // 3779.5, rounded to 3780.
    EXPECT_EQ(page.dotsPerMeterX(), static_cast<int>(std::lround(graph->logicalDpiX() / 0.0254)));
    // The band heights are those of the two shown pictures, 1 and 3, in that order.
    expectGraphsStacked(page, {first.height(), third.height()});
    // What the pictures show is what was saved.
    EXPECT_TRUE(page.copy(QRect(QPoint(0, 0), first)).convertToFormat(QImage::Format_RGB32) ==
                pictureOf(1)->image());
}

// A chosen size keeps its width for every band and splits its height among the shown graphs.
TEST_F(GraphImageTest, AChosenSizeIsSharedEquallyByTheGraphs) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        QSize size;
        std::vector<int> heights;
    };
    // For 1001 rows and three graphs, 1001 = 3 × 333 + 2, so the two upper graphs take one extra
    // row each: {334, 334, 333}.
    const Case cases[] = {
        {"two graphs", {T, H}, QSize(800, 600), {300, 300}},
        {"the upper graphs take what does not divide", {T, H, T}, QSize(641, 1001), {334, 334, 333}},
        {"one graph, smallest page", {T}, QSize(100, 100), {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kinds, 9000, 6000);
        const QString path = pathOf(QStringLiteral("chosen.png"));
        ASSERT_TRUE(graph->saveGraphPage(path, Format::Png, c.size));
        const QImage page(path);
        EXPECT_EQ(page.size(), c.size);
        expectGraphsStacked(page, c.heights);
    }
}

TEST_F(GraphImageTest, SharedRows) {
    struct Case {
        QSize page;
        int count;
        std::vector<int> heights;
    };
    // For 11 rows and 3 graphs the two leftover rows go to the top: {4, 4, 3}. For 2 rows the
    // split gives {1, 1, 0}, so a graph can get a zero-height row. A count of 0, or a zero width,
    // gives no rows at all.
    const Case cases[] = {
        {QSize(10, 9), 3, {3, 3, 3}}, {QSize(10, 11), 3, {4, 4, 3}}, {QSize(10, 2), 3, {1, 1, 0}},
        {QSize(10, 9), 0, {}},        {QSize(0, 9), 2, {}},          {QSize(10, 8000), 1, {8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.width() << "x" << c.page.height() << " / " << c.count);
        std::vector<int> heights;
        // Every row keeps the full page width; only the heights are collected for the comparison.
        for (const QSize& row : GraphPageImage::sharedRows(c.page, c.count)) {
            EXPECT_EQ(row.width(), c.page.width());
            heights.push_back(row.height());
        }
        EXPECT_EQ(heights, c.heights);
    }
}

TEST_F(GraphImageTest, SvgHoldsThePageAtItsSizeInPixels) {
    open({T, H}, 12000, 9000);
    // The angle brackets in the title must come out escaped inside the SVG's title element.
    graph->setWindowTitle(QStringLiteral("TR-71 <1>"));
    struct Case {
        const char* name;
        QSize chosen;
    };
    const Case cases[] = {{"as shown", QSize()}, {"chosen", QSize(641, 479)}, {"large", QSize(7999, 8000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathOf(QStringLiteral("page.svg"));
        ASSERT_TRUE(graph->saveGraphPage(path, Format::Svg, c.chosen));
        // An empty chosen size means the shown size, which is the size the file must declare.
        const QSize size = c.chosen.isEmpty() ? graph->shownPageSize() : c.chosen;
        QSvgRenderer svg(path);
        ASSERT_TRUE(svg.isValid());
        // Both the default size and the view box equal the page in pixels, so one SVG unit is one
        // pixel.
        EXPECT_EQ(svg.defaultSize(), size);
        EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
        const QByteArray text = contentOf(path);
        EXPECT_TRUE(text.contains("<title>TR-71 &lt;1&gt;</title>"));
        // The first channel's kind title must appear in the file as text.
        EXPECT_TRUE(text.contains(data->channel(1).kind.title().toUtf8()));
        // Only the smaller pages are rasterised below; the 7999 × 8000 case checks just the
        // declared size and the texts.
        if (size.height() > 1000) continue;
        // Drawn, it is a graph page: black, with the cyan traces.
        QImage shown(size, QImage::Format_RGB32);
        // A white fill means that a black pixel at the corner can only come from the rendered SVG.
        shown.fill(Qt::white);
        QPainter painter(&shown);
        svg.render(&painter);
        painter.end();
        EXPECT_EQ(shown.pixel(0, 0), GraphRenderer::background().rgb());
        EXPECT_GT(test::countColour(shown, GraphRenderer::trace().rgb()), 0);
    }
}

// The elements of an SVG file: how many paths and images, and the texts.
struct SvgElements {
    // Counts of path and image elements at any depth, and the trimmed content of each text element
    // in document order.
    int paths = 0;
    int images = 0;
    QStringList texts;
};

// Walks every start element once. For a text element, readElementText with IncludeChildElements
// also gathers the text of nested elements and leaves the reader at its end, so the loop goes on
// with the next element.
SvgElements svgElementsOf(const QByteArray& svg) {
    SvgElements found;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"path") ++found.paths;
        if (xml.name() == u"image") ++found.images;
        if (xml.name() == u"text")
            found.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // A parse error fails the test, but the counts found up to the error are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

// The SVG page is vectors: a path per trace, the texts as texts (titles, axis labels,
// statistics), no embedded picture.
TEST_F(GraphImageTest, SvgHoldsTheGraphsAsPathsAndTexts) {
    open({T, H}, 12000, 9000);
    const QString path = pathOf(QStringLiteral("vectors.svg"));
    ASSERT_TRUE(graph->saveGraphPage(path, Format::Svg, QSize(900, 700)));
    const SvgElements svg = svgElementsOf(contentOf(path));
    EXPECT_EQ(svg.images, 0);
    // Two graphs with one trace each give at least two paths; other lines may add more.
    EXPECT_GE(svg.paths, 2);
    // A text may come in parts where its script changes.
    const QString allTexts = svg.texts.join(QString());
    for (int c = 1; c <= 2; ++c)
        EXPECT_TRUE(allTexts.contains(data->channel(c).kind.title().remove(u' '))) << allTexts.toStdString();
    // Anchored patterns must match one whole text element, so a date split across two elements
    // would not count.
    const auto anyText = [&](const QString& pattern) {
        const QRegularExpression re(pattern);
        return std::any_of(svg.texts.begin(), svg.texts.end(),
                           [&](const QString& t) { return re.match(t).hasMatch(); });
    };
    EXPECT_TRUE(anyText(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$"))) << "a date under the time axis";
    EXPECT_TRUE(anyText(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))) << "its time of day";
    // An optional minus sign, digits and at most one decimal: "-12.5" and "30" match, "12.50" does
    // not.
    EXPECT_TRUE(anyText(QStringLiteral("^-?\\d+(\\.\\d)?$"))) << "a value label";
    // The statistics line is the text element that starts with the minimum label.
    EXPECT_TRUE(anyText(QStringLiteral("^") + Texts::minimum())) << "the statistics line";
}

TEST(GraphImageNames, TheNameOrTheFilterGivesTheFormat) {
    struct Case {
        const char* chosen;
        Format filter;
        const char* path;
        Format format;
    };
    // A known ending decides the format in any letter case and is kept, whatever the filter says.
    // Any other ending, or a name with no dot before "png", gets the filter's ending. Only the
    // last suffix of the file name counts, so ".svg.txt" and a folder named "x.png" do not.
    const Case cases[] = {
        {"/d/page", Format::Png, "/d/page.png", Format::Png},
        {"/d/page", Format::Svg, "/d/page.svg", Format::Svg},
        {"/d/page.PNG", Format::Svg, "/d/page.PNG", Format::Png},
        {"/d/page.Svg", Format::Png, "/d/page.Svg", Format::Svg},
        {"/d/page.jpg", Format::Png, "/d/page.jpg.png", Format::Png},
        {"/d/page.svg.txt", Format::Svg, "/d/page.svg.txt.svg", Format::Svg},
        {"/d/x.png/page", Format::Svg, "/d/x.png/page.svg", Format::Svg},
        {"/d/pagepng", Format::Png, "/d/pagepng.png", Format::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString path = GraphPageImage::pathFor(QString::fromUtf8(c.chosen), c.filter);
        EXPECT_EQ(path, QString::fromUtf8(c.path));
        // The format is read back from the resulting path, so the ending that pathFor added also
        // decides the format.
        EXPECT_EQ(GraphPageImage::formatOf(path, c.filter), c.format);
    }
}

TEST_F(GraphImageTest, AFailedSaveLeavesNoFileAndKeepsAnOldOne) {
    open({T, H}, 12000, 9000);
    // A folder with an image's name makes writing a file at that path fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.png")));
    for (Format format : {Format::Png, Format::Svg}) {
        // One path lies in a folder that does not exist, the other is taken by the folder above;
        // both fail for PNG and for SVG.
        for (const QString& path :
             {pathOf(QStringLiteral("missing/page.png")), pathOf(QStringLiteral("taken.png"))}) {
            SCOPED_TRACE(path.toStdString());
            QString reason;
            EXPECT_FALSE(graph->saveGraphPage(path, format, QSize(), &reason));
            EXPECT_FALSE(reason.isEmpty());
            // A failed save must leave no file at the path.
            EXPECT_FALSE(QFileInfo(path).isFile());
        }
    }
    // A page that cannot be drawn fails after the file was opened: the old file stays.
    const QString old = pathOf(QStringLiteral("old.png"));
    // A valid image written first gives the later failures a file to leave untouched.
    ASSERT_TRUE(graph->saveGraphPage(old, Format::Png, QSize(300, 200)));
    const QByteArray before = contentOf(old);
    // A page over the pixel limit is refused before anything is drawn.
    bool drawn = false;
    // A page with one row, one pixel wider than the limit, and a draw function that only records
    // whether it was called.
    const GraphPageImage huge({QSize(GraphPageImage::kMaxSide + 1, GraphPageImage::kMaxSide)},
                              [&drawn](int, QImage&) { drawn = true; });
    for (Format format : {Format::Png, Format::Svg}) {
        QString reason;
        EXPECT_FALSE(huge.save(old, format, &reason));
        // The reason names the limit, filled in with kMaxSide.
        EXPECT_EQ(reason, Texts::imageTooLarge().arg(GraphPageImage::kMaxSide));
    }
    EXPECT_FALSE(drawn);
    EXPECT_EQ(contentOf(old), before);
    // Only the earlier image is in the folder, so the refused saves left no file of their own.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.png")});
    // An empty page is no image.
    EXPECT_FALSE(GraphPageImage().save(pathOf(QStringLiteral("empty.png")), Format::Png));
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("empty.png"))));
}

// A disk that fills up before the image's last bytes (which the writer still
// holds when the file is finished): the save fails with the system's reason and
// the old file stays.
TEST_F(GraphImageTest, AFullDiskKeepsTheOldFile) {
    open({T, H}, 12000, 9000);
    for (Format format : {Format::Png, Format::Svg}) {
        SCOPED_TRACE(static_cast<int>(format));
        // This path has no ending; saveGraphPage writes to it as given, which the folder listing
        // below confirms.
        const QString path = pathOf(QStringLiteral("page"));
        ASSERT_TRUE(graph->saveGraphPage(path, format, QSize(300, 200)));
        const qint64 size = QFileInfo(path).size();
        // More than 100 bytes, so the room of size − 50 below stays positive.
        ASSERT_GT(size, 100);
        // The good image is replaced by a three-byte file, which every failed save must keep.
        QFile::remove(path);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // No room at all fails at the first write; 50 bytes short of the full image fails close to
        // the end.
        for (const rlim_t room : {rlim_t{0}, static_cast<rlim_t>(size - 50)}) {
            QString reason;
            bool saved = true;
            {
                // The limit holds only inside this block and is lifted before the checks below.
                const test::FileSizeLimit fullDisk(room);
                saved = graph->saveGraphPage(path, format, QSize(300, 200), &reason);
            }
            EXPECT_FALSE(saved) << room;
            EXPECT_FALSE(reason.isEmpty()) << room;
            EXPECT_EQ(contentOf(path), QByteArray("old")) << room;
            // No extra file is left next to the old one after either failure.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("page")});
        }
        // Removed so that the SVG pass starts from the same state as the PNG pass.
        QFile::remove(path);
    }
}

TEST_F(GraphImageTest, TheCommandNeedsPointsAndAShownGraph) {
    // A fresh view with no data set, so the command starts disabled.
    graph = std::make_unique<GraphView>();
    graph->resize(800, 600);
    graph->show();
    QAction* command = graph->saveGraphImageAction();
    EXPECT_TRUE(graph->graphContextMenu()->actions().contains(command));
    EXPECT_EQ(command->text(), Texts::saveGraphImageMenu());
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_FALSE(command->isEnabled());
    // With the command disabled, asking for the dialog opens nothing.
    graph->saveGraphImage();
    EXPECT_EQ(graph->graphImageDialog(), nullptr);

    // Channels without a point yet (a measurement just started): the first sample enables it.
    data = test::makeDataSet({}, {{T, {}}});
    graph->setDataSet(data.get());
    EXPECT_FALSE(command->isEnabled());
    // The first time is the fixture's first time, or 45000.0 when the fixture has none.
    data->times.append(times.empty() ? 45000.0 : times.front());
    data->runMarkers.append(1.0);
    data->channel(1).append(20.0);
    // The signal is emitted by hand, as an arriving sample would emit it; that is what enables the
    // command.
    emit data->dataAdded(*data);
    EXPECT_TRUE(command->isEnabled());

    // Dropping the data set disables the command again.
    graph->setDataSet(nullptr);
    EXPECT_FALSE(command->isEnabled());
}

TEST_F(GraphImageTest, ContextMenusAndTheShortcutOpenTheDialog) {
    open({T, H}, 12000, 9000);
    graph->activateWindow();
    // The view must be the active window before its menus and its shortcut are tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(graph.get()));
    // The menu key or the right button on a graph, on the bar or on a button of the bar.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{pictureOf(1), pictureOf(2), bar(), bar()->fitButton()}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // The event is sent straight to each widget, so the widget's own context handling opens
        // the shared menu.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &request);
        EXPECT_TRUE(graph->graphContextMenu()->isVisible());
        graph->graphContextMenu()->hide();
    }
    // A right click on a graph starts no zoom rectangle.
    QTest::mousePress(pictureOf(1), Qt::RightButton, {}, QPoint(200, 60));
    QTest::mouseMove(pictureOf(1), QPoint(300, 90));
    EXPECT_NE(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::ZoomRectangle);
    graph->graphContextMenu()->hide();

    pictureOf(2)->setFocus();
    // The shortcut works while a graph picture has the focus.
    QTest::keyClick(pictureOf(2), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    GraphImageDialog* dialog = graph->graphImageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    // Asked again, the open dialog stays the one.
    graph->saveGraphImage();
    EXPECT_EQ(graph->graphImageDialog(), dialog);
    dialog->cancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

// Opens a two-graph view and makes sure the data folder exists, because the file dialog starts
// there.
class GraphImageDialogTest : public GraphImageTest {
protected:
    void SetUp() override {
        GraphImageTest::SetUp();
        QDir().mkpath(dataFileFolder());
        open({T, H}, 12000, 9000);
    }
    // An EXPECT rather than an ASSERT, since ASSERT cannot be used in a function that returns a
    // value; callers check the result themselves.
    GraphImageDialog* openDialog() {
        graph->saveGraphImage();
        GraphImageDialog* dialog = graph->graphImageDialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Answers the file dialog as the user: the filter from its list, then the name.
    void answer(QFileDialog* files, const QString& filter, const QString& name) {
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(files->isVisible());
        auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        const int index = types->findText(filter);
        ASSERT_GE(index, 0);
        // The filter is changed by key presses, which go through the combo box the way a user's
        // choice does; the loop stops at the wanted index.
        while (types->currentIndex() != index)
            QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        // The folder is set after the filter, so the file is written under the test's temporary
        // folder.
        files->setDirectory(folder.path());
        auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // As the save button or Enter in the name does.
        QMetaObject::invokeMethod(files, "accept");
    }
};

TEST_F(GraphImageDialogTest, ItProposesTheShownSize) {
    GraphImageDialog* dialog = openDialog();
    const QSize shown = graph->shownPageSize();
    EXPECT_EQ(dialog->windowTitle(), Texts::saveGraphImageTitle());
    EXPECT_TRUE(dialog->asShownButton()->isChecked());
    EXPECT_EQ(
        dialog->shownSizeLabel()->text(),
        QStringLiteral("%1 \u00d7 %2 %3").arg(shown.width()).arg(shown.height()).arg(Texts::pixelUnit()));
    EXPECT_EQ(dialog->widthBox()->value(), shown.width());
    EXPECT_EQ(dialog->heightBox()->value(), shown.height());
    EXPECT_FALSE(dialog->widthBox()->isEnabled());
    EXPECT_EQ(dialog->imageSize(), shown);
    // Choosing a size of one's own enables both boxes, within the dialog's side limits.
    dialog->chosenButton()->setChecked(true);
    EXPECT_TRUE(dialog->widthBox()->isEnabled());
    EXPECT_TRUE(dialog->heightBox()->isEnabled());
    EXPECT_EQ(dialog->widthBox()->minimum(), GraphImageDialog::kMinimumSide);
    EXPECT_EQ(dialog->heightBox()->maximum(), GraphImageDialog::kMaximumSide);
    // Tab runs from the choice through the sizes to the buttons.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->chosenButton()->setFocus(Qt::TabFocusReason);
    // After each Tab the focus must be on the next widget or inside it, as with a spin box's line
    // edit.
    for (QWidget* next : std::initializer_list<QWidget*>{dialog->widthBox(), dialog->heightBox(),
                                                         dialog->okButton(), dialog->cancelButton()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == next || next->isAncestorOf(focus)) << next->objectName().toStdString();
    }
    // Nothing is asked until OK: the file dialog opens non-native in the data folder.
    EXPECT_EQ(dialog->fileDialog(), nullptr);
    dialog->okButton()->click();
    QFileDialog* files = dialog->fileDialog();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(files->nameFilters(), (QStringList{Texts::pngImageFilter(), Texts::svgImageFilter()}));
    EXPECT_EQ(files->selectedNameFilter(), Texts::pngImageFilter());
    EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(dataFileFolder()).canonicalPath());
    const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // The proposed name appears without its last suffix, since the chosen filter supplies the
    // ending.
    EXPECT_EQ(name->text(), QFileInfo(proposedFileName(*data)).completeBaseName());
    // Rejecting the file dialog returns to the size dialog instead of closing it.
    files->reject();
    // Back in the size dialog, which the user may cancel.
    EXPECT_TRUE(dialog->isVisible());
    dialog->cancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GraphImageDialogTest, AFolderThatIsGoneGivesWayToTheNearestOneThere) {
    // The data folder lies in the test's private home.
    const QString gone = dataFileFolder();
    // The data folder is removed before the dialog is opened.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    GraphImageDialog* dialog = openDialog();
    dialog->okButton()->click();
    ASSERT_NE(dialog->fileDialog(), nullptr);
    // The file dialog falls back to the folder that held the removed one.
    EXPECT_EQ(QDir(dialog->fileDialog()->directory()).canonicalPath(),
              QDir(QFileInfo(gone).path()).canonicalPath());
    // The folder is made again for the tests that follow.
    QDir().mkpath(gone);
}

TEST_F(GraphImageDialogTest, OkAsksForTheFileAndSavesThere) {
    struct Case {
        const char* name;
        QSize chosen; // empty: as shown
        QString filter;
        QString typed;
        QString written;
        const char* format;
    };
    const QString png = Texts::pngImageFilter();
    const QString svg = Texts::svgImageFilter();
    // The third case types a PNG name under the SVG filter; the name's ending wins, and a PNG is
    // written.
    const Case cases[] = {
        {"as shown, PNG", QSize(), png, QStringLiteral("page"), QStringLiteral("page.png"), "png"},
        {"chosen, SVG", QSize(640, 480), svg, QStringLiteral("page"), QStringLiteral("page.svg"), "svg"},
        {"the name's ending wins", QSize(300, 200), svg, QStringLiteral("other.PNG"),
         QStringLiteral("other.PNG"), "png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphImageDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // The saved signal carries the written path and is emitted only on success.
        QSignalSpy saved(dialog, &GraphImageDialog::saved);
        if (!c.chosen.isEmpty()) {
            dialog->chosenButton()->setChecked(true);
            dialog->widthBox()->setValue(c.chosen.width());
            dialog->heightBox()->setValue(c.chosen.height());
        }
        dialog->okButton()->click();
        answer(dialog->fileDialog(), c.filter, c.typed);
        const QString path = pathOf(c.written);
        ASSERT_EQ(saved.count(), 1);
        // The signal's path must be the same file as the expected one, compared through QFileInfo.
        EXPECT_EQ(QFileInfo(saved.front().front().toString()), QFileInfo(path));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->failureBox(), nullptr);
        const QSize size = c.chosen.isEmpty() ? graph->shownPageSize() : c.chosen;
        if (QByteArray(c.format) == "svg") {
            QSvgRenderer written(path);
            EXPECT_TRUE(written.isValid());
            EXPECT_EQ(written.defaultSize(), size);
        } else {
            QImageReader written(path);
            EXPECT_EQ(written.format(), "png");
            EXPECT_EQ(written.size(), size);
        }
        // Removed so that the next case writes into an empty folder.
        QFile::remove(path);
        // The dialog goes; the next one starts where this image went.
        EXPECT_TRUE(QTest::qWaitFor([&] { return graph->graphImageDialog() == nullptr; }));
    }
    GraphImageDialog* dialog = openDialog();
    dialog->okButton()->click();
    // After the saves, the next file dialog opens in the folder of the last written image.
    EXPECT_EQ(QDir(dialog->fileDialog()->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(GraphImageDialogTest, AFailureIsReportedAndTheUserMayChooseAgain) {
    GraphImageDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy saved(dialog, &GraphImageDialog::saved);
    dialog->okButton()->click();
    // A name inside a folder that does not exist makes the save fail.
    answer(dialog->fileDialog(), Texts::pngImageFilter(), QStringLiteral("missing/page"));
    EXPECT_EQ(saved.count(), 0);
    QMessageBox* failure = dialog->failureBox();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), Texts::imageNotSaved());
    EXPECT_FALSE(failure->informativeText().isEmpty());
    // The failed save does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("missing"))));
    // Hidden files are listed too, so no file of any kind may be left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Closing the message keeps the size dialog open for another try.
    failure->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(dialog->isVisible());
    dialog->okButton()->click();
    // The second try succeeds, and saved fires once for it alone.
    answer(dialog->fileDialog(), Texts::pngImageFilter(), QStringLiteral("page"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("page.png"))).isFile());
}

} // namespace
} // namespace talix
