#pragma once

#include "Common/nxobjectserializer.h"

#include <QObject>

namespace NxConf {

// Detection threshold and hysteresis of one flagged voltage disturbance, in percent
// of the nominal voltage. Any value is accepted.
class NxConfDisturbance : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfDisturbance(QObject* parent = nullptr, float threshold = 0.0f, float hysteresis = 0.0f);
    ~NxConfDisturbance() override;

    NxConfDisturbance& operator=(NxConfDisturbance const& other);

    float threshold() const { return m_threshold; }
    float hysteresis() const { return m_hysteresis; }
    int setThreshold(float percent);
    int setHysteresis(float percent);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newThreshold(float percent);
    void newHysteresis(float percent);

private:
    float m_threshold;
    float m_hysteresis;
};

} // namespace NxConf
