#pragma once

#include <QObject>

namespace NxConf {

// Root of the whole configuration, reached only through Nx::NxLocatorMt.
class NxConfiguration : public QObject {
    Q_OBJECT
public:
    explicit NxConfiguration(QObject* parent = nullptr) : QObject(parent) {}
    ~NxConfiguration() override = default;
};

} // namespace NxConf
