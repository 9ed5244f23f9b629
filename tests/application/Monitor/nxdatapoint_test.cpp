/*
 * Checks that a data point holds its value, time stamp and statistics, and that copies carry them
 * along yet stay independent. One point is built up step by step and then reused for the copy and
 * QVector checks, so the order of the steps matters.
 */
#include "Monitor/Tools/nxdatapoint.h"

#include <gtest/gtest.h>

using namespace NxMonit;

TEST(NxDataPointTest, ValueStampAndStatistics)
{
    const NxDataPoint empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.value().toDouble(), 0.0) << "a value never set reads as 0";
    EXPECT_EQ(empty.average(), F_NA_VALUE);
    EXPECT_FALSE(empty.timestamp().GetIsValidYear());

    NxTimeAndOffset stamp;
    stamp.nUTCSec = 1709644029;
    stamp.nOffsetSec = 3600;
    NxDataPoint p(QVariant(230.5f), stamp);
    EXPECT_TRUE(p.isValid());
    EXPECT_DOUBLE_EQ(p.value().toDouble(), 230.5);
    EXPECT_EQ(p.timestamp(), stamp);
    EXPECT_EQ(p.statistics().dMin, F_NA_VALUE);
    EXPECT_EQ(p.setAverage(231.0), 231.0);
    EXPECT_EQ(p.average(), 231.0);
    // Setting the average leaves the other statistics alone: dMin still reads F_NA_VALUE after
    // 231.0 is stored, so a reader must test the fields separately.
    EXPECT_EQ(p.statistics().dMin, F_NA_VALUE) << "the average alone";

    NxDataPoint copy;
    copy = p;
    EXPECT_EQ(copy.average(), 231.0);
    EXPECT_EQ(copy.timestamp().nOffsetSec, 3600);
    copy.setValue(QVariant(1.0));
    EXPECT_DOUBLE_EQ(p.value().toDouble(), 230.5) << "copies are apart";

    QVector<NxDataPoint> v{NxDataPoint(), p};
    v.append(copy);
    EXPECT_FALSE(v.at(0).isValid());
    EXPECT_EQ(v.at(1).average(), 231.0);
    EXPECT_DOUBLE_EQ(v.at(2).value().toDouble(), 1.0);
    QVector<NxDataPoint> sized(3);
    sized[1] = p;
    EXPECT_EQ(sized.at(1).average(), 231.0);
    EXPECT_FALSE(sized.at(2).isValid());
}
