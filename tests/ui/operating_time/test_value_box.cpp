// The numeric box of the operating-time threshold: typing, Enter and leaving the
// box, the spin arrows, the limits and when changeValue is raised.
#include "support/ui_display_test_support.h"

#include "ui/operating_time/value_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Builds a window holding a ValueBox and a second QLineEdit, shows it and waits until it is
// active, so that key clicks reach the box and focus can really move away from it. The type helper
// replaces the box's text with key events, and leaveBox moves focus to the other field. The
// parameterised cases take typed text over by Enter or by leaving the box. The single tests cover
// value(), setValue, the spin arrows, the disabled state and the geometry. Across all of them the
// value keeps its fraction while the text shows it rounded, the value is held to ±10000, and
// changeValue comes only from user input that alters the value.
class ValueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_box = new ValueBox(&m_window);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_box);
        layout->addWidget(m_other);
        m_window.show();
        // The focus changes and key clicks below need the window active, not just exposed; the
        // asserts stop the test early when the window system never activates it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    // Replaces the box's text by typing, as the user does.
    void type(const QString& text) {
        QLineEdit* edit = m_box->lineEdit();
        edit->setFocus();
        // Selecting all and deleting first empties the box, so the typed text replaces the old
        // text instead of joining it; with "" typed the box ends empty.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void leaveBox() {
        m_other->setFocus();
        // QTRY_VERIFY spins the event loop until focus has moved, so the box has handled losing
        // focus before the test reads its value.
        QTRY_VERIFY(m_other->hasFocus());
    }

    QWidget m_window;
    ValueBox* m_box = nullptr;
    QLineEdit* m_other = nullptr;
};

// before is given through setValue, which raises nothing; value and text are the expected value
// and shown text; changed says whether exactly one changeValue carrying value is expected.
struct TypingCase {
    const char* name;
    double before;
    const char* typed;
    bool byEnter; // else by leaving the box
    double value;
    const char* text;
    bool changed;
};

class ValueTextTyping : public ValueTextTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(ValueTextTyping, TypedTextIsTakenOver) {
    const TypingCase& c = GetParam();
    m_box->setValue(c.before);
    QSignalSpy changes(m_box, &ValueBox::changeValue);
    type(QString::fromUtf8(c.typed));
    if (c.byEnter) {
        QTest::keyClick(m_box->lineEdit(), Qt::Key_Return);
    } else {
        leaveBox();
    }
    EXPECT_DOUBLE_EQ(m_box->value(), c.value);
    EXPECT_EQ(m_box->lineEdit()->text(), QString::fromUtf8(c.text));
    // ASSERT rather than EXPECT, so changes[0] is never read when no signal came.
    ASSERT_EQ(changes.count(), c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_DOUBLE_EQ(changes[0][0].toDouble(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTextTyping,
    ::testing::Values(TypingCase{"FractionShowsRounded", 0, "12.6", false, 12.6, "13", true},
                      TypingCase{"HalfRoundsAwayFromZero", 0, "-2.5", true, -2.5, "-3", true},
                      TypingCase{"NotANumberKeepsTheValue", 7, "abc", true, 7, "7", false},
                      TypingCase{"EmptyGivesZero", 7, "", false, 0, "0", true},
                      TypingCase{"AboveTheLimit", 0, "20000", true, 10000, "10000", true},
                      TypingCase{"BelowTheLimit", 0, "-20000", true, -10000, "-10000", true},
                      TypingCase{"SameValueRaisesNothing", 13, "13", true, 13, "13", false},
                      TypingCase{"BlanksAroundANumber", 0, " 26 ", false, 26, "26", true},
                      TypingCase{"InfinityIsNotANumber", 5, "inf", true, 5, "5", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueTextTest, ReadingTheValueKeepsItsFraction) {
    // The box shows 13 for 12.6; reading the value must not turn it into 13.
    type(u"12.6"_s);
    leaveBox();
    // The spy starts after the text was taken over, so it counts only what the two reads raise:
    // nothing.
    QSignalSpy changes(m_box, &ValueBox::changeValue);
    EXPECT_DOUBLE_EQ(m_box->value(), 12.6);
    EXPECT_DOUBLE_EQ(m_box->value(), 12.6);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ValueTextTest, GetValueTakesOverWhatIsBeingTyped) {
    type(u"42"_s);
    QSignalSpy changes(m_box, &ValueBox::changeValue);
    // No Enter and no focus loss came first: reading the value takes the typed 42 over and raises
    // changeValue once.
    EXPECT_DOUBLE_EQ(m_box->value(), 42);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ValueTextTest, SetValueRaisesNoEvent) {
    QSignalSpy changes(m_box, &ValueBox::changeValue);
    m_box->setValue(26.4);
    EXPECT_EQ(m_box->lineEdit()->text(), u"26"_s);
    EXPECT_DOUBLE_EQ(m_box->value(), 26.4);
    m_box->setValue(-50000);
    EXPECT_DOUBLE_EQ(m_box->value(), -10000);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ValueTextTest, SpinArrowsStepByOne) {
    // The arrows step the held 12.5, not the shown 13: up gives 13.5, shown rounded as "14".
    m_box->setValue(12.5);
    QSignalSpy changes(m_box, &ValueBox::changeValue);
    QTest::mouseClick(m_box->upButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_box->value(), 13.5);
    EXPECT_EQ(m_box->lineEdit()->text(), u"14"_s);
    QTest::mouseClick(m_box->downButton(), Qt::LeftButton);
    QTest::mouseClick(m_box->downButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_box->value(), 11.5);
    // One signal per click, the last carrying 11.5 after the two steps down.
    ASSERT_EQ(changes.count(), 3);
    EXPECT_DOUBLE_EQ(changes[2][0].toDouble(), 11.5);

    m_box->setValue(10000);
    // At the upper limit the up arrow leaves the value at 10000 and raises nothing, so the count
    // stays 3; setValue(10000) raised none either.
    QTest::mouseClick(m_box->upButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_box->value(), 10000);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ValueTextTest, SpinStepsFromTheTypedValue) {
    m_box->setValue(5);
    type(u"20"_s);
    // The typed 20 has not been taken over by Enter or focus loss, yet the arrow steps from it to
    // 21, not from 5.
    QTest::mouseClick(m_box->upButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_box->value(), 21);
}

TEST_F(ValueTextTest, DisabledBoxTakesNoInput) {
    m_box->setEnabled(false);
    EXPECT_FALSE(m_box->lineEdit()->isEnabled());
    EXPECT_FALSE(m_box->upButton()->isEnabled());
}

TEST_F(ValueTextTest, SpinButtonSitsTopRightBesideTheText) {
    m_box->resize(200, 40);
    const int spin = test::px(255);
    // The spin buttons' parent takes the right px(255) of the 200-wide box from the top edge, and
    // the line edit fills the rest from x 0.
    EXPECT_EQ(m_box->upButton()->parentWidget()->geometry(),
              QRect(200 - spin, 0, spin, test::px(255, Qt::Vertical)));
    EXPECT_EQ(m_box->lineEdit()->geometry(), QRect(0, 0, 200 - spin, test::px(270, Qt::Vertical)));
}

} // namespace
} // namespace talix
