/*
 * Turns parsed set-up options and the connected logger's status into a SetupPlan, or into a
 * CliResult that says why nothing is sent. A SetupPlan is a LoggerJob plus a request record that
 * starts as a copy of the status and changes only where the command sets something. Checks that
 * depend on the model or the reservation window fail with the usage exit code. Checks that depend
 * on the logger's state fail with the device-failure code. planSetup serves every command and
 * hands start to planStart; after the job, checkSetupTaken compares the status read back with the
 * plan's request.
 */
#include "cli/setup_request.h"

#include "app/status_lines.h"
#include "cli/count_text.h"
#include "core/format.h"
#include "core/texts.h"
#include "device/logger_job.h"
#include "model/recording_request.h"

#include <QStringList>

namespace talix {

namespace {

// A bad command line: the kExitUsage code lets the caller tell it apart from a refusal that comes
// from the logger.
CliResult usage(const QString& why) {
    return CliResult::failure(kExitUsage, why);
}

// Failures caused by the logger's state, or by what it reports after a job, use
// kExitDeviceFailure.
CliResult refused(const QString& why) {
    return CliResult::failure(kExitDeviceFailure, why);
}

// The short form used in messages and in the choices list. For example, Minutes 15 gives "15m" and
// Seconds 5 gives "5s"; any unit other than Minutes is written with "s".
QString intervalWord(IntervalUnit unit, int value) {
    return QString::number(value) + (unit == IntervalUnit::Minutes ? QLatin1Char('m') : QLatin1Char('s'));
}

// Dates are shown to the minute, the precision a reserved start is given in.
QString minuteText(double dayNumber) {
    return formatDate(dayNumber, u"yyyy/mm/dd hh:nn");
}

// subject: how the interval is named in the reason.
std::optional<CliResult> unofferedInterval(const IntervalText& interval, const LoggerModel& model,
                                           const QString& subject) {
    // Returns nothing when the model offers the interval, so a caller can write "if (auto bad =
    // ...) return *bad".
    if (isIntervalChoice(interval.unit, interval.value, model)) return std::nullopt;
    // With the subject "--interval " and 7 minutes, the reason reads "--interval 7m is not one of
    // the <model>'s intervals (...)", followed by the list from intervalChoicesText.
    return usage(subject + intervalWord(interval.unit, interval.value) +
                 QStringLiteral(" is not one of the ") + model.modelName() +
                 QStringLiteral("'s intervals (") + intervalChoicesText(model) + QLatin1Char(')'));
}

// Unit and value are written together, so the request never pairs a new value with the logger's
// old unit.
void setInterval(LoggerStatus& request, const IntervalText& interval) {
    request.recordIntervalUnit = interval.unit;
    request.recordInterval = interval.value;
}

// The logger's interval stays unless it is none the dialog offers: then 10 of its unit.
IntervalText keptInterval(const LoggerStatus& current) {
    // A status without a unit counts as seconds, and one without a value counts as 0. That pair is
    // then tested against the model's choices like any other, and is replaced by 10 of the unit
    // when it is not offered.
    const IntervalUnit unit = current.recordIntervalUnit.value_or(IntervalUnit::Seconds);
    const int value = static_cast<int>(current.recordInterval.value_or(0));
    return {unit, isIntervalChoice(unit, value, current.model) ? value : 10};
}

// Appended to refusal reasons so the user sees the operation state the logger reported, as "
// (state)".
QString stateOf(const LoggerStatus& status) {
    return QStringLiteral(" (") + status.operationStateText() + QLatin1Char(')');
}

// Data never downloaded stop a change that loses them (consequence: what it does
// to them, after a semicolon; empty when the action says it) unless --discard
// is given (discarding: what --discard then does).
std::optional<CliResult> refusalForUndownloadedData(const LoggerStatus& current, bool discard,
                                                    const QString& consequence, const QString& discarding) {
    // --discard always wins. Without it, only a recording that holdsUndownloadedRecording reports
    // blocks the change.
    if (discard || !holdsUndownloadedRecording(current)) return std::nullopt;
    // The count falls back to 0 points when the status has no record count. For set-interval the
    // reason ends "...; a new interval loses their times: download the data first (talix-cli
    // download), or give --discard to change it and lose them".
    return refused(
        QStringLiteral("the logger holds %1 never downloaded (%2)")
            .arg(countText(current.recordCount().value_or(0), u"point"), Texts::notDownloadedDataExists()) +
        consequence +
        QStringLiteral(": download the data first (talix-cli download), or give --discard to ") + discarding);
}

// Checks run in a fixed order and only the first that matches is reported. A reserved logger is
// told to cancel before anything else; the battery is judged only once the logger is stopped and
// holds no data that would block the start.
std::optional<CliResult> refusalToStart(const LoggerStatus& current, bool discard) {
    if (current.reservationState == ReservationState::Registered)
        return refused(QStringLiteral("a recording is reserved on the logger") + stateOf(current) +
                       QStringLiteral(": cancel the reservation first (talix-cli cancel-reservation)"));
    if (current.operationState != OperationState::Stopped)
        return refused(QStringLiteral("the logger is not stopped") + stateOf(current) +
                       QStringLiteral(": stop and download the recording first (talix-cli download)"));
    if (auto undownloaded =
            refusalForUndownloadedData(current, discard, QString(), QStringLiteral("start and lose it")))
        return undownloaded;
    if (batteryNeedsReplacing(current)) {
        // The voltage is shown in the reason only when the status carries one.
        const QString volts = current.batteryVoltage
                                  ? QStringLiteral(" (") + current.batteryVoltageText() + QLatin1Char(')')
                                  : QString();
        return refused(QStringLiteral("the logger's battery is low") + volts + QStringLiteral(": ") +
                       Texts::replaceBattery());
    }
    return std::nullopt;
}

// The command-line checks (interval, usage mode, reservation window) run before refusalToStart. A
// bad command line therefore fails with the usage code even on a logger that would also refuse.
std::variant<SetupPlan, CliResult> planStart(const SetupOptions& options, const LoggerStatus& current,
                                             double now, int tempMode) {
    if (options.interval) {
        if (auto bad = unofferedInterval(*options.interval, current.model, QStringLiteral("--interval ")))
            return *bad;
    }
    if (options.usageMode && !current.hasUsageModes())
        return usage(QStringLiteral("--usage: the ") + current.model.modelName() +
                     QStringLiteral(" has no usage modes"));
    if (options.reservedStart) {
        // The window is computed from now, the PC clock, and both of its ends are quoted when --at
        // falls outside it.
        const ReservationWindow window = reservationWindow(now);
        if (!window.contains(*options.reservedStart))
            return usage(QStringLiteral("--at ") + minuteText(*options.reservedStart) +
                         QStringLiteral(" is outside the reservation window: from ") +
                         minuteText(window.earliest) + QStringLiteral(" to ") + minuteText(window.latest));
    }
    if (auto refusal = refusalToStart(current, options.discard)) return *refusal;

    // Reserve when --at was given, else StartRecording. Because the request is a copy of the
    // current status, every setting not given keeps the logger's own.
    SetupPlan plan{options.reservedStart ? LoggerJob::Reserve : LoggerJob::StartRecording, current.deepCopy()};
    LoggerStatus& request = plan.request;
    // An interval is always written, either the one given or keptInterval's. A start therefore
    // never sends an interval the model does not offer.
    setInterval(request, options.interval.value_or(keptInterval(current)));
    if (options.name) request.recognitionName = *options.name;
    if (options.recordMode) request.recordModeSetting = *options.recordMode;
    if (options.usageMode) request.usageMode = *options.usageMode;
    // The alarm settings of the copy are passed through roundAlarmsForSending with the temperature
    // unit (0 Celsius, 1 Fahrenheit) before anything is sent.
    roundAlarmsForSending(request, tempMode);
    // The reservation is written last, after the interval, name and modes.
    if (options.reservedStart) setReservation(request, *options.reservedStart);
    return plan;
}

// Reports a setting the logger still holds differently after the job; what names the value it
// kept.
CliResult notTaken(const QString& what) {
    return refused(QStringLiteral("the logger did not take ") + what);
}

} // namespace

std::variant<SetupPlan, CliResult> planSetup(const SetupOptions& options, const LoggerStatus& current,
                                             double now, int tempMode) {
    // Every command starts from a ReadStatus plan on a copy of the status. Each case sets its job
    // and only the field it changes; set-clock and cancel-reservation change no field of the
    // request.
    SetupPlan plan{LoggerJob::ReadStatus, current.deepCopy()};
    switch (options.command) {
    case SetupCommand::Start:
        return planStart(options, current, now, tempMode);
    case SetupCommand::SetClock:
        plan.job = LoggerJob::SetClock;
        break;
    case SetupCommand::SetName:
        plan.job = LoggerJob::SetRecognitionName;
        // An absent name becomes the empty string, which is sent as is.
        plan.request.recognitionName = options.name.value_or(QString());
        break;
    case SetupCommand::SetMode:
        plan.job = LoggerJob::SetRecordMode;
        // The optional record mode is copied as it stands, so an absent one leaves the field empty
        // in the request.
        plan.request.recordModeSetting = options.recordMode;
        break;
    case SetupCommand::SetInterval: {
        // A missing --interval becomes a default IntervalText, which must still pass the model
        // check below. The empty subject makes the reason begin with the interval itself, e.g. "7m
        // is not one of ...".
        const IntervalText interval = options.interval.value_or(IntervalText{});
        if (auto bad = unofferedInterval(interval, current.model, QString())) return *bad;
        // The logger refuses a new interval under a running recording.
        if (current.operationState != OperationState::Stopped)
            return refused(QStringLiteral("the logger is not stopped") + stateOf(current) +
                           QStringLiteral(": it takes a new interval only while stopped; stop the recording "
                                          "first (talix-cli download)"));
        // The logger keeps no interval of its recorded points: they would be timed by the new one.
        if (auto undownloaded = refusalForUndownloadedData(
                current, options.discard, QStringLiteral("; a new interval loses their times"),
                QStringLiteral("change it and lose them")))
            return *undownloaded;
        // The job is set only after every check has passed, so a refused plan never carries
        // SetInterval.
        plan.job = LoggerJob::SetInterval;
        setInterval(plan.request, interval);
        break;
    }
    case SetupCommand::CancelReservation:
        // Cancelling is refused unless a reservation is registered, so the command never sends a
        // job that has nothing to undo.
        if (current.reservationState != ReservationState::Registered)
            return refused(QStringLiteral("no reservation is registered on the logger") + stateOf(current) +
                           QStringLiteral(": nothing to cancel"));
        plan.job = LoggerJob::CancelReservation;
        break;
    }
    return plan;
}

// Each job is judged by its own effect: a start needs Recording, a reservation needs Registered, a
// cancel needs anything but Registered. The set commands compare the field they changed.
std::optional<CliResult> checkSetupTaken(const SetupPlan& plan, const LoggerStatus& after) {
    const LoggerStatus& request = plan.request;
    switch (plan.job) {
    case LoggerJob::StartRecording:
        if (after.operationState == OperationState::Recording) return std::nullopt;
        return refused(QStringLiteral("the logger did not start recording") + stateOf(after));
    case LoggerJob::Reserve:
        if (after.reservationState == ReservationState::Registered) return std::nullopt;
        return refused(QStringLiteral("the logger did not register the reservation") + stateOf(after));
    case LoggerJob::CancelReservation:
        if (after.reservationState != ReservationState::Registered) return std::nullopt;
        return refused(QStringLiteral("the logger kept its reservation") + stateOf(after));
    case LoggerJob::SetRecognitionName:
        // Names are compared after recognitionNameBytes, so two texts that give the same bytes
        // count as taken, even if they differ as text.
        if (recognitionNameBytes(after.recognitionNameText()) ==
            recognitionNameBytes(request.recognitionNameText()))
            return std::nullopt;
        return notTaken(QStringLiteral("the name (it holds \"") + after.recognitionNameText() +
                        QStringLiteral("\")"));
    case LoggerJob::SetRecordMode:
        if (after.recordModeSetting == request.recordModeSetting) return std::nullopt;
        return notTaken(QStringLiteral("the record mode (it keeps ") + after.recordModeText() +
                        QLatin1Char(')'));
    case LoggerJob::SetInterval:
        // Both the value and the unit must match: 10 seconds read back does not satisfy a request
        // for 10 minutes.
        if (after.recordInterval == request.recordInterval &&
            after.recordIntervalUnit == request.recordIntervalUnit)
            return std::nullopt;
        return notTaken(QStringLiteral("the interval (it keeps ") + after.recordIntervalText() +
                        QLatin1Char(')'));
    // SetClock, ReadStatus and any other job have nothing to compare here and pass.
    default:
        return std::nullopt;
    }
}

// Seconds come first, then minutes. Each unit's choices are folded into runs and its items are
// joined with ", "; the units are joined with "; ".
QString intervalChoicesText(const LoggerModel& model) {
    QStringList units;
    for (const IntervalUnit unit : {IntervalUnit::Seconds, IntervalUnit::Minutes}) {
        const std::vector<int> choices = intervalChoices(unit, model);
        QStringList items;
        for (std::size_t first = 0; first < choices.size();) {
            std::size_t last = first;
            // last grows while the next choice is exactly one more than the current one, so
            // choices must come in ascending order for runs to form.
            while (last + 1 < choices.size() && choices[last + 1] == choices[last] + 1)
                ++last;
            // Three or more in a row read as a range.
            if (last - first >= 2) {
                // For minute choices 1 to 10, 15, 20, the first run gives "1m to 10m", and 15 and
                // 20 are listed alone. A pair such as 15, 16 would also be listed one by one,
                // since only three or more in a row form a range.
                items << intervalWord(unit, choices[first]) + QStringLiteral(" to ") +
                             intervalWord(unit, choices[last]);
            } else {
                for (std::size_t i = first; i <= last; ++i)
                    items << intervalWord(unit, choices[i]);
            }
            // Jumps past the run just written, so each choice appears exactly once.
            first = last + 1;
        }
        units << items.join(QStringLiteral(", "));
    }
    return units.join(QStringLiteral("; "));
}

} // namespace talix
