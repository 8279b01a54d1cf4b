// The main window: menus and their captions, the window list and the Window
// menu, opening data files by menu and by dropping them, the settings menu's
// state, the version window and the maker's web page, and the remembered size
// and position.
#include "support/operator_test_support.h"

#include "support/scripted_prompt.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "files/csv_writer.h"
#include "ui/common/twips.h"
#include "ui/data_window/data_window.h"
#include "ui/list/data_list_model.h"
#include "ui/list/data_list_view.h"
#include "ui/main_window/main_window_menus.h"
#include "ui/main_window/main_window_placement.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/progress_display.h"
#include "ui/main_window/single_instance.h"
#include "ui/main_window/version_dialog.h"
#include "ui/main_window/window_select_dialog.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/operating_time/operating_title_row.h"
#include "ui/settings/settings_dialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

namespace talix::test {

// Takes the "open" action of the desktop for web addresses.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every address handed to open, in the order of the calls; the web page test expects exactly
    // one entry after a single trigger.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by the name given there ("open") with the
    // QUrl, so the name and the QUrl parameter must match that string; it has to be a slot of a
    // Q_OBJECT class, hence the moc include at the end of the file.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// A user who cancels every dialog and writes down the messages.
class CancellingPrompt : public UserPrompt {
public:
    // Every text passed to showMessage; the tests that use this prompt expect it to stay empty,
    // meaning the window told the user nothing.
    QStringList messages;
    // Counts the calls to askOpenFile, so a test can check that the open dialog was asked for
    // exactly once.
    int openDialogs = 0;
    void showMessage(const QString& text) override { messages << text; }
    // No scenario using this prompt should ask a yes/no question, so any call fails the test; the
    // false return only lets the code under test carry on.
    bool askYesNo(const QString& text) override {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return false;
    }
    // Same rule as askYesNo: an unexpected question fails the test, and Cancel is returned so the
    // caller stops.
    QuestionAnswer askYesNoCancel(const QString& text) override {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return QuestionAnswer::Cancel;
    }
    // Stands for a user who opens the file dialog and cancels it: the call is counted and no path
    // is returned.
    std::optional<QString> askOpenFile(const QString&, const QString&, const QString&,
                                       const QString&) override {
        ++openDialogs;
        return std::nullopt;
    }
    // The save dialog is cancelled the same way, returning no path.
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&, const QString&,
                                       const QString&) override {
        return std::nullopt;
    }
    // The save-data choice is also answered with Cancel, keeping the "cancels every dialog" rule.
    SaveDataChoice askSaveDataChoice() override { return SaveDataChoice::Cancel; }
};

// Collects the data windows by walking the MDI sub-windows in creation order and keeping those
// whose widget casts to DataWindow, so the operation panel and other sub-windows drop out.
// Creation order makes forms[i] the i-th window opened, which the window-list test relies on when
// it maps list entries back to forms.
QList<DataWindow*> dataWindows(MainWindow& main) {
    QList<DataWindow*> forms;
    for (QMdiSubWindow* window : main.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<DataWindow*>(window->widget())) forms << form;
    return forms;
}

TEST_F(OperatorWindowsTest, MenusCarryTheirCaptionsAndAccelerators) {
    const MainWindowMenus& m = mainWindow().menus();
    EXPECT_EQ(mainWindow().windowTitle(), appTitle());
    // Each pair holds a caption read from the menus and its expected text; the character after "&"
    // is the accelerator letter.
    const std::pair<QString, QString> captions[] = {
        {m.fileMenu->title(), QStringLiteral("ﾌｧｲﾙ(&F)")},
        {m.openAction->text(), QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙを開く(&O)")},
        {m.exitAction->text(), QStringLiteral("終了(&X)")},
        {m.toolsMenu->title(), QStringLiteral("ﾂｰﾙ(&T)")},
        {m.settingsAction->text(), QStringLiteral("設定(&S)")},
        {m.windowMenu->title(), QStringLiteral("ｳｨﾝﾄﾞｳ(&W)")},
        {m.tileAction->text(), QStringLiteral("整列(&T)")},
        {m.cascadeAction->text(), QStringLiteral("重ねて表示(&D)")},
        {m.selectWindowAction->text(), QStringLiteral("ｳｨﾝﾄﾞｳの選択(&M)")},
        {m.versionMenu->title(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)")},
        {m.versionAction->text(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾊﾞｰｼﾞｮﾝ(&V)")},
        {m.webPageAction->text(), QStringLiteral("ザルト WEB ﾍﾟｰｼﾞ(&W)")},
        {m.showPanelAction->text(), Texts::showOperationPanelMenu()},
    };
    for (const auto& [actual, expected] : captions)
        EXPECT_EQ(actual, expected);
    // The File menu must hold a real separator action, not an empty item.
    EXPECT_TRUE(m.fileSeparator->isSeparator());
    EXPECT_FALSE(m.webPageAction->isVisible()); // this build was given no web page
    // The panel is the only window: listed as item 1, checked.
    ASSERT_TRUE(waitFor([&] { return m.windowItems[0]->isVisible(); }));
    EXPECT_EQ(m.windowItems[0]->text(), QStringLiteral("1 ") + Texts::operationPanelTitle());
    EXPECT_TRUE(m.windowItems[0]->isChecked());
    // A second item would mean a second window, so it must be hidden.
    EXPECT_FALSE(m.windowItems[1]->isVisible());
    EXPECT_TRUE(m.windowSeparator->isVisible());
    // The window selection item stays hidden with a single window; the next test shows it at
    // twelve windows and hidden again at ten.
    EXPECT_FALSE(m.selectWindowAction->isVisible());
}

TEST_F(OperatorWindowsTest, ElevenDataWindowsFillTheWindowMenuAndTheSelection) {
    // Names are zero-padded to two digits in base 10, e.g. i = 3 gives "W03" and i = 11 gives
    // "W11", so the names are distinct and sort in the order of opening.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(mainWindow().openDataWindow(
            smallDataSet(5, QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')))));
    const QList<DataWindow*> forms = dataWindows(mainWindow());
    ASSERT_EQ(forms.size(), 11);
    const MainWindowMenus& m = mainWindow().menus();
    // Eleven data windows plus the operation panel make twelve entries; the list is polled because
    // it is rebuilt after the windows open.
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().size() == 12; }));

    // The active window (the last one opened) first, then the panel, then the
    // others in the order of opening.
    const QList<QMdiSubWindow*> list = mainWindow().windowList();
    // The last window opened (forms[10]) is the active one and heads the list.
    EXPECT_EQ(list[0]->widget(), forms[10]);
    EXPECT_EQ(list[1], mainWindow().operationPanelWindow());
    // From index 2 the list follows the order of opening: list[2] is forms[0] and list[11] is
    // forms[9].
    for (int i = 2; i < 12; ++i)
        EXPECT_EQ(list[i]->widget(), forms[i - 2]);
    // Each menu item i reads its number i + 1, a space and the title of list[i]; only the first,
    // the active window, is checked.
    for (int i = 0; i < MainWindowMenus::kWindowItems; ++i) {
        QAction* item = m.windowItems[static_cast<std::size_t>(i)];
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->text(), QString::number(i + 1) + QLatin1Char(' ') + list[i]->windowTitle());
        EXPECT_EQ(item->isChecked(), i == 0);
    }
    EXPECT_TRUE(m.selectWindowAction->isVisible());

    // Item 5 brings its window forward; within a tick it is item 1.
    QMdiSubWindow* fifth = list[4];
    m.windowItems[4]->trigger();
    EXPECT_EQ(mainWindow().mdiArea()->currentSubWindow(), fifth);
    // The list is rebuilt a moment later, so the move of the window to the top is polled; once it
    // is first, item 1 shows its title.
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().first() == fifth; }));
    EXPECT_EQ(m.windowItems[0]->text(), QStringLiteral("1 ") + fifth->windowTitle());

    // The selection lists all twelve windows, the panel included, the first selected.
    m.selectWindowAction->trigger();
    // The dialog is found as a child of the main window, which shows it without blocking the test.
    auto* select = mainWindow().findChild<WindowSelectDialog*>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isVisible());
    EXPECT_EQ(select->windowTitle(), Texts::windowCaption());
    ASSERT_EQ(select->windowList()->count(), 12);
    // The first row, the active window, starts selected.
    EXPECT_EQ(select->windowList()->currentRow(), 0);
    QStringList listed;
    for (int i = 0; i < 12; ++i)
        listed << select->windowList()->item(i)->text();
    EXPECT_TRUE(listed.contains(Texts::operationPanelTitle()));
    // Row 11 is chosen and the window at index 11 is read before OK is clicked, because the click
    // activates it and reorders the list.
    select->windowList()->setCurrentRow(11);
    QMdiSubWindow* last = mainWindow().windowList()[11];
    select->okButton()->click();
    EXPECT_FALSE(select->isVisible());
    EXPECT_EQ(mainWindow().mdiArea()->currentSubWindow(), last);

    // Closing windows shortens the list and hides the selection item.
    forms[0]->parentWidget()->close();
    forms[1]->parentWidget()->close();
    // Twelve windows less the two closed leaves ten; at that count the selection item is hidden
    // and the tenth menu item (index 9) still shows.
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().size() == 10; }));
    EXPECT_FALSE(m.selectWindowAction->isVisible());
    EXPECT_TRUE(m.windowItems[9]->isVisible());
}

TEST_F(OperatorWindowsTest, MinimisedWindowIsRestoredFromTheWindowMenu) {
    ASSERT_TRUE(mainWindow().openDataWindow(smallDataSet(5, QStringLiteral("MIN"))));
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().size() == 2; }));
    // A newly opened window is active and therefore first in the list.
    QMdiSubWindow* window = mainWindow().windowList().first();
    window->showMinimized();
    // After minimising, the window's place in the list may change, so its index is looked up again
    // once it is listed.
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().indexOf(window) >= 0; }));
    // activateListedWindow takes the 1-based menu number, so index 0 becomes number 1.
    const int number = static_cast<int>(mainWindow().windowList().indexOf(window)) + 1;
    mainWindow().activateListedWindow(number);
    // Choosing a minimised window from the list must restore it, not just activate it.
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(OperatorWindowsTest, TileArrangesTheWindowsSideBySide) {
    ASSERT_TRUE(mainWindow().openDataWindow(smallDataSet(5, QStringLiteral("A"))));
    ASSERT_TRUE(mainWindow().openDataWindow(smallDataSet(5, QStringLiteral("B"))));
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().size() == 3; }));
    // The panel's size is read before tiling, so the check can show that tiling leaves it
    // unchanged.
    const QSize panelSize = mainWindow().operationPanelWindow()->size();
    mainWindow().menus().tileAction->trigger();
    // Left to right in the order of the window list, each a third of the area wide.
    const QList<QMdiSubWindow*> list = mainWindow().windowList();
    // Positions are measured in the viewport of the MDI area, not in the main window.
    const QSize area = mainWindow().mdiArea()->viewport()->size();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each slot is width / 3 in integer division: a viewport 1000 wide gives slots 333 wide at
        // x = 0, 333 and 666, all at y = 0.
        EXPECT_EQ(list[i]->pos(), QPoint(i * (area.width() / 3), 0));
        // The data windows take the area's height; the panel keeps its fixed size.
        if (list[i] == mainWindow().operationPanelWindow())
            EXPECT_EQ(list[i]->size(), panelSize);
        else
            EXPECT_EQ(list[i]->size(), QSize(area.width() / 3, area.height()));
    }
}

// Dropped files: a text file is skipped without a message, the CSV file opens.
TEST_F(OperatorWindowsTest, DroppingATextAndACsvFileOpensOnlyTheCsvFile) {
    // The temporary folder and both files are deleted when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString csv = dir.filePath(QStringLiteral("DROP_090512_090503.csv"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text file holds CSV-shaped lines, so the test shows that a .txt file is skipped even
        // when its content would read as data.
        file.write("番号,日時,温度[℃]\r\n1,2009/05/12 9:05:03,20\r\n");
    }
    // The CSV file gets a five-row data set, the count checked after the drop.
    ASSERT_TRUE(writeCsvFile(*smallDataSet(5, QStringLiteral("DROP")), csv));
    // The cancelling prompt records any message and fails the test on any question, so a silent
    // skip can be proved.
    CancellingPrompt prompt;
    mainWindow().setUserPrompt(&prompt);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(csv)});
    // The drag-enter event must be accepted first; in normal use the drop is only delivered after
    // the enter is accepted.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&mainWindow(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // QDropEvent takes a QPointF position, unlike the QPoint given to the enter event.
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&mainWindow(), &drop);

    const QList<DataWindow*> forms = dataWindows(mainWindow());
    ASSERT_EQ(forms.size(), 1);
    // Only the CSV file opened: one window with the five rows written above, marked as coming from
    // a file.
    EXPECT_EQ(forms[0]->baseData()->size(), 5);
    EXPECT_EQ(forms[0]->baseData()->origin(), DataSet::kFile);
    EXPECT_TRUE(forms[0]->caption().contains(QStringLiteral("DROP_090512_090503.csv")));
    // Neither the prompt nor a message box reported anything about the skipped text file.
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(shownMessageBoxes(mainWindow()).isEmpty());
    // The open has finished: no progress display is running and the main window is enabled again.
    EXPECT_FALSE(mainWindow().progress().isActive());
    EXPECT_TRUE(mainWindow().isMainWindowEnabled());
    // The prompt is cleared before the local object is destroyed at the end of the scope.
    mainWindow().setUserPrompt(nullptr);
}

TEST_F(OperatorWindowsTest, DropWithoutFilesIsNotAccepted) {
    QMimeData mime;
    mime.setText(QStringLiteral("just text"));
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A new drag event may start out accepted, so it is cleared first; otherwise the check below
    // would pass without the window rejecting the drop.
    enter.setAccepted(false);
    QApplication::sendEvent(&mainWindow(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OperatorWindowsTest, ACancelledOpenDialogSaysNothing) {
    CancellingPrompt prompt;
    mainWindow().setUserPrompt(&prompt);
    // Open from the File menu reaches the prompt's file dialog once; the prompt cancels it.
    mainWindow().menus().openAction->trigger();
    EXPECT_EQ(prompt.openDialogs, 1);
    EXPECT_TRUE(prompt.messages.isEmpty());
    // A cancelled dialog opens no window and leaves the progress display and main window as they
    // were.
    EXPECT_TRUE(dataWindows(mainWindow()).isEmpty());
    EXPECT_FALSE(mainWindow().progress().isActive());
    EXPECT_TRUE(mainWindow().isMainWindowEnabled());
    // The prompt is cleared before it goes out of scope.
    mainWindow().setUserPrompt(nullptr);
}

TEST_F(OperatorWindowsTest, SettingsMenuFollowsTheModelOfTheCurrentStatus) {
    struct Case {
        const char* name;
        std::optional<int> model; // none: nothing published
        bool enabled;
    };
    // The menu stays enabled in all three cases: with no status published, with model 0 and with
    // model 3.
    const Case cases[] = {
        {"no status yet", std::nullopt, true},
        {"voltage logger", 0, true},
        {"temperature logger", 3, true},
    };
    QAction* item = mainWindow().menus().settingsAction;
    // The cases run in order on the same window, so the first one runs before any status is
    // published, and each later one replaces the status left by the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.model) {
            LoggerStatus status;
            status.model.model = *c.model;
            appStatus().publishStatus(status);
        }
        // checkWindows is called directly so the menu state is refreshed before it is read,
        // without waiting for a timer.
        mainWindow().checkWindows();
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }
}

TEST_F(OperatorWindowsTest, VersionWindowShowsTheCaptionOfTheMainWindow) {
    mainWindow().menus().versionAction->trigger();
    auto* form = mainWindow().findChild<VersionDialog*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), Texts::version());
    // The version label must carry exactly the main window's caption.
    EXPECT_EQ(form->appVerLabel()->text(), mainWindow().windowTitle());
    EXPECT_EQ(form->companyNameLabel()->text(), QStringLiteral("有限会社 ザルト"));
    EXPECT_TRUE(form->productLogo()->isVisible());
    // The logo must be shown and hold a loaded image, not an empty pixmap.
    EXPECT_FALSE(form->productLogo()->pixmap().isNull());
    form->okButton()->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OperatorWindowsTest, ToolsMenuOpensTheApplicationSettingsModally) {
    mainWindow().menus().settingsAction->trigger();
    auto* form = mainWindow().findChild<SettingsDialog*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // Either form of modality passes: isModal, or a window modality other than NonModal
    // (window-modal or application-modal).
    EXPECT_TRUE(form->isModal() || form->windowModality() != Qt::NonModal);
    // Cancel must close the dialog.
    form->cancelButton()->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OperatorWindowsTest, WebPageItemOpensTheAddressTheBuildGaveAndIsHiddenWithoutOne) {
    // Only the complete https address shows the item; an empty value, one without a scheme, a file
    // address and a scheme without a host all hide it.
    const struct {
        const char* address;
        bool shown;
    } cases[] = {{"https://maker.example.jp/loggers/", true},
                 {"", false},
                 {"talix.example", false},
                 {"file:///etc/passwd", false},
                 {"https://", false}};
    for (const auto& c : cases) {
        // The address is replaced on each pass, so the item's visibility must follow the latest
        // value, not any earlier one.
        mainWindow().setWebPageAddress(QString::fromLatin1(c.address));
        EXPECT_EQ(mainWindow().menus().webPageAction->isVisible(), c.shown) << c.address;
    }
    // A valid address is set back, so the item is visible for the trigger below.
    mainWindow().setWebPageAddress(QStringLiteral("https://maker.example.jp/loggers/"));
    UrlCatcher catcher;
    // https addresses are routed to the catcher's open slot instead of the desktop, and the route
    // is removed right after the trigger so later tests use the default handler.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    mainWindow().menus().webPageAction->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://maker.example.jp/loggers/")));
}

// ---- Size and position ----

TEST(MainFormPlacement, FirstStartIsNinetyPercentOfTheScreenCentred) {
    // 1920 x 1080 pixels at 96 dpi are 28800 x 16200 twips.
    const PlacementTwips p = defaultMainFormPlacement(28800, 16200);
    // Ninety percent of each side: 28800 × 0.9 = 25920 and 16200 × 0.9 = 14580; the top is (16200
    // − 14580) / 2 = 810 and the left is (28800 − 25920) / 2 = 1440, which centres the window.
    EXPECT_DOUBLE_EQ(p.width, 25920);
    EXPECT_DOUBLE_EQ(p.height, 14580);
    EXPECT_DOUBLE_EQ(p.top, 810);
    EXPECT_DOUBLE_EQ(p.left, 1440);
}

// A stored place far off the screen (another monitor once, a damaged setting)
// comes back within the available area, as large as it fits.
TEST(MainFormPlacement, AFrameIsKeptWithinTheAvailableArea) {
    // The area spans x 0 to 1600 and y 30 to 1000; its top edge is not at 0.
    const QRect area(0, 30, 1600, 970);
    const struct {
        const char* name;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"inside", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"far right", {90000, 100, 800, 600}, {800, 100, 800, 600}},
        {"far up and left", {-5000, -5000, 800, 600}, {0, 30, 800, 600}},
        {"below", {100, 4000, 800, 600}, {100, 400, 800, 600}},
        {"larger than the area", {-10, -10, 3000, 2000}, {0, 30, 1600, 970}},
        {"half over the edge", {1200, 500, 800, 600}, {800, 400, 800, 600}},
    };
    // A frame is moved in to the nearest edge and shrunk only when larger than the area. Worked
    // cases: "far right" gives x = 1600 − 800 = 800; "below" gives y = 1000 − 600 = 400; "half
    // over the edge" gives x = 800 and y = 400; a 3000 × 2000 frame becomes the area itself.
    for (const auto& c : cases)
        EXPECT_EQ(clampToArea(c.frame, area), c.placed) << c.name;
}

// A remembered size of nothing (0, no number) becomes the window's minimum, a
// huge one the room there is; the whole window, frame included, lands on the area.
TEST(MainFormPlacement, StoredPlacesAreMadeWholeAndOnTheArea) {
    const QRect area(0, 30, 1600, 970);
    const QSize minimum(700, 500);
    // The frame margins are 1 left, 23 top, 1 right and 6 bottom, so the outer frame is 2 wider
    // and 29 taller than the inner rectangle.
    const QMargins frame(1, 23, 1, 6);
    // A NaN stands for a stored value that is not a number.
    const double nan = std::nan("");
    const struct {
        const char* name;
        StoredPlace stored; // left, top (of the frame), width, height (inner)
        QRect inner;
    } cases[] = {
        {"as remembered", {100, 100, 800, 600}, {101, 123, 800, 600}},
        {"size 0", {100, 100, 0, 0}, {101, 123, 700, 500}},
        {"size no number", {100, 100, nan, nan}, {101, 123, 700, 500}},
        {"below the minimum", {100, 100, 300, 87}, {101, 123, 700, 500}},
        {"huge", {0, 0, 1e12, 1e12}, {1, 53, 1598, 941}},
        {"far off, size no number", {1e9, 1e9, nan, nan}, {899, 494, 700, 500}},
        {"far off, normal size", {5000, 5000, 800, 600}, {799, 394, 800, 600}},
        {"far up and left", {-5000, -5000, 800, 600}, {1, 53, 800, 600}},
        {"position no number", {nan, nan, 800, 600}, {1, 53, 800, 600}},
        {"bottom edge", {100, 400, 800, 600}, {101, 394, 800, 600}},
    };
    // Worked cases: "as remembered" shifts the inner rectangle by the margins to (101, 123).
    // "huge" fills the area less the frame, 1600 − 2 = 1598 by 970 − 29 = 941, at (1, 53). "far
    // off, size no number" uses the minimum 700 × 500; its frame of 702 × 529 goes to x = 898 and
    // y = 471, so the inner rectangle starts at (899, 494). "bottom edge" pulls a 629-tall frame
    // up to y = 371, so the inner top is 394.
    for (const auto& c : cases) {
        const QRect inner = placeWithinArea(c.stored, minimum, frame, area);
        EXPECT_EQ(inner, c.inner) << c.name;
        // Whatever the stored values, the frame around the returned inner rectangle must fit
        // inside the area.
        EXPECT_TRUE(area.contains(inner.marginsAdded(frame))) << c.name;
    }
}

// Started with a remembered size of nothing far off the screen, the window shows
// the whole operation panel, and all of it is on the screen.
TEST_F(OperatorWindowsTest, ARememberedSizeOfNothingShowsTheWholePanelOnTheScreen) {
    const QString app = appName();
    const QString section = QStringLiteral("MainForm");
    // Both text forms of "no size" are tried: a zero and a value that is not a number.
    for (const char* size : {"0", "nan"}) {
        SCOPED_TRACE(size);
        // The running instance is reset before the settings are written, so the next
        // startApplication reads them.
        talix.reset();
        saveSetting(app, section, QStringLiteral("SizeW"), QString::fromLatin1(size));
        saveSetting(app, section, QStringLiteral("SizeH"), QString::fromLatin1(size));
        // Both position values are far beyond any screen, forcing the window back onto the area.
        saveSetting(app, section, QStringLiteral("PosiT"), QStringLiteral("999999"));
        saveSetting(app, section, QStringLiteral("PosiL"), QStringLiteral("999999"));
        startApplication();
        // Geometry is only read once the window is exposed, after it has been placed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
        const QRect available = mainWindow().screen()->availableGeometry();
        const QRect frame = mainWindow().frameGeometry();
        // The frame geometry includes the title bar and borders, so the whole window is checked,
        // not just its client area.
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QRect panel = mainWindow().operationPanelWindow()->geometry();
        // The operation panel must fit inside the MDI viewport, meaning the minimum window size is
        // large enough to show all of it.
        EXPECT_TRUE(mainWindow().mdiArea()->viewport()->rect().contains(panel))
            << panel.width() << "x" << panel.height() << " in " << mainWindow().mdiArea()->viewport()->width()
            << "x" << mainWindow().mdiArea()->viewport()->height() << " window " << mainWindow().width()
            << "x" << mainWindow().height() << " min " << mainWindow().minimumHeight() << " mdi min "
            << mainWindow().mdiArea()->minimumHeight();
    }
}

TEST_F(OperatorWindowsTest, AStoredPlaceOffEveryScreenIsBroughtBack) {
    // The fields are, in order, width, height, top and left (compare the restore test below), so
    // the top is far below and the left far to the left of any screen.
    saveMainFormPlacement({9000, 6000, 999999, -999999});
    talix.reset();
    startApplication();
    const QRect available = mainWindow().screen()->availableGeometry();
    // Only the top-left corner is checked against the available area.
    EXPECT_TRUE(available.contains(mainWindow().geometry().topLeft()))
        << mainWindow().x() << "," << mainWindow().y();
}

TEST(MainFormPlacement, StoredValuesAreReadAsTheirLeadingNumbers) {
    struct Case {
        const char* width;
        double expected;
    };
    // Only the leading number is read: "12000.6" keeps its fraction, " 9000twips" skips the space
    // and drops the trailing text, and "x" and the empty value both read as 0.
    const Case cases[] = {{"12000", 12000}, {"12000.6", 12000.6}, {" 9000twips", 9000}, {"x", 0}, {"", 0}};
    // The defaults are width 100, height 200, top 300 and left 400; only SizeW is written in this
    // test.
    const PlacementTwips defaults{100, 200, 300, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        saveSetting(appName(), QStringLiteral("MainForm"), QStringLiteral("SizeW"),
                    QString::fromUtf8(c.width));
        const PlacementTwips p = loadMainFormPlacement(defaults);
        EXPECT_DOUBLE_EQ(p.width, c.expected);
        // Keys never written keep their defaults.
        EXPECT_DOUBLE_EQ(p.height, leadingNumber(setting(appName(), QStringLiteral("MainForm"),
                                                         QStringLiteral("SizeH"), QStringLiteral("200"))));
    }
    // The settings file is removed, so tests run later do not read the width written here.
    QFile::remove(settingsFilePath(appName()));
}

TEST_F(OperatorWindowsTest, FirstStartUsesNinetyPercentAndClosingStoresThePlacement) {
    const QSize screen = mainWindow().screen()->geometry().size();
    // On a first start the window is 90% of the screen on each side with a 5% margin, each within
    // one pixel of rounding.
    EXPECT_NEAR(mainWindow().width(), screen.width() * 0.9, 1.0);
    EXPECT_NEAR(mainWindow().height(), screen.height() * 0.9, 1.0);
    EXPECT_NEAR(mainWindow().x(), screen.width() * 0.05, 1.0);
    EXPECT_NEAR(mainWindow().y(), screen.height() * 0.05, 1.0);

    mainWindow().resize(640, 480); // above the minimum, which holds the operation panel
    mainWindow().move(30, 20);
    // The spy counts the end request raised when the main window closes.
    QSignalSpy end(&mainWindow(), &MainWindow::applicationEndRequested);
    EXPECT_TRUE(mainWindow().close());
    EXPECT_EQ(end.count(), 1);
    // The stored values are read back as text with an empty default, so a key that was never
    // written reads as 0.
    const auto stored = [](const char* key) {
        return setting(appName(), QStringLiteral("MainForm"), QString::fromLatin1(key), QString());
    };
    // Sizes are stored in twips and rounded; the height and top use the vertical axis, since the
    // two axes are converted separately.
    EXPECT_EQ(stored("SizeW").toInt(), std::lround(pixelsToTwips(640, &mainWindow())));
    EXPECT_EQ(stored("SizeH").toInt(), std::lround(pixelsToTwips(480, &mainWindow(), Qt::Vertical)));
    // The position is read from the window after the move, as the platform places it.
    EXPECT_EQ(stored("PosiL").toInt(), std::lround(pixelsToTwips(mainWindow().x(), &mainWindow())));
    EXPECT_EQ(stored("PosiT").toInt(),
              std::lround(pixelsToTwips(mainWindow().y(), &mainWindow(), Qt::Vertical)));
}

TEST_F(OperatorWindowsTest, ClosingWhileMaximisedKeepsTheStoredPlacement) {
    // A known placement is saved first; closing while maximised must leave it untouched.
    saveMainFormPlacement({9000, 6000, 300, 400});
    mainWindow().showMaximized();
    EXPECT_TRUE(mainWindow().close());
    // Loading with empty defaults returns exactly the values saved before, so closing while
    // maximised wrote nothing over them.
    const PlacementTwips p = loadMainFormPlacement({});
    EXPECT_EQ(p, (PlacementTwips{9000, 6000, 300, 400}));
}

TEST_F(OperatorWindowsTest, StoredPlacementIsRestoredAtTheNextStart) {
    saveMainFormPlacement({9000, 7500, 300, 450});
    talix.reset();
    startApplication();
    // Width and height come from 9000 and 7500 twips; x comes from the left value 450 and y from
    // the top value 300, each converted on its own axis.
    EXPECT_NEAR(mainWindow().width(), twipsToPixels(9000, &mainWindow()), 1.0);
    EXPECT_NEAR(mainWindow().height(), twipsToPixels(7500, &mainWindow(), Qt::Vertical), 1.0);
    EXPECT_NEAR(mainWindow().x(), twipsToPixels(450, &mainWindow()), 1.0);
    EXPECT_NEAR(mainWindow().y(), twipsToPixels(300, &mainWindow(), Qt::Vertical), 1.0);
}

// A data window of the voltage logger: it has an operating-time table.
DataWindow* openVoltageWindow(MainWindow& main) {
    // A data set of 3000 rows with model 0, the value the settings-menu test names the voltage
    // logger; such a window has an operating-time table.
    auto data = smallDataSet(3000, QStringLiteral("ENG1"));
    data->status()->model.model = 0;
    return main.openDataWindow(std::move(data));
}

// The setting dialog's engine / working machine choice reaches the open
// operating-time tables at once, not at their next resize.
TEST_F(OperatorWindowsTest, TheDisplayModeChoiceChangesOpenTablesAtOnce) {
    DataWindow* window = openVoltageWindow(mainWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->operatingTimeView(), nullptr);
    const OperatingTitleRow& title = *window->operatingTimeView()->titleRow();
    // The table must start in the engine mode for the switch to be visible.
    ASSERT_EQ(title.stateText(), QStringLiteral("エンジン稼働状況"));
    // The working-machine mode is chosen first and the engine mode second, so the table ends in
    // the mode it started in.
    for (const bool machine : {true, false}) {
        SettingsDialog* form = mainWindow().showSettingsDialog();
        (machine ? form->optionWorkingMachine() : form->optionEngine())->click();
        form->okButton()->click();
        // The title changes as soon as OK is clicked, with no resize or event wait in between.
        EXPECT_EQ(title.stateText(),
                  machine ? QStringLiteral("作業機稼働状況") : QStringLiteral("エンジン稼働状況"));
    }
    // The data is marked saved, so closing the window afterwards asks no save question; unsaved
    // windows do ask, as the quitting test shows.
    window->baseData()->saved = true;
}

// The language choice reaches every open window at once: the menus, the panel, and a data
// window's caption, tabs, buttons, list headings and operating-time table.
TEST_F(OperatorWindowsTest, TheLanguageChoiceChangesOpenWindowsAtOnce) {
    DataWindow* window = openVoltageWindow(mainWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->operatingTimeView(), nullptr);
    const QAbstractItemModel& list = *window->listView()->model();
    const struct {
        bool english;
        QStringList shown;
    } steps[] = {
        {true,
         {"&File", "TALIX Control Panel", "Downloaded data - Name:ENG1", "Graph", "List", "Operating table",
          "Save (CSV)", "Print", "Date", "Hours", "No.", "Date/time", "Remarks"}},
        {false,
         {"ﾌｧｲﾙ(&F)", "TALIX操作ﾊﾟﾈﾙ", "ダウンロードデータ - 認識名称:ENG1", "グラフ", "一覧", "稼働表",
          "保存(csv)", "印刷", "日付", "稼働時間", "番号", "日時", "備考"}},
    };
    for (const auto& step : steps) {
        SettingsDialog* form = mainWindow().showSettingsDialog();
        (step.english ? form->optionEnglish() : form->optionJapanese())->click();
        form->okButton()->click();
        // The global wording must follow the choice before the windows are read.
        EXPECT_EQ(interfaceWording(), step.english ? Wording::English : Wording::Japanese);
        const OperatingTitleRow& title = *window->operatingTimeView()->titleRow();
        const QString caption = window->windowTitle();
        const QStringList shown = {mainWindow().menus().fileMenu->title(),
                                   mainWindow().operationPanel()->windowTitle(),
                                   caption.startsWith(step.shown[2]) ? step.shown[2] : caption,
                                   window->tabBar()->tabText(0),
                                   window->tabBar()->tabText(1),
                                   window->tabBar()->tabText(2),
                                   window->saveButton()->text(),
                                   window->printButton()->text(),
                                   title.dateText(),
                                   title.timeText(),
                                   list.headerData(0, Qt::Horizontal).toString(),
                                   list.headerData(1, Qt::Horizontal).toString(),
                                   list.headerData(list.columnCount() - 1, Qt::Horizontal).toString()};
        EXPECT_EQ(shown, step.shown);
    }
    // Marked saved so no save question comes up when the window closes.
    window->baseData()->saved = true;
}

// A damaged settings file is set aside at start; the user is told once, in a box
// naming the file and where it was kept.
TEST_F(OperatorWindowsTest, ADamagedSettingsFileIsReportedOnceInAMessageBox) {
    // The running instance is reset before the settings file is overwritten.
    talix.reset();
    const QString path = settingsFilePath(appName());
    // The folder of the settings file may not exist yet, so it is created before the file is
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The written value holds a control character; the start is expected to treat this as damage.
    file.write("[TALIX Control]\nDispMode=\x01\n");
    file.close();
    takeSetAsideSettingsFiles();
    startApplication();
    // The report appears after the start, so it is polled for up to 5000 ms.
    ASSERT_TRUE(waitFor([this] { return !shownMessageBoxes(mainWindow()).isEmpty(); }, 5000));
    const QString text = shownMessageBoxes(mainWindow()).constFirst()->text();
    // The text starts with the damage message, a newline and the file's path, and also names the
    // set-aside copy, which begins with the path followed by ".damaged-".
    EXPECT_TRUE(text.startsWith(Texts::settingsFileDamaged() + QLatin1Char('\n') + path))
        << text.toStdString();
    EXPECT_TRUE(text.contains(path + QStringLiteral(".damaged-"))) << text.toStdString();
    // Exactly one box: the damage is reported only once.
    EXPECT_EQ(shownMessageBoxes(mainWindow()).size(), 1);
    // The box is closed, so it does not carry over into later tests.
    shownMessageBoxes(mainWindow()).constFirst()->done(QMessageBox::Ok);
}

// Quitting asks each unsaved window in turn and stops at the first Cancel (Esc):
// that window and the ones after it stay open, and so does the application.
TEST_F(OperatorWindowsTest, QuittingStopsAtTheFirstCancelledSaveQuestion) {
    // Each case lists the answers given in turn, the number of questions expected, the data
    // windows left open and whether the application ends.
    const struct {
        const char* name;
        std::deque<QuestionAnswer> answers;
        int questions;
        int windowsLeft;
        bool quits;
    } cases[] = {
        {"Cancel on the first", {QuestionAnswer::Cancel}, 1, 2, false},
        {"No, then Cancel", {QuestionAnswer::No, QuestionAnswer::Cancel}, 2, 1, false},
        {"No to both", {QuestionAnswer::No, QuestionAnswer::No}, 2, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows left by an earlier case are marked saved and closed, so they ask nothing and
        // each case starts with no data windows.
        for (DataWindow* form : dataWindows(mainWindow())) {
            form->baseData()->saved = true;
            form->parentWidget()->close();
        }
        ASSERT_TRUE(waitFor([this] { return dataWindows(mainWindow()).isEmpty(); }));
        ScriptedPrompt prompt;
        // The answers are used up in order, one for each yes/no/cancel question.
        prompt.yesNoCancelAnswers = c.answers;
        for (const char* name : {"ENG1", "ENG2"}) {
            std::unique_ptr<DataSet> data = smallDataSet(5, QString::fromLatin1(name));
            // Each window holds unsaved data, so it asks before closing; each gets the scripted
            // prompt.
            data->saved = false;
            DataWindow* form = mainWindow().openDataWindow(std::move(data));
            ASSERT_NE(form, nullptr);
            form->setUserPrompt(&prompt);
        }
        QSignalSpy ended(&mainWindow(), &MainWindow::applicationEndRequested);
        // close returns true only when every window agreed to close.
        EXPECT_EQ(mainWindow().close(), c.quits);
        EXPECT_EQ(prompt.questions.size(), c.questions);
        // Windows close a moment later, so the remaining count is polled.
        EXPECT_TRUE(waitFor([&] { return dataWindows(mainWindow()).size() == c.windowsLeft; }));
        EXPECT_EQ(ended.count(), c.quits ? 1 : 0);
        // The prompt is cleared from the windows still open before it goes out of scope.
        for (DataWindow* form : dataWindows(mainWindow()))
            form->setUserPrompt(nullptr);
    }
}

// A setting that cannot be saved (a folder stands where the settings file
// belongs) is told in a window the first time only: every later save fails alike.
TEST_F(OperatorWindowsTest, ASettingThatCannotBeSavedIsToldOnce) {
    const QString path = settingsFilePath(appName());
    QFile::remove(path);
    // A folder is made at the settings file's own path, so every write of the file fails.
    ASSERT_TRUE(QDir().mkpath(path));
    // Only boxes whose text starts with the not-saved message count; other boxes are ignored.
    const auto toldBoxes = [this] {
        QList<QMessageBox*> told;
        for (QMessageBox* box : shownMessageBoxes(mainWindow()))
            if (box->text().startsWith(Texts::settingsNotSaved())) told << box;
        return told;
    };
    // Three saves, but only the first is waited on and dismissed; the second and third must not
    // bring up a new box.
    for (int save = 0; save < 3; ++save) {
        saveSetting(appName(), QStringLiteral("DataForm"), QStringLiteral("SizeW"), QString::number(save));
        if (save == 0) {
            ASSERT_TRUE(waitFor([&] { return !toldBoxes().isEmpty(); }, 5000));
            // The box text is the message, a newline and the path of the file that could not be
            // saved.
            EXPECT_EQ(toldBoxes().constFirst()->text(), Texts::settingsNotSaved() + QLatin1Char('\n') + path);
            toldBoxes().constFirst()->done(QMessageBox::Ok);
        }
    }
    // The condition is never true, so this only runs the event loop for four timer intervals,
    // giving any late report time to appear.
    waitFor([] { return false; }, 4 * MainWindow::kTimerIntervalMs);
    // After the first box was dismissed, no further report appeared.
    EXPECT_TRUE(toldBoxes().isEmpty());
    // The blocking folder is removed, so later tests can write the settings file.
    QDir(path).removeRecursively();
}

// Without the single-instance lock a second start is not refused: the window says so.
TEST_F(OperatorWindowsTest, AMissingSingleInstanceLockIsToldInTheWindow) {
    QTemporaryDir dir;
    // A plain file is created where the lock's folder should be, so no lock can be made there.
    const QString notAFolder = dir.filePath(QStringLiteral("runtime"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstance instance(notAFolder);
    // Acquiring the lock must fail, which is the case being reported.
    ASSERT_FALSE(instance.tryAcquire());
    talix->tellSingleInstanceLockMissing(instance.lockFilePath());
    // The boxes are read right after the call, without waiting, so the box must already be shown
    // by then.
    const QList<QMessageBox*> boxes = shownMessageBoxes(mainWindow());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(),
              Texts::singleInstanceLockNotMade() + QLatin1Char('\n') + instance.lockFilePath());
    // The box is closed so it does not stay open into later tests.
    boxes[0]->done(QMessageBox::Ok);
}

} // namespace
} // namespace talix::test

#include "test_main_window.moc"
