#pragma once

#include <QObject>

namespace NxConf {

// Channel colours and night mode.
class NxConfColors : public QObject {
    Q_OBJECT
public:
    explicit NxConfColors(QObject* parent = nullptr);
    ~NxConfColors() override;

    NxConfColors& operator=(NxConfColors const& other);
};

} // namespace NxConf
