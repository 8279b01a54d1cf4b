#pragma once
// The user as the file flows see him, with real dialogs: message boxes titled
// with the application name, the file dialogs and the save-data selection.
#include "core/user_prompt.h"

#include <QPointer>

class QWidget;

namespace talix {

class WidgetUserPrompt : public UserPrompt {
public:
    // The dialogs are owned by (and centred on) the given window, normally the main window.
    explicit WidgetUserPrompt(QWidget* owner) : m_owner(owner) {}

    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    QuestionAnswer askYesNoCancel(const QString& text) override;
    std::optional<QString> askOpenFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder) override;
    std::optional<QString> askSaveFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder,
                                       const QString& proposedName) override;
    SaveDataChoice askSaveDataChoice() override;

    // The filter of a file dialog: the display text, with the pattern in
    // parentheses added when the text does not carry it already.
    static QString dialogFilter(const QString& filterText, const QString& pattern);

private:
    QPointer<QWidget> m_owner;
};

} // namespace talix
