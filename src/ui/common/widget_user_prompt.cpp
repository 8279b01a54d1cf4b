/*
 * Answers the UserPrompt questions with modal Qt dialogs owned by the given window: message boxes
 * titled with appName, the standard open and save file dialogs, and SaveDataDialog. Both file
 * dialogs take their filter from dialogFilter. An empty path from either one is reported as no
 * answer.
 */
#include "ui/common/widget_user_prompt.h"

#include "core/app_settings.h"
#include "ui/common/save_data_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace talix {

void WidgetUserPrompt::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::Information, appName(), text, QMessageBox::Ok, m_owner);
    box.exec();
}

bool WidgetUserPrompt::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, appName(), text, QMessageBox::Yes | QMessageBox::No, m_owner);
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QuestionAnswer WidgetUserPrompt::askYesNoCancel(const QString& text) {
    QMessageBox box(QMessageBox::Question, appName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape presses Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes)) return QuestionAnswer::Yes;
    if (clicked == box.button(QMessageBox::No)) return QuestionAnswer::No;
    // Reached for Cancel and also when clickedButton gives nothing, so no way of closing the box
    // reads as Yes or No.
    return QuestionAnswer::Cancel;
}

QString WidgetUserPrompt::dialogFilter(const QString& filterText, const QString& pattern) {
    // The text "CSV files" with the pattern "*.csv" becomes "CSV files (*.csv)". The text "CSV
    // files (*.csv)" is returned unchanged, so the pattern is never doubled.
    if (filterText.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return filterText;
    return filterText + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

std::optional<QString> WidgetUserPrompt::askOpenFile(const QString& title, const QString& filterText,
                                                     const QString& pattern, const QString& initialFolder) {
    const QString path =
        QFileDialog::getOpenFileName(m_owner, title, initialFolder, dialogFilter(filterText, pattern));
    // The dialog gives an empty string when cancelled, which is mapped to nullopt.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> WidgetUserPrompt::askSaveFile(const QString& title, const QString& filterText,
                                                     const QString& pattern, const QString& initialFolder,
                                                     const QString& proposedName) {
    // The dialog itself asks before an existing file is replaced.
    const QString start = QDir(initialFolder).filePath(proposedName);
    // The proposed name is joined onto the folder, so the dialog opens in that folder with the
    // name already filled in.
    const QString path =
        QFileDialog::getSaveFileName(m_owner, title, start, dialogFilter(filterText, pattern));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

UserPrompt::SaveDataChoice WidgetUserPrompt::askSaveDataChoice() {
    SaveDataDialog dialog(m_owner);
    switch (dialog.scalingFileType()) {
    case SaveDataDialog::kOriginalData:
        return SaveDataChoice::Original;
    case SaveDataDialog::kConvertedData:
        return SaveDataChoice::Converted;
    // Any result other than the two kinds of data, including the dialog's cancelled code, counts
    // as cancel.
    default:
        return SaveDataChoice::Cancel;
    }
}

} // namespace talix
