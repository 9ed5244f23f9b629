#pragma once

#include <QObject>

// Translation context of the measurement texts (quantity names, channel and filter labels).
class NxMeasurement : public QObject {
    Q_OBJECT
public:
    explicit NxMeasurement(QObject* parent = nullptr);
};
