#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "nxsetupmanagerfixture.h"

#include <QLabel>

#include <memory>

namespace nxwholetexts_test {

// Every screen the factory builds, at the font the instrument ships: each one-line text it
// shows (its labels, titles and initial values) is drawn whole within its label.
class WholeTextsTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startManager(false)); }
    void TearDown() override { stopManager(); }
    NxViewTest::ShippedFont m_font;
};

TEST_F(WholeTextsTest, EveryScreensTextsAreDrawnWhole)
{
    using NxView::NxDisp::NxDisplayId;
    int screens = 0;
    for (int id = NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA; id <= NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY; ++id) {
        // The monitoring outcome screens need a loaded session; the signage is no screen.
        if ((id >= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS && id <= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_UNBALANCE) ||
            id == NxView::NxDisp::DISPLAY_SIGNAGE)
            continue;
        std::unique_ptr<NxView::NxDisp::NxDisplay> screen(NxView::NxDisp::NxDisplayFactory(NxCtx::MODEL_MIDDLE)
                                                              .getNewFactory(NxDisplayId(id), m_mgr.get(), m_menu.get(), nullptr));
        if (!screen)
            continue;
        ++screens;
        screen->show();
        QCoreApplication::processEvents();
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // Turned labels run along their height.
            if (!label->isVisibleTo(screen.get()) || label->wordWrap() || label->text().isEmpty() ||
                QLatin1String(label->metaObject()->className()) == QLatin1String("NxView::NxWidget::NxVerticalLabel"))
                continue;
            EXPECT_LE(NxViewTest::drawnWidth(*label), NxViewTest::roomOf(*label))
                << "screen " << id << " (" << screen->metaObject()->className() << "): \""
                << label->text().toStdString() << "\"";
        }
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            screen->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/whole_texts_%1.png").arg(id));
    }
    EXPECT_GE(screens, 70);
}

} // namespace nxwholetexts_test
