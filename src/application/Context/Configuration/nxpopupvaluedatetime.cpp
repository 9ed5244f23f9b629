#include "Context/Configuration/nxpopupvalue.h"

#include <QDate>
#include <QStringList>
#include <QTime>

// Date-time and IPv4 values: a date and time to the minute in the instrument's layouts, and a
// dotted address edited digit by digit.

namespace NxCtx {

namespace {

// Columns of the date-time fields.
constexpr int tc_c_firstDatePart = 1;
constexpr int tc_c_secondDatePart = 3;
constexpr int tc_c_thirdDatePart = 5;
constexpr int tc_c_hourColumn = 7;
constexpr int tc_c_minuteColumn = 9;
constexpr int tc_c_halfDayColumn = 10;

const QString tc_c_am = QStringLiteral("am");
const QString tc_c_pm = QStringLiteral("pm");

bool isValidDay(unsigned int day, unsigned int month, unsigned int year)
{
    return QDate::isValid(int(2000 + year), int(month), int(day));
}

// A day that does not exist in the new month or year becomes the first.
void keepDayValid(unsigned int& day, unsigned int month, unsigned int year)
{
    if (!isValidDay(day, month, year))
        day = 1;
}

QString twoDigits(unsigned int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

// Where day, month and year sit among the three date parts of a layout (0-based).
struct DateLayout {
    int day;
    int month;
    int year;
};

DateLayout dateLayout(NxConf::NxDateFormat format)
{
    switch (format.value()) {
    case NxConf::DATE_FORMAT_DMY:
        return {0, 1, 2};
    case NxConf::DATE_FORMAT_MDY:
        return {1, 0, 2};
    default:
        return {2, 1, 0};
    }
}

// An octet as written by hand: anything that is not a number from 0 to 255 reads 0, so the
// address always fills its fifteen fields.
unsigned int octetOf(QString const& section)
{
    bool ok = false;
    const unsigned int number = section.trimmed().toUInt(&ok);
    return ok && number <= 255 ? number : 0;
}

} // namespace

unsigned int NxPopUpValue::digitsAt(int from, int to) const
{
    unsigned int number = 0;
    for (int c = from; c <= to; ++c) {
        const int digit =
            c >= 1 && c <= m_fields.size() && !m_fields.at(c - 1).isEmpty() ? m_fields.at(c - 1).at(0).digitValue() : 0;
        number = number * 10 + unsigned(digit < 0 ? 0 : digit);
    }
    return number;
}

void NxPopUpValue::writeDigits(int from, int to, unsigned int number)
{
    for (int c = to; c >= from; --c) {
        replace(static_cast<unsigned short>(c), QString::number(number % 10), true);
        number /= 10;
    }
}

void NxPopUpValue::setDateTime(QDateTime const& dateTime, NxConf::NxDateFormat dateFormat,
                               NxConf::NxTimeFormat timeFormat)
{
    m_kind = POPUP_KIND_DATE_TIME;
    clear();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const QString pattern = dateFormat == NxConf::DATE_FORMAT_DMY   ? QStringLiteral("dd/MM/yy")
                            : dateFormat == NxConf::DATE_FORMAT_MDY ? QStringLiteral("MM/dd/yy")
                                                                    : QStringLiteral("yy/MM/dd");
    const QString dateText = date.toString(pattern);
    append(dateText.mid(0, 2), true);
    append(dateText.mid(2, 1), false);
    append(dateText.mid(3, 2), true);
    append(dateText.mid(5, 1), false);
    append(dateText.mid(6, 2), true);
    append(QStringLiteral("-"), false);
    const int hour = time.hour();
    if (timeFormat == NxConf::TIME_FORMAT_AM_PM) {
        // Built by hand so that the half-day marker never follows a locale.
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        append(twoDigits(unsigned(hour12)), true);
        append(QStringLiteral(":"), false);
        append(twoDigits(unsigned(time.minute())), true);
        append(hour < 12 ? tc_c_am : tc_c_pm, false);
    } else {
        append(twoDigits(unsigned(hour)), true);
        append(QStringLiteral(":"), false);
        append(twoDigits(unsigned(time.minute())), true);
    }
    m_dateFormat = dateFormat;
    m_timeFormat = timeFormat;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

QDateTime NxPopUpValue::getDateTime() const
{
    const DateLayout layout = dateLayout(m_dateFormat);
    const auto part = [this](int column) { return m_fields.value(column - 1).toInt(); };
    const int values[3] = {part(tc_c_firstDatePart), part(tc_c_secondDatePart), part(tc_c_thirdDatePart)};
    const QDate date(2000 + values[layout.year], values[layout.month], values[layout.day]);
    int hour = part(tc_c_hourColumn);
    if (m_timeFormat == NxConf::TIME_FORMAT_AM_PM) {
        if (m_fields.value(tc_c_halfDayColumn - 1) == tc_c_pm)
            hour = hour == 12 ? 12 : hour + 12;
        else if (hour == 12)
            hour = 0;
    }
    return QDateTime(date, QTime(hour, part(tc_c_minuteColumn), 0, 0), Qt::UTC);
}

void NxPopUpValue::increaseDay(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    day = isValidDay(day + 1, month, year) ? day + 1 : 1;
}

void NxPopUpValue::decreaseDay(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    if (day > 1 && isValidDay(day - 1, month, year)) {
        --day;
        return;
    }
    for (unsigned int last : {31u, 30u, 29u, 28u}) {
        if (isValidDay(last, month, year)) {
            day = last;
            return;
        }
    }
}

void NxPopUpValue::increaseMonth(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    month = month >= 12 ? 1 : month + 1;
    keepDayValid(day, month, year);
}

void NxPopUpValue::decreaseMonth(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    month = month <= 1 ? 12 : month - 1;
    keepDayValid(day, month, year);
}

void NxPopUpValue::increaseYear(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    year = year >= 99 ? 0 : year + 1;
    keepDayValid(day, month, year);
}

void NxPopUpValue::decreaseYear(unsigned int& day, unsigned int& month, unsigned int& year) const
{
    year = year == 0 || year > 99 ? 99 : year - 1;
    keepDayValid(day, month, year);
}

void NxPopUpValue::increaseDateTime()
{
    stepDateTime(true);
}

void NxPopUpValue::decreaseDateTime()
{
    stepDateTime(false);
}

void NxPopUpValue::stepDateTime(bool up)
{
    const auto part = [this](int column) { return m_fields.value(column - 1).toUInt(); };
    const int column = m_selectedColumn;
    if (column == tc_c_firstDatePart || column == tc_c_secondDatePart || column == tc_c_thirdDatePart) {
        const DateLayout layout = dateLayout(m_dateFormat);
        unsigned int values[3] = {part(tc_c_firstDatePart), part(tc_c_secondDatePart), part(tc_c_thirdDatePart)};
        unsigned int& day = values[layout.day];
        unsigned int& month = values[layout.month];
        unsigned int& year = values[layout.year];
        const int index = (column - 1) / 2;
        if (index == layout.day)
            up ? increaseDay(day, month, year) : decreaseDay(day, month, year);
        else if (index == layout.month)
            up ? increaseMonth(day, month, year) : decreaseMonth(day, month, year);
        else
            up ? increaseYear(day, month, year) : decreaseYear(day, month, year);
        replace(tc_c_firstDatePart, twoDigits(values[0]), true);
        replace(tc_c_secondDatePart, twoDigits(values[1]), true);
        replace(tc_c_thirdDatePart, twoDigits(values[2]), true);
        return;
    }
    if (column == tc_c_hourColumn) {
        unsigned int hour = part(tc_c_hourColumn);
        if (m_timeFormat == NxConf::TIME_FORMAT_AM_PM) {
            const auto toggleHalfDay = [this] {
                const bool pm = m_fields.value(tc_c_halfDayColumn - 1) == tc_c_pm;
                replace(tc_c_halfDayColumn, pm ? tc_c_am : tc_c_pm, false);
            };
            if (up) {
                if (hour == 11) {
                    hour = 12;
                    toggleHalfDay();
                } else {
                    hour = hour >= 12 ? 1 : hour + 1;
                }
            } else {
                if (hour == 12) {
                    hour = 11;
                    toggleHalfDay();
                } else {
                    hour = hour <= 1 ? 12 : hour - 1;
                }
            }
        } else if (up) {
            hour = hour >= 23 ? 0 : hour + 1;
        } else {
            hour = hour == 0 || hour > 23 ? 23 : hour - 1;
        }
        replace(tc_c_hourColumn, twoDigits(hour), true);
        return;
    }
    if (column == tc_c_minuteColumn) {
        unsigned int minute = part(tc_c_minuteColumn);
        if (up)
            minute = minute >= 59 ? 0 : minute + 1;
        else
            minute = minute == 0 || minute > 59 ? 59 : minute - 1;
        replace(tc_c_minuteColumn, twoDigits(minute), true);
    }
}

void NxPopUpValue::setIPv4Adr(QString const& address)
{
    m_kind = POPUP_KIND_IPV4_ADDRESS;
    clear();
    const QStringList sections = address.split(QChar('.'));
    unsigned int octets[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < sections.size(); ++i)
        octets[i] = octetOf(sections.at(i));
    const QString text = QStringLiteral("%1.%2.%3.%4")
                             .arg(octets[0], 3, 10, QChar('0'))
                             .arg(octets[1], 3, 10, QChar('0'))
                             .arg(octets[2], 3, 10, QChar('0'))
                             .arg(octets[3], 3, 10, QChar('0'));
    for (QChar c : text)
        append(QString(c), c != QChar('.'));
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

QString NxPopUpValue::getIPv4Addr() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(digitsAt(1, 3))
        .arg(digitsAt(5, 7))
        .arg(digitsAt(9, 11))
        .arg(digitsAt(13, 15));
}

void NxPopUpValue::increaseIPv4Addr()
{
    stepIPv4Addr(true);
}

void NxPopUpValue::decreaseIPv4Addr()
{
    stepIPv4Addr(false);
}

void NxPopUpValue::stepIPv4Addr(bool up)
{
    const int column = m_selectedColumn;
    if (column < 1 || column > 15 || column % 4 == 0)
        return;
    const int first = (column - 1) / 4 * 4 + 1;
    const unsigned int step = column - first == 0 ? 100 : column - first == 1 ? 10 : 1;
    unsigned int octet = digitsAt(first, first + 2);
    if (up) {
        if (octet == 255)
            octet = 0;
        else
            octet = octet < 255 - step ? octet + step : 255;
    } else {
        if (octet == 0)
            octet = 255;
        else
            octet = step < octet ? octet - step : 0;
    }
    writeDigits(first, first + 2, octet);
}

} // namespace NxCtx
