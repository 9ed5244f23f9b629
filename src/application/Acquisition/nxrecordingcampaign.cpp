#include "Acquisition/nxrecordingcampaign.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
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

} // namespace NxRecordingCampaign
} // namespace NxAcquisition
