#include "Configuration/Sections/nxconfsensorsratios.h"
#include "View/Display/Configuration/nxdispconfsensorsreverse.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxlineeditor.h"
#include "View/nxmenubutton.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "nxconfmeasuretestsupport.h"

namespace NxSensorsReverseTest {

using NxView::NxDisp::NxDispConfSensorsReverse;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

class NxSensorsReversePage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    static void setSensor(uint8_t channel, int type, int status)
    {
        withLive([&](NxConf::NxConfiguration& c) {
            c.sensorsRatios(false)->setSensorType(channel, NxConf::NxSensorType(type));
            c.sensorsRatios(false)->setSensorStatus(channel, NxConf::NxSensorStatus(status));
        });
        settle();
    }
    static void setReversed(uint8_t channel, bool on)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setSensorInversion(channel, on); });
        settle();
    }
    std::unique_ptr<NxDispConfSensorsReverse> build()
    {
        auto page = std::make_unique<NxDispConfSensorsReverse>(m_mgr.get(), m_menu.get(),
                                                               NxView::NxDisp::DISPLAY_CONF_SENSORS_REVERSE);
        page->show();
        settle();
        return page;
    }
    static NxButton* label(QWidget& page, int row)
    {
        // The row labels are the buttons laid straight on the content area, row 1 first.
        QList<NxButton*> labels;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->parentWidget() && b->parentWidget()->objectName() == QStringLiteral("UserWidget"))
                labels << b;
        return row - 1 < labels.size() ? labels.at(row - 1) : nullptr;
    }
    static NxLineEditor* box(QWidget& page, int row)
    {
        return page.findChild<NxLineEditor*>(QStringLiteral("ReverseBox%1").arg(row));
    }
    // True when the check box draws icon `id`.
    static bool boxShows(NxLineEditor* editor, NxView::NxIconId id)
    {
        if (!editor)
            return false;
        const QPixmap shown = editor->label()->pixmap(Qt::ReturnByValue);
        const QPixmap expected(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen));
        return !expected.isNull() && shown.toImage() == expected.toImage();
    }
    static QString error(QString const& text)
    {
        return QStringLiteral("<font color=%1>%2</font>")
            .arg(Nx::NxLocator<NxView::NxUiColors>::get().getError().name(), text);
    }
};

TEST_F(NxSensorsReversePage, ARecognisedReversedSensorOffersItsCheckedBox)
{
    setSensor(1, 3, 3);
    setReversed(1, true);
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfSensorsReverse"));
    ASSERT_NE(label(*page, 2), nullptr);
    EXPECT_EQ(label(*page, 2)->text(), QStringLiteral("Reverse sensor"));
    EXPECT_TRUE(box(*page, 2)->isVisibleTo(page.get()));
    EXPECT_TRUE(boxShows(box(*page, 2), 47));
    EXPECT_FALSE(box(*page, 1)->isVisibleTo(page.get())) << "channel 1 has no sensor";
    setReversed(1, false);
    EXPECT_TRUE(boxShows(box(*page, 2), 50)) << "a change in the settings reaches the box";
}

TEST_F(NxSensorsReversePage, EachStatusTellsWhyThereIsNoBox)
{
    struct Case {
        int type, status;
        QString text;
    };
    const Case cases[] = {{1, 2, error(QStringLiteral("Unknown sensor"))},
                          {1, 1, error(QStringLiteral("No sensor detected"))},
                          {1, 4, error(QStringLiteral("Sensor simulation impossible"))},
                          {3, 5, error(QStringLiteral("Sensor default"))},
                          {3, 4, QStringLiteral("Simulated sensor")}};
    auto page = build();
    for (Case const& c : cases) {
        setSensor(3, c.type, c.status);
        EXPECT_EQ(label(*page, 4)->text(), c.text) << c.type << "/" << c.status;
        EXPECT_FALSE(box(*page, 4)->isVisibleTo(page.get())) << c.type << "/" << c.status;
        EXPECT_TRUE(label(*page, 4)->isDisabled()) << c.type << "/" << c.status;
    }
    // An unknown status leaves the text as it was.
    page->updateSensor(3, NxConf::NxSensorStatus(9), NxConf::SENSOR_TYPE_NONE);
    EXPECT_EQ(label(*page, 4)->text(), QStringLiteral("Simulated sensor"));
    // The settings only signal a change of status: the scan writes the type first.
    page->updateSensorInversion(7, true);
    page->updateSensor(7, NxConf::SENSOR_STATUS_KNOWN, NxConf::SENSOR_TYPE_KP11_5A);
}

TEST_F(NxSensorsReversePage, AFlagOnAMissingSensorShowsOnceTheSensorIsRecognised)
{
    setReversed(0, true);
    auto page = build();
    EXPECT_FALSE(box(*page, 1)->isVisibleTo(page.get()));
    setSensor(0, 4, 3);
    EXPECT_TRUE(box(*page, 1)->isVisibleTo(page.get()));
    EXPECT_TRUE(boxShows(box(*page, 1), 47));
    EXPECT_FALSE(label(*page, 1)->isDisabled());
}

TEST_F(NxSensorsReversePage, ALockDisablesEveryRowAndAnUnlockEnablesThemAll)
{
    setSensor(0, 3, 3);
    setReversed(0, true);
    auto page = build();
    setRecording(true);
    EXPECT_TRUE(boxShows(box(*page, 1), 48));
    EXPECT_TRUE(boxShows(box(*page, 2), 51));
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(label(*page, r)->isDisabled()) << r;
    setRecording(false);
    for (int r = 1; r <= 4; ++r)
        EXPECT_FALSE(label(*page, r)->isDisabled()) << "even without a sensor, row " << r;
    EXPECT_TRUE(boxShows(box(*page, 1), 47));
    setSensor(1, 1, 2);
    EXPECT_TRUE(label(*page, 2)->isDisabled()) << "until the next sensor update";
}

TEST_F(NxSensorsReversePage, TheSelectedRowsLabelIsDrawnHighlighted)
{
    setSensor(0, 3, 3);
    setSensor(1, 3, 3);
    auto page = build();
    conf()->setSelectedObjRow(2);
    emit conf()->newObjectSelected(0, 0);
    ASSERT_NE(label(*page, 2), nullptr);
    const QImage lit = grab(*label(*page, 2));
    conf()->setSelectedObjRow(1);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_NE(grab(*label(*page, 2)), lit) << "the highlight is drawn, not only flagged";
    EXPECT_EQ(grab(*label(*page, 1)), lit);
}

TEST_F(NxSensorsReversePage, TouchesReportTheRowAndColumn)
{
    setSensor(2, 3, 3);
    auto page = build();
    touch(label(*page, 3));
    touch(box(*page, 3)->label());
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects.at(0), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(objects.at(1), (std::pair<int, int>{3, 2}));
}

TEST_F(NxSensorsReversePage, TheSoftKeysOfferTheFourViewsWithKeyThreeLit)
{
    auto page = build();
    const auto buttons = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    ASSERT_EQ(buttons.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(buttons.at(i)->isEnabled(), i < 4) << i;
    NxView::NxMTab::NxMenuButton* key3 = buttons.at(3);
    const QImage lit = grab(*key3);
    m_menu->setButtonHighlighting(3, false);
    EXPECT_NE(grab(*key3), lit) << "key 3 is drawn lit";
    setRecording(true);
    page->updateMenuButtons();
    EXPECT_EQ(grab(*key3), lit) << "lit in every state";
    setRecording(false);
}

TEST_F(NxSensorsReversePage, Screenshot)
{
    setSensor(0, 3, 3);
    setReversed(0, true);
    setSensor(1, 7, 4);
    setSensor(2, 2, 3);
    const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_SENSORS_REVERSE, QStringLiteral("conf_sensors_reverse.png"));
    EXPECT_EQ(shot.size(), QSize(800, 480));
}

} // namespace NxSensorsReverseTest
