#pragma once
// What a bench sets up before its application object: a private, empty
// settings and runtime folder (channel kinds and windows read the settings:
// the user's own stay out of the figures) and the offscreen platform unless
// another is chosen. Construct it first in main and keep it to the end.
#include <QTemporaryDir>
#include <QtGlobal>

namespace talix::bench {

class BenchEnvironment {
public:
    BenchEnvironment() {
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_home.path().toUtf8()); // made for the user alone
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_home;
};

} // namespace talix::bench
