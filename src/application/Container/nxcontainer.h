#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxobjectserializer.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxchannelindex.h"

#include <array>
#include <cstdint>

namespace NxContainer {

// Processed measurements handed from a display processor to the screen it serves.
class NxContainer : public NxSerializer::NxObjectSerializer {
public:
    enum DataStatus : int32_t { DISCARDED = 0, NEW = 1, ALREADY_DISPLAYED = 2 };
    static constexpr uint16_t NO_FLAG = 0xFFFF;

    NxContainer();
    ~NxContainer() override;

    int read(QJsonObject const& json) override = 0;
    void write(QJsonObject& json) const override = 0;
    // The base keeps no flags: containers that carry them store the value.
    virtual void setFlag(ChannelIndex channel, unsigned short flag);
    // The display identifier of the screen the container serves.
    virtual NxView::NxDisp::NxDisplayId type() const = 0;

    void setTimestamp(Nx::NxTimeSpec const& time) { m_timestamp = time; }
    Nx::NxTimeSpec getTimestamp() const { return m_timestamp; }

    int32_t dataStatus() const { return m_dataStatus; }
    bool discardedData() const { return m_dataStatus == DISCARDED; }
    bool newData() const { return m_dataStatus == NEW; }
    bool alreadyDisplayed() const { return m_dataStatus == ALREADY_DISPLAYED; }
    void setDiscardedData() { m_dataStatus = DISCARDED; }
    void setNewData() { m_dataStatus = NEW; }
    void setAlreadyDisplayed() { m_dataStatus = ALREADY_DISPLAYED; }

    uint16_t flag(ChannelIndex channel) const { return channel < CHANNEL_COUNT ? m_flags[channel] : NO_FLAG; }

protected:
    void storeFlag(ChannelIndex channel, unsigned short flag) { m_flags[channel] = flag; }

private:
    std::array<uint16_t, CHANNEL_COUNT> m_flags;
    int32_t m_dataStatus = DISCARDED;
    Nx::NxTimeSpec m_timestamp;
};

} // namespace NxContainer
