#pragma once
// What the file flows ask of the user, answered without anybody there: no file
// is chosen in a dialog, every Yes/No question is answered No, a question that
// may be called off is called off (nothing is given up without somebody there),
// and messages are kept for the command to report. Answering No to the conversion question of a file
// whose first channel is converted keeps the measured values, which is what a
// threshold in volts is compared with.
#include "core/user_prompt.h"

#include <QStringList>

namespace talix {

class ConsoleUserPrompt : public UserPrompt {
public:
    void showMessage(const QString& text) override { messages.push_back(text); }
    bool askYesNo(const QString& text) override {
        questions.push_back(text);
        return false;
    }
    QuestionAnswer askYesNoCancel(const QString& text) override {
        questions.push_back(text);
        return QuestionAnswer::Cancel;
    }
    std::optional<QString> askOpenFile(const QString&, const QString&, const QString&,
                                       const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&, const QString&,
                                       const QString&) override {
        return std::nullopt;
    }
    SaveDataChoice askSaveDataChoice() override { return SaveDataChoice::Cancel; }

    QStringList messages;
    QStringList questions;
};

} // namespace talix
