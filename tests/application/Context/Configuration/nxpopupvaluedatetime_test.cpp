#include "Context/Configuration/nxpopupvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace NxCtx;

namespace nxpopupvaluedatetime_test {

QString fieldText(NxPopUpValue const& value)
{
    QString text;
    for (QString const& field : value.value())
        text += field;
    return text;
}

using DateStep = std::function<void(NxPopUpValue&)>;

DateStep at(unsigned short column)
{
    return [column](NxPopUpValue& v) { v.setSelectedColumn(column); };
}

const DateStep up = [](NxPopUpValue& v) { v.increase(); };
const DateStep down = [](NxPopUpValue& v) { v.decrease(); };

DateStep times(int n, DateStep step)
{
    return [n, step](NxPopUpValue& v) {
        for (int i = 0; i < n; ++i)
            step(v);
    };
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(NxPopUpValueDateTime, LoadsTheFieldsInEachLayout)
{
    NxPopUpValue value;
    value.setSelectedColumn(1);
    value.setDateTime(utc(2024, 5, 31, 13, 7, 45), NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_24H);
    EXPECT_EQ(value.kind(), POPUP_KIND_DATE_TIME);
    EXPECT_EQ(value.value(), (QVector<QString>{"31", "/", "05", "/", "24", "-", "13", ":", "07"}))
        << "seconds are dropped";
    EXPECT_EQ(value.editableValue(), (QVector<bool>{true, false, true, false, true, false, true, false, true}));
    EXPECT_EQ(value.selectedColumn(), 1);

    value.setDateTime(utc(2024, 5, 31, 13, 7), NxConf::DATE_FORMAT_MDY, NxConf::TIME_FORMAT_AM_PM);
    EXPECT_EQ(fieldText(value), QStringLiteral("05/31/24-01:07pm"));
    EXPECT_EQ(value.value().size(), 10);
    EXPECT_FALSE(value.editableValue().at(9)) << "the half day is never edited";

    value.setDateTime(utc(2024, 5, 31, 0, 5), NxConf::DATE_FORMAT_YMD, NxConf::TIME_FORMAT_AM_PM);
    EXPECT_EQ(fieldText(value), QStringLiteral("24/05/31-12:05am"));
    value.setDateTime(utc(2024, 5, 31, 0, 5), NxConf::DateFormat(7), NxConf::TIME_FORMAT_NONE);
    EXPECT_EQ(fieldText(value), QStringLiteral("24/05/31-00:05")) << "an unknown layout acts as year first";

    // Formatted in its own zone: a local 23:30 stays 23:30.
    value.setDateTime(QDateTime(QDate(2024, 1, 1), QTime(23, 30), Qt::OffsetFromUTC, 3600), NxConf::DATE_FORMAT_DMY,
                      NxConf::TIME_FORMAT_24H);
    EXPECT_EQ(fieldText(value), QStringLiteral("01/01/24-23:30"));
}

// One edit per row: loaded, then the keys; the fields and what getDateTime reads back.
TEST(NxPopUpValueDateTime, StepsKeepTheDateValid)
{
    struct Case {
        const char* what;
        QDateTime loaded;
        NxConf::DateFormat date;
        NxConf::TimeFormat time;
        std::vector<DateStep> steps;
        const char* fields;
        QDateTime read;
    } const cases[] = {
        {"month up resets a day missing in February",
         utc(2024, 1, 31, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(3), up},
         "01/02/24-10:00",
         utc(2024, 2, 1, 10, 0)},
        {"year up from a leap day",
         utc(2024, 2, 29, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(5), up},
         "01/02/25-10:00",
         utc(2025, 2, 1, 10, 0)},
        {"day down from the first: last of the month",
         utc(2025, 3, 1, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {down},
         "31/03/25-10:00",
         utc(2025, 3, 31, 10, 0)},
        {"day down from the first of April",
         utc(2025, 4, 1, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {down},
         "30/04/25-10:00",
         utc(2025, 4, 30, 10, 0)},
        {"2000 is a leap year",
         utc(2000, 2, 28, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {up},
         "29/02/00-10:00",
         utc(2000, 2, 29, 10, 0)},
        {"past the leap day",
         utc(2000, 2, 28, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {up, up},
         "01/02/00-10:00",
         utc(2000, 2, 1, 10, 0)},
        {"day down in a leap February",
         utc(2024, 3, 1, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(3), down, at(1), down},
         "29/02/24-10:00",
         utc(2024, 2, 29, 10, 0)},
        {"year 99 up",
         utc(2099, 6, 15, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(5), up},
         "15/06/00-10:00",
         utc(2000, 6, 15, 10, 0)},
        {"year 00 down",
         utc(2000, 6, 15, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(5), down},
         "15/06/99-10:00",
         utc(2099, 6, 15, 10, 0)},
        {"month 12 up, month 1 down",
         utc(2024, 12, 15, 10, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(3), up, down, down},
         "15/11/24-10:00",
         utc(2024, 11, 15, 10, 0)},
        {"month first: column 1 is the month",
         utc(2024, 1, 31, 10, 0),
         NxConf::DATE_FORMAT_MDY,
         NxConf::TIME_FORMAT_24H,
         {up},
         "02/01/24-10:00",
         utc(2024, 2, 1, 10, 0)},
        {"year first: column 5 is the day",
         utc(2024, 5, 31, 10, 0),
         NxConf::DATE_FORMAT_YMD,
         NxConf::TIME_FORMAT_24H,
         {at(5), up},
         "24/05/01-10:00",
         utc(2024, 5, 1, 10, 0)},
        {"year first: column 1 is the year",
         utc(2024, 2, 29, 10, 0),
         NxConf::DATE_FORMAT_YMD,
         NxConf::TIME_FORMAT_24H,
         {down},
         "23/02/01-10:00",
         utc(2023, 2, 1, 10, 0)},
        {"11:30 am up",
         utc(2024, 5, 1, 11, 30),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(7), up},
         "01/05/24-12:30pm",
         utc(2024, 5, 1, 12, 30)},
        {"12:30 pm up",
         utc(2024, 5, 1, 12, 30),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(7), up},
         "01/05/24-01:30pm",
         utc(2024, 5, 1, 13, 30)},
        {"12:05 am down: the half day toggles, not the date",
         utc(2024, 5, 1, 0, 5),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(7), down},
         "01/05/24-11:05pm",
         utc(2024, 5, 1, 23, 5)},
        {"01:00 pm down",
         utc(2024, 5, 1, 13, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(7), down},
         "01/05/24-12:00pm",
         utc(2024, 5, 1, 12, 0)},
        {"12:05 am reads 00:05",
         utc(2024, 5, 1, 0, 5),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {},
         "01/05/24-12:05am",
         utc(2024, 5, 1, 0, 5)},
        {"twelve steps up come round",
         utc(2024, 5, 1, 3, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(7), times(12, up)},
         "01/05/24-03:00pm",
         utc(2024, 5, 1, 15, 0)},
        {"23 up gives 0",
         utc(2024, 5, 1, 23, 10),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(7), up},
         "01/05/24-00:10",
         utc(2024, 5, 1, 0, 10)},
        {"0 down gives 23",
         utc(2024, 5, 1, 0, 10),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(7), down},
         "01/05/24-23:10",
         utc(2024, 5, 1, 23, 10)},
        {"23:59 minute up: no carry",
         utc(2024, 5, 1, 23, 59),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(9), up},
         "01/05/24-23:00",
         utc(2024, 5, 1, 23, 0)},
        {"minute 0 down",
         utc(2024, 5, 1, 8, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_24H,
         {at(9), down},
         "01/05/24-08:59",
         utc(2024, 5, 1, 8, 59)},
        {"separators do nothing",
         utc(2024, 5, 1, 8, 0),
         NxConf::DATE_FORMAT_DMY,
         NxConf::TIME_FORMAT_AM_PM,
         {at(2), up, at(6), down, at(10), up},
         "01/05/24-08:00am",
         utc(2024, 5, 1, 8, 0)},
    };
    for (Case const& c : cases) {
        NxPopUpValue value;
        value.setDateTime(c.loaded, c.date, c.time);
        for (DateStep const& step : c.steps)
            step(value);
        EXPECT_EQ(fieldText(value), QString::fromUtf8(c.fields)) << c.what;
        const QDateTime read = value.getDateTime();
        EXPECT_EQ(read, c.read) << c.what;
        EXPECT_EQ(read.timeSpec(), Qt::UTC) << c.what;
    }
}

TEST(NxPopUpValueDateTime, CursorVisitsDateHourAndMinute)
{
    NxPopUpValue value;
    value.setDateTime(utc(2024, 5, 1, 8, 0), NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_AM_PM);
    std::vector<unsigned short> visited;
    for (int i = 0; i < 6; ++i) {
        value.selectNext();
        visited.push_back(value.selectedColumn());
    }
    EXPECT_EQ(visited, (std::vector<unsigned short>{3, 5, 7, 9, 1, 3}));
}

TEST(NxPopUpValueDateTime, CalendarStepsChangeTheirArguments)
{
    NxPopUpValue value;
    unsigned int day = 31, month = 12, year = 99;
    value.increaseDay(day, month, year);
    EXPECT_EQ(day, 1u);
    EXPECT_EQ(month, 12u) << "the day step never carries into the month";
    value.decreaseDay(day, month, year);
    EXPECT_EQ(day, 31u);
    value.increaseMonth(day, month, year);
    EXPECT_EQ(month, 1u);
    value.decreaseMonth(day, month, year);
    EXPECT_EQ(month, 12u);
    day = 29, month = 2, year = 4;
    value.decreaseYear(day, month, year);
    EXPECT_EQ(year, 3u);
    EXPECT_EQ(day, 1u);
    day = 30, month = 3;
    value.decreaseMonth(day, month, year);
    EXPECT_EQ(day, 1u) << "30 February does not exist";
}

TEST(NxPopUpValueIPv4, LoadsTheOctetsAsThreeDigits)
{
    struct Case {
        const char* address;
        const char* fields;
    } const cases[] = {
        {"192.168.1.10", "192.168.001.010"}, {"1.2.x", "001.002.000.000"},     {"", "000.000.000.000"},
        {"10.0.0.1.7", "010.000.000.001"},   {"300.1.2.3", "000.001.002.003"}, {"1234.-1.2.3", "000.000.002.003"},
    };
    for (Case const& c : cases) {
        NxPopUpValue value;
        value.setIPv4Adr(QString::fromUtf8(c.address));
        EXPECT_EQ(value.kind(), POPUP_KIND_IPV4_ADDRESS) << c.address;
        ASSERT_EQ(value.value().size(), 15) << c.address;
        EXPECT_EQ(fieldText(value), QString::fromUtf8(c.fields)) << c.address;
        for (int column = 1; column <= 15; ++column)
            EXPECT_EQ(value.editableValue().at(column - 1), column % 4 != 0) << c.address << " column " << column;
        EXPECT_EQ(value.selectedColumn(), 1);
    }
}

TEST(NxPopUpValueIPv4, OctetStepsStopAtTheBoundsThenWrap)
{
    struct Case {
        const char* what;
        const char* loaded;
        std::vector<DateStep> steps;
        const char* fields;
        const char* read;
    } const cases[] = {
        {"column 14 up", "192.168.1.10", {at(14), up}, "192.168.001.020", "192.168.1.20"},
        {"column 5 up at 168: to 255", "192.168.1.10", {at(5), up}, "192.255.001.010", "192.255.1.10"},
        {"column 7 up at 255: to 0", "192.255.1.10", {at(7), up}, "192.000.001.010", "192.0.1.10"},
        {"column 13 down at 10: to 0", "192.168.1.10", {at(13), down}, "192.168.001.000", "192.168.1.0"},
        {"column 13 down at 0: to 255", "192.168.1.0", {at(13), down}, "192.168.001.255", "192.168.1.255"},
        {"column 2 down", "192.168.1.10", {at(2), down}, "182.168.001.010", "182.168.1.10"},
        {"column 3 down at 1", "1.0.0.0", {at(3), down}, "000.000.000.000", "0.0.0.0"},
        {"column 1 up at 100", "100.0.0.0", {up}, "200.000.000.000", "200.0.0.0"},
        {"column 1 up at 200", "200.0.0.0", {up}, "255.000.000.000", "255.0.0.0"},
        {"dots do nothing", "1.2.3.4", {at(4), up, at(8), down, at(12), up}, "001.002.003.004", "1.2.3.4"},
        {"010.000.000.001 reads without zeros", "10.0.0.1", {}, "010.000.000.001", "10.0.0.1"},
    };
    for (Case const& c : cases) {
        NxPopUpValue value;
        value.setIPv4Adr(QString::fromUtf8(c.loaded));
        for (DateStep const& step : c.steps)
            step(value);
        EXPECT_EQ(fieldText(value), QString::fromUtf8(c.fields)) << c.what;
        EXPECT_EQ(value.getIPv4Addr(), QString::fromUtf8(c.read)) << c.what;
    }
}

TEST(NxPopUpValueIPv4, CursorSkipsTheDots)
{
    NxPopUpValue value;
    value.setIPv4Adr(QStringLiteral("1.2.3.4"));
    value.setSelectedColumn(3);
    value.selectNext();
    EXPECT_EQ(value.selectedColumn(), 5);
    value.setSelectedColumn(15);
    value.selectNext();
    EXPECT_EQ(value.selectedColumn(), 1);
    value.selectPrevious();
    EXPECT_EQ(value.selectedColumn(), 15);
}

} // namespace nxpopupvaluedatetime_test
