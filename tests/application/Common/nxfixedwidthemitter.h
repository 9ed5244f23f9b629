#pragma once

#include <QObject>
#include <cstdint>

// Declares its signal with a fixed-width type name, as the workers do.
class NxFixedWidthEmitter : public QObject {
    Q_OBJECT
signals:
    void value(uint16_t v);
};
