/*
 * Tests the state shared by contexts, such as warnings, files being written and menu highlighting,
 * then history items and the date rules of programmed recordings. The date tests hand a fixed
 * current time to the checks, so their results do not depend on the clock. They go from rounding,
 * through the rule on plain dates, to the same rule on a programme. The last test also walks a
 * simulated card through the storage manager.
 */
#include "Configuration/Sections/nxconfprogrec.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextrecording.h"
#include "View/nxmenu.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "nxtestcontexts.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxCtx;
using NxTest::CountingContext;
using NxTest::TestRecordingContext;

namespace {

// Parsing a text without a zone gives local time. Setting the UTC specification afterwards keeps
// the digits and changes only the zone, so the tests give the same result in any time zone.
QDateTime utc(QString const& text)
{
    QDateTime dt = QDateTime::fromString(QStringLiteral("2026-03-10T") + text, Qt::ISODateWithMs);
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

enum TestSubMode { SUB_A = 1, SUB_B = 2 };

} // namespace

// Lets a QVariant hold the enumeration, as the history items need. The macro specialises a Qt
// template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TestSubMode)

TEST(NxContext, WarningsHaveNoDuplicates)
{
    CountingContext ctx;
    // -1 asks whether there is any warning, other values ask for that one code.
    EXPECT_FALSE(ctx.isWarningPresent(-1));
    EXPECT_FALSE(ctx.removeWarning(301));
    EXPECT_FALSE(ctx.clearWarnings());
    EXPECT_TRUE(ctx.addWarning(301));
    EXPECT_FALSE(ctx.addWarning(301));
    EXPECT_TRUE(ctx.isWarningPresent(-1));
    EXPECT_TRUE(ctx.isWarningPresent(301));
    EXPECT_FALSE(ctx.isWarningPresent(302));
    EXPECT_FALSE(ctx.removeWarning(302));
    EXPECT_EQ(ctx.getWarnings()->size(), 1);
    EXPECT_TRUE(ctx.removeWarning(301));
    EXPECT_FALSE(ctx.isWarningPresent(-1));

    ctx.addWarning(1);
    EXPECT_TRUE(ctx.clearWarnings());
    EXPECT_TRUE(ctx.getWarnings()->isEmpty());
}

TEST(NxContext, WarningsIntoOtherListsAndBaseCheckEmpties)
{
    EXPECT_FALSE(NxContext::addWarning(nullptr, 5));
    QVector<short> mine{4};
    QVector<short> codes{3, 4, 5, 3};
    NxContext::addWarnings(&mine, codes);
    // 4 is already in the list and the second 3 repeats the first, so only 3 and 5 are added,
    // behind what was there.
    EXPECT_EQ(mine, (QVector<short>{4, 3, 5}));

    CountingContext ctx;
    ctx.addWarning(200);
    // The base check finds nothing to report and empties the list: the 200 added above is gone
    // afterwards.
    EXPECT_TRUE(ctx.checkWarnings(NxKeyboard::NxKey(32), true).isEmpty());
    EXPECT_FALSE(ctx.isWarningPresent(-1));
}

TEST(NxContext, WrittenFilesAreCaseSensitive)
{
    CountingContext ctx;
    EXPECT_TRUE(ctx.addWrittenFiles(QStringLiteral("/tmp/SD/6103/Trend/T1/data.bin")));
    EXPECT_FALSE(ctx.addWrittenFiles(QStringLiteral("/tmp/SD/6103/Trend/T1/data.bin")));
    // Part of the stored path is enough for a match, but its case must agree.
    EXPECT_TRUE(ctx.isThisFileBeingWritten(QStringLiteral("Trend")));
    EXPECT_FALSE(ctx.isThisFileBeingWritten(QStringLiteral("trend")));
    EXPECT_FALSE(ctx.isThisFileBeingWritten(QStringLiteral("Alarm")));
}

TEST(NxContext, OwnsTwoPageSetsAndNoPopUp)
{
    CountingContext ctx;
    EXPECT_NE(ctx.recordDataPage(), nullptr);
    EXPECT_NE(ctx.recordListPage(), nullptr);
    EXPECT_NE(ctx.recordDataPage(), ctx.recordListPage());
    EXPECT_EQ(ctx.popUpValue(), nullptr);
    EXPECT_FALSE(ctx.readingFinished());
    EXPECT_FALSE(ctx.deleteSelected());
    // recordList gives access to the context's own list: what is appended through one call is seen
    // by the next.
    ctx.recordList().append(3);
    EXPECT_EQ(ctx.recordList().size(), 1);
}

TEST(NxContext, MenuFollowsHighlighting)
{
    // Colours and icons are provided before the menu is built, which finds them through the
    // locators.
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    CountingContext ctx;
    NxView::NxMTab::NxMenu menu(nullptr);
    menu.resize(800, 41);
    ctx.setMenu(&menu);
    // Middle of the third key's tab.
    const auto keyColour = [&menu] { return menu.grab().toImage().pixelColor(4 + 99 * 2 + 49, 30); };
    // The signal is the context's own; setMenu is what links it to the menu. The sampled point is
    // x = 4 + 198 + 49 = 251, and each grab renders the widget again, so no paint event has to be
    // awaited.
    emit ctx.newMenuButtonHighlighting(2, true);
    EXPECT_EQ(keyColour(), NxView::YELLOW);
    emit ctx.newMenuButtonHighlighting(2, false);
    EXPECT_EQ(keyColour(), NxView::GREY);
}

TEST(NxContextHistoryItem, EqualityIsAsymmetric)
{
    CountingContext one;
    CountingContext other;
    const NxContextHistoryItem a(&one, QVariant::fromValue(SUB_A), 3);
    const NxContextHistoryItem b(&one, QVariant(), 0);
    // A right-hand item without a sub-mode matches any sub-mode of the same context. When the
    // right-hand item has one, the left must have the same, so swapping the sides changes the
    // answer.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(b == a);

    const NxContextHistoryItem a2(&one, QVariant::fromValue(SUB_A), 7);
    const NxContextHistoryItem aB(&one, QVariant::fromValue(SUB_B), 3);
    // The missing sub-mode does not help here, as the contexts have to be the same in any case.
    const NxContextHistoryItem elsewhere(&other, QVariant(), 0);
    EXPECT_TRUE(a == a2); // sub-menu ignored
    EXPECT_FALSE(a == aB);
    EXPECT_FALSE(a == elsewhere);
    EXPECT_TRUE(b == b);

    NxContextHistoryItem empty;
    EXPECT_EQ(empty.getContext(), nullptr);
    EXPECT_FALSE(empty.getSubMode().isValid());
    EXPECT_EQ(empty.getSubMenu(), 0);
}

TEST(NxContextRecording, RoundToSharpPeriod)
{
    long long v = 12345;
    // A period of 0 returns 0 and leaves the value alone, even though two periods are to be added.
    EXPECT_EQ(NxContextRecording::roundToSharpPeriod(0, v, 2), 0u);
    EXPECT_EQ(v, 12345);
    // Returns what was cut off and changes the value in place: 12345 is 345 past 12000. With 2 as
    // last argument, two periods are added after rounding down, giving 14000.
    EXPECT_EQ(NxContextRecording::roundToSharpPeriod(1000, v, 0), 345u);
    EXPECT_EQ(v, 12000);
    v = 12345;
    NxContextRecording::roundToSharpPeriod(1000, v, 2);
    EXPECT_EQ(v, 14000);
}

TEST(NxContextRecording, CheckModeCodes)
{
    struct Case {
        const char* start;
        const char* stop;
        int code;
        const char* startAfter;
        const char* stopAfter;
    };
    // Code 1 stands for a corrected start, 2 for a corrected stop and 3 for both. With a period of
    // one minute, 10:00:30 rounds down to 10:00 and two periods more give 10:02 as the earliest
    // start. A later start is rounded down, 10:05:20 to 10:05. The stop must lie at least one
    // period after the corrected start, so 10:02:30 becomes 10:03.
    const Case cases[] = {
        {"10:05:00.000", "10:06:00.000", 0, "10:05:00.000", "10:06:00.000"},
        {"10:00:45.000", "10:06:00.000", 1, "10:02:00.000", "10:06:00.000"},
        {"10:00:45.000", "10:02:30.000", 3, "10:02:00.000", "10:03:00.000"},
        {"10:05:20.000", "11:00:00.000", 1, "10:05:00.000", "11:00:00.000"},
        {"10:05:00.000", "10:05:30.000", 2, "10:05:00.000", "10:06:00.000"},
        {"09:00:00.000", "11:00:00.000", 1, "10:02:00.000", "11:00:00.000"},
    };
    const QDateTime now = utc(QStringLiteral("10:00:30.000"));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.stop);
        QDateTime start = utc(c.start);
        QDateTime stop = utc(c.stop);
        // With false the call only reports and both dates stay as given; with true it returns the
        // same code and writes the corrections.
        EXPECT_EQ(NxContextRecording::checkDateTime(&start, &stop, 60000, 0, false, now), c.code);
        EXPECT_EQ(start, utc(c.start));
        EXPECT_EQ(stop, utc(c.stop));
        EXPECT_EQ(NxContextRecording::checkDateTime(&start, &stop, 60000, 0, true, now), c.code);
        EXPECT_EQ(start, utc(c.startAfter));
        EXPECT_EQ(stop, utc(c.stopAfter));
    }
}

TEST(NxContextRecording, CheckModeWithoutStart)
{
    const QDateTime now = utc(QStringLiteral("10:00:30.000"));
    QDateTime stop = utc(QStringLiteral("10:02:30.000"));
    // Candidate start 10:02:00, so the stop must reach 10:03:00.
    EXPECT_EQ(NxContextRecording::checkDateTime(nullptr, &stop, 60000, 0, true, now), 2);
    EXPECT_EQ(stop, utc(QStringLiteral("10:03:00.000")));
    // With neither date there is nothing to correct.
    EXPECT_EQ(NxContextRecording::checkDateTime(nullptr, nullptr, 60000, 0, true, now), 0);
}

TEST(NxContextRecording, QuickStartMode)
{
    const QDateTime now = utc(QStringLiteral("12:00:03.500"));
    QDateTime start;
    QDateTime stop = utc(QStringLiteral("08:00:00.000"));
    // A duration other than 0 selects the quick start. 12:00:03.5 rounds down to 12:00:00, and two
    // periods of 10 seconds make the start 12:00:20. The start is written even with false, while
    // the stop, though long past, is neither changed nor reported.
    EXPECT_EQ(NxContextRecording::checkDateTime(&start, &stop, 10000, 25000, false, now), 0);
    EXPECT_EQ(start, utc(QStringLiteral("12:00:20.000")));
    EXPECT_EQ(stop, utc(QStringLiteral("08:00:00.000")));
    EXPECT_EQ(NxContextRecording::checkDateTime(&start, &stop, 10000, 25000, true, now), 0);
    // 12:00:20 plus 25 seconds is 12:00:45, which is rounded up to the next boundary.
    EXPECT_EQ(stop, utc(QStringLiteral("12:00:50.000")));

    // A stop already on a boundary stays there.
    EXPECT_EQ(NxContextRecording::checkDateTime(&start, &stop, 10000, 30000, true, now), 0);
    EXPECT_EQ(stop, utc(QStringLiteral("12:00:50.000")));

    QDateTime untouched = utc(QStringLiteral("01:00:00.000"));
    // A quick start needs a period and both dates. Without one of them the answer is 3 and the
    // start is not touched.
    EXPECT_EQ(NxContextRecording::checkDateTime(&untouched, &stop, 0, 25000, true, now), 3);
    EXPECT_EQ(untouched, utc(QStringLiteral("01:00:00.000")));
    EXPECT_EQ(NxContextRecording::checkDateTime(nullptr, &stop, 10000, 25000, true, now), 3);
    EXPECT_EQ(NxContextRecording::checkDateTime(&untouched, nullptr, 10000, 25000, true, now), 3);
}

TEST(NxContextRecording, ProgrammeCheckChangesNothing)
{
    TestRecordingContext ctx(false);
    NxConf::NxConfProgRec programme;
    QDateTime start = utc(QStringLiteral("10:00:45.000"));
    QDateTime stop = utc(QStringLiteral("10:02:30.000"));
    programme.setStart(Nx::NxAdvancedTimeSpec(start));
    programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
    const QDateTime now = utc(QStringLiteral("10:00:30.000"));
    QSignalSpy starts(&programme, &NxConf::NxConfProgRec::newStart);
    // The dates are those of the case with code 3 above, but this check only reports: the
    // programme sends no newStart and keeps its start.
    EXPECT_EQ(ctx.checkDateTime(&programme, now), 3);
    EXPECT_EQ(starts.count(), 0);
    QDateTime read;
    programme.getStart().getQDateTime(read, Nx::UTC_ZONE_LABEL, false);
    EXPECT_EQ(read, start.addMSecs(-start.time().msec()));
}

TEST(NxContextRecording, ValidityCorrectsTheProgramme)
{
    struct Case {
        const char* start;
        const char* stop;
        int code;
        const char* startAfter;
        const char* stopAfter;
    };
    const Case cases[] = {
        {"10:05:00", "10:06:00", 0, "10:05:00", "10:06:00"},
        {"10:05:20", "11:00:00", 1, "10:05:00", "11:00:00"},
        {"10:05:00", "10:05:30", 2, "10:05:00", "10:06:00"},
        {"10:00:45", "10:02:30", 3, "10:02:00", "10:03:00"},
    };
    const QDateTime now = utc(QStringLiteral("10:00:30.000"));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.start);
        NxConf::NxConfProgRec programme;
        QDateTime start = utc(QString::fromLatin1(c.start) + ".000");
        QDateTime stop = utc(QString::fromLatin1(c.stop) + ".000");
        programme.setStart(Nx::NxAdvancedTimeSpec(start));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
        QDateTime startOut;
        QDateTime stopOut;
        // Applies the same rules as checkDateTime, but stores the corrected dates in the programme
        // and also hands them out. Both places are compared, since they could differ.
        EXPECT_EQ(NxContextRecording::checkDateTimeValidity(&programme, &startOut, &stopOut, 60000, now), c.code);
        const QDateTime wantStart = utc(QString::fromLatin1(c.startAfter) + ".000");
        const QDateTime wantStop = utc(QString::fromLatin1(c.stopAfter) + ".000");
        EXPECT_EQ(startOut, wantStart);
        EXPECT_EQ(stopOut, wantStop);
        QDateTime stored;
        programme.getStart().getQDateTime(stored, Nx::UTC_ZONE_LABEL, false);
        EXPECT_EQ(stored, wantStart);
        programme.getStopProgrammed().getQDateTime(stored, Nx::UTC_ZONE_LABEL, false);
        EXPECT_EQ(stored, wantStop);
    }
}

TEST(NxContextRecording, CampaignReaderAndEditionMode)
{
    TestRecordingContext none(false);
    EXPECT_FALSE(none.isCampaignReading());
    // The context was built without a reader, so asking and stopping must both cope with its
    // absence.
    none.stopCampaignScan(); // no reader: nothing to stop
    EXPECT_EQ(none.getRecordingPath(), QStringLiteral("Trend"));
    EXPECT_TRUE(none.scheduleDisplayStatus());
    EXPECT_EQ(none.getRecordingStatus(), RECORDING_NOT_READY);

    NxTest::InstrumentRoot root;
    root.makeDir("/tmp/SD/6103/Trend/2024-03-05_14h30m12s+01h00");
    // The walk is carried out by the storage manager, which must therefore run before
    // startParsing. It is stopped only after the walk has ended, and the locator is emptied last.
    auto* storage = NxWriterReaderStorage::NxStorageManager::start();
    TestRecordingContext ctx(true, root.host("/tmp/SD"));
    ASSERT_TRUE(ctx.reader()->startParsing("/6103/Trend", 2, true, false, false));
    EXPECT_TRUE(ctx.isCampaignReading());
    ctx.stopCampaignScan();
    // A stop is answered at the walk's next directory step.
    EXPECT_TRUE(NxTest::waitFor([&] { return !ctx.isCampaignReading(); }));
    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    // An index with no campaign behind it, negative ones included, gives a null pointer.
    EXPECT_EQ(ctx.getCampaign(0), nullptr);
    EXPECT_EQ(ctx.getCampaign(-1), nullptr);

    // The signal is overloaded, so the one with two flags has to be picked by its argument types.
    QSignalSpy edition(&ctx, qOverload<bool, bool>(&NxContext::editionModeSelected));
    QSignalSpy buttons(&ctx, &NxContext::newMenuButtons);
    ctx.setEditionMode(true);
    EXPECT_TRUE(ctx.editionMode());
    ASSERT_EQ(edition.count(), 1);
    EXPECT_EQ(edition.at(0).at(0).toBool(), true);
    EXPECT_EQ(edition.at(0).at(1).toBool(), false);
    EXPECT_EQ(buttons.count(), 1);
}
