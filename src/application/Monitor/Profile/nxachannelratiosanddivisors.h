#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// The current sensor of one current channel as a campaign recorded it: kind and state of
// the sensor, inversion, the programmable ratio and the KH70 and flexible-sensor ranges.
class NxAChannelRatiosAndDivisors {
public:
    NxAChannelRatiosAndDivisors();
    NxAChannelRatiosAndDivisors(NxAChannelRatiosAndDivisors const&) = default;
    NxAChannelRatiosAndDivisors& operator=(NxAChannelRatiosAndDivisors const&) = default;
    virtual ~NxAChannelRatiosAndDivisors() = default;

    virtual void Init();

    // Sensor type and status are not compared.
    bool operator==(NxAChannelRatiosAndDivisors const& o) const;
    bool operator!=(NxAChannelRatiosAndDivisors const& o) const { return !(*this == o); }

    // Primary within 1 to 60,000, secondary 1, 2 or 5 (else 5), each correction logged.
    void SetToCorrectValues();
    // The channel's object of plain values, each clamped to its range.
    void LoadFromJSON(QJsonObject const& channel);

    quint8 sensorType;
    bool sensorInversion;
    quint32 ratioPrimary;
    quint32 ratioSecondary;
    // 1 = 10 mV/A, 2 the other setting.
    quint8 kh70Transducer;
    // 1 to 3.
    quint8 flexRange;
    // 1 to 5, 3 a recognised sensor.
    quint8 sensorStatus;
};

} // namespace NxMonit
