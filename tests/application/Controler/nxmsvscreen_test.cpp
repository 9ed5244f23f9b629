#include "Configuration/Sections/nxconfharmonic.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Display/Harmonic/nxdispmsv.h"
#include "View/Display/Harmonic/nxdispmsvcursorvalues.h"
#include "View/Display/Harmonic/nxdispmsvvalues.h"
#include "View/Display/Harmonic/nxdispmsvviewer.h"
#include "nxsimscreenfixture.h"

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <qwt_plot_barchart.h>
#include <qwt_plot_curve.h>

#include <cmath>

namespace {

// Leading number of a pane text such as "  2.000 V".
double msvE2ENumber(QLabel const* label)
{
    bool ok = false;
    const double value = label->text().trimmed().section(' ', 0, 0).toDouble(&ok);
    return ok ? value : std::nan("");
}

class NxMsvScreenTest : public NxTest::SimScreenFixture {
protected:
    NxView::NxDisp::NxDispMsv* screen() const { return dynamic_cast<NxView::NxDisp::NxDispMsv*>(m_window->display()); }
    // The board's scenario changed as an operator would, with the nxsim tool.
    static int nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        if (!tool.waitForFinished(10000))
            return -1;
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    // Level of a spectrum bar (the bars lie above the maxima).
    double bar(int bin) const
    {
        QwtPlotBarChart* chart = nullptr;
        for (QwtPlotItem* item : screen()->viewer()->itemList(QwtPlotItem::Rtti_PlotBarChart)) {
            if (chart == nullptr || item->z() > chart->z())
                chart = static_cast<QwtPlotBarChart*>(item);
        }
        return chart != nullptr && bin < int(chart->dataSize()) ? chart->sample(bin).y() : std::nan("");
    }
    static bool near2V(QLabel const* label) { return std::abs(msvE2ENumber(label) - 2.0) <= 0.04; }
};

TEST_F(NxMsvScreenTest, ASignallingToneShowsAtItsFrequencyWithItsLevel)
{
    // 2 V at 175 Hz on V1: 0.8696 % of its 230 V, at 3.5 times the 50 Hz fundamental.
    ASSERT_EQ(nxsim({"scenario", "set", "V1.ih3.5", "0.8695652"}), 0);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->harmonic(true)->setMsv1(175), 0);
    }
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    // The FPGA measures at the frequencies of the settings once its registers are written.
    m_fpga.activate();

    m_mgr->manageHarmonicKeyPressed();
    m_mgr->manageHarmonicKeyReleased();
    emit m_keyboard->menu1KeyReleased();
    emit m_keyboard->menu4KeyReleased();
    ASSERT_NE(screen(), nullptr) << "soft key 4 shows display 75";
    ASSERT_EQ(screen()->filterMode(), Nx::FILTER_L1);

    NxView::NxDisp::NxDispMsvValues* msv1 = screen()->msvPane(1);
    ASSERT_TRUE(runUntil([&] { return msv1->isVisibleTo(screen()) && near2V(msv1->valueLabel()); }))
        << msv1->valueLabel()->text().toStdString() << " bar " << bar(35);
    EXPECT_EQ(msvE2ENumber(msv1->frequencyLabel()), 175.0);
    EXPECT_TRUE(near2V(msv1->maximumLabel())) << msv1->maximumLabel()->text().toStdString();
    // In the spectrum at 175 Hz, bin 35 of 5 Hz, with nothing beside it.
    EXPECT_NEAR(bar(35), 2.0, 0.04);
    EXPECT_LT(bar(34), 0.01);
    EXPECT_LT(bar(36), 0.01);
    EXPECT_NEAR(bar(30), 230.0 * 0.03, 0.1) << "the scenario's third harmonic";
    // MSV2 (3000 Hz by default) has nothing.
    EXPECT_TRUE(screen()->msvPane(2)->isVisibleTo(screen()));
    EXPECT_LT(msvE2ENumber(screen()->msvPane(2)->valueLabel()), 0.01);

    keepShot(QStringLiteral("msv_tone"));

    // The cursor onto the tone's bin.
    NxView::NxDisp::NxDispMsvCursorValues* cursor = screen()->cursorValues();
    while (m_mgr->contextHarmonic()->cursorMsv()->position() < 35.0)
        emit m_keyboard->rightKeyPressed();
    emit m_keyboard->rightKeyReleased();
    ASSERT_TRUE(runUntil([&] {
        return msvE2ENumber(cursor->frequencyLabel()) == 175.0 && near2V(cursor->levelLabel());
    })) << cursor->frequencyLabel()->text().toStdString()
        << " " << cursor->levelLabel()->text().toStdString();
    EXPECT_TRUE(near2V(cursor->maximumLabel())) << cursor->maximumLabel()->text().toStdString();

    // Template on: drawn at once, over the same step.
    emit m_keyboard->menu8KeyReleased();
    QwtPlotCurve* curve = nullptr;
    for (QwtPlotItem* item : screen()->viewer()->itemList(QwtPlotItem::Rtti_PlotCurve))
        curve = static_cast<QwtPlotCurve*>(item);
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->isVisible());
    ASSERT_EQ(curve->dataSize(), 5u);
    EXPECT_EQ(curve->sample(2), QPointF(305, 55));
    ASSERT_TRUE(runUntil([] { return true; }));
    keepShot(QStringLiteral("msv_template"));

    // Template off, zoom 4 (0 to 15 V), the cursor 10 bins on, off the tone.
    emit m_keyboard->menu8KeyReleased();
    emit m_keyboard->rightKeyRepeated();
    ASSERT_EQ(m_mgr->contextHarmonic()->cursorMsv()->position(), 45.0);
    for (int i = 0; i < 4; ++i)
        emit m_keyboard->menu6KeyReleased();
    EXPECT_EQ(screen()->viewer()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 15.0);
    ASSERT_TRUE(runUntil([] { return true; }));
    keepShot(QStringLiteral("msv_zoom4"));

    // MSV1 not used: its pane goes, MSV2's stays in its place.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->harmonic(true)->setMsv1(0), 0);
    }
    ASSERT_TRUE(runUntil([&] { return !msv1->isVisibleTo(screen()); }));
    EXPECT_TRUE(screen()->msvPane(2)->isVisibleTo(screen()));
    EXPECT_EQ(screen()->msvPane(2)->x(), 400);
    keepShot(QStringLiteral("msv_msv1_off"));
}

} // namespace
