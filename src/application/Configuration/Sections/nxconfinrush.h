/*
 * Declares the inrush settings as a number with its unit plus two enum choices. The threshold is
 * stored as entered, and the float getThreshold derives amperes from it on each call. Setters
 * return a status code, so callers must check it to learn that a value was refused.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxmeasurementunit.h"

#include <QJsonObject>
#include <QObject>

#include <cstdint>

namespace NxConf {

// Inrush capture: the current(s) watched, the trigger threshold (value and unit) and the
// hysteresis of its end.
class NxConfInrush : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_THRESHOLD = 9999;

    explicit NxConfInrush(QObject* parent = nullptr);
    NxConfInrush(NxConfInrush const& other, QObject* parent);
    ~NxConfInrush() override;

    NxConfInrush& operator=(NxConfInrush const& other);
    bool operator==(NxConfInrush const& other) const;
    // Equality compares number and unit separately, so 1 A and 1000 mA are unequal.
    bool operator!=(NxConfInrush const& other) const { return !(*this == other); }

    NxCurrentFilter getCurrentFilter() const { return m_filter; }
    NxCurrentHysteresis getHysteresis() const { return m_hysteresis; }
    // In amperes.
    float getThreshold() const;
    // Gives the stored pair unconverted, in a form setThreshold takes back unchanged.
    void getThreshold(uint16_t& value, NxMeasurementUnit& unit) const;

    int setCurrentFilter(NxCurrentFilter filter);
    int setHysteresis(NxCurrentHysteresis hysteresis);
    int setThreshold(uint16_t value, NxMeasurementUnit unit);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newCurrentFilter(NxConf::NxCurrentFilter filter);
    // Carries number and unit together, as the number has no meaning alone.
    void newThreshold(unsigned short value, NxConf::NxMeasurementUnit unit);
    void newHysteresis(NxConf::NxCurrentHysteresis hysteresis);

private:
    NxCurrentFilter m_filter{CURRENT_FILTER_AN};
    uint16_t m_threshold = 5;
    NxMeasurementUnit m_unit{MEASUREMENT_UNIT_A};
    NxCurrentHysteresis m_hysteresis{CURRENT_HYSTERESIS_5};
};

} // namespace NxConf
