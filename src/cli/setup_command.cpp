/*
 * Runs the setup commands on a connected logger. runSetupCommand parses the options and hands a
 * SetupRun to runOnConnectedLogger. start plans the change from the current status, today's day
 * number and tempMode; a refusal ends the command at once, otherwise it records the plan's request
 * on the application status and runs the plan's job. When the job ends, a failure is reported
 * through the session, checkSetupTaken compares the new status with the plan, and only then is the
 * status printed.
 */
#include "cli/setup_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/device_command.h"
#include "cli/setup_request.h"
#include "cli/status_report.h"
#include "core/app_settings.h"

namespace talix {

namespace {

class SetupRun {
public:
    SetupRun(DeviceSession& session, CliContext& context, const SetupOptions& options)
        : m_session(session), m_context(context), m_options(options) {}

    // The logger is connected and its status read.
    void start(const CliFinish& finish) {
        m_finish = finish;
        ApplicationStatus& app = m_session.app();
        std::variant<SetupPlan, CliResult> planned =
            planSetup(m_options, *app.currentStatus(), m_session.clock().nowDayNumber(), tempMode());
        if (const CliResult* refusal = std::get_if<CliResult>(&planned)) {
            m_finish(*refusal);
            return;
        }
        // Kept because jobEnded checks the logger's new status against the same plan.
        m_plan = std::get<SetupPlan>(std::move(planned));
        app.setRequestStatus(m_plan.request);
        // The callback captures this, so the run must live until the job ends.
        m_session.runJob(m_plan.job, [this](const JobResult& result) { jobEnded(result); });
    }

private:
    void jobEnded(const JobResult& result) {
        if (!result.succeeded()) {
            m_finish(m_session.failureOf(result));
            return;
        }
        const LoggerStatus after = *m_session.app().currentStatus();
        if (const std::optional<CliResult> notTaken = checkSetupTaken(m_plan, after)) {
            m_finish(*notTaken);
            return;
        }
        m_context.out << statusReportText(after);
        m_context.out.flush();
        m_finish(CliResult::success());
    }

    DeviceSession& m_session;
    CliContext& m_context;
    SetupOptions m_options;
    SetupPlan m_plan;
    CliFinish m_finish;
};

} // namespace

CliResult runSetupCommand(SetupCommand command, const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<SetupOptions> options = parseSetupOptions(command, words, context, stop);
    if (!options) return stop;
    return runOnConnectedLogger<SetupRun>(options->device, context, *options);
}

} // namespace talix
