/*
 * Drives the network setup page through keyboard signals and checks the selected row, the warnings
 * and the stored configuration. A fixture builds a keyboard manager and a context manager, opens a
 * tab at a given row, and turns a key number into a press and release signal pair. Those signals
 * reach the configuration context, which edits the shared configuration or asks the network
 * contexts to act; the tests read the result back through the fixture's helpers. Interface state
 * and the relay link are shared beyond a single page object, so tests set them before opening a
 * tab and the teardown removes the link. Where a change travels through the event loop, a test
 * processes events or waits before it checks.
 */
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Network/nxnetworktestfixture.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <thread>

using namespace NxCtx;
using NxKeyboard::NxKeyboardMgr;

namespace nxcontextconfigurationnetwork_test {

// The network page on a real context manager, its network contexts talking to the fake
// board manager on the private bus.
class NetworkPageTest : public NxTest::NetworkContextTest {
protected:
    // SOFT1 to SOFT8 must stay consecutive and in this order, because tap() uses the distance from
    // SOFT1 as an index. SOFT8 is 13 and SOFT1 is 6, so it gives index 7, the eighth menu key.
    enum Key { UP = 0, DOWN, LEFT, RIGHT, ENTER, BACK, SOFT1, SOFT2, SOFT3, SOFT4, SOFT5, SOFT6, SOFT7, SOFT8 };
    // These numbers are the sub menu stored in the history item, so open() passes them in and
    // tab() gives them back. They count from zero while the soft keys count from one: SOFT3 shows
    // tab 2.
    static constexpr uint8_t TAB_ETHERNET = 0;
    static constexpr uint8_t TAB_WAP = 1;
    static constexpr uint8_t TAB_WIFI = 2;
    static constexpr uint8_t TAB_EMAIL = 3;
    static constexpr uint8_t TAB_RELAY = 4;

    void SetUp() override
    {
        NetworkContextTest::SetUp();
        // Qt needs these types registered under their names before it can queue signals that carry
        // them.
        qRegisterMetaType<int32_t>("int32_t");
        qRegisterMetaType<uint8_t>("uint8_t");
        qRegisterMetaType<NxKeyboard::NxKey>("NxKeyboard::NxKey");
        // The keyboard comes first because the context manager is built on its raw pointer.
        m_keyboard = std::make_unique<NxKeyboardMgr>(&m_core);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        // Borrowed from the manager, so it must not be used once m_mgr has been reset.
        m_conf = m_mgr->contextConfiguration();
        // The list type is spelled out because the three contexts have different pointer types,
        // from which a bare braced list could not deduce a common one.
        for (NxContextNetworkTcpIp* c : std::initializer_list<NxContextNetworkTcpIp*>{
                 m_mgr->contextEthernet(), m_mgr->contextWap(), m_mgr->contextWifi()})
            c->setSupported(true);
        // Fixed addressing keeps the address rows in the page. With DHCP on, the Ethernet tab has
        // nothing past row 1 to move to, and the address tests could not start from rows 2 and 3.
        configure([](NxConf::NxConfiguration& c) {
            c.ethernet(false)->setDhcp(false);
            c.wifi(false)->setDhcp(false);
        });
        // The Wi-Fi context's subscription to the scan results is in place.
        syncBus();
    }
    void TearDown() override
    {
        // The installed link outlives the test body, whose local variables its lambdas capture by
        // reference. Those locals are gone by now, so the link is replaced before the managers are
        // torn down.
        NxRelayLink::install({});
        // The manager goes before the keyboard it points to, the reverse of the order in SetUp().
        m_mgr.reset();
        m_keyboard.reset();
        NetworkContextTest::TearDown();
    }

    // Row and column are set after the history entry, so the test starts from its own selection
    // and not from the one the page makes when it is entered. Row 0 means that nothing is
    // selected.
    void open(uint8_t tab, uint8_t row, uint8_t column = 2)
    {
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(m_conf, QVariant::fromValue(CONFIG_SUBMODE_NETWORK), tab, false);
        m_conf->setSelectedObjRow(row);
        m_conf->setSelectedObjColumn(column);
    }
    // Emits the signals directly, so no key event or window is needed. Press and release are both
    // sent, in that order, as the page may react to either.
    void tap(int key)
    {
        using K = NxKeyboardMgr;
        switch (key) {
        case UP:
            emit m_keyboard->upKeyPressed();
            emit m_keyboard->upKeyReleased();
            break;
        case DOWN:
            emit m_keyboard->downKeyPressed();
            emit m_keyboard->downKeyReleased();
            break;
        case LEFT:
            emit m_keyboard->leftKeyPressed();
            emit m_keyboard->leftKeyReleased();
            break;
        case RIGHT:
            emit m_keyboard->rightKeyPressed();
            emit m_keyboard->rightKeyReleased();
            break;
        case ENTER:
            emit m_keyboard->enterKeyPressed();
            emit m_keyboard->enterKeyReleased();
            break;
        case BACK:
            emit m_keyboard->backKeyPressed();
            emit m_keyboard->backKeyReleased();
            break;
        default: {
            // Soft keys 1 to 8.
            using Signal = void (K::*)();
            // Signals are ordinary member functions, so they can be held in a table and called on
            // the keyboard object. Both tables must list the menu keys in the same order.
            const Signal pressed[8] = {&K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed,
                                       &K::menu4KeyPressed, &K::menu5KeyPressed, &K::menu6KeyPressed,
                                       &K::menu7KeyPressed, &K::menu8KeyPressed};
            const Signal released[8] = {&K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                        &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                        &K::menu7KeyReleased, &K::menu8KeyReleased};
            const int soft = key - SOFT1;
            // A failed ASSERT leaves tap() but not the test that called it. It also keeps a wrong
            // key number from indexing past the tables.
            ASSERT_TRUE(soft >= 0 && soft < 8);
            (m_keyboard.get()->*pressed[soft])();
            (m_keyboard.get()->*released[soft])();
            break;
        }
        }
    }
    int tab() const { return m_mgr->getCurrentHistoryItem()->getSubMenu(); }
    int row() const { return m_conf->selectedObjRow(); }
    bool warned(short code) const { return m_conf->getWarnings()->contains(code); }
    // Makes one interface the running one, which takes two things: the static in-use mark and the
    // enable flag in the configuration. The flags of the other two are cleared, so a test can call
    // this again after an earlier part enabled another interface.
    static void running(NxInterface interface)
    {
        freeToken();
        NxContextNetworkTcpIp::setInterfaceInUse(interface, true);
        configure([interface](NxConf::NxConfiguration& c) {
            c.ethernet(false)->setEnable(interface == INTERFACE_ETHERNET);
            c.wap(false)->setEnable(interface == INTERFACE_WAP);
            c.wifi(false)->setEnable(interface == INTERFACE_WIFI);
        });
    }
    // Reads the stored flag, not the state of the link. A value other than Ethernet or WAP is
    // answered from the Wi-Fi section.
    static bool enabled(NxInterface interface)
    {
        return read<bool>([interface](NxConf::NxConfiguration& c) {
            return interface == INTERFACE_ETHERNET ? c.ethernet(false)->enable()
                   : interface == INTERFACE_WAP    ? c.wap(false)->enable()
                                                   : c.wifi(false)->enable();
        });
    }
    // Soft key 7 on the Wi-Fi tab, then the fake answers with count networks.
    void scan(int count)
    {
        open(TAB_WIFI, 1);
        // The spy is in place before the key, so a status sent when the scan starts counts towards
        // the two awaited below.
        QSignalSpy status(m_mgr->contextWifi(), &NxContextNetworkWifi::newWifiScanStatus);
        tap(SOFT7);
        ASSERT_TRUE(m_conf->editionMode());
        // Row 7 stands for the open network list, outside the rows that the arrow keys cycle
        // through.
        ASSERT_EQ(row(), 7);
        // The map sorts by name, so the two-digit padding keeps name order equal to number order;
        // without it Net10 would come before Net2. For i = 2 the entry is Net02 with path /wifi_2,
        // strength 12 and psk.
        QVariantMap networks;
        for (int i = 0; i < count; ++i)
            networks.insert(QStringLiteral("Net%1").arg(i, 2, 10, QChar('0')),
                            QStringList{QStringLiteral("/wifi_%1").arg(i), QStringLiteral("%1").arg(10 + i),
                                        QStringLiteral("psk")});
        m_fake->emitServicesList(networks);
        ASSERT_TRUE(NxTest::waitFor([&] { return status.size() >= 2; }));
    }

    // Declared before the keyboard manager that receives its address, so it is destroyed after it.
    QObject m_core;
    std::unique_ptr<NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    NxContextConfiguration* m_conf = nullptr;
};

// Starting Wi-Fi while Ethernet runs must leave the configuration alone until the question is
// answered. Enter goes on with the start; another key drops it.
TEST_F(NetworkPageTest, AStartWhileAnotherInterfaceRunsAsksFirst)
{
    running(INTERFACE_ETHERNET);
    open(TAB_WIFI, 1);
    QSignalSpy asked(m_conf, &NxContextConfiguration::signalStopInterfaceAsked);
    tap(SOFT8);
    ASSERT_EQ(asked.size(), 1);
    // The signal's flag tells whether the question opens or closes: true here, false in the last
    // signal after the answer.
    EXPECT_TRUE(asked.at(0).at(0).toBool());
    EXPECT_TRUE(m_conf->interfaceStopQuestionPending());
    EXPECT_FALSE(enabled(INTERFACE_WIFI)) << "nothing changes before the answer";
    tap(ENTER);
    EXPECT_TRUE(enabled(INTERFACE_WIFI)) << "enter says yes";
    EXPECT_FALSE(m_conf->interfaceStopQuestionPending());
    EXPECT_EQ(asked.last().at(0).toBool(), false);
    // Row 0, because the tab now shows a running interface, which offers no row to edit.
    EXPECT_EQ(row(), 0);

    // Another key says no.
    running(INTERFACE_ETHERNET);
    // The first half left Wi-Fi enabled, so running() has put Ethernet back before the same start
    // is tried again.
    open(TAB_WIFI, 1);
    tap(SOFT8);
    ASSERT_TRUE(m_conf->interfaceStopQuestionPending());
    // UP normally moves the selection, so a row that stays at 1 shows that the question consumed
    // the key.
    tap(UP);
    EXPECT_FALSE(m_conf->interfaceStopQuestionPending());
    EXPECT_FALSE(enabled(INTERFACE_WIFI));
    EXPECT_TRUE(enabled(INTERFACE_ETHERNET));
    EXPECT_EQ(row(), 1) << "the cancelling key does nothing else";
}

TEST_F(NetworkPageTest, SoftKey8OnTheRunningTabStopsIt)
{
    running(INTERFACE_ETHERNET);
    // The relay is put in the connected state by hand, so that the change to disconnected can be
    // seen to come from the stop.
    m_conf->setHrxConnectionState(HRX_CONNECTED);
    open(TAB_ETHERNET, 0);
    tap(SOFT8);
    EXPECT_FALSE(enabled(INTERFACE_ETHERNET));
    EXPECT_EQ(m_conf->hrxConnectionState(), HRX_DISCONNECTED);
    // Once stopped, the tab has editable rows again and the first one is selected.
    EXPECT_EQ(row(), 1);
    EXPECT_FALSE(m_conf->interfaceStopQuestionPending());

    // Nothing runs: the start is immediate.
    freeToken();
    open(TAB_WAP, 1);
    tap(SOFT8);
    EXPECT_TRUE(enabled(INTERFACE_WAP));
    EXPECT_EQ(row(), 0);
}

TEST_F(NetworkPageTest, TheLockRefusesStartAndStop)
{
    // Storing a password is what locks the configuration. The change reaches the context through
    // the event loop, so events are processed before the lock is checked.
    configure([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("1234")); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_conf->configurationLocked());
    // With no interface running, the refusal can't be mistaken for the question about stopping
    // another one.
    freeToken();
    open(TAB_ETHERNET, 1);
    tap(SOFT8);
    EXPECT_TRUE(warned(502));
    EXPECT_FALSE(enabled(INTERFACE_ETHERNET));
    EXPECT_FALSE(enabled(INTERFACE_WAP));
    EXPECT_FALSE(enabled(INTERFACE_WIFI));
}

TEST_F(NetworkPageTest, AccessPointChannelWrapsAndOpenSecuritySkipsThePassPhrase)
{
    // Channel 14 is the top of the range: right wraps to 1, and left from 1 goes back to 14.
    configure([](NxConf::NxConfiguration& c) { c.wap(false)->setChannel(14); });
    open(TAB_WAP, 1);
    tap(RIGHT);
    EXPECT_EQ(read<int>([](NxConf::NxConfiguration& c) { return c.wap(false)->channel(); }), 1);
    tap(LEFT);
    EXPECT_EQ(read<int>([](NxConf::NxConfiguration& c) { return c.wap(false)->channel(); }), 14);

    // With open security the selection alternates between rows 1 and 3. With WPA2, row 4 holds the
    // pass phrase and joins the cycle: down from 3 gives 4 instead of 1, and up from 1 gives 4
    // instead of 3.
    struct Case {
        NxConf::NxWapSecurity security;
        uint8_t from;
        int key;
        uint8_t to;
    } const cases[] = {
        {NxConf::WAP_OPEN, 3, DOWN, 1},     {NxConf::WAP_OPEN, 1, UP, 3},     {NxConf::WAP_OPEN, 1, DOWN, 3},
        {NxConf::WAP_WPA2_PSK, 3, DOWN, 4}, {NxConf::WAP_WPA2_PSK, 1, UP, 4}, {NxConf::WAP_WPA2_PSK, 4, DOWN, 1},
        {NxConf::WAP_WPA2_PSK, 4, UP, 3},
    };
    for (Case const& c : cases) {
        configure([&](NxConf::NxConfiguration& conf) { conf.wap(false)->setSecurity(c.security); });
        open(TAB_WAP, c.from);
        tap(c.key);
        EXPECT_EQ(row(), c.to) << "security " << c.security << " from " << int(c.from);
    }
    // Left on the security row toggles it.
    open(TAB_WAP, 3);
    // The last case of the table left WPA2 stored, so one step to the left must land on open
    // security.
    tap(LEFT);
    EXPECT_EQ(read<int>([](NxConf::NxConfiguration& c) { return c.wap(false)->security(); }), NxConf::WAP_OPEN);
}

TEST_F(NetworkPageTest, RowsFollowDhcpAndTheRunningInterface)
{
    // Ethernet cycles through rows 1 to 4 with a fixed address and stays on row 1 with DHCP. Wi-Fi
    // cycles through 1 to 6, or 1 to 3 with DHCP. Row 7 lies outside that cycle: up enters at its
    // last row, 6 or 3, and down goes to row 2. When the interface runs, a key leads to row 0.
    struct Case {
        uint8_t tab;
        bool dhcp;
        bool run;
        uint8_t from;
        int key;
        uint8_t to;
    } const cases[] = {
        {TAB_ETHERNET, false, false, 4, DOWN, 1}, {TAB_ETHERNET, false, false, 1, UP, 4},
        {TAB_ETHERNET, true, false, 1, DOWN, 1},  {TAB_ETHERNET, false, true, 2, DOWN, 0},
        {TAB_WIFI, true, false, 3, DOWN, 1},      {TAB_WIFI, true, false, 1, UP, 3},
        {TAB_WIFI, false, false, 6, DOWN, 1},     {TAB_WIFI, false, false, 7, UP, 6},
        {TAB_WIFI, true, false, 7, UP, 3},        {TAB_WIFI, false, false, 7, DOWN, 2},
        {TAB_WIFI, false, true, 3, UP, 0},
    };
    for (Case const& c : cases) {
        freeToken();
        configure([&](NxConf::NxConfiguration& conf) {
            // The cast gives both branches the common base type; two unrelated section pointers
            // could not share one conditional expression.
            NxConf::NxConfTcpIp* s =
                c.tab == TAB_ETHERNET ? static_cast<NxConf::NxConfTcpIp*>(conf.ethernet(false)) : conf.wifi(false);
            s->setDhcp(c.dhcp);
            s->setEnable(c.run);
        });
        // Opened in column 1 on purpose, so that the check for column 2 proves that the key moved
        // the selection back to the value column.
        open(c.tab, c.from, 1);
        tap(c.key);
        EXPECT_EQ(row(), c.to) << "tab " << int(c.tab) << " dhcp " << c.dhcp << " run " << c.run << " from "
                               << int(c.from);
        EXPECT_EQ(m_conf->selectedObjColumn(), 2);
    }
}

TEST_F(NetworkPageTest, AnAddressIsEditedDigitByDigit)
{
    open(TAB_ETHERNET, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    NxPopUpValue* value = m_conf->popUpValue();
    ASSERT_EQ(value->kind(), POPUP_KIND_IPV4_ADDRESS);
    EXPECT_EQ(value->getIPv4Addr(), QStringLiteral("192.168.2.3"));
    value->setSelectedColumn(14);
    tap(UP);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->ipAddr(); }),
              QStringLiteral("192.168.2.13"));

    // Back drops an edit.
    m_conf->setSelectedObjRow(3);
    // The step up changes the value held by the editor. Back closes it without writing, so the
    // netmask read below is still the initial one.
    tap(ENTER);
    tap(UP);
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.ethernet(false)->netmask(); }),
              QStringLiteral("255.255.0.0"));
}

TEST_F(NetworkPageTest, ThirteenNetworksMakeThreePagesThatWrap)
{
    // The spy must exist before scan(), which already draws the first page.
    QSignalSpy contents(m_conf, &NxContextConfiguration::newRowContentPopup);
    // Six networks fit on a page, so 13 of them need three pages of 6, 6 and 1.
    scan(13);
    EXPECT_EQ(m_conf->popupSelectedPage(), 1);
    EXPECT_EQ(m_conf->popupMinPage(), 1);
    EXPECT_EQ(m_conf->popupMaxPage(), 3);
    EXPECT_EQ(m_conf->popupSelectedRow(), 1);
    ASSERT_GE(contents.size(), 6);
    // A page is redrawn with one signal per line, so the sixth from the end is its first line. The
    // page shows name, security and strength, while the bus delivers path, strength and security.
    EXPECT_EQ(contents.at(contents.size() - 6).at(1).toStringList(),
              QStringList({QStringLiteral("Net00"), QStringLiteral("psk"), QStringLiteral("10")}));

    // Twelve steps from network 1 reach network 13, the single entry of page 3.
    for (int i = 0; i < 12; ++i)
        tap(DOWN);
    EXPECT_EQ(m_conf->popupSelectedRow(), 13);
    EXPECT_EQ(m_conf->popupSelectedPage(), 3);
    // Cleared so that the counts below concern the redraws caused by the two wraps.
    contents.clear();
    tap(DOWN);
    EXPECT_EQ(m_conf->popupSelectedRow(), 1) << "down from the last network";
    EXPECT_EQ(m_conf->popupSelectedPage(), 1);
    tap(UP);
    EXPECT_EQ(m_conf->popupSelectedPage(), 3);
    // Page 3 holds one network and five empty rows.
    ASSERT_GE(contents.size(), 6);
    EXPECT_EQ(contents.last().at(1).toStringList(), QStringList());
    EXPECT_EQ(contents.at(contents.size() - 6).at(1).toStringList().value(0), QStringLiteral("Net12"));

    // Soft key 2 goes a page forward and soft key 1 a page back, and both wrap. Each selects the
    // first network of the page it reaches: 1 on page 1, and 2 * 6 + 1 = 13 on page 3.
    tap(SOFT2);
    EXPECT_EQ(m_conf->popupSelectedPage(), 1) << "soft key 2 on page 3";
    EXPECT_EQ(m_conf->popupSelectedRow(), 1);
    tap(SOFT1);
    EXPECT_EQ(m_conf->popupSelectedPage(), 3);
    EXPECT_EQ(m_conf->popupSelectedRow(), 13);

    // A touched line of page 1, then enter: that network is stored.
    tap(SOFT2);
    emit m_keyboard->objectPressed(3, 1);
    EXPECT_EQ(m_conf->popupSelectedRow(), 3);
    emit m_keyboard->objectPressed(6, 1);
    tap(SOFT1);
    emit m_keyboard->objectPressed(2, 1);
    EXPECT_EQ(m_conf->popupSelectedRow(), 13) << "an empty line of page 3 selects nothing";
    tap(SOFT2);
    emit m_keyboard->objectPressed(3, 1);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->ssid(); }), QStringLiteral("Net02"));
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->path(); }),
              QStringLiteral("/wifi_2"));
}

TEST_F(NetworkPageTest, ValidatingTheListWithoutANetworkStoresNothing)
{
    open(TAB_WIFI, 1);
    // The fake sends no list here, so the editor opens without a network and enter has nothing to
    // store.
    tap(SOFT7);
    ASSERT_TRUE(m_conf->editionMode());
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->ssid(); }), QString());

    // A scan while an interface runs is refused.
    running(INTERFACE_ETHERNET);
    open(TAB_WIFI, 1);
    tap(SOFT7);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_TRUE(warned(308));
}

TEST_F(NetworkPageTest, AnAutomaticConfigurationFailureWarns)
{
    open(TAB_ETHERNET, 1);
    // A successful configuration comes first and its events are processed, which shows that the
    // later warning is due to the idle state alone.
    emit m_mgr->contextEthernet()->newIpAutoConfig(NxTools::IpConfigured, "10.0.0.2", "255.0.0.0", "10.0.0.1");
    QCoreApplication::processEvents();
    EXPECT_FALSE(warned(307));
    emit m_mgr->contextEthernet()->newIpAutoConfig(NxTools::IpIdle, QString(), QString(), QString());
    ASSERT_TRUE(NxTest::waitFor([&] { return warned(307); }, 2000));
}

TEST_F(NetworkPageTest, WithoutTheRelayTransportTheRelayIsUnreachableAndNoMailLeaves)
{
    running(INTERFACE_ETHERNET);
    configure([](NxConf::NxConfiguration& c) { c.hrx(false)->setEnable(true); });
    // With no link installed, the enabled relay ends in the failed state. That takes some turns of
    // the event loop, hence the wait before the page is opened.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_conf->hrxConnectionState() == HRX_CONNECTION_FAILED; }, 2000));
    open(TAB_RELAY, 2);
    EXPECT_EQ(m_conf->checkWarnings(NxKeyboard::NxKey(32), true), QVector<short>({305}));

    open(TAB_EMAIL, 1);
    tap(SOFT8);
    // Warning 309 covers two cases, a missing recipient and a mail that the relay does not take.
    EXPECT_TRUE(warned(309)) << "no recipient";
    configure([](NxConf::NxConfiguration& c) { c.email(false)->setRecipient(QStringLiteral("ops@example.com")); });
    // The list keeps earlier warnings, so it is emptied before each new try; otherwise the old 309
    // would satisfy the next check.
    m_conf->getWarnings()->clear();
    tap(SOFT8);
    EXPECT_TRUE(warned(309)) << "the relay takes no mail";

    // A relay that takes it: the test mail names the instrument.
    QString subject, body, recipient;
    NxRelayLink link;
    // Returning 0 tells the page that the mail was taken. The captured strings are filled while
    // the key is handled, so they can be checked right after it.
    link.sendEmail = [&](QString const& s, QString const& b, QString const& r, std::function<void(bool)>) {
        subject = s;
        body = b;
        recipient = r;
        return 0;
    };
    NxRelayLink::install(link);
    m_conf->getWarnings()->clear();
    tap(SOFT8);
    EXPECT_FALSE(warned(309));
    EXPECT_TRUE(subject.startsWith(QStringLiteral("Test email from "))) << subject.toStdString();
    EXPECT_EQ(body, QStringLiteral("Test OK"));
    EXPECT_EQ(recipient, QStringLiteral("ops@example.com"));

    // A relay that is switched off is reported as 305, before the mail itself is considered.
    configure([](NxConf::NxConfiguration& c) { c.hrx(false)->setEnable(false); });
    m_conf->getWarnings()->clear();
    tap(SOFT8);
    EXPECT_TRUE(warned(305)) << "no relay, no mail";
    EXPECT_FALSE(warned(309));
}

// A test mail the relay took but did not acknowledge whole is said on the e-mail page once the
// mail's thread learns it; one it acknowledged says nothing, and neither does a failure learnt
// after the page was left.
TEST_F(NetworkPageTest, ATestMailTheRelayDoesNotTakeWholeWarnsOnTheEmailPage)
{
    running(INTERFACE_ETHERNET);
    configure([](NxConf::NxConfiguration& c) {
        c.hrx(false)->setEnable(true);
        c.email(false)->setRecipient(QStringLiteral("ops@example.com"));
    });
    std::function<void(bool)> outcome;
    NxRelayLink link;
    // Keeps the completion callback instead of calling it, so the test decides when the result
    // arrives and on which thread.
    link.sendEmail = [&](QString const&, QString const&, QString const&, std::function<void(bool)> done) {
        outcome = std::move(done);
        return 0;
    };
    NxRelayLink::install(link);
    struct Case {
        const char* name;
        bool delivered;
        bool leave; // the page left before the outcome
        bool warned;
    };
    for (const Case c : {Case{"acknowledged", true, false, false}, Case{"stopped", false, false, true},
                         Case{"stopped after the page was left", false, true, false}}) {
        SCOPED_TRACE(c.name);
        open(TAB_EMAIL, 1);
        m_conf->getWarnings()->clear();
        // Emptied so that the ASSERT after the key proves that this round sent a mail, and not an
        // earlier one.
        outcome = nullptr;
        tap(SOFT8);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(warned(309)) << "nothing known yet";
        if (c.leave)
            open(TAB_RELAY, 2);
        // The result is reported from a second thread, as a real mail transfer would do. After the
        // join the report has been made, and processing events then lets the page act on it in the
        // test's thread.
        std::thread mail([&] { outcome(c.delivered); });
        mail.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(warned(309), c.warned);
    }
}

TEST_F(NetworkPageTest, SoftKey8OffersAFreshDefaultRelayPassword)
{
    // Read before the editor opens, to compare with the offered text and to show that offering it
    // stores nothing.
    const QString stored = read<QString>([](NxConf::NxConfiguration& c) { return c.hrx(false)->devicePassword(); });
    QSignalSpy lines(m_conf, &NxContextConfiguration::signalSetTextInKeyboardEditLine);
    open(TAB_RELAY, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    tap(SOFT8);
    // The new password goes to the on-screen keyboard's edit line through a signal. The
    // configuration keeps the old one until the edit is validated, and back drops it.
    ASSERT_EQ(lines.size(), 1);
    const QString offered = lines.at(0).at(0).toString();
    EXPECT_GE(offered.size(), 12);
    EXPECT_NE(offered, stored) << "a new password, not the stored one";
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.hrx(false)->devicePassword(); }), stored)
        << "the screen stores what is typed";
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
}

TEST_F(NetworkPageTest, TabKeysChangeTheTabWithoutLengtheningTheHistory)
{
    freeToken();
    open(TAB_ETHERNET, 1);
    // Taken after the page was opened, so that a tab key that added a history step would show as a
    // larger count.
    const int steps = m_mgr->historySize();
    tap(SOFT3);
    EXPECT_EQ(tab(), TAB_WIFI);
    EXPECT_EQ(row(), 1) << "the station is off: its first row";
    tap(SOFT4);
    EXPECT_EQ(tab(), TAB_EMAIL);
    EXPECT_EQ(m_mgr->historySize(), steps);
    // The interface starts while the e-mail tab is shown, so row 0 is chosen when the Ethernet tab
    // is entered.
    running(INTERFACE_ETHERNET);
    tap(SOFT1);
    EXPECT_EQ(tab(), TAB_ETHERNET);
    EXPECT_EQ(row(), 0) << "a running interface has no row to edit";
}

} // namespace nxcontextconfigurationnetwork_test
