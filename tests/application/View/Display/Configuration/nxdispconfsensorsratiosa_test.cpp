/*
 * Exercises the page of current sensors and ratios, where the sensor found on a channel decides
 * the row's name, picture, value editor and highlight. The tests write sensor type, status,
 * inversion and ratio mode into the live configuration, or call the page's update methods directly
 * for values out of range. Rows are then read back through their named frames and editors. Sensor
 * names also depend on the brand in the fake board's identity, which must be set before the page
 * is built. Row 1 is the ratio mode, so channel c, counted from 1, is row c + 1.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfsensorsratiosa.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "nxconfmeasuretestsupport.h"

#include <QFrame>
#include <QLabel>

namespace NxSensorsRatiosATest {

using NxView::NxDisp::NxDispConfSensorsRatiosA;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

class NxSensorsRatiosAPage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    // Starts each test with brand 0, on which the sensor names expected below depend.
    void SetUp() override
    {
        NxConfMeasureFixture::SetUp();
        setBrand(0);
    }
    void setBrand(int brand)
    {
        m_fake->with([brand](NxTest::FakeBoardState& s) {
            // Replaces the whole identity map, so the checksum flag and the model have to be given
            // again along with the brand.
            s.identity = {{"CRC", true}, {"Model", QStringLiteral("6103")}, {"Brand", brand}};
        });
    }
    // The channel counts from 0 here but from 1 in the widget helpers, so setSensor(2, ...) is
    // read with label(page, 3). The default status 3 is a recognised sensor. Type and status are
    // written in the same call, and the page settles after both.
    static void setSensor(uint8_t channel, int type, int status = 3)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.sensorsRatios(false)->setSensorType(channel, NxConf::NxSensorType(type));
            c.sensorsRatios(false)->setSensorStatus(channel, NxConf::NxSensorStatus(status));
        });
        settle();
    }
    static void setMode(int mode)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.sensorsRatios(false)->setRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RatiosConfig(mode)));
        });
        settle();
    }
    static void setReversed(uint8_t channel, bool on)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setSensorInversion(channel, on); });
        settle();
    }
    std::unique_ptr<NxDispConfSensorsRatiosA> build()
    {
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_SENSORS_RATIOS), 2, true);
        // Set even when an existing item is reused, since that item may still point to another
        // view.
        m_mgr->getCurrentHistoryItem()->setSubMenu(2);
        auto page = std::make_unique<NxDispConfSensorsRatiosA>(m_mgr.get(), m_menu.get(),
                                                               NxView::NxDisp::DISPLAY_CONF_RATIO_A);
        page->show();
        settle();
        return page;
    }
    // Channel c (1 to 4): the sensor-name label and picture of its row frame.
    static NxButton* label(QWidget& page, int c)
    {
        auto* frame = page.findChild<QFrame*>(QStringLiteral("SensorsRatiosRow%1").arg(c));
        const auto found = frame ? frame->findChildren<NxButton*>() : QList<NxButton*>();
        // A row frame holds exactly two buttons, first the name and then the picture. With any
        // other number the order cannot be relied on, so the result is null.
        return found.size() == 2 ? found.at(0) : nullptr;
    }
    static NxButton* picture(QWidget& page, int c)
    {
        auto* frame = page.findChild<QFrame*>(QStringLiteral("SensorsRatiosRow%1").arg(c));
        const auto found = frame ? frame->findChildren<NxButton*>() : QList<NxButton*>();
        return found.size() == 2 ? found.at(1) : nullptr;
    }
    // 0 the mode editor, 1 to 4 the channels' value editors.
    static NxLineEditor* editor(QWidget& page, int n)
    {
        return page.findChild<NxLineEditor*>(QStringLiteral("SensorsRatiosEditor%1").arg(n));
    }
    static QString shown(QWidget& page, int n)
    {
        NxLineEditor* e = editor(page, n);
        return e ? e->label()->text() : QStringLiteral("<none>");
    }
    // Searches by its text and finds the label even while it is hidden, which lets the tests ask
    // for its visibility.
    static NxButton* setupLabel(QWidget& page)
    {
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->text() == QStringLiteral("Ratio set-up"))
                return b;
        return nullptr;
    }
    // The reverse mark of channel c (1 to 4): the 32 x 32 label in the row, left of the tag.
    static QLabel* mark(QWidget& page, int c)
    {
        QList<QLabel*> marks;
        // Accepts plain QLabel objects alone: the meta-object comparison shuts out every subclass
        // that has its own, and the size tells the marks from other labels.
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->size() == QSize(32, 32) && !qobject_cast<NxButton*>(l) && l->metaObject() == &QLabel::staticMetaObject)
                marks << l;
        // The marks are taken in child order, one per channel, and a channel beyond the list gives
        // null.
        return c - 1 < marks.size() ? marks.at(c - 1) : nullptr;
    }
    // Builds the whole rich text with the colour name in it, so comparing with it checks the
    // wording and the colour at once.
    static QString error(QString const& text)
    {
        return QStringLiteral("<font color=%1>%2</font>")
            .arg(Nx::NxLocator<NxView::NxUiColors>::get().getError().name(), text);
    }
    // Accepts null and reads an unset property as false, so a missing widget counts as not
    // highlighted.
    static bool highlighted(QWidget* w) { return w && w->property("NxHighlight").toBool(); }
    static bool showsPicture(NxButton* b) { return b && !b->pixmap(Qt::ReturnByValue).isNull(); }
};

TEST_F(NxSensorsRatiosAPage, NoSensorSaysSoInTheErrorColourWithNothingElse)
{
    // Reverses the channel beforehand, so that the missing mark below is due to the missing sensor
    // and not to an unset inversion.
    setReversed(0, true);
    auto page = build();
    EXPECT_TRUE(page->objectName().isEmpty()) << "the page sets no object name";
    ASSERT_NE(label(*page, 1), nullptr);
    EXPECT_EQ(label(*page, 1)->text(), error(QStringLiteral("No sensor detected")));
    EXPECT_FALSE(picture(*page, 1)->isVisibleTo(page.get()));
    EXPECT_FALSE(editor(*page, 1)->isVisibleTo(page.get()));
    ASSERT_NE(mark(*page, 1), nullptr);
    EXPECT_TRUE(mark(*page, 1)->pixmap(Qt::ReturnByValue).isNull()) << "no reverse mark without a sensor";
    EXPECT_TRUE(label(*page, 1)->isDisabled());
    // Row 2 is channel 1. The selection may sit on it, but the page must not light it while no
    // sensor is there.
    conf()->setSelectedObjRow(2);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_FALSE(highlighted(label(*page, 1))) << "a row without a sensor is not highlighted";

    // Once recognised and reversed, the mark shows the reverse picture.
    setSensor(0, 3);
    EXPECT_EQ(label(*page, 1)->text(), QStringLiteral("KP11 clamp 100A"));
    EXPECT_TRUE(picture(*page, 1)->isVisibleTo(page.get()));
    EXPECT_TRUE(showsPicture(picture(*page, 1)));
    EXPECT_FALSE(editor(*page, 1)->isVisibleTo(page.get())) << "a 100 A clamp has no value row";
    // Icon 189 is the reverse picture. The reference is checked for null first, since two empty
    // images would also be equal.
    const QPixmap reverse(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(189, NxView::Screen));
    ASSERT_FALSE(reverse.isNull());
    EXPECT_EQ(mark(*page, 1)->pixmap(Qt::ReturnByValue).toImage(), reverse.toImage());
}

TEST_F(NxSensorsRatiosAPage, TheStatusOfAChannelChoosesItsText)
{
    struct Case {
        int type, status;
        QString text;
    };
    // Status 4 depends on the type: with type 1 it is an error, with type 7 it is the plain text
    // "Simulated sensor". The recognised sensor comes last because the check after the loop needs
    // its name on display.
    const Case cases[] = {{1, 2, error(QStringLiteral("Unknown sensor"))},
                          {1, 4, error(QStringLiteral("Sensor simulation impossible"))},
                          {4, 5, error(QStringLiteral("Sensor default"))},
                          {7, 4, QStringLiteral("Simulated sensor")},
                          {8, 3, QStringLiteral("KD80 clamp")}};
    auto page = build();
    for (Case const& c : cases) {
        setSensor(2, c.type, c.status);
        EXPECT_EQ(label(*page, 3)->text(), c.text) << c.type << "/" << c.status;
        // The label is enabled for status 3 alone. A simulated sensor has no error text, yet its
        // label is disabled too.
        EXPECT_EQ(label(*page, 3)->isDisabled(), c.status != 3) << c.type << "/" << c.status;
    }
    // An unknown status leaves the text; a channel out of range is ignored.
    page->updateSensor(2, NxConf::NxSensorStatus(9), NxConf::SENSOR_TYPE_NONE);
    EXPECT_EQ(label(*page, 3)->text(), QStringLiteral("KD80 clamp"));
    // Valid channels are 0 to 3. These three calls pass 4, 200 and 7 and have no expectation after
    // them: it is enough that they return.
    page->updateSensor(4, NxConf::SENSOR_STATUS_KNOWN, NxConf::SENSOR_TYPE_FLEX);
    page->updateRatiosA(200, NxConf::NxCurrentRatio(5, 1, NxConf::RATIOS_SCALE_UNIT));
    page->updateSensorInversion(7, true);
}

TEST_F(NxSensorsRatiosAPage, TheSensorNamesFollowTheBrand)
{
    setSensor(1, 4);
    setSensor(2, 9);
    {
        // The inner scope destroys this page before the brand changes, so the second page is built
        // with the new brand from the start.
        auto page = build();
        EXPECT_EQ(label(*page, 2)->text(), QStringLiteral("KP11 clamp 5A"));
        EXPECT_EQ(label(*page, 3)->text(), QStringLiteral("KH70 clamp"));
    }
    setBrand(1);
    auto page = build();
    EXPECT_EQ(label(*page, 2)->text(), QStringLiteral("KP12 clamp 5A"));
    EXPECT_EQ(label(*page, 3)->text(), QStringLiteral("KV15 clamp"));
}

TEST_F(NxSensorsRatiosAPage, EachSensorShowsTheValueThatScalesIt)
{
    // Types 7, 9 and 10 are scaled by three different settings: a range, a transducer ratio and a
    // current ratio.
    setSensor(0, 7);
    setSensor(1, 9);
    setSensor(2, 10);
    auto page = build();
    // Written after the page is built, so the values have to arrive through live updates rather
    // than the first display.
    withLive([](NxConf::NxConfiguration& c) {
        c.sensorsRatios(false)->setRangeFlex(0, NxConf::RANGE_FLEX_1KA);
        c.sensorsRatios(false)->setTransducerKH70(1, NxConf::KH70_100MV_PER_A);
        c.sensorsRatios(false)->setRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RATIOS_CONFIG_EACH));
        c.sensorsRatios(false)->setRatioA(2, NxConf::NxCurrentRatio(1000, 5, NxConf::RATIOS_SCALE_UNIT));
    });
    settle();
    EXPECT_EQ(label(*page, 1)->text(), QStringLiteral("Loopcoil"));
    EXPECT_EQ(shown(*page, 1), QStringLiteral("[1.0A ; 1000A]"));
    // A value picked from a fixed list is stepped with arrows, while a free ratio is opened with
    // the enter button. The editor's width also follows the sensor: 260 for the range, 200 for the
    // transducer.
    EXPECT_EQ(editor(*page, 1)->type(), NxView::NxWidget::LINE_EDITOR_ARROWS);
    EXPECT_EQ(editor(*page, 1)->size(), QSize(260, 50));
    EXPECT_EQ(shown(*page, 2), QStringLiteral("100mV/A"));
    EXPECT_EQ(editor(*page, 2)->size(), QSize(200, 50));
    EXPECT_EQ(shown(*page, 3), QStringLiteral("1000<b>/</b>5"));
    EXPECT_EQ(editor(*page, 3)->type(), NxView::NxWidget::LINE_EDITOR_ENTER);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(editor(*page, n)->isVisibleTo(page.get())) << n;
    // Compared as images, to show that the two channels do not share a default picture.
    EXPECT_NE(picture(*page, 1)->pixmap(Qt::ReturnByValue).toImage(),
              picture(*page, 3)->pixmap(Qt::ReturnByValue).toImage())
        << "each sensor its own picture";

    // A value the table does not know leaves the text, the editor still shown.
    page->updateRangeFlex(0, NxConf::NxRangeFlex(7));
    page->updateTransducerKH70(1, NxConf::NxTransducerKH70(0));
    EXPECT_EQ(shown(*page, 1), QStringLiteral("[1.0A ; 1000A]"));
    EXPECT_EQ(shown(*page, 2), QStringLiteral("100mV/A"));
    // Only the sensor a value serves takes it.
    page->updateRangeFlex(1, NxConf::RANGE_FLEX_10KA);
    // Channel 1 holds the type scaled by a transducer ratio and channel 0 the one scaled by a
    // range, so a range for the former and a current ratio for the latter must both be ignored.
    page->updateRatiosA(0, NxConf::NxCurrentRatio(9, 1, NxConf::RATIOS_SCALE_UNIT));
    EXPECT_EQ(shown(*page, 2), QStringLiteral("100mV/A"));
    EXPECT_EQ(shown(*page, 1), QStringLiteral("[1.0A ; 1000A]"));
}

TEST_F(NxSensorsRatiosAPage, TheModeRowCountsAdaptersAndFiveAmpereClamps)
{
    struct Case {
        std::vector<int> types; // channels 1, 2, 3, N
        int mode;
        QString text; // empty: the row is hidden
    };
    // Types 10 and 4 are the ones that count. The row is hidden with fewer than two of them or in
    // mode 1. Mode 4 lists the channels that have one, so {10, 10, 1, 10} gives "A1+A2+AN". Mode 3
    // depends on the number: four give "3A+N", three give "2A+N", and two leave the text as it
    // was.
    const Case cases[] = {{{10, 1, 1, 1}, 2, QString()},
                          {{10, 10, 1, 1}, 1, QString()},
                          {{10, 10, 1, 1}, 2, QStringLiteral("2A")},
                          {{10, 10, 1, 10}, 4, QStringLiteral("A1+A2+AN")},
                          {{4, 10, 10, 4}, 4, QStringLiteral("A1+A2+A3+AN")},
                          {{10, 10, 10, 10}, 3, QStringLiteral("3A+N")},
                          {{4, 10, 10, 10}, 3, QStringLiteral("3A+N")},
                          {{10, 10, 10, 1}, 3, QStringLiteral("2A+N")},
                          {{10, 3, 3, 10}, 3, QStringLiteral("-")}}; // two: the text stays
    for (Case const& c : cases) {
        // Type 1 stands for an empty channel and gets status 1; the other types are set as
        // recognised.
        for (uint8_t ch = 0; ch < 4; ++ch)
            setSensor(ch, c.types[ch], c.types[ch] == 1 ? 1 : 3);
        setMode(c.mode);
        // A new page for each case keeps the text of the previous case from showing through, which
        // matters where the expected result is an unchanged text.
        auto page = build();
        const bool hidden = c.text.isEmpty();
        EXPECT_EQ(editor(*page, 0)->isVisibleTo(page.get()), !hidden) << c.mode << " " << c.text.toStdString();
        ASSERT_NE(setupLabel(*page), nullptr);
        EXPECT_EQ(setupLabel(*page)->isVisibleTo(page.get()), !hidden);
        // The dash is a marker in the table, not a text on the page. This case has two counting
        // sensors in mode 3, so the new page starts with an empty text, and a known text is then
        // put there to see that it survives.
        if (c.text == QStringLiteral("-")) {
            EXPECT_EQ(shown(*page, 0), QString()) << "nothing was shown before";
            page->updateRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RATIOS_CONFIG_EACH));
            EXPECT_EQ(shown(*page, 0), QStringLiteral("A1+AN"));
            page->updateRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RATIOS_CONFIG_NEUTRAL_APART));
            EXPECT_EQ(shown(*page, 0), QStringLiteral("A1+AN")) << "exactly two in mode 3 keep the text";
            // 9 is not a known mode, and it must also leave the text alone.
            page->updateRatiosAConfig(NxConf::NxRatiosConfig(NxConf::RatiosConfig(9)));
            EXPECT_EQ(shown(*page, 0), QStringLiteral("A1+AN"));
            // Type 3 on channels 2 and 3 is not counted, which leaves channels 1 and N.
            EXPECT_EQ(page->howManyAdapterOrKP115Sensors(), 2);
        } else if (!hidden) {
            EXPECT_EQ(shown(*page, 0), c.text);
        }
    }
}

TEST_F(NxSensorsRatiosAPage, TouchesSelectThenActOnRelease)
{
    setSensor(0, 10);
    setSensor(3, 10);
    // Two type 10 sensors and mode 2 keep the mode row visible, so that it can be touched further
    // down.
    setMode(2);
    auto page = build();
    // No row is selected, so the first touch on a picture is reported as a selection: row 5 for
    // channel 4, column 1 for the label and picture side.
    conf()->setSelectedObjRow(0);
    touch(picture(*page, 4));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.at(0), (std::pair<int, int>{5, 1}));
    // Puts the selection on the cell just touched. On a cell already selected, the press reports
    // nothing and the release reports it.
    conf()->setSelectedObjRow(5);
    conf()->setSelectedObjColumn(1);
    press(picture(*page, 4));
    EXPECT_EQ(objects.size(), 1u) << "a second touch waits for the release";
    lift(picture(*page, 4));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.at(1), (std::pair<int, int>{5, 1}));

    // The selection is still row 5, column 1, so none of the four widgets touched next is the
    // selected cell. Each gives one report, with column 1 for labels and column 2 for editors.
    objects.clear();
    touch(label(*page, 1));
    touch(editor(*page, 1)->label());
    touch(setupLabel(*page));
    touch(editor(*page, 0)->label());
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects.at(0), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(objects.at(1), (std::pair<int, int>{2, 2}));
    EXPECT_EQ(objects.at(2), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(objects.at(3), (std::pair<int, int>{1, 2}));
    // The enter button of a ratio row sends the enter key.
    keys.clear();
    touch(editor(*page, 1)->enterButton());
    // A touch is recorded as the key code followed by its negative.
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));
}

TEST_F(NxSensorsRatiosAPage, TheFocusFollowsTheSelectionUnlessAPasswordIsSet)
{
    // Two type 4 sensors are needed, because the mode row is hidden with fewer than two sensors
    // that count, and this test selects it later.
    setSensor(1, 4);
    setSensor(2, 4);
    setMode(2);
    auto page = build();
    // Row 3 is channel 2. Its label, picture and editor must light together while channel 3 stays
    // dark.
    conf()->setSelectedObjRow(3);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(highlighted(label(*page, 2)));
    EXPECT_TRUE(highlighted(picture(*page, 2)));
    EXPECT_TRUE(highlighted(editor(*page, 2)->label()));
    EXPECT_FALSE(highlighted(label(*page, 3)));
    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_TRUE(highlighted(setupLabel(*page)));
    EXPECT_TRUE(highlighted(editor(*page, 0)->label()));
    // The selection does not move, yet setting a password takes the highlight off both widgets of
    // the mode row.
    setPassword(QStringLiteral("1234"));
    settle();
    EXPECT_FALSE(highlighted(setupLabel(*page)));
    EXPECT_FALSE(highlighted(editor(*page, 0)->label()));
    setPassword(QString());
}

TEST_F(NxSensorsRatiosAPage, ALockDisablesEverythingAndAnUnlockEnablesEverything)
{
    setSensor(0, 10);
    setSensor(1, 10);
    setMode(2);
    auto page = build();
    setRecording(true);
    EXPECT_TRUE(setupLabel(*page)->isDisabled());
    // Covers the mode editor and the four channel editors, including those of channels without a
    // sensor.
    for (int n = 0; n <= 4; ++n)
        EXPECT_TRUE(editor(*page, n)->isDisabled()) << n;
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(label(*page, c)->isDisabled()) << c;
        EXPECT_TRUE(picture(*page, c)->isDisabled()) << c;
    }
    // A sensor update normally enables the label of a recognised sensor. Under a lock the lock has
    // to win, or the row would open up during a recording.
    setSensor(1, 4);
    EXPECT_TRUE(label(*page, 2)->isDisabled()) << "recognised under a lock stays disabled";
    // Unlocking enables all the labels without looking at the sensor status, so channels 3 and 4
    // are enabled although they have none.
    setRecording(false);
    for (int c = 1; c <= 4; ++c)
        EXPECT_FALSE(label(*page, c)->isDisabled()) << "even without a sensor, channel " << c;
    // The next update applies the status rule again, and status 2 disables the label.
    setSensor(3, 1, 2);
    EXPECT_TRUE(label(*page, 4)->isDisabled()) << "until its next sensor update";
}

TEST_F(NxSensorsRatiosAPage, TheRatioPopUpIsTitledWithTheChannelsSensor)
{
    setSensor(1, 10);
    setSensor(2, 10);
    setMode(4);
    auto page = build();
    // Row 3 is channel 2, which holds a type 10 sensor, so the pop-up title must end with that
    // sensor's name.
    conf()->setSelectedObjRow(3);
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    value->clear();
    // Seven characters are loaded before edition mode starts, one for each field checked below.
    for (int i = 0; i < 7; ++i)
        value->append(QString::number(i), true);
    value->setSelectedColumn(0);
    conf()->setEditionMode(true);
    settle();
    NxView::NxWidget::NxEditPopup* popup = nullptr;
    // The page may own several pop-ups. The open one is the one with a widget inside.
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        if (p->insidePopupWidget())
            popup = p;
    ASSERT_NE(popup, nullptr);
    auto* fields = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(popup->insidePopupWidget());
    ASSERT_NE(fields, nullptr);
    for (int i = 0; i < 7; ++i) {
        auto* field = fields->findChild<QLabel*>(QStringLiteral("Field%1").arg(i));
        ASSERT_NE(field, nullptr) << i;
        // All seven fields have the same width, as no separator or unit field is among them.
        EXPECT_EQ(field->maximumWidth(), 20) << i;
    }
    QStringList titles;
    for (auto* t : popup->findChildren<NxView::NxWidget::NxTitle*>())
        titles << t->titleText();
    EXPECT_TRUE(titles.contains(QStringLiteral("CURRENT SENSORS AND RATIOS \u2013 Adapter Box"))) << titles.join('|').toStdString();
    for (auto* key : m_menu->findChildren<NxView::NxMTab::NxMenuButton*>())
        EXPECT_FALSE(key->isEnabled()) << "edition mode blanks the soft keys";
    conf()->setEditionMode(false);
    settle();
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        EXPECT_EQ(p->insidePopupWidget(), nullptr);

    // The mode row steps in place.
    conf()->setSelectedObjRow(1);
    // The choices of the mode row are changed on the row itself, so no pop-up may hold a widget.
    conf()->setEditionMode(true);
    settle();
    for (auto* p : page->findChildren<NxView::NxWidget::NxEditPopup*>())
        EXPECT_EQ(p->insidePopupWidget(), nullptr);
    conf()->setEditionMode(false);
}

TEST_F(NxSensorsRatiosAPage, TheSoftKeysOfferTheFourViewsWithKeyTwoLit)
{
    auto page = build();
    const auto keysShown = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    ASSERT_EQ(keysShown.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(keysShown.at(i)->isEnabled(), i < 4) << i;
    NxView::NxMTab::NxMenuButton* key2 = keysShown.at(2);
    // Grabbed right after the page is built. Removing the highlight must change the picture and
    // updateMenuButtons must restore it, so the page sets the highlight itself.
    const QImage lit = grab(*key2);
    m_menu->setButtonHighlighting(2, false);
    EXPECT_NE(grab(*key2), lit) << "key 2 is drawn lit";
    page->updateMenuButtons();
    EXPECT_EQ(grab(*key2), lit);
}

TEST_F(NxSensorsRatiosAPage, TheChannelTagsTakeTheCurrentChannelColours)
{
    auto page = build();
    NxView::NxWidget::NxChannelIndicator* tag2 = nullptr;
    // The tag has no meta-object of its own: qobject_cast would take any widget for one.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<NxView::NxWidget::NxChannelIndicator*>(w); t && t->getText() == QStringLiteral("2"))
            tag2 = t;
    ASSERT_NE(tag2, nullptr);
    // Despite its name, this is the index of the new colour. It is 1 when the tag already has
    // colour 0 and 0 otherwise, so the change below is always visible.
    const unsigned char before = NxConf::COLOR_MAP[0] == tag2->getColor() ? 1 : 0;
    withLive([&](NxConf::NxConfiguration& c) {
        // The voltage slot gets index 2, which differs from both possible values of the current
        // slot, so a tag that followed the wrong slot would show another colour.
        c.colors(false)->setDayColor(NxConf::COLOR_INDEX_V2, 2);
        c.colors(false)->setDayColor(NxConf::COLOR_INDEX_A2, before);
    });
    settle();
    EXPECT_EQ(tag2->getColor(), QColor(NxConf::COLOR_MAP[before])) << "the current slot, not the voltage one";
}

TEST_F(NxSensorsRatiosAPage, Screenshots)
{
    struct Shot {
        int types[4];
        int mode;
        const char* name;
    };
    // The four sets give no sensor, clamps without a value row, the range editors, and ratio rows
    // with the mode row: the last has three counting sensors in mode 4.
    const Shot shots[] = {{{1, 1, 1, 1}, 2, "conf_sensors_a_none.png"},
                          {{3, 5, 1, 1}, 2, "conf_sensors_a_clamp.png"},
                          {{7, 7, 7, 7}, 2, "conf_sensors_a_loopcoil.png"},
                          {{10, 10, 4, 1}, 4, "conf_sensors_a_adapter.png"}};
    for (Shot const& s : shots) {
        for (uint8_t c = 0; c < 4; ++c)
            setSensor(c, s.types[c], s.types[c] == 1 ? 1 : 3);
        setMode(s.mode);
        setReversed(0, true);
        // The history item is prepared here because build is not called. It is added on the first
        // pass and reused afterwards.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_SENSORS_RATIOS), 2, true);
        // Selects channel 1, the channel that is also reversed, so the pictures with a sensor show
        // the highlight and the reverse mark in one row.
        conf()->setSelectedObjRow(2);
        const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_RATIO_A, QString::fromLatin1(s.name));
        EXPECT_EQ(shot.size(), QSize(800, 480)) << s.name;
    }
}

} // namespace NxSensorsRatiosATest
