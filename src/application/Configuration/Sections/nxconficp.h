#pragma once

#include <QObject>

namespace NxConf {

// Campaign-type marker settings.
class NxConfIcp : public QObject {
    Q_OBJECT
public:
    explicit NxConfIcp(QObject* parent = nullptr);
    ~NxConfIcp() override;

    NxConfIcp& operator=(NxConfIcp const& other);
};

} // namespace NxConf
