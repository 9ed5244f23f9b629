#pragma once

#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxdurationunit.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Checks and document pieces shared by the quick-start sections.
class NxQuickstartJson {
public:
    static constexpr int MAX_DURATION = 99;

    static bool isDuration(int duration) { return duration >= 1 && duration <= MAX_DURATION; }
    static bool isDurationUnit(NxDurationUnit const& unit);
    static bool isPeriod(NxAggregationPeriod const& period);
    // 1 to 8 of A-Z, 0-9, "_", "&", "-".
    static bool isCampaignName(QString const& name);
    // 1 to 12 of a-z, A-Z, 0-9, "_", "&", "-".
    static bool isProfileName(QString const& name);

    // Keys missing give 1, keys that are not objects 4 (1 when missingIfNotObject).
    static int requireObjects(QJsonObject const& json, std::initializer_list<const char*> keys,
                              bool missingIfNotObject = false);
    // The "Value" of key when it is a number / a text; false otherwise.
    static bool number(QJsonObject const& json, const char* key, double& out);
    static bool text(QJsonObject const& json, const char* key, QString& out);
    // A whole number in first..last, or nothing: 300 is not 44.
    static bool inRange(double number, int first, int last);
    // The unit value 1..5 of a plain unit text; 0 when none matches.
    static int unitOfText(QString const& text);

    // The steps shared by the sections with a count: "Duration", "DurationUnit", "MaxCount"
    // and "Name" through the section's setters. With inrushRules a key that is not an object
    // counts as missing and an unknown unit text as a wrong value type.
    template <typename Duration, typename Unit, typename Count, typename Name>
    static int readCounted(QJsonObject const& json, int maxCount, bool inrushRules, Duration&& setDuration,
                           Unit&& setUnit, Count&& setCount, Name&& setName)
    {
        int rc = requireObjects(json, {"Duration", "DurationUnit", "MaxCount", "Name"}, inrushRules);
        if (rc != 0)
            return rc;
        double n = 0;
        if (!number(json, "Duration", n))
            return 4;
        if (!inRange(n, 1, MAX_DURATION))
            return 2;
        if ((rc = setDuration(uint8_t(n))) != 0)
            return rc;
        QString t;
        if (!text(json, "DurationUnit", t))
            return 4;
        const int unit = unitOfText(t);
        if (!unit)
            return inrushRules ? 4 : 2;
        if ((rc = setUnit(NxDurationUnit(DurationUnit(unit)))) != 0)
            return rc;
        if (!number(json, "MaxCount", n))
            return 4;
        if (!inRange(n, 1, maxCount))
            return 2;
        if ((rc = setCount(uint16_t(n))) != 0)
            return rc;
        if (!text(json, "Name", t))
            return 4;
        return setName(t);
    }

    static void writeDuration(QJsonObject& json, uint8_t duration);
    static void writeDurationUnit(QJsonObject& json, NxDurationUnit const& unit);
    static void writeCount(QJsonObject& json, uint16_t count, int maximum);
    static void writeName(QJsonObject& json, QString const& name);
    static void writeProfileName(QJsonObject& json, QString const& name);
    static void writeSetup(QJsonObject& json, uint8_t setup);
    static void writePeriod(QJsonObject& json, NxAggregationPeriod const& period);
};

} // namespace NxConf
