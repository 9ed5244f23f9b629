/*
 * Checks how the instrument's versions and adjustment dates are fetched and turned into text.
 * NxConfAbout asks NxDeviceInfoSource, which holds two callbacks shared by the whole program, so
 * each test installs its answers before using the section. A counter in the version callback tells
 * a stored list from a fresh request.
 */
#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/nxdeviceinfosource.h"

#include <gtest/gtest.h>

#include <optional>

using namespace NxConf;

namespace {

class NxConfAboutTest : public ::testing::Test {
protected:
    // The installed version callback captures this fixture, so it has to be removed before the
    // fixture is gone.
    ~NxConfAboutTest() override { NxDeviceInfoSource::set({}, {}); }
    // The instrument answers with this adjustment record (none: the call fails).
    void record(std::optional<QMap<QString, QVariant>> map)
    {
        // Each request is answered with the next number, v1, v2 and so on, so the text tells which
        // request it came from.
        NxDeviceInfoSource::set([this] { return QVector<QString>{QStringLiteral("v%1").arg(++versionCalls)}; },
                                [map](QMap<QString, QVariant>& out) {
                                    if (!map)
                                        return false;
                                    out = *map;
                                    return true;
                                });
    }
    int versionCalls = 0;
};

// 10:12:43 UTC on that day, far enough from midnight to keep the date in time zones from UTC-10 to
// UTC+13.
const qlonglong NOV_23_2017 = 1511431963;

} // namespace

TEST_F(NxConfAboutTest, UnreachableInstrument)
{
    NxDeviceInfoSource::set({}, {});
    NxConfAbout s;
    QVector<QString> out;
    EXPECT_FALSE(s.getAdjustmentDates(out, NxDateFormat(DATE_FORMAT_DMY)));
    // A failed call still fills both entries, so they can be displayed without looking at the
    // result.
    EXPECT_EQ(out, QVector<QString>({"unknown", "unknown"}));
    EXPECT_FALSE(s.isNextAdjustmentDateDefined());
    EXPECT_TRUE(s.getVersion().isEmpty());
}

TEST_F(NxConfAboutTest, AdjustmentDates)
{
    const struct {
        const char* name;
        QMap<QString, QVariant> map;
        DateFormat format;
        bool result;
        QVector<QString> out;
        bool nextDefined;
    } cases[] = {
        {"only the last date", {{"AdjustementDate", NOV_23_2017}}, DATE_FORMAT_DMY, false, {}, false},
        {"day first",
         {{"AdjustementDate", NOV_23_2017}, {"NextAdjustementDate", NOV_23_2017}},
         DATE_FORMAT_DMY,
         true,
         {"23-11-2017", "23-11-2017"},
         true},
        {"year first",
         {{"AdjustementDate", NOV_23_2017}, {"NextAdjustementDate", NOV_23_2017 + 86400}},
         DATE_FORMAT_YMD,
         true,
         {"2017-11-23", "2017-11-24"},
         true},
        {"month first",
         {{"AdjustementDate", NOV_23_2017}, {"NextAdjustementDate", 0}},
         DATE_FORMAT_MDY,
         true,
         {"11-23-2017", "unknown"},
         false},
        {"not a number",
         {{"AdjustementDate", "soon"}, {"NextAdjustementDate", -5}},
         DATE_FORMAT_DMY,
         true,
         {"unknown", "unknown"},
         false},
    };
    for (const auto& c : cases) {
        record(c.map);
        NxConfAbout s;
        QVector<QString> out;
        EXPECT_EQ(s.getAdjustmentDates(out, NxDateFormat(c.format)), c.result) << c.name;
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_EQ(s.isNextAdjustmentDateDefined(), c.nextDefined) << c.name;
    }
}

TEST_F(NxConfAboutTest, AssignmentAsksTheInstrumentAgain)
{
    record(QMap<QString, QVariant>());
    NxConfAbout a;
    NxConfAbout b;
    // Construction makes no request; the list is empty until the assignment below.
    EXPECT_TRUE(a.versions().isEmpty());
    a = b;
    // The list was fetched by the assignment, not copied from b.
    EXPECT_EQ(a.versions(), QVector<QString>({"v1"}));
    EXPECT_EQ(a.getVersion(), QVector<QString>({"v2"}));
    EXPECT_EQ(a.versions(), QVector<QString>({"v1"})) << "getVersion leaves the stored list";
}
