/*
 * Stands in for the user of the file flows. Each question takes its answer from the front of a
 * queue the test fills beforehand, and the dialogs return preset answers. Counters, the question
 * texts and the last dialog's arguments record what the flow asked. An unexpected question fails
 * the test yet still returns false or Cancel, so the flow runs on and later checks still report.
 * Tests set the public fields before driving the flow and read the records afterwards.
 */
#pragma once
// A user who answers the flows' questions from a script and records what was
// asked.
#include "core/user_prompt.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace talix::test {

class ScriptedPrompt : public UserPrompt {
public:
    // One answer per askYesNo call, taken in order; leftovers after the flow mean fewer questions
    // came than scripted.
    std::deque<bool> yesNoAnswers;
    std::deque<QuestionAnswer> yesNoCancelAnswers;
    // Returned unchanged on every open dialog; left empty, each dialog returns std::nullopt.
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    // Cancel unless the test chooses otherwise; every call returns the same value.
    SaveDataChoice saveDataChoice = SaveDataChoice::Cancel;
    // The failure does not stop the call: the dialog is still counted and answered.
    bool openDialogExpected = true; // false: an open dialog fails the test

    QStringList messages;
    // Both question kinds in the order asked, unexpected ones included.
    QStringList questions;
    int openDialogs = 0;
    int saveDialogs = 0;
    int saveDataChoices = 0;
    // Overwritten by each dialog: four entries after an open dialog, five after a save dialog.
    QStringList lastDialog; // title, filter text, pattern, folder[, proposed name]

    void showMessage(const QString& text) override { messages.push_back(text); }
    bool askYesNo(const QString& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    QuestionAnswer askYesNoCancel(const QString& text) override {
        questions.push_back(text);
        if (yesNoCancelAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return QuestionAnswer::Cancel;
        }
        const QuestionAnswer answer = yesNoCancelAnswers.front();
        yesNoCancelAnswers.pop_front();
        return answer;
    }
    std::optional<QString> askOpenFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder) override {
        if (!openDialogExpected) ADD_FAILURE() << "unexpected open dialog";
        ++openDialogs;
        lastDialog = {title, filterText, pattern, initialFolder};
        return openAnswer;
    }
    std::optional<QString> askSaveFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder,
                                       const QString& proposedName) override {
        ++saveDialogs;
        lastDialog = {title, filterText, pattern, initialFolder, proposedName};
        return saveAnswer;
    }
    SaveDataChoice askSaveDataChoice() override {
        ++saveDataChoices;
        return saveDataChoice;
    }
};

} // namespace talix::test
