#pragma once
// What the file flows need of the user: messages, Yes/No questions, questions
// that may be called off (Yes / No / Cancel) and the file dialogs. The windows implement it with real
// dialogs; tests answer it. Every message and question is titled with the application name.
#include "core/question_answer.h"

#include <QString>
#include <optional>

namespace talix {

class UserPrompt {
public:
    enum class SaveDataChoice { Cancel, Original, Converted };

    virtual ~UserPrompt() = default;
    virtual void showMessage(const QString& text) = 0;
    virtual bool askYesNo(const QString& text) = 0;
    // A question whose No gives something up (a save question): Esc is Cancel.
    virtual QuestionAnswer askYesNoCancel(const QString& text) = 0;
    // Full path of the chosen file, or none when the user cancels.
    virtual std::optional<QString> askOpenFile(const QString& title, const QString& filterText,
                                               const QString& pattern, const QString& initialFolder) = 0;
    virtual std::optional<QString> askSaveFile(const QString& title, const QString& filterText,
                                               const QString& pattern, const QString& initialFolder,
                                               const QString& proposedName) = 0;
    // Which data to save when the first channel is converted.
    virtual SaveDataChoice askSaveDataChoice() = 0;
};

} // namespace talix
