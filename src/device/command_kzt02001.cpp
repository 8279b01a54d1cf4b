/*
 * Runs every logger action as one transaction. StartJob makes a fresh command list, BuildRecipe
 * fills it according to the job number and hands it to the channel, and the channel's end handler
 * brings control back through OnTransactionEnd. EndOfTransaction sends port probes to the
 * connection procedure. It abandons the job on a time-out or port-error reply, and repeats it when
 * a reply lacks its echoed code. Otherwise it dispatches to a per-job handler that parses the
 * replies into the work status and publishes it. A stop with recorded points chains a download,
 * and a download held by a window chains the downloaded mark.
 */
#include "device/command_kzt02001.h"

#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_line_builder.h"
#include "device/device_clock.h"
#include "device/device_host.h"
#include "device/device_ui.h"
#include "device/download_records.h"
#include "device/job_number.h"
#include "device/job_recipe.h"
#include "device/real_time_hooks.h"
#include "device/reply_decoder.h"

namespace talix {

namespace {

// The failure words are matched as substrings anywhere in the reply, so they are found even when
// other text surrounds them.
bool IsFailureWord(const QString& reply) {
    return reply.contains(CommandChannel::COMMAND_MESSAGE_TIMEOUT()) ||
           reply.contains(CommandChannel::COMMAND_MESSAGE_COMPORT_ERROR());
}

// The reply must contain the sent code followed by a space or a carriage return. For code "42", a
// reply holding "42 " or "42\r" passes, while one holding only "420" fails.
bool HasEcho(const Class_CommOneParameter& item) {
    return item.InCommand_STR.contains(item.OutComNumber + QLatin1Char(' ')) ||
           item.InCommand_STR.contains(item.OutComNumber + QLatin1Char('\r'));
}

// Failures on these two real-time reads are shown only while a real-time measurement runs.
bool IsRealTimeCode(const QString& code) {
    return code == QLatin1String("31") || code == QLatin1String("32");
}

} // namespace

// sensor_data_ starts non-null because Downloaded dereferences it. The end handler is registered
// once for the whole lifetime of this object.
CommandKZT02001::CommandKZT02001(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock)
    : channel_(channel), host_(host), ui_(ui), clock_(clock),
      sensor_data_(std::make_unique<Class_SensorData>()) {
    channel_.SetTransactionEndHandler([this] { OnTransactionEnd(); });
}

CommandKZT02001::~CommandKZT02001() {
    // Clearing the handler keeps the channel from calling into a destroyed object.
    channel_.SetTransactionEndHandler({});
}

void CommandKZT02001::ResetWorkStatus() {
    work_status_ = Class_HardStatus();
}

void CommandKZT02001::StartJob(int job) {
    ui_.SetOperationPanelEnabled(false);
    // Each job gets a new transaction object, so a transaction still held by running_ or by the
    // channel is not touched by the next recipe.
    transaction_ = std::make_shared<Class_CommandParameter>();
    transaction_->OutJobNumber = job;
    BuildRecipe(job);
}

void CommandKZT02001::AddStatusReadFresh() {
    AddStatusRead(*transaction_, probe_status_);
    // The work record is emptied at build time, so fields that the coming replies do not set stay
    // empty instead of keeping old values.
    work_status_ = Class_HardStatus();
}

void CommandKZT02001::Start() {
    // Closes the port and selects current_port_. running_ keeps the transaction that
    // OnTransactionEnd will read.
    channel_.Port_Setting(current_port_);
    running_ = transaction_;
    channel_.ComStart(running_);
}

void CommandKZT02001::BuildRecipe(int job) {
    Class_CommandParameter& t = *transaction_;
    // request is the status the user asks for, or an empty record when the host has none.
    const Class_HardStatus request = host_.GetRequestStatus().value_or(Class_HardStatus());
    switch (job) {
    case JobConnect:
        RunConnection();
        return;
    case JobRealTimeSample:
        // The port stays open between samples: no close, no port setting.
        AddRealTimeSample(t, probe_status_);
        running_ = transaction_;
        channel_.ComStart(running_);
        return;
    default:
        break;
    }
    // Every job past this point starts from a closed port. Connection and real-time sampling
    // returned above without closing it.
    channel_.Port_Close();
    switch (job) {
    case JobProbePort:
        AddCommand(t, QStringLiteral("00"));
        break;
    case JobReadStatus:
        AddStatusReadFresh();
        break;
    // The setup commands go first, then "11" starts the recording. "42" and "13" read the state
    // flags and the record start back for RecordingStarted.
    case JobRecStart:
        AddRecordingSetup(t, request, probe_status_, clock_.NowDayNumber());
        AddCommand(t, QStringLiteral("11"), IntervalParameter(request));
        AddCommand(t, QStringLiteral("42"));
        AddCommand(t, QStringLiteral("13"));
        break;
    case JobRecStop:
    // Stop and reservation cancel send the same commands and differ only at their end. Only
    // JobRecStop goes to Stopped, which may start a download.
    case JobReserveCancel:
        AddCommand(t, QStringLiteral("17"));
        AddStatusReadFresh();
        break;
    case JobDownload: {
        sensor_data_ = std::make_unique<Class_SensorData>();
        // The status is deep-copied before the blocks are built, so the end handler decodes with
        // the same point count the blocks were built from. An unreadable point count gives 0.
        download_status_ = work_status_.GetDeepCopy();
        AddDownloadBlocks(t, work_status_.HARDSTAT_REC_POINT().value_or(0));
        // Start and the progress display are done here, and the case returns so that Start is not
        // run a second time below.
        Start();
        ui_.ProgressStart(0);
        return;
    }
    case JobReserveStart:
        AddRecordingSetup(t, request, probe_status_, clock_.NowDayNumber());
        AddCommand(t, QStringLiteral("14"), ReservationParameter(request));
        AddCommand(t, QStringLiteral("16"), IntervalParameter(request));
        AddStatusReadFresh();
        break;
    case JobClockSet:
        AddCommand(t, QStringLiteral("01"), ClockParameter(clock_.NowDayNumber()));
        AddStatusReadFresh();
        break;
    case JobRecoNameSet:
        AddCommand(t, QStringLiteral("46"),
                   RecoNameParameter(request.HARDSTAT_RECOGNITION_NAME.value_or(QString())));
        AddStatusReadFresh();
        break;
    case JobRecModeSet:
        AddCommand(t, QStringLiteral("43"), RecModeParameter(request));
        AddStatusReadFresh();
        break;
    case JobAlarmSet:
        AddAlarmSettings(t, request, probe_status_);
        AddStatusReadFresh();
        break;
    case JobDownloadedMark:
        // No status read follows. Marked checks only the first reply.
        AddCommand(t, QStringLiteral("48"), QStringLiteral("01"));
        break;
    case JobIntervalOnlySet:
        AddCommand(t, QStringLiteral("1C"), IntervalParameter(request));
        AddStatusReadFresh();
        break;
    default:
        // No such job: nothing is sent and the panel comes back.
        ui_.SetOperationPanelEnabled(true);
        return;
    }
    Start();
}

// ---- Connection ----

void CommandKZT02001::RunConnection() {
    // Probing counts down from the recorded port, so a port above kHighestPortNumber is refused
    // with a message.
    if (host_.GetAdapterRecord().ComPortNumber > kHighestPortNumber) {
        ui_.ShowMessage(Lang().LANG_0061());
        return;
    }
    // Each pass pulses the adapter pins and then probes ports from the recorded one down to 1.
    passes_left_ = kConnectionPasses;
    StartConnectionPass();
}

void CommandKZT02001::StartConnectionPass() {
    // The count drops before the pulse, so kConnectionPasses of 3 gives three passes. OnProbeEnd
    // starts another pass only while passes_left_ is above 0.
    --passes_left_;
    // The pulse may take the adapter from its serial driver for a moment.
    channel_.Port_Close();
    host_.PulseAdapterPins([this] {
        channel_.Port_Close();
        const int recorded = host_.GetAdapterRecord().ComPortNumber;
        // A recorded port of 0 or less starts at 16. Example: a recorded port 4 probes 4, 3, 2 and
        // 1 in each pass.
        current_port_ = recorded > 0 ? recorded : kHighestPortNumber;
        StartJob(JobProbePort);
    });
}

// False while the retry question waits for its answer.
bool CommandKZT02001::OnProbeEnd(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    // Count() is the last index, as the loops that run to <= Count() show. An empty transaction
    // therefore yields an empty reply that fails to parse.
    const QString reply = transaction.Count() >= 0 ? transaction.Items(0).InCommand_STR : QString();
    // A model reply that parses means a logger answers on this port, and the status read follows
    // on the same current_port_.
    if (ParseReply(QStringLiteral("00"), reply, work_status_, probe_status_)) {
        StartJob(JobReadStatus);
        return true;
    }
    // On failure the next lower port is tried. When port 1 fails, the current pass is over.
    --current_port_;
    if (current_port_ > 0) {
        StartJob(JobProbePort);
        return true;
    }
    if (passes_left_ > 0) {
        StartConnectionPass();
        return true;
    }
    // After every pass has failed, a yes restarts JobConnect with a full set of passes. Returning
    // false keeps OnTransactionEnd from enabling the panel while the question is open.
    ui_.AskYesNo(Lang().LANG_0107() + QStringLiteral("\r\n") + Lang().LANG_0087(), [this](bool yes) {
        if (yes)
            StartJob(JobConnect);
        else
            EnablePanelWhenIdle();
    });
    return false;
}

// ---- End of a transaction ----

void CommandKZT02001::OnTransactionEnd() {
    // Keep the transaction alive: the handlers may start the next job.
    const std::shared_ptr<Class_CommandParameter> transaction = running_;
    // After Abandon has dropped running_, a later ending finds nothing to handle.
    if (!transaction) return;
    if (EndOfTransaction(*transaction)) EnablePanelWhenIdle();
}

bool CommandKZT02001::EndOfTransaction(const Class_CommandParameter& transaction) {
    // Probe endings are judged only by OnProbeEnd, so a time-out while probing moves on to the
    // next port instead of showing a message.
    if (transaction.OutJobNumber == JobProbePort) return OnProbeEnd(transaction);

    for (int i = 0; i <= transaction.Count(); ++i) {
        const Class_CommOneParameter& item = transaction.Items(i);
        // The first failed reply ends the whole job without running its handler. The message is
        // withheld only for a real-time read while no measurement runs.
        if (!IsFailureWord(item.InCommand_STR)) continue;
        const bool realTimeRunning = realtime_ && realtime_->IsRealTimeRunning();
        if (!IsRealTimeCode(item.OutComNumber) || realTimeRunning) ui_.ShowMessage(item.InCommand_STR);
        Abandon();
        return true;
    }

    bool echoes = true;
    for (int i = 0; i <= transaction.Count() && echoes; ++i)
        echoes = HasEcho(transaction.Items(i));
    // One missing echo rebuilds and repeats the whole job. echo_failures_ counts consecutive
    // failing endings: the 1st and 2nd restart the job, and the 3rd resets the count, shows a
    // message and abandons.
    if (!echoes) {
        ++echo_failures_;
        if (echo_failures_ < kEchoFailureLimit) {
            StartJob(transaction.OutJobNumber);
        } else {
            echo_failures_ = 0;
            ui_.ShowMessage(Lang().LANG_0123());
            Abandon();
        }
        return true;
    }
    // A clean ending resets the count, so the limit applies only to failures in a row.
    echo_failures_ = 0;
    RunEndHandler(transaction);
    return true;
}

void CommandKZT02001::EnablePanelWhenIdle() {
    // The panel comes back only when the channel reports no commands after the current one.
    if (channel_.NumberOfRemainder() == 0) ui_.SetOperationPanelEnabled(true);
}

// Drops the transaction on both sides and ends a running real-time measurement, so it stops
// waiting for samples.
void CommandKZT02001::Abandon() {
    ui_.ProgressEnd();
    channel_.ComEntryReset();
    running_.reset();
    if (realtime_ && realtime_->IsRealTimeRunning()) realtime_->RealEnd();
}

void CommandKZT02001::RunEndHandler(const Class_CommandParameter& transaction) {
    // Jobs not listed here, such as JobProbePort (judged earlier), do nothing more at their end.
    switch (transaction.OutJobNumber) {
    case JobReadStatus:
    case JobReserveStart:
    case JobReserveCancel:
        ApplyReplies(transaction);
        break;
    case JobRecStart:
        RecordingStarted(transaction);
        break;
    case JobRecStop:
        Stopped(transaction);
        break;
    case JobDownload:
        Downloaded(transaction);
        break;
    case JobClockSet:
    case JobRecoNameSet:
    case JobRecModeSet:
    case JobAlarmSet:
    case JobIntervalOnlySet:
        Confirmed(transaction);
        break;
    case JobDownloadedMark:
        Marked(transaction);
        break;
    case JobRealTimeSample:
        Sample(transaction);
        break;
    default:
        break;
    }
}

// ---- End handlers ----

void CommandKZT02001::ApplyReplies(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    // Each reply is parsed into both status records in command order, whether or not its parse
    // succeeds, and the work record is then published.
    for (int i = 0; i <= transaction.Count(); ++i) {
        const Class_CommOneParameter& item = transaction.Items(i);
        ParseReply(item.OutComNumber, item.InCommand_STR, work_status_, probe_status_);
    }
    host_.PublishStatus(work_status_);
}

void CommandKZT02001::RecordingStarted(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    // The new work record is the requested status, reset for a recording that has just begun. The
    // recording mode is copied so the data are later decoded in the mode they were made in.
    work_status_ = host_.GetRequestStatus().value_or(Class_HardStatus());
    work_status_.HARDSTAT_REC_MEMORY_POINTER = 0;
    work_status_.HARDSTAT_LOOP_COUNT = 0;
    work_status_.HARDSTAT_DOWNLOAD_FLAG = 15;
    work_status_.TalixMode_RecData = work_status_.TalixMode_Now;
    ApplyReplies(transaction);
}

void CommandKZT02001::Stopped(const Class_CommandParameter& transaction) {
    ApplyReplies(transaction);
    // A point count that could not be read counts as nothing recorded.
    if (work_status_.HARDSTAT_REC_POINT().value_or(0) <= 0)
        ui_.ShowMessage(Lang().LANG_0044());
    else
        StartJob(JobDownload);
}

void CommandKZT02001::Downloaded(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    // The records are decoded with the snapshot taken when the download began, falling back to the
    // work record when there is none. The snapshot is then cleared.
    const Class_HardStatus source = download_status_ ? *download_status_ : work_status_;
    download_status_.reset();
    std::unique_ptr<Class_AllData> data;
    std::optional<DownloadedRecords> records =
        CollectDownloadRecords(transaction, source.HARDSTAT_REC_POINT().value_or(0));
    if (records) {
        PutInChronologicalOrder(*records, source.HARDSTAT_LOOP_COUNT.value_or(0),
                                source.HARDSTAT_REC_MEMORY_POINTER.value_or(0),
                                source.HARDSTAT_MODEL.REC_MAX_POINT());
        FillSensorData(*records, *sensor_data_);
        data = source.GetAllData(*sensor_data_, source.TalixMode_RecData);
    }
    // When no records could be collected or GetAllData returned null, the download fails with a
    // message and the mark is not set.
    if (!data) {
        ui_.ProgressEnd();
        ui_.ShowMessage(Lang().LANG_0045());
        return;
    }
    // The data set gets its own deep copy of the status, so later changes to the work record do
    // not reach it.
    data->setHardStatus(std::make_shared<Class_HardStatus>(source.GetDeepCopy()));
    source.AlarmCheck(*data);
    const bool handedOver = ui_.OpenDataWindow(std::move(data));
    ui_.ProgressEnd();
    // The logger's data count as downloaded only once a window holds them.
    if (!handedOver) {
        ui_.ShowMessage(Lang().LANG_0045());
        return;
    }
    StartJob(JobDownloadedMark);
}

void CommandKZT02001::Confirmed(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    ui_.ShowMessage(Lang().LANG_0101());
    ApplyReplies(transaction);
}

void CommandKZT02001::Marked(const Class_CommandParameter& transaction) {
    channel_.Port_Close();
    // Without a "48" in the first reply, the mark is not recorded locally. With it, download flag
    // 16 is published.
    if (transaction.Count() < 0 || !transaction.Items(0).InCommand_STR.contains(QLatin1String("48"))) return;
    work_status_.HARDSTAT_DOWNLOAD_FLAG = 16;
    host_.PublishStatus(work_status_);
}

void CommandKZT02001::Sample(const Class_CommandParameter& transaction) {
    std::optional<std::int32_t> first;
    std::optional<std::int32_t> second;
    for (int i = 0; i <= transaction.Count(); ++i) {
        const Class_CommOneParameter& item = transaction.Items(i);
        if (item.OutComNumber == QLatin1String("31")) first = RealTimeValue(item.InCommand_STR);
        if (item.OutComNumber == QLatin1String("32")) second = RealTimeValue(item.InCommand_STR);
    }
    // A missing second value becomes 0 below. The sample is passed on only while a real-time
    // measurement runs.
    if (!first) return; // nothing to show: the sample ends silently
    Class_SensorData raw;
    raw.Data1.AddOneData(*first);
    raw.Data2.AddOneData(second.value_or(0));
    std::unique_ptr<Class_AllData> data =
        work_status_.HARDSTAT_MODEL.GetAllData(raw, work_status_.TalixMode_Now);
    if (!data) return;
    data->RecDate.AddOneData(clock_.NowDayNumber());
    data->DataType.AddOneData(0);
    data->setHardStatus(std::make_shared<Class_HardStatus>(work_status_.GetDeepCopy()));
    if (realtime_ && realtime_->IsRealTimeRunning()) realtime_->DataAdd_(std::move(data));
}

} // namespace talix
