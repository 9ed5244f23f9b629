#pragma once

#include "Context/Screen/nxmessages.h"

#include <QList>

#include <cstdint>

#include <log4cplus/logger.h>

class QTimer;

namespace NxCtx {

class NxContextMgr;

// The photo key, on the front panel and in the header. Held for two seconds it saves the
// screens of the last refreshes to the card; released earlier it opens the photo browser.
// Messages that come while a snapshot is taken wait until it is over, so that no picture
// holds them. Owned by the context manager, GUI thread.
class NxPhotoKey {
public:
    explicit NxPhotoKey(NxContextMgr& manager);

    // 0 idle, 1 held, 2 saving.
    int32_t state() const { return m_state; }

    void pressed();
    void released();
    void headerPressed();
    void headerReleased();
    // The hold is over: the save starts, or fails without a usable card.
    bool request();
    // The save is over (or abandoned): the key's button goes back, held messages are shown.
    void ending();
    // True when the message waits for the end of a snapshot.
    bool hold(NxMessages const& message);
    int heldCount() const { return m_held.size(); }

private:
    void showHeld();

    NxContextMgr& m_manager;
    log4cplus::Logger m_logger;
    QTimer* m_timer;
    int32_t m_state = 0;
    QList<NxMessages> m_held;
};

} // namespace NxCtx
