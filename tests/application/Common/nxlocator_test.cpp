#include "Common/nxlocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Counted {
    explicit Counted(int v) : value(v) { ++alive; }
    virtual ~Counted() { --alive; ++destroyed; }
    int value;
    static inline int alive = 0;
    static inline int destroyed = 0;
};

struct ServiceA : Counted {
    using Counted::Counted;
};
struct ServiceB : Counted {
    using Counted::Counted;
};
struct ServiceMt : Counted {
    using Counted::Counted;
};
struct Unprovided {};

pid_t currentTid()
{
    return pid_t(::syscall(SYS_gettid));
}

// Waits until the thread sleeps in the kernel (state S: blocked on the lock, since it has
// nothing else to wait for), or until it has got past the lock (done) or 10 s have passed.
bool sleepsOnTheLock(pid_t tid, std::atomic<bool> const& done)
{
    const std::string stat = "/proc/self/task/" + std::to_string(tid) + "/stat";
    for (int i = 0; i < 10000 && !done.load(); ++i) {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S')
            return !done.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(NxLocator, ProvideReplacesAndDestroysPreviousExactlyOnce)
{
    const int destroyedBefore = Counted::destroyed;
    Nx::NxLocator<ServiceA>::provide(std::make_unique<ServiceA>(1));
    EXPECT_EQ(Nx::NxLocator<ServiceA>::get().value, 1);
    Nx::NxLocator<ServiceA>::provide(std::make_unique<ServiceA>(2));
    EXPECT_EQ(Counted::destroyed, destroyedBefore + 1);
    EXPECT_EQ(Nx::NxLocator<ServiceA>::get().value, 2);
    Nx::NxLocator<ServiceA>::provide(nullptr);
    EXPECT_EQ(Counted::destroyed, destroyedBefore + 2);
    EXPECT_FALSE(Nx::NxLocator<ServiceA>::isProvided());
}

TEST(NxLocatorDeathTest, GetBeforeProvideAborts)
{
    EXPECT_DEATH(Nx::NxLocator<Unprovided>::get(), "M_service.get\\(\\) != nullptr");
    EXPECT_DEATH(Nx::NxLocatorMt<Unprovided>::get(), "M_service.get\\(\\) != nullptr");
}

TEST(NxLocatorDeathTest, ProvidingNullEmptiesTheSlot)
{
    Nx::NxLocatorMt<ServiceB>::provide(std::make_unique<ServiceB>(5));
    Nx::NxLocatorMt<ServiceB>::provide(nullptr);
    EXPECT_DEATH(Nx::NxLocatorMt<ServiceB>::get(), "M_service");
}

TEST(NxLocatorMt, WrapperHoldsTheLockForItsLifetime)
{
    Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(7));
    std::atomic<bool> otherGotIt{false};
    std::promise<pid_t> starting;
    std::thread other;
    {
        auto wrapper = Nx::NxLocatorMt<ServiceMt>::get();
        EXPECT_EQ(wrapper->value, 7);
        other = std::thread([&] {
            starting.set_value(currentTid());
            auto w = Nx::NxLocatorMt<ServiceMt>::get();
            otherGotIt = true;
        });
        const pid_t tid = starting.get_future().get();
        // A different service type is not blocked by this wrapper.
        Nx::NxLocatorMt<ServiceB>::provide(std::make_unique<ServiceB>(1));
        EXPECT_EQ(Nx::NxLocatorMt<ServiceB>::get()->value, 1);
        // While we hold the wrapper the other thread waits for it.
        EXPECT_TRUE(sleepsOnTheLock(tid, otherGotIt));
        EXPECT_FALSE(otherGotIt.load());
    }
    other.join();
    EXPECT_TRUE(otherGotIt.load());
}

TEST(NxLocatorMt, ProvideWaitsForTheCurrentWrapper)
{
    Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(1));
    std::atomic<bool> provided{false};
    std::promise<pid_t> starting;
    std::thread other;
    {
        auto wrapper = Nx::NxLocatorMt<ServiceMt>::get();
        other = std::thread([&] {
            starting.set_value(currentTid());
            Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(2));
            provided = true;
        });
        EXPECT_TRUE(sleepsOnTheLock(starting.get_future().get(), provided));
        EXPECT_FALSE(provided.load());
        EXPECT_EQ(wrapper->value, 1); // still alive under our lock
    }
    other.join();
    EXPECT_EQ(Nx::NxLocatorMt<ServiceMt>::get()->value, 2);
}

void readUnderSameLock(Nx::NxLocatorMt<ServiceMt>::Wrapper& w, int& out) { out = w->value; }

TEST(NxLocatorMt, WrapperPassedByReferenceKeepsTheLock)
{
    Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(9));
    auto wrapper = Nx::NxLocatorMt<ServiceMt>::get();
    int value = 0;
    readUnderSameLock(wrapper, value);
    EXPECT_EQ(value, 9);
}

} // namespace
