#pragma once

#include <QObject>

namespace NxConf {

// Transient and surge set-up.
class NxConfTransient : public QObject {
    Q_OBJECT
public:
    explicit NxConfTransient(QObject* parent = nullptr);
    ~NxConfTransient() override;

    NxConfTransient& operator=(NxConfTransient const& other);
};

} // namespace NxConf
