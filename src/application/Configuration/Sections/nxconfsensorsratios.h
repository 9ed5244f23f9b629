#pragma once

#include <QObject>

namespace NxConf {

// Current sensors and ratios.
class NxConfSensorsRatios : public QObject {
    Q_OBJECT
public:
    explicit NxConfSensorsRatios(QObject* parent = nullptr);
    ~NxConfSensorsRatios() override;

    NxConfSensorsRatios& operator=(NxConfSensorsRatios const& other);
};

} // namespace NxConf
