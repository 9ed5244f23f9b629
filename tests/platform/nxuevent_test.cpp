/*
 * Checks that media changes made with the nxsim tool arrive as kernel-style uevent messages on
 * sockets opened by NxUevent, and that battery figures can be fixed and released. Each listener
 * has a socket file in the board's uevents folder; the tool run that raises an event delivers it
 * there and clears away files whose listener has closed. Messages are taken without waiting, so
 * they must be queued by the time the tool has exited.
 */
#include "nxbatmonitor.h"
#include "nxsimboard.h"
#include "nxsimtestsupport.h"
#include "nxuevent.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class UeventBoardTest : public NxSimTest::BoardTest {};

struct UeventTestMessage {
    std::vector<std::string> fields; // header, then the KEY=value lines
    // Stays at -1 when the message carried no sender credentials.
    uid_t sender = uid_t(-1);
};

// The next message already queued on the socket; no fields when there is none.
UeventTestMessage ueventTestTake(int fd)
{
    UeventTestMessage m;
    char buffer[4096];
    // The header member is there for alignment: a plain char array need not be aligned for the
    // cmsghdr that the CMSG macros read from it.
    union {
        cmsghdr header;
        char bytes[CMSG_SPACE(sizeof(ucred))];
    } control;
    iovec io{buffer, sizeof buffer};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control.bytes;
    msg.msg_controllen = sizeof control.bytes;
    const ssize_t n = ::recvmsg(fd, &msg, MSG_DONTWAIT);
    if (n <= 0)
        return m;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS)
            m.sender = reinterpret_cast<const ucred*>(CMSG_DATA(c))->uid;
    std::string field;
    // Each NUL ends a field, so "add@/x" NUL "ACTION=add" NUL gives two fields. Text left over
    // after the loop means that the last NUL was missing.
    for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] == '\0') {
            m.fields.push_back(field);
            field.clear();
        } else {
            field.push_back(buffer[i]);
        }
    }
    EXPECT_TRUE(field.empty()) << "every field ends with a NUL";
    return m;
}

TEST_F(UeventBoardTest, MediaChangesReachEveryUeventListenerAsTheKernelSendsThem)
{
    const int first = NxUevent::openSocket();
    const int second = NxUevent::openSocket();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);

    ASSERT_EQ(NxSimTest::nxsim({"media", "insert", "usb"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"media", "insert", "usb"}).exitCode, 0); // already in: no event
    ASSERT_EQ(NxSimTest::nxsim({"media", "remove", "sd"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"media", "remove", "emmc"}).exitCode, 0); // the internal memory has none
    // Each listener must get the whole sequence for itself; reading from the first socket takes
    // nothing from the second.
    for (int fd : {first, second}) {
        const UeventTestMessage usb = ueventTestTake(fd);
        ASSERT_GE(usb.fields.size(), 4u);
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test.
        EXPECT_EQ(usb.fields[0].rfind("add@/devices/", 0), 0u) << usb.fields[0];
        EXPECT_EQ(usb.fields[0].substr(usb.fields[0].size() - 9), "/sda/sda1");
        EXPECT_EQ(usb.fields[1], "ACTION=add");
        // substr(4) drops "add@", leaving the path, which must be the same in the header and in
        // DEVPATH.
        EXPECT_EQ(usb.fields[2], "DEVPATH=" + usb.fields[0].substr(4));
        EXPECT_NE(std::find(usb.fields.begin(), usb.fields.end(), "DEVNAME=sda1"), usb.fields.end());
        EXPECT_EQ(usb.sender, ::getuid());

        const UeventTestMessage sd = ueventTestTake(fd);
        ASSERT_GE(sd.fields.size(), 2u);
        EXPECT_EQ(sd.fields[0].rfind("remove@/devices/", 0), 0u) << sd.fields[0];
        EXPECT_EQ(sd.fields[0].substr(sd.fields[0].size() - 18), "/mmcblk0/mmcblk0p1");
        EXPECT_EQ(sd.fields[1], "ACTION=remove");

        // No third message: the repeated insert and the emmc removal sent nothing.
        EXPECT_TRUE(ueventTestTake(fd).fields.empty());
    }
    ::close(first);
    ::close(second);
}

TEST_F(UeventBoardTest, AClosedUeventListenerIsForgottenByTheNextEvent)
{
    const QDir folder(QString::fromStdString(NxSim::Board::instance().folder() + "/uevents"));
    const int fd = NxUevent::openSocket();
    ASSERT_GE(fd, 0);
    // QDir::System is needed for sockets to be listed, as they are not regular files.
    EXPECT_EQ(folder.entryList(QDir::System).size(), 1);
    // Qt reports the owner's rights a second time as the current user's, so equality with these
    // four flags means 0600.
    EXPECT_TRUE(QFileInfo(folder.filePath(folder.entryList(QDir::System).value(0))).permissions() ==
                (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    ::close(fd);
    ASSERT_EQ(NxSimTest::nxsim({"media", "insert", "usb"}).exitCode, 0);
    // Closing the descriptor leaves the socket file behind; it is sending the next event that
    // removes it.
    EXPECT_TRUE(folder.entryList(QDir::System).isEmpty());
}

// A board folder whose sockets' paths do not fit in a socket address (an instrument root of
// some hundred characters) still has its listeners, reached through the folder's descriptor.
TEST_F(UeventBoardTest, ListenersOfABoardFolderOfAnyLengthGetTheEvents)
{
    const QString board = m_root.makeDir(QStringLiteral("/") + QString(60, QLatin1Char('b')) + QStringLiteral("/") +
                                         QString(60, QLatin1Char('c')) + QStringLiteral("/var/lib/nxsim"));
    qputenv("NX_SIM_DIR", board.toLocal8Bit());
    // Makes sure the case is a real one: the folder plus a socket name must exceed the fixed
    // sun_path array, or the ordinary route would be tested again.
    ASSERT_GT(NxSim::Board::instance().folder().size() + sizeof("/uevents/4194304-0.sock"),
              sizeof(sockaddr_un::sun_path));
    const int fd = NxUevent::openSocket();
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QDir folder(board + QStringLiteral("/uevents"));
    EXPECT_EQ(folder.entryList(QDir::System).size(), 1);

    ASSERT_EQ(NxSimTest::nxsim({"media", "insert", "usb"}).exitCode, 0);
    const UeventTestMessage usb = ueventTestTake(fd);
    ASSERT_GE(usb.fields.size(), 2u);
    EXPECT_EQ(usb.fields[1], "ACTION=add");
    EXPECT_EQ(usb.sender, ::getuid());
    // Closed, it is forgotten as any other.
    ::close(fd);
    // Another event is needed here, since the clean-up happens on sending.
    ASSERT_EQ(NxSimTest::nxsim({"media", "remove", "usb"}).exitCode, 0);
    EXPECT_TRUE(folder.entryList(QDir::System).isEmpty());
    qunsetenv("NX_SIM_DIR");
}

TEST_F(UeventBoardTest, BatteryReadingFiguresCanBeFixed)
{
    NxBatmonitor meter;
    ASSERT_EQ(NxSimTest::nxsim({"battery", "meter", "1"}).exitCode, 0);
    // A fixed reading is passed on as it is, even below zero, whereas the plain battery command
    // keeps to a percentage and refuses 101.
    ASSERT_EQ(NxSimTest::nxsim({"battery", "reading", "-35"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"battery", "full", "on"}).exitCode, 0);
    EXPECT_EQ(meter.getCmeterType(), 1);
    cmeter_data d{};
    ASSERT_EQ(meter.getBatteryInfo(&d), 0);
    EXPECT_EQ(d.level, -35);
    EXPECT_EQ(d.full, 1);

    ASSERT_EQ(NxSimTest::nxsim({"battery", "reading", "real"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"battery", "full", "real"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"battery", "40"}).exitCode, 0);
    // The structure still holds -35 and 1 from the first reading, so both fields must be written
    // anew to pass.
    ASSERT_EQ(meter.getBatteryInfo(&d), 0);
    EXPECT_EQ(d.level, 40);
    EXPECT_EQ(d.full, 0);
    EXPECT_NE(NxSimTest::nxsim({"battery", "meter", "3"}).exitCode, 0);
    EXPECT_NE(NxSimTest::nxsim({"battery", "full", "maybe"}).exitCode, 0);
}

} // namespace
