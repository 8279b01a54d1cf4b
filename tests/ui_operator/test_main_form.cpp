// The main window: menus and their captions, the window list and the Window
// menu, opening data files by menu and by dropping them, the settings menu's
// state, the version window and the maker's web page, and the remembered size
// and position.
#include "operator_test_support.h"

#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "core/user_prompt.h"
#include "files/csv_writer.h"
#include "ui/display/app_setting_form.h"
#include "ui/display/data_form.h"
#include "ui/display/twips.h"
#include "ui/operator/main_form_menus.h"
#include "ui/operator/main_form_placement.h"
#include "ui/operator/progress_display.h"
#include "ui/operator/version_form.h"
#include "ui/operator/window_select_form.h"

#include <QAction>
#include <QDesktopServices>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

namespace talix::test {

// Takes the "open" action of the desktop for web addresses.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The URLs handed to the catcher, in the order they arrived.
    QList<QUrl> opened;
public slots:
    // The desktop services look this slot up by the name "Open" given in setUrlHandler, so the
    // name and signature must stay as they are.
    void Open(const QUrl& url) { opened << url; }
};

namespace {

// A user who cancels every dialog and writes down the messages.
class CancellingPrompt : public UserPrompt {
public:
    // Each message shown, in order, for the test to compare.
    QStringList messages;
    // Counts how many times the open-file dialog was asked for.
    int openDialogs = 0;
    void ShowMessage(const QString& text) override { messages << text; }
    // No test using this prompt expects a yes/no question, so any call fails the test.
    bool AskYesNo(const QString& text) override {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return false;
    }
    std::optional<QString> AskOpenFile(const QString&, const QString&, const QString&,
                                       const QString&) override {
        ++openDialogs;
        return std::nullopt;
    }
    std::optional<QString> AskSaveFile(const QString&, const QString&, const QString&, const QString&,
                                       const QString&) override {
        return std::nullopt;
    }
    // The save choice is always Cancel.
    SaveDataChoice AskSaveDataChoice() override { return SaveDataChoice::Cancel; }
};

// Creation order keeps the forms indexed in the order they were opened; windows that are not data
// forms, such as the operation panel, are left out.
QList<DataForm*> DataWindows(MainForm& main) {
    QList<DataForm*> forms;
    for (QMdiSubWindow* window : main.MdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<DataForm*>(window->widget())) forms << form;
    return forms;
}

// Captions are compared with literal strings, half-width katakana included; the letter after & is
// the menu accelerator.
TEST_F(OperatorWindowsTest, MenusCarryTheirCaptionsAndAccelerators) {
    const MainFormMenus& m = Main().Menus();
    const Class_LangageJapanese& lang = Lang();
    EXPECT_EQ(Main().windowTitle(), AppTitle());
    const std::pair<QString, QString> captions[] = {
        {m.MENU_MAIN_FILE->title(), QStringLiteral("ﾌｧｲﾙ(&F)")},
        {m.MENU_FILE_OPEN->text(), QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙを開く(&O)")},
        {m.MENU_FILE_END->text(), QStringLiteral("終了(&X)")},
        {m.MENU_MAIN_TOOL->title(), QStringLiteral("ﾂｰﾙ(&T)")},
        {m.MENU_TOOL_APP_SETTING->text(), QStringLiteral("設定(&S)")},
        {m.MENU_MAIN_WINDOW->title(), QStringLiteral("ｳｨﾝﾄﾞｳ(&W)")},
        {m.MENU_TOOL_WINDOW_TITLE_LINE->text(), QStringLiteral("整列(&T)")},
        {m.MENU_TOOL_WINDOW_CASCADE->text(), QStringLiteral("重ねて表示(&D)")},
        {m.MENU_TOOL_WINDOW_WindowSelectForm->text(), QStringLiteral("ｳｨﾝﾄﾞｳの選択(&M)")},
        {m.MENU_MAIN_VERSION->title(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)")},
        {m.MENU_TOOL_VERSION_DISP->text(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾊﾞｰｼﾞｮﾝ(&V)")},
        {m.MENU_TOOL_VERSION_KZT_WEB_PAGE->text(), QStringLiteral("ザルト WEB ﾍﾟｰｼﾞ(&W)")},
        {m.MuneTALIXControl->text(), lang.LANG_0021()},
    };
    for (const auto& [actual, expected] : captions)
        EXPECT_EQ(actual, expected);
    EXPECT_TRUE(m.MENU_FILE_SEPA->isSeparator());
    EXPECT_TRUE(m.MENU_TOOL_VERSION_KZT_WEB_PAGE->isVisible());
    // The panel is the only window: listed as item 1, checked.
    ASSERT_TRUE(WaitFor([&] { return m.MENU_TOOL_WINDOW_OpenDataForm[0]->isVisible(); }));
    EXPECT_EQ(m.MENU_TOOL_WINDOW_OpenDataForm[0]->text(), QStringLiteral("1 ") + lang.LANG_0020());
    EXPECT_TRUE(m.MENU_TOOL_WINDOW_OpenDataForm[0]->isChecked());
    EXPECT_FALSE(m.MENU_TOOL_WINDOW_OpenDataForm[1]->isVisible());
    EXPECT_TRUE(m.MENU_TOOL_WINDOW_SEPA->isVisible());
    EXPECT_FALSE(m.MENU_TOOL_WINDOW_WindowSelectForm->isVisible());
}

// Titles run W01 to W11: the number is padded to two digits with '0'.
TEST_F(OperatorWindowsTest, ElevenDataWindowsFillTheWindowMenuAndTheSelection) {
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(
            Main().OpenDataWindow(SmallDataSet(5, QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')))));
    const QList<DataForm*> forms = DataWindows(Main());
    ASSERT_EQ(forms.size(), 11);
    const MainFormMenus& m = Main().Menus();
    // Twelve entries are the eleven data windows plus the operation panel.
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().size() == 12; }));

    // The active window (the last one opened) first, then the panel, then the
    // others in the order of opening.
    const QList<QMdiSubWindow*> list = Main().WindowList();
    EXPECT_EQ(list[0]->widget(), forms[10]);
    EXPECT_EQ(list[1], Main().OperationPanelWindow());
    for (int i = 2; i < 12; ++i)
        EXPECT_EQ(list[i]->widget(), forms[i - 2]);
    // Each item reads "n title" for its list position and only the first is checked. With twelve
    // windows listed, the window-selection item is shown too.
    for (int i = 0; i < MainFormMenus::kWindowItems; ++i) {
        QAction* item = m.MENU_TOOL_WINDOW_OpenDataForm[static_cast<std::size_t>(i)];
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->text(), QString::number(i + 1) + QLatin1Char(' ') + list[i]->windowTitle());
        EXPECT_EQ(item->isChecked(), i == 0);
    }
    EXPECT_TRUE(m.MENU_TOOL_WINDOW_WindowSelectForm->isVisible());

    // Item 5 brings its window forward; within a tick it is item 1.
    QMdiSubWindow* fifth = list[4];
    // Triggering item 5 activates the window at list index 4 at once; the menu reorders itself a
    // little later.
    m.MENU_TOOL_WINDOW_OpenDataForm[4]->trigger();
    EXPECT_EQ(Main().MdiArea()->currentSubWindow(), fifth);
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().first() == fifth; }));
    EXPECT_EQ(m.MENU_TOOL_WINDOW_OpenDataForm[0]->text(), QStringLiteral("1 ") + fifth->windowTitle());

    // The selection lists all twelve windows, the panel included, the first selected.
    m.MENU_TOOL_WINDOW_WindowSelectForm->trigger();
    auto* select = Main().findChild<WindowSelectForm*>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isVisible());
    EXPECT_EQ(select->windowTitle(), Lang().LANG_0035());
    ASSERT_EQ(select->WindowList()->count(), 12);
    EXPECT_EQ(select->WindowList()->currentRow(), 0);
    QStringList listed;
    for (int i = 0; i < 12; ++i)
        listed << select->WindowList()->item(i)->text();
    EXPECT_TRUE(listed.contains(Lang().LANG_0020()));
    // The last listed window is taken before OK, because activating it reorders the list.
    select->WindowList()->setCurrentRow(11);
    QMdiSubWindow* last = Main().WindowList()[11];
    select->OKCommand()->click();
    EXPECT_FALSE(select->isVisible());
    EXPECT_EQ(Main().MdiArea()->currentSubWindow(), last);

    // Closing windows shortens the list and hides the selection item.
    forms[0]->parentWidget()->close();
    forms[1]->parentWidget()->close();
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().size() == 10; }));
    // With ten windows listed the selection item is hidden while item 10 is still shown.
    EXPECT_FALSE(m.MENU_TOOL_WINDOW_WindowSelectForm->isVisible());
    EXPECT_TRUE(m.MENU_TOOL_WINDOW_OpenDataForm[9]->isVisible());
}

TEST_F(OperatorWindowsTest, MinimisedWindowIsRestoredFromTheWindowMenu) {
    ASSERT_TRUE(Main().OpenDataWindow(SmallDataSet(5, QStringLiteral("MIN"))));
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().size() == 2; }));
    QMdiSubWindow* window = Main().WindowList().first();
    window->showMinimized();
    // A minimised window stays in the window list; its number is its 1-based position there.
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().indexOf(window) >= 0; }));
    const int number = static_cast<int>(Main().WindowList().indexOf(window)) + 1;
    Main().ActivateListedWindow(number);
    EXPECT_FALSE(window->isMinimized());
}

// Tiling puts each window at x = i times a third of the viewport width, using integer division:
// for a 900-pixel area, x is 0, 300 and 600.
TEST_F(OperatorWindowsTest, TileArrangesTheWindowsSideBySide) {
    ASSERT_TRUE(Main().OpenDataWindow(SmallDataSet(5, QStringLiteral("A"))));
    ASSERT_TRUE(Main().OpenDataWindow(SmallDataSet(5, QStringLiteral("B"))));
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().size() == 3; }));
    const QSize panelSize = Main().OperationPanelWindow()->size();
    Main().Menus().MENU_TOOL_WINDOW_TITLE_LINE->trigger();
    // Left to right in the order of the window list, each a third of the area wide.
    const QList<QMdiSubWindow*> list = Main().WindowList();
    const QSize area = Main().MdiArea()->viewport()->size();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->pos(), QPoint(i * (area.width() / 3), 0));
        // The data windows take the area's height; the panel keeps its fixed size.
        if (list[i] == Main().OperationPanelWindow())
            EXPECT_EQ(list[i]->size(), panelSize);
        else
            EXPECT_EQ(list[i]->size(), QSize(area.width() / 3, area.height()));
    }
}

// Dropped files: a text file is skipped without a message, the CSV file opens.
TEST_F(OperatorWindowsTest, DroppingATextAndACsvFileOpensOnlyTheCsvFile) {
    // The text file holds CSV-like lines but has a .txt name; the CSV file has five records
    // written by WriteCsvFile.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString csv = dir.filePath(QStringLiteral("DROP_090512_090503.csv"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("番号,日時,温度[℃]\r\n1,2009/05/12 9:05:03,20\r\n");
    }
    ASSERT_TRUE(WriteCsvFile(*SmallDataSet(5, QStringLiteral("DROP")), csv));
    // The prompt records any message, so the test can show that skipping the text file produced
    // none.
    CancellingPrompt prompt;
    Main().SetUserPrompt(&prompt);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(csv)});
    // The drag is accepted because the mime data carries file URLs.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Main(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Main(), &drop);

    const QList<DataForm*> forms = DataWindows(Main());
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->BaseData()->Size(), 5);
    EXPECT_EQ(forms[0]->BaseData()->DataFormType(), Class_AllData::kFile);
    EXPECT_TRUE(forms[0]->Caption().contains(QStringLiteral("DROP_090512_090503.csv")));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(ShownMessageBoxes(Main()).isEmpty());
    EXPECT_FALSE(Main().Progress().IsActive());
    EXPECT_TRUE(Main().IsMainWindowEnabled());
    // The prompt lives on the stack, so the main window's pointer to it is cleared before it goes
    // out of scope.
    Main().SetUserPrompt(nullptr);
}

TEST_F(OperatorWindowsTest, DropWithoutFilesIsNotAccepted) {
    QMimeData mime;
    mime.setText(QStringLiteral("just text"));
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so acceptance is cleared first to test what the handler
    // decides.
    enter.setAccepted(false);
    QApplication::sendEvent(&Main(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OperatorWindowsTest, CancelledOpenDialogSaysTheFileCouldNotBeOpened) {
    CancellingPrompt prompt;
    Main().SetUserPrompt(&prompt);
    // Cancelling the dialog still shows the message that the file could not be opened, and no data
    // window opens.
    Main().Menus().MENU_FILE_OPEN->trigger();
    EXPECT_EQ(prompt.openDialogs, 1);
    EXPECT_EQ(prompt.messages, QStringList{Lang().LANG_0057()});
    EXPECT_TRUE(DataWindows(Main()).isEmpty());
    EXPECT_FALSE(Main().Progress().IsActive());
    EXPECT_TRUE(Main().IsMainWindowEnabled());
    Main().SetUserPrompt(nullptr);
}

// Cases run in order and each published status persists into the next case; the settings item
// stays enabled for no status and for both models.
TEST_F(OperatorWindowsTest, SettingsMenuFollowsTheModelOfTheCurrentStatus) {
    struct Case {
        const char* name;
        std::optional<int> model; // none: nothing published
        bool enabled;
    };
    const Case cases[] = {
        {"no status yet", std::nullopt, true},
        {"voltage logger", 0, true},
        {"temperature logger", 3, true},
    };
    QAction* item = Main().Menus().MENU_TOOL_APP_SETTING;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.model) {
            Class_HardStatus status;
            status.HARDSTAT_MODEL.Model = *c.model;
            Status().PublishStatus(status);
        }
        // The timer's handler is called directly instead of waiting for the timer to fire.
        Main().WindowCheckTimer_Timer();
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }
}

// The version window repeats the main window's caption and shows a non-empty image.
TEST_F(OperatorWindowsTest, VersionWindowShowsTheCaptionOfTheMainWindow) {
    Main().Menus().MENU_TOOL_VERSION_DISP->trigger();
    auto* form = Main().findChild<VersionForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), Lang().LANG_0052());
    EXPECT_EQ(form->AppVerLabel()->text(), Main().windowTitle());
    EXPECT_EQ(form->CompanyNameLabel()->text(), QStringLiteral("有限会社 ザルト"));
    EXPECT_TRUE(form->TALIXImage()->isVisible());
    EXPECT_FALSE(form->TALIXImage()->pixmap().isNull());
    form->OKCommand()->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OperatorWindowsTest, ToolsMenuOpensTheApplicationSettingsModally) {
    Main().Menus().MENU_TOOL_APP_SETTING->trigger();
    auto* form = Main().findChild<AppSettingForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // Either modality setting counts as modal.
    EXPECT_TRUE(form->isModal() || form->windowModality() != Qt::NonModal);
    form->CancelCommand()->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OperatorWindowsTest, WebPageItemOpensTheMakersAddress) {
    UrlCatcher catcher;
    // https addresses are routed to the catcher only until the handler is removed right after the
    // trigger, so the address must be opened at once.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    Main().Menus().MENU_TOOL_VERSION_KZT_WEB_PAGE->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(Lang().LANG_0018()));
}

// ---- Size and position ----

TEST(MainFormPlacement, FirstStartIsNinetyPercentOfTheScreenCentred) {
    // 1920 x 1080 pixels at 96 dpi are 28800 x 16200 twips.
    const PlacementTwips p = DefaultMainFormPlacement(28800, 16200);
    // Ninety percent of 28800 by 16200 is 25920 by 14580; centring gives top (16200 - 14580) / 2 =
    // 810 and left (28800 - 25920) / 2 = 1440.
    EXPECT_DOUBLE_EQ(p.width, 25920);
    EXPECT_DOUBLE_EQ(p.height, 14580);
    EXPECT_DOUBLE_EQ(p.top, 810);
    EXPECT_DOUBLE_EQ(p.left, 1440);
}

TEST(MainFormPlacement, StoredValuesAreReadAsTheirLeadingNumbers) {
    struct Case {
        const char* width;
        double expected;
    };
    // Only the leading number counts: "12000.6" keeps its fraction, " 9000twips" skips the space
    // and the suffix, and "x" and "" give 0.
    const Case cases[] = {{"12000", 12000}, {"12000.6", 12000.6}, {" 9000twips", 9000}, {"x", 0}, {"", 0}};
    // Fields are width, height, top and left, so the height default is 200.
    const PlacementTwips defaults{100, 200, 300, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SaveSetting(AppName(), QStringLiteral("MainForm"), QStringLiteral("SizeW"),
                    QString::fromUtf8(c.width));
        const PlacementTwips p = LoadMainFormPlacement(defaults);
        EXPECT_DOUBLE_EQ(p.width, c.expected);
        // Keys never written keep their defaults.
        EXPECT_DOUBLE_EQ(p.height, LeadingNumber(GetSetting(AppName(), QStringLiteral("MainForm"),
                                                            QStringLiteral("SizeH"), QStringLiteral("200"))));
    }
    // Removing the settings file keeps this stored width from leaking into later tests.
    QFile::remove(SettingsFilePath(AppName()));
}

// On a first start the window is 90% of the screen, offset by 5% on each side.
TEST_F(OperatorWindowsTest, FirstStartUsesNinetyPercentAndClosingStoresThePlacement) {
    const QSize screen = Main().screen()->geometry().size();
    EXPECT_NEAR(Main().width(), screen.width() * 0.9, 1.0);
    EXPECT_NEAR(Main().height(), screen.height() * 0.9, 1.0);
    EXPECT_NEAR(Main().x(), screen.width() * 0.05, 1.0);
    EXPECT_NEAR(Main().y(), screen.height() * 0.05, 1.0);

    Main().resize(640, 400);
    Main().move(30, 20);
    // Closing must emit the end request exactly once and store the size and position in twips,
    // rounded to whole numbers.
    QSignalSpy end(&Main(), &MainForm::ApplicationEndRequested);
    EXPECT_TRUE(Main().close());
    EXPECT_EQ(end.count(), 1);
    const auto stored = [](const char* key) {
        return GetSetting(AppName(), QStringLiteral("MainForm"), QString::fromLatin1(key), QString());
    };
    EXPECT_EQ(stored("SizeW").toInt(), std::lround(PixelsToTwips(640, &Main())));
    EXPECT_EQ(stored("SizeH").toInt(), std::lround(PixelsToTwips(400, &Main(), Qt::Vertical)));
    EXPECT_EQ(stored("PosiL").toInt(), std::lround(PixelsToTwips(Main().x(), &Main())));
    EXPECT_EQ(stored("PosiT").toInt(), std::lround(PixelsToTwips(Main().y(), &Main(), Qt::Vertical)));
}

// Closing while maximised leaves the stored placement untouched.
TEST_F(OperatorWindowsTest, ClosingWhileMaximisedKeepsTheStoredPlacement) {
    SaveMainFormPlacement({9000, 6000, 300, 400});
    Main().showMaximized();
    EXPECT_TRUE(Main().close());
    const PlacementTwips p = LoadMainFormPlacement({});
    EXPECT_EQ(p, (PlacementTwips{9000, 6000, 300, 400}));
}

TEST_F(OperatorWindowsTest, StoredPlacementIsRestoredAtTheNextStart) {
    SaveMainFormPlacement({9000, 6000, 300, 450});
    // The application is rebuilt with the same demo adapter factory, so the next start reads the
    // stored placement.
    talix.reset();
    talix =
        std::make_unique<TalixApplication>([this](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
            resolver.SetTtyUsbRule(false);
            return std::make_unique<DemoAdapterLibrary>(*logger, resolver);
        });
    talix->Show();
    EXPECT_NEAR(Main().width(), TwipsToPixels(9000, &Main()), 1.0);
    EXPECT_NEAR(Main().height(), TwipsToPixels(6000, &Main(), Qt::Vertical), 1.0);
    // Left 450 becomes x and top 300 becomes y.
    EXPECT_NEAR(Main().x(), TwipsToPixels(450, &Main()), 1.0);
    EXPECT_NEAR(Main().y(), TwipsToPixels(300, &Main(), Qt::Vertical), 1.0);
}

} // namespace
} // namespace talix::test

#include "test_main_form.moc"
