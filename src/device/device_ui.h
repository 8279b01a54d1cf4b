#pragma once
// What the device jobs need of the user interface. The device link never shows
// a window itself: the windows implement this, tests answer it. Nothing here may
// run a nested event loop; a question is answered through its callback.
#include "core/question_answer.h"

#include <QString>

#include <functional>
#include <memory>

namespace talix {

class DataSet;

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

    // The operation panel accepts device actions only while enabled.
    virtual void setOperationPanelEnabled(bool enabled) = 0;

    // The progress display around a download (kind 0) or data loading (kind 1).
    virtual void progressStart(int kind) = 0;
    virtual void progressEnd() = 0;

    // Creates and fills a data window for a downloaded data set. True when the
    // window took the data set; the logger's data are marked as downloaded only then.
    virtual bool openDataWindow(std::unique_ptr<DataSet> data) = 0;
};

} // namespace talix
