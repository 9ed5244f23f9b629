#pragma once

#include "tools/AtomicFile/nxatomicfile.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace NxTest {

// A medium that keeps the syncs of some documents (those whose names end with one of the
// texts given) until the test lets them go: a slow card, its race with the rest held open.
// One at a time in a process.
class HeldSync {
public:
    // At most `limit` syncs are held; those after go on at once.
    explicit HeldSync(QStringList suffixes, int limit = 1 << 30)
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.suffixes = std::move(suffixes);
        s.limit = limit;
        s.released = false;
        s.held = 0;
        s.inside = 0;
        NxFileSystem::NxAtomicFile::setBeforeSyncHook(&hold);
    }
    // Lets every sync go and waits until none is held any longer.
    ~HeldSync()
    {
        release();
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        s.changed.wait(lock, [&s] { return s.inside == 0; });
        NxFileSystem::NxAtomicFile::setBeforeSyncHook(nullptr);
    }
    HeldSync(HeldSync const&) = delete;
    HeldSync& operator=(HeldSync const&) = delete;

    // Until `count` syncs have been held (released or not); false after `ms`.
    bool waitHeld(int count = 1, int ms = 10000)
    {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        return s.changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.held >= count; });
    }
    // How many syncs are being held now.
    int holding() const
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.inside;
    }
    // Until no sync is held any longer; false after `ms`.
    bool waitNoneHeld(int ms = 10000)
    {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        return s.changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.inside == 0; });
    }
    // The medium answers: every held sync, and every later one, goes on.
    void release()
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.released = true;
        s.changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        QStringList suffixes;
        bool released = false;
        int limit = 0;
        int held = 0;
        int inside = 0;
    };
    static State& state()
    {
        // Never destroyed: a sync given up may still be held while the process ends.
        static State* const s = new State;
        return *s;
    }
    static void hold(QString const& target)
    {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        bool matches = false;
        for (QString const& suffix : s.suffixes)
            matches = matches || target.endsWith(suffix);
        if (!matches || s.released || s.held >= s.limit)
            return;
        ++s.held;
        ++s.inside;
        s.changed.notify_all();
        s.changed.wait(lock, [&s] { return s.released; });
        --s.inside;
        s.changed.notify_all();
    }
};

} // namespace NxTest
