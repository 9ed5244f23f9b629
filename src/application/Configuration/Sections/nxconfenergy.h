#pragma once

#include <QObject>

namespace NxConf {

// Energy and tariff settings.
class NxConfEnergy : public QObject {
    Q_OBJECT
public:
    explicit NxConfEnergy(QObject* parent = nullptr);
    ~NxConfEnergy() override;

    NxConfEnergy& operator=(NxConfEnergy const& other);
};

} // namespace NxConf
