// The save-data selection dialog and the real dialogs behind the file flows'
// questions: results by button, titles and texts.
#include "support/ui_display_test_support.h"

#include "core/app_settings.h"
#include "core/texts.h"
#include "ui/common/save_data_dialog.h"
#include "ui/common/widget_user_prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Runs an action on the modal dialog as soon as it is up.
void onModal(std::function<void(QWidget*)> act) {
    // A zero timer fires only once control is back in an event loop, so the action must be queued
    // before the call that shows the modal dialog. The action then runs inside that dialog's own
    // loop. The ASSERT only leaves the lambda.
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// result is the integer the dialog returns; choice is the same answer in the prompt's terms.
struct ChoiceCase {
    const char* name;
    const char* button; // object name, or empty to close the window
    int result;
    UserPrompt::SaveDataChoice choice;
};

class ScalingFileType : public ::testing::TestWithParam<ChoiceCase> {};

// Each button is tried twice, on the dialog itself and through WidgetUserPrompt. The no-button
// case closes the window on the dialog and presses Escape on the prompt.
TEST_P(ScalingFileType, ButtonsGiveTheirResult) {
    const ChoiceCase& c = GetParam();
    SaveDataDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), u"保存データ選択"_s);
    EXPECT_EQ(dialog.commandBefore()->text(), u"変換前のデータ"_s);
    EXPECT_EQ(dialog.commandAfter()->text(), u"変換後のデータ"_s);
    EXPECT_EQ(dialog.commandCancel()->text(), u"ｷｬﾝｾﾙ"_s);
    const QString button = QString::fromUtf8(c.button);
    onModal([button](QWidget* modal) {
        if (button.isEmpty()) {
            modal->close();
        } else {
            QTest::mouseClick(modal->findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    // The queued action answers the dialog while this call waits for it.
    EXPECT_EQ(dialog.scalingFileType(), c.result);

    // The same choice through the prompt the file flows use.
    WidgetUserPrompt prompt(nullptr);
    onModal([button](QWidget* modal) {
        if (button.isEmpty()) {
            QTest::keyClick(modal, Qt::Key_Escape);
        } else {
            QTest::mouseClick(modal->findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    EXPECT_EQ(prompt.askSaveDataChoice(), c.choice);
}

// The name becomes the test's suffix, as in
// Buttons/ScalingFileType.ButtonsGiveTheirResult/CloseBox. Closing without a button gives the same
// 0 and Cancel as the cancel button.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScalingFileType,
    ::testing::Values(ChoiceCase{"Before", "beforeButton", 1, UserPrompt::SaveDataChoice::Original},
                      ChoiceCase{"After", "afterButton", 2, UserPrompt::SaveDataChoice::Converted},
                      ChoiceCase{"Cancel", "cancelButton", 0, UserPrompt::SaveDataChoice::Cancel},
                      ChoiceCase{"CloseBox", "", 0, UserPrompt::SaveDataChoice::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidgetUserPromptTest, QuestionsAndMessagesAreTitledWithTheApplicationName) {
    WidgetUserPrompt prompt(nullptr);
    QString title;
    QString text;
    // Builds one action per button to press. title and text are shared by reference, so each box
    // overwrites what the previous one recorded.
    const auto answer = [&title, &text](QMessageBox::StandardButton button) {
        return [&title, &text, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            box->button(button)->click();
        };
    };
    onModal(answer(QMessageBox::Yes));
    EXPECT_TRUE(prompt.askYesNo(u"保存しますか？"_s));
    EXPECT_EQ(title, appName());
    EXPECT_EQ(text, u"保存しますか？"_s);

    onModal(answer(QMessageBox::No));
    // Only the answer is checked here; title and text keep the No box's values until the message
    // below.
    EXPECT_FALSE(prompt.askYesNo(u"q"_s));

    onModal(answer(QMessageBox::Ok));
    prompt.showMessage(Texts::fileNotSaved());
    EXPECT_EQ(title, appName());
    EXPECT_EQ(text, u"ファイル保存できませんでした"_s);
}

// The pattern is appended only when the text does not already hold it: "csv" with "*.csv" becomes
// "csv (*.csv)".
TEST(WidgetUserPromptTest, DialogFilterCarriesThePatternOnce) {
    EXPECT_EQ(WidgetUserPrompt::dialogFilter(u"csvﾌｧｲﾙ(*.csv)"_s, u"*.csv"_s), u"csvﾌｧｲﾙ(*.csv)"_s);
    EXPECT_EQ(WidgetUserPrompt::dialogFilter(u"csv"_s, u"*.csv"_s), u"csv (*.csv)"_s);
}

} // namespace
} // namespace talix
