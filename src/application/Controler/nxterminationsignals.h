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
    // The ordered power-off a stop asks for is given this long from the first stop; then the
    // program ends (SIGABRT) with a line on standard error, as a frozen GUI thread would never
    // run it. Within the 120 s a new run gives the NxApp of a killed one.
    static constexpr unsigned POWER_OFF_BOUND_S = 90;

    // Catches the three signals from now on (SIGHUP unless it is ignored); a stop that comes
    // before an instance exists is kept and reported by the instance once the event loop runs.
    // Called first in main. The instance's end gives each signal back what it did before, and
    // ends the power-off's watch.
    static void install(unsigned powerOffBoundSeconds = POWER_OFF_BOUND_S);

    explicit NxTerminationSignals(QObject* parent = nullptr);
    ~NxTerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace NxControler
