#pragma once

#include <QObject>

namespace NxConf {

// Motor name plate.
class NxConfMotor : public QObject {
    Q_OBJECT
public:
    explicit NxConfMotor(QObject* parent = nullptr);
    ~NxConfMotor() override;

    NxConfMotor& operator=(NxConfMotor const& other);
};

} // namespace NxConf
