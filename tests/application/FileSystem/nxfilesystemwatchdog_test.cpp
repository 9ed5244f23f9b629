// The watchdog read that long walks and long reads make: the installed register reader, or
// the walk probe in its place.
#include "Common/nxwatchdogfeed.h"
#include "FileSystem/nxfilesystem.h"

#include <gtest/gtest.h>

namespace NxFileSystemWatchdogTestCases {

int o_g_watchdogReads = 0;

void watchdogCountingFeeder()
{
    ++o_g_watchdogReads;
}

TEST(NxFileSystemWatchdogTest, FeedsThroughTheRegisterReaderOrTheProbe)
{
    o_g_watchdogReads = 0;
    NxFileSystem::NxFileSystem::feedWatchdog(); // nothing installed: nothing read
    Nx::NxWatchdogFeed::install(&watchdogCountingFeeder);
    NxFileSystem::NxFileSystem::feedWatchdog();
    EXPECT_EQ(o_g_watchdogReads, 1);
    int probes = 0;
    NxFileSystem::NxFileSystem::setWalkProbe([&probes] { ++probes; });
    NxFileSystem::NxFileSystem::feedWatchdog();
    NxFileSystem::NxFileSystem::feedWatchdog();
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(o_g_watchdogReads, 1);
    NxFileSystem::NxFileSystem::setWalkProbe(nullptr);
    NxFileSystem::NxFileSystem::feedWatchdog();
    EXPECT_EQ(o_g_watchdogReads, 2);
    Nx::NxWatchdogFeed::install(nullptr);
}

} // namespace NxFileSystemWatchdogTestCases
