#include "Acquisition/nxrecordingcampaign.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include <QCoreApplication>

namespace NxAcquisition {
namespace NxRecordingCampaign {

void postEvent(QObject* receiver, QString const& name, Nx::NxMode mode, Nx::NxSubMode subMode, int code,
               Nx::NxTimeSpec const& time)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new Nx::NxEvent(name, mode, subMode, code, 0, nullptr, time));
}

namespace {
NxErrorAcq errorOfRequest(NxWriterReaderStorage::NxStorageMsgValue code)
{
    using namespace NxWriterReaderStorage;
    switch (code) {
    case OPEN_WRITE:
    case OPEN_DIR:
        return ErrorOpen;
    case WRITE:
        return ErrorWrite;
    case REMOVE:
    case REMOVE_DIR:
        return ErrorRemove;
    case CLOSE_DIR:
    case CLOSE_WRITE:
        return ErrorClose;
    case MKDIR_FAILED:
        return ErrorDirectory;
    default:
        return ErrorNone;
    }
}
} // namespace

NxErrorAcq errorOfStorage(NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom, NxErrorAcq kept)
{
    const NxErrorAcq error = errorOfRequest(code);
    if (error != ErrorNone && error != ErrorRemove && (noRoom || kept == ErrorMemoryFull))
        return ErrorMemoryFull;
    return error;
}

QString campaignFolder(QString const& kindFolder, Nx::NxAdvancedTimeSpec start)
{
    QString zone;
    bool daylightSaving = false;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        zone = configuration->dateTime(false)->timeZone();
        daylightSaving = configuration->dateTime(false)->daylightSavingTime();
    }
    start.setSeparatorSubSeconds(QString());
    return kindFolder + start.toString(zone, daylightSaving) + "/";
}

void writeStateDocument(NxWriterReaderStorage::NxWriterJson& writer, NxSerializer::NxObjectSerializer const& serializer,
                        QString const& path, QObject* requester)
{
    writer.buildSerializer(&serializer);
    writer.writeDocument(path, true, requester);
}

void StopDocuments::attach(NxWriterReaderStorage::NxWriter* writer, QObject* campaign, Closed closed,
                           std::function<void()> removed, Failed failed)
{
    using NxWriterReaderStorage::NxWriter;
    m_writer = writer;
    QObject::connect(writer, &NxWriter::closeSync, campaign, std::move(closed));
    QObject::connect(writer, &NxWriter::removeSync, campaign, [removed](QString) { removed(); });
    QObject::connect(writer, &NxWriter::errorWriter, campaign,
                     [removed, failed](QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom) {
                         if (code == NxWriterReaderStorage::REMOVE)
                             removed();
                         else
                             failed(path, code, noRoom);
                     });
}

void StopDocuments::reserve(QString const& path, uint64_t bytes)
{
    m_path = path;
    m_reserved = true;
    m_writer->open(path, bytes, true, false, true);
    m_writer->close(path);
}

bool StopDocuments::advance(std::function<void()> const& write)
{
    if (m_reserved) {
        m_reserved = false;
        m_removing = true;
        m_writer->remove(m_path);
        return false;
    }
    if (m_removing)
        return false;
    if (m_due) {
        m_due = false;
        write();
    }
    return true;
}

} // namespace NxRecordingCampaign
} // namespace NxAcquisition
