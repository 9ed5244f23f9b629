#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

namespace NxConf {

// Configuration lock. Only a salted one-way verifier of the lock password is kept,
// written and emitted; three wrong passwords in a row lock the entry out for 30 s. The
// lock-out is a deadline on a monotonic clock, so it ends whichever thread tried.
class NxConfSystem : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int LOCKOUT_MS = 30000;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit NxConfSystem(QObject* parent = nullptr);
    // Copies the lock; the copy starts with every attempt left.
    NxConfSystem(NxConfSystem const& other, QObject* parent);
    ~NxConfSystem() override;

    // Copies the lock and always emits passwordChangedSignal; attempts are not copied.
    NxConfSystem& operator=(NxConfSystem const& other);

    // The verifier, empty when unlocked.
    QString getPassword() const { return m_lock; }
    QString password() const { return m_lock; }
    bool isLocked() const { return !m_lock.isEmpty(); }
    qint16 remainingAttempts() const;
    // The clock of the lock-out; a steady one unless replaced (an empty one restores it).
    void setClock(Clock clock);

    // Unlocked: sets the lock (empty keeps it unlocked). Locked: the right password
    // removes it (0), a wrong one answers 2, and 5 while locked out.
    int setPassword(QString const& password);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Crypt-style salted verifier ("$pbkdf2-sha256$rounds$salt$hash") and its check,
    // compared in constant time. Exposed for the lock pages and the remote handlers.
    static QString makeVerifier(QString const& password);
    static bool verify(QString const& password, QString const& verifier);

signals:
    void passwordChangedSignal(QString const& lock);

private:
    int applyLock(QString const& documentLock, bool documentHoldsPassword);
    void unlock();
    bool lockoutOver() const;

    QString m_lock;
    qint16 m_remainingAttempts = MAX_ATTEMPTS;
    Clock m_clock;
    qint64 m_lockoutEnd = 0;
};

} // namespace NxConf
