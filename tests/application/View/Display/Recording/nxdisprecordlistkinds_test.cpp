// The five record list kinds built by the display factory on their idle contexts: titles,
// object names, the reader's progress and the empty card, the schedule key and the warning
// slots of each kind's own codes.
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "View/Display/Recording/Trend/nxdisptrendrecorddata.h"
#include "View/Display/Recording/nxdisprecordlist.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxtitle.h"
#include "nxrecordlisttestsupport.h"

namespace NxRecordListKindsTest {

using NxView::NxDisp::NxDispRecordList;

// One row drives the checks of one list in the three table tests below. The context member is a
// plain function pointer: a lambda that captures nothing converts to it, and its declared return
// type turns the specific context into the common NxContextRecording pointer, so that rows of
// different kinds share one table.
struct Kind {
    int id;
    const char* className;
    const char* objectName;
    const char* title;
    NxCtx::NxContextRecording* (*context)(NxCtx::NxContextMgr&);
    // When true, the schedule key changes with the context's schedule display status; when false
    // it must look the same whatever that status is.
    bool scheduleFollowsStatus;
    std::vector<short> deleteCodes;
    // May be empty, as for kinds 55 and 73: then no code in the table is expected to light slot 5.
    std::vector<short> scheduleCodes;
};

const Kind tc_c_kinds[] = {
    {2,
     "NxView::NxDisp::NxDispAlarmRecordList",
     "DisplayAlarmRecordList",
     "ALARM RECORDING LIST",
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextAlarm(); },
     true,
     {111},
     {117}},
    {55,
     "NxView::NxDisp::NxDispInrushRecordList",
     "DisplayInrushRecordList",
     "INRUSH RECORDING LIST",
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextInrush(); },
     false,
     {807},
     {}},
    {73,
     "NxView::NxDisp::NxDispMonitorRecordList",
     "DisplayMonitorRecordList",
     "MONITOR RECORDING LIST",
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextMonitor(); },
     false,
     {923},
     {}},
    {82,
     "NxView::NxDisp::NxDispTransientRecordList",
     "DisplayTransientRecordList",
     "TRANSIENT RECORDING LIST",
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextTransient(); },
     true,
     {1107},
     {1115}},
    {88,
     "NxView::NxDisp::NxDispTrendRecordList",
     "DisplayTrendRecordList",
     "TREND RECORDING LIST",
     [](NxCtx::NxContextMgr& m) -> NxCtx::NxContextRecording* { return m.contextTrend(); },
     true,
     {1205},
     {1212}},
};
// Every code is tried on every kind, so a list must also stay dark for the codes of the others.
// 924, 963, 1200 and 1207 stand in no row and must light nothing anywhere. A code added to a row
// has to be added here too, or it is not tried.
const short tc_c_allCodes[] = {111, 117, 807, 923, 924, 963, 1107, 1115, 1205, 1212, 1200, 1207};

class NxRecordListKindsTest : public NxRecordListTest::TrendCardFixture {
protected:
    void releaseScreens() override { m_screen.reset(); }
    // Replaces the current screen. The returned pointer is borrowed from m_screen and dies at the
    // next call; it is null if the factory's result is not a record list.
    NxDispRecordList* build(int id)
    {
        // The old screen goes first: the reset further down would construct the new screen before
        // deleting the old one, leaving two alive on the same manager and menu.
        m_screen.reset();
        NxView::NxDisp::NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
        m_screen.reset(factory.getNewFactory(NxView::NxDisp::NxDisplayId(id), m_mgr.get(), m_menu.get(), nullptr));
        // Lets events already posted during construction be delivered before a test looks at the
        // screen.
        QCoreApplication::processEvents();
        return qobject_cast<NxDispRecordList*>(m_screen.get());
    }
    std::unique_ptr<NxView::NxDisp::NxDisplay> m_screen;
};

TEST_F(NxRecordListKindsTest, EachKindOnItsIdleContext)
{
    for (Kind const& kind : tc_c_kinds) {
        SCOPED_TRACE(kind.objectName);
        NxDispRecordList* list = build(kind.id);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(QString::fromLatin1(list->metaObject()->className()), QString::fromLatin1(kind.className));
        EXPECT_EQ(list->objectName(), QString::fromLatin1(kind.objectName));
        EXPECT_EQ(list->getContext(), kind.context(*m_mgr));
        auto* title = list->findChild<NxView::NxWidget::NxTitle*>();
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->findChildren<QLabel*>().isEmpty());
        QStringList texts;
        // The title is searched for among all the labels, so the check does not depend on their
        // order; on a failure the texts found are printed.
        for (QLabel* label : title->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(kind.title))) << texts.join('|').toStdString();
        // Nothing read yet.
        EXPECT_TRUE(list->messageShown());
        EXPECT_EQ(list->message(), QStringLiteral("In progress..."));
        keepShot(*list, QStringLiteral("kind_%1_reading").arg(kind.id));
        // The signal is emitted by hand with no campaign loaded, so the progress message has to
        // give way to the empty card without any real reading.
        emit list->getContext()->newRecordList(true);
        EXPECT_EQ(list->message(), QStringLiteral("No campaign to display"));
        EXPECT_TRUE(keyIs(6, 62, false));
        EXPECT_TRUE(keyIs(4, 86, true, true));
        keepShot(*list, QStringLiteral("kind_%1_empty").arg(kind.id));
    }
}

TEST_F(NxRecordListKindsTest, ScheduleKeyByKind)
{
    for (Kind const& kind : tc_c_kinds) {
        SCOPED_TRACE(kind.objectName);
        for (bool shown : {true, false}) {
            // The status is set before the build, so the check covers what a newly constructed
            // screen shows, not its reaction to a later change.
            kind.context(*m_mgr)->setScheduleDisplayStatus(shown);
            build(kind.id);
            // The condition groups as (shown || !scheduleFollowsStatus). With shown false, kind 2
            // expects 136, while kind 55, which ignores the status, still expects 135.
            EXPECT_TRUE(keyIs(5, shown || !kind.scheduleFollowsStatus ? 135 : 136)) << shown;
        }
    }
}

TEST_F(NxRecordListKindsTest, WarningsOfEachKindInTheirSlots)
{
    for (Kind const& kind : tc_c_kinds) {
        SCOPED_TRACE(kind.objectName);
        NxDispRecordList* list = build(kind.id);
        ASSERT_NE(list, nullptr);
        for (short code : tc_c_allCodes) {
            // Clearing first leaves a single warning in the context, so the lit slots can only
            // come from this code.
            list->getContext()->clearWarnings();
            list->getContext()->addWarning(code);
            emit list->getContext()->newWarnings();
            // Stays empty for a foreign code. On kind 2, 111 gives {6}, 117 gives {5} and 1107
            // gives {}. No row has a code in both lists, so the second test never overwrites the
            // first.
            std::vector<int> expected;
            if (std::find(kind.deleteCodes.begin(), kind.deleteCodes.end(), code) != kind.deleteCodes.end())
                expected = {6};
            if (std::find(kind.scheduleCodes.begin(), kind.scheduleCodes.end(), code) != kind.scheduleCodes.end())
                expected = {5};
            EXPECT_EQ(litSlots(*list), expected) << code;
        }
        list->getContext()->clearWarnings();
    }
}

// Every constructor here runs without a campaign: no selection, nothing read.
TEST_F(NxRecordListKindsTest, TrendRecordDataWithoutACampaign)
{
    // The factory is called directly because build() casts to the record list type, and this test
    // needs the trend data type.
    NxView::NxDisp::NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    m_screen.reset(
        factory.getNewFactory(NxView::NxDisp::DISPLAY_TREND_RECORD_DATA, m_mgr.get(), m_menu.get(), nullptr));
    auto* data = qobject_cast<NxView::NxDisp::NxDispTrendRecordData*>(m_screen.get());
    ASSERT_NE(data, nullptr);
    // QString compares null and empty as equal, so either passes.
    EXPECT_EQ(data->fieldValue(0)->text(), QString());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(keyIs(i, 0, false)) << i;
}

} // namespace NxRecordListKindsTest
