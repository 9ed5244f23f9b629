#pragma once

#include "Common/nxtimestamp.h"

#include <cstdint>
#include <memory>

namespace NxCtx {

// One capture of the screen: its time stamp and the 800 x 480 pixels of the frame buffer
// as read (blue, green, red, alpha in memory). The default time means "no capture"; the
// buffer is allocated once with the slot and kept.
class NxScreenshotData {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;
    static constexpr int PIXELS = WIDTH * HEIGHT;

    NxScreenshotData();
    ~NxScreenshotData();
    NxScreenshotData(NxScreenshotData const&) = delete;
    NxScreenshotData& operator=(NxScreenshotData const&) = delete;

    // The pixels are left as they are.
    void reset() { m_time = Nx::DEFAULT_TIME; }
    bool isDefined() const { return m_time != Nx::DEFAULT_TIME; }
    Nx::NxTimeSpec getTimeSpec() const { return m_time; }
    void setTimeSpec(Nx::NxTimeSpec const& time) { m_time = time; }
    uint32_t* getScreenshot() const { return m_pixels.get(); }

private:
    Nx::NxTimeSpec m_time;
    std::unique_ptr<uint32_t[]> m_pixels;
};

} // namespace NxCtx
