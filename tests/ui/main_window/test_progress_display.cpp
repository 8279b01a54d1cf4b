// The progress display: what each tick shows for a download and for data
// loading, the progress window's bar, and the start and end of the display.
#include "support/operator_test_support.h"

#include "core/texts.h"
#include "ui/common/progress_bar_picture.h"
#include "ui/main_window/progress_display.h"
#include "ui/main_window/progress_message_window.h"

#include <QImage>
#include <QLabel>

namespace talix::test {
namespace {

using Filling = ProgressDisplay::Filling;

// Download: with no window filled, the rate is half the channel ratio (50 gives 25); once a window
// fills, it is 50 plus half the fill (0 gives 50, 100 gives 100). Data loading shows nothing until
// a window fills, then shows the fill (40). Any other kind shows nothing.
TEST(ProgressView, EachTickShowsTheStageOfTheWork) {
    const QString unpacking = Texts::expandingData() + QStringLiteral("\r\n") + QStringLiteral("ENG1 window");
    struct Case {
        const char* name;
        int kind;
        double channelRatio;
        std::optional<Filling> filling;
        std::optional<QString> message; // none: nothing shown
        double rate;
    };
    const Case cases[] = {
        {"download starting", ProgressDisplay::kDownload, 0, std::nullopt, Texts::downloading(), 0},
        {"download halfway", ProgressDisplay::kDownload, 50, std::nullopt, Texts::downloading(), 25},
        {"download received", ProgressDisplay::kDownload, 100, std::nullopt, Texts::downloading(), 50},
        {"download, window starts", ProgressDisplay::kDownload, 100, Filling{"ENG1 window", 0}, unpacking,
         50},
        {"download, window filled", ProgressDisplay::kDownload, 100, Filling{"ENG1 window", 100}, unpacking,
         100},
        {"file, no window yet", ProgressDisplay::kDataLoading, 80, std::nullopt, std::nullopt, 0},
        {"file, window at 40", ProgressDisplay::kDataLoading, 80, Filling{"ENG1 window", 40}, unpacking, 40},
        {"unknown kind", 5, 80, Filling{"ENG1 window", 40}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = ProgressDisplay::viewFor(c.kind, c.channelRatio, c.filling);
        ASSERT_EQ(view.has_value(), c.message.has_value());
        // Cases without a view have no message or rate to compare.
        if (!view) continue;
        EXPECT_EQ(view->message, *c.message);
        EXPECT_DOUBLE_EQ(view->rate, c.rate);
    }
}

// Columns of the bar's picture that carry the fill colour.
int filledColumns(ProgressBarPicture& bar) {
    // grab renders the widget into a pixmap, so the test counts what is actually drawn.
    const QImage image = bar.grab().toImage();
    int filled = 0;
    const int y = 5; // above the centred text
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)) == ProgressBarPicture::kFillColor) ++filled;
    return filled;
}

TEST(ProgressBar, FillsFromOnePercentAndPrintsTheRate) {
    ProgressBarPicture bar;
    bar.resize(400, 60);
    struct Case {
        double rate;
        QString text;
        int filledColumns;
    };
    // The text is rounded (0.6 gives 1%, 37.5 gives 38%). The fill is width × rate / 100 (400 × 37
    // / 100 = 148), nothing below 1%, and never more than the full 400 columns, even at 130%.
    const Case cases[] = {{0, "0%", 0},       {0.6, "1%", 0},     {1, "1%", 4},      {37, "37%", 148},
                          {37.5, "38%", 150}, {100, "100%", 400}, {130, "130%", 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        bar.setRate(c.rate);
        EXPECT_EQ(bar.rateText(), c.text);
        EXPECT_EQ(filledColumns(bar), c.filledColumns);
    }
}

TEST(ProgressWindow, CannotBeClosedByTheOperator) {
    QWidget owner;
    owner.setWindowIcon(QIcon(QPixmap(16, 16)));
    ProgressMessageWindow form(&owner);
    form.displayProgressRatio(37, Texts::expandingData() + QStringLiteral("\r\nA"), appName());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), appName());
    // The CR LF in the message becomes a plain newline in the label.
    EXPECT_EQ(form.messageLabel()->text(), Texts::expandingData() + QStringLiteral("\nA"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // The bar: 95 % of the inner width, centred, below the message.
    EXPECT_NEAR(form.bar()->width(), form.width() * 0.95, 1.0);
    EXPECT_NEAR(form.bar()->x(), (form.width() - form.bar()->width()) / 2.0, 1.0);
    EXPECT_GT(form.bar()->y(), form.messageLabel()->y());
    // The operator cannot close the window; only unload hides it.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.unload();
    EXPECT_FALSE(form.isVisible());
}

TEST(ProgressDisplayRun, DisablesTheMainWindowAndTicksEveryHundredMilliseconds) {
    QWidget main;
    QTimer timer;
    double ratio = 40;
    bool enabled = true;
    int broughtToFront = 0;
    ProgressDisplay display(
        &main, timer, [&] { return ratio; }, [&](bool on) { enabled = on; }, [&] { ++broughtToFront; });

    display.progressStart(ProgressDisplay::kDownload);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 100);
    ASSERT_NE(display.window(), nullptr);
    EXPECT_EQ(display.window()->message(), Texts::downloading());
    // For a download the window starts at half the ratio: 40 gives 20.
    EXPECT_DOUBLE_EQ(display.window()->rate(), 20);

    ratio = 90;
    // The next ticks pick up the new ratio: 90 gives 45.
    EXPECT_TRUE(waitFor([&] { return display.window()->rate() == 45; }, 5000));

    // Ending re-enables the main window, brings it to the front once, stops the timer, resets its
    // interval to 0 and removes the window.
    display.progressEnd();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(broughtToFront, 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 0);
    EXPECT_EQ(display.window(), nullptr);

    // Data loading shows nothing until a data window is being filled.
    display.progressStart(ProgressDisplay::kDataLoading);
    // The main window is disabled even though no progress window appears.
    EXPECT_EQ(display.window(), nullptr);
    EXPECT_FALSE(enabled);
    display.progressEnd();
}

} // namespace
} // namespace talix::test
