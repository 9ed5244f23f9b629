#pragma once

#include <QObject>

// A single-shot timer of the network adaptors. Production runs on Qt's timers; the
// tests put a manual clock in their place (NxComClock).
class NxComTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~NxComTimer() override = default;

    // (Re)starts from zero.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};
