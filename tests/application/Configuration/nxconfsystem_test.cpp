/*
 * Checks how NxConfSystem locks and unlocks through setPassword, reading a document and
 * assignment. A password set on an unlocked section locks it; on a locked section the same text
 * unlocks it and a different one spends an attempt. The cases expect 0 for accepted, 2 for refused
 * and 5 while a lock-out runs. LockSpy collects the announced locks, and FakeMonotonic stands in
 * for the section's clock so that lock-out time passes without waiting.
 */
#include "Configuration/Sections/nxconfsystem.h"
#include "nxsectiontestjson.h"

#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

namespace {

using NxConf::NxConfSystem;

// Hears only what is emitted after its construction, so tests create it once the section is in its
// starting state. The slot captures this, and context as receiver ends the connection when the spy
// goes away.
struct LockSpy {
    explicit LockSpy(NxConfSystem& s)
    {
        QObject::connect(&s, &NxConfSystem::passwordChangedSignal, &context,
                         [this](QString const& lock) { locks.push_back(lock); });
    }
    QObject context;
    std::vector<QString> locks;
};

// Takes a QJsonValue rather than a string so that tests can also pass a number as the password
// value.
QJsonObject passwordDocument(QJsonValue const& value)
{
    return QJsonObject{{"Password", QJsonObject{{"Value", value}}}};
}

using NxTest::written;

// A monotonic clock the test moves.
struct FakeMonotonic {
    qint64 ms = 5000;
    // The returned function reads ms through this, so the object must outlive the section's use of
    // it. Tests declare it before the section, which is therefore destroyed first.
    NxConfSystem::Clock clock()
    {
        return [this] { return ms; };
    }
};

TEST(NxConfSystem, EmptyPasswordKeepsUnlockedAndEmits)
{
    NxConfSystem s;
    LockSpy spy(s);
    EXPECT_EQ(s.setPassword(""), 0);
    EXPECT_FALSE(s.isLocked());
    ASSERT_EQ(spy.locks.size(), 1u);
    EXPECT_TRUE(spy.locks[0].isEmpty());
}

TEST(NxConfSystem, StoredLockIsSaltedVerifierNeverThePassword)
{
    NxConfSystem a, b;
    LockSpy spy(a);
    ASSERT_EQ(a.setPassword("Secret-42"), 0);
    ASSERT_EQ(b.setPassword("Secret-42"), 0);
    ASSERT_TRUE(a.isLocked());
    EXPECT_TRUE(a.getPassword().startsWith('$'));
    EXPECT_FALSE(a.getPassword().contains("Secret-42"));
    // Base64 is checked too because the legacy form of the value is just the encoded password,
    // readable by anyone.
    EXPECT_FALSE(a.getPassword().contains(QString::fromLatin1(QByteArray("Secret-42").toBase64())));
    EXPECT_NE(a.getPassword(), b.getPassword()) << "salt is random";
    ASSERT_EQ(spy.locks.size(), 1u);
    EXPECT_EQ(spy.locks[0], a.getPassword());

    const QJsonObject password = written(a).value("Password").toObject();
    EXPECT_EQ(password.value("Value").toString(), a.getPassword());
    EXPECT_EQ(password.value("Description_RO").toObject().value("Format"), QJsonValue("UnicodeString"));
    EXPECT_EQ(written(NxConfSystem()).value("Password").toObject().value("Value"), QJsonValue(""));
}

TEST(NxConfSystem, VerifierRejectsTamperedOrForeignForms)
{
    const QString v = NxConfSystem::makeVerifier("pässwörd");
    EXPECT_TRUE(NxConfSystem::verify("pässwörd", v));
    EXPECT_FALSE(NxConfSystem::verify("passwort", v));
    EXPECT_FALSE(NxConfSystem::verify("", v));
    QString tampered = v;
    // Choosing 'B' when the character already is 'A' guarantees a changed text, whatever the
    // random salt produced.
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(NxConfSystem::verify("pässwörd", tampered));
    EXPECT_FALSE(NxConfSystem::verify("x", "$pbkdf2-sha256$0$AAAA$AAAA"));
    EXPECT_FALSE(NxConfSystem::verify("x", "plain"));
}

TEST(NxConfSystem, ThreeWrongPasswordsLockOutForThirtySecondsThenRightOneUnlocks)
{
    FakeMonotonic time;
    NxConfSystem s;
    s.setClock(time.clock());
    ASSERT_EQ(s.setPassword("right"), 0);
    LockSpy spy(s);
    EXPECT_EQ(s.setPassword("wrong"), 2);
    EXPECT_EQ(s.remainingAttempts(), 2);
    EXPECT_EQ(s.setPassword("wrong"), 2);
    EXPECT_EQ(s.remainingAttempts(), 1);
    time.ms += 60000; // no lock-out runs yet
    // Time alone gives no attempt back: after two failures and 60 seconds, one attempt is still
    // left.
    EXPECT_EQ(s.remainingAttempts(), 1);
    EXPECT_EQ(s.setPassword("wrong"), 2);
    EXPECT_EQ(s.remainingAttempts(), 0);
    // During the lock-out even the right password gets 5, so the answer does not tell whether it
    // matched.
    EXPECT_EQ(s.setPassword("right"), 5);
    // The third failure came at 65000 ms, and one millisecond before 65000 + LOCKOUT_MS the
    // section still refuses. The tries made meanwhile do not extend the lock-out, since the next
    // millisecond ends it.
    time.ms += NxConfSystem::LOCKOUT_MS - 1;
    EXPECT_EQ(s.setPassword("right"), 5);
    EXPECT_TRUE(s.isLocked());
    EXPECT_TRUE(spy.locks.empty());

    time.ms += 1;
    // The full count is back as soon as the time is over, before another password is tried.
    EXPECT_EQ(s.remainingAttempts(), 3);
    EXPECT_EQ(s.setPassword("right"), 0);
    EXPECT_FALSE(s.isLocked());
    ASSERT_EQ(spy.locks.size(), 1u);
    EXPECT_TRUE(spy.locks[0].isEmpty());
}

// The remote control tries from its own thread, where a timer of the section would never run.
TEST(NxConfSystem, LockOutTakenOnAnotherThreadEndsToo)
{
    FakeMonotonic time;
    NxConfSystem s;
    s.setClock(time.clock());
    ASSERT_EQ(s.setPassword("right"), 0);
    QThread* worker = QThread::create([&s] {
        for (int i = 0; i < 3; ++i)
            s.setPassword("wrong");
    });
    worker->start();
    // Joining the worker before touching s again keeps the two threads from using the section at
    // once.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    // The lock-out belongs to the section, not to the thread that caused it.
    EXPECT_EQ(s.setPassword("right"), 5);
    time.ms += NxConfSystem::LOCKOUT_MS;
    EXPECT_EQ(s.setPassword("right"), 0);
}

TEST(NxConfSystem, RightPasswordAfterOneWrongRestoresAttempts)
{
    NxConfSystem s;
    ASSERT_EQ(s.setPassword("right"), 0);
    EXPECT_EQ(s.setPassword("wrong"), 2);
    EXPECT_EQ(s.setPassword("right"), 0);
    EXPECT_EQ(s.remainingAttempts(), 3);
    EXPECT_FALSE(s.isLocked());
}

TEST(NxConfSystem, ReadingNonTextValueChangesNothing)
{
    NxConfSystem s;
    ASSERT_EQ(s.setPassword("right"), 0);
    const QString lock = s.getPassword();
    LockSpy spy(s);
    // The four documents hold a number as value, no Password at all, a Password that is no object,
    // and a Password without Value. Each counts as nothing to read, not as an error.
    for (const QJsonObject& doc : {passwordDocument(12), QJsonObject{}, QJsonObject{{"Password", 3}},
                                   QJsonObject{{"Password", QJsonObject{}}}}) {
        EXPECT_EQ(s.read(doc), 0);
        EXPECT_EQ(s.getPassword(), lock);
    }
    // The accepted reading is assigned, which announces the unchanged lock.
    for (QString const& emitted : spy.locks)
        EXPECT_EQ(emitted, lock);
}

TEST(NxConfSystem, LegacyBase64ValueBecomesVerifier)
{
    NxConfSystem s;
    // The accented letter makes the byte encoding matter: the legacy value is Base64 over the
    // UTF-8 bytes.
    const QString legacy = QString::fromLatin1(QString("gehéim").toUtf8().toBase64());
    EXPECT_EQ(s.read(passwordDocument(legacy)), 0);
    ASSERT_TRUE(s.isLocked());
    EXPECT_TRUE(s.getPassword().startsWith('$'));
    EXPECT_NE(s.getPassword(), legacy);
    EXPECT_EQ(s.setPassword("gehéim"), 0);
    EXPECT_FALSE(s.isLocked());
}

TEST(NxConfSystem, ReadingNeverRemovesALockWithoutTheMatchingLock)
{
    NxConfSystem s;
    ASSERT_EQ(s.setPassword("right"), 0);
    const QString lock = s.getPassword();
    // Made from the same password but with its own salt. A stored lock must equal the present one
    // as text, so knowing a verifier for the right password is not enough.
    const QString otherLock = NxConfSystem::makeVerifier("right");
    for (const QJsonValue& v :
         {QJsonValue(""), QJsonValue(otherLock), QJsonValue(QString::fromLatin1(QByteArray("wrong").toBase64()))}) {
        EXPECT_EQ(s.read(passwordDocument(v)), 2) << v.toString().toStdString();
        EXPECT_EQ(s.getPassword(), lock);
    }
    // Failed readings never spend the live attempts.
    EXPECT_EQ(s.remainingAttempts(), 3);
}

TEST(NxConfSystem, ReadingOwnWrittenLockOrLegacyPasswordRemovesIt)
{
    NxConfSystem s;
    ASSERT_EQ(s.setPassword("right"), 0);
    // On a locked section, reading its own lock acts like entering the password: it unlocks
    // instead of leaving the lock in place.
    EXPECT_EQ(s.read(written(s)), 0);
    EXPECT_FALSE(s.isLocked());

    ASSERT_EQ(s.setPassword("right"), 0);
    EXPECT_EQ(s.read(passwordDocument(QString::fromLatin1(QByteArray("right").toBase64()))), 0);
    EXPECT_FALSE(s.isLocked());
}

TEST(NxConfSystem, AssignmentAlwaysEmitsAndKeepsAttempts)
{
    NxConfSystem a, b;
    ASSERT_EQ(a.setPassword("right"), 0);
    b = a;
    EXPECT_EQ(b.setPassword("wrong"), 2);
    LockSpy spy(b);
    // The lock is the same as before, yet the signal goes out again. The attempt b spent stays
    // spent, because assignment copies the lock and not the count.
    b = a;
    ASSERT_EQ(spy.locks.size(), 1u);
    EXPECT_EQ(spy.locks[0], a.getPassword());
    EXPECT_EQ(b.remainingAttempts(), 2);

    NxConfSystem copy(a, nullptr);
    EXPECT_EQ(copy.getPassword(), a.getPassword());
    EXPECT_EQ(copy.remainingAttempts(), 3);
}

} // namespace
