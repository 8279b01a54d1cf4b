#pragma once
// Messages and questions of the device layer and the real-time measurement. The
// device link never shows a window itself: the windows implement this, the
// command line keeps the texts, tests answer it. Nothing here may
// run a nested event loop; a question is answered through its callback.
#include "core/question_answer.h"

#include <QString>

#include <functional>

namespace talix {

class DeviceUi {
public:
    virtual ~DeviceUi() = default;

    // A message with an OK button, titled with the application name.
    virtual void showMessage(const QString& text) = 0;
    // A Yes/No question titled with the application name; answer(true) for Yes.
    // The answer may come later, from the event loop.
    virtual void askYesNo(const QString& text, std::function<void(bool yes)> answer) = 0;
    // A Yes/No question that may be called off (Esc, the close button): nothing
    // goes on after Cancel. The answer may come later, from the event loop.
    virtual void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) = 0;
};

} // namespace talix
