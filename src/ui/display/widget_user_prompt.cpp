/*
 * Shows the program's questions and messages as modal dialogs parented to owner_. Message boxes
 * carry the application name as their title. The file questions build one filter string from a
 * text and a pattern, and they turn a cancelled dialog, which returns an empty path, into
 * std::nullopt. The save-data choice opens the scaling file type form and maps its result onto
 * Original, Converted or Cancel.
 */
#include "ui/display/widget_user_prompt.h"

#include "core/app_settings.h"
#include "ui/display/form_scaling_file_type.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace talix {

void WidgetUserPrompt::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::Information, AppName(), text, QMessageBox::Ok, owner_);
    // exec blocks until the box is closed.
    box.exec();
}

bool WidgetUserPrompt::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, AppName(), text, QMessageBox::Yes | QMessageBox::No, owner_);
    // Yes is the default, so Enter answers it. The function returns true only when Yes was the
    // button chosen.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString WidgetUserPrompt::DialogFilter(const QString& filterText, const QString& pattern) {
    // For example, "Images" with "*.png" becomes "Images (*.png)". A text that already contains
    // "(*.png)" is returned unchanged, so the pattern never appears twice.
    if (filterText.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return filterText;
    return filterText + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

std::optional<QString> WidgetUserPrompt::AskOpenFile(const QString& title, const QString& filterText,
                                                     const QString& pattern, const QString& initialFolder) {
    const QString path =
        QFileDialog::getOpenFileName(owner_, title, initialFolder, DialogFilter(filterText, pattern));
    // The dialog returns an empty path when it is cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> WidgetUserPrompt::AskSaveFile(const QString& title, const QString& filterText,
                                                     const QString& pattern, const QString& initialFolder,
                                                     const QString& proposedName) {
    // The dialog itself asks before an existing file is replaced.
    const QString start = QDir(initialFolder).filePath(proposedName);
    const QString path =
        QFileDialog::getSaveFileName(owner_, title, start, DialogFilter(filterText, pattern));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

UserPrompt::SaveDataChoice WidgetUserPrompt::AskSaveDataChoice() {
    Form_ScalingFileType dialog(owner_);
    // Any value other than the two data kinds, including a closed form, counts as Cancel.
    switch (dialog.GetScalingFileType()) {
    case Form_ScalingFileType::kOriginalData:
        return SaveDataChoice::Original;
    case Form_ScalingFileType::kConvertedData:
        return SaveDataChoice::Converted;
    default:
        return SaveDataChoice::Cancel;
    }
}

} // namespace talix
