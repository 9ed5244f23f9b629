#pragma once

// What the display-processor tests share: a live-display writer that keeps every published
// container, a buffer owner that counts the holds per buffer, and frame builders.
#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplay.h"
#include "Container/nxlivedisplaywrite.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframetype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace NxDisplayTest {

using NxView::NxDisp::NxDisplayId;

// Writer side of a live display: a publication moves the writer's container into
// `published` and leaves the slot empty, as a live display does before its first swaps.
class FakeLiveDisplayWrite : public NxContainer::NxLiveDisplayWrite {
public:
    NxContainer::NxContainer* GetWriteContainer() override { return m_writer.get(); }
    NxContainer::NxContainer* AddWriterContainer(NxDisplayId id) override
    {
        added.push_back(id);
        m_writer.reset(NxContainer::NxLiveDisplay::makeContainer(id));
        return m_writer.get();
    }
    void SwapWriterContainer() override
    {
        ASSERT_TRUE(m_writer) << "published without a container";
        m_writer->setNewData();
        published.push_back(std::move(m_writer));
    }

    // The last published container as its class; null when none or of another class.
    template <typename T> T const* last() const
    {
        return published.empty() ? nullptr : dynamic_cast<T const*>(published.back().get());
    }

    std::vector<std::unique_ptr<NxContainer::NxContainer>> published;
    std::vector<NxDisplayId> added;

private:
    std::unique_ptr<NxContainer::NxContainer> m_writer;
};

// The owner of the buffers: how many holds each buffer has.
class HoldingRoot : public NxAcquisition::NxProcessorSrcBase {
public:
    void useFrame(NxAcquisition::NxFrame& frame) override { ++m_holds[frame.data()]; }
    void unuseFrame(NxAcquisition::NxFrame& frame) override
    {
        if (--m_holds[frame.data()] < 0)
            ADD_FAILURE() << "a buffer released more often than used";
    }
    int holdsOf(void const* data) const
    {
        auto it = m_holds.find(data);
        return it == m_holds.end() ? 0 : it->second;
    }
    // Buffers held at least once.
    int heldBuffers() const
    {
        int n = 0;
        for (auto const& h : m_holds)
            n += h.second > 0 ? 1 : 0;
        return n;
    }

private:
    std::map<void const*, int> m_holds;
};

inline uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void putFloat(void* record, unsigned offset, float value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

inline void putWord(void* record, unsigned offset, uint32_t value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

inline void putTime(void* record, unsigned offset, Nx::NxTimeSpec const& value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// `count` floats from `offset`: base, base + 1, ...
inline void putSeries(void* record, unsigned offset, unsigned count, float base)
{
    for (unsigned k = 0; k < count; ++k)
        putFloat(record, offset + 4 * k, base + float(k));
}

// The 11 flag words of a full header (offset 16): base + i for channel i.
inline void putFlags(void* record, uint32_t base)
{
    for (unsigned i = 0; i < 11; ++i)
        putWord(record, 16 + 4 * i, base + i);
}

template <typename Raw> NxAcquisition::NxFrame frameOf(Raw* raw)
{
    return NxAcquisition::NxFrame(Raw::FRAME_TYPE, raw, &NxAcquisition::NxFrame::nofree);
}

// An aggregated frame: the record beside its raw frame, both owned by the test.
template <typename Record, typename Raw> NxAcquisition::NxFrameSom somOf(Record* record, Raw* raw)
{
    return NxAcquisition::NxFrameSom(Record::FRAME_SOM_TYPE, record, frameOf(raw),
                                     &NxAcquisition::NxFrameSom::nofreeSom);
}

// A configuration in the locator for the processors' constructors.
class DisplayProcessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    HoldingRoot root;
    FakeLiveDisplayWrite live;
};

} // namespace NxDisplayTest
