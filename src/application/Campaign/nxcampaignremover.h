#pragma once

#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <log4cplus/logger.h>

namespace NxCamp {

enum CampaignRemoverState : int { RemoverError = -1, RemoverBusy = 0, RemoverIdle = 1 };

// Removes campaign files and whole campaign directories, one queued path at a time,
// through its own storage writer.
class NxCampaignRemover : public QObject {
    Q_OBJECT
public:
    NxCampaignRemover();
    ~NxCampaignRemover() override;

    // Queues a path without starting.
    void addFileOrDir(QString const& path);
    // A path is queued and started when it is alone in the queue and nothing is being
    // removed; an empty path starts what addFileOrDir queued.
    void removeFileOrDir(QString const& path);
    CampaignRemoverState state() const;

signals:
    void directoryRemovedSignal(QString path);
    void fileRemovedSignal(QString path);
    void stateChangedSignal(NxCamp::CampaignRemoverState state);

private slots:
    void directoryRemovedSlot(QString path);
    void fileRemovedSlot(QString path);
    void removeErrorSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue operation);

private:
    void start();
    void removeFirstObjectInFifo();

    CampaignRemoverState m_state = RemoverIdle;
    // Heap-held: it goes later, as its own signal may be what ends the remover.
    NxWriterReaderStorage::NxWriter* m_writer;
    QVector<QString> m_paths;
    mutable QMutex m_mutex;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp

Q_DECLARE_METATYPE(NxCamp::CampaignRemoverState)
