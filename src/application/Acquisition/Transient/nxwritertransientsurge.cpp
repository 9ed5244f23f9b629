/*
 * Follows the files of one capture from request to close, for the derived classes that fill them.
 * writeRecord() enters a path in m_openFiles and queues its requests; the writers' completions
 * come back through the slots, which take the path out again and call checkEndOfFileOperations().
 * A file with a failed write is removed after its close, and its folder too if no file was kept.
 * finished() is emitted when the status is STATUS_WRITING and no path is left.
 */
#include "Acquisition/Transient/nxwritertransientsurge.h"

#include "Common/nxlog.h"
#include "WriterReaderStorage/Writer/nxwriterbinarysuperheader.h"

#include <QFileInfo>

namespace NxAcquisition {

namespace {
constexpr int tc_c_writerTransientSurgePriority = 25;
}

NxWriterTransientSurge::NxWriterTransientSurge(NxWriterTransientType kind, NxConf::NxNominalFreq const& frequency,
                                               NxConf::NxDistributionSystem const& system, int index,
                                               QString const& campaignFolder, short numCampaign,
                                               NxProcessorSrcBase* source, bool measuresOnly, QObject* parent)
    : QObject(parent), NxProcessorSinkBase(source), m_frequency(frequency), m_system(system), m_index(index),
      m_campaignFolder(campaignFolder), m_numCampaign(numCampaign), m_measuresOnly(measuresOnly), m_kind(kind),
      m_logger(NX_LOGGER("NxWriterTransientSurge"))
{
    setProcessorName("NxWriterTransientSurge");
    // Deletion is deferred because errorWriterSlot() still emits a signal after
    // checkEndOfFileOperations() may have raised finished().
    connect(this, &NxWriterTransientSurge::finished, this, &QObject::deleteLater);
    m_status = STATUS_COLLECTING;
}

NxWriterTransientSurge::~NxWriterTransientSurge() = default;

QString NxWriterTransientSurge::captureFolderName(int number)
{
    // Pads to four digits without cutting longer numbers: 7 gives "0007", 12345 stays "12345".
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

void NxWriterTransientSurge::adoptWriter(NxWriterReaderStorage::NxWriterBinarySuperHeader* writer)
{
    using NxWriterReaderStorage::NxWriter;
    // Being a direct child makes the writer reachable for holdRequests() and releaseRequests(),
    // and has it deleted with the capture.
    writer->setParent(this);
    writer->setPriority(tc_c_writerTransientSurgePriority);
    // A writer adopted during a hold joins it, as holdRequests() reached only the children of that
    // moment.
    if (m_held)
        writer->holdRequests();
    connect(writer, &NxWriter::openSync, this, &NxWriterTransientSurge::openSyncSlot);
    connect(writer, &NxWriter::closeSync, this, &NxWriterTransientSurge::closeSyncSlot);
    connect(writer, &NxWriter::writeSync, this, &NxWriterTransientSurge::writeSyncSlot);
    connect(writer, &NxWriter::errorWriter, this, &NxWriterTransientSurge::errorWriterSlot);
    connect(writer, &NxWriter::removeSync, this, &NxWriterTransientSurge::fileGone);
    connect(writer, &NxWriter::removeDirSync, this, &NxWriterTransientSurge::fileGone);
}

void NxWriterTransientSurge::writeRecord(NxWriterReaderStorage::NxWriterBinarySuperHeader* writer, QString const& path,
                                         NxWriterReaderStorage::NxContainerStorage* record, unsigned size,
                                         QString const& suffix)
{
    writer->getHeader().resetHeader();
    writer->setSizePayload(size);
    writer->setMaxNbPayload(1);
    writer->setMagicNumber(suffix);
    // Entered before the requests go out, so the capture cannot finish while this file is still on
    // its way.
    m_openFiles.insert(path, 0);
    m_fileWriters.insert(path, writer);
    // The file's four requests reach the storage thread as one run.
    const NxWriterReaderStorage::NxWriter::RequestBatch batch(writer);
    writer->open(path, writer->getSizeMax(), false, true, false);
    writer->writeHeader(path, record);
    writer->writeData(path, record);
    writer->closeBehindWrites(path);
}

void NxWriterTransientSurge::holdRequests()
{
    m_held = true;
    for (auto* writer :
         findChildren<NxWriterReaderStorage::NxWriterBinarySuperHeader*>(QString(), Qt::FindDirectChildrenOnly))
        writer->holdRequests();
}

void NxWriterTransientSurge::releaseRequests()
{
    m_held = false;
    for (auto* writer :
         findChildren<NxWriterReaderStorage::NxWriterBinarySuperHeader*>(QString(), Qt::FindDirectChildrenOnly))
        writer->releaseRequests();
}

void NxWriterTransientSurge::stop()
{
    // Files already requested are not cancelled: their paths keep the capture alive until they
    // close. With none open, finished() follows at once.
    freeFrames();
    m_status = STATUS_WRITING;
    checkEndOfFileOperations();
}

void NxWriterTransientSurge::checkEndOfFileOperations()
{
    if (m_status != STATUS_WRITING || !m_openFiles.isEmpty())
        return;
    if (!m_cutFolder.isEmpty() && !m_keptAny && !m_fileWriters.isEmpty()) {
        const QString folder = m_cutFolder;
        // Cleared so that the next pass goes on to the end. Until then the folder counts as an
        // open file, which fileGone() takes out whether the removal succeeds or fails.
        m_cutFolder.clear();
        m_openFiles.insert(folder, 0);
        m_removing.insert(folder);
        m_fileWriters.first()->removeEmptyDir(folder);
        return;
    }
    // Set before the signal, so a further call stops at the status test and finished() is not
    // emitted twice.
    m_status = STATUS_DONE;
    emit finished(this);
}

void NxWriterTransientSurge::openSyncSlot(QString path)
{
    emit openSync(path);
}

void NxWriterTransientSurge::writeSyncSlot(QString path)
{
    emit writeSync(path);
}

void NxWriterTransientSurge::closeSyncSlot(QString path)
{
    // A cut file is not announced as closed and does not set m_keptAny; its path stays in
    // m_openFiles until it is removed.
    if (m_cut.contains(path)) {
        removeCutFile(path);
        return;
    }
    m_openFiles.remove(path);
    m_keptAny = true;
    emit closeSync(path);
    checkEndOfFileOperations();
}

void NxWriterTransientSurge::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    using namespace NxWriterReaderStorage;
    if ((code == REMOVE || code == REMOVE_DIR) && m_removing.contains(path)) {
        // Nothing of it reached the card, or the card went with it.
        NX_WARN(m_logger, "cut capture file {} not removed", path);
        fileGone(path);
        return;
    }
    // Only noted here: the file is still open, and its removal waits for the close, successful or
    // not.
    if (code == WRITE || code == WRITE_ROTATE)
        m_cut.insert(path);
    if (code == CLOSE_WRITE && m_cut.contains(path))
        removeCutFile(path);
    else if ((code == OPEN_WRITE || code == CLOSE_WRITE) && !m_removing.contains(path)) {
        m_openFiles.remove(path);
        checkEndOfFileOperations();
    }
    emit errorWriter(path, code, noRoom);
}

void NxWriterTransientSurge::removeCutFile(QString const& path)
{
    m_cut.remove(path);
    // For ".../0001/L1.ctw" this is ".../0001", the folder to remove later if nothing in it was
    // kept.
    m_cutFolder = QFileInfo(path).path();
    NxWriterReaderStorage::NxWriterBinarySuperHeader* writer = m_fileWriters.value(path, nullptr);
    if (!writer) {
        fileGone(path);
        return;
    }
    m_removing.insert(path);
    writer->remove(path);
}

void NxWriterTransientSurge::fileGone(QString const& path)
{
    m_removing.remove(path);
    m_openFiles.remove(path);
    checkEndOfFileOperations();
}

} // namespace NxAcquisition
