#pragma once

#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframesomtype.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace NxAcquisition {

// A raw frame with the aggregated-values record an aggregation processor keeps beside it.
// Processors wrap their own record once with nofreeSom, so every copy is a view of the
// live record and sees it as the processor updates it on the next frame.
class NxFrameSom : public NxFrame {
public:
    NxFrameSom(NxFrameSomType type, void* som, NxFrame const& frame, std::function<void(void*)> deleter);
    // No raw frame yet: frame type 0, no data.
    NxFrameSom(NxFrameSomType type, void* som, std::function<void(void*)> deleter);
    NxFrameSom(NxFrameSomType type, void* som, NxFrameRaw::NxFrameType frameType, void* frameData,
               std::function<void(void*)> somDeleter, std::function<void(void*)> frameDeleter);
    NxFrameSom(NxFrameSom const& other) = default;
    NxFrameSom(NxFrameSom&& other) noexcept;
    NxFrameSom& operator=(NxFrameSom const& other) = default;
    NxFrameSom& operator=(NxFrameSom&& other) noexcept;
    // Replace the raw frame only; the kind and the record stay.
    NxFrameSom& operator=(NxFrame const& frame);
    NxFrameSom& operator=(NxFrame&& frame);
    ~NxFrameSom();

    void swap(NxFrameSom& other);
    static void nofreeSom(void* som);

    NxFrameSomType frameSomType() const { return m_frameSomType; }
    void* som() const { return m_som.get(); }

    // The record as T, which must be of this kind.
    template <typename T> T& convertSomTo()
    {
        checkSomType(T::FRAME_SOM_TYPE);
        return *static_cast<T*>(m_som.get());
    }
    template <typename T> T const& convertSomTo() const
    {
        checkSomType(T::FRAME_SOM_TYPE);
        return *static_cast<T const*>(m_som.get());
    }

private:
    // A record read as another kind's layout would run past it: stop, also in release builds.
    void checkSomType(unsigned int type) const
    {
        if (type != m_frameSomType) {
            std::fputs("Assertion `T::FRAME_SOM_TYPE == m_frameSomType' failed\n", stderr);
            std::abort();
        }
    }

    NxFrameSomType m_frameSomType;
    std::shared_ptr<void> m_som;
};

} // namespace NxAcquisition
