/*
 * Pairs a raw frame, held in the base class, with an untyped record whose shared pointer carries
 * its own deleter. Copies share that record, and the last one to go runs the deleter, which does
 * nothing when it is nofreeSom. Assigning a plain frame replaces only the raw part, so a processor
 * can reuse one object for every frame.
 */
#include "Acquisition/FrameSom/nxframesom.h"

namespace NxAcquisition {

namespace {
// An empty std::function would throw when the last reference goes, so the no-op takes its place
// and the caller keeps ownership.
std::shared_ptr<void> ownSom(void* som, std::function<void(void*)> deleter)
{
    return std::shared_ptr<void>(som,
                                 deleter ? std::move(deleter) : std::function<void(void*)>(&NxFrameSom::nofreeSom));
}
} // namespace

NxFrameSom::NxFrameSom(NxFrameSomType type, void* som, NxFrame const& frame, std::function<void(void*)> deleter)
    : NxFrame(frame), m_frameSomType(type), m_som(ownSom(som, std::move(deleter)))
{
}

NxFrameSom::NxFrameSom(NxFrameSomType type, void* som, std::function<void(void*)> deleter)
    : NxFrame(NxFrameRaw::FRAME_0A, nullptr, &NxFrame::nofree), m_frameSomType(type),
      m_som(ownSom(som, std::move(deleter)))
{
}

NxFrameSom::NxFrameSom(NxFrameSomType type, void* som, NxFrameRaw::NxFrameType frameType, void* frameData,
                       std::function<void(void*)> somDeleter, std::function<void(void*)> frameDeleter)
    : NxFrame(frameType, frameData, std::move(frameDeleter)), m_frameSomType(type),
      m_som(ownSom(som, std::move(somDeleter)))
{
}

// The base is copied, since other is an lvalue here. Afterwards other keeps its kind and raw
// frame, but its som() is null.
NxFrameSom::NxFrameSom(NxFrameSom&& other) noexcept
    : NxFrame(other), m_frameSomType(other.m_frameSomType), m_som(std::move(other.m_som))
{
}

NxFrameSom& NxFrameSom::operator=(NxFrameSom&& other) noexcept
{
    if (this != &other) {
        NxFrame::operator=(other);
        m_frameSomType = other.m_frameSomType;
        m_som = std::move(other.m_som);
    }
    return *this;
}

NxFrameSom& NxFrameSom::operator=(NxFrame const& frame)
{
    // The call is qualified because assigning frame to the whole object would pick this operator
    // again and recurse.
    NxFrame::operator=(frame);
    return *this;
}

NxFrameSom& NxFrameSom::operator=(NxFrame&& frame)
{
    NxFrame::operator=(frame);
    return *this;
}

// The record goes before the raw frame.
NxFrameSom::~NxFrameSom()
{
    m_som.reset();
}

void NxFrameSom::swap(NxFrameSom& other)
{
    NxFrame::swap(other);
    std::swap(m_frameSomType, other.m_frameSomType);
    m_som.swap(other.m_som);
}

void NxFrameSom::nofreeSom(void* som)
{
    (void)som;
}

} // namespace NxAcquisition
