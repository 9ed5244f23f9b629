/*
 * Answers for the instrument's version texts and adjustment dates by asking NxDeviceInfoSource. A
 * date passes from a record entry through toTime() and isDefined() before it is formatted, so an
 * unreadable entry and an unset one both end as "unknown". The stored version list is filled by
 * assignment and is separate from what getVersion() returns.
 */
#include "Configuration/Sections/nxconfabout.h"

#include "Common/nxadvancedtimestamp.h"
#include "Configuration/nxdeviceinfosource.h"

#include <limits>

namespace NxConf {

namespace {
// Record keys are matched letter for letter, so their spelling must stay that of the record.
const QString KEY_ADJUSTMENT = QStringLiteral("AdjustementDate");
const QString KEY_NEXT_ADJUSTMENT = QStringLiteral("NextAdjustementDate");
const QString UNKNOWN = QStringLiteral("unknown");

// The time of an entry in whole UTC seconds; false when the entry is no such number.
bool toTime(QVariant const& entry, Nx::NxAdvancedTimeSpec& time)
{
    // The range is tested on the 64-bit number before the cast to unsigned; time is left untouched
    // when the entry is refused.
    bool ok = false;
    const qlonglong seconds = entry.toLongLong(&ok);
    // A count the time stamp cannot hold is not a date (rather than a wrapped one).
    if (!ok || seconds < 0 || seconds >= qlonglong(Nx::NxTimeSpec::INCOMPATIBLE_FIELD))
        return false;
    time = Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(seconds), 0u));
    return true;
}

bool isDefined(QVariant const& entry, Nx::NxAdvancedTimeSpec& time)
{
    // DEFAULT_TIME counts as no date, although it converts without error.
    return toTime(entry, time) && time.isValid() && !(time.toTimeSpec() == Nx::DEFAULT_TIME);
}
} // namespace

NxConfAbout::NxConfAbout(QObject* parent) : QObject(parent) {}

NxConfAbout::~NxConfAbout() = default;

NxConfAbout& NxConfAbout::operator=(NxConfAbout const& other)
{
    Q_UNUSED(other)
    m_versions = getVersion();
    return *this;
}

QVector<QString> NxConfAbout::getVersion() const
{
    return NxDeviceInfoSource::versions();
}

bool NxConfAbout::isNextAdjustmentDateDefined() const
{
    QMap<QString, QVariant> record;
    if (!NxDeviceInfoSource::adjustment(record) || !record.contains(KEY_NEXT_ADJUSTMENT))
        return false;
    Nx::NxAdvancedTimeSpec time;
    return isDefined(record.value(KEY_NEXT_ADJUSTMENT), time);
}

bool NxConfAbout::getAdjustmentDates(QVector<QString>& out, NxDateFormat format) const
{
    QMap<QString, QVariant> record;
    if (!NxDeviceInfoSource::adjustment(record)) {
        // Two entries keep the list in step with the two dates a caller expects. The list is
        // appended to, not cleared first.
        out << UNKNOWN << UNKNOWN;
        return false;
    }
    QString pattern = QStringLiteral("dd-MM-yyyy");
    if (format.value() == DATE_FORMAT_MDY)
        pattern = QStringLiteral("MM-dd-yyyy");
    else if (format.value() == DATE_FORMAT_YMD)
        pattern = QStringLiteral("yyyy-MM-dd");
    if (!record.contains(KEY_ADJUSTMENT) || !record.contains(KEY_NEXT_ADJUSTMENT))
        return false;
    // The order fixes the output: last adjustment first, next one second.
    for (const QString& key : {KEY_ADJUSTMENT, KEY_NEXT_ADJUSTMENT}) {
        Nx::NxAdvancedTimeSpec time;
        if (isDefined(record.value(key), time)) {
            time.setFormat(pattern);
            out << time.toString(QString(), false);
        } else {
            out << UNKNOWN;
        }
    }
    return true;
}

} // namespace NxConf
