/*
 * Turns half-cycle frames into the records of one inrush capture file and translates capture times
 * into slot numbers. init fixes the frame type, payload range and slot count that the other
 * methods rely on, so it has to run first. Slot stamps are read at the offsets of the capture's
 * phase, whereas the payload is the same bytes whatever the phase.
 */
#include "Acquisition/Inrush/nxwriterinrushrms.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframeraw1b.h"

#include <cstring>

namespace NxAcquisition {

namespace {

// Half-cycle time stamps of phases 1 to 3 in the half-cycle frame.
constexpr unsigned tc_c_inrushRmsUtc[3] = {3540, 3732, 3924};
constexpr unsigned tc_c_inrushRmsPayloadOffset = 8;

// Any channel other than A2 or A3 counts as the first phase, so the result is always a valid index
// into the three stamp offsets.
int inrushRmsPhase(NxConf::NxCurrentFilter const& channel)
{
    if (channel.value() == NxConf::CURRENT_FILTER_A2)
        return 1;
    if (channel.value() == NxConf::CURRENT_FILTER_A3)
        return 2;
    return 0;
}

} // namespace

NxWriterInrushRMS::NxWriterInrushRMS(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                                     NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                                     QObject* parent)
    : NxWriterInrush(source, programmed, system, frequency, ".icd", NxTools::NxBinaryFiles::InrushMeasure, 1, parent)
{
    setProcessorName("NxWriterInrushRMS");
    m_logger = NX_LOGGER("NxWriterInrushRms");
    init();
}

NxWriterInrushRMS::~NxWriterInrushRMS() = default;

void NxWriterInrushRMS::init()
{
    NxWriterInrush::init();
    m_expectedFrameType = NxFrameRaw::FRAME_1B;
    m_payloadOffset = tc_c_inrushRmsPayloadOffset;
    // Slots are half-cycles, so a count of 10 becomes 20, slots 0 to 19. The doubling applies to
    // what the base init leaves and must follow it.
    m_blocksPerFrame = uint8_t(m_blocksPerFrame * 2);
    m_payloadSize = recordSize();
    resetToRun();
}

Nx::NxTimeSpec NxWriterInrushRMS::slotTime(NxFrame& frame, NxConf::NxCurrentFilter channel, int slot) const
{
    Nx::NxTimeSpec t;
    // Copying the stamp puts no alignment demand on its address. Callers check the frame type
    // first and keep the slot below m_blocksPerFrame.
    std::memcpy(&t,
                static_cast<unsigned char const*>(frame.data()) + tc_c_inrushRmsUtc[inrushRmsPhase(channel)] +
                    sizeof t * unsigned(slot),
                sizeof t);
    return t;
}

bool NxWriterInrushRMS::getStartAndStop(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec& start,
                                        Nx::NxTimeSpec& stop)
{
    if (frame.frameType() != NxFrameRaw::FRAME_1B)
        return false;
    start = slotTime(frame, channel, 0);
    stop = slotTime(frame, channel, m_blocksPerFrame - 1);
    return true;
}

bool NxWriterInrushRMS::getStop(NxFrame& frame, Nx::NxTimeSpec& stop)
{
    if (frame.frameType() != NxFrameRaw::FRAME_1B)
        return false;
    // No phase is given here, so the distribution system goes into the choice instead of one
    // phase's stamp.
    return frame.convertTo<NxFrameRaw::NxFrameRaw1b>().getOldestTimeHcWithoutAn(m_system, m_blocksPerFrame - 1, &stop);
}

void NxWriterInrushRMS::buildFileName(QString const& captureFolder)
{
    m_currentFile = captureFolder + QStringLiteral("RMS") + QStringLiteral(".icd");
}

void NxWriterInrushRMS::setPayloadToContainer(NxFrame& frame, NxWriterReaderStorage::NxContainerStorage& container)
{
    container.append(static_cast<unsigned char const*>(frame.data()) + m_payloadOffset, m_payloadSize);
}

int16_t NxWriterInrushRMS::timeToIndex(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec const& t) const
{
    if (frame.frameType() != NxFrameRaw::FRAME_1B)
        return -1;
    // Stamps are expected in rising order. With slots at 100, 110 and 120, a time of 115 stops at
    // slot 2 and gives 1; 110 also gives 1, because an equal stamp is not later.
    for (int i = 0; i < m_blocksPerFrame; ++i)
        if (slotTime(frame, channel, i) > t)
            return int16_t(i - 1);
    return int16_t(m_blocksPerFrame - 1);
}

int16_t NxWriterInrushRMS::FindIndexRecordStart(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.channel, capture.windowStart);
}

int16_t NxWriterInrushRMS::FindIndexRecordTrigger(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.channel, capture.triggerTime);
}

int16_t NxWriterInrushRMS::FindIndexRecordStop(NxFrame& frame, NxInrushTrig& capture)
{
    return timeToIndex(frame, capture.channel, capture.endTime);
}

} // namespace NxAcquisition
