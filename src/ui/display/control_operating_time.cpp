#include "ui/display/control_operating_time.h"

#include "data/all_data.h"
#include "model/hard_status.h"
#include "opetime/ope_time.h"
#include "ui/display/control_operating_time_header.h"
#include "ui/display/ope_time_row.h"
#include "ui/display/ope_time_row_columns.h"
#include "ui/display/ope_time_row_title.h"
#include "ui/display/twips.h"
#include "ui/display/wheel_mouse.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr double kHeaderGap = 60; // twips between the header and the heading row

int Px(const QWidget* w, double twips, Qt::Orientation axis = Qt::Vertical) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

// The hourglass pointer while the whole table is recalculated.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

Control_OperatingTime::Control_OperatingTime(QWidget* parent)
    : QWidget(parent), header_(new Control_OperatingTimeHeader(this)), title_(new Control_Title(this)),
      rows_area_(new QWidget(this)), scroll_(new QScrollBar(Qt::Vertical, this)) {
    setAutoFillBackground(true);
    for (int i = 0; i < kRowCount; ++i) {
        auto* row = new Control_OneDayOpeTime(rows_area_);
        connect(row, &Control_OneDayOpeTime::RefChange, this,
                [this, i](const QString& text) { StoreRef(i, text); });
        rows_[static_cast<std::size_t>(i)] = row;
    }
    connect(header_, &Control_OperatingTimeHeader::TextEdited, this, &Control_OperatingTime::MarkUnsaved);
    connect(header_, &Control_OperatingTimeHeader::ThresholdChanged, this,
            &Control_OperatingTime::ApplyThreshold);

    scroll_->setRange(0, 0);
    scroll_->setPageStep(kLargeChange);
    // The first day shown follows the scroll bar at once, dragging included.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (value != first_index_) ShowDays(value);
    });
    scroll_->installEventFilter(this);
}

Control_OperatingTime::~Control_OperatingTime() = default;

Control_OneDayOpeTime* Control_OperatingTime::Control_OneDayOpeTime1(int index) const {
    if (index < 0 || index >= kRowCount) return nullptr;
    return rows_[static_cast<std::size_t>(index)];
}

void Control_OperatingTime::SetBaseData(Class_AllData& data) {
    if (!base_data_) {
        base_data_ = &data;
        connect(base_data_, &Class_AllData::DataAdded, this,
                [this](const Class_AllData& added) { BaseData_DataAdded(added.Size()); });
    }
    Class_AllData& held = *base_data_;
    const std::shared_ptr<Class_HardStatus>& status = held.HardStatus();
    // The model lives in the status record, where the data file and the printout
    // find it; a data set without a status record keeps it in the view only.
    if (status && status->OpeTime) ope_time_ = status->OpeTime;
    if (!ope_time_) {
        ope_time_ = std::make_shared<Class_OpeTime>();
        ope_time_->SetInitThreshold(held);
    }
    if (status && !status->OpeTime) status->OpeTime = ope_time_;
    if (!m_CWheel1_) {
        m_CWheel1_ = new clsWheelMouse(this);
        m_CWheel1_->Initialize(this);
        connect(m_CWheel1_, &clsWheelMouse::MouseWheel, this, &Control_OperatingTime::m_CWheel1_MouseWheel);
    }
    ope_time_->SetData(held);
    header_->Bind(ope_time_);
    LayoutView();
}

void Control_OperatingTime::BaseData_DataAdded(int addedRows) {
    if (!base_data_ || !ope_time_) return;
    ope_time_->SetDataAdded(*base_data_, addedRows);
    // New rows change only the days: the header boxes keep what is being typed
    // in them, a real-time run adds a row every few seconds.
    header_->RefreshAccumulation();
    ShowDays(scroll_->value());
}

void Control_OperatingTime::resizeEvent(QResizeEvent*) {
    LayoutView();
}

void Control_OperatingTime::LayoutView() {
    const int scrollW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const int tableW = std::max(0, width() - scrollW);
    const int headerH = Px(this, Control_OperatingTimeHeader::kDesignHeight);
    const int titleTop = headerH + Px(this, kHeaderGap);
    const int titleH = Px(this, OpeTimeRowColumns::kTitleRowHeight);
    const int rowH = Px(this, OpeTimeRowColumns::kDayRowHeight);

    header_->setGeometry(0, 0, tableW, headerH);
    scroll_->setGeometry(tableW, titleTop, scrollW, std::max(0, height() - titleTop));
    title_->setGeometry(0, titleTop, tableW, titleH);
    rows_area_->setGeometry(0, titleTop + titleH, tableW, std::max(0, height() - titleTop - titleH));
    for (int i = 0; i < kRowCount; ++i)
        rows_[static_cast<std::size_t>(i)]->setGeometry(0, i * rowH, tableW, rowH);

    // The bar heading takes the DispMode setting at every layout.
    title_->RefreshTexts();
    header_->Refresh();
    ShowDays(scroll_->value());
}

void Control_OperatingTime::ShowDays(int first) {
    first_index_ = std::max(first, 0);
    for (int i = 0; i < kRowCount; ++i) {
        const Class_OpeTimeOneDay* day = ope_time_ ? ope_time_->GetOneDay(first_index_ + i) : nullptr;
        rows_[static_cast<std::size_t>(i)]->SetOneDayData(day);
    }
    const int days = ope_time_ ? ope_time_->DayCount() : 0;
    {
        const QSignalBlocker quiet(scroll_);
        scroll_->setRange(0, std::max(days - 1, 0));
        scroll_->setPageStep(kLargeChange);
    }
    // A range that shrank below the first day moved the bar: show from there.
    if (scroll_->value() != first_index_) ShowDays(scroll_->value());
}

void Control_OperatingTime::ApplyThreshold(double volts) {
    if (!base_data_ || !ope_time_) return;
    const BusyPointer busy;
    ope_time_->setThreshold(volts);
    ope_time_->SetData(*base_data_);
    header_->RefreshAccumulation();
    ShowDays(scroll_->value());
    MarkUnsaved();
}

void Control_OperatingTime::StoreRef(int row, const QString& text) {
    if (!ope_time_) return;
    Class_OpeTimeOneDay* day = ope_time_->GetOneDay(first_index_ + row);
    if (!day) return;
    day->setRef(text);
    MarkUnsaved();
}

// Texts, remarks and the threshold are saved in the data file: a data set read
// from a file must ask again before its window closes.
void Control_OperatingTime::MarkUnsaved() {
    if (base_data_) base_data_->FileSaveFlag = false;
}

void Control_OperatingTime::m_CWheel1_MouseWheel(int iniVector, int /*inShift*/) {
    scroll_->setValue(std::clamp(scroll_->value() - iniVector, scroll_->minimum(), scroll_->maximum()));
}

// The wheel source reports the turn; the view itself takes the event so that
// it does not scroll the window around it as well.
void Control_OperatingTime::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// The scroll bar would step three days per notch on its own: it moves one day
// like the rest of the view instead.
bool Control_OperatingTime::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Wheel) {
        clsWheelMouse::WheelValues values;
        if (clsWheelMouse::ValuesOf(*static_cast<QWheelEvent*>(event), values))
            m_CWheel1_MouseWheel(values.iniVector, values.inShift);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace talix
