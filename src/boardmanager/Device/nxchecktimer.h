#pragma once

#include <QObject>
#include <QTimer>

// The repeating timer of a periodic device check. The board manager uses a QTimer;
// tests hand in their own to run the checks without waiting.
class NxCheckTimer : public QObject {
    Q_OBJECT

public:
    explicit NxCheckTimer(QObject* parent = nullptr);
    ~NxCheckTimer() override;

    // (Re)starts the timer: the next timeout comes one period from now.
    virtual void start(int periodMs);

signals:
    void timeout();

private:
    QTimer m_timer;
};
