#include "boardmanager/Device/nxstorage.h"

#include "boardmanager/Core/error.h"

NxStorage::NxStorage(QObject* parent) : NxBmAdaptor(parent)
{
    // The watcher emits in its own thread; the slots run here, in the order of the events.
    connect(&m_watcher, &NxSdcardThread::sdcardEvent, this, &NxStorage::sdCardSlot, Qt::QueuedConnection);
    connect(&m_watcher, &NxSdcardThread::usbKeyEvent, this, &NxStorage::usbKeySlot, Qt::QueuedConnection);
    m_watcher.start();
}

NxStorage::~NxStorage()
{
    m_watcher.stop();
    m_watcher.wait();
}

int NxStorage::deviceValue(const QString& device)
{
    if (device == QLatin1String("SD"))
        return STORAGE_SD;
    if (device == QLatin1String("USB"))
        return STORAGE_USB;
    return -1;
}

void NxStorage::sdCardSlot(bool present)
{
    emit deviceChangedMountState(QStringLiteral("SD"), present);
    emit sdcardPresence(present);
}

void NxStorage::usbKeySlot(bool present)
{
    emit usbKeyPresence(present);
}

void NxStorage::umount(const QString& device, const QDBusMessage& message)
{
    const int value = deviceValue(device);
    if (value < 0) {
        Error::sendErrorReply(Error::Write, QStringLiteral("Unknowned device"), message);
        return;
    }
    // A medium still mounted is not announced unmounted: it would be pulled out in use.
    if (m_faccess.unmountDevice(e_storagedevice(value)) != 0) {
        Error::sendErrorReply(Error::Write, QStringLiteral("Umount failed"), message);
        return;
    }
    emit deviceChangedMountState(device, false);
    if (value == STORAGE_SD)
        emit sdcardPresence(false);
    else
        emit usbKeyPresence(false);
}

bool NxStorage::isMounted(const QString& device)
{
    const int value = deviceValue(device);
    return value >= 0 && m_faccess.isMounted(e_storagedevice(value));
}
