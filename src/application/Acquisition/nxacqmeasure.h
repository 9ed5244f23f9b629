#pragma once

#include "nxcountframe.h"
#include "nxprocessorsrcbase.h"
#include "nxshutdowntype.h"

#include <QList>
#include <QObject>

#include <string>
#include <vector>

class QThread;

namespace NxContainer {
class NxLiveDisplayWrite;
}
namespace NxCtx {
class NxContextMgr;
}

namespace NxAcquisition {

class NxConnectFinished;

// Root of the processor graph, in the measurement thread: wraps every acquired buffer in
// a frame, pushes it, counts the buffer's users and tells the acquisition thread through
// the release pipe when a buffer is free. Buffers of one type are released in the order
// they arrived, since the SoC frees the oldest handed-out buffer of a type. At its end it
// releases what it still holds and stops the acquisition thread.
class NxAcqMeasure : public QObject, public NxProcessorSrcBase {
    Q_OBJECT
public:
    NxAcqMeasure(int fd, NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal,
                 NxCtx::NxContextMgr* manager, QObject* parent = nullptr);
    ~NxAcqMeasure() override;

    void useFrame(NxFrame& frame) override;
    void unuseFrame(NxFrame& frame) override;

public slots:
    void receiveFrame(void* pt, int type);
    void quitAcqMeasure(QThread* thread, NxControler::NxShutdownType type);
    void destroyedChild(QObject* object);

private:
    bool writeMessage(uint32_t quit, uint16_t type);
    void releaseDone(NxFrameRaw::NxFrameType type);
    static void logLine(int level, std::string const& line);

    int m_fd;
    NxContainer::NxLiveDisplayWrite* m_screen;
    NxContainer::NxLiveDisplayWrite* m_signal;
    NxCtx::NxContextMgr* m_manager;
    // Buffers with users, or done but waiting for an older one of their type.
    QList<NxCountFrame> m_inUse;
    std::vector<NxConnectFinished*> m_childWorkers;
    QThread* m_thread = nullptr;
};

} // namespace NxAcquisition
