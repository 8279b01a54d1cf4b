// The data window's closing: the remembered size and the save question.
#include "ui/data_window/data_window.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_file_flows.h"
#include "ui/common/twips.h"
#include "ui/common/widget_user_prompt.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScreen>

#include <cmath>
#include <optional>

namespace talix {
namespace {

// Section and keys of the settings store (sizes in twips).
const QString kSection = QStringLiteral("DataForm");
const QString kWidthKey = QStringLiteral("SizeW");
const QString kHeightKey = QStringLiteral("SizeH");

constexpr double kDefaultSizeShare = 0.9; // of the main window's inner size

// A stored size in twips as pixels; none when it cannot be applied, or when it is
// below the window's minimum (the save button would be out of sight).
std::optional<int> storedPixels(const QString& text, double minimumTwips, const QWidget* w,
                                Qt::Orientation axis) {
    const double twips = leadingNumber(text);
    if (!(twips >= minimumTwips)) return std::nullopt;
    const double pixels = twipsToPixels(twips, w, axis);
    if (!std::isfinite(pixels) || pixels < 1.0 || pixels > QWIDGETSIZE_MAX) return std::nullopt;
    return static_cast<int>(std::lround(pixels));
}

} // namespace

bool DataWindow::askToSave(const QString& reason) {
    if (m_data == nullptr || m_data->size() < 1 || m_data->saved) return true;
    std::unique_ptr<WidgetUserPrompt> ownPrompt;
    UserPrompt* prompt = m_prompt;
    if (prompt == nullptr) prompt = (ownPrompt = std::make_unique<WidgetUserPrompt>(window())).get();
    QString question = QStringLiteral(" '") + caption() + QStringLiteral("' ") + Texts::askSaveDataSuffix();
    if (!reason.isEmpty()) question = reason + QStringLiteral("\n\n") + question;
    switch (prompt->askYesNoCancel(question)) {
    case QuestionAnswer::Cancel:
        return false;
    case QuestionAnswer::No:
        return true;
    case QuestionAnswer::Yes:
        break;
    }
    saveToFile();
    // A save that failed or was cancelled leaves the data unsaved: keep it.
    return m_data->saved;
}

bool DataWindow::saveToFile() {
    if (m_data == nullptr) return false;
    if (m_prompt != nullptr) return saveDataFlow(*m_prompt, *m_data);
    WidgetUserPrompt prompt(window());
    return saveDataFlow(prompt, *m_data);
}

// Closing asks to save unsaved data. Unlike a plain question-and-close, a save
// the user asked for that then fails or is cancelled keeps the window open, so
// the data are not lost.
void DataWindow::closeEvent(QCloseEvent* event) {
    emit closeRequested();
    storeSize();
    if (!askToSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

void DataWindow::applyStoredSize() {
    QWidget* frameWidget = frame();
    if (frameWidget == nullptr || frameWidget->isMinimized() || frameWidget->isMaximized()) return;
    // The default is 90 % of the main window's inner area (the MDI area's).
    QSize area;
    if (const QWidget* host = frameWidget->parentWidget()) {
        area = host->size();
    } else if (const QScreen* screen = frameWidget->screen()) {
        area = screen->availableSize();
    }
    const auto defaultText = [this](int pixels, Qt::Orientation axis) {
        return QString::number(std::lround(pixelsToTwips(pixels * kDefaultSizeShare, this, axis)));
    };
    const QString app = appName();
    const QString defaultWidth = defaultText(area.width(), Qt::Horizontal);
    const QString defaultHeight = defaultText(area.height(), Qt::Vertical);
    // A remembered size too small for the window falls back to the default, as far
    // as the default is not below the minimum itself.
    const auto pick = [this](const QString& stored, const QString& fallback, double minimum,
                             Qt::Orientation axis) {
        if (const auto pixels = storedPixels(stored, minimum, this, axis)) return pixels;
        return storedPixels(fallback, 0.0, this, axis);
    };
    const auto width = pick(setting(app, kSection, kWidthKey, defaultWidth), defaultWidth, kMinimumWidthTwips,
                            Qt::Horizontal);
    const auto height = pick(setting(app, kSection, kHeightKey, defaultHeight), defaultHeight,
                             kMinimumHeightTwips, Qt::Vertical);
    frameWidget->resize(width.value_or(frameWidget->width()), height.value_or(frameWidget->height()));
}

void DataWindow::storeSize() {
    const QWidget* frameWidget = frame();
    if (frameWidget == nullptr || frameWidget->isMinimized() || frameWidget->isMaximized()) return;
    const QString app = appName();
    saveSetting(app, kSection, kWidthKey,
                QString::number(std::lround(pixelsToTwips(frameWidget->width(), this))));
    saveSetting(app, kSection, kHeightKey,
                QString::number(std::lround(pixelsToTwips(frameWidget->height(), this, Qt::Vertical))));
}

QMdiSubWindow* DataWindow::subWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// The window whose size is remembered: the MDI child frame, or this widget when
// it stands alone.
QWidget* DataWindow::frame() const {
    if (QMdiSubWindow* sub = subWindow()) return sub;
    return isWindow() ? const_cast<DataWindow*>(this) : nullptr;
}

} // namespace talix
