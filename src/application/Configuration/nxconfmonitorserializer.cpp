/*
 * Turns four sections of a configuration into one JSON document and back. Writing asks each
 * section to fill its own object, while reading is done in two passes: scratch sections try the
 * whole document first, and the target is touched only once all of them have accepted it.
 */
#include "nxconfmonitorserializer.h"

#include "nxconfigurationwithoutmonitormgnt.h"

namespace NxConf {

// Sections are fetched with false, so saving a profile does not mark it as changed. Other keys
// already in json are left in place.
void NxConfMonitorSerializer::write(NxConfigurationWithoutMonitorMgnt* conf, QJsonObject& json) const
{
    QJsonObject alarm;
    conf->alarm(false)->write(alarm);
    json.insert(QStringLiteral("AlarmConfiguration"), alarm);
    QJsonObject transient;
    conf->transient(false)->write(transient);
    json.insert(QStringLiteral("TransientAndSurgeConfiguration"), transient);
    QJsonObject trend;
    conf->trend(0, false)->write(trend);
    // Set-up 0 is stored one level deeper, under a name that counts from 1.
    json.insert(QStringLiteral("TrendConfiguration"), QJsonObject{{QStringLiteral("TrendConfiguration1"), trend}});
    QJsonObject extra;
    conf->monitorExtra(false)->write(extra);
    json.insert(QStringLiteral("MonitorExtraParameters"), extra);
}

int NxConfMonitorSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* target, bool) const
{
    // An absent key yields an undefined value, which is not an object either, so both cases end in
    // 1. The output is written only on success.
    auto object = [&json](const char* key, QJsonObject& out) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (!v.isObject())
            return 1;
        out = v.toObject();
        return 0;
    };
    QJsonObject doc;
    NxConfAlarm alarm;
    if (object("AlarmConfiguration", doc) != 0)
        return 1;
    int rc = alarm.read(doc);
    if (rc != 0)
        return rc;
    NxConfTransient transient;
    if (object("TransientAndSurgeConfiguration", doc) != 0)
        return 1;
    if ((rc = transient.read(doc)) != 0)
        return rc;
    NxConfTrend trend;
    if (object("TrendConfiguration", doc) != 0)
        return 1;
    // Kept apart from doc, which the next section overwrites, because the second pass needs it
    // again.
    QJsonObject trend1;
    if (!doc.value(QStringLiteral("TrendConfiguration1")).isObject())
        return 1;
    trend1 = doc.value(QStringLiteral("TrendConfiguration1")).toObject();
    if ((rc = trend.read(trend1)) != 0)
        return rc;
    NxConfMonitorExtra extra;
    if (object("MonitorExtraParameters", doc) != 0)
        return 1;
    if ((rc = extra.read(doc)) != 0)
        return rc;
    // Every section was read: the same documents now go into the target, where each
    // read copies every field (the transient's inactive voltage family included).
    target->alarm(true)->read(json.value(QStringLiteral("AlarmConfiguration")).toObject());
    // The results are not looked at in this pass, as the scratch sections have accepted these same
    // objects. Passing true marks each section.
    target->transient(true)->read(json.value(QStringLiteral("TransientAndSurgeConfiguration")).toObject());
    target->trend(0, true)->read(trend1);
    target->monitorExtra(true)->read(json.value(QStringLiteral("MonitorExtraParameters")).toObject());
    return 0;
}

} // namespace NxConf
