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
        ASSERT_TRUE(home_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    QString HomePath() const { return home_.path(); }

private:
    QTemporaryDir home_;
    QByteArray savedConfig_;
};

} // namespace talix
