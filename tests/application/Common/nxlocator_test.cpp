#include "Common/nxlocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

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
struct OrderedFirst {};
struct OrderedSecond {};

} // namespace

// Two services in the lock order, as the state machines and the configuration are.
template <>
struct Nx::NxLockRank<OrderedFirst> {
    static constexpr int value = 1;
};
template <>
struct Nx::NxLockRank<OrderedSecond> {
    static constexpr int value = 2;
};

namespace {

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

// A thread that takes a lock it holds would wait for itself for ever: it ends the program
// instead, naming the lock, whichever way it takes it.
TEST(NxLocatorMtDeathTest, ALockTakenAgainByItsHolderEndsTheProgramNamingIt)
{
    Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(3));
    const char* const said = "lock of \\(anonymous namespace\\)::ServiceMt taken again by the thread that holds it";
    EXPECT_DEATH(
        {
            auto held = Nx::NxLocatorMt<ServiceMt>::get();
            auto again = Nx::NxLocatorMt<ServiceMt>::get();
        },
        said);
    EXPECT_DEATH(
        {
            auto held = Nx::NxLocatorMt<ServiceMt>::get();
            Nx::NxLocatorMt<ServiceMt>::isProvided();
        },
        said);
    EXPECT_DEATH(
        {
            auto held = Nx::NxLocatorMt<ServiceMt>::get();
            Nx::NxLocatorMt<ServiceMt>::provide(nullptr);
        },
        said);
    // Released first, or held by another thread: taken as ever.
    {
        auto held = Nx::NxLocatorMt<ServiceMt>::get();
    }
    EXPECT_EQ(Nx::NxLocatorMt<ServiceMt>::get()->value, 3);
    Nx::NxLocatorMt<ServiceMt>::provide(nullptr);
}

// The first of the order may not be taken while the second is held; the other way round, or
// each alone, is how they are meant to be taken.
TEST(NxLocatorMtDeathTest, ALockTakenAfterOneThatGoesAfterItEndsTheProgram)
{
    Nx::NxLocatorMt<OrderedFirst>::provide(std::make_unique<OrderedFirst>());
    Nx::NxLocatorMt<OrderedSecond>::provide(std::make_unique<OrderedSecond>());
    {
        auto first = Nx::NxLocatorMt<OrderedFirst>::get();
        auto second = Nx::NxLocatorMt<OrderedSecond>::get();
    }
    {
        auto second = Nx::NxLocatorMt<OrderedSecond>::get();
    }
    {
        auto first = Nx::NxLocatorMt<OrderedFirst>::get();
    }
    EXPECT_DEATH(
        {
            auto second = Nx::NxLocatorMt<OrderedSecond>::get();
            auto first = Nx::NxLocatorMt<OrderedFirst>::get();
        },
        "lock of \\(anonymous namespace\\)::OrderedFirst taken while the thread holds the lock of "
        "\\(anonymous namespace\\)::OrderedSecond, which goes after it");
    // Another thread's holding is no concern of this one.
    std::promise<void> holding;
    std::promise<void> done;
    std::thread other([&] {
        auto second = Nx::NxLocatorMt<OrderedSecond>::get();
        holding.set_value();
        done.get_future().wait();
    });
    holding.get_future().wait();
    {
        auto first = Nx::NxLocatorMt<OrderedFirst>::get();
    }
    done.set_value();
    other.join();
    Nx::NxLocatorMt<OrderedFirst>::provide(nullptr);
    Nx::NxLocatorMt<OrderedSecond>::provide(nullptr);
}

// What is to go out once the lock is released waits for its release, in the order given, and
// may take the lock again; without the lock held it runs at once.
TEST(NxLocatorMt, WhatWaitsForTheReleaseRunsAfterItInOrder)
{
    Nx::NxLocatorMt<ServiceMt>::provide(std::make_unique<ServiceMt>(4));
    std::vector<std::string> ran;
    Nx::NxLocatorMt<ServiceMt>::afterRelease([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    ran.clear();
    {
        auto held = Nx::NxLocatorMt<ServiceMt>::get();
        Nx::NxLocatorMt<ServiceMt>::afterRelease([&] {
            // Taken again from here: the first holding is over.
            auto again = Nx::NxLocatorMt<ServiceMt>::get();
            ran.push_back("first, value " + std::to_string(again->value));
            Nx::NxLocatorMt<ServiceMt>::afterRelease([&] { ran.push_back("queued by the first"); });
        });
        Nx::NxLocatorMt<ServiceMt>::afterRelease([&] { ran.push_back("second"); });
        EXPECT_TRUE(ran.empty()) << "nothing while the lock is held";
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first, value 4", "queued by the first", "second"}));
    // Another thread's holding delays nothing here.
    ran.clear();
    std::promise<void> holding;
    std::promise<void> done;
    std::thread other([&] {
        auto held = Nx::NxLocatorMt<ServiceMt>::get();
        holding.set_value();
        done.get_future().wait();
    });
    holding.get_future().wait();
    Nx::NxLocatorMt<ServiceMt>::afterRelease([&] { ran.push_back("while another holds it"); });
    EXPECT_EQ(ran, std::vector<std::string>{"while another holds it"});
    done.set_value();
    other.join();
    Nx::NxLocatorMt<ServiceMt>::provide(nullptr);
}

} // namespace
