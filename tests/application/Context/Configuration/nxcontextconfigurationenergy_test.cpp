#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfmotor.h"
#include "nxmeasurepagesfixture.h"

using namespace NxCtx;

namespace energypages {

using EnergyPage = NxTest::MeasurePagesTest;
using MotorPage = NxTest::MeasurePagesTest;

NxConf::NxConfEnergy* energy()
{
    return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->energy(false);
}

NxConf::NxConfMotor* motor()
{
    return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->motor(false);
}

TEST_F(EnergyPage, WindowsNeverRunPastMidnight)
{
    struct Case {
        uint8_t hour;
        uint8_t duration;
        uint8_t row;
        std::vector<Key> keys;
        uint8_t expectedHour;
        uint8_t expectedDuration;
    } const cases[] = {
        {22, 2, 3, {RIGHT}, 23, 1}, {22, 2, 3, {RIGHT, RIGHT}, 0, 1}, {0, 5, 3, {LEFT}, 23, 1},
        {10, 3, 3, {LEFT}, 9, 3},   {10, 3, 3, {RIGHT}, 11, 3},       {20, 4, 4, {RIGHT}, 20, 1},
        {20, 1, 4, {LEFT}, 20, 4},  {20, 2, 4, {RIGHT}, 20, 3},
    };
    for (Case const& c : cases) {
        // Window 3 of 8.
        ASSERT_EQ(energy()->setTimeWindowStartingHour(2, c.hour), 0);
        ASSERT_EQ(energy()->setTimeWindowDuration(2, c.duration), 0);
        open(CONFIG_SUBMODE_ENERGY, 1, c.row);
        m_conf->setSubPage(3);
        for (Key key : c.keys)
            tap(key);
        EXPECT_EQ(energy()->timeWindowStartingHour(2), c.expectedHour) << int(c.hour) << " " << int(c.row);
        EXPECT_EQ(energy()->timeWindowDuration(2), c.expectedDuration) << int(c.hour) << " " << int(c.row);
    }
    EXPECT_EQ(energy()->timeWindowStartingHour(0), 0) << "other windows untouched";
}

TEST_F(EnergyPage, DaysSubPagesAndToggles)
{
    open(CONFIG_SUBMODE_ENERGY, 1, 1);
    m_conf->setSubPage(1);
    tap(SOFT3);
    EXPECT_EQ(m_conf->subPage(), 8);
    tap(SOFT4);
    EXPECT_EQ(m_conf->subPage(), 1);
    const bool enabled = energy()->timeWindowEnabled(0);
    tap(ENTER);
    EXPECT_NE(energy()->timeWindowEnabled(0), enabled);
    tap(DOWN);
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(m_conf->selectedObjColumn(), 2) << "Monday";
    tap(LEFT);
    EXPECT_EQ(m_conf->selectedObjColumn(), 8) << "Sunday";
    const bool sunday = energy()->timeWindowSunday(0);
    tap(ENTER);
    EXPECT_NE(energy()->timeWindowSunday(0), sunday);
    tap(RIGHT);
    EXPECT_EQ(m_conf->selectedObjColumn(), 2);

    // Energy unit on the first tab wraps both ways.
    ASSERT_EQ(energy()->setEnergyUnit(NxConf::ENERGY_UNIT_BTU), 0);
    open(CONFIG_SUBMODE_ENERGY, 0, 1);
    tap(RIGHT);
    EXPECT_EQ(energy()->energyUnit(), NxConf::ENERGY_UNIT_WH);
    tap(LEFT);
    EXPECT_EQ(energy()->energyUnit(), NxConf::ENERGY_UNIT_BTU);
    tap(UP);
    EXPECT_EQ(row(), 3);
}

TEST_F(EnergyPage, CurrencyAndTariffEditors)
{
    ASSERT_EQ(energy()->setCurrency(QStringLiteral("EUR")), 0);
    open(CONFIG_SUBMODE_ENERGY, 0, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(popUp()->getString(), QStringLiteral("EUR"));
    EXPECT_EQ(popUp()->selectedMenu(), 2);
    tap(SOFT7);
    EXPECT_EQ(popUp()->getString(), QString());
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(energy()->currency(), QStringLiteral("$")) << "an empty currency is the default one";

    // Typing: menu 0, up on the first field writes A; the rest is emptied first.
    tap(ENTER);
    tap(SOFT7);
    press(SOFT1);
    release(SOFT1);
    tap(UP);
    tap(ENTER);
    EXPECT_EQ(energy()->currency(), QStringLiteral("A"));

    ASSERT_EQ(energy()->setBaseTariff(0.1234), 0);
    open(CONFIG_SUBMODE_ENERGY, 0, 3);
    tap(ENTER);
    ASSERT_EQ(popUp()->kind(), POPUP_KIND_DECIMAL);
    EXPECT_EQ(popUp()->getFloat(), 1234u);
    EXPECT_EQ(popUp()->value().mid(0, 9), (QVector<QString>{"0", "0", "0", "0", ".", "1", "2", "3", "4"}));
    tap(ENTER);
    EXPECT_DOUBLE_EQ(energy()->baseTariff(), 0.1234);

    ASSERT_EQ(energy()->setTimeWindowTariff(4, 0.2), 0);
    open(CONFIG_SUBMODE_ENERGY, 1, 5);
    m_conf->setSubPage(5);
    tap(ENTER);
    EXPECT_EQ(popUp()->getFloat(), 2000u);
    popUp()->setSelectedColumn(6);
    tap(UP);
    tap(ENTER);
    EXPECT_DOUBLE_EQ(energy()->timeWindowTariff(4), 0.3);
}

TEST_F(MotorPage, VariatorRowAndSpeedWarning)
{
    ASSERT_EQ(motor()->setVariator(true), 0);
    open(CONFIG_SUBMODE_MOTOR, 0, 6);
    tap(SOFT4);
    EXPECT_FALSE(motor()->getVariator());
    EXPECT_EQ(row(), 5);
    m_conf->setSelectedObjRow(1);
    tap(UP);
    EXPECT_EQ(row(), 5);
    tap(SOFT4);
    m_conf->setSelectedObjRow(1);
    tap(UP);
    EXPECT_EQ(row(), 6) << "the variator frequency row is back";

    // 50 Hz: the speed editor goes up to 2999.
    tap(SOFT7);
    ASSERT_EQ(motor()->setRpm(2990), 0);
    open(CONFIG_SUBMODE_MOTOR, 0, 5);
    tap(ENTER);
    ASSERT_EQ(popUp()->kind(), POPUP_KIND_INTEGER);
    tap(UP);
    EXPECT_EQ(popUp()->getNumber(), 2999u);
    tap(UP);
    EXPECT_EQ(popUp()->getNumber(), 400u);
    tap(ENTER);
    EXPECT_EQ(motor()->getRpm(), 400);
    EXPECT_EQ(m_conf->getWarnings()->contains(225), !motor()->checkRPMValue());

    for (unsigned rpm : {1450u, 2999u, 1000u}) {
        ASSERT_EQ(motor()->setRpm(uint16_t(rpm)), 0);
        tap(ENTER);
        tap(ENTER);
        EXPECT_EQ(motor()->getRpm(), rpm);
        EXPECT_EQ(m_conf->getWarnings()->contains(225), !motor()->checkRPMValue()) << rpm;
    }
    // 60 Hz re-checks the speed at once.
    tap(SOFT8);
    EXPECT_EQ(m_conf->getWarnings()->contains(225), !motor()->checkRPMValue());
}

TEST_F(MotorPage, UntouchedValuesSurviveEnterEnter)
{
    ASSERT_EQ(motor()->setPower(0.53f), 0);
    ASSERT_EQ(motor()->setCosphi(0.63f), 0);
    ASSERT_EQ(motor()->setCurrent(0.7f), 0);
    struct Case {
        uint8_t row;
        unsigned long long opened;
    } const cases[] = {{2, 7}, {3, 53}, {4, 63}};
    for (Case const& c : cases) {
        open(CONFIG_SUBMODE_MOTOR, 0, c.row);
        tap(ENTER);
        EXPECT_EQ(popUp()->getFloat(), c.opened) << int(c.row);
        tap(ENTER);
    }
    EXPECT_EQ(motor()->getPower(), 0.53f);
    EXPECT_EQ(motor()->getCosphi(), 0.63f);
    EXPECT_EQ(motor()->getCurrent(), 0.7f);

    // Back drops an edit.
    open(CONFIG_SUBMODE_MOTOR, 0, 1);
    const uint16_t voltage = motor()->getVoltage();
    tap(ENTER);
    tap(UP);
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(motor()->getVoltage(), voltage);
}

} // namespace energypages
