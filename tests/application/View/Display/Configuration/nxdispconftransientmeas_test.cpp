/*
 * Drives the live and the profile transient threshold pages through a fixture that supplies the
 * context, the soft-key menu and the settings. A typical test stores settings, moves the context
 * to a page, builds that page, then compares its rows, channel tags, labels, focus or soft keys.
 * Setting changes go through withLive() and reach an open page as queued signals, so the helpers
 * that change settings end with settle(). Key presses and touches run the other way, from context
 * and page towards the settings or the recorded touch list. A recording status stays in force
 * until the test sets it back.
 */
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconftransient.h"
#include "View/Display/Configuration/nxdispconfmonitortransientmeas.h"
#include "View/Display/Configuration/nxdispconftransientmeas.h"
#include "nxconfcapturetestsupport.h"
#include "nxtestprocess.h"

#include <QSignalSpy>

namespace NxTransientPageTest {

using NxView::NxDisp::NxDispConfMonitorTransientMeas;
using NxView::NxDisp::NxDispConfTransientMeas;
using namespace NxConfCaptureTest;

// Sub-menu numbers handed to showPage(). The live and the monitoring side count separately and in
// opposite order: voltage 1 and current 3 on the live side, but current 4 and voltage 6 on the
// monitoring side.
constexpr unsigned char SUB_VOLTAGE = 1;
constexpr unsigned char SUB_CURRENT = 3;
constexpr unsigned char MONITOR_CURRENT = 4;
constexpr unsigned char MONITOR_VOLTAGE = 6;

class NxTransientPage : public NxConfCaptureFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the two directories are made through the fixture's
        // m_root. Tests later write profile files into them.
        NxConfCaptureFixture::SetUp();
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    }
    // True for the current page of either side, live or profile. build() uses it to pick the live
    // sub-menu, and the channel set test to pick which of the two stored filters to change.
    static bool currentId(NxView::NxDisp::NxDisplayId id)
    {
        return id == NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A || id == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A;
    }
    // The page of display `id` as the factory builds it, the context showing it.
    std::unique_ptr<NxDispConfTransientMeas> build(NxView::NxDisp::NxDisplayId id)
    {
        std::unique_ptr<NxDispConfTransientMeas> page;
        // The two monitoring ids get the derived page and a monitoring sub-menu. Every other id
        // falls to the live page, and one that is not a current id is shown as voltage.
        switch (id) {
        case NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A:
        case NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V:
            // The context is moved before the page is constructed, because a page takes state from
            // the context while it is being built, as the test that reopens an editor shows.
            showPage(NxCtx::CONFIG_SUBMODE_MONITORING,
                     id == NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A ? MONITOR_CURRENT : MONITOR_VOLTAGE);
            page = std::make_unique<NxDispConfMonitorTransientMeas>(m_mgr.get(), m_menu.get(), id);
            break;
        default:
            showPage(NxCtx::CONFIG_SUBMODE_TRANSIENT, currentId(id) ? SUB_CURRENT : SUB_VOLTAGE);
            page = std::make_unique<NxDispConfTransientMeas>(m_mgr.get(), m_menu.get(), id);
            break;
        }
        // The page is shown before the queue is drained, so the caller receives it laid out at 800
        // by 405 with pending signals already handled. The caller owns the page; the manager and
        // menu stay with the fixture.
        page->init();
        page->resize(800, 405);
        page->show();
        settle();
        return page;
    }
    static void setTransient(std::function<void(NxConf::NxConfTransient*)> change)
    {
        // Works on the live settings, not on a monitoring profile. Without the settle() that
        // follows, an open page would still show the old values when the test compares them.
        withLive([&](NxConf::NxConfiguration& c) { change(c.transient(false)); });
        settle();
    }
    // Switches between five wires with a neutral and three wires without. A voltage page built
    // afterwards corrects its channel set to fit: V sets need the neutral, U sets are used without
    // it.
    static void setNeutral(bool on)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.hookUp(false)->setDistributionSystem(on ? NxConf::DISTRIBUTION_3P_5W : NxConf::DISTRIBUTION_3P_3W);
        });
        settle();
    }
    // Finds an editor by its position among the page's children, so the index equals the row
    // number only while the page creates its editors from row 0 down. Hidden editors are counted
    // too, which keeps the index stable for each channel set.
    static NxLineEditor* row(QWidget& page, int r) { return page.findChildren<NxLineEditor*>().at(r); }
    static QStringList shownRows(QWidget& page)
    {
        QStringList out;
        // isVisibleTo() asks whether the editor would show if the page did, so the answer does not
        // depend on the page itself being on screen. Four shown rows out of six give "+ + + + -
        // -".
        for (NxLineEditor* e : page.findChildren<NxLineEditor*>())
            out << (e->isVisibleTo(&page) ? QStringLiteral("+") : QStringLiteral("-"));
        return out;
    }
    // The seven tags: four in row 2's cell, then one each for rows 3 to 5.
    static QStringList shownTags(QWidget& page)
    {
        QStringList out;
        // A hidden tag leaves a "-" in its place rather than being skipped, so the position in the
        // list still tells which cell the tag belongs to.
        for (NxChannelIndicator* t : tagsOf(page))
            out << (t->isVisibleTo(&page) ? t->getText() : QStringLiteral("-"));
        return out;
    }
    static QList<NxButton*> labels(QWidget& page)
    {
        QList<NxButton*> out;
        // Only buttons whose direct parent is named "UserWidget" count as row labels; buttons
        // nested elsewhere in the page are left out. A button without a parent is skipped before
        // the name is read.
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->parentWidget() && b->parentWidget()->objectName() == QStringLiteral("UserWidget"))
                out << b;
        return out;
    }
    void select(uint8_t r)
    {
        // The row is stored in the context before the signal goes out. These pages read the row
        // from there: the signal carries 0, 0, and yet select(4) lights row 4.
        conf()->setSelectedObjRow(r);
        emit conf()->newObjectSelected(0, 0);
    }
};

// Runs each channel set through a freshly built page. In the tag lists the first four entries
// share row 2's cell, so "3A+AN" leaves entry 0 hidden, shows 1, 2, 3 in that cell and puts N in
// row 3. "A1+A2+A3+AN" uses only the last of the four, then one tag per row, and so needs all six
// rows.
TEST_F(NxTransientPage, EachChannelSetShowsItsRowsAndTags)
{
    using Id = NxView::NxDisp::NxDisplayId;
    struct Case {
        Id id;
        // Numeric value of the filter, cast to FilterTransient below. One number range covers both
        // kinds: 1 to 3 here are voltage sets and 6 to 8 current sets.
        int set;
        const char* text;
        QStringList rows; // editors of rows 0 to 5
        QStringList tags;
    };
    const Id a = NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A;
    const Id v = NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V;
    const QStringList all{"+", "+", "+", "+", "+", "+"};
    const Case cases[] = {
        {a, 7, "3A+AN", {"+", "+", "+", "+", "-", "-"}, {"-", "1", "2", "3", "N", "-", "-"}},
        {a, 6, "A1+A2+A3+AN", all, {"-", "-", "-", "1", "2", "3", "N"}},
        {a, 8, "4A", {"+", "+", "+", "-", "-", "-"}, {"1", "2", "3", "N", "-", "-", "-"}},
        {v, 3, "4V", {"+", "+", "+", "-", "-", "-"}, {"1", "2", "3", "N", "-", "-", "-"}},
        {v, 2, "3V+VN", {"+", "+", "+", "+", "-", "-"}, {"-", "1", "2", "3", "N", "-", "-"}},
        {v, 1, "V1+V2+V3+VN", all, {"-", "-", "-", "1", "2", "3", "N"}},
    };
    for (Case const& c : cases) {
        // The set is stored before the page exists, so this checks the reading done while
        // building. The next test covers a set that changes under an open page.
        setTransient([&](NxConf::NxConfTransient* t) {
            if (currentId(c.id))
                t->setChannelFilterA(NxConf::FilterTransient(c.set));
            else
                t->setChannelFilterUV(NxConf::FilterTransient(c.set));
        });
        auto page = build(c.id);
        EXPECT_EQ(page->objectName(), QStringLiteral("DispConfTransient"));
        EXPECT_EQ(row(*page, 1)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(shownRows(*page), c.rows) << c.text;
        EXPECT_EQ(shownTags(*page), c.tags) << c.text;
    }
}

// Rows that a smaller set hides must not let the others move. The tops are taken with all six rows
// shown, then compared after rows 4 and 5 are hidden on the same page.
TEST_F(NxTransientPage, HiddenRowsKeepTheirRoom)
{
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterA(NxConf::FILTER_TRANSIENT_A1A2A3AN); });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A);
    QVector<int> tops;
    for (int r = 0; r < 6; ++r)
        tops << row(*page, r)->y();
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterA(NxConf::FILTER_TRANSIENT_3A_AN); });
    EXPECT_EQ(shownRows(*page), (QStringList{"+", "+", "+", "+", "-", "-"})) << "the set's signal rereads the rows";
    QVector<int> after;
    // The hidden rows 4 and 5 are measured as well, so a layout that collapsed them would fail
    // here even if the visible rows stayed put.
    for (int r = 0; r < 6; ++r)
        after << row(*page, r)->y();
    EXPECT_EQ(after, tops);
}

// Building a voltage page may rewrite the stored set when it does not fit the wiring. Without a
// neutral 3V+VN becomes U1+U2+U3, and with one 3U becomes V1+V2+V3+VN.
TEST_F(NxTransientPage, TheVoltageSetFollowsTheNeutralSilently)
{
    setNeutral(false);
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_3V_VN); });
    NxConf::NxConfTransient* live = nullptr;
    withLive([&](NxConf::NxConfiguration& c) { live = c.transient(false); });
    // The spy is attached after the test's own change has been stored, so the count covers just
    // what building the page does.
    QSignalSpy spy(live, &NxConf::NxConfTransient::newChannelFilter);
    {
        auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
        EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("U1+U2+U3"));
        // Three separate U channels take rows 2 to 4. Row 5 stays hidden because there is no
        // fourth phase-to-phase channel, and the last tag is hidden with it.
        EXPECT_EQ(shownRows(*page), (QStringList{"+", "+", "+", "+", "+", "-"}));
        EXPECT_EQ(shownTags(*page), (QStringList{"-", "-", "-", "1", "2", "3", "-"}));
        EXPECT_EQ(spy.count(), 0) << "no signal";
    }
    // Reads the settings back once the page is gone, which proves that the replacement was stored
    // and not merely displayed.
    NxConf::NxFilterTransient stored;
    withLive([&](NxConf::NxConfiguration& c) { stored = c.transient(false)->channelFilterUV(); });
    EXPECT_EQ(stored, NxConf::FILTER_TRANSIENT_U1U2U3);

    setNeutral(true);
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_3U); });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("V1+V2+V3+VN"));
}

// Threshold signals carry a kind letter, a value, a unit and a channel from 0. With separate
// channels the text lands in row channel + 2, so channel 1 goes to row 3. Kinds that do not match
// the set on the page are ignored.
TEST_F(NxTransientPage, ThresholdTextsAndTheSignalsThePageTakes)
{
    setTransient([](NxConf::NxConfTransient* t) {
        t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_U1U2U3);
        t->setChannelFilterA(NxConf::FILTER_TRANSIENT_A1A2A3AN);
    });
    setNeutral(false);
    auto voltage = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    voltage->updateThreshold('U', 7, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_KA), 1);
    EXPECT_EQ(row(*voltage, 3)->text(), QStringLiteral("0007 kA")) << "one blank";
    // The value is padded to four digits and a one-letter unit takes one more blank, so "V" and
    // "kA" end in the same column.
    voltage->updateThreshold('U', 0, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_V), 0);
    EXPECT_EQ(row(*voltage, 2)->text(), QStringLiteral("0000  V")) << "two blanks";
    const QString before = row(*voltage, 2)->text();
    voltage->updateThreshold('V', 55, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_V), 0);
    voltage->updateThreshold('A', 55, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_A), 0);
    voltage->updateThreshold('S', 55, NxConf::NxMeasurementUnit(NxConf::MEASUREMENT_UNIT_V), 0);
    // Channel 3 would be row 5, which a U set does not have. The call must leave that row's text
    // empty.
    voltage->updateThreshold('U', 55, NxConf::NxMeasurementUnit(NxConf::MeasurementUnit(99)), 3);
    EXPECT_EQ(row(*voltage, 2)->text(), before) << "'V' while a U set is shown, 'A' on a voltage page";
    EXPECT_EQ(row(*voltage, 5)->text(), QString()) << "no fourth U channel";

    // A change in the settings reaches the row through the queued signal.
    setTransient([](NxConf::NxConfTransient* t) { t->setThresholdU(420, NxConf::MEASUREMENT_UNIT_V, 2, false); });
    // Channel 2 plus the two rows above the thresholds gives row 4.
    EXPECT_EQ(row(*voltage, 4)->text(), QStringLiteral("0420  V"));
    setTransient([](NxConf::NxConfTransient* t) { t->setNbCyclesBeforeTrigger(3); });
    EXPECT_EQ(row(*voltage, 0)->text(), QStringLiteral("3"));
}

// The 4A and 4V sets are used because they show four tags in one cell, so entries 0 to 3 can be
// compared directly with the 1, 2, 3, N colour slots.
TEST_F(NxTransientPage, TagsTakeTheColoursOfTheirChannelKind)
{
    const NxConf::NxColorIndex currents[] = {NxConf::COLOR_INDEX_A1, NxConf::COLOR_INDEX_A2, NxConf::COLOR_INDEX_A3,
                                             NxConf::COLOR_INDEX_AN};
    const NxConf::NxColorIndex voltages[] = {NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_V2, NxConf::COLOR_INDEX_V3,
                                             NxConf::COLOR_INDEX_VN};
    setTransient([](NxConf::NxConfTransient* t) {
        t->setChannelFilterA(NxConf::FILTER_TRANSIENT_4A);
        t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_4V);
    });
    for (int kind = 0; kind < 2; ++kind) {
        auto page = build(kind == 0 ? NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A : NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
        const QList<NxChannelIndicator*> t = tagsOf(*page);
        // Stops here on a wrong count, since the at() calls below need the entries to exist.
        ASSERT_EQ(t.size(), 7);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.at(i)->getColor(), NxConf::COLOR_MAP[paletteOf(kind == 0 ? currents[i] : voltages[i])])
                << kind << " tag " << i;
    }
    // If both kinds shared a colour, the loop above could not tell a current tag from a voltage
    // tag. This confirms that they differ at least for the first channel.
    EXPECT_NE(NxConf::COLOR_MAP[paletteOf(currents[0])], NxConf::COLOR_MAP[paletteOf(voltages[0])]);
}

// Follows one current page from focus to touch to editing. Rows 0 and 1 pair a label with an
// editor, while rows 3 to 5 have an editor only, so selecting row 4 must leave every label dark.
TEST_F(NxTransientPage, SelectionTouchAndTheThresholdEditor)
{
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterA(NxConf::FILTER_TRANSIENT_A1A2A3AN); });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A);
    select(4);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(lit(row(*page, r)), r == 4) << r;
    for (NxButton* b : labels(*page))
        EXPECT_FALSE(lit(b)) << "a threshold row has no label";
    select(1);
    EXPECT_TRUE(lit(labels(*page).at(1)));
    EXPECT_TRUE(lit(row(*page, 1)));

    // Touches go straight out, rows from 0, again on the selected object.
    touch(labels(*page).at(1));
    touch(row(*page, 3)->label());
    touch(row(*page, 3)->label());
    ASSERT_EQ(objects.size(), 3u);
    // Each entry is a row from 0 and a column: 1 for the label, 2 for the editor. Both touches on
    // row 3 are recorded, so the page does not swallow the repeated one.
    EXPECT_EQ(objects.at(0), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(objects.at(1), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(objects.at(2), (std::pair<int, int>{3, 2}));

    // Enter on the second threshold (channel 1) opens the editor titled with the page alone.
    select(3);
    enter();
    NxView::NxWidget::NxEditPopup* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popupTitle(popup), QStringLiteral("TRANSIENT MODE"));
    // Four fields 20 wide and one 50 wide, which fits the four digits and the unit seen in the row
    // text.
    EXPECT_EQ(fieldWidths(popup->insidePopupWidget()), expectedFieldWidths({20, 20, 20, 20, 50}));
    // In referenceKey() the arguments after the key index are the icon number, whether the key is
    // enabled and whether it is lit. Icon 0 with both flags false is the blank key.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(softKeyShot(i), referenceKey(i, 0, false, false)) << "blank while editing, key " << i;
    // Taken before up() changes the value, so that the comparison after enter() can show that the
    // row was rewritten.
    const QString before = row(*page, 3)->text();
    up();
    enter();
    // Looks the popup up again instead of using the earlier pointer, because enter() closes that
    // editor.
    EXPECT_EQ(editPopupOf(*page), nullptr);
    EXPECT_NE(row(*page, 3)->text(), before) << "the stored threshold reaches its row";
    uint16_t value = 0;
    NxConf::NxMeasurementUnit unit;
    // The result of one up step is not assumed. The stored threshold of channel 1 is read back
    // into value and unit, and the expected row text is built from them.
    withLive([&](NxConf::NxConfiguration& c) { c.transient(false)->thresholdA(value, unit, 1); });
    EXPECT_EQ(row(*page, 3)->text(), QStringLiteral("%1 ").arg(value, 4, 10, QLatin1Char('0')) + unit.toText());
}

// Two locks act at different times. The page is enabled or disabled as soon as the transient
// status changes, while each row keeps its own disabled flag until the rows are next read.
TEST_F(NxTransientPage, ARecordingDisablesThePageAndTheRowsFollowAtTheirNextReading)
{
    auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    EXPECT_TRUE(page->isEnabled());
    setStatus(Recording::Monitor, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_TRUE(page->isEnabled()) << "the live page follows the transient recording";
    setStatus(Recording::Monitor, NxCtx::RECORDING_IDLE);

    setStatus(Recording::Transient, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(page->isEnabled());
    // isDisabled() here is not the inverse of Qt's isEnabled(), which would already be false for a
    // child of a disabled page.
    EXPECT_FALSE(row(*page, 2)->isDisabled()) << "the row lock waits for the rows to be read again";
    // Changing the set makes the page read its rows again, and this time they pick up the running
    // recording.
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_4V); });
    EXPECT_TRUE(row(*page, 2)->isDisabled());
    EXPECT_TRUE(labels(*page).at(0)->isDisabled());
    setStatus(Recording::Transient, NxCtx::RECORDING_IDLE);
    EXPECT_TRUE(page->isEnabled());
    // Another trigger for reading the rows. It clears the row flags now that the recording is
    // idle.
    emit conf()->newSubMenu();
    EXPECT_FALSE(row(*page, 2)->isDisabled());
}

// Covers the profile page first with no profile found, then with a read-only one. In both cases
// the rows are locked while the page stays enabled, because only a monitoring recording disables
// the page itself.
TEST_F(NxTransientPage, TheMonitoringPageFollowsTheProfileAndItsRecording)
{
    m_root.writeFile(QStringLiteral("/tmp/Monitor_part/FACTORY.mup"), QByteArray("{}"));
    withLive([](NxConf::NxConfiguration& c) {
        // The profile and the live settings get different sets, so the text in row 1 shows which
        // of the two the page reads.
        c.getEditableConfigMonitor()->transient(false)->setChannelFilterA(NxConf::FILTER_TRANSIENT_4A);
        c.transient(false)->setChannelFilterA(NxConf::FILTER_TRANSIENT_A1A2A3AN);
    });
    {
        auto page = build(NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_A);
        EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("4A")) << "the profile's set, not the live one";
        EXPECT_EQ(pageTitle(*page), QStringLiteral("MONITORING MODE - TRANSIENT"));
        EXPECT_TRUE(page->isEnabled());
        EXPECT_TRUE(row(*page, 1)->isDisabled()) << "no profile found counts as read-only";
        EXPECT_EQ(softKeyShot(1), referenceKey(1, 0, false, false));
        EXPECT_EQ(softKeyShot(3), referenceKey(3, 1, true, true));
    }
    withLive([](NxConf::NxConfiguration& c) {
        // The scan has to come first so that the name can be found among the profiles. The file
        // was written under Monitor_part, and that profile is treated as read-only; those under
        // User_part can be edited.
        c.scanMonitorConfigFiles(false);
        c.setConfigBeingEditable(QStringLiteral("FACTORY"));
    });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(row(*page, 1)->isDisabled()) << "a read-only profile: rows disabled, page enabled";
    auto* frameTitle = page->findChild<NxView::NxWidget::NxTitle*>();
    ASSERT_NE(frameTitle, nullptr);
    QStringList texts;
    // Collects the text of each label in the title, so the check does not depend on where the
    // title places the profile name.
    for (QLabel* l : frameTitle->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("FACTORY"))) << texts.join(QLatin1Char('|')).toStdString();

    setStatus(Recording::Transient, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_TRUE(page->isEnabled()) << "a profile page follows the monitoring recording";
    setStatus(Recording::Transient, NxCtx::RECORDING_IDLE);
    setStatus(Recording::Monitor, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(page->isEnabled());
    setStatus(Recording::Monitor, NxCtx::RECORDING_IDLE);
}

// A set password removes the focus from the rows without changing the selection: row 2 is lit
// again as soon as the password is lifted.
TEST_F(NxTransientPage, APasswordHidesTheFocusAndAnEditingContextReopensTheEditor)
{
    setTransient([](NxConf::NxConfTransient* t) { t->setChannelFilterUV(NxConf::FILTER_TRANSIENT_4V); });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    select(2);
    ASSERT_TRUE(lit(row(*page, 2)));
    setPassword(QStringLiteral("1234"));
    settle();
    for (int r = 0; r < 6; ++r)
        EXPECT_FALSE(lit(row(*page, r))) << r;
    setPassword(QStringLiteral("1234")); // the same word unlocks
    settle();
    EXPECT_TRUE(lit(row(*page, 2)));

    enter();
    ASSERT_NE(editPopupOf(*page), nullptr);
    // The first page still has its editor open and the context is still editing, so a second page
    // built for the same display must open its own editor at once.
    auto again = build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    EXPECT_NE(editPopupOf(*again), nullptr) << "built while the context edits";
    back();
    EXPECT_EQ(editPopupOf(*again), nullptr);
}

// Closing the editor makes the page apply a recording status again. The profile page must use the
// monitoring status there, or a running transient recording would wrongly disable it.
TEST_F(NxTransientPage, TheMonitoringPageClosingItsEditorAppliesTheMonitoringStatusOnly)
{
    m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/SITE_B.mup"), QByteArray("{}"));
    withLive([](NxConf::NxConfiguration& c) {
        c.scanMonitorConfigFiles(false);
        c.setConfigBeingEditable(QStringLiteral("SITE_B"));
        c.getEditableConfigMonitor()->transient(false)->setChannelFilterUV(NxConf::FILTER_TRANSIENT_4V);
    });
    auto page = build(NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V);
    ASSERT_FALSE(row(*page, 2)->isDisabled()) << "an editable profile";
    select(2);
    enter();
    ASSERT_NE(editPopupOf(*page), nullptr);
    setStatus(Recording::Transient, NxCtx::RECORDING_IN_PROGRESS);
    // Called on the page directly, so the context is not told that editing has ended. The last
    // line of the test clears the context's flag by hand.
    page->manageEditionMode(false, false);
    EXPECT_EQ(editPopupOf(*page), nullptr);
    EXPECT_TRUE(page->isEnabled()) << "a transient recording does not lock a profile page";
    setStatus(Recording::Transient, NxCtx::RECORDING_IDLE);
    conf()->setInEditionMode(false);
}

// Each page returned by build() is dropped at the end of its statement, and the keys are compared
// afterwards. Key 2 changes its icon with the wiring, 255 with a neutral and 246 without, and the
// lit keys move with the page shown.
TEST_F(NxTransientPage, SoftKeysOfTheLivePages)
{
    setNeutral(true);
    build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 227, true, true));
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 181, true, false));
    EXPECT_EQ(softKeyShot(2), referenceKey(2, 255, true, true));
    EXPECT_EQ(softKeyShot(3), referenceKey(3, 1, true, false));
    EXPECT_EQ(softKeyShot(4), referenceKey(4, 229, true, false));
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(softKeyShot(i), referenceKey(i, 0, false, false)) << i;
    setNeutral(false);
    build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A);
    EXPECT_EQ(softKeyShot(2), referenceKey(2, 246, true, false)) << "phase-to-phase without neutral";
    EXPECT_EQ(softKeyShot(3), referenceKey(3, 1, true, true));
}

// With this model key 4 is blank, where the live voltage page otherwise shows icon 229. Key 3 is
// compared as well, to show that its neighbour stays.
TEST_F(NxTransientPage, TheSmallestModelOffersNoSurgeKey)
{
    NxTest::inOwnProcess([this] {
        // The board identity is replaced inside the separate process and before the page is built,
        // so the other tests keep the usual model.
        m_fake->with([](NxTest::FakeBoardState& s) {
            s.identity = {{"CRC", true}, {"Model", QStringLiteral("6101")}, {"Brand", 1}};
        });
        build(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V);
        EXPECT_EQ(softKeyShot(4), referenceKey(4, 0, false, false));
        EXPECT_EQ(softKeyShot(3), referenceKey(3, 1, true, false));
    });
}

TEST_F(NxTransientPage, Screenshots)
{
    struct Shot {
        NxView::NxDisp::NxDisplayId id;
        unsigned char subMode, subMenu;
        int set;
        const char* name;
    };
    const Shot shots[] = {
        {NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V, NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_VOLTAGE, 1, "conf_transient_v_set1.png"},
        {NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V, NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_VOLTAGE, 4, "conf_transient_v_set4.png"},
        {NxView::NxDisp::DISPLAY_CONF_TRANSIENT_A, NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_CURRENT, 7, "conf_transient_a_set7.png"},
    };
    for (Shot const& s : shots) {
        // Set 4 is taken without a neutral and the others with one. With the wrong wiring the
        // voltage page would replace the stored set, and the picture would show another.
        setNeutral(s.set != 4);
        setTransient([&](NxConf::NxConfTransient* t) {
            if (s.set >= 6)
                t->setChannelFilterA(NxConf::FilterTransient(s.set));
            else
                t->setChannelFilterUV(NxConf::FilterTransient(s.set));
        });
        showPage(NxCtx::NxConfigSubMode(s.subMode), s.subMenu);
        // Chosen before screen() so that the focus is in the picture: the set row for set 1, the
        // first threshold row for the others.
        select(s.set == 1 ? 1 : 2);
        EXPECT_EQ(screen(s.id, QString::fromLatin1(s.name)).size(), QSize(800, 480));
    }
    m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/SITE_A.mup"), QByteArray("{}"));
    withLive([](NxConf::NxConfiguration& c) {
        c.scanMonitorConfigFiles(false);
        c.setConfigBeingEditable(QStringLiteral("SITE_A"));
    });
    showPage(NxCtx::CONFIG_SUBMODE_MONITORING, MONITOR_VOLTAGE);
    screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_TRANSIENT_V, QStringLiteral("conf_monitor_transient_v.png"));
    setStatus(Recording::Transient, NxCtx::RECORDING_IN_PROGRESS);
    showPage(NxCtx::CONFIG_SUBMODE_TRANSIENT, SUB_VOLTAGE);
    screen(NxView::NxDisp::DISPLAY_CONF_TRANSIENT_V, QStringLiteral("conf_transient_recording.png"));
    setStatus(Recording::Transient, NxCtx::RECORDING_IDLE);
}

} // namespace NxTransientPageTest
