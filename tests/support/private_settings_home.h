#pragma once
// Gives each test an empty settings store of its own: the configuration folder
// points at a fresh temporary folder for the length of the test.
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talix {

class PrivateSettingsHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

    QString homePath() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_savedConfig;
};

} // namespace talix
