/*
 * Turns one hard status snapshot into the ordered rows of the operator's status panel. Each row
 * has a label, a value, a value colour and a flag for extra space after it. TalixStatusLines
 * appends the rows top to bottom through a local add helper, and BatteryNeedsReplacing decides
 * whether the battery row shows a warning instead of the voltage. After the recording-mode row the
 * rows depend on state: a reserving device ends with its reservation rows. Otherwise the recording
 * rows follow, stopping early when no recording has started or no points are counted.
 */
#include "ui/operator/talix_status_lines.h"

#include "core/lang_japanese.h"
#include "model/hard_status.h"

namespace talix {
namespace {

// Maps a mode of 1 to the "use" text and any other value to the "don't use" text; both callers
// pass only non-zero modes, so a mode of 2 shows "don't use".
QString UsageText(int mode) {
    return mode == 1 ? Lang().LANG_OPE_USE() : Lang().LANG_OPE_Dont_Use();
}

} // namespace

// True when the state is the voltage-decrease state or the voltage is at or below
// kLowBatteryVolts; an absent voltage counts as 0.0, so a status without a voltage also gets the
// warning.
bool BatteryNeedsReplacing(const Class_HardStatus& status) {
    return status.HARDSTAT_STATE_OF_BATTERY == kStateVoltageDecrease ||
           status.HARDSTAT_VOLTAGE_OF_BATTERY.value_or(0.0) <= kLowBatteryVolts;
}

std::vector<StatusLine> TalixStatusLines(Class_HardStatus status) {
    const Class_LangageJapanese& lang = Lang();
    std::vector<StatusLine> lines;
    // gap defaults to false and color to black; each call appends one row, so the call order below
    // is the display order.
    const auto add = [&lines](QString label, QString value, bool gap = false, QColor color = Qt::black) {
        lines.push_back(StatusLine{std::move(label), std::move(value), color, gap});
    };
    // The reservation state is tested before the operation state, both for the state colour and
    // for which rows follow.
    const bool reserving = status.HARDSTAT_STATE_OF_RESERVATION == kStateReserving;
    // An absent operation state is taken as 0, which the colour test below treats like any state
    // other than recording or temporary stop.
    const int operation = status.HARDSTAT_STATE_OF_OPERATION.value_or(0);

    add(lang.INFOMATION_NAME(), status.HARDSTAT_MODEL.HARDSTAT_NAME());
    add(lang.INFOMATION_VERSION(), status.INFOMATION_VERSION(), true);
    if (BatteryNeedsReplacing(status))
        add(lang.INFOMATION_VOLTAGE_OF_BATTERY(), lang.LANG_0108(), true, kStatusRed);
    else
        add(lang.INFOMATION_VOLTAGE_OF_BATTERY(), status.INFOMATION_VOLTAGE_OF_BATTERY(), true);
    QColor stateColor = Qt::black;
    // Reserving wins: a reserving status whose operation is kStateRecording is still shown green,
    // not red.
    if (reserving)
        stateColor = kStatusGreen;
    else if (operation == kStateRecording || operation == kStateTempStop)
        stateColor = kStatusRed;
    add(lang.INFOMATION_STATE_OF_OPERATION(), status.INFOMATION_STATE_OF_OPERATION(), true, stateColor);
    add(lang.INFOMATION_RECOGNITION_NAME(), status.INFOMATION_RECOGNITION_NAME(), true);
    // Each alarm-bound row appears only when the model has data for that bound; neither adds a
    // gap.
    if (status.HARDSTAT_MODEL.AlarmUpperDataNumber() > 0)
        add(lang.INFOMATION_ALARM_UPPER_BOUND(), status.INFOMATION_ALARM_UPPER_BOUND());
    if (status.HARDSTAT_MODEL.AlarmLowerDataNumber() > 0)
        add(lang.INFOMATION_ALARM_LOWER_BOUND(), status.INFOMATION_ALARM_LOWER_BOUND());
    add(lang.INFOMATION_REC_MODE_NOW_SETTING(), status.INFOMATION_REC_MODE_NOW_SETTING(), true);

    // A reserving device shows the board usage from TalixMode_Now and the reservation schedule,
    // then stops before any recording rows.
    if (reserving) {
        if (status.TalixMode_Now != 0) add(lang.LANG_OPE_USB_Board(), UsageText(status.TalixMode_Now), true);
        add(lang.INFOMATION_RESERVATION_INTERVAL(), status.INFOMATION_RESERVATION_INTERVAL());
        add(lang.INFOMATION_RESERVATION_START_DATE(), status.INFOMATION_RESERVATION_START_DATE());
        return lines;
    }

    // Outside reservation the board usage comes from TalixMode_RecData instead.
    if (status.TalixMode_RecData != 0)
        add(lang.LANG_OPE_USB_Board(), UsageText(status.TalixMode_RecData), true);
    // Interval and point count need a start date; the start-date row itself is listed either way,
    // with whatever the status formats for it.
    const bool started = status.HARDSTAT_REC_START_DATE.has_value();
    if (started) {
        add(lang.INFOMATION_REC_INTERVAL(), status.INFOMATION_REC_INTERVAL());
        add(lang.INFOMATION_REC_POINT(), status.INFOMATION_REC_POINT());
    }
    add(lang.INFOMATION_REC_START_DATE(), status.INFOMATION_REC_START_DATE(), true);
    // The remaining rows need a start date and at least one recorded point; an absent point count
    // is taken as 0 and ends the list here.
    if (!started || status.HARDSTAT_REC_POINT().value_or(0) <= 0) return lines;
    // Loop and head-date rows appear only for a positive loop count; an absent count is taken as
    // 0.
    if (status.HARDSTAT_LOOP_COUNT.value_or(0) > 0) {
        add(lang.INFOMATION_LOOP(), status.INFOMATION_LOOP());
        add(lang.INFOMATION_REC_HEAD_DATE(), status.INFOMATION_REC_DATA_HEAD_DATE());
    }
    add(lang.INFOMATION_REC_END_DATE(), status.INFOMATION_REC_DATA_END_DATE());
    // An unlabelled red row follows the end date; an empty label is skipped by DrawStatusLines,
    // which still advances the line.
    if (status.HARDSTAT_STATE_OF_RECODE == kStateEndsByVoltageDecrease)
        add(QString(), lang.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE(), false, kStatusRed);
    return lines;
}

} // namespace talix
