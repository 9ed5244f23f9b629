#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace NxTest {

// Stand-ins for the outside programs of the board manager's network side, for the
// lifetime of the object: the Wi-Fi module's coexistence script under the instrument
// root (NX_ROOT must be set first, e.g. by NxTest::InstrumentRoot) and a "pidof" put
// first on PATH.
class NetworkStandIns {
public:
    NetworkStandIns();
    ~NetworkStandIns();
    NetworkStandIns(const NetworkStandIns&) = delete;
    NetworkStandIns& operator=(const NetworkStandIns&) = delete;

    bool isReady() const { return m_ready; }

    // The modes the coexistence script was started with, oldest first.
    QStringList coexModes() const;
    // How many runs reached their end.
    int coexRunsEnded() const;
    // From now on each run waits, after recording its mode, until released once.
    bool holdCoexScript();
    // Lets one waiting (or the next) run end.
    bool releaseCoexScript();
    // Removes the script: the next start fails.
    bool removeCoexScript();

    // Exit code of "pidof <name>"; 1 (none running) unless set.
    bool setPidofExit(const QString& name, int code);

private:
    QTemporaryDir m_bin;
    QString m_scriptDir;
    QByteArray m_previousPath;
    int m_holdFd = -1;
    bool m_ready = false;
};

} // namespace NxTest
