#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <log4cplus/logger.h>

#include <cstdint>

namespace NxWriterReaderStorage {
class NxContainerStorage;
class NxWriterBinarySuperHeader;
} // namespace NxWriterReaderStorage

namespace NxAcquisition {

enum NxWriterTransientType : int32_t { WRITER_TRANSIENT = 0, WRITER_SURGE = 1 };

// One capture of a transient-and-surge campaign: it collects the frames of its capture
// number as they pass, writes the capture's files once it holds them all, and finishes
// (and deletes itself) when every file is closed. Frames it keeps are reported to the
// owner of the buffers given at construction.
class NxWriterTransientSurge : public QObject, public NxProcessorSinkBase {
    Q_OBJECT
public:
    // Collecting frames, files requested or stopped, every file closed.
    enum Status : int32_t { STATUS_COLLECTING = 1, STATUS_WRITING = 4, STATUS_DONE = 5 };

    NxWriterTransientSurge(NxWriterTransientType kind, NxConf::NxNominalFreq const& frequency,
                           NxConf::NxDistributionSystem const& system, int index, QString const& campaignFolder,
                           short numCampaign, NxProcessorSrcBase* source, bool measuresOnly, QObject* parent);
    ~NxWriterTransientSurge() override;

    bool process(NxFrame& frame) override = 0;
    virtual void freeFrames() = 0;
    virtual bool allFramesAcquired() = 0;
    virtual bool writeFiles() = 0;

    void stop();
    void checkEndOfFileOperations();
    // While held, the capture's file writers keep their requests: its files wait for the
    // campaign's start documents on the card.
    void holdRequests();
    void releaseRequests();

    int32_t getStatus() const { return m_status; }
    short getNumCampaign() const { return m_numCampaign; }
    NxWriterTransientType getType() const { return m_kind; }

    // Folder of capture number n of the campaign: "0001" and on.
    static QString captureFolderName(int number);

signals:
    void openSync(QString path);
    void writeSync(QString path);
    void closeSync(QString path);
    void errorWriter(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void finished(QObject* writer);

public slots:
    void openSyncSlot(QString path);
    void writeSyncSlot(QString path);
    void closeSyncSlot(QString path);
    void errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);

private:
    // A file a write failed in holds a part of its record: once closed it goes.
    void removeCutFile(QString const& path);
    void fileGone(QString const& path);

protected:
    // Parents one of the capture's file writers and routes its completions here.
    void adoptWriter(NxWriterReaderStorage::NxWriterBinarySuperHeader* writer);
    // One file of one record: super header with both CRCs, the record, close.
    void writeRecord(NxWriterReaderStorage::NxWriterBinarySuperHeader* writer, QString const& path,
                     NxWriterReaderStorage::NxContainerStorage* record, unsigned size, QString const& suffix);

    QMap<QString, int> m_openFiles;
    // Each file's writer, the files a write failed in, and those being removed.
    QMap<QString, NxWriterReaderStorage::NxWriterBinarySuperHeader*> m_fileWriters;
    QSet<QString> m_cut;
    QSet<QString> m_removing;
    // The capture's folder, once a file of it went, goes too when none of its files stayed.
    QString m_cutFolder;
    bool m_keptAny = false;
    bool m_held = false;
    int32_t m_status = STATUS_COLLECTING;
    NxConf::NxNominalFreq m_frequency;
    NxConf::NxDistributionSystem m_system;
    int m_index = 0;
    QString m_campaignFolder;
    short m_numCampaign = 0;
    NxFileSystem::NxFileSystem m_fs;
    bool m_measuresOnly = false;
    NxWriterTransientType m_kind;
    log4cplus::Logger m_logger;
};

} // namespace NxAcquisition
