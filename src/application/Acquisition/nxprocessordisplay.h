#pragma once

#include "nxprocessorsinkbase.h"
#include "nxrealtimedisp.h"

#include <QObject>
#include <array>

namespace NxContainer {
class NxContainer;
class NxLiveDisplayWrite;
} // namespace NxContainer

namespace NxAcquisition {

// Base of the processors that fill the live display of a screen. They fill it only between
// startDisplay() and stopDisplay(), which the measurement thread calls on a screen change.
class NxProcessorDisplay : public QObject, public NxProcessorSinkBase {
    Q_OBJECT
public:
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

public slots:
    void setFlaggingStatus(bool on);

private:
    NxConf::NxRealTimeDisp m_realTimeDisp;
    bool m_displaying = false;
    NxContainer::NxLiveDisplayWrite* m_writer;
    bool m_tenSecFrequency = false;
    bool m_flaggingStatus = false;
};

} // namespace NxAcquisition
