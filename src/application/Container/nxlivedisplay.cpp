/*
 * Passes containers from a writer to a reader through owned slots. The writer fills its container
 * and swaps it into the middle slot; the reader swaps the middle one in, and a container already
 * displayed moves on to the displayed slot, where it can be borrowed and given back. The mutex
 * covers the swaps and that borrowing.
 */
#include "Container/nxlivedisplay.h"

#include "Common/nxlog.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Container/Energy/nxcontenergy.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/Waveform/nxcontwaveminmax.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Container/nxcontainer.h"

namespace NxContainer {

NxLiveDisplay::NxLiveDisplay(QObject* parent) : NxLiveDisplayRead(parent), m_logger(NX_LOGGER("NxLiveDisplay")) {}

// A container taken with getDisplayedContainer() and not given back is in no slot and is not freed
// here.
NxLiveDisplay::~NxLiveDisplay()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    delete m_writer;
    delete m_middle;
    delete m_reader;
    delete m_displayed;
}

// The caller owns the result, which is null for an identifier without a container.
NxContainer* NxLiveDisplay::makeContainer(NxView::NxDisp::NxDisplayId id)
{
    using namespace NxView::NxDisp;
    switch (id) {
    case DISPLAY_CONF_ALARM:
        return new NxContAlarmValid;
    case DISPLAY_CONF_TREND_MEASURES:
        return new NxContTrendValid;
    case DISPLAY_ENERGY:
        return new NxContEnergy;
    case DISPLAY_HARMONIC:
        return new NxContHarmonic;
    case DISPLAY_MSV:
        return new NxContMsv;
    case DISPLAY_POWER:
        return new NxContPower;
    case DISPLAY_SIGNAGE:
        return new NxContSig;
    case DISPLAY_WAVEFORM_FRESNEL:
        return new NxContWaveFresnel;
    case DISPLAY_WAVEFORM_MIN_MAX:
        return new NxContWaveMinMax;
    case DISPLAY_WAVEFORM:
        return new NxContWaveRmsThdCf;
    case DISPLAY_WAVEFORM_SUMMARY:
        return new NxContWaveSummary;
    default:
        return nullptr;
    }
}

NxContainer* NxLiveDisplay::GetWriteContainer()
{
    return m_writer;
}

// Frees the previous writer container, so pointers obtained from GetWriteContainer() before this
// call dangle. An unsupported id leaves the slot empty.
NxContainer* NxLiveDisplay::AddWriterContainer(NxView::NxDisp::NxDisplayId id)
{
    NxContainer* made = makeContainer(id);
    delete m_writer;
    m_writer = made;
    return m_writer;
}

void NxLiveDisplay::SwapWriterContainer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping an empty writer slot would hand a null container to the reader as new.
    if (!m_writer) {
        NX_WARN(m_logger, "writer swap without a container, ignored");
        return;
    }
    // The middle container is about to be reused by the writer and must not keep its old time.
    if (m_middle)
        m_middle->setTimestamp(Nx::DEFAULT_TIME);
    m_writer->setNewData();
    // The writer may get null here, as on the first swap, and then needs AddWriterContainer()
    // again.
    std::swap(m_writer, m_middle);
}

void NxLiveDisplay::SwapReaderContainer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    NxContainer* outgoing = m_reader;
    // With R displayed in the reader, D in the displayed slot and M in the middle, the result is
    // reader M, displayed R, middle D.
    if (m_reader && m_reader->alreadyDisplayed()) {
        outgoing = m_displayed;
        m_displayed = m_reader;
    }
    m_reader = m_middle;
    m_middle = outgoing;
    // Without a new writer swap, the next reader swap brings this container back as DISCARDED, not
    // NEW.
    if (outgoing)
        outgoing->setDiscardedData();
}

NxContainer* NxLiveDisplay::GetReaderContainer()
{
    return m_reader;
}

// Ownership passes to the caller until giveBackDisplayedContainer().
NxContainer* NxLiveDisplay::getDisplayedContainer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    NxContainer* taken = m_displayed;
    m_displayed = nullptr;
    return taken;
}

bool NxLiveDisplay::noticeDisplayedContainer(NxView::NxDisp::NxDisplayId* type, bool* displayed, Nx::NxTimeSpec* time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_displayed)
        return false;
    *type = m_displayed->type();
    *displayed = m_displayed->alreadyDisplayed();
    *time = m_displayed->getTimestamp();
    // A second notice of the same container therefore reports displayed as false.
    m_displayed->setDiscardedData();
    return true;
}

void NxLiveDisplay::giveBackDisplayedContainer(NxContainer* container)
{
    if (!container)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_displayed) {
        m_displayed = container;
        return;
    }
    // The slot was refilled in the meantime, so the older container is dropped.
    delete container;
}

NxContainer* NxLiveDisplay::displayedContainer()
{
    return m_displayed;
}

} // namespace NxContainer
