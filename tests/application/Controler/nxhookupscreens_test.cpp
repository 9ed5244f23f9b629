#include "Configuration/Sections/nxconfhookup.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Power/nxdisppower.h"
#include "View/Display/Power/nxdisppowermotor.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursmeasgroup.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Widget/nxmeasurelabel.h"
#include "nxsimfpga.h"
#include "nxsimscreenfixture.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using NxContainer::ChannelIndex;

NxMeasureLabel* hookupMeasureLabel(QWidget& pane)
{
    for (QLabel* label : pane.findChildren<QLabel*>())
        if (auto* measure = dynamic_cast<NxMeasureLabel*>(label))
            return measure;
    return nullptr;
}

bool hookupIsValue(QString const& text)
{
    return !text.isEmpty() && !text.trimmed().startsWith(QStringLiteral("----"));
}

// "+ 1.035" with the unit "kW": watts.
double hookupWatts(QString const& value, QString const& unit)
{
    const double x = QString(value).remove(QLatin1Char(' ')).toDouble();
    return unit.startsWith(QLatin1Char('k')) ? x * 1e3 : unit.startsWith(QLatin1Char('M')) ? x * 1e6 : x;
}

// The whole instrument on the simulated board, wired as each distribution system wants:
// the connection page's choice reaches the FPGA, the board measures what that hook-up
// connects, and the live screens list and total what the installation has.
class NxHookupScreensTest : public NxTest::SimScreenFixture {
protected:
    void wire(int system)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(conf->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DistributionSystem(system))), 0);
    }
    template <typename Screen> Screen* screen() const { return dynamic_cast<Screen*>(m_window->display()); }
    QString motorText(QString const& name) const
    {
        auto* label = m_window->display()->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    void key(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
};

TEST_F(NxHookupScreensTest, EachDistributionSystemListsAndTotalsThePhasesItHas)
{
    using F = Nx::FilterMode;
    struct Row {
        int system;
        uint32_t code;                     // the connection code the FPGA is given
        std::vector<F> filters;            // the waveform screen's filters, in order
        std::vector<ChannelIndex> panes;   // the panes of the first filter
        std::vector<ChannelIndex> absent;  // channels the board does not measure
        int phases;                        // phase powers in the total
    };
    using namespace NxContainer;
    const Row rows[] = {
        {1, 5, {Nx::FILTER_L1}, {V1, A1}, {V2, V3, A2, A3, U1, VN, AN}, 1},
        {2, 13, {Nx::FILTER_V1VN, Nx::FILTER_A1AN, Nx::FILTER_L1, Nx::FILTER_N}, {V1, VN}, {V2, A2, U1}, 1},
        {3, 2, {F(1281)}, {U1, A1}, {V1, V2, A2, VN}, 0},
        {4, 6, {Nx::FILTER_U, Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2}, {U1}, {V3, A3, U2, VN, AN}, 2},
        {5,
         14,
         {Nx::FILTER_U, Nx::FILTER_3V_ALT, Nx::FILTER_3A_ALT, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_N},
         {U1},
         {V3, A3, U2},
         2},
        {6, 3, {Nx::FILTER_3U, Nx::FILTER_3A}, {U1, U2, U3}, {V1, V2, V3, VN, AN}, 3},
        {7,
         7,
         {Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3},
         {U1, U2, U3},
         {VN, AN},
         3},
        {8,
         15,
         {Nx::FILTER_3U, Nx::FILTER_4V, Nx::FILTER_4A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_N},
         {U1, U2, U3},
         {},
         3},
    };
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_fpga.activate();
    using K = NxKeyboard::NxKeyboardMgr;
    // One phase of the scenario: 230 V and 5 A at PF 0.9 (its harmonics add about a watt).
    const double phasePower = 230 * 5 * 0.9;
    // Split phases on two wires: U1 (230 V x root 3, 30 degrees ahead of V1) by A1.
    const double loadPower = 230 * std::sqrt(3.0) * 5 * std::cos((30 + std::acos(0.9) * 180 / M_PI) * M_PI / 180);

    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << "distribution system " << row.system);
        ASSERT_NO_FATAL_FAILURE(wire(row.system));
        ASSERT_TRUE(NxTest::waitFor([&] { return NxSim::Fpga::current()->peek(0x504) == row.code; }, 5000))
            << "connection code " << NxSim::Fpga::current()->peek(0x504);

        // The waveform screen: the filters of the system, the first one's panes with values,
        // the cursor pane on the same channels.
        m_mgr->manageWaveformKeyReleased();
        QCoreApplication::processEvents();
        auto* wave = screen<NxView::NxDisp::NxDispWaveRmsThdCf>();
        ASSERT_NE(wave, nullptr);
        const Nx::NxFilterMap_t map = m_mgr->contextWaveform()->filterMap();
        EXPECT_EQ(std::vector<F>(map.begin(), map.end()), row.filters);
        // The first filter is the one shown.
        for (size_t i = 0; i < map.size() && wave->filterMode() != row.filters.front(); ++i)
            key(&K::downKeyPressed, &K::downKeyReleased);
        ASSERT_EQ(wave->filterMode(), row.filters.front());
        ASSERT_TRUE(runUntil([&] {
            for (ChannelIndex c : row.panes)
                if (!hookupIsValue(hookupMeasureLabel(*wave->valuePane(c))->text()))
                    return false;
            return true;
        })) << hookupMeasureLabel(*wave->valuePane(row.panes.front()))->text().toStdString();
        // The phases come in their order: the phasor key keeps its usual icon.
        EXPECT_FALSE(m_mgr->contextWaveform()->phaseDetectionInverted());
        for (int c = 0; c < CHANNEL_COUNT; ++c) {
            const bool listed = std::find(row.panes.begin(), row.panes.end(), ChannelIndex(c)) != row.panes.end();
            EXPECT_EQ(!wave->valuePane(ChannelIndex(c))->isHidden(), listed) << "pane " << c;
            EXPECT_EQ(!wave->cursorValues()->group(ChannelIndex(c))->isHidden(), listed) << "cursor group " << c;
        }
        // What the hook-up leaves unconnected is not measured: its pane, once shown, says so.
        for (ChannelIndex c : row.absent) {
            wave->valuePane(c)->show();
            wave->valuePane(c)->updateValues(wave->container(), NxCtx::NxWaveformSubMode(0),
                                             NxConf::NxHarmRatiosRef(NxConf::HarmRatiosRef(1)));
            EXPECT_EQ(hookupMeasureLabel(*wave->valuePane(c))->text().trimmed().left(4).toStdString(), "----")
                << "channel " << int(c);
        }

        // The motor screen: the electric power is the installation's total.
        m_mgr->managePowerKeyReleased();
        key(&K::menu6KeyPressed, &K::menu6KeyReleased);
        QCoreApplication::processEvents();
        ASSERT_NE(screen<NxView::NxDisp::NxDispPowerMotor>(), nullptr);
        ASSERT_TRUE(runUntil([&] { return hookupIsValue(motorText(QStringLiteral("MotorValue0"))); }));
        const double total = row.phases ? row.phases * phasePower : loadPower;
        ASSERT_TRUE(runUntil([&] {
            const double watts =
                hookupWatts(motorText(QStringLiteral("MotorValue0")), motorText(QStringLiteral("MotorUnit0")));
            return std::fabs(watts - total) < 0.01 * total;
        })) << motorText(QStringLiteral("MotorValue0")).toStdString()
            << motorText(QStringLiteral("MotorUnit0")).toStdString() << ", expected " << total;
        keepShot(QStringLiteral("hookup_motor_%1").arg(row.system));
        m_mgr->manageWaveformKeyReleased();
        QCoreApplication::processEvents();
    }
}

// As on the instrument: "3L" chosen on three phases, 4 wires (its powers, then its factors),
// the screen left, the hook-up changed to one without a phase to choose, the power key. The
// screen shows that hook-up's one channel, each power with its prefix under its title and
// the factors under theirs, also after soft key 2.
TEST_F(NxHookupScreensTest, PowerKeyOnAHookUpWithoutPhasesShowsItsOneChannelWhateverTableWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_fpga.activate();
    using K = NxKeyboard::NxKeyboardMgr;
    const QString powers[] = {QStringLiteral("P (W)"), QStringLiteral("Q1 (var)"), QStringLiteral("D (var)"),
                              QStringLiteral("N (var)"), QStringLiteral("S (VA)")};
    const int powerRows[] = {0, 2, 3, 4, 5};
    const QString factors[] = {QStringLiteral("PF"), QStringLiteral("cos phi"), QStringLiteral("tan phi")};
    for (int system : {NxConf::DISTRIBUTION_3P_3W, NxConf::DISTRIBUTION_1P_2W}) {
        for (int table : {NxCtx::POWER_SUBMODE_POWERS, NxCtx::POWER_SUBMODE_FACTORS}) {
            SCOPED_TRACE(testing::Message() << "table " << table << " left, then distribution system " << system);
            ASSERT_NO_FATAL_FAILURE(wire(NxConf::DISTRIBUTION_3P_4W));
            m_mgr->managePowerKeyReleased();
            QCoreApplication::processEvents();
            ASSERT_EQ(m_mgr->contextPower()->selectedFilter(), Nx::FILTER_3L);
            if (table == NxCtx::POWER_SUBMODE_FACTORS)
                key(&K::menu2KeyPressed, &K::menu2KeyReleased);
            else
                key(&K::menu1KeyPressed, &K::menu1KeyReleased);
            ASSERT_EQ(int(m_mgr->contextPower()->subMode()), table);
            m_mgr->manageWaveformKeyReleased();
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(wire(system));
            m_mgr->managePowerKeyReleased();
            QCoreApplication::processEvents();
            for (bool softKey2 : {false, true}) {
                SCOPED_TRACE(softKey2 ? "soft key 2" : "entered");
                if (softKey2)
                    key(&K::menu2KeyPressed, &K::menu2KeyReleased);
                ASSERT_NE(screen<NxView::NxDisp::NxDispPower>(), nullptr);
                ASSERT_TRUE(runUntil([&] {
                    return hookupIsValue(motorText(QStringLiteral("PowerValue00"))) &&
                           hookupIsValue(motorText(QStringLiteral("PowerValue02")));
                }));
                for (int i = 0; i < 5; ++i) {
                    const int r = powerRows[i];
                    EXPECT_EQ(motorText(QStringLiteral("PowerTitle%1").arg(r)), powers[i]);
                    // About a kilowatt: in the prefix of S.
                    EXPECT_EQ(motorText(QStringLiteral("PowerUnit%1%2").arg(r).arg(0)), QStringLiteral("k"))
                        << powers[i].toStdString();
                }
                for (int r = 0; r < 3; ++r) {
                    EXPECT_EQ(motorText(QStringLiteral("PowerUnit%1%2").arg(r).arg(1)), factors[r]);
                    EXPECT_TRUE(hookupIsValue(motorText(QStringLiteral("PowerValue%1%2").arg(r).arg(2))))
                        << factors[r].toStdString();
                    EXPECT_TRUE(motorText(QStringLiteral("PowerUnit%1%2").arg(r).arg(2)).isEmpty())
                        << factors[r].toStdString();
                }
                // The power factor of the scenario's load.
                EXPECT_NEAR(QString(motorText(QStringLiteral("PowerValue02"))).remove(QLatin1Char(' ')).toDouble(), 0.9,
                            0.02);
                keepShot(
                    QStringLiteral("hookup_power_%1_from_%2%3").arg(system).arg(table).arg(softKey2 ? "_soft2" : ""));
            }
            m_mgr->manageWaveformKeyReleased();
            QCoreApplication::processEvents();
        }
    }
}

} // namespace
