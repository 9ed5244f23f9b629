#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Display/Monitor/nxmonitoroutcometestsupport.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "nxsetupmanagerfixture.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>

#include <memory>

namespace nxwholetexts_test {

// Each visible one-line label of the screen is drawn whole within its label.
void expectLabelsWhole(QWidget const& screen, int id)
{
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        // Turned labels run along their height.
        if (!label->isVisibleTo(&screen) || label->wordWrap() || label->text().isEmpty() ||
            QLatin1String(label->metaObject()->className()) == QLatin1String("NxView::NxWidget::NxVerticalLabel"))
            continue;
        EXPECT_LE(NxViewTest::drawnWidth(*label), NxViewTest::roomOf(*label))
            << "screen " << id << " (" << screen.metaObject()->className() << "): \""
            << label->text().toStdString() << "\"";
    }
}

void shoot(QWidget& screen, int id)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        screen.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/whole_texts_%1.png").arg(id));
}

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
        expectLabelsWhole(*screen, id);
        shoot(*screen, id);
    }
    EXPECT_GE(screens, 70);
}

// The eleven monitoring outcome screens on a loaded session, every division with an issue.
class WholeOutcomeTextsTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void releaseScreens() override
    {
        m_screen.reset();
        if (auto* model = NxMonitorOutcomeTest::Model::get().get())
            model->setCurrentCampaign(nullptr);
        m_campaign.reset();
    }
    std::unique_ptr<NxView::NxDisp::NxDisplay> m_screen;
    std::unique_ptr<NxCamp::NxCampaignMonitor> m_campaign;
};

TEST_F(WholeOutcomeTextsTest, EveryOutcomeScreensTextsAreDrawnWhole)
{
    NxViewTest::ShippedFont shipped;
    NxMonit::NxTimeAndOffset t;
    t.nUTCSec = quint64(QDateTime(QDate(2028, 12, 28), QTime(20, 58, 59), Qt::UTC).toSecsSinceEpoch());
    m_campaign = std::make_unique<NxCamp::NxCampaignMonitor>();
    m_campaign->setName(QStringLiteral("SUBSTATION_NORTH_28"));
    m_campaign->setStart(QDateTime(QDate(2028, 12, 21), QTime(20, 58, 59), Qt::UTC));
    m_campaign->setStop(QDateTime(QDate(2028, 12, 28), QTime(20, 58, 59), Qt::UTC));
    NxMonitorOutcomeTest::Model::get()->setCurrentCampaign(m_campaign.get());
    const QVariant none;
    for (int type = 0; type < 11; ++type) {
        auto* division = NxMonitorOutcomeTest::Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(type));
        // The columns the session gives each division.
        const QList<QVariant> columns =
            type == NxMonit::DIV_INTERRUPTIONS ? QList<QVariant>{0, 1, 2, none, none, none, none}
            : type == NxMonit::DIV_DIPS || type == NxMonit::DIV_SWELLS
                ? QList<QVariant>{0, 1, 2, none, none, 7, 8}
            : type == NxMonit::DIV_RVC ? QList<QVariant>{0, 1, 2, none, none, none, none, 9, 10}
            : type == NxMonit::DIV_HARMONICS || type == NxMonit::DIV_HARMONICS_CURRENT
                ? QList<QVariant>{0, 1, 2, 3, 4, 7, none, none, none}
                : QList<QVariant>{0, 1, 2, 3, none, 7, 8, none, none};
        division->getIssuesModel()->setDateTimeFormat(QStringLiteral("(GMT) Coordinated Universal Time"), false,
                                                      NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
        division->getIssuesModel()->createHeaders(columns);
        division->getIssuesModel()->appendIssue(new NxMonit::NxMonitoringIssue(
            NxMonit::NxMonitorDivisionType(type), t, 99999.99, NxMonit::ChanIndexType(0), 999.99, 100.0, QString()));
        division->setNbIssues(1);
        division->setStatus(NxMonit::NxMonitorDivisionStatus::ISSUES);
    }
    using NxView::NxDisp::NxDisplayId;
    for (int id = NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS; id <= NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_UNBALANCE;
         ++id) {
        m_screen.reset(NxView::NxDisp::NxDisplayFactory(NxCtx::MODEL_MIDDLE)
                           .getNewFactory(NxDisplayId(id), m_mgr.get(), m_menu.get(), nullptr));
        ASSERT_TRUE(m_screen) << id;
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
        expectLabelsWhole(*m_screen, id);
        // The table cells the screens paint.
        for (QAbstractItemView* view : m_screen->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (!model || !view->isVisibleTo(m_screen.get()) || qobject_cast<QHeaderView*>(view))
                continue;
            if (auto* table = qobject_cast<QTableView*>(view))
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QString head = model->headerData(c, Qt::Horizontal).toString();
                    if (!table->isColumnHidden(c) && !head.isEmpty()) {
                        EXPECT_LE(QFontMetrics(table->horizontalHeader()->font()).horizontalAdvance(head),
                                  table->columnWidth(c))
                            << "screen " << id << " header " << c << ": \"" << head.toStdString() << "\"";
                    }
                }
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex index = model->index(r, c);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    const QRect cell = view->visualRect(index);
                    if (text.isEmpty() || cell.isEmpty() || text.contains(QLatin1Char('\n')))
                        continue;
                    EXPECT_LE(QFontMetrics(view->font()).horizontalAdvance(text), cell.width())
                        << "screen " << id << " cell " << r << "," << c << ": \"" << text.toStdString() << "\"";
                }
        }
        shoot(*m_screen, id);
        m_screen.reset();
    }
}

} // namespace nxwholetexts_test
