#pragma once

#include "FrameRaw/nxframetype.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace NxAcquisition {

// One acquired frame: its type and a shared handle on its buffer. The deleter runs once,
// when the last copy goes; acquisition buffers use nofree and return to the SoC through
// the use and release reports of the sinks instead.
class NxFrame {
public:
    NxFrame(NxFrameRaw::NxFrameType type, void* data, std::function<void(void*)> deleter);
    NxFrame(NxFrame const& other) = default;
    NxFrame& operator=(NxFrame const& other) = default;
    ~NxFrame();

    void swap(NxFrame& other);
    static void nofree(void* data);

    NxFrameRaw::NxFrameType frameType() const { return m_frameType; }
    void* data() const { return m_data.get(); }
    bool isNull() const { return m_data.get() == nullptr; }
    long useCount() const { return m_data.use_count(); }

    // The buffer as the raw frame structure T, which must be of the frame's type.
    template <typename T>
    T& convertTo()
    {
        checkType(T::FRAME_TYPE);
        return *static_cast<T*>(m_data.get());
    }
    template <typename T>
    T const& convertTo() const
    {
        checkType(T::FRAME_TYPE);
        return *static_cast<T const*>(m_data.get());
    }

private:
    // Reading a buffer as another frame's layout would run past it: stop, also in release builds.
    void checkType(unsigned int type) const
    {
        if (type != m_frameType) {
            std::fputs("Assertion `T::FRAME_TYPE == m_frameType' failed\n", stderr);
            std::abort();
        }
    }

    NxFrameRaw::NxFrameType m_frameType;
    std::shared_ptr<void> m_data;
};

// Type 26, no buffer: assigned to a kept frame to clear it.
extern const NxFrame o_g_frameNull;

} // namespace NxAcquisition
