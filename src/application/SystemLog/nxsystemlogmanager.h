#pragma once

#include <QObject>

#include <log4cplus/logger.h>

class QThread;

namespace Nx {
class NxEventLog;
}

namespace NxSystemLog {

class NxWriterLogCond;
class NxWriterLogRotate;

// Lives in the log thread and hands every log line to the per-recording log and then to
// the rotating log; at the stop it asks both to finish and ends the thread after them.
class NxSystemLogManager : public QObject {
    Q_OBJECT
public:
    NxSystemLogManager(QObject* contextManager, QObject* core, QObject* parent = nullptr);
    ~NxSystemLogManager() override;

    bool event(QEvent* event) override;
    bool ManageLog(Nx::NxEventLog* event);
    void creatLogger();
    void addChild(QObject* child);

    NxWriterLogCond* conditionalWriter() const { return m_cond; }
    NxWriterLogRotate* rotatingWriter() const { return m_rotate; }

public slots:
    void quitLog(QThread* thread);
    void destroyedChild(QObject* child);

private:
    QObject* m_contextManager;
    QObject* m_core;
    NxWriterLogCond* m_cond = nullptr;
    NxWriterLogRotate* m_rotate = nullptr;
    QThread* m_thread = nullptr;
    int m_children = 0;
    log4cplus::Logger m_logger;
};

} // namespace NxSystemLog
