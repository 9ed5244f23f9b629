#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "boardmanager/Device/nxsdcardthread.h"
#include "nxfaccess.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QString>

// Interface "Storage" on "/NxDeviceMgr": insertion and removal of the SD card ("SD")
// and the USB key ("USB") as the kernel announces them, their mount state, and their
// unmounting. Mounting is the application's.
class NxStorage : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Storage"))

public:
    explicit NxStorage(QObject* parent);
    // Stops the watcher and waits for it.
    ~NxStorage() override;

public slots:
    void umount(const QString& device, const QDBusMessage& message);
    bool isMounted(const QString& device);

signals:
    void deviceChangedMountState(const QString& device, bool isMounted);
    void sdcardPresence(bool);
    void usbKeyPresence(bool);

private slots:
    void sdCardSlot(bool present);
    void usbKeySlot(bool present);

private:
    // The file-access device of "SD" or "USB" (exact texts), or -1.
    static int deviceValue(const QString& device);

    NxFaccess m_faccess;
    NxSdcardThread m_watcher;
};
