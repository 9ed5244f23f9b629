/*
 * Deletes queued files and directories one at a time through a storage writer. A start hands over
 * the first path; each completion slot announces what was removed and then takes the next path, so
 * the queue drains itself until it is empty, while a failure drops whatever is left. Queue and
 * state share one mutex, released before each signal is emitted because it is not recursive and a
 * receiver may call back in.
 */
#include "Campaign/nxcampaignremover.h"

#include "Common/nxlog.h"
#include "nxhostpath.h"

#include <QFileInfo>

namespace NxCamp {

NxCampaignRemover::NxCampaignRemover()
    : QObject(nullptr), m_writer(new NxWriterReaderStorage::NxWriter(2, true, false, nullptr)),
      m_logger(NX_LOGGER("NxCampaignRemover"))
{
    // Lets the state travel through queued connections, which need the type registered.
    qRegisterMetaType<NxCamp::CampaignRemoverState>("NxCamp::CampaignRemoverState");
    m_writer->setPriority(2);
    connect(m_writer, &NxWriterReaderStorage::NxWriter::removeDirSync, this, &NxCampaignRemover::directoryRemovedSlot);
    connect(m_writer, &NxWriterReaderStorage::NxWriter::removeSync, this, &NxCampaignRemover::fileRemovedSlot);
    connect(m_writer, &NxWriterReaderStorage::NxWriter::errorWriter, this, &NxCampaignRemover::removeErrorSlot);
}

NxCampaignRemover::~NxCampaignRemover()
{
    // A removal under way is finished by the storage manager once the writer withdraws.
    m_writer->disconnect(this);
    m_writer->deleteLater();
}

CampaignRemoverState NxCampaignRemover::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

void NxCampaignRemover::addFileOrDir(QString const& path)
{
    QMutexLocker lock(&m_mutex);
    m_paths.append(path);
}

void NxCampaignRemover::removeFileOrDir(QString const& path)
{
    // Only RemoverBusy holds a start back, so a new path also restarts after an error. With two
    // paths already added by addFileOrDir, a third makes the size 3 and nothing starts until an
    // empty path is passed.
    bool startNow = false;
    {
        QMutexLocker lock(&m_mutex);
        // One removal at a time: a path queued while one runs waits for its completion.
        if (!path.isEmpty()) {
            m_paths.append(path);
            startNow = m_paths.size() == 1 && m_state != RemoverBusy;
        } else {
            startNow = !m_paths.isEmpty() && m_state != RemoverBusy;
        }
    }
    if (startNow)
        start();
}

void NxCampaignRemover::start()
{
    {
        QMutexLocker lock(&m_mutex);
        m_state = RemoverBusy;
    }
    emit stateChangedSignal(RemoverBusy);
    removeFirstObjectInFifo();
}

void NxCampaignRemover::removeFirstObjectInFifo()
{
    bool idle = false;
    {
        QMutexLocker lock(&m_mutex);
        // Loops only past paths that no longer exist; the first one found gets a single request,
        // whose completion leads back here.
        for (;;) {
            if (m_paths.isEmpty()) {
                m_state = RemoverIdle;
                idle = true;
                break;
            }
            const QString path = m_paths.takeFirst();
            // Link-aware: a link is removed as a file, never followed.
            const QFileInfo info(NxPlatform::hostPath(path));
            if (info.isSymLink() || info.isFile()) {
                m_writer->remove(path);
                break;
            }
            if (info.isDir()) {
                m_writer->removeDir(path);
                break;
            }
            // Gone meanwhile: skipped.
        }
    }
    if (idle)
        emit stateChangedSignal(RemoverIdle);
}

void NxCampaignRemover::fileRemovedSlot(QString path)
{
    // The state is still RemoverBusy here, so a path queued by a directly connected receiver is
    // only appended, and the next call picks it up.
    emit fileRemovedSignal(path);
    removeFirstObjectInFifo();
}

void NxCampaignRemover::directoryRemovedSlot(QString path)
{
    emit directoryRemovedSignal(path);
    removeFirstObjectInFifo();
}

void NxCampaignRemover::removeErrorSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    {
        QMutexLocker lock(&m_mutex);
        m_paths.clear();
        m_state = RemoverError;
    }
    NX_WARN(m_logger, "removal {} of {} failed, queue dropped", int(operation), path);
    emit stateChangedSignal(RemoverError);
}

} // namespace NxCamp
