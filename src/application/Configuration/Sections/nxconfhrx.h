#pragma once

#include <QObject>

namespace NxConf {

// Relay-service settings.
class NxConfHrx : public QObject {
    Q_OBJECT
public:
    explicit NxConfHrx(QObject* parent = nullptr);
    ~NxConfHrx() override;

    NxConfHrx& operator=(NxConfHrx const& other);
};

} // namespace NxConf
