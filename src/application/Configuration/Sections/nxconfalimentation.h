#pragma once

#include <QObject>

namespace NxConf {

// Power supply settings.
class NxConfAlimentation : public QObject {
    Q_OBJECT
public:
    explicit NxConfAlimentation(QObject* parent = nullptr);
    ~NxConfAlimentation() override;

    NxConfAlimentation& operator=(NxConfAlimentation const& other);
};

} // namespace NxConf
