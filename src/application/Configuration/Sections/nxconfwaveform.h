#pragma once

#include <QObject>

namespace NxConf {

// Waveform calculation settings.
class NxConfWaveform : public QObject {
    Q_OBJECT
public:
    explicit NxConfWaveform(QObject* parent = nullptr);
    ~NxConfWaveform() override;

    NxConfWaveform& operator=(NxConfWaveform const& other);
};

} // namespace NxConf
