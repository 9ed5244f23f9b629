#pragma once

#include <QObject>

class QSocketNotifier;

namespace NxControler {

// SIGTERM, SIGINT and SIGHUP turned into a signal of the GUI thread, so that stopping the
// program on a PC runs the instrument's ordered power-off. A SIGHUP ignored when the handlers
// come (nohup) stays ignored. One instance per process.
class NxTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the three signals from now on (SIGHUP unless it is ignored); a stop that comes
    // before an instance exists is kept and reported by the instance once the event loop runs.
    // Called first in main. The instance's end gives each signal back what it did before.
    static void install();

    explicit NxTerminationSignals(QObject* parent = nullptr);
    ~NxTerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace NxControler
