#pragma once

#include "Context/Device/nxbatterystatus.h"

namespace NxCtx {

class NxContextMgr;

// The global warnings that follow the instrument's devices: the SD card (absent, write
// protected, full; an error clears with a new card), the current sensors' supply, the battery
// and the clock. Owned by the context manager, which shows and counts them.
class NxDeviceWarnings {
public:
    explicit NxDeviceWarnings(NxContextMgr& manager) : m_manager(manager) {}

    void sdCard(bool mounted);
    // The card's full warning goes once the card has room again (files removed, a cut capture
    // given back): true when it went. Nothing while the card is still full.
    bool sdCardRoomAgain();
    // A start's judgement of the card's room, the one of its announcement: a card filled by
    // other files since then is full, and its warning is listed; one with room again loses it.
    // False when the card cannot hold a start. A card absent or write protected is left to
    // its own warnings (the full one goes only with room).
    bool sdCardHoldsStart();
    void sensors(bool ok);
    void battery(BatteryStatus status);
    void dateTimeError();

private:
    NxContextMgr& m_manager;
};

} // namespace NxCtx
