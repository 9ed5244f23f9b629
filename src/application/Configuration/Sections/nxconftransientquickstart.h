#pragma once

#include <QObject>

namespace NxConf {

// Transient quick start.
class NxConfTransientQuickStart : public QObject {
    Q_OBJECT
public:
    explicit NxConfTransientQuickStart(QObject* parent = nullptr);
    ~NxConfTransientQuickStart() override;

    NxConfTransientQuickStart& operator=(NxConfTransientQuickStart const& other);
};

} // namespace NxConf
