// The numeric box of the operating-time threshold: typing, Enter and leaving the
// box, the spin arrows, the limits and when ChangeValue is raised.
#include "ui_display_test_support.h"

#include "ui/display/control_value_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Puts the box beside a second line edit in one shown, active window, so a test can move focus out
// of the box and commit typed text that way.
class ValueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        box_ = new Control_ValueText(&window_);
        other_ = new QLineEdit(&window_);
        layout->addWidget(box_);
        layout->addWidget(other_);
        window_.show();
        // Focus events reach widgets only in the active window, so the fixture waits for exposure
        // and activation before any test types.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    // Replaces the box's text by typing, as the user does.
    void Type(const QString& text) {
        QLineEdit* edit = box_->Text1();
        edit->setFocus();
        // Selecting all and pressing Delete empties the field first, so the typed text replaces
        // the old text; nothing is committed here.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void LeaveBox() {
        other_->setFocus();
        // QTRY_VERIFY runs the event loop until focus has moved, so the box has handled losing
        // focus before the test reads it.
        QTRY_VERIFY(other_->hasFocus());
    }

    QWidget window_;
    Control_ValueText* box_ = nullptr;
    QLineEdit* other_ = nullptr;
};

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
    box_->SetValue_(c.before);
    // The spy starts after SetValue_, so it counts only what typing and committing raise.
    QSignalSpy changes(box_, &Control_ValueText::ChangeValue);
    Type(QString::fromUtf8(c.typed));
    if (c.byEnter) {
        QTest::keyClick(box_->Text1(), Qt::Key_Return);
    } else {
        LeaveBox();
    }
    EXPECT_DOUBLE_EQ(box_->GetValue_(), c.value);
    EXPECT_EQ(box_->Text1()->text(), QString::fromUtf8(c.text));
    // ASSERT rather than EXPECT, so changes[0] is never read from an empty spy.
    ASSERT_EQ(changes.count(), c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_DOUBLE_EQ(changes[0][0].toDouble(), c.value);
    }
}

// For example, 12.6 is kept as the value but shown as 13, and -2.5 shows -3. Text that is not a
// finite number keeps the old value and raises nothing, and empty text becomes 0. 20000 and -20000
// clamp to 10000 and -10000, and committing 13 over 13 raises nothing.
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
    Type(u"12.6"_s);
    LeaveBox();
    // The spy starts after the commit, so it checks that two reads raise nothing and that neither
    // read rounds 12.6.
    QSignalSpy changes(box_, &Control_ValueText::ChangeValue);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 12.6);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 12.6);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ValueTextTest, GetValueTakesOverWhatIsBeingTyped) {
    Type(u"42"_s);
    QSignalSpy changes(box_, &Control_ValueText::ChangeValue);
    // Reading while text is still being typed commits it, which raises ChangeValue once.
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 42);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ValueTextTest, SetValueRaisesNoEvent) {
    QSignalSpy changes(box_, &Control_ValueText::ChangeValue);
    box_->SetValue_(26.4);
    EXPECT_EQ(box_->Text1()->text(), u"26"_s);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 26.4);
    // SetValue_ clamps as typing does: -50000 becomes -10000.
    box_->SetValue_(-50000);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), -10000);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ValueTextTest, SpinArrowsStepByOne) {
    box_->SetValue_(12.5);
    QSignalSpy changes(box_, &Control_ValueText::ChangeValue);
    // A step adds exactly 1 to the unrounded value, so 12.5 becomes 13.5, shown rounded as 14. Two
    // downs then give 11.5, and the third signal carries it.
    QTest::mouseClick(box_->UpButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 13.5);
    EXPECT_EQ(box_->Text1()->text(), u"14"_s);
    QTest::mouseClick(box_->DownButton(), Qt::LeftButton);
    QTest::mouseClick(box_->DownButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 11.5);
    ASSERT_EQ(changes.count(), 3);
    EXPECT_DOUBLE_EQ(changes[2][0].toDouble(), 11.5);

    box_->SetValue_(10000);
    // At the upper limit the up arrow leaves 10000 and raises nothing, and the SetValue_ before it
    // raises nothing either, so the count stays 3.
    QTest::mouseClick(box_->UpButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 10000);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ValueTextTest, SpinStepsFromTheTypedValue) {
    box_->SetValue_(5);
    Type(u"20"_s);
    // The typed 20 is taken over before stepping, giving 21 rather than 6 from the stored 5.
    QTest::mouseClick(box_->UpButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(box_->GetValue_(), 21);
}

TEST_F(ValueTextTest, DisabledBoxTakesNoInput) {
    box_->setEnabled(false);
    EXPECT_FALSE(box_->Text1()->isEnabled());
    EXPECT_FALSE(box_->UpButton()->isEnabled());
}

TEST_F(ValueTextTest, SpinButtonSitsTopRightBesideTheText) {
    box_->resize(200, 40);
    // Px turns twips into pixels, using the vertical direction when Qt::Vertical is given. The
    // spin part is 255 twips each way at the top right, and the text takes the rest of the
    // 200-pixel width at 270 twips high.
    const int spin = test::Px(255);
    EXPECT_EQ(box_->UpButton()->parentWidget()->geometry(),
              QRect(200 - spin, 0, spin, test::Px(255, Qt::Vertical)));
    EXPECT_EQ(box_->Text1()->geometry(), QRect(0, 0, 200 - spin, test::Px(270, Qt::Vertical)));
}

} // namespace
} // namespace talix
