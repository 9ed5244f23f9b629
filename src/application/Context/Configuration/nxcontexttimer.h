#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace NxCtx {

// A timer of the configuration context (auto-repeat, date-time watchdog). A plain QTimer
// unless a factory is installed: tests install one whose timers they fire themselves.
class NxContextTimer : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<NxContextTimer*(QObject* parent)>;

    explicit NxContextTimer(QObject* parent = nullptr);
    ~NxContextTimer() override;

    // From the installed factory, else a QTimer-backed one.
    static NxContextTimer* create(QObject* parent);
    // An empty factory restores the default.
    static void setFactory(Factory factory);

    virtual void setInterval(int milliseconds);
    virtual void setSingleShot(bool singleShot);
    virtual int interval() const;
    virtual void start();
    virtual void start(int milliseconds);
    virtual void stop();
    virtual bool isActive() const;

signals:
    void timeout();

protected:
    // For a timer that does not run on Qt's clock.
    struct Manual {};
    NxContextTimer(Manual, QObject* parent);

private:
    QTimer* m_timer = nullptr;
};

} // namespace NxCtx
