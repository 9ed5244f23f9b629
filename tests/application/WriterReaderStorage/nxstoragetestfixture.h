#pragma once

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace NxTest {

// Holds back the storage completions of one request kind on their way to the objects it
// watches, as a busy card would, until released: the test decides when a requester
// learns that those requests are done.
class CompletionHold : public QObject {
public:
    explicit CompletionHold(int request) : m_request(request) {}
    void watch(QObject* target)
    {
        target->installEventFilter(this);
        m_watched.push_back(target);
    }
    bool eventFilter(QObject* target, QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return false;
        auto const* event = static_cast<Nx::NxEvent*>(e);
        if (event->mode() != Nx::MODE_STORAGE || event->first() != m_request)
            return false;
        m_held.emplace_back(target, *event);
        return true;
    }
    size_t held() const { return m_held.size(); }
    // Lets the held completions go, in their order, to the targets still there, and holds
    // nothing more.
    void release()
    {
        for (QPointer<QObject> const& target : m_watched)
            if (target)
                target->removeEventFilter(this);
        m_watched.clear();
        for (auto const& h : m_held)
            if (h.first)
                QCoreApplication::postEvent(h.first, new Nx::NxEvent(h.second));
        m_held.clear();
    }

private:
    int m_request;
    std::vector<QPointer<QObject>> m_watched;                      // some end before the release
    std::vector<std::pair<QPointer<QObject>, Nx::NxEvent>> m_held; // a target may go first
};

// A private instrument root with the three media mounted on its folders and a running
// storage manager; the manager is drained and stopped at the end.
class StorageTest : public InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/tmp/USB");
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, m_root.host("/tmp/USB"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        ::umask(022);
        m_thread = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        NxWriterReaderStorage::NxStorageManager::stop(m_thread);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    QString sd(QString const& name) const { return m_root.host("/tmp/SD/" + name); }
    static QByteArray readAll(QString const& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray pattern(int size, int seed)
    {
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 131 + seed) & 0xff);
        return data;
    }
    // Runs the event loop until the condition holds (false after a generous limit, so a
    // lost completion fails instead of hanging).
    static bool waitFor(std::function<bool()> const& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // Keeps the manager thread busy until the hold is dropped, so that requests made
    // meanwhile are all queued when it first looks at them.
    struct ManagerHold {
        std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
        ~ManagerHold() { gate->release(); }
    };
    static std::unique_ptr<ManagerHold> holdManager()
    {
        auto hold = std::make_unique<ManagerHold>();
        auto entered = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(
            &Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::get(),
            [gate = hold->gate, entered] {
                entered->release();
                gate->acquire();
            },
            Qt::QueuedConnection);
        entered->acquire();
        return hold;
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_thread = nullptr;
};

} // namespace NxTest
