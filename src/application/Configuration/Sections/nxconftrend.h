#pragma once

#include <QObject>

namespace NxConf {

// One trend set-up.
class NxConfTrend : public QObject {
    Q_OBJECT
public:
    explicit NxConfTrend(QObject* parent = nullptr);
    ~NxConfTrend() override;

    NxConfTrend& operator=(NxConfTrend const& other);
};

} // namespace NxConf
