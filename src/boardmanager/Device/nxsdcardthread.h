#pragma once

#include <QThread>

#include <atomic>
#include <cstddef>

// Watches the kernel's device events for the first partition of the SD card
// ("mmcblk0p1") and of the USB key ("sda1") being added or removed. Only messages from
// the kernel count. The events are emitted in the watcher's own thread.
class NxSdcardThread : public QThread {
    Q_OBJECT

public:
    enum class Event { None, SdcardAdded, SdcardRemoved, UsbKeyAdded, UsbKeyRemoved };

    // Listens on a descriptor of the file-access library.
    explicit NxSdcardThread(QObject* parent = nullptr);
    // Listens on the given uevent descriptor, which it then owns; -1 listens to nothing.
    NxSdcardThread(int ueventSocket, QObject* parent);
    // Stops the watcher and waits for it.
    ~NxSdcardThread() override;

    // The event of one received message of that many bytes: its header (the text up to
    // the first NUL, "action@devpath") names an "add" or "remove" of one of the two
    // partitions as the last part of its device path.
    static Event decode(const char* message, std::size_t size);

signals:
    void sdcardEvent(bool added);
    void usbKeyEvent(bool added);

public slots:
    void run() override;
    // Ends the watcher without waiting for the next event.
    void stop();

public:
    // Takes one pending message off a uevent socket without blocking. Its byte count
    // when the kernel sent it (netlink port id 0; on a local line, a peer of our own
    // account); 0 when it came from anyone else or nothing was pending; -1 when the
    // socket fails.
    static long receiveFromKernel(int socket, char* buffer, std::size_t size);

private:
    std::atomic<bool> m_stopRequested{false};
    int m_socket = -1;
    int m_wake = -1;
};
