#pragma once
// The device commands in-process against the simulated logger on its
// pseudo-terminal (--demo), with the real serial port code and Qt's timers: the
// logger, the PC clock the command and the logger share, and the lines the
// logger received.
#include "cli_test_support.h"

#include "core/day_time.h"
#include "sim/simulated_adapter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace talix::test {

inline const double kNow = makeDayNumber(2024, 6, 11, 12, 0, 30);

class CliDeviceTest : public ::testing::Test {
public:
    // A logger behind --demo, plugged in: the demo recording, or a new logger.
    sim::SimulatedAdapter& startLogger(
        bool demo, std::function<double()> clock = [] { return kNow; }) {
        sim::SimOptions options;
        options.demo = demo;
        m_clock = std::move(clock);
        m_lines.clear();
        m_logger.reset();
        m_logger = std::make_unique<sim::SimulatedAdapter>(options, m_clock);
        QObject::connect(&m_logger->server(), &sim::PtyServer::lineReceived, m_logger.get(),
                         [this](const QByteArray& line) { m_lines << QString::fromLatin1(line); });
        m_logger->plugIn();
        return *m_logger;
    }
    CliRun runDemo(const QStringList& words, bool terminal = false) {
        return runCli(words, [this, terminal](CliContext& context) {
            context.demoLogger = m_logger.get();
            context.pcClock = m_clock;
            context.errIsTerminal = terminal;
        });
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    const QStringList& lines() const { return m_lines; }

private:
    QTemporaryDir m_folder;
    std::function<double()> m_clock;
    std::unique_ptr<sim::SimulatedAdapter> m_logger;
    QStringList m_lines;
};

// The failure is one line on standard error, holding part.
inline void expectOneLineFailure(const CliRun& run, int code, const QString& part) {
    EXPECT_EQ(run.code, code);
    ASSERT_EQ(run.errLines().size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
}

} // namespace talix::test
