// The eleven division outcome screens on the real monitoring model: header texts and verdict
// colours by status and count, the issue table walked with up and down, its order, hidden
// columns, titles, lit keys and the watchdog reads of a table build.
#include "Acquisition/nxacqconfig.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "View/Display/Monitor/nxdispmonitorarms.h"
#include "View/Display/Monitor/nxdispmonitordips.h"
#include "View/Display/Monitor/nxdispmonitorflicker.h"
#include "View/Display/Monitor/nxdispmonitorfreq.h"
#include "View/Display/Monitor/nxdispmonitorharmthd.h"
#include "View/Display/Monitor/nxdispmonitorharmthdcurrent.h"
#include "View/Display/Monitor/nxdispmonitorinterrupts.h"
#include "View/Display/Monitor/nxdispmonitorrvc.h"
#include "View/Display/Monitor/nxdispmonitorswells.h"
#include "View/Display/Monitor/nxdispmonitorunbalance.h"
#include "View/Display/Monitor/nxdispmonitorvrms.h"
#include "View/Widget/nxtitle.h"
#include "nxmonitoroutcometestsupport.h"
#include "nxsimfpga.h"

#include <QHeaderView>
#include <QTableView>

#include <functional>

namespace NxDispMonitorOutcomeTableTestCases {

using NxMonit::NxMonitorDivisionStatus;
using namespace NxView::NxDisp;

class DispMonitorOutcomeTableTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void releaseScreens() override
    {
        m_screen.reset();
        if (auto* model = NxMonitorOutcomeTest::Model::get().get())
            model->setCurrentCampaign(nullptr);
        m_campaign.reset();
    }
    NxDispMonitorOutcomeTable* dips()
    {
        m_screen = std::make_unique<NxDispMonitorDips>(m_mgr.get(), m_menu.get(), DISPLAY_MONITOR_OUTCOME_DIPS);
        return m_screen.get();
    }
    // Issues of the dips division, the n-th one at 23:59:59 - n: the model's order is the
    // reverse of the time order.
    static void fillDips(int count, NxMonitorDivisionStatus::Status status,
                         QList<QVariant> const& headers = {0, 1, 2, 3, QVariant(), 7})
    {
        auto model = NxMonitorOutcomeTest::Model::get();
        NxMonit::NxMonitoringIssuesModel* issues = model->getDivisionIssuesModel(NxMonit::DIV_DIPS);
        issues->clear();
        issues->setDateTimeFormat(QStringLiteral("(GMT) Coordinated Universal Time"), false,
                                  NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
        issues->createHeaders(headers);
        const QDateTime day(QDate(2026, 3, 5), QTime(23, 59, 59), Qt::UTC);
        for (int n = 0; n < count; ++n) {
            NxMonit::NxTimeAndOffset t;
            t.nUTCSec = quint64(day.toSecsSinceEpoch() - n);
            issues->appendIssue(new NxMonit::NxMonitoringIssue(NxMonit::DIV_DIPS, t, 0.5, NxMonit::ChanIndexType(0),
                                                               180.0 + n, 20.0, QString()));
        }
        model->getMonitorDivision(NxMonit::DIV_DIPS)->setNbIssues(unsigned(count));
        model->getMonitorDivision(NxMonit::DIV_DIPS)->setStatus(status);
    }
    QString labelText(const char* name) const
    {
        auto* label = m_screen->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The label draws some of its text in this colour.
    bool labelInColour(const char* name, QColor const& colour) const
    {
        auto* label = m_screen->findChild<QLabel*>(QLatin1String(name));
        if (!label)
            return false;
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
        const QImage image = grab(*label);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == colour)
                    return true;
        return false;
    }
    QTableView* table() const { return m_screen->findChild<QTableView*>(QStringLiteral("MonitorOutcomeTable")); }
    int selectedRow() const
    {
        const QModelIndexList rows = table()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // The time column of the view, top to bottom.
    QStringList times() const
    {
        QStringList out;
        for (int r = 0; r < table()->model()->rowCount(); ++r)
            out << table()->model()->index(r, 1).data().toString();
        return out;
    }
    // Soft key k shows this icon lit (no failure reported when not).
    bool lit(int k, NxView::NxIconId icon) const
    {
        return grab(*softKeys().at(k)) == referenceKey(k, icon, QString(), true, true);
    }
    void loadCampaign(QString const& name)
    {
        m_campaign = std::make_unique<NxCamp::NxCampaignMonitor>();
        m_campaign->setName(name);
        NxMonitorOutcomeTest::Model::get()->setCurrentCampaign(m_campaign.get());
    }

    std::unique_ptr<NxDispMonitorOutcomeTable> m_screen;
    std::unique_ptr<NxCamp::NxCampaignMonitor> m_campaign;
};

TEST_F(DispMonitorOutcomeTableTest, VerdictAndCountByStatus)
{
    auto const& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    struct Case {
        NxMonitorDivisionStatus::Status status;
        int issues;
        QString verdict, count;
        QColor colour;
        QString message; // the centred text, the verdict when empty
    };
    const Case cases[] = {
        {NxMonitorDivisionStatus::UNKNOWN, 0, "No tested", "No tested", colors.getDispText()},
        {NxMonitorDivisionStatus::UNKNOWN, 2, "No tested", "No tested", colors.getDispText()},
        {NxMonitorDivisionStatus::CLEAN, 0, "Test passed", "0 issue", colors.getSuccess()},
        {NxMonitorDivisionStatus::ISSUES, 1, "Test failed", "1 issue", colors.getError()},
        {NxMonitorDivisionStatus::ISSUES, 3, "Test failed", "3 issues", colors.getError()},
        // A condition without any value of its period: not passed, nothing to list.
        {NxMonitorDivisionStatus::NOT_AVAILABLE, 0, "Test failed", "0 issue", colors.getError(), "not available"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << int(c.status) << " issues " << c.issues);
        releaseScreens();
        fillDips(c.issues, c.status);
        dips();
        EXPECT_EQ(labelText("MonitorOutcomeVerdict"), c.verdict);
        EXPECT_EQ(labelText("MonitorOutcomeCount"), c.count);
        EXPECT_TRUE(labelInColour("MonitorOutcomeVerdict", c.colour));
        EXPECT_TRUE(labelInColour("MonitorOutcomeCount", c.colour));
        if (c.status == NxMonitorDivisionStatus::ISSUES) {
            ASSERT_NE(table(), nullptr);
            EXPECT_EQ(table()->model()->rowCount(), c.issues);
            EXPECT_EQ(labelText("MonitorOutcomeMessage"), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(table(), nullptr);
            EXPECT_EQ(labelText("MonitorOutcomeMessage"), c.message.isEmpty() ? c.verdict : c.message);
            auto* message = m_screen->findChild<QLabel*>(QStringLiteral("MonitorOutcomeMessage"));
            EXPECT_TRUE(message->alignment() & Qt::AlignHCenter);
            // Up and down have nothing to move.
            outcome()->manageDownKeyReleased();
            outcome()->manageUpKeyReleased();
        }
    }
}

TEST_F(DispMonitorOutcomeTableTest, UpAndDownWalkTheRowsAndStopAtBothEnds)
{
    fillDips(1, NxMonitorDivisionStatus::ISSUES);
    dips();
    EXPECT_EQ(selectedRow(), 0);
    outcome()->manageDownKeyReleased();
    EXPECT_EQ(selectedRow(), 0);
    outcome()->manageUpKeyReleased();
    EXPECT_EQ(selectedRow(), 0);

    releaseScreens();
    fillDips(3, NxMonitorDivisionStatus::ISSUES);
    dips();
    EXPECT_EQ(selectedRow(), 0);
    outcome()->manageUpKeyReleased();
    EXPECT_EQ(selectedRow(), 0);
    const int walk[] = {1, 2, 2};
    for (int expected : walk) {
        outcome()->manageDownKeyReleased();
        EXPECT_EQ(selectedRow(), expected);
    }
    outcome()->manageUpKeyReleased();
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(DispMonitorOutcomeTableTest, FewerThan200IssuesAreSortedByTimeAndMoreKeepTheModelOrder)
{
    for (int count : {199, 200}) {
        SCOPED_TRACE(count);
        releaseScreens();
        fillDips(count, NxMonitorDivisionStatus::ISSUES);
        dips();
        const QStringList shown = times();
        ASSERT_EQ(shown.size(), count);
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        if (count < 200) {
            EXPECT_EQ(shown, sorted);
            EXPECT_TRUE(shown.last().startsWith(QStringLiteral("23:59:59"))) << shown.last().toStdString();
        } else {
            EXPECT_NE(shown, sorted);
            EXPECT_TRUE(shown.first().startsWith(QStringLiteral("23:59:59"))) << shown.first().toStdString();
        }
    }
}

TEST_F(DispMonitorOutcomeTableTest, ColumnsWithoutHeaderAreHiddenAndTheBuildFeedsTheWatchdog)
{
    // The harmonic issues' headers: date, time, type, value; no channel column.
    fillDips(2, NxMonitorDivisionStatus::ISSUES, {0, 1, QVariant(), QVariant(), 4, 7, QVariant(), QVariant(), QVariant()});
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(NxAcquisition::NxAcqConfig::WATCHDOG_REGISTER, nullptr);
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    ASSERT_NE(fpga, nullptr);
    const uint64_t before = fpga->status().watchdogReads;
    dips();
    EXPECT_EQ(fpga->status().watchdogReads - before, 1u + 2u * 9u);
    const bool hidden[9] = {false, false, true, true, false, false, true, true, true};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(table()->isColumnHidden(i), hidden[i]) << "column " << i;
    // Without a table nothing is read.
    releaseScreens();
    fillDips(0, NxMonitorDivisionStatus::CLEAN);
    const uint64_t clean = fpga->status().watchdogReads;
    dips();
    EXPECT_EQ(fpga->status().watchdogReads, clean);
}

TEST_F(DispMonitorOutcomeTableTest, EachDivisionScreenHasItsTitleKeyAndName)
{
    using Make = std::function<NxDispMonitorOutcomeTable*(NxCtx::NxContextMgr*, NxView::NxMTab::NxMenu*)>;
    struct Case {
        Make make;
        int division;
        QString title, objectName;
        NxView::NxIconId icon;
    };
#define NX_SCREEN(Cls, Id) [](NxCtx::NxContextMgr* m, NxView::NxMTab::NxMenu* k) -> NxDispMonitorOutcomeTable* { return new Cls(m, k, Id); }
    const Case cases[] = {
        {NX_SCREEN(NxDispMonitorDips, DISPLAY_MONITOR_OUTCOME_DIPS), 0, "DIPS", "NxDispMonitorDips", 65},
        {NX_SCREEN(NxDispMonitorInterrupts, DISPLAY_MONITOR_OUTCOME_INTERRUPT), 1, "INTERRUPTIONS", "NxDispMonitorInterrupts", 117},
        {NX_SCREEN(NxDispMonitorSwells, DISPLAY_MONITOR_OUTCOME_SWELLS), 2, "SWELLS", "NxDispMonitorSwells", 212},
        {NX_SCREEN(NxDispMonitorRvc, DISPLAY_MONITOR_OUTCOME_RVC), 3, "RAPID VOLT. CHANGE", "DispMonitorRvc", 192},
        {NX_SCREEN(NxDispMonitorUnbalance, DISPLAY_MONITOR_OUTCOME_UNBALANCE), 4, "PHASE BALANCING", "NxDispMonitorUnbalance", 20},
        {NX_SCREEN(NxDispMonitorHarmThd, DISPLAY_MONITOR_OUTCOME_HARM_THD), 5, "HARMONICS THD", "NxDispMonitorHarmThd", 98},
        {NX_SCREEN(NxDispMonitorFlicker, DISPLAY_MONITOR_OUTCOME_FLICKER), 6, "FLICKER", "NxDispMonitorFlicker", 34},
        {NX_SCREEN(NxDispMonitorVRms, DISPLAY_MONITOR_OUTCOME_VRMS), 7, "VRMS_", "NxDispMonitorVRms", 260},
        {NX_SCREEN(NxDispMonitorFreq, DISPLAY_MONITOR_OUTCOME_FREQ), 8, "FREQUENCY", "NxDispMonitorFreq", 87},
        {NX_SCREEN(NxDispMonitorARms, DISPLAY_MONITOR_OUTCOME_ARMS), 9, "ARMS_", "NxDispMonitorARms", 11},
        {NX_SCREEN(NxDispMonitorHarmThdCurrent, DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT), 10, "HARMONICS THD - CURRENT", "NxDispMonitorHarmThdCurrent", 98},
    };
#undef NX_SCREEN
    loadCampaign(QStringLiteral("<i>SITE</i>"));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.objectName.toStdString());
        const int page = c.division / 4 * 4;
        for (int shift : {0, 4, 8}) {
            shiftTo(shift);
            m_screen.reset(c.make(m_mgr.get(), m_menu.get()));
            auto* title = m_screen->findChild<NxView::NxWidget::NxTitle*>();
            EXPECT_EQ(title->titleText(), QStringLiteral("<i>SITE</i> \u2013 ") + c.title);
            EXPECT_EQ(title->titleLabel()->textFormat(), Qt::PlainText);
            EXPECT_EQ(title->titleIconId(), c.icon);
            EXPECT_EQ(m_screen->objectName(), c.objectName);
            const int key = 4 + c.division - page;
            EXPECT_EQ(lit(key, c.icon), shift == page) << "shift " << shift;
            // A new page on the shown screen lights the key again, or none.
            shiftTo(page);
            EXPECT_TRUE(keyIs(key, c.icon, true, true));
        }
    }
}

TEST_F(DispMonitorOutcomeTableTest, WithoutACampaignTheTitleIsTheDivisionAlone)
{
    fillDips(0, NxMonitorDivisionStatus::CLEAN);
    dips();
    EXPECT_EQ(m_screen->findChild<NxView::NxWidget::NxTitle*>()->titleText(), QStringLiteral(" \u2013 DIPS"));
    auto* from = m_screen->findChild<QLabel*>(QStringLiteral("MonitorOutcomeVerdict"));
    ASSERT_NE(from, nullptr);
}

TEST_F(DispMonitorOutcomeTableTest, Screenshots)
{
    loadCampaign(QStringLiteral("SITE_A"));
    fillDips(3, NxMonitorDivisionStatus::ISSUES);
    dips();
    outcome()->manageDownKeyReleased();
    screenShot(*m_screen, "monitor_table_dips_failed");
    releaseScreens();
    fillDips(0, NxMonitorDivisionStatus::CLEAN);
    loadCampaign(QStringLiteral("SITE_A"));
    dips();
    screenShot(*m_screen, "monitor_table_dips_passed");
}

} // namespace NxDispMonitorOutcomeTableTestCases
