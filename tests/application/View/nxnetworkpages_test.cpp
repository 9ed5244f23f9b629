/*
 * Drives the set-up menu's network pages (Ethernet, access point, Wi-Fi and, for refusals, e-mail)
 * against a real context manager, and checks what they draw, what they store and what they ignore.
 * Tests open a network tab on the configuration context, build a page through the factory or a
 * main window, then push settings, signals or keys and let queued events run before reading
 * widgets. The helpers find rows by their position on screen and compare soft keys with freshly
 * painted ones. The link token is static state shared by the three controllers, so the fixture
 * frees it before and after each test. The alive tests take the longer way, from the set-up key
 * through the menus to the fake board manager.
 */
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxinstrumentsource.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfemail.h"
#include "View/Display/Configuration/nxdispconfnetwork.h"
#include "View/Display/Configuration/nxdispconfnetworkethernet.h"
#include "View/Display/Configuration/nxdispconfnetworkwap.h"
#include "View/Display/Configuration/nxdispconfnetworkwifi.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardkeywidget.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxnetlist.h"
#include "View/Widget/nxnetwork.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxsetupmanagerfixture.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

using namespace NxView::NxDisp;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

namespace nxnetworkpages_test {

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// The network pages as the factory builds them, on a real context manager whose network
// controllers talk to the fake board manager on a private bus.
class NetworkPagesTest : public NxViewTest::NxSetupManagerFixture {
protected:
    // The order matters: the manager must be running before its keyboard and controllers can be
    // used, and the token is freed last so that a test starts with no interface holding the link.
    void SetUp() override
    {
        // A fatal assertion inside startManager leaves that function alone. The wrapper makes
        // SetUp return too, before it touches a keyboard that may not exist.
        ASSERT_NO_FATAL_FAILURE(startManager(false));
        m_keyboard->grab();
        // Enter is logged as 20 when pressed and -20 when released, so one vector comparison
        // checks count and order together: one touch must give exactly {20, -20}.
        QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::enterKeyPressed, [this] { keys.push_back(20); });
        QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::enterKeyReleased,
                         [this] { keys.push_back(-20); });
        // The three controllers are marked as supported so that the soft keys of the other
        // families are offered. The Ethernet keys test turns access point and Wi-Fi support off
        // again case by case.
        for (NxCtx::NxContextNetworkTcpIp* c : controllers())
            c->setSupported(true);
        freeToken();
    }
    // The token goes first because it is static and would outlive the manager; a test that stopped
    // at a failed assertion may still be holding it.
    void TearDown() override
    {
        freeToken();
        stopManager();
    }
    // Gives the link back whichever interface holds it, by releasing all three in turn. It needs
    // no manager, since setInterfaceInUse is static, so it can also be called in the middle of a
    // test to change the holder.
    static void freeToken()
    {
        for (auto i : {NxCtx::INTERFACE_ETHERNET, NxCtx::INTERFACE_WAP, NxCtx::INTERFACE_WIFI})
            NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(i, false);
    }
    // The same order as the tabs: Ethernet, access point, Wi-Fi.
    std::vector<NxCtx::NxContextNetworkTcpIp*> controllers() const
    {
        return {m_mgr->contextEthernet(), m_mgr->contextWap(), m_mgr->contextWifi()};
    }
    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    // Puts the configuration context on the network sub-mode with the given tab: 0 is Ethernet, 1
    // the access point, 2 Wi-Fi and 3 e-mail. It opens no page, so the caller builds one
    // afterwards, and any row or column a page should start on is set between the two steps.
    void openTab(uint8_t tab)
    {
        // The set-up key comes first to bring the manager into set-up; the history entry then
        // selects the network sub-mode within it.
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_NETWORK), tab, false);
        // The main window takes the keys back once its screen is up.
        m_keyboard->grab();
    }
    // What the context does on enter or back in edit mode.
    void endEdit(bool accept)
    {
        // The flag changes before the signal, so a slot that reads the mode while handling the
        // signal already sees the edition as over. If the page refuses the text it turns the mode
        // on again, which the refusal tests check through editionMode().
        conf()->setInEditionMode(false);
        emit conf()->editionModeSelected(false, accept);
    }
    // Opens the editor of one cell without any key press. Row and column are set before the signal
    // because the page picks the editor from them, and newMenuButtons comes last so that the soft
    // keys are drawn for the edition already open.
    void beginEdit(uint8_t row, uint8_t column)
    {
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        conf()->setInEditionMode(true);
        emit conf()->editionModeSelected(true, true);
        emit conf()->newMenuButtons();
    }
    // Types by calling the keyboard widget's release slot once per character. The text must be
    // Latin-1: toLatin1 turns any other character into 0.
    static void type(NxView::NxWidget::NxKeyboardWidget* keyboard, QString const& text)
    {
        for (QChar c : text)
            keyboard->slotKeyReleased(c.toLatin1());
    }
    // Reads one value from the live configuration and returns it by value, so nothing refers to
    // the accessor once it is gone. Callers name T explicitly, as in read<QString>, because a
    // lambda converts to the function pointer only when T is already known.
    template <typename T> static T read(T (*get)(NxConf::NxConfiguration&))
    {
        // The accessor lives just for this call. The tests keep theirs in small blocks for the
        // same reason, so that it is released before events are processed.
        auto live = Live::get();
        return get(*live);
    }
    static QString wifiPassphrase()
    {
        return read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->passphrase(); });
    }
    static QString wifiSsid()
    {
        return read<QString>([](NxConf::NxConfiguration& c) { return c.wifi(false)->ssid(); });
    }
    // Every text on the page, the keyboard's line included.
    static QStringList textsOf(QWidget& page)
    {
        QStringList all;
        // QLabel::text() is not virtual, so a masked keyboard line contributes the stars it draws
        // and not the text it holds. That is what makes this list fit for checking that a secret
        // is not visible.
        for (QLabel* l : page.findChildren<QLabel*>())
            all << l->text();
        return all;
    }
    // Builds a page through the factory and hands it over to the caller. If the factory returns
    // another type, the failure is recorded, the screen is deleted and the result is null, so
    // callers assert on the pointer before using it. EXPECT is used because an ASSERT cannot
    // return from a function with a result.
    template <typename Page> std::unique_ptr<Page> build(NxDisplayId id)
    {
        NxDisplay* screen = NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(id, m_mgr.get(), m_menu.get(), nullptr);
        auto* page = dynamic_cast<Page*>(screen);
        EXPECT_NE(page, nullptr);
        if (!page)
            delete screen;
        else
            page->show();
        return std::unique_ptr<Page>(page);
    }
    // Runs the queued slots. Several passes are made because handling one event may post another;
    // the fixed count keeps the helper from hanging when something posts events for ever.
    static void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Returns the line editors from top to bottom, hidden ones included. The sort is stable and
    // looks at y alone, so two editors on one line keep the order in which Qt found them; where
    // that matters, as on the first Wi-Fi line, the caller compares x itself.
    static std::vector<NxLineEditor*> editorsOf(QWidget& page)
    {
        std::vector<NxLineEditor*> all;
        for (auto* e : page.findChildren<NxLineEditor*>())
            all.push_back(e);
        std::stable_sort(all.begin(), all.end(), [&page](NxLineEditor* a, NxLineEditor* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return all;
    }
    // The row labels of the page's grid, top to bottom (the stop button excluded).
    static std::vector<NxButton*> labelsOf(QWidget& page)
    {
        std::vector<NxButton*> all;
        for (auto* b : page.findChildren<NxButton*>()) {
            // Icon buttons and the buttons that belong to a line editor are widgets of the same
            // base type but are no row labels.
            if (qobject_cast<NxView::NxWidget::NxIconButton*>(b) || qobject_cast<NxLineEditor*>(b->parentWidget()))
                continue;
            // Row labels are recognised by their width of 360 pixels. If the layout changes that
            // width, this list comes back empty, and the size assertions in the tests that index
            // it stop them before they do so.
            if (b->width() != 360)
                continue;
            all.push_back(b);
        }
        std::stable_sort(all.begin(), all.end(), [&page](NxButton* a, NxButton* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return all;
    }
    // A widget that was never highlighted has no such property. The invalid variant then converts
    // to false, so unlit and never lit read the same.
    static bool lit(NxButton* b) { return b->property("NxHighlight").toBool(); }
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    static QString shown(NxLineEditor* e) { return e->label()->text(); }
    // A label shows either text or a picture, such as the hourglass; without a picture the
    // returned pixmap is null.
    static bool hasPicture(NxLineEditor* e) { return !e->label()->pixmap(Qt::ReturnByValue).isNull(); }
    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void lift(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    // A full touch, press then release, at the centre of the widget. It is also used on a hidden
    // stop button, to show that nothing is still connected behind it.
    static void touch(QWidget* w)
    {
        press(w);
        lift(w);
    }
    // Indexes start at 0 here, so soft key 8 is index 7.
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Paints the expected look of a key on a menu bar of its own. The bar has fixed dimensions and
    // the key sits at the same index as the one under test, so a difference between the two images
    // comes from icon, enabled state or highlighting and not from place or size.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // One expected soft key. Icon 0 stands for a blank key, and disabled is for a key that shows
    // its icon but cannot be pressed.
    struct Key {
        int index;
        NxView::NxIconId icon;
        bool highlighted;
        bool disabled = false;
    };
    // Every key not listed is blank and disabled.
    void expectKeys(std::vector<Key> const& expected, const char* what)
    {
        // Checks the eight keys twice over, by enabled state and by picture, because a key can
        // look right and still be dead. With an empty list the whole bar must be blank, as it is
        // while an address pop-up is open.
        const auto keysShown = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        for (int i = 0; i < 8; ++i) {
            Key k{i, 0, false};
            for (Key const& e : expected)
                if (e.index == i)
                    k = e;
            // A blank key is expected to be disabled whatever its flag says. For example {0, 160,
            // false, true} gives a disabled key with an icon, and {6, 248, false} an enabled key
            // 7.
            const bool enabled = k.icon != 0 && !k.disabled;
            EXPECT_EQ(keysShown.at(i)->isEnabled(), enabled) << what << " key " << i + 1;
            EXPECT_EQ(softKeyShot(i), referenceKey(i, k.icon, enabled, k.highlighted)) << what << " key " << i + 1;
        }
    }
    static QImage headerIcon(NxView::NxIconId icon)
    {
        // Goes through a pixmap so that the image has had the same conversion as the one read back
        // from a button; comparing with the raw icon could fail on the image format alone.
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(icon, NxView::Header)).toImage();
    }

    // Enter presses (20) and releases (-20) in the order the keyboard manager signalled them.
    // Tests clear it before a touch they want to count.
    std::vector<int> keys;
    // The row and column pairs reported by objectPressed, filled once a test connects to that
    // signal.
    std::vector<std::pair<int, int>> reportsOfObjects;
};

// ---- Ethernet ------------------------------------------------------------------------------

TEST_F(NetworkPagesTest, EthernetFamilyKeysKeepTheirPlacesAndKeyEightFollowsTheState)
{
    openTab(0);
    struct Case {
        bool wap;
        bool wifi;
        NxCtx::NxConnectionState state;
        NxView::NxIconId key8;
    };
    // The four connection states fall into two groups: disconnected and connecting show icon 207
    // on key 8, connected and disconnecting show 162. The support flags are mixed in so that the
    // two features prove independent. In the third case key 2 is blank, key 3 shows 271 and key 8
    // shows 162.
    const Case cases[] = {{true, true, NxCtx::CONNECTION_DISCONNECTED, 207},
                          {true, false, NxCtx::CONNECTION_CONNECTING, 207},
                          {false, true, NxCtx::CONNECTION_CONNECTED, 162},
                          {false, false, NxCtx::CONNECTION_DISCONNECTING, 162}};
    for (Case const& c : cases) {
        // Support is set before the page is built, so each case checks the keys a new page starts
        // with; the connection state is changed afterwards, to check the update.
        m_mgr->contextWap()->setSupported(c.wap);
        m_mgr->contextWifi()->setSupported(c.wifi);
        auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("NxDispConfNetworkEthernet"));
        // The state change alone redraws key 8.
        m_mgr->contextEthernet()->setConnectionState(c.state);
        // Keys 1, 4, 5 and 8 do not depend on support. Key 1 is lit because its tab is the open
        // one.
        std::vector<Key> expected = {{0, 76, true}, {3, 127, false}, {4, 118, false}, {7, c.key8, false}};
        // A missing family leaves its key blank and does not shift the others: expectKeys treats
        // an unlisted index as blank and disabled.
        if (c.wap)
            expected.push_back({1, 263, false});
        if (c.wifi)
            expected.push_back({2, 271, false});
        expectKeys(expected, c.wifi ? "wifi" : "no wifi");
    }
    m_mgr->contextEthernet()->setConnectionState(NxCtx::CONNECTION_DISCONNECTED);
}

TEST_F(NetworkPagesTest, EthernetRowsFollowTheSettingsChange)
{
    openTab(0);
    auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
    ASSERT_TRUE(page);
    // With four rows on four lines, row r is at index r - 1 in both lists, so editors[3] is the
    // gateway.
    const auto editors = editorsOf(*page);
    const auto labels = labelsOf(*page);
    ASSERT_EQ(editors.size(), 4u);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("DHCP"));
    EXPECT_EQ(labels[3]->text(), QStringLiteral("Gateway"));

    // One settings signal and the page expected after it. rowBefore is the focus when the signal
    // is sent and rowAfter where the page must have moved it, since a focus may not stay on a row
    // that has just become read-only.
    struct Case {
        const char* what;
        bool enabled;
        bool dhcp;
        NxTools::NxIpStatus status;
        const char* gateway;
        int rowBefore;
        int rowAfter;
        const char* shownGateway; // null: the hourglass
        bool row1Disabled;
        bool addressDisabled;
    };
    const Case cases[] = {
        {"running", true, false, NxTools::IpConfigured, "10.0.0.1", 3, 0, "10.0.0.1", true, true},
        {"dhcp pending", false, true, NxTools::IpPending, "", 0, 1, nullptr, false, true},
        {"dhcp known", false, true, NxTools::IpConfigured, "", 4, 1, "0.0.0.0", false, true},
        {"dhcp failed", false, true, NxTools::IpIdle, "10.0.0.1", 2, 1, "               ", false, true},
        {"manual, empty gateway", false, false, NxTools::IpConfigured, "", 3, 3, "0.0.0.0", false, false},
        {"manual from row 0", false, false, NxTools::IpConfigured, "10.0.0.1", 0, 1, "10.0.0.1", false, false},
    };
    for (Case const& c : cases) {
        conf()->setSelectedObjRow(uint8_t(c.rowBefore));
        {
            auto live = Live::get();
            // The signal is emitted directly, so the page has to take its values from the
            // arguments; the stored settings are left as they were.
            emit live->ethernet(false)->newIpConfig(c.enabled, c.dhcp, c.status, QStringLiteral("10.0.0.7"),
                                                    QStringLiteral("255.0.0.0"), QString::fromLatin1(c.gateway));
        }
        // Checked before the events run: the page must receive this signal through the queue. A
        // direct call would have moved the row already.
        EXPECT_EQ(conf()->selectedObjRow(), c.rowBefore) << c.what << ": queued, not yet shown";
        drain();
        EXPECT_EQ(conf()->selectedObjRow(), c.rowAfter) << c.what;
        if (c.shownGateway) {
            EXPECT_EQ(shown(editors[3]), QString::fromLatin1(c.shownGateway)) << c.what;
            EXPECT_FALSE(hasPicture(editors[3])) << c.what;
        } else {
            // While DHCP is pending, the address, netmask and gateway rows show the picture and
            // the DHCP row does not count.
            for (int r = 1; r < 4; ++r)
                EXPECT_TRUE(hasPicture(editors[size_t(r)])) << c.what << " row " << r + 1;
        }
        // The label and the editor of a row must agree, or a row would look editable and not
        // react, or the reverse.
        EXPECT_EQ(labels[0]->isDisabled(), c.row1Disabled) << c.what;
        EXPECT_EQ(editors[0]->isDisabled(), c.row1Disabled) << c.what;
        for (int r = 1; r < 4; ++r) {
            EXPECT_EQ(labels[size_t(r)]->isDisabled(), c.addressDisabled) << c.what << " row " << r + 1;
            EXPECT_EQ(editors[size_t(r)]->isDisabled(), c.addressDisabled) << c.what << " row " << r + 1;
        }
    }
}

TEST_F(NetworkPagesTest, EthernetDhcpRowsAreNeverHighlightedAndAManualGatewayShowsZeros)
{
    openTab(0);
    {
        auto live = Live::get();
        // Stored before the page is built: the hourglass expected below comes from what the page
        // reads at construction, not from a change signal.
        live->ethernet(false)->setDhcp(true);
        live->ethernet(false)->setAutoIpConfig(NxTools::IpPending, QString(), QString(), QString());
    }
    auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
    ASSERT_TRUE(page);
    const auto editors = editorsOf(*page);
    const auto labels = labelsOf(*page);
    ASSERT_EQ(editors.size(), 4u);
    // Rows are numbered from 1 and the list from 0, hence row - 1. The focus is forced onto rows
    // that DHCP has made read-only, and neither the highlight nor the enter button may follow it
    // there.
    for (int row = 2; row <= 4; ++row) {
        conf()->setSelectedObjRow(uint8_t(row));
        emit conf()->newObjectSelected(0, 0);
        EXPECT_FALSE(lit(labels[size_t(row - 1)])) << row;
        EXPECT_FALSE(lit(editors[size_t(row - 1)])) << row;
        EXPECT_FALSE(editors[size_t(row - 1)]->enterButton()->isVisibleTo(page.get())) << row;
        EXPECT_TRUE(hasPicture(editors[size_t(row - 1)])) << "the hourglass, read at build";
    }
    // The counterpart to the loop: the DHCP row does light up, so the rows above stayed dark
    // because of DHCP and not because highlighting is broken.
    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(lit(labels[0]));

    {
        auto live = Live::get();
        // Here the settings really are changed, and the page learns of it through the queue. The
        // empty gateway must come out as 0.0.0.0.
        live->ethernet(false)->setDhcp(false);
        live->ethernet(false)->setIpAddr(QStringLiteral("192.168.3.9"));
        live->ethernet(false)->setGateway(QString());
    }
    drain();
    EXPECT_EQ(shown(editors[1]), QStringLiteral("192.168.3.9"));
    EXPECT_EQ(shown(editors[3]), QStringLiteral("0.0.0.0"));
    conf()->setSelectedObjRow(4);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(lit(editors[3])) << "manual rows take the focus";
    EXPECT_TRUE(editors[3]->enterButton()->isVisibleTo(page.get()));
}

TEST_F(NetworkPagesTest, EthernetAddressPopupHasFifteenFieldsAndHoldsOffSettingsChanges)
{
    openTab(0);
    auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
    ASSERT_TRUE(page);
    const auto editors = editorsOf(*page);
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    ASSERT_NE(value, nullptr);
    // The pop-up draws from this shared value, so it is cleared and then filled before the edition
    // starts. The 15 characters are 12 digits that can be edited and 3 dots that cannot; the
    // second argument tells them apart.
    value->clear();
    const QString digits = QStringLiteral("192.168.001.020");
    for (QChar ch : digits)
        value->append(QString(ch), ch != QLatin1Char('.'));
    // Row 1 is the DHCP check mark, which has no text to edit, so edition mode must open nothing
    // there.
    conf()->setSelectedObjRow(1);
    conf()->setEditionMode(true);
    EXPECT_TRUE(page->findChildren<NxView::NxWidget::NxEditPopup*>().isEmpty()) << "row 1 has no pop-up";
    conf()->setEditionMode(false);

    // Row 3 is the netmask, which the pop-up's title must say.
    conf()->setSelectedObjRow(3);
    conf()->setEditionMode(true);
    auto popups = page->findChildren<NxView::NxWidget::NxEditPopup*>();
    ASSERT_EQ(popups.size(), 1);
    auto* editor = popups.at(0)->findChild<NxView::NxWidget::NxMultiFieldsLineEditor*>();
    ASSERT_NE(editor, nullptr);
    // The labels of the field editor are joined in the order they were created; they must spell
    // the value again, dots included.
    QString fields;
    for (QLabel* l : editor->findChildren<QLabel*>())
        fields += l->text();
    EXPECT_EQ(fields, digits);
    bool titled = false;
    for (auto* t : popups.at(0)->findChildren<NxView::NxWidget::NxTitle*>())
        titled = titled || t->titleText() == QStringLiteral("ETHERNET \u2013 Netmask");
    EXPECT_TRUE(titled);
    expectKeys({}, "edit mode");

    // The page drops a settings change that arrives during an edition and does not keep it for
    // later. The same signal is therefore sent twice: the first leaves the old address in place
    // even after the edition ends, the second shows 10.9.9.9.
    const QString before = shown(editors[1]);
    {
        auto live = Live::get();
        emit live->ethernet(false)->newIpConfig(false, false, NxTools::IpConfigured, QStringLiteral("10.9.9.9"),
                                                QStringLiteral("255.0.0.0"), QString());
    }
    drain();
    EXPECT_EQ(shown(editors[1]), before) << "ignored while editing";
    // The focus must stay too, or the edition would end on another row than it began on.
    EXPECT_EQ(conf()->selectedObjRow(), 3);
    conf()->setEditionMode(false);
    drain();
    EXPECT_TRUE(page->findChildren<NxView::NxWidget::NxEditPopup*>().isEmpty());
    EXPECT_EQ(shown(editors[1]), before) << "not until the next change";
    {
        auto live = Live::get();
        emit live->ethernet(false)->newIpConfig(false, false, NxTools::IpConfigured, QStringLiteral("10.9.9.9"),
                                                QStringLiteral("255.0.0.0"), QString());
    }
    drain();
    EXPECT_EQ(shown(editors[1]), QStringLiteral("10.9.9.9"));
}

// The stop button appears when a stop is asked for and some interface holds the link; its icon
// names the holder. While it is shown, a touch on it counts as the enter key.
TEST_F(NetworkPagesTest, StopButtonNamesTheHolderAndOneTouchIsOneEnter)
{
    openTab(0);
    auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
    ASSERT_TRUE(page);
    NxView::NxWidget::NxResetButton* stop = page->stopInterfaceButton();
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isVisible());
    const QPoint where = stop->mapTo(page.get(), QPoint());
    // Eight keys share 800 pixels, 100 each, so key 8 starts at x = 700.
    EXPECT_GE(where.x(), 700) << "over soft key 8";

    emit conf()->signalStopInterfaceAsked(true);
    EXPECT_FALSE(stop->isVisible()) << "no holder: hidden";
    // A touch on the hidden button must produce no enter, which shows that nothing is connected
    // while there is no holder.
    touch(stop);
    EXPECT_TRUE(keys.empty());

    // The rest makes no sense without a holder, so the test stops if the token cannot be taken.
    ASSERT_EQ(NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WIFI, true), 0);
    emit conf()->signalStopInterfaceAsked(true);
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->pixmap(Qt::ReturnByValue).toImage(), headerIcon(272)) << "the Wi-Fi stop icon";
    // The button follows the enter key's highlight on and off, as a focused row would.
    emit conf()->enterKeySelected(true, false);
    EXPECT_TRUE(lit(stop));
    emit conf()->enterKeySelected(false, false);
    // Asked twice, with a hidden spell between: still one enter per touch.
    emit conf()->signalStopInterfaceAsked(true);
    // With the holder gone, the next request hides the button; the one after finds the access
    // point as the holder. If a request added a connection without dropping the earlier one, the
    // touch below would log several pairs in place of one {20, -20}.
    freeToken();
    emit conf()->signalStopInterfaceAsked(true);
    ASSERT_EQ(NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WAP, true), 0);
    emit conf()->signalStopInterfaceAsked(true);
    // The icon follows the new holder, from 272 for Wi-Fi to 266 for the access point.
    EXPECT_EQ(stop->pixmap(Qt::ReturnByValue).toImage(), headerIcon(266));
    touch(stop);
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));

    keys.clear();
    emit conf()->signalStopInterfaceAsked(false);
    EXPECT_FALSE(stop->isVisible());
    touch(stop);
    EXPECT_TRUE(keys.empty()) << "withdrawn: the button is no enter any more";
    // Once withdrawn, the button no longer follows the enter highlight either.
    emit conf()->enterKeySelected(true, false);
    EXPECT_FALSE(lit(stop));
}

TEST_F(NetworkPagesTest, EthernetWarningsTakeSlotEightTheLaterCodeWinning)
{
    openTab(0);
    auto page = build<NxDispConfNetworkEthernet>(DISPLAY_CONF_NETWORK_ETH);
    ASSERT_TRUE(page);
    // The codes waiting in the configuration context and in the Ethernet controller, each in order
    // of arrival, and the picture expected in the last slot.
    struct Case {
        std::vector<short> context;
        std::vector<short> controller;
        NxView::NxIconId slot7; // 0: hidden
    };
    // Codes 300 and 301 give picture 268, 306 and 502 give 267. In one list the last code wins:
    // {301, 306} ends as 267, {306, 301} as 268. Across the lists the controller comes after the
    // context, so context 306 with controller 300 gives 268. Codes 308 and 311 do not show here.
    const Case cases[] = {{{}, {301, 306}, 267}, {{}, {306, 301}, 268}, {{301}, {306}, 267}, {{306}, {300}, 268},
                          {{308, 311}, {}, 0},   {{}, {502}, 267},      {{}, {}, 0}};
    for (Case const& c : cases) {
        // Both lists outlive a case, so they are emptied first; a leftover code would decide the
        // next picture.
        conf()->getWarnings()->clear();
        m_mgr->contextEthernet()->getWarnings()->clear();
        for (short w : c.context)
            conf()->getWarnings()->append(w);
        for (short w : c.controller)
            m_mgr->contextEthernet()->getWarnings()->append(w);
        // Called directly, because appending to the lists is not relied on to redraw the page.
        page->updateWarnings();
        const auto shownSlots = warningSlots(*page);
        // The other seven slots must stay empty: these warnings belong above key 8 and nowhere
        // else.
        for (int s = 0; s < 7; ++s)
            EXPECT_TRUE(shownSlots[size_t(s)].isNull()) << "slot " << s;
        if (c.slot7 == 0) {
            EXPECT_TRUE(shownSlots[7].isNull());
        } else {
            EXPECT_EQ(shownSlots[7], warningPicture(c.slot7)) << c.slot7;
        }
    }
    conf()->getWarnings()->clear();
    m_mgr->contextEthernet()->getWarnings()->clear();
}

// ---- Wi-Fi station ------------------------------------------------------------------------

TEST_F(NetworkPagesTest, WifiNeverShowsThePassPhrase)
{
    const QString secret = QStringLiteral("Rosebud-7731");
    {
        auto live = Live::get();
        // Starts from empty settings, so the page must first show its placeholder of dashes for
        // both name and pass phrase.
        live->wifi(false)->setSsid(QString());
        live->wifi(false)->setPassphrase(QString());
    }
    openTab(2);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("NxDispConfNetworkWifi"));
    const auto editors = editorsOf(*page);
    ASSERT_EQ(editors.size(), 7u);
    // Row 7 (the opener) and row 1 share the first line; the opener is left of the value.
    NxLineEditor* opener = editors[0]->x() < editors[1]->x() ? editors[0] : editors[1];
    // The two editors on the first line have the same y, so their order in the list is not fixed.
    // The opener is found by its smaller x and the other one is the name; the pass phrase on the
    // next line is index 2 either way.
    NxLineEditor* ssid = opener == editors[0] ? editors[1] : editors[0];
    NxLineEditor* passphrase = editors[2];
    EXPECT_EQ(shown(opener), QStringLiteral("SSID"));
    EXPECT_EQ(shown(ssid), QStringLiteral("--------"));
    EXPECT_EQ(shown(passphrase), QStringLiteral("--------"));

    {
        auto live = Live::get();
        live->wifi(false)->setSsid(QStringLiteral("Lab-5G"));
        live->wifi(false)->setPassphrase(secret);
    }
    drain();
    EXPECT_EQ(shown(ssid), QStringLiteral("Lab-5G"));
    // The secret has 12 characters and the page shows 8 stars, so not even its length can be read.
    EXPECT_EQ(shown(passphrase), QStringLiteral("********"));
    // Looks for the first part of the secret alone, which also catches a text that was cut.
    for (QString const& t : textsOf(*page))
        EXPECT_FALSE(t.contains(QStringLiteral("Rosebud"))) << t.toStdString();

    // The keyboard opens empty and masked; what is typed shows as stars.
    beginEdit(NxDispConfNetworkWifi::ROW_PASSPHRASE, 2);
    auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->masked());
    // The masked keyboard must not be preloaded with the stored pass phrase; text() is what it
    // holds, QLabel::text() below is what it draws.
    EXPECT_EQ(line->text(), QString());
    type(keyboard, QStringLiteral("abc"));
    EXPECT_EQ(line->QLabel::text(), QStringLiteral("***"));
    for (QString const& t : textsOf(*page))
        EXPECT_FALSE(t.contains(QStringLiteral("Rosebud")) || t.contains(QStringLiteral("abc"))) << t.toStdString();
    expectKeys({{0, 124, true}, {1, 123, false}, {2, 213, false}, {3, 183, false}, {4, 10, false}}, "keyboard");
    // Back discards the three typed characters, so the stored secret must be unchanged.
    endEdit(false);
    EXPECT_EQ(wifiPassphrase(), secret) << "cancelled";

    // Enter on the untouched, empty keyboard must not erase the secret. An empty pass phrase is
    // stored only after the clear key was used, which the next test covers.
    beginEdit(NxDispConfNetworkWifi::ROW_PASSPHRASE, 2);
    endEdit(true);
    EXPECT_EQ(wifiPassphrase(), secret) << "confirmed untouched: nothing stored";
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
}

// The keyboard takes what the setting takes; a text it refuses keeps the keyboard open on
// it, saying why, and the edition goes on.
TEST_F(NetworkPagesTest, WifiKeyboardTakesWhatTheSettingTakesAndSaysWhyItRefuses)
{
    {
        auto live = Live::get();
        live->wifi(false)->setSsid(QStringLiteral("Office"));
        live->wifi(false)->setPassphrase(QStringLiteral("first-one"));
    }
    openTab(2);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    struct Case {
        uint8_t row;
        QString typed;
        bool stored;
    };
    // Row 1 is the name: 32 characters pass, 33 and 40 do not. Row 2 is the pass phrase: 7 is too
    // short, 8, 51 and 63 pass, and 64 pass as hexadecimal digits ('a') but not otherwise ('k').
    // Empty is accepted for both. The cases share one page and one configuration, so what one case
    // stores is the starting value of the next, and the last leaves the pass phrase empty for the
    // final check.
    const Case cases[] = {{1, QString(32, 'k'), true}, {1, QString(33, 'k'), false}, {1, QString(40, 'k'), false},
                          {1, QString(), true},        {2, QString(7, 'k'), false},  {2, QString(8, 'k'), true},
                          {2, QString(63, 'k'), true}, {2, QString(64, 'k'), false}, {2, QString(64, 'a'), true},
                          {2, QString(51, 'k'), true}, {2, QString(), true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.row) << " " << c.typed.size());
        beginEdit(c.row, 2);
        auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        if (c.row == 1) {
            // The name is no secret, so unlike the pass phrase it opens on the stored text.
            EXPECT_EQ(keyboard->getText(), wifiSsid()) << "opens on the stored name";
        }
        // Needed because the name's keyboard opens filled: 32 typed characters behind "Office"
        // would make 38 and be refused. On the pass phrase it also marks the field as changed, so
        // that an empty text is stored.
        keyboard->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        type(keyboard, c.typed);
        // Read after typing and before confirming: typing alone must not have stored anything, and
        // a refused text must leave this value in place.
        const QString before = c.row == 1 ? wifiSsid() : wifiPassphrase();
        endEdit(true);
        drain();
        const QString after = c.row == 1 ? wifiSsid() : wifiPassphrase();
        EXPECT_EQ(after, c.stored ? c.typed : before);
        // Looked up again, since a text that was taken closes the keyboard and the old pointer
        // must not be used.
        keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        if (c.stored) {
            EXPECT_EQ(keyboard, nullptr);
            continue;
        }
        ASSERT_NE(keyboard, nullptr) << "the refused text stays on the keyboard";
        EXPECT_EQ(keyboard->getText(), c.typed);
        EXPECT_TRUE(conf()->editionMode()) << "the edition goes on";
        QString why;
        // The reason is a label on the keyboard; visibility is checked relative to the keyboard,
        // so a hidden leftover text does not count.
        for (QLabel* label : keyboard->findChildren<QLabel*>())
            if (label->isVisibleTo(keyboard) && label->text().startsWith(QStringLiteral("Not taken")))
                why = label->text();
        EXPECT_EQ(why, c.row == 1 ? QStringLiteral("Not taken: an SSID holds 1 to 32 bytes")
                                  : QStringLiteral("Not taken: 8 to 63 characters, or 64 hexadecimal digits"));
        // A refused edition is still open and has to be ended, or the next case would begin on top
        // of it.
        endEdit(false);
        drain();
        EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr) << "back drops it";
        EXPECT_EQ(c.row == 1 ? wifiSsid() : wifiPassphrase(), before);
    }
    drain();
    const auto editors = editorsOf(*page);
    EXPECT_EQ(shown(editors[2]), QStringLiteral("--------")) << "an empty pass phrase stored";
}

TEST_F(NetworkPagesTest, WifiDhcpDisablesTheAddressRowsAndTheHeldLinkTheListOpener)
{
    openTab(2);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    const auto editors = editorsOf(*page);
    ASSERT_EQ(editors.size(), 7u);
    // The focus is put on an address row first, so that turning DHCP on has to move it.
    conf()->setSelectedObjRow(5);
    {
        auto live = Live::get();
        live->wifi(false)->setDhcp(true);
    }
    drain();
    EXPECT_EQ(conf()->selectedObjRow(), 3) << "back to the DHCP row";
    // Rows 4 to 6 are at indexes 4 to 6, not one less: the opener is row 7 but lies on the first
    // line and shifts the rows below by one. So r - 1 + 1 is row index plus opener.
    for (size_t r = 4; r <= 6; ++r)
        EXPECT_TRUE(editors[r - 1 + 1]->isDisabled()) << r;
    EXPECT_FALSE(editors[3]->isDisabled()) << "row 3, the check mark";
    // A focus forced back onto an address row must not light it, as on the Ethernet page.
    conf()->setSelectedObjRow(5);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_FALSE(lit(editors[5]));

    // Ethernet holds the link: the opener is disabled, key 7 looks disabled but is live.
    ASSERT_EQ(NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_ETHERNET, true), 0);
    // The state change is what makes the page look at the holder again, so the token is taken
    // first. The opener is then disabled at once, without any queued event.
    m_mgr->contextEthernet()->setConnectionState(NxCtx::CONNECTION_CONNECTED);
    NxLineEditor* opener = editors[0]->x() < editors[1]->x() ? editors[0] : editors[1];
    EXPECT_TRUE(opener->isDisabled());
    // Key 7 shows 249 in place of 248 and still counts as enabled: a press has to get through so
    // that the context can answer with a warning. No key but the Wi-Fi tab is lit.
    expectKeys({{0, 76, false},
                {1, 263, false},
                {2, 271, true},
                {3, 127, false},
                {4, 118, false},
                {6, 249, false},
                {7, 207, false}},
               "link held");
    // Key 7 pressed: the context refuses the scan with its warning.
    emit m_keyboard->menu7KeyPressed();
    emit m_keyboard->menu7KeyReleased();
    drain();
    EXPECT_TRUE(page->findChildren<NxView::NxWidget::NxEditPopup*>().isEmpty()) << "no list while the link is held";
    const auto shownSlots = warningSlots(*page);
    // The slots sit above the soft keys, so index 6 is key 7. Index 7 stays empty because this
    // warning belongs to the scan key.
    EXPECT_EQ(shownSlots[6], warningPicture(267)) << "308 over the scan key";
    EXPECT_TRUE(shownSlots[7].isNull());
    conf()->getWarnings()->clear();
    // The token is freed before the state changes, so that the redraw caused by the change finds
    // no holder and enables the opener and the normal scan icon again.
    freeToken();
    m_mgr->contextEthernet()->setConnectionState(NxCtx::CONNECTION_DISCONNECTED);
    EXPECT_FALSE(opener->isDisabled());
    EXPECT_EQ(softKeyShot(6), referenceKey(6, 248, true, false));
}

TEST_F(NetworkPagesTest, WifiBuiltOnRowOneStartsOnTheValue)
{
    openTab(2);
    // Column 1 of row 1 is no place for the focus, as the opener in front of the name is a row of
    // its own (7). A page built there must correct the column to 2 by itself.
    conf()->setSelectedObjRow(1);
    conf()->setSelectedObjColumn(1);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    EXPECT_EQ(conf()->selectedObjColumn(), 2);
    const auto editors = editorsOf(*page);
    NxLineEditor* opener = editors[0]->x() < editors[1]->x() ? editors[0] : editors[1];
    NxLineEditor* ssid = opener == editors[0] ? editors[1] : editors[0];
    EXPECT_TRUE(lit(ssid));
    EXPECT_FALSE(lit(opener));
    // Row 7 lights the opener and takes the light off the name, although both lie on one line.
    conf()->setSelectedObjRow(7);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(lit(opener));
    EXPECT_FALSE(lit(ssid));
}

TEST_F(NetworkPagesTest, WifiLockHidesEveryFocus)
{
    openTab(2);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    const auto editors = editorsOf(*page);
    conf()->setSelectedObjRow(NxDispConfNetworkWifi::ROW_PASSPHRASE);
    emit conf()->newObjectSelected(0, 0);
    // Something has to be lit first, or the loops below would pass without proving anything.
    ASSERT_TRUE(lit(editors[2]));
    {
        auto live = Live::get();
        // Setting the password locks the page, and setting the same one a second time unlocks it
        // again. The highlight goes and returns at once in both directions, without events being
        // processed, and it returns to the row that had it.
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    for (NxLineEditor* e : editors)
        EXPECT_FALSE(lit(e));
    for (NxButton* b : labelsOf(*page))
        EXPECT_FALSE(lit(b));
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    EXPECT_TRUE(lit(editors[2])) << "unlocked again";
}

TEST_F(NetworkPagesTest, WifiListShowsTheScanPagedAndHearsNothingOnceClosed)
{
    openTab(2);
    auto page = build<NxDispConfNetworkWifi>(DISPLAY_CONF_NETWORK_WIFI);
    ASSERT_TRUE(page);
    // Row 7 opens the list of networks in place of a keyboard.
    beginEdit(NxDispConfNetworkWifi::ROW_LIST, 2);
    auto* list = page->findChild<NxView::NxWidget::NxNetList*>();
    ASSERT_NE(list, nullptr);
    // Keys 1 and 2 show their icons but are disabled until there is a network to act on; key 7
    // stays usable so that a scan can be started.
    expectKeys({{0, 160, false, true}, {1, 158, false, true}, {6, 248, false}}, "no scan result");

    // The page must take a start and an end of background work without harm before the results
    // arrive.
    emit conf()->editionBackgroundWork(true);
    emit conf()->editionBackgroundWork(false);
    // The map goes from network name to a list of path, number and security word, for example
    // net-3 to {"/net/3", "60", "psk"}. It is handed to the controller's own slot, so no scan is
    // needed.
    QVariantMap networks;
    for (int i = 1; i <= 5; ++i)
        networks.insert(QStringLiteral("net-%1").arg(i),
                        QStringList{QStringLiteral("/net/%1").arg(i), QString::number(20 * i), QStringLiteral("psk")});
    m_mgr->contextWifi()->onServicesListChange(networks);
    // The list keeps more row widgets than it shows, so hidden ones are left out here. Five
    // networks must give five names, with the sixth row hidden.
    const auto visibleNames = [&] {
        QStringList names;
        for (auto* n : list->findChildren<NxView::NxWidget::NxNetwork*>())
            if (n->button()->isVisibleTo(list))
                names << n->button()->text();
        return names;
    };
    EXPECT_EQ(visibleNames().size(), 5) << "row 6 hidden";
    EXPECT_TRUE(visibleNames().contains(QStringLiteral("net-3")));
    bool paged = false;
    // Five networks fit on a single page, so the page counter must read 1/1.
    for (QLabel* l : page->findChildren<QLabel*>())
        paged = paged || l->text() == QStringLiteral("1/1");
    EXPECT_TRUE(paged);
    expectKeys({{0, 160, false}, {1, 158, false}, {6, 248, false}}, "five networks");

    // A touch on a network is the pop-up object, the enter button is enter.
    reportsOfObjects.clear();
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::objectPressed, [this](uint8_t row, uint8_t column) {
        reportsOfObjects.push_back({row, column});
    });
    // Index 1 is the second row. The touch has to be reported as an object with row and column, so
    // that the context can move the selection; no enter is expected from it.
    touch(list->findChildren<NxView::NxWidget::NxNetwork*>().at(1)->button());
    EXPECT_FALSE(reportsOfObjects.empty());
    keys.clear();
    auto* popup = page->findChild<NxView::NxWidget::NxEditPopup*>();
    ASSERT_NE(popup, nullptr);
    // In contrast, the pop-up's own button acts as the enter key, with one press and one release.
    touch(popup->enterButton());
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));

    // Going back removes the list and the pop-up around it at once. Signals for rows, selection
    // and page that come later must find nobody listening.
    endEdit(false);
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxNetList*>(), nullptr);
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxEditPopup*>(), nullptr);
    // Late list signals meet no list and change nothing on the page.
    const QStringList before = textsOf(*page);
    emit conf()->newRowContentPopup(0, QStringList{QStringLiteral("late"), QStringLiteral("psk"), QStringLiteral("9")});
    emit conf()->newRowSelectedPopup(2);
    emit conf()->newPageSelectedPopup();
    EXPECT_EQ(textsOf(*page), before);
}

// ---- Access point ------------------------------------------------------------------------

TEST_F(NetworkPagesTest, WapRowsFollowTheStateAndTheSecurity)
{
    openTab(1);
    auto page = build<NxDispConfNetworkWap>(DISPLAY_CONF_NETWORK_WAP);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("NxDispConfNetworkWap"));
    const auto labels = labelsOf(*page);
    // Five row labels and the two value labels, in two columns.
    std::vector<NxButton*> rowLabels;
    std::vector<NxButton*> values;
    for (NxButton* b : labels)
        (b->mapTo(page.get(), QPoint()).x() < 300 ? rowLabels : values).push_back(b);
    ASSERT_EQ(rowLabels.size(), 5u);
    ASSERT_EQ(values.size(), 2u);
    const auto editors = editorsOf(*page);
    std::vector<NxLineEditor*> shownEditors;
    for (NxLineEditor* e : editors)
        if (e->isVisibleTo(page.get()))
            shownEditors.push_back(e);
    ASSERT_EQ(shownEditors.size(), 3u) << "channel, security, pass phrase; row 6 is never shown";

    // One configuration signal and the page expected after it. A null shownPassphrase means that
    // the text is too long for its row and must be cut.
    struct Case {
        const char* what;
        bool enabled;
        NxConf::NxWapSecurity security;
        const char* passphrase;
        int rowBefore;
        int rowAfter;
        const char* shownSecurity;
        const char* shownPassphrase;
        bool rowsDisabled;
        bool passphraseDisabled;
    };
    // An open network disables the pass phrase row but still shows its text, and the focus may
    // stay on row 4. A running access point disables every row and sends the focus from 3 to 0;
    // once stopped, a focus on 0 goes to 1. An empty pass phrase shows as dashes.
    const Case cases[] = {
        {"stopped, WPA2", false, NxConf::WAP_WPA2_PSK, "Sunflower-2024", 3, 3, "WPA2-PSK", "Sunflower-2024", false, false},
        {"stopped, open", false, NxConf::WAP_OPEN, "Sunflower-2024", 4, 4, "Open", "Sunflower-2024", false, true},
        {"a long one, cut", false, NxConf::WAP_WPA2_PSK, "Sunflower-meadow-by-the-river-2024", 3, 3, "WPA2-PSK",
         nullptr, false, false},
        {"running", true, NxConf::WAP_WPA2_PSK, "", 3, 0, "WPA2-PSK", "--------", true, true},
        {"stopped from row 0", false, NxConf::WAP_WPA2_PSK, "", 0, 1, "WPA2-PSK", "--------", false, false},
    };
    for (Case const& c : cases) {
        conf()->setSelectedObjRow(uint8_t(c.rowBefore));
        {
            auto live = Live::get();
            // As on the Ethernet page, the values travel in the signal and the page shows them
            // after the queue has run; the stored settings do not change.
            emit live->wap(false)->signalWapConfig(c.enabled, 11, QStringLiteral("Lumetra-0042"), c.security,
                                                   QString::fromLatin1(c.passphrase), QStringLiteral("10.1.2.3"));
        }
        drain();
        EXPECT_EQ(conf()->selectedObjRow(), c.rowAfter) << c.what;
        EXPECT_EQ(shown(shownEditors[0]), QStringLiteral("11")) << c.what;
        EXPECT_EQ(shown(shownEditors[1]), QString::fromLatin1(c.shownSecurity)) << c.what;
        if (c.shownPassphrase) {
            EXPECT_EQ(shown(shownEditors[2]), QString::fromLatin1(c.shownPassphrase)) << c.what;
            // The row's own size: a text that fits is not drawn smaller.
            EXPECT_EQ(shownEditors[2]->label()->font().pointSize(), 15) << c.what;
        } else {
            // Cut with "..." to 133 pixels of the application font.
            const QString cut = shown(shownEditors[2]);
            // The cut text must be a true start of the pass phrase followed by dots, and must fit
            // the width when measured in the application's font.
            EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
            EXPECT_TRUE(NxViewTest::showsStartOf(cut, QString::fromLatin1(c.passphrase))) << cut.toStdString();
            EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(cut), 133);
        }
        EXPECT_EQ(values[0]->text(), QStringLiteral("Lumetra-0042"));
        EXPECT_EQ(values[1]->text(), QStringLiteral("10.1.2.3"));
        EXPECT_EQ(rowLabels[0]->isDisabled(), c.rowsDisabled) << c.what;
        EXPECT_EQ(rowLabels[2]->isDisabled(), c.rowsDisabled) << c.what;
        EXPECT_EQ(rowLabels[3]->isDisabled(), c.passphraseDisabled) << c.what;
        EXPECT_EQ(shownEditors[2]->isDisabled(), c.passphraseDisabled) << c.what;
        // The name and the address come from elsewhere, so their rows are disabled in every case,
        // running or not.
        EXPECT_TRUE(rowLabels[1]->isDisabled() && rowLabels[4]->isDisabled()) << "SSID and address rows";
    }
    // The name and address rows have nothing to edit.
    for (uint8_t row : {2, 5}) {
        // The edition is forced onto these rows although they are disabled, to show that the page
        // opens no pop-up by itself.
        beginEdit(row, 2);
        EXPECT_TRUE(page->findChildren<NxView::NxWidget::NxEditPopup*>().isEmpty()) << int(row);
        endEdit(false);
    }
}

TEST_F(NetworkPagesTest, WapDiceProposalIsShownInClearAndStoredOnlyOnEnter)
{
    {
        auto live = Live::get();
        live->wap(false)->setPassphrase(QStringLiteral("Sunflower-2024"));
    }
    openTab(1);
    auto page = build<NxDispConfNetworkWap>(DISPLAY_CONF_NETWORK_WAP);
    ASSERT_TRUE(page);
    beginEdit(NxDispConfNetworkWap::ROW_PASSPHRASE, 2);
    auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    // The opposite of the Wi-Fi page: here the pass phrase has to be read out to others, so it is
    // stored text, preloaded and unmasked.
    EXPECT_FALSE(line->masked());
    EXPECT_EQ(line->QLabel::text(), QStringLiteral("Sunflower-2024")) << "opens on the stored one, in clear";
    // The same keys as on the Wi-Fi keyboard, plus key 8, which asks for a new pass phrase.
    expectKeys({{0, 124, true}, {1, 123, false}, {2, 213, false}, {3, 183, false}, {4, 10, false}, {7, 64, false}},
               "keyboard");

    // Key 8 through the context: a fresh pass phrase arrives as the proposal.
    emit m_keyboard->menu8KeyReleased();
    const QString proposal = line->QLabel::text();
    // Eight characters is the shortest pass phrase the keyboard accepts, so a proposal below that
    // could not be confirmed.
    EXPECT_GE(proposal.size(), 8);
    // In clear, to be noted: the line shows the very text that would be stored.
    EXPECT_EQ(proposal, page->findChild<NxView::NxWidget::NxKeyboardWidget*>()->getText());
    EXPECT_NE(proposal, QString(proposal.size(), QLatin1Char('*')));
    // A proposal is just text on the keyboard. Going back must leave the stored pass phrase as it
    // was.
    endEdit(false);
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }),
              QStringLiteral("Sunflower-2024"))
        << "cancelled: nothing stored";

    beginEdit(NxDispConfNetworkWap::ROW_PASSPHRASE, 2);
    // A proposal with a known text, sent as the context would, so that the stored value can be
    // compared exactly.
    emit conf()->signalSetTextInKeyboardEditLine(QStringLiteral("Tulip-Gen-8841"));
    // The first keyboard was closed, so the line is looked up again on the new one.
    line = page->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->QLabel::text(), QStringLiteral("Tulip-Gen-8841"));
    endEdit(true);
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }),
              QStringLiteral("Tulip-Gen-8841"));
    drain();
    const auto editors = editorsOf(*page);
    bool clear = false;
    // The row may cut a long pass phrase, so the start of the text is compared and not the whole
    // of it. Every editor is tried, which spares the test from knowing the row.
    for (NxLineEditor* e : editors)
        clear = clear || NxViewTest::showsStartOf(shown(e), QStringLiteral("Tulip-Gen-8841"));
    EXPECT_TRUE(clear) << "the page shows the stored one";

    // The keyboard takes what the setting takes: 64 characters that are not hexadecimal digits
    // stay on it, saying why; 51 printable ones are a pass phrase.
    beginEdit(NxDispConfNetworkWap::ROW_PASSPHRASE, 2);
    // The access point's keyboard opens on the stored text, so without the clear key the 64
    // characters would be added behind it.
    page->findChild<NxView::NxWidget::NxKeyboardWidget*>()->slotKeyReleased(
        NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
    type(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), QString(64, QLatin1Char('w')));
    endEdit(true);
    drain();
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }),
              QStringLiteral("Tulip-Gen-8841"));
    auto* kept = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(conf()->editionMode());
    // The same keyboard goes on after the refusal: it still holds the 64 characters, so they are
    // cleared before the shorter text is typed.
    kept->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
    type(kept, QString(51, QLatin1Char('w')));
    endEdit(true);
    drain();
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }),
              QString(51, QLatin1Char('w')));
}

TEST_F(NetworkPagesTest, WapKeysOpenTheKeyboardOfferAPassPhraseAndStoreItOnEnter)
{
    {
        auto live = Live::get();
        live->wap(false)->setPassphrase(QStringLiteral("Sunflower-2024"));
    }
    openTab(1);
    auto page = build<NxDispConfNetworkWap>(DISPLAY_CONF_NETWORK_WAP);
    ASSERT_TRUE(page);
    conf()->setSelectedObjRow(NxDispConfNetworkWap::ROW_PASSPHRASE);
    conf()->setSelectedObjColumn(2);
    // Enter as the keyboard manager signals it, so the context opens and ends the edition by
    // itself. The other keyboard tests skip that step with beginEdit and endEdit.
    const auto enter = [this] {
        emit m_keyboard->enterKeyPressed();
        emit m_keyboard->enterKeyReleased();
        drain();
    };
    enter();
    auto* line = page->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr) << "enter on the pass phrase opens the keyboard";
    EXPECT_EQ(line->text(), QStringLiteral("Sunflower-2024"));
    emit m_keyboard->menu8KeyPressed();
    emit m_keyboard->menu8KeyReleased();
    const QString proposal = line->QLabel::text();
    ASSERT_GE(proposal.size(), 8);
    // The second enter confirms the proposal without a single character typed. It must be stored
    // all the same: an offered text counts as a change, unlike an untouched keyboard.
    enter();
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }), proposal)
        << "the offered pass phrase, confirmed untouched";
    bool clear = false;
    for (NxLineEditor* e : editorsOf(*page))
        clear = clear || NxViewTest::showsStartOf(shown(e), proposal);
    EXPECT_TRUE(clear) << "shown once stored";
}

// Shown on the page, the access point's pass phrase still never reaches a log line: not when
// the page shows it, nor when the keyboard opens on it, nor when a new one is stored.
TEST_F(NetworkPagesTest, WapPassPhraseShownOnThePageStaysOutOfTheLog)
{
    // Created before the pass phrase is set, so that the lines written while storing and showing
    // it are captured as well.
    NxTest::LogLines log("");
    // A random value, so that a match in the log can hardly come from some fixed text.
    const QString factory = NxConf::NxInstrumentSource::randomPassphrase();
    {
        auto live = Live::get();
        live->wap(false)->setPassphrase(factory);
    }
    openTab(1);
    auto page = build<NxDispConfNetworkWap>(DISPLAY_CONF_NETWORK_WAP);
    ASSERT_TRUE(page);
    drain();
    // Proves that the page did show the secret; without this, a clean log would say little about
    // showing it.
    bool shownWhole = false;
    for (NxLineEditor* e : editorsOf(*page))
        shownWhole = shownWhole || NxViewTest::showsStartOf(shown(e), factory);
    EXPECT_TRUE(shownWhole) << "the factory pass phrase is readable on the page";
    beginEdit(NxDispConfNetworkWap::ROW_PASSPHRASE, 2);
    auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->getText(), factory) << "and whole in the keyboard";
    // Added behind the preloaded text, so the new pass phrase is the old one plus "Q7". The log is
    // searched for both.
    type(keyboard, QStringLiteral("Q7"));
    endEdit(true);
    drain();
    const QString stored = factory + QStringLiteral("Q7");
    EXPECT_EQ(read<QString>([](NxConf::NxConfiguration& c) { return c.wap(false)->passphrase(); }), stored);

    // Key 8: the access point comes up with it, through the board manager.
    m_mgr->contextWap()->activate();
    drain();
    emit m_keyboard->menu8KeyPressed();
    emit m_keyboard->menu8KeyReleased();
    drain();
    NxCtx::NxContextNetworkWap* wap = m_mgr->contextWap();
    // Starting is delayed by a timer. The timer is stopped and its slot called by hand, which
    // saves the wait and keeps the slot from running a second time.
    if (wap->delayTimer().isActive()) {
        wap->delayTimer().stop();
        wap->slotTimerToDelayStartInterface();
    }
    // The request travels over the bus, so its arrival is polled for up to three seconds. The
    // fake's state is read inside with(), and the result is carried out in a captured variable.
    ASSERT_TRUE(NxTest::waitFor(
        [this] {
            bool asked = false;
            m_fake->with([&asked](NxTest::FakeBoardState& s) { asked = !s.wap.connects.isEmpty(); });
            return asked;
        },
        3000))
        << "the access point was asked to start";
    // The counterpart to the silent log: the pass phrase did reach the board manager, so the
    // sending path was really taken.
    m_fake->with([&stored](NxTest::FakeBoardState& s) {
        EXPECT_TRUE(QJsonDocument::fromVariant(s.wap.connects.last()).toJson().contains(stored.toUtf8()))
            << "the board manager is given the pass phrase";
    });
    drain();

    // The capture sees every logger's lines.
    LOG4CPLUS_INFO(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("NxProbe")), LOG4CPLUS_TEXT("probe line"));
    // Exactly one probe line shows that the capture is working; if it caught nothing, the loop
    // below would pass for no reason.
    EXPECT_EQ(log.count("probe line"), 1);
    const std::vector<std::string> lines = log.all();
    for (std::string const& line : lines) {
        // Both pass phrases are searched for, as plain text and in base64, since an encoded secret
        // in a line would be just as readable.
        for (QString const& secret : {factory, stored}) {
            EXPECT_EQ(line.find(secret.toStdString()), std::string::npos) << line;
            EXPECT_EQ(line.find(secret.toUtf8().toBase64().toStdString()), std::string::npos) << line;
        }
    }
}

// ---- Alive: from the set-up key to the running link ----------------------------------------

class NetworkPagesAliveTest : public NetworkPagesTest {
protected:
    using K = NxKeyboard::NxKeyboardMgr;
    // Sends one key as a press and a release through pointers to the keyboard manager's signals,
    // then runs the queue, so that the screen a key leads to exists before the next key comes.
    void key(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        drain();
    }
    void startWindow()
    {
        // The window must have its factory and be known to the manager before the waveform context
        // is activated and a display is asked for, because from then on the manager may want a
        // screen built. Updates are enabled once the window is shown.
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&m_factory);
        m_mgr->setMainWindow(m_window.get());
        m_mgr->contextWaveform()->activate();
        // As the core does once the profile is in: the network contexts and the keys.
        m_mgr->startOtherContexts();
        m_mgr->sendNewDisplay();
        m_window->show();
        m_window->enableDisplayUpdate();
        drain();
    }
    // Set-up key, the system grid (soft key 2), "Network" (column 2, row 2), enter.
    void openNetworkFromSetup()
    {
        // Each step relies on the focus the one before has left: right and down lead from the
        // first cell to column 2, row 2.
        key(&K::setupKeyPressed, &K::setupKeyReleased);
        key(&K::menu2KeyPressed, &K::menu2KeyReleased);
        key(&K::rightKeyPressed, &K::rightKeyReleased);
        key(&K::downKeyPressed, &K::downKeyReleased);
        key(&K::enterKeyPressed, &K::enterKeyReleased);
    }
    // A soft key of the window's own menu.
    QImage windowKey(int i) { return grab(*m_window->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    void keepShot(QString const& name)
    {
        // The size is checked on every run, whether or not the picture is kept.
        drain();
        const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
        EXPECT_EQ(shot.size(), QSize(800, 480));
        nxNetworkKeepAlive(shot, name);
    }
    static void nxNetworkKeepAlive(QImage const& image, QString const& name)
    {
        // Pictures are written only when this variable names a directory, so a normal run leaves
        // no files behind. The result of saving is not checked.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }
    // The factory handed to the window, kept in the fixture so that it lasts for the whole test
    // body.
    NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
};

TEST_F(NetworkPagesAliveTest, SetupKeyReachesEthernetAndKeyEightBringsTheLinkUpWithItsDhcpAddress)
{
    {
        auto live = Live::get();
        live->ethernet(false)->setDhcp(true);
    }
    m_fake->with([](NxTest::FakeBoardState& s) {
        // The fake has its address ready before the link comes up, as DHCP would deliver it. The
        // page must then show exactly these values.
        s.ethernet.ipv4 = {{QStringLiteral("Address"), QStringLiteral("10.20.30.40")},
                           {QStringLiteral("Netmask"), QStringLiteral("255.255.255.0")},
                           {QStringLiteral("Gateway"), QStringLiteral("10.20.30.1")}};
    });
    startWindow();
    openNetworkFromSetup();
    auto* page = m_window->findChild<NxDispConfNetworkEthernet*>();
    ASSERT_NE(page, nullptr) << "the network entry opens the Ethernet page";
    keepShot(QStringLiteral("nx_network_alive_ethernet.png"));
    EXPECT_EQ(windowKey(7), referenceKey(7, 207, true, false)) << "start";

    key(&K::menu8KeyPressed, &K::menu8KeyReleased);
    NxCtx::NxContextNetworkEthernet* ethernet = m_mgr->contextEthernet();
    // The delayed start, without waiting for its second.
    if (ethernet->delayTimer().isActive()) {
        // Stopped before the slot is called, so that the timer cannot start the interface once
        // more.
        ethernet->delayTimer().stop();
        ethernet->slotTimerToDelayStartInterface();
    }
    drain();
    // The board manager reports the link online.
    m_fake->setNetworkState(QStringLiteral("Ethernet"), QStringLiteral("online"));
    ethernet->onPropertyChange(QStringLiteral("/NxComMgr"), QStringLiteral("State"),
                               QDBusVariant(QStringLiteral("online")));
    drain();
    // Looked up again, since the page may have been rebuilt while the link came up.
    page = m_window->findChild<NxDispConfNetworkEthernet*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowKey(7), referenceKey(7, 162, true, false)) << "stop";
    const auto editors = editorsOf(*page);
    ASSERT_EQ(editors.size(), 4u);
    // Indexes 1 and 3 are address and gateway. They come from the board manager, through the
    // controller and the settings, to the page.
    EXPECT_EQ(shown(editors[1]), QStringLiteral("10.20.30.40"));
    EXPECT_EQ(shown(editors[3]), QStringLiteral("10.20.30.1"));
    for (NxLineEditor* e : editors)
        EXPECT_TRUE(e->isDisabled()) << "read-only while the link runs";
    keepShot(QStringLiteral("nx_network_alive_ethernet_running.png"));
}

TEST_F(NetworkPagesAliveTest, WifiKeySevenListsTheScannedNetworks)
{
    startWindow();
    openNetworkFromSetup();
    key(&K::menu3KeyPressed, &K::menu3KeyReleased);
    auto* page = m_window->findChild<NxDispConfNetworkWifi*>();
    ASSERT_NE(page, nullptr) << "soft key 3 opens the Wi-Fi page";
    key(&K::menu7KeyPressed, &K::menu7KeyReleased);
    auto* list = page->findChild<NxView::NxWidget::NxNetList*>();
    ASSERT_NE(list, nullptr) << "key 7 opens the list and scans";
    int scans = 0;
    // One key press must cause one scan: 0 would mean the list opened without asking, 2 that the
    // request was sent twice.
    m_fake->with([&scans](NxTest::FakeBoardState& s) { scans = s.wifi.scans; });
    EXPECT_EQ(scans, 1);
    QVariantMap networks;
    // The results are handed to the controller directly, in the form name to path, number and
    // security word.
    for (QString const& name : {QStringLiteral("Plant-North"), QStringLiteral("Office"), QStringLiteral("Guest")})
        networks.insert(name, QStringList{QStringLiteral("/net/") + name, QStringLiteral("70"), QStringLiteral("psk")});
    m_mgr->contextWifi()->onServicesListChange(networks);
    drain();
    QStringList names;
    for (auto* n : list->findChildren<NxView::NxWidget::NxNetwork*>())
        if (n->button()->isVisibleTo(list))
            names << n->button()->text();
    // Sorted first, because this test asks which networks are listed and not in which order.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Guest"), QStringLiteral("Office"), QStringLiteral("Plant-North")}));
    keepShot(QStringLiteral("nx_network_alive_wifi_list.png"));
}

// ---- Screenshots -------------------------------------------------------------------------

void nxNetworkKeep(QImage const& image, QString const& name)
{
    // Does the same as the alive fixture's helper, as a free function for the screenshot tests:
    // without the variable, nothing is written.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

TEST_F(NetworkPagesTest, ScreenshotsOfTheEthernetPage)
{
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    // Day and night are run in turn, each with a new window, so that the colours are taken up from
    // the start and no widget is carried over.
    for (bool night : {false, true}) {
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        {
            auto live = Live::get();
            live->ethernet(false)->setDhcp(false);
            live->ethernet(false)->setIpAddr(QStringLiteral("192.168.1.42"));
            live->ethernet(false)->setGateway(QStringLiteral("192.168.1.1"));
        }
        openTab(0);
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        // Row and column are chosen before setDisplay, so that the page is built with its focus on
        // the address.
        conf()->setSelectedObjColumn(2);
        conf()->setSelectedObjRow(2);
        m_window->setDisplay(DISPLAY_CONF_NETWORK_ETH);
        drain();
        auto* page = m_window->findChild<NxDispConfNetworkEthernet*>();
        ASSERT_NE(page, nullptr);
        // A warning and a shown stop button together fill the area around key 8, so that one
        // picture covers both.
        m_mgr->contextEthernet()->getWarnings()->append(301);
        page->updateWarnings();
        // Another interface has to hold the link, or the stop button would stay hidden.
        ASSERT_EQ(NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(NxCtx::INTERFACE_WIFI, true), 0);
        emit conf()->signalStopInterfaceAsked(true);
        drain();
        QImage shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_ethernet") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        // A point near the left edge, 100 pixels below y = 34, where no widget is expected: it
        // must have the background colour of the current theme.
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());
        // Button, token and warnings are taken back before the pop-up is opened, and so that the
        // night pass starts as the day pass did.
        emit conf()->signalStopInterfaceAsked(false);
        freeToken();
        m_mgr->contextEthernet()->getWarnings()->clear();

        NxCtx::NxPopUpValue* value = conf()->popUpValue();
        value->clear();
        // Filled before the edition begins, digits editable and dots not, since the pop-up draws
        // what it finds here.
        for (QChar ch : QStringLiteral("192.168.001.042"))
            value->append(QString(ch), ch != QLatin1Char('.'));
        value->setSelectedColumn(6);
        conf()->setEditionMode(true);
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_ethernet_address") + suffix);
        EXPECT_EQ(page->findChildren<NxView::NxWidget::NxEditPopup*>().size(), 1);
        conf()->setEditionMode(false);
        // The window goes at the end of each pass, while the local factory it uses still exists.
        m_window.reset();
    }
}

TEST_F(NetworkPagesTest, ScreenshotsOfTheAccessPointPage)
{
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    for (bool night : {false, true}) {
        setNight(night);
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        {
            auto live = Live::get();
            live->wap(false)->setPassphrase(QStringLiteral("Sunflower-2024"));
        }
        openTab(1);
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        conf()->setSelectedObjColumn(1);
        conf()->setSelectedObjRow(1);
        m_window->setDisplay(DISPLAY_CONF_NETWORK_WAP);
        drain();
        auto* page = m_window->findChild<NxDispConfNetworkWap*>();
        ASSERT_NE(page, nullptr);
        QImage shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wap") + suffix);
        EXPECT_EQ(shot.width(), 800);
        // The access point's pass phrase is meant to be read on the page, unlike the Wi-Fi one.
        EXPECT_TRUE(textsOf(*m_window).contains(QStringLiteral("Sunflower-2024"))) << "in clear";

        beginEdit(NxDispConfNetworkWap::ROW_PASSPHRASE, 2);
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wap_keyboard") + suffix);
        // Stands in for key 8 with a fixed text, so that the picture is the same on every run.
        emit conf()->signalSetTextInKeyboardEditLine(QStringLiteral("Tulip-Gen-8841"));
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wap_dice") + suffix);
        // Ended with back, so the proposal is not stored and the next pass begins with a closed
        // keyboard.
        endEdit(false);
        m_window.reset();
    }
}

TEST_F(NetworkPagesTest, ScreenshotsOfTheWifiPage)
{
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    const QString secret = QStringLiteral("Rosebud-7731");
    for (bool night : {false, true}) {
        setNight(night);
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        {
            auto live = Live::get();
            live->wifi(false)->setSsid(QStringLiteral("Lab-5G"));
            live->wifi(false)->setPassphrase(secret);
            live->wifi(false)->setDhcp(true);
            // Pending DHCP without addresses puts the hourglass into the picture.
            live->wifi(false)->setAutoIpConfig(NxTools::IpPending, QString(), QString(), QString());
        }
        openTab(2);
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        conf()->setSelectedObjColumn(1);
        conf()->setSelectedObjRow(2);
        m_window->setDisplay(DISPLAY_CONF_NETWORK_WIFI);
        drain();
        auto* page = m_window->findChild<NxDispConfNetworkWifi*>();
        ASSERT_NE(page, nullptr);
        QImage shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wifi") + suffix);
        EXPECT_EQ(shot.width(), 800);
        // The whole window is searched, not just the page, so that title and menu are covered too.
        for (QString const& t : textsOf(*m_window))
            EXPECT_FALSE(t.contains(QStringLiteral("Rosebud")));

        beginEdit(NxDispConfNetworkWifi::ROW_PASSPHRASE, 2);
        type(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), QStringLiteral("abcd"));
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wifi_keyboard") + suffix);
        // Neither the stored secret nor the text being typed may appear; the keyboard line gives
        // its stars here.
        for (QString const& t : textsOf(*m_window))
            EXPECT_FALSE(t.contains(QStringLiteral("Rosebud")) || t.contains(QStringLiteral("abcd")));
        // Four characters are no pass phrase: the keyboard stays, saying why, the text still masked.
        endEdit(true);
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wifi_refused") + suffix);
        EXPECT_NE(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
        EXPECT_TRUE(
            textsOf(*m_window).contains(QStringLiteral("Not taken: 8 to 63 characters, or 64 hexadecimal digits")));
        // The refusal must not give away the text it refuses: the reason is shown and the typed
        // characters stay masked.
        for (QString const& t : textsOf(*m_window))
            EXPECT_FALSE(t.contains(QStringLiteral("abcd")));
        // The refused edition is still open, so it is ended before the list can be opened.
        endEdit(false);

        beginEdit(NxDispConfNetworkWifi::ROW_LIST, 2);
        QVariantMap networks;
        // Eight networks, more than the five of the list test, with numbers from 12 to 96. i % 3
        // is 0 for 3 and 6, which makes those two open and the rest protected, so both looks are
        // in the picture.
        for (int i = 1; i <= 8; ++i)
            networks.insert(QStringLiteral("Site-%1").arg(i),
                            QStringList{QStringLiteral("/net/%1").arg(i), QString::number(12 * i),
                                        i % 3 ? QStringLiteral("psk") : QStringLiteral("none")});
        m_mgr->contextWifi()->onServicesListChange(networks);
        drain();
        shot = grab(*m_window);
        nxNetworkKeep(shot, QStringLiteral("network_wifi_list") + suffix);
        EXPECT_NE(page->findChild<NxView::NxWidget::NxNetList*>(), nullptr);
        endEdit(false);
        m_window.reset();
    }
}

// Every refusal the keyboard gives, on the whole screen: its text drawn whole, in the keyboard's
// pop-up, clear of the keys.
TEST_F(NetworkPagesTest, EveryKeyboardRefusalIsShownWhole)
{
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    // One refusal: the picture's name, the tab and page to open, the row to edit, a text that is
    // just not acceptable and the full reason expected.
    struct Case {
        const char* shot;
        uint8_t tab;
        NxDisplayId page;
        uint8_t row;
        QString typed;
        QString why;
    };
    const Case cases[] = {
        {"keyboard_refused_email", 3, DISPLAY_CONF_NETWORK_EMAIL, 1, QStringLiteral("ab.cd"),
         QStringLiteral("Not taken: one e-mail address, at most 64 characters before the @")},
        {"keyboard_refused_ssid", 2, DISPLAY_CONF_NETWORK_WIFI, NxDispConfNetworkWifi::ROW_SSID, QString(33, 'k'),
         QStringLiteral("Not taken: an SSID holds 1 to 32 bytes")},
        {"keyboard_refused_wifi_passphrase", 2, DISPLAY_CONF_NETWORK_WIFI, NxDispConfNetworkWifi::ROW_PASSPHRASE,
         QString(7, 'k'), QStringLiteral("Not taken: 8 to 63 characters, or 64 hexadecimal digits")},
        {"keyboard_refused_wap_passphrase", 1, DISPLAY_CONF_NETWORK_WAP, NxDispConfNetworkWap::ROW_PASSPHRASE,
         QString(7, 'k'), QStringLiteral("Not taken: 8 to 63 characters, or 64 hexadecimal digits")},
    };
    for (bool night : {false, true}) {
        setNight(night);
        for (Case const& c : cases) {
            // Names the case in every failure message below, as the same assertions run for all of
            // them and for both themes.
            SCOPED_TRACE(c.shot);
            openTab(c.tab);
            m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
            m_window->setDisplayFactory(&factory);
            m_window->show();
            m_window->setDisplay(c.page);
            drain();
            beginEdit(c.row, 2);
            auto* keyboard = m_window->findChild<NxView::NxWidget::NxKeyboardWidget*>();
            ASSERT_NE(keyboard, nullptr);
            // Some of these keyboards open with the stored text, which would otherwise stand in
            // front of the typed one and change why it is refused.
            keyboard->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
            type(keyboard, c.typed);
            endEdit(true);
            drain();
            keyboard = m_window->findChild<NxView::NxWidget::NxKeyboardWidget*>();
            ASSERT_NE(keyboard, nullptr) << "refused: the keyboard stays";
            nxNetworkKeep(grab(*m_window), QString::fromLatin1(c.shot) + (night ? "_night.png" : "_day.png"));
            QLabel const* why = nullptr;
            // Compared with the complete sentence, so a shortened reason is not found. Of several
            // matches the last one counts.
            for (QLabel* label : keyboard->findChildren<QLabel*>())
                if (label->isVisibleTo(m_window.get()) && label->text() == c.why)
                    why = label;
            // Fatal, because the measurements below use the label.
            ASSERT_NE(why, nullptr);
            // What its lines need within the label's own width, and where the label lies.
            const QRect room = why->contentsRect();
            // The text is measured with the label's own alignment and wrapping, or the lines would
            // break in other places than on screen.
            const int flags = int(why->alignment()) | (why->wordWrap() ? int(Qt::TextWordWrap) : 0);
            // The width is the label's own and the height practically unlimited, so the result
            // tells how much height the wrapped text needs. A word that cannot be broken shows up
            // as a width beyond the label's.
            const QRect needed = QFontMetrics(why->font()).boundingRect(QRect(0, 0, room.width(), 10000), flags, c.why);
            EXPECT_LE(needed.width(), room.width()) << "one line wider than the label";
            EXPECT_LE(needed.height(), room.height()) << "lines below the label";
            // Label, pop-up and keys have different parents, so their positions are all mapped to
            // the window before they are compared.
            const QRect label(why->mapTo(m_window.get(), QPoint(0, 0)), why->size());
            auto* popup = m_window->findChild<NxView::NxWidget::NxEditPopup*>();
            ASSERT_NE(popup, nullptr);
            const QRect inPopup(popup->mapTo(m_window.get(), QPoint(0, 0)), popup->size());
            EXPECT_TRUE(inPopup.contains(label))
                << label.top() << ".." << label.bottom() << " in " << inPopup.top() << ".." << inPopup.bottom();
            // The label lies within the pop-up but could still cover a key, so each key is checked
            // for overlap with it.
            for (auto* key : keyboard->findChildren<NxView::NxWidget::NxKeyboardKeyWidget*>())
                EXPECT_FALSE(QRect(key->mapTo(m_window.get(), QPoint(0, 0)), key->size()).intersects(label));
            // The edition ends before the window goes, so that the page is still there to close
            // its keyboard and the next case starts outside edit mode.
            endEdit(false);
            m_window.reset();
        }
    }
}

} // namespace nxnetworkpages_test
