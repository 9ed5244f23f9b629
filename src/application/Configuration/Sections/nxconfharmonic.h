#pragma once

#include <QObject>

namespace NxConf {

// Harmonic settings.
class NxConfHarmonic : public QObject {
    Q_OBJECT
public:
    explicit NxConfHarmonic(QObject* parent = nullptr);
    ~NxConfHarmonic() override;

    NxConfHarmonic& operator=(NxConfHarmonic const& other);
};

} // namespace NxConf
