/*
 * Reads the simulated board's network interfaces through NxNet::interfaces() and changes them
 * through the nxsim tool, which shows that both work on the same state. Each test makes its own
 * InstrumentRoot first, so it starts from the default pair lo and eth0, and changes then build up
 * from one nxsim call to the next within the test.
 */
#include "nxnetif.h"
#include "nxsimtestsupport.h"

#include <gtest/gtest.h>

namespace {

QStringList netifNames()
{
    QStringList names;
    for (const NxNetInterface& itf : NxNet::interfaces())
        names << QString::fromStdString(itf.name);
    return names;
}

// The result points into list, so the vector must outlive it; nullptr means that no interface has
// that name.
const NxNetInterface* netifFind(const std::vector<NxNetInterface>& list, const std::string& name)
{
    for (const NxNetInterface& itf : list)
        if (itf.name == name)
            return &itf;
    return nullptr;
}

TEST(NxNetInterfaces, AFreshBoardHasLoopbackAndADownWiredInterface)
{
    NxTest::InstrumentRoot root;
    const std::vector<NxNetInterface> list = NxNet::interfaces();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "lo");
    EXPECT_TRUE(list[0].running);
    EXPECT_EQ(list[1].name, "eth0");
    EXPECT_FALSE(list[1].up);
    EXPECT_EQ(list[1].hardwareAddress, "02:4E:58:00:00:01");
}

TEST(NxNetInterfaces, NxsimSetsStateAndAddress)
{
    NxTest::InstrumentRoot root;
    struct Case {
        QStringList args;
        int exitCode;
        const char* name;
        bool present;
        bool up;
        bool running;
        const char* mac;
    };
    // Rows run in order on one root, each starting from the state the last one left: "up" without
    // an address in the second row keeps the address set by the first. A refused command exits
    // with 2 and changes nothing, so the five-byte address leaves eth0 up, not running, with its
    // earlier address.
    const Case cases[] = {
        {{"net", "wifi_ap", "running", "02:aa:bb:cc:dd:ee"}, 0, "wifi_ap", true, true, true, "02:AA:BB:CC:DD:EE"},
        {{"net", "wifi_ap", "up"}, 0, "wifi_ap", true, true, false, "02:AA:BB:CC:DD:EE"},
        {{"net", "wifi_ap", "down"}, 0, "wifi_ap", true, false, false, "02:AA:BB:CC:DD:EE"},
        {{"net", "eth0", "up", "00:11:22:33:44:55"}, 0, "eth0", true, true, false, "00:11:22:33:44:55"},
        {{"net", "eth0", "running", "00:11:22:33:44"}, 2, "eth0", true, true, false, "00:11:22:33:44:55"},
        {{"net", "eth0", "sideways"}, 2, "eth0", true, true, false, "00:11:22:33:44:55"},
        {{"net", "eth/0", "up"}, 2, "eth/0", false, false, false, ""},
        {{"net", "eth0", "absent"}, 0, "eth0", false, false, false, ""},
        {{"net", "wifi_ap", "absent"}, 0, "wifi_ap", false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NxSimTest::nxsim(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
        const std::vector<NxNetInterface> list = NxNet::interfaces();
        const NxNetInterface* itf = netifFind(list, c.name);
        ASSERT_EQ(itf != nullptr, c.present) << c.args.join(' ').toStdString();
        // An absent interface has no fields to compare, so the row's remaining values go unused.
        if (!itf)
            continue;
        EXPECT_EQ(itf->up, c.up) << c.args.join(' ').toStdString();
        EXPECT_EQ(itf->running, c.running) << c.args.join(' ').toStdString();
        EXPECT_EQ(itf->hardwareAddress, c.mac) << c.args.join(' ').toStdString();
    }
}

TEST(NxNetInterfaces, OthersFollowTheDefaultsByName)
{
    NxTest::InstrumentRoot root;
    ASSERT_EQ(NxSimTest::nxsim({"net", "wifi_sta", "up"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"net", "usb0", "down"}).exitCode, 0);
    ASSERT_EQ(NxSimTest::nxsim({"net", "wifi_ap", "running"}).exitCode, 0);
    // Made in the order wifi_sta, usb0, wifi_ap, yet listed by name after the two defaults.
    EXPECT_EQ(netifNames(), QStringList({"lo", "eth0", "usb0", "wifi_ap", "wifi_sta"}));
    // An interface made without an address gets one of its own, kept across changes.
    const std::string mac = netifFind(NxNet::interfaces(), "wifi_ap")->hardwareAddress;
    // Six pairs of hex digits and five colons: 12 + 5 = 17.
    EXPECT_EQ(mac.size(), 17u);
    EXPECT_NE(mac, netifFind(NxNet::interfaces(), "wifi_sta")->hardwareAddress);
    ASSERT_EQ(NxSimTest::nxsim({"net", "wifi_ap", "down"}).exitCode, 0);
    EXPECT_EQ(netifFind(NxNet::interfaces(), "wifi_ap")->hardwareAddress, mac);
}

} // namespace
