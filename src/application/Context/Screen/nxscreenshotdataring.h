#pragma once

#include "Common/nxdisplayid.h"
#include "Context/Screen/nxscreenshotdata.h"

#include <QMutex>

#include <array>
#include <cstdint>

namespace NxCtx {

// The last captures of one screen, at most five in six slots: the boundary slot, just
// before the oldest capture, never holds one, so the ring is empty when the newest index
// meets it. The mutex guards the indices, the slots' time stamps and the display; the
// pixels are written only between saves and read only during one.
class NxScreenshotDataRing {
public:
    static constexpr int16_t SLOTS = 6;

    NxScreenshotDataRing();

    // Every slot emptied, display "None", both indices 0.
    void reset();
    bool isEmpty() const;
    // The next slot becomes the newest with that time; when the ring was full the oldest
    // capture goes. Returns the new slot's pixels.
    uint32_t* incrementImageIndex(Nx::NxTimeSpec const& time);
    // Drops the newest capture, when there is one.
    void removeLastImage();
    // The newest capture's time; the default time when empty.
    Nx::NxTimeSpec getTimeSpec() const;
    // The time of slot 0 to 5; the default time for any other index.
    Nx::NxTimeSpec getTimeSpec(int index) const;
    uint32_t* getScreenshot() const { return m_slots[std::size_t(m_newest)].getScreenshot(); }
    NxView::NxDisp::NxDisplayId getDisplayId() const;
    void setDisplayId(NxView::NxDisp::NxDisplayId id);
    int16_t getLatestImageIndex() const;

private:
    mutable QMutex m_mutex;
    NxView::NxDisp::NxDisplayId m_displayId = NxView::NxDisp::DISPLAY_NONE;
    std::array<NxScreenshotData, SLOTS> m_slots;
    int16_t m_newest = 0;
    int16_t m_boundary = 0;
};

} // namespace NxCtx
