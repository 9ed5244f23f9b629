/*
 * Gathers the frames of one transient capture and turns them into its measurement and curve files.
 * process() claims each frame, and manageFrame() sorts it: frame 13 and frames marked with this
 * capture's number first, then direct neighbours of a trigger frame already kept. Once
 * allFramesAcquired() holds, m_data rebuilds the records into buffers of this object, the frames
 * go back to their source, and writeFiles() queues the files. m_status lets this happen once;
 * closing and finishing are left to the base class.
 */
#include "Acquisition/Transient/nxwritertransient.h"

#include "Acquisition/Transient/nxtransientframe.h"
#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"

namespace NxAcquisition {

const char* const to_c_nameFileCtw[5] = {"L1", "L2", "L3", "N", "S"};

NxWriterTransient::NxWriterTransient(NxConf::NxNominalFreq const& frequency, NxConf::NxDistributionSystem const& system,
                                     int index, QString const& campaignFolder, short numCampaign, int cyclesBefore,
                                     NxProcessorSrcBase* source, bool measuresOnly, QObject* parent)
    : NxWriterTransientSurge(WRITER_TRANSIENT, frequency, system, index, campaignFolder, numCampaign, source,
                             measuresOnly, parent),
      m_data(system, frequency, cyclesBefore), m_cyclesBefore(cyclesBefore),
      m_transientLogger(NX_LOGGER("NxWriterTransient"))
{
    setProcessorName("NxWriterTransient");
    init();
}

NxWriterTransient::~NxWriterTransient()
{
    // Gives back the frames of a capture destroyed before it was complete. After an earlier
    // freeFrames() the entries are null and nothing is reported twice.
    freeFrames();
}

int NxWriterTransient::maskOf(NxConf::NxDistributionSystem const& system)
{
    // Sample-frame types 0 to 3 carry the lines L1, L2, L3 and N: one curve file each, as the
    // readers expect.
    return system.curveLines();
}

void NxWriterTransient::init()
{
    m_measWriter = new NxWriterReaderStorage::NxWriterBinarySuperHeader();
    adoptWriter(m_measWriter);
    // Each of the four types gets a writer, even one the wiring lacks; m_mask decides which are
    // used. A mask of 7 awaits types 0 to 2 and refuses type 3.
    for (NxTransientRebuildedFrame& entry : m_frames) {
        entry.writer = new NxWriterReaderStorage::NxWriterBinarySuperHeader();
        adoptWriter(entry.writer);
    }
    m_mask = maskOf(m_system);
}

QString NxWriterTransient::captureFolder() const
{
    // m_index counts from 0 and folders from 1, so index 0 gives "0001". No separator is added:
    // m_campaignFolder has to end with one.
    return m_campaignFolder + captureFolderName(m_index + 1);
}

bool NxWriterTransient::process(NxFrame& frame)
{
    if (m_status != STATUS_COLLECTING)
        return true;
    // The claim comes before the frame is judged, so a path below that does not keep the frame has
    // to emit the matching unuse.
    emitUseFrame(frame);
    const int type = int(frame.frameType());
    if (type > int(NxFrameRaw::FRAME_0D) && frame.frameType() != NxFrameRaw::FRAME_13) {
        emitUnuseFrame(frame);
        NxTransientFrame::logError(m_transientLogger, fmt::format("func {},thread ID {} Frame {} unexpected",
                                                                  Q_FUNC_INFO, NxTransientFrame::threadId(), type));
        return false;
    }
    if (!manageFrame(frame))
        emitUnuseFrame(frame);
    if (!allFramesAcquired())
        return true;
    if (!m_data.buildData(m_frame13, m_frames, m_mask, m_measuresOnly)) {
        NxTransientFrame::logError(m_transientLogger, fmt::format("func {},thread ID {} ERROR build data", Q_FUNC_INFO,
                                                                  NxTransientFrame::threadId()));
        // Leaving STATUS_COLLECTING makes process() ignore later frames. The frames already kept
        // stay claimed until stop() or the destructor frees them.
        m_status = STATUS_WRITING;
        emit errorWriter(captureFolder(), NxWriterReaderStorage::WRITE);
        return false;
    }
    // The files are written from the rebuilt buffers, so the source gets its frames back before
    // any card access.
    freeFrames();
    if (!writeFiles()) {
        NxTransientFrame::logError(m_transientLogger, fmt::format("func {},thread ID {} ERROR write files", Q_FUNC_INFO,
                                                                  NxTransientFrame::threadId()));
        return false;
    }
    return true;
}

bool NxWriterTransient::testFrameMarked(NxFrame const& frame) const
{
    return frame.frameType() == NxFrameRaw::FRAME_13 || NxTransientFrame::markerWord(frame) != 0;
}

bool NxWriterTransient::manageFrame(NxFrame& frame)
{
    return testFrameMarked(frame) ? manageFrameMarked(frame) : manageFrameNoMarked(frame);
}

bool NxWriterTransient::manageFrameMarked(NxFrame& frame)
{
    const uint16_t mine = uint16_t(m_numCampaign);
    if (frame.frameType() == NxFrameRaw::FRAME_13) {
        // Frame 13 carries the capture number in its frame number, not in marker slots.
        if (NxTransientFrame::number(frame) != mine)
            return false;
        if (!m_frame13.frame.isNull())
            return false;
        m_frame13.frame = frame;
        return true;
    }
    bool ours = false;
    for (int s = 0; s < NxTransientFrame::SLOTS; ++s) {
        // The empty slot value -1 is tested before the cast: as 16 bits it would read 65535 and
        // match a capture with that number.
        const int32_t c = NxTransientFrame::captureNumber(frame, s);
        ours = ours || (c != -1 && uint16_t(c) == mine);
    }
    // A frame marked for another capture can still be the neighbour of this capture's trigger
    // frame.
    if (!ours)
        return manageFrameNoMarked(frame);
    const int k = int(frame.frameType());
    if (!(m_mask & (1 << k)))
        return false;
    NxTransientRebuildedFrame& entry = m_frames[size_t(k)];
    if (entry.trigger.isNull()) {
        // Frames kept before the trigger frame came are not of this capture.
        for (NxFrame* held : {&entry.before, &entry.after})
            if (!held->isNull())
                emitUnuseFrame(*held);
        entry.reset();
        entry.trigger = frame;
        return true;
    }
    // The same buffer passed in again must not become its own neighbour.
    if (entry.trigger.data() == frame.data())
        return false;
    // A second frame bearing this capture's number is taken as the one after, without comparing
    // frame numbers.
    if (entry.after.isNull()) {
        entry.after = frame;
        return true;
    }
    return false;
}

bool NxWriterTransient::manageFrameNoMarked(NxFrame& frame)
{
    const int k = int(frame.frameType());
    if (k > int(NxFrameRaw::FRAME_0D) || !(m_mask & (1 << k)))
        return false;
    NxTransientRebuildedFrame& entry = m_frames[size_t(k)];
    // Without a trigger frame there is no number to compare with, so even the frame before is
    // accepted only when passed in after the trigger.
    if (entry.trigger.isNull() || entry.trigger.data() == frame.data())
        return false;
    // Frame numbers wrap from 65535 to 0: only the direct neighbours count.
    const uint16_t d = NxTransientFrame::number(entry.trigger);
    const uint16_t e = NxTransientFrame::number(frame);
    // The cast undoes the promotion to int and makes the difference wrap: trigger 0 and frame
    // 65535 give -65535, which is 1 in 16 bits, so that frame is the one before.
    if (uint16_t(d - e) == 1 && entry.before.isNull()) {
        entry.before = frame;
        return true;
    }
    if (uint16_t(e - d) == 1 && entry.after.isNull()) {
        entry.after = frame;
        return true;
    }
    return false;
}

bool NxWriterTransient::allFramesAcquired()
{
    if (m_frame13.frame.isNull())
        return false;
    for (int k = 0; k < 4; ++k)
        if ((m_mask & (1 << k)) && !m_frames[size_t(k)].isComplete())
            return false;
    return true;
}

void NxWriterTransient::freeFrames()
{
    if (!m_frame13.frame.isNull()) {
        emitUnuseFrame(m_frame13.frame);
        m_frame13.frame = o_g_frameNull;
    }
    for (NxTransientRebuildedFrame& entry : m_frames) {
        for (NxFrame* held : {&entry.before, &entry.trigger, &entry.after})
            if (!held->isNull())
                emitUnuseFrame(*held);
        entry.reset();
    }
}

bool NxWriterTransient::writeFiles()
{
    if (m_status != STATUS_COLLECTING)
        return true;
    // Set before the folder is made, so a failed mkdir also ends the collecting and is not tried
    // again by a later frame.
    m_status = STATUS_WRITING;
    const QString folder = captureFolder();
    if (m_fs.mkdir(folder, 0775) != 0) {
        NxTransientFrame::logError(m_transientLogger,
                                   fmt::format("func {},thread ID {} ERROR mkdir directory {}", Q_FUNC_INFO,
                                               NxTransientFrame::threadId(), folder.toStdString()));
        emit errorWriter(folder, NxWriterReaderStorage::MKDIR_FAILED);
        return false;
    }
    // The capture's files reach the storage manager in one announcement.
    const NxWriterReaderStorage::NxStorageAnnouncements together;
    writeRecord(m_measWriter, folder + QStringLiteral("/Measurements.ctc"), &m_frame13.buffer,
                m_data.getToolsMeas().getAllSize(), QStringLiteral(".ctc"));
    if (!m_measuresOnly)
        for (int k = 0; k < 4; ++k) {
            if (!(m_mask & (1 << k)))
                continue;
            NxTransientRebuildedFrame& entry = m_frames[size_t(k)];
            // The neutral curve, type 3, has its own layout and so its own record size.
            const unsigned size =
                k == 3 ? m_data.getToolsWaveNeutral().getAllSize() : m_data.getToolsWave().getAllSize();
            // A buffer that does not have the layout's size holds no full record; its file is left
            // out.
            if (entry.buffer.getSize() != size)
                continue;
            writeRecord(entry.writer, folder + "/" + to_c_nameFileCtw[k] + QStringLiteral(".ctw"), &entry.buffer, size,
                        QStringLiteral(".ctw"));
        }
    return true;
}

} // namespace NxAcquisition
