#pragma once

#include "../FrameRaw/nxframe.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxrealtimedisp.h"

#include <QObject>
#include <array>
#include <cstring>

namespace NxContainer {
class NxContainer;
class NxLiveDisplayWrite;
} // namespace NxContainer

namespace NxFrameRaw {
struct NxAUV;
struct NxFrameHeaderFull;
} // namespace NxFrameRaw

namespace NxAcquisition {

// Base of the processors that fill the live display of a screen. They fill it only between
// startDisplay() and stopDisplay(), which the measurement thread calls on a screen change.
class NxProcessorDisplay : public QObject, public NxProcessorSinkBase {
    Q_OBJECT
public:
    static constexpr unsigned AUV_COUNT = 11;
    static constexpr unsigned NINE_COUNT = 9;

    // Reads the real-time display settings under the configuration lock: do not build one
    // while holding the configuration wrapper.
    NxProcessorDisplay(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorDisplay() override;

    virtual void stopDisplay();
    virtual void startDisplay();
    // Stores flags[i] (cut to 16 bits) in channel i when flagging is on, 0 otherwise.
    virtual void setFlaggingContainer(std::array<unsigned int, 11> const& flags, NxContainer::NxContainer* container);

    bool displaying() const { return m_displaying; }
    NxContainer::NxLiveDisplayWrite* liveDisplay() const { return m_writer; }

    void setRealTimeDisp(NxConf::NxRealTimeDisp value) { m_realTimeDisp = value; }
    NxConf::NxRealTimeDisp realTimeDisp() const { return m_realTimeDisp; }
    void setTenSecFrequency(bool on) { m_tenSecFrequency = on; }
    bool tenSecFrequency() const { return m_tenSecFrequency; }
    bool flaggingStatus() const { return m_flaggingStatus; }

    // Channel of element k of an 11-value block (A1, A2, A3, AN, U1, U2, U3, V1, V2, V3, VN)
    // and of a nine-value block (the same without the neutrals).
    static NxContainer::ChannelIndex auvChannel(unsigned k);
    static NxContainer::ChannelIndex nineChannel(unsigned k);

    // The 11 flag words of a full header, in channel order.
    static std::array<unsigned int, 11> headerFlags(NxFrameRaw::NxFrameHeaderFull const& header);

    // The later of two stamps; `preferred` on a tie or when they do not compare.
    static Nx::NxTimeSpec laterTime(Nx::NxTimeSpec const& preferred, Nx::NxTimeSpec const& other);

    // Frames are packed: their floats are read by byte offset, never through a pointer to a
    // packed member.
    static float floatAt(void const* record, unsigned offset)
    {
        float value;
        std::memcpy(&value, static_cast<unsigned char const*>(record) + offset, sizeof value);
        return value;
    }
    static Nx::NxTimeSpec timeAt(void const* record, unsigned offset)
    {
        Nx::NxTimeSpec value;
        std::memcpy(&value, static_cast<unsigned char const*>(record) + offset, sizeof value);
        return value;
    }

    // Copies the 11-value block at `offset` of a record into one quantity of a container.
    template <typename C>
    static void copyAuv(void const* record, unsigned offset, C* container,
                        void (C::*setter)(NxContainer::ChannelIndex, float))
    {
        for (unsigned k = 0; k < AUV_COUNT; ++k)
            (container->*setter)(auvChannel(k), floatAt(record, offset + unsigned(sizeof(float)) * k));
    }
    template <typename C>
    static void copyNine(void const* record, unsigned offset, C* container,
                         void (C::*setter)(NxContainer::ChannelIndex, float))
    {
        for (unsigned k = 0; k < NINE_COUNT; ++k)
            (container->*setter)(nineChannel(k), floatAt(record, offset + unsigned(sizeof(float)) * k));
    }

public slots:
    void setFlaggingStatus(bool on);

protected:
    // While displaying, the writer's container, replaced by a new one of `type` when missing
    // or of another family; null when stopped or without a writer.
    NxContainer::NxContainer* writerContainer(NxView::NxDisp::NxDisplayId type);
    // Hands the filled writer container to the screen side.
    void publish();

    // Keeps `frame` (already reported used) in `slot`, releasing what the slot held.
    template <typename F> void hold(F& slot, F const& frame)
    {
        release(slot);
        slot = frame;
    }
    // Releases and forgets what the slot holds, if anything.
    template <typename F> void release(F& slot)
    {
        if (slot.isNull())
            return;
        emitUnuseFrame(slot);
        slot = o_g_frameNull;
    }

    // Pairing of two kinds of one period. `frame` (already reported used) is of the kind kept
    // in `own` and first releases what `own` held. When `ready` (displaying, the kind's mode, a
    // container at hand) and a partner is held, fill(partner) runs, the container is
    // published, both frames are released and true returned; otherwise `frame` is kept.
    template <typename F, typename Fill> bool pairFrame(F& own, F& partner, F const& frame, bool ready, Fill&& fill)
    {
        release(own);
        if (ready && !partner.isNull()) {
            fill(partner);
            publish();
            F used = frame;
            emitUnuseFrame(used);
            release(partner);
            return true;
        }
        own = frame;
        return false;
    }

private:
    NxConf::NxRealTimeDisp m_realTimeDisp;
    bool m_displaying = false;
    NxContainer::NxLiveDisplayWrite* m_writer;
    bool m_tenSecFrequency = false;
    bool m_flaggingStatus = false;
};

} // namespace NxAcquisition
