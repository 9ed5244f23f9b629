#include "Context/Device/nxcontextfpga.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecurves.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Widget/nxcurve.h"
#include "View/Widget/nxmeasurelabel.h"
#include "nxsimfpga.h"
#include "nxsimscreenfixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The label class has no meta-object of its own: found by its C++ type.
NxMeasureLabel* measureLabelOf(QWidget& pane)
{
    for (QLabel* label : pane.findChildren<QLabel*>()) {
        if (auto* measure = dynamic_cast<NxMeasureLabel*>(label))
            return measure;
    }
    return nullptr;
}

// The core's acquisition on the simulated board feeding the main window's live displays,
// with the board's clock in the test's hands.
class NxWaveformScreenTest : public NxTest::SimScreenFixture {};

TEST_F(NxWaveformScreenTest, TheFirstScreenShowsTheInstallationsSineCurvesAndRmsValues)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    auto* screen = dynamic_cast<NxView::NxDisp::NxDispWaveRmsThdCf*>(m_window->display());
    ASSERT_NE(screen, nullptr) << "the waveform screen is the first one";

    // Three phases, five wires: the first filter is "3U"; down once gives "4V".
    emit m_keyboard->downKeyReleased();
    ASSERT_EQ(screen->filterMode(), Nx::FILTER_4V);

    auto v1Text = [screen] { return measureLabelOf(*screen->valuePane(NxContainer::V1))->text(); };
    bool shown = false;
    for (int tick = 0; tick < 25 && !shown; ++tick) {
        ASSERT_TRUE(advanceBoard());
        shown = NxTest::waitFor([&] { return v1Text().endsWith(QStringLiteral(" V")) && !v1Text().startsWith("----"); },
                                600);
    }
    ASSERT_TRUE(shown) << v1Text().toStdString();
    // The scenario's 230 V class.
    const double rms = v1Text().trimmed().section(' ', 0, 0).toDouble();
    EXPECT_GT(rms, 200.0) << v1Text().toStdString();
    EXPECT_LT(rms, 260.0) << v1Text().toStdString();
    EXPECT_TRUE(screen->valuePane(NxContainer::A1)->isHidden());

    // V1's curve is a sine: both signs, a peak near the RMS times root 2.
    const auto& points = screen->curves()->curve(0)->yValues();
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    EXPECT_LT(*low, -rms);
    EXPECT_GT(*high, rms);
    EXPECT_NEAR(*high, rms * std::sqrt(2.0), rms * 0.2);

    EXPECT_EQ(screen->geometry(), QRect(0, 37, 800, 405)) << "under the header and the status line";
    const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage();
    ASSERT_EQ(shot.size(), QSize(800, 480));
    const QString path = QDir::tempPath() + QStringLiteral("/nx_waveform_screen.png");
    EXPECT_TRUE(shot.save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace
