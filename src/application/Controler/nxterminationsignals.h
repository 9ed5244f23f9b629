#pragma once

#include <QObject>

class QSocketNotifier;

namespace NxControler {

// SIGTERM, SIGINT and SIGHUP turned into a signal of the GUI thread, so that stopping the
// program on a PC runs the instrument's ordered power-off. One instance per process.
class NxTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the three signals from now on; a stop that comes before an instance exists is
    // kept and reported by the instance once the event loop runs. Called first in main.
    static void install();

    explicit NxTerminationSignals(QObject* parent = nullptr);
    ~NxTerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace NxControler
