#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "View/Display/Waveform/Fresnel/nxdispfresnelvalues.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/Display/Waveform/Tables/nxdispwaveminmax.h"
#include "View/Display/Waveform/Tables/nxdispwavesummary.h"
#include "View/Display/Waveform/Tables/nxdispwavetable.h"
#include "View/Widget/nxmeasurelabel.h"
#include "nxsimfpga.h"
#include "nxsimscenario.h"
#include "nxsimscreenfixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The core's acquisition on the simulated board feeding the main window's live displays,
// with the board's clock in the test's hands.
class NxWaveTableScreensTest : public NxTest::SimScreenFixture {
protected:
    void tick() { ASSERT_TRUE(advanceBoard()); }
    // Runs the board until the text is a value.
    template <typename Text> bool waitForValue(Text text)
    {
        for (int i = 0; i < 25; ++i) {
            tick();
            if (NxTest::waitFor([&] { return !text().isEmpty() && !text().startsWith(QStringLiteral("----")); }, 600))
                return true;
        }
        return false;
    }
    void softKey(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    void shoot(const char* name)
    {
        const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
        ASSERT_EQ(shot.size(), QSize(800, 480));
        const QString path = QDir::tempPath() + QStringLiteral("/nx_") + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(path));
        std::printf("screenshot: %s\n", qPrintable(path));
    }
};

TEST_F(NxWaveTableScreensTest, PhasorsMinMaxAndSummaryOfTheSimulatedInstallation)
{
    using namespace NxView::NxDisp;
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());

    using K = NxKeyboard::NxKeyboardMgr;
    softKey(&K::menu6KeyPressed, &K::menu6KeyReleased);
    auto* phasors = dynamic_cast<NxDispWaveFresnel*>(m_window->display());
    ASSERT_NE(phasors, nullptr);
    // Three phases, five wires: "3U" first, then "3V".
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(phasors->filterMode(), Nx::FILTER_3V);
    NxDispFresnelValues* table = phasors->values();
    ASSERT_TRUE(waitForValue([table] { return table->value(0)->text(); }));
    EXPECT_EQ(table->name(0)->text(), QStringLiteral("Vf1"));
    const double vf1 = table->value(0)->text().trimmed().toDouble();
    EXPECT_NEAR(vf1, 230.0, 1.0) << table->value(0)->text().toStdString();
    EXPECT_EQ(table->unit(0)->text(), QStringLiteral("V"));
    EXPECT_EQ(table->value(3)->text(), QStringLiteral("+ 120.0")) << table->value(3)->text().toStdString();
    EXPECT_EQ(table->value(6)->text().trimmed(), QStringLiteral("0.00")) << table->value(6)->text().toStdString();
    shoot("waveform_phasors_3v");
    // "3A", then "L1".
    emit m_keyboard->downKeyReleased();
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(phasors->filterMode(), Nx::FILTER_L1);
    tick();
    ASSERT_TRUE(waitForValue([table] { return table->value(3)->text(); }));
    // The current lags the voltage by the load angle.
    EXPECT_EQ(table->name(3)->text(), QStringLiteral("phi_VA"));
    EXPECT_TRUE(table->value(3)->text().startsWith(QStringLiteral("+ "))) << table->value(3)->text().toStdString();
    shoot("waveform_phasors_l1");

    softKey(&K::menu4KeyPressed, &K::menu4KeyReleased);
    auto* minMax = dynamic_cast<NxDispWaveMinMax*>(m_window->display());
    ASSERT_NE(minMax, nullptr);
    NxDispWaveTable* cells = minMax->table();
    ASSERT_TRUE(waitForValue([cells] { return cells->value(1, 0)->text(); }));
    const double rms = cells->value(1, 0)->text().trimmed().toDouble();
    EXPECT_GT(rms, 200.0);
    EXPECT_LT(rms, 260.0);
    const double peak = cells->value(3, 0)->text().mid(2).toDouble();
    EXPECT_NEAR(peak, rms * std::sqrt(2.0), rms * 0.2) << cells->value(3, 0)->text().toStdString();
    shoot("waveform_minmax");

    softKey(&K::menu5KeyPressed, &K::menu5KeyReleased);
    auto* summary = dynamic_cast<NxDispWaveSummary*>(m_window->display());
    ASSERT_NE(summary, nullptr);
    cells = summary->table();
    ASSERT_TRUE(waitForValue([cells] { return cells->value(0, 0)->text(); }));
    ASSERT_TRUE(waitForValue([cells] { return cells->value(4, 0)->text(); }));
    const double crest = cells->value(4, 0)->text().trimmed().toDouble();
    EXPECT_NEAR(crest, std::sqrt(2.0), 0.1) << cells->value(4, 0)->text().toStdString();
    EXPECT_EQ(cells->unit(2, 0)->text(), QStringLiteral("%f"));
    shoot("waveform_summary");
}

// Direct voltages on the phases: the summary's neutral column has no DC value (the frames
// measure none for the neutral), never the phases' sum beside its RMS value; each phase
// column keeps its own.
TEST_F(NxWaveTableScreensTest, SummaryNeutralColumnNeverShowsThePhasesDcSum)
{
    using namespace NxView::NxDisp;
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    using K = NxKeyboard::NxKeyboardMgr;
    softKey(&K::menu5KeyPressed, &K::menu5KeyReleased);
    auto* summary = dynamic_cast<NxDispWaveSummary*>(m_window->display());
    ASSERT_NE(summary, nullptr);
    // Three phases, five wires: "3U" first, then "4V" with V1, V2, V3 and VN.
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(summary->filterMode(), Nx::FILTER_4V);
    NxDispWaveTable* cells = summary->table();
    constexpr int DC = 1, VN = 3;
    struct Case {
        const char* name;
        double v1, v2;
        const char* v1Text;
        const char* v2Text;
    };
    for (Case const& k : {Case{"dc_v1", 10, 0, "+10.00", nullptr}, Case{"dc_v1_v2", 10, 5, "+10.00", "+5.000"}}) {
        SCOPED_TRACE(k.name);
        NxSim::Scenario scenario = NxSim::ScenarioFile::current();
        ASSERT_TRUE(scenario.set("V1.dc", std::to_string(k.v1)));
        ASSERT_TRUE(scenario.set("V2.dc", std::to_string(k.v2)));
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        ASSERT_TRUE(runUntil([&] {
            return cells->value(DC, 0)->text().remove(QLatin1Char(0x20)) == QLatin1String(k.v1Text) &&
                   (k.v2Text == nullptr || cells->value(DC, 1)->text().remove(QLatin1Char(0x20)) == QLatin1String(k.v2Text));
        })) << cells->value(DC, 0)->text().toStdString() << " " << cells->value(DC, 1)->text().toStdString();
        // The neutral's RMS is a value, its DC none: "----" with no unit.
        EXPECT_NE(cells->value(0, VN)->text(), QStringLiteral("----"));
        EXPECT_EQ(cells->value(DC, VN)->text(), QStringLiteral("----"));
        EXPECT_TRUE(cells->unit(DC, VN)->text().isEmpty()) << cells->unit(DC, VN)->text().toStdString();
        EXPECT_EQ(cells->unit(DC, 0)->text(), QStringLiteral("V="));
        keepShot(QStringLiteral("summary_") + QLatin1String(k.name));
    }
    // The "N" filter (VN and AN) shows no DC for the neutral either.
    for (int i = 0; i < 5; ++i)
        emit m_keyboard->downKeyReleased();
    ASSERT_EQ(summary->filterMode(), Nx::FILTER_N);
    ASSERT_TRUE(runUntil([&] { return cells->value(0, 0)->text() != QLatin1String("----"); }));
    EXPECT_EQ(cells->value(DC, 0)->text(), QStringLiteral("----"));
    keepShot(QStringLiteral("summary_dc_n"));
}

} // namespace
