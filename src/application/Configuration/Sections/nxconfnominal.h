#pragma once

#include <QObject>

namespace NxConf {

// Nominal values of the network.
class NxConfNominal : public QObject {
    Q_OBJECT
public:
    explicit NxConfNominal(QObject* parent = nullptr);
    ~NxConfNominal() override;

    NxConfNominal& operator=(NxConfNominal const& other);
};

} // namespace NxConf
