// The data window's closing: the remembered size and the save question.
#include "ui/display/data_form.h"

#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "data/all_data.h"
#include "files/csv_file_flows.h"
#include "ui/display/twips.h"
#include "ui/display/widget_user_prompt.h"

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

// A stored size in twips as pixels; none when it cannot be applied.
std::optional<int> StoredPixels(const QString& text, const QWidget* w, Qt::Orientation axis) {
    const double pixels = TwipsToPixels(LeadingNumber(text), w, axis);
    if (!std::isfinite(pixels) || pixels < 1.0 || pixels > QWIDGETSIZE_MAX) return std::nullopt;
    return static_cast<int>(std::lround(pixels));
}

} // namespace

bool DataForm::FileSaveCheck() {
    if (data_ == nullptr || data_->Size() < 1 || data_->FileSaveFlag) return true;
    std::unique_ptr<WidgetUserPrompt> ownPrompt;
    UserPrompt* prompt = prompt_;
    if (prompt == nullptr) prompt = (ownPrompt = std::make_unique<WidgetUserPrompt>(window())).get();
    const QString question = QStringLiteral(" '") + Caption() + QStringLiteral("' ") + Lang().LANG_0051();
    if (!prompt->AskYesNo(question)) return true;
    FileSaveCommand_Click();
    // A save that failed or was cancelled leaves the data unsaved: keep it.
    return data_->FileSaveFlag;
}

bool DataForm::FileSaveCommand_Click() {
    if (data_ == nullptr) return false;
    if (prompt_ != nullptr) return SaveDataFlow(*prompt_, *data_);
    WidgetUserPrompt prompt(window());
    return SaveDataFlow(prompt, *data_);
}

// Closing asks to save unsaved data. Unlike a plain question-and-close, a save
// the user asked for that then fails or is cancelled keeps the window open, so
// the data are not lost.
void DataForm::closeEvent(QCloseEvent* event) {
    emit FormQueryUnload();
    StoreSize();
    if (!FileSaveCheck()) {
        event->ignore();
        return;
    }
    event->accept();
}

void DataForm::ApplyStoredSize() {
    QWidget* frame = Frame();
    if (frame == nullptr || frame->isMinimized() || frame->isMaximized()) return;
    // The default is 90 % of the main window's inner area (the MDI area's).
    QSize area;
    if (const QWidget* host = frame->parentWidget()) {
        area = host->size();
    } else if (const QScreen* screen = frame->screen()) {
        area = screen->availableSize();
    }
    const auto defaultText = [this](int pixels, Qt::Orientation axis) {
        return QString::number(std::lround(PixelsToTwips(pixels * kDefaultSizeShare, this, axis)));
    };
    const QString app = AppName();
    const auto width =
        StoredPixels(GetSetting(app, kSection, kWidthKey, defaultText(area.width(), Qt::Horizontal)), this,
                     Qt::Horizontal);
    const auto height = StoredPixels(
        GetSetting(app, kSection, kHeightKey, defaultText(area.height(), Qt::Vertical)), this, Qt::Vertical);
    frame->resize(width.value_or(frame->width()), height.value_or(frame->height()));
}

void DataForm::StoreSize() {
    const QWidget* frame = Frame();
    if (frame == nullptr || frame->isMinimized() || frame->isMaximized()) return;
    const QString app = AppName();
    SaveSetting(app, kSection, kWidthKey, QString::number(std::lround(PixelsToTwips(frame->width(), this))));
    SaveSetting(app, kSection, kHeightKey,
                QString::number(std::lround(PixelsToTwips(frame->height(), this, Qt::Vertical))));
}

QMdiSubWindow* DataForm::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// The window whose size is remembered: the MDI child frame, or this widget when
// it stands alone.
QWidget* DataForm::Frame() const {
    if (QMdiSubWindow* sub = SubWindow()) return sub;
    return isWindow() ? const_cast<DataForm*>(this) : nullptr;
}

} // namespace talix
