#pragma once

#include <QObject>

namespace NxConf {

// Trend quick start.
class NxConfTrendQuickstart : public QObject {
    Q_OBJECT
public:
    explicit NxConfTrendQuickstart(QObject* parent = nullptr);
    ~NxConfTrendQuickstart() override;

    NxConfTrendQuickstart& operator=(NxConfTrendQuickstart const& other);
};

} // namespace NxConf
