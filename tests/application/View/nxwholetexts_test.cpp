#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "nxsetupmanagerfixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace nxwholetexts_test {

// Every screen the factory builds, at the font the instrument ships: each one-line text it
// shows (its labels, titles and initial values) is drawn whole within its label.
class WholeTextsTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        m_before = QApplication::font();
        QFont shipped = m_before;
        shipped.setFamily(QStringLiteral("Arial Unicode MS"));
        shipped.setPointSize(10);
        QApplication::setFont(shipped);
        ASSERT_NO_FATAL_FAILURE(startManager(false));
    }
    void TearDown() override
    {
        stopManager();
        QApplication::setFont(m_before);
    }
    QFont m_before;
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
            QString text = label->text();
            if (Qt::mightBeRichText(text)) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            while (text.startsWith(QLatin1Char(' ')))
                text.remove(0, 1);
            const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text), room)
                << "screen " << id << " (" << screen->metaObject()->className() << "): \"" << text.toStdString()
                << "\"";
        }
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            screen->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/whole_texts_%1.png").arg(id));
    }
    EXPECT_GE(screens, 70);
}

} // namespace nxwholetexts_test
