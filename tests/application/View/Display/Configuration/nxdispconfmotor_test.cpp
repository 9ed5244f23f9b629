#include "Configuration/Sections/nxconfmotor.h"
#include "View/Display/Configuration/nxdispconfmotor.h"
#include "View/Widget/nxtitle.h"
#include "nxconfenergytestsupport.h"

namespace NxMotorPageTest {

using NxView::NxDisp::NxDispConfMotor;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

class NxMotorPage : public NxConfEnergyTest::NxConfEnergyFixture {
protected:
    std::unique_ptr<NxDispConfMotor> build()
    {
        showGroup(NxCtx::CONFIG_SUBMODE_MOTOR, 0);
        auto page = std::make_unique<NxDispConfMotor>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_MOTOR);
        page->show();
        settle();
        return page;
    }
    static NxLineEditor* editor(NxDispConfMotor& page, int row) { return page.findChildren<NxLineEditor*>().at(row - 1); }
    static NxButton* label(NxDispConfMotor& page, int row)
    {
        QList<NxButton*> labels;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->parent() && !qobject_cast<NxLineEditor*>(b->parent()) && b->text().size() > 3)
                labels << b;
        return labels.at(row - 1);
    }
    // The warning icon: the editor's own picture label, not one of its buttons.
    static bool warns(NxLineEditor* e)
    {
        for (QLabel* l : e->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<NxButton*>(l) && l->isVisibleTo(e) && !l->pixmap(Qt::ReturnByValue).isNull())
                return true;
        return false;
    }
    template <class F> void changeMotor(F f)
    {
        withLive([&](NxConf::NxConfiguration& c) { f(*c.motor(false)); });
        settle();
    }
};

TEST_F(NxMotorPage, DefaultsShowNoWarningWithTheVariatorAnd50Hz)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfMotor"));
    ASSERT_EQ(page->findChildren<NxLineEditor*>().size(), 6);
    for (int r = 1; r <= 6; ++r)
        EXPECT_FALSE(warns(editor(*page, r))) << r;
    EXPECT_TRUE(editor(*page, 6)->isVisible());
    EXPECT_EQ(editor(*page, 5)->text(), QStringLiteral("  400 RPM"));
    EXPECT_EQ(editor(*page, 4)->text(), QStringLiteral("  0.60 "));
    EXPECT_EQ(editor(*page, 1)->text(), QStringLiteral("  50 V"));
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("  0.1 A"));
    EXPECT_EQ(editor(*page, 3)->text(), QStringLiteral("  0.12 kW"));
    EXPECT_EQ(editor(*page, 6)->text(), QStringLiteral("  50.0 Hz"));
    expectSoftKeys({{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 178, true}, {4, 0, false}, {5, 0, false},
                    {6, 88, true}, {7, 89, false}});
}

TEST_F(NxMotorPage, OutOfRangeValuesAreFlaggedWithInclusiveLimits)
{
    auto page = build();
    struct Case {
        int row;
        float value;
        bool warn;
    };
    const Case cases[] = {{1, 49, true},      {1, 50, false},   {1, 1000, false},  {1, 1001, true},
                          {2, 0.1f, false},   {2, 0.05f, true}, {2, 9999.9f, false}, {3, 0.11f, true},
                          {3, 999.99f, false}, {4, 1.0f, false}, {4, 1.01f, true},   {4, 0.59f, true},
                          {6, 15, false},     {6, 14.9f, true}, {6, 90, false},    {6, 90.1f, true}};
    for (Case c : cases) {
        switch (c.row) {
        case 1:
            page->updateVoltage(ushort(c.value));
            break;
        case 2:
            page->updateCurrent(c.value);
            break;
        case 3:
            page->updatePower(c.value);
            break;
        case 4:
            page->updateCosphi(c.value);
            break;
        default:
            page->updateVariatorFrequency(c.value);
        }
        EXPECT_EQ(warns(editor(*page, c.row)), c.warn) << c.row << " " << c.value;
    }
    page->updateCosphi(-0.5f);
    EXPECT_TRUE(editor(*page, 4)->text().startsWith(QStringLiteral("- "))) << editor(*page, 4)->text().toStdString();
}

TEST_F(NxMotorPage, SpeedLimitFollowsTheFrequencyAndTheKeysFollowAtOnce)
{
    auto page = build();
    page->updateRpmFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 3200);
    EXPECT_TRUE(warns(editor(*page, 5)));
    page->updateRpmFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 3000);
    EXPECT_FALSE(warns(editor(*page, 5)));
    page->updateRpmFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 3200);
    changeMotor([](NxConf::NxConfMotor& m) {
        EXPECT_EQ(m.setFrequency(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ)), 0);
    });
    EXPECT_FALSE(warns(editor(*page, 5))) << "3200 RPM suits 60 Hz";
    expectSoftKeys({{6, 88, false}, {7, 89, true}});
    page->updateRpmFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ), 3601);
    EXPECT_TRUE(warns(editor(*page, 5)));
    page->updateRpmFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ), 399);
    EXPECT_TRUE(warns(editor(*page, 5)));
}

TEST_F(NxMotorPage, VariatorOffHidesRowSixAndKeepsThePlaces)
{
    auto page = build();
    const QPoint speedAt = editor(*page, 5)->mapTo(page.get(), QPoint(0, 0));
    changeMotor([](NxConf::NxConfMotor& m) { EXPECT_EQ(m.setVariator(false), 0); });
    EXPECT_FALSE(editor(*page, 6)->isVisible());
    EXPECT_FALSE(label(*page, 6)->isVisible());
    settle();
    EXPECT_EQ(editor(*page, 5)->mapTo(page.get(), QPoint(0, 0)), speedAt);
    expectSoftKeys({{3, 178, false}});
    auto rebuilt = build();
    EXPECT_FALSE(editor(*rebuilt, 6)->isVisible());
    expectSoftKeys({{3, 178, false}, {6, 88, true}});
}

TEST_F(NxMotorPage, PopUpWidthsTitleAndSpeedWarning)
{
    select(5);
    auto page = build();
    fillPopUp({"3", "2", "0", "0", "RPM", ""});
    conf()->setEditionMode(true);
    auto* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(fieldWidths(popup, 6), (QVector<int>{20, 20, 20, 20, 60, 60}));
    bool titled = false;
    for (auto* t : popup->findChildren<NxView::NxWidget::NxTitle*>())
        titled = titled || t->titleText() == QStringLiteral("NAMEPLATE \u2013 Speed (RPM)");
    EXPECT_TRUE(titled);
    page->updateMenuButtons();
    expectSoftKeys({{3, 0, false}, {6, 0, false}, {7, 0, false}});
    const QImage calm = grab(*popup);
    emit conf()->rpmWarning(true);
    EXPECT_NE(grab(*popup), calm);
    emit conf()->rpmWarning(false);
    EXPECT_EQ(grab(*popup), calm);
    auto rebuilt = build();
    EXPECT_NE(editPopupOf(*rebuilt), nullptr);
    conf()->setEditionMode(false);
    EXPECT_EQ(editPopupOf(*rebuilt), nullptr);
    emit conf()->rpmWarning(true); // no pop-up: nothing to show
}

TEST_F(NxMotorPage, TouchesSelectThenActAndButtonsBecomeKeys)
{
    auto page = build();
    select(2, 2);
    press(editor(*page, 2)->label());
    EXPECT_TRUE(objects.empty());
    lift(editor(*page, 2)->label());
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{2, 2}})) << "the selected object acts on release";
    objects.clear();
    touch(label(*page, 4));
    touch(editor(*page, 1)->enterButton());
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));
}

TEST_F(NxMotorPage, Screenshots)
{
    showGroup(NxCtx::CONFIG_SUBMODE_MOTOR, 0);
    changeMotor([](NxConf::NxConfMotor& m) { m.setRpm(3200); });
    EXPECT_EQ(screen(NxView::NxDisp::DISPLAY_CONF_MOTOR, QStringLiteral("conf_motor_warning.png")).size(),
              QSize(800, 480));
    changeMotor([](NxConf::NxConfMotor& m) { m.setVariator(false); });
    screen(NxView::NxDisp::DISPLAY_CONF_ENERGY, QStringLiteral("unused.png"));
    screen(NxView::NxDisp::DISPLAY_CONF_MOTOR, QStringLiteral("conf_motor_novariator.png"));
}

} // namespace NxMotorPageTest
