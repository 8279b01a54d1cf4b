#include "ui/operating_time/operating_time_view.h"

#include "data/data_set.h"
#include "model/logger_status.h"
#include "opetime/attached_operating_time.h"
#include "opetime/operating_time.h"
#include "ui/common/twips.h"
#include "ui/common/wheel_listener.h"
#include "ui/operating_time/operating_day_columns.h"
#include "ui/operating_time/operating_day_row.h"
#include "ui/operating_time/operating_time_header.h"
#include "ui/operating_time/operating_title_row.h"

#include <QEvent>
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

// The hourglass pointer while the whole table is recalculated.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

OperatingTimeView::OperatingTimeView(QWidget* parent)
    : QWidget(parent), m_header(new OperatingTimeHeader(this)), m_title(new OperatingTitleRow(this)),
      m_rowsArea(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this)) {
    setAutoFillBackground(true);
    for (int i = 0; i < kRowCount; ++i) {
        auto* row = new OperatingDayRow(m_rowsArea);
        connect(row, &OperatingDayRow::refChange, this,
                [this, i](const QString& text) { storeRef(i, text); });
        m_rows[static_cast<std::size_t>(i)] = row;
    }
    connect(m_header, &OperatingTimeHeader::textEdited, this, &OperatingTimeView::markUnsaved);
    connect(m_header, &OperatingTimeHeader::thresholdChanged, this, &OperatingTimeView::applyThreshold);

    m_scroll->setRange(0, 0);
    m_scroll->setPageStep(kLargeChange);
    // The first day shown follows the scroll bar at once, dragging included.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (value != m_firstIndex) showDays(value);
    });
    m_scroll->installEventFilter(this);
}

OperatingTimeView::~OperatingTimeView() = default;

OperatingDayRow* OperatingTimeView::dayRow(int index) const {
    if (index < 0 || index >= kRowCount) return nullptr;
    return m_rows[static_cast<std::size_t>(index)];
}

void OperatingTimeView::setBaseData(DataSet& data) {
    if (m_baseData) return; // the view keeps its first data set while it lives
    m_baseData = &data;
    connect(m_baseData, &DataSet::dataAdded, this,
            [this](const DataSet& added) { takeAddedRows(added.size()); });
    // The status record owns the model; a data set without one leaves it to the view.
    m_operatingTime = attachedOperatingTime(data);
    if (!m_wheel) {
        m_wheel = new WheelListener(this);
        m_wheel->initialize(this);
        connect(m_wheel, &WheelListener::mouseWheel, this, &OperatingTimeView::onMouseWheel);
    }
    m_header->bind(m_operatingTime);
    layoutView();
}

void OperatingTimeView::takeAddedRows(int addedRows) {
    if (!m_baseData || !m_operatingTime) return;
    m_operatingTime->takeAddedRows(*m_baseData, addedRows);
    // New rows change only the days: the header boxes keep what is being typed
    // in them, a real-time run adds a row every few seconds.
    m_header->refreshAccumulation();
    showDays(m_scroll->value());
}

void OperatingTimeView::resizeEvent(QResizeEvent*) {
    layoutView();
}

void OperatingTimeView::layoutView() {
    const int scrollW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int tableW = std::max(0, width() - scrollW);
    const int headerH = twipsToPx(OperatingTimeHeader::kDesignHeight, this, Qt::Vertical);
    const int titleTop = headerH + twipsToPx(kHeaderGap, this, Qt::Vertical);
    const int titleH = twipsToPx(OpeTimeRowColumns::kTitleRowHeight, this, Qt::Vertical);
    const int rowH = twipsToPx(OpeTimeRowColumns::kDayRowHeight, this, Qt::Vertical);

    m_header->setGeometry(0, 0, tableW, headerH);
    m_scroll->setGeometry(tableW, titleTop, scrollW, std::max(0, height() - titleTop));
    m_title->setGeometry(0, titleTop, tableW, titleH);
    m_rowsArea->setGeometry(0, titleTop + titleH, tableW, std::max(0, height() - titleTop - titleH));
    for (int i = 0; i < kRowCount; ++i)
        m_rows[static_cast<std::size_t>(i)]->setGeometry(0, i * rowH, tableW, rowH);

    // The bar heading takes the DispMode setting at every layout.
    m_title->refreshTexts();
    m_header->refresh();
    showDays(m_scroll->value());
}

void OperatingTimeView::applyDisplayMode() {
    m_title->refreshTexts();
    m_header->refresh();
}

void OperatingTimeView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        applyDisplayMode();
        showDays(m_scroll->value()); // the dates follow the wording
    }
    QWidget::changeEvent(event);
}

void OperatingTimeView::showDays(int first) {
    m_firstIndex = std::max(first, 0);
    for (int i = 0; i < kRowCount; ++i) {
        const OperatingDay* day = m_operatingTime ? m_operatingTime->oneDay(m_firstIndex + i) : nullptr;
        m_rows[static_cast<std::size_t>(i)]->setOneDayData(day);
    }
    const int days = m_operatingTime ? m_operatingTime->dayCount() : 0;
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, std::max(days - 1, 0));
        m_scroll->setPageStep(kLargeChange);
    }
    // A range that shrank below the first day moved the bar: show from there.
    if (m_scroll->value() != m_firstIndex) showDays(m_scroll->value());
}

void OperatingTimeView::applyThreshold(double volts) {
    if (!m_baseData || !m_operatingTime) return;
    const BusyPointer busy;
    m_operatingTime->setThreshold(volts);
    m_operatingTime->setDataSet(*m_baseData);
    m_header->refreshAccumulation();
    showDays(m_scroll->value());
    markUnsaved();
}

void OperatingTimeView::storeRef(int row, const QString& text) {
    if (!m_operatingTime) return;
    OperatingDay* day = m_operatingTime->oneDay(m_firstIndex + row);
    if (!day) return;
    day->setRef(text);
    markUnsaved();
}

// Texts, remarks and the threshold are saved in the data file: a data set read
// from a file must ask again before its window closes.
void OperatingTimeView::markUnsaved() {
    if (m_baseData) m_baseData->saved = false;
}

void OperatingTimeView::onMouseWheel(int iniVector, int /*inShift*/) {
    m_scroll->setValue(std::clamp(m_scroll->value() - iniVector, m_scroll->minimum(), m_scroll->maximum()));
}

// The wheel source reports the turn; the view itself takes the event so that
// it does not scroll the window around it as well.
void OperatingTimeView::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// The scroll bar would step three days per notch on its own: it moves one day
// like the rest of the view instead.
bool OperatingTimeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll && event->type() == QEvent::Wheel) {
        WheelListener::WheelValues values;
        if (WheelListener::valuesOf(*static_cast<QWheelEvent*>(event), values))
            onMouseWheel(values.iniVector, values.inShift);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace talix
