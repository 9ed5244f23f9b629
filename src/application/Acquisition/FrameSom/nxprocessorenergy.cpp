/*
 * Turns each accepted power frame into energies and money and pushes one live record with that
 * frame attached. setRequest stores the wanted state, and process acts on it when the next frame
 * arrives: reset clears and marks the counters, start accumulates, pause leaves them alone. The
 * double totals do the summing and the record's floats are their rounded copies, so both are
 * cleared together. Tariff windows and the zone are cached in members, so pricing a frame needs no
 * configuration access.
 */
#include "Acquisition/FrameSom/nxprocessorenergy.h"

#include "Acquisition/FrameSom/nxcalcenergy.h"
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw4.h"

namespace NxAcquisition {

namespace {

const auto processorEnergyLogger = NX_LOGGER("NxProcessorEnergy");

// The frame energies start at the error marker, their flags clear.
void invalidFrameEnergy(NxEnergySom& energy)
{
    for (unsigned g = 0; g < NxEnergySom::GROUPS; ++g)
        NxFrameRaw::fillInvalid(&energy.group[g].value, sizeof energy.group[g].value);
}

} // namespace

// m_som points into this object without owning the record, so copies pushed from it are usable
// only while the processor lives.
NxProcessorEnergy::NxProcessorEnergy(NxProcessorSrcBase* source)
    : NxProcessorSinkBase(source), m_som(FRAME_SOM_ENERGY, &m_record, &NxFrameSom::nofreeSom)
{
    setProcessorName("NxProcessorEnergy");
    clearCounters();
    invalidFrameEnergy(m_frameEnergy);
    readTariffs();
}

NxProcessorEnergy::~NxProcessorEnergy() = default;

// A start after a reset also comes through here, so the caller of setRequest must not hold the
// configuration wrapper then either.
void NxProcessorEnergy::readTariffs()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfEnergy* energy = conf->energy(false);
    m_baseTariff = float(energy->baseTariff());
    for (uint8_t i = 0; i < NxConf::NxConfEnergy::WINDOW_COUNT; ++i)
        m_windows[i] = energy->billingTimeWindow(i);
    NxConf::NxConfDateTime* dateTime = conf->dateTime(false);
    m_zoneLabel = dateTime->timeZone();
    m_daylightSaving = dateTime->daylightSavingTime();
    m_zone = NxTools::NxDateTimeZone(m_zoneLabel, m_daylightSaving);
}

void NxProcessorEnergy::clearCounters()
{
    NxCalcEnergy::reset(m_record.energy);
    NxCalcEnergy::reset(m_record.money);
    NxCalcEnergy::reset(m_energyTotals);
    NxCalcEnergy::reset(m_moneyTotals);
}

void NxProcessorEnergy::setRequest(NxCtx::NxCountingRequest const& request)
{
    // The state being left is remembered until a frame is processed; after a reset it tells
    // process to stamp UtcFirst.
    m_previousState = m_state;
    m_state = request.value;
    if (m_state == NxCtx::NxCountingRequest::START && m_previousState == NxCtx::NxCountingRequest::RESET)
        readTariffs();
}

void NxProcessorEnergy::setHeader(NxFrameRaw::NxFrameHeaderFull const* header)
{
    m_record.header = *header;
}

void NxProcessorEnergy::setHeaderCumulateFlag(NxFrameRaw::NxFrameHeaderFull const* header)
{
    cumulateHeaderFlags(&m_record.header, *header);
}

void NxProcessorEnergy::resetFlag()
{
    for (unsigned i = 0; i < 2; ++i)
        m_record.header.Marking[i] = 0;
    for (unsigned i = 0; i < 11; ++i)
        m_record.header.Flag[i] = 0;
}

bool NxProcessorEnergy::process(NxFrame& frame)
{
    emitUseFrame(frame);
    NxFrameRaw::NxEnergy const* powers = nullptr;
    NxFrameRaw::NxFrameHeaderFull const* header = nullptr;
    Nx::NxTimeSpec time;
    if (frame.frameType() == NxFrameRaw::FRAME_2) {
        auto const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw2>();
        // Seconds the powers stand for: at equal power a 3 s frame carries 3.0 / 0.2 = 15 times
        // the energy of a 0.2 s one.
        m_framePeriod = 0.2f;
        powers = &raw.energy;
        header = &raw.header;
        time = raw.UtcEnd;
    } else if (frame.frameType() == NxFrameRaw::FRAME_4) {
        auto const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw4>();
        m_framePeriod = 3.0f;
        powers = &raw.energy;
        header = &raw.header;
        time = raw.UtcEnd;
    } else {
        // This exit also pairs the use signal above with an unuse signal; state, counters and
        // attached raw frame stay as they were.
        emitUnuseFrame(frame);
        logInvalidFrameType(processorEnergyLogger, frame.frameType());
        return false;
    }
    m_som = frame;

    switch (m_state) {
    // Nothing is added while paused, yet the record still goes out below with the new raw frame
    // and the old counters.
    case NxCtx::NxCountingRequest::PAUSE:
        m_previousState = NxCtx::NxCountingRequest::PAUSE;
        break;
    case NxCtx::NxCountingRequest::RESET:
        clearCounters();
        // Must follow clearCounters, which would wipe what is written into the sums here.
        NxCalcEnergy::errorEnergy(*powers, m_record.energy);
        NxCalcEnergy::errorEnergy(*powers, m_record.money);
        resetFlag();
        setHeader(header);
        m_pendingClear = true;
        break;
    case NxCtx::NxCountingRequest::START: {
        // What the reset frames left in the sums and header flags must not enter the count, so the
        // first started frame clears once more.
        if (m_pendingClear) {
            m_pendingClear = false;
            clearCounters();
            resetFlag();
        }
        NxCalcEnergy::reset(m_frameEnergy);
        NxCalcEnergy::calEnergy(*powers, m_frameEnergy, m_framePeriod);
        NxCalcEnergy::cumulate(m_frameEnergy, m_energyTotals, m_record.energy);
        // One tariff, looked up at the frame's end time, prices the whole frame: a 3 s frame
        // ending 1 s into a new window is charged entirely at that window's tariff.
        const float tariff =
            NxCalcEnergy::findTariff(m_windows.data(), int(m_windows.size()), time, m_baseTariff, m_zone);
        NxCalcEnergy::cumuleMoney(m_frameEnergy, tariff, m_moneyTotals, m_record.money);
        setHeaderCumulateFlag(header);
        // Holds for the first started frame only; moving the previous state on keeps later frames
        // from shifting UtcFirst, which is that frame's end time, not its beginning.
        if (m_previousState == NxCtx::NxCountingRequest::RESET) {
            m_previousState = NxCtx::NxCountingRequest::START;
            m_record.energy.UtcFirst = time;
        }
        m_record.energy.UtcLast = time;
        break;
    }
    default:
        break;
    }

    push(m_som);
    emitUnuseFrame(frame);
    return true;
}

} // namespace NxAcquisition
