/*
 * Collects the Frame14 and Frame15 of one surge capture and writes one folder per surge block from
 * them. process keeps the first frame of each type that bears the capture's number; once both are
 * held it measures the pulses, copies the records into its own buffers, gives the frames back and
 * starts the files. The order matters: the buffers must be filled before the frames go, and the
 * status leaves STATUS_COLLECTING as writing starts, so later frames are ignored.
 */
#include "Acquisition/Transient/nxwritersurge.h"

#include "Acquisition/Transient/nxtransientframe.h"
#include "Common/nxlog.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"

#include <cstring>

namespace NxAcquisition {

namespace {
// Bytes copied from the start of either frame to head each record.
constexpr unsigned tc_c_writerSurgeHead = 20;
// Bytes of channel data taken from each Frame14 block, after the characteristic.
constexpr unsigned tc_c_writerSurgeChannels = 80;
} // namespace

NxWriterSurge::NxWriterSurge(NxConf::NxNominalFreq const& frequency, NxConf::NxDistributionSystem const& system,
                             int index, QString const& campaignFolder, int numCampaign, NxProcessorSrcBase* source,
                             bool measuresOnly, QObject* parent)
    : NxWriterTransientSurge(WRITER_SURGE, frequency, system, index, campaignFolder, short(numCampaign), source,
                             measuresOnly, parent),
      m_surgeLogger(NX_LOGGER("NxWriterSurge"))
{
    setProcessorName("NxWriterSurge");
    init();
}

NxWriterSurge::~NxWriterSurge()
{
    // A capture that ends with only one frame of the pair still holds it, and its use must be
    // given back to the source.
    freeFrames();
}

void NxWriterSurge::init()
{
    using namespace NxTools::NxBinaryFiles;
    m_waveLayout.init(SurgeWaveform, m_system);
    m_measLayout.init(SurgeMeasure, m_system);
    // The number of surges is known only when a frame arrives, so each entry gets its two writers
    // now, even if it stays unused.
    for (NxContainersAndWriters& surge : m_surges) {
        surge.characWriter = new NxWriterReaderStorage::NxWriterBinarySuperHeader();
        surge.samplesWriter = new NxWriterReaderStorage::NxWriterBinarySuperHeader();
        adoptWriter(surge.characWriter);
        adoptWriter(surge.samplesWriter);
    }
}

bool NxWriterSurge::process(NxFrame& frame)
{
    if (m_status != STATUS_COLLECTING)
        return true;
    // The use is announced before any test, so each way out has to balance it: a refused frame is
    // given back at once, a kept one in freeFrames.
    emitUseFrame(frame);
    if (frame.frameType() != NxFrameRaw::FRAME_14 && frame.frameType() != NxFrameRaw::FRAME_15) {
        emitUnuseFrame(frame);
        NxTransientFrame::logError(m_surgeLogger, fmt::format("func {},thread ID {} Frame {} unexpected", Q_FUNC_INFO,
                                                              NxTransientFrame::threadId(), int(frame.frameType())));
        return false;
    }
    if (!saveFrame(frame))
        emitUnuseFrame(frame);
    if (!allFramesAcquired())
        return true;
    std::array<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas, 4> characs;
    auto const& f14 = m_frame14.convertTo<NxFrameRaw::NxFrameRaw14>();
    auto const& f15 = m_frame15.convertTo<NxFrameRaw::NxFrameRaw15>();
    // The board's own characteristics are the starting point; the measurement replaces the peak,
    // front and width only in the blocks where it succeeds.
    for (unsigned b = 0; b < NxFrameRaw::NxFrameRaw14::BLOCKS; ++b)
        characs[b] = f14.block[b].SurgeCharac;
    m_window.getPulseMeasInAllBlocks(f14, f15, characs);
    copyFrameToContainer(characs);
    // f14 and f15 refer to data of the held frames, so nothing may use them from here on;
    // writeFiles needs only the buffers.
    freeFrames();
    if (!writeFiles()) {
        NxTransientFrame::logError(m_surgeLogger, fmt::format("func {},thread ID {} ERROR write files", Q_FUNC_INFO,
                                                              NxTransientFrame::threadId()));
        return false;
    }
    return true;
}

bool NxWriterSurge::saveFrame(NxFrame& frame)
{
    // The cast brings the signed capture number back to the frame's unsigned form: a stored -1
    // matches 65535.
    if (NxTransientFrame::number(frame) != uint16_t(m_numCampaign))
        return false;
    NxFrame& slot = frame.frameType() == NxFrameRaw::FRAME_14 ? m_frame14 : m_frame15;
    // A second frame of the same type is refused, so the first one stays and its use count remains
    // balanced.
    if (!slot.isNull())
        return false;
    slot = frame;
    // Whichever frame of the pair comes first sets the count; the second does not change it.
    if (m_nbSurge < 0)
        m_nbSurge = NxTransientFrame::surgeCount(frame);
    return true;
}

bool NxWriterSurge::allFramesAcquired()
{
    return !m_frame14.isNull() && !m_frame15.isNull();
}

void NxWriterSurge::copyFrameToContainer(std::array<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas, 4> const& characs)
{
    auto const* f14 = static_cast<unsigned char const*>(m_frame14.data());
    auto const* f15 = static_cast<unsigned char const*>(m_frame15.data());
    const unsigned characSize = m_measLayout.getAllSize();
    const unsigned samplesSize = m_waveLayout.getAllSize();
    for (int b = 0; b < getNbSurge(); ++b) {
        NxContainersAndWriters& surge = m_surges[size_t(b)];
        surge.charac.deAllocData();
        surge.charac.allocData(characSize);
        surge.charac.append(f14, tc_c_writerSurgeHead);
        // The characteristic comes from characs and not from the frame, so that the record carries
        // the measured front and width.
        surge.charac.append(reinterpret_cast<unsigned char const*>(&characs[size_t(b)]), sizeof characs[0]);
        // Blocks are 108 bytes apart: for b = 2 the copy starts at byte 272.
        surge.charac.append(f14 + 56 + 108 * b, tc_c_writerSurgeChannels);
        surge.charac.setSizeToRead(characSize);
        surge.samples.deAllocData();
        surge.samples.allocData(samplesSize);
        surge.samples.append(f15, tc_c_writerSurgeHead);
        // Frame15 blocks follow one another from byte 28, each copied whole.
        surge.samples.append(f15 + 28 + sizeof(NxFrameRaw::NxFrameRawSurge) * unsigned(b),
                             sizeof(NxFrameRaw::NxFrameRawSurge));
        surge.samples.setSizeToRead(samplesSize);
    }
}

void NxWriterSurge::freeFrames()
{
    // Clearing the slot after giving the frame back makes a second call, such as the destructor's,
    // do nothing.
    for (NxFrame* held : {&m_frame14, &m_frame15})
        if (!held->isNull()) {
            emitUnuseFrame(*held);
            *held = o_g_frameNull;
        }
}

bool NxWriterSurge::writeFiles()
{
    if (m_status != STATUS_COLLECTING)
        return true;
    // Set before the count is looked at, so a capture with no surge also stops collecting and
    // succeeds without files.
    m_status = STATUS_WRITING;
    if (getNbSurge() <= 0)
        return true;
    // The capture's files reach the storage manager in one announcement.
    const NxWriterReaderStorage::NxStorageAnnouncements together;
    for (int b = 0; b < getNbSurge(); ++b) {
        // Each block takes its own number after m_index: with m_index 4, blocks 0 and 1 become 5
        // and 6. The same name serves for the folder and its files.
        const QString number = captureFolderName(m_index + b + 1);
        const QString folder = m_campaignFolder + number;
        if (m_fs.mkdir(folder, 0775) != 0) {
            NxTransientFrame::logError(m_surgeLogger,
                                       fmt::format("func {},thread ID {} ERROR create directory {}", Q_FUNC_INFO,
                                                   NxTransientFrame::threadId(), folder.toStdString()));
            // The first failure ends the loop; records of earlier blocks have already been handed
            // to their writers.
            emit errorWriter(folder, NxWriterReaderStorage::MKDIR_FAILED);
            return false;
        }
        NxContainersAndWriters& surge = m_surges[size_t(b)];
        writeRecord(surge.characWriter, folder + "/" + number + QStringLiteral(".stc"), &surge.charac,
                    m_measLayout.getAllSize(), QStringLiteral(".stc"));
        // With measures only, the samples are still copied to their buffer but no .stw file is
        // written.
        if (!m_measuresOnly)
            writeRecord(surge.samplesWriter, folder + "/" + number + QStringLiteral(".stw"), &surge.samples,
                        m_waveLayout.getAllSize(), QStringLiteral(".stw"));
    }
    return true;
}

} // namespace NxAcquisition
