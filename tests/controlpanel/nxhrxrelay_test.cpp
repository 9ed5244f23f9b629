/*
 * Tests the relay connection from the record format up to the whole worker. In most tests
 * hrxRequestWorker or the sender works on one end of a socket pair and the test plays the relay on
 * the other, reading and writing raw records. Requests go from the socket through a queue into the
 * ring fifoHrx_id, where the test stands in for the interpreter; answers are staged in the sender
 * and leave as encrypted records. The ring, the sender, the settings and the l_g_ variables are
 * global, so the fixture resets them around each test. The connection tests run hrxWorker against
 * a local relay server.
 */
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxserver.h"
#include "controlpanel/nxhrxsettings.h"
#include "controlpanel/tringbuffer.h"
#include "nxcpsession.h"
#include "nxtestlog.h"
#include "nxtestrelayserver.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <poll.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <thread>

namespace {

using namespace NxControlPanel;

const QByteArray KEY_TEXT = "W1234567";

// Empties the ring and returns what it held. Tests use it to read requests, and the fixture uses
// it to keep one test's bytes out of the next.
QByteArray drainRing()
{
    QByteArray out;
    char buffer[4096];
    long n;
    while ((n = fifoHrx_id.Get(buffer, sizeof buffer)) > 0)
        out.append(buffer, int(n));
    return out;
}

class NxHrxRelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prefix of 5 and the suffix of 4 characters have the lengths the settings accept;
        // with another length the default would stay and the key would differ.
        m_root.writeFile(QStringLiteral("/opt/relay.ini"),
                         "hosts=127.0.0.1\nkeyPrefix=Tst01\nkeySuffix=Sf02\nfallbackText=FALLBK7\n");
        m_root.makeDir(QStringLiteral("/tmp"));
        NxHrxSettings::reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxHrxSendMessage::GetInstance()->setKeyText(QString::fromLatin1(KEY_TEXT));
        NxHrxSendMessage::GetInstance()->setResponseAllowed(true);
        NxHrxTimings timings;
        // Long enough that no heartbeat falls among the records a test reads; the heartbeat test
        // shortens it.
        timings.silence = std::chrono::milliseconds(100000);
        timings.ack = std::chrono::milliseconds(3000);
        setHrxTimings(timings);
        // What earlier tests' requesters owe is theirs.
        setHrxSessions(nullptr);
        drainRing();
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair), 0);
    }
    void TearDown() override
    {
        // The loop is joined before the globals it uses are reset.
        stopLoop();
        ::close(m_pair[1]);
        // Zero stands for no connection, both here and for the response socket.
        l_g_socket = 0;
        NxHrxSendMessage::GetInstance()->setHrxResponseSocket(0);
        drainRing();
        setHrxTimings(NxHrxTimings());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxHrxSettings::reset();
    }
    // Worked out anew on each call, so it follows the settings in force at that moment.
    QByteArray key() const { return hrxPayloadKey(KEY_TEXT, NxHrxSettings::current()); }
    // The instrument's loop on one end of the pair; the test is the relay on the other.
    void startLoop()
    {
        // 77 is the number the loop puts into its heartbeats, as SilenceBringsHeartbeats checks.
        m_loop = std::thread([this] { hrxRequestWorker(m_pair[0], 77); });
    }
    // Half-closing the relay's end lets the loop read what is still under way and then see the end
    // of the stream. It may be called again after a test has stopped the loop itself: a joined
    // thread is skipped and -1 marks the closed descriptor. The relay's end stays open for the
    // caller to close.
    void stopLoop()
    {
        if (m_loop.joinable()) {
            ::shutdown(m_pair[1], SHUT_WR);
            m_loop.join();
        }
        if (m_pair[0] >= 0)
            ::close(m_pair[0]);
        m_pair[0] = -1;
    }
    // Returns fewer bytes than asked for on a timeout or a closed peer, so callers check the size.
    // The timeout applies to each wait, not to the whole read.
    QByteArray peerRead(int count, int timeoutMs = 3000)
    {
        QByteArray out;
        while (out.size() < count) {
            pollfd p{m_pair[1], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                break;
            char buffer[65536];
            const ssize_t n = ::recv(m_pair[1], buffer, size_t(std::min<int>(count - out.size(), sizeof buffer)), 0);
            if (n <= 0)
                break;
            out.append(buffer, int(n));
        }
        return out;
    }
    // The four bytes at offset 4 give the record's whole length with the 8 header bytes included:
    // for a 19-byte acknowledgement, 11 more are read. After a timeout the result is short or
    // empty.
    QByteArray peerRecord()
    {
        const QByteArray header = peerRead(8);
        if (header.size() != 8)
            return header;
        return header + peerRead(int(hrxGet32(header.constData() + 4)) - 8);
    }
    void peerWrite(QByteArray const& bytes)
    {
        // MSG_NOSIGNAL turns a closed peer into a failed check instead of a SIGPIPE that ends the
        // test program.
        ASSERT_EQ(::send(m_pair[1], bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }
    // Waits until the ring holds count bytes.
    QByteArray ringText(int count)
    {
        QByteArray out;
        // Up to 500 rounds; the poll serves as a pause of at most 5 ms between looks at the ring.
        // Bytes are taken out as they come, and the result can be longer than count if more had
        // arrived.
        for (int i = 0; i < 500 && out.size() < count; ++i) {
            out += drainRing();
            if (out.size() < count) {
                pollfd p{m_pair[1], POLLIN, 0};
                ::poll(&p, 1, 5);
            }
        }
        return out;
    }
    QByteArray decryptResponse(QByteArray const& record)
    {
        QByteArray plain;
        // In a response the vector takes bytes 36 to 51 and the ciphertext starts at 52. The plain
        // text still has 8 bytes in front of the answer, which callers cut with mid(8).
        hrxDecryptPayload(key(), reinterpret_cast<const unsigned char*>(record.constData()) + 36, record.mid(52), &plain);
        return plain;
    }
    // Stages a whole answer as the interpreter would. With an empty one the file is opened and
    // closed with nothing put, which the sender treats as a command without an answer.
    void stage(QByteArray const& answer)
    {
        NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
        ASSERT_GE(sender->createScpiResponseFile(), 0);
        if (!answer.isEmpty()) {
            ASSERT_EQ(sender->putMessage(answer.constData(), answer.size()), 0);
        }
        sender->closeScpiResponseFile();
    }

    NxTest::InstrumentRoot m_root;
    int m_pair[2] = {-1, -1};
    std::thread m_loop;
};

TEST(NxHrxSettings, DefaultsFileAndOwnerOnly)
{
    NxTest::InstrumentRoot root;
    const NxHrxSettings defaults = NxHrxSettings::load();
    EXPECT_EQ(defaults.hosts.size(), 2);
    EXPECT_EQ(defaults.ports, (std::vector<uint16_t>{3041, 80, 8080, 443}));
    EXPECT_EQ(defaults.keyPrefix.size(), 5);
    EXPECT_EQ(defaults.keySuffix.size(), 4);
    EXPECT_EQ(defaults.fallbackText.size(), 7);

    const QString path = root.writeFile(QStringLiteral("/opt/relay.ini"),
                                        "hosts=a.example, b.example\nports=1,2\nkeyPrefix=ABCDE\nkeySuffix=toolong\n");
    ::chmod(QFile::encodeName(path).constData(), 0644);
    const NxHrxSettings read = NxHrxSettings::load();
    EXPECT_EQ(read.hosts, (QStringList{"a.example", "b.example"}));
    EXPECT_EQ(read.ports, (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(read.keyPrefix, QByteArray("ABCDE"));
    // A bad value costs only its own key: the 7-character suffix is dropped while hosts, ports and
    // prefix from the same file are taken.
    EXPECT_EQ(read.keySuffix, defaults.keySuffix) << "a suffix of the wrong length keeps the default";
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0) << "made owner-only";

    NxHrxSettings written = read;
    written.ports = {99};
    ASSERT_TRUE(written.save());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Saving must give the file owner-only access by itself, as the next load expects of it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(NxHrxSettings::load().ports, (std::vector<uint16_t>{99}));
    EXPECT_EQ(NxHrxSettings::load().hosts, read.hosts);

    root.writeFile(QStringLiteral("/opt/relay.ini"), "ports=80,notaport\n");
    // One bad entry discards the whole list; port 80 alone is not kept.
    EXPECT_EQ(NxHrxSettings::load().ports, defaults.ports);
}

TEST_F(NxHrxRelayTest, CipherLengthsAndFreshVectors)
{
    struct Case {
        unsigned int plain;
        unsigned int cipher;
    };
    // Padding adds 1 to 16 bytes, so the length is (plain / 16 + 1) * 16: 11 gives 16, while 16
    // gives 32 because a full block is added.
    for (const Case c : {Case{96, 112}, Case{11, 16}, Case{16, 32}, Case{0, 16}, Case{15, 16}}) {
        // Encryption is done in place, so the buffer must have the padded size from the start.
        QByteArray data(int(c.cipher), 'x');
        unsigned char iv[16];
        EXPECT_EQ(encryptPayload(reinterpret_cast<unsigned char*>(data.data()), c.plain, KEY_TEXT.constData(), iv),
                  c.cipher)
            << c.plain;
        EXPECT_EQ(NxTest::opensslDecrypt(data, key(), QByteArray(reinterpret_cast<char*>(iv), 16)),
                  QByteArray(int(c.plain), 'x'))
            << c.plain;
    }
    QByteArray a(32, 'q'), b(32, 'q');
    unsigned char ivA[16], ivB[16];
    encryptPayload(reinterpret_cast<unsigned char*>(a.data()), 16, KEY_TEXT.constData(), ivA);
    encryptPayload(reinterpret_cast<unsigned char*>(b.data()), 16, KEY_TEXT.constData(), ivB);
    // The same text under the same key must give another vector, and so another ciphertext, each
    // time.
    EXPECT_NE(std::memcmp(ivA, ivB, 16), 0);
    EXPECT_NE(a, b);
    // The key rests on prefix, key text and suffix.
    NxHrxSettings other = NxHrxSettings::current();
    other.keySuffix = "Zz99";
    EXPECT_NE(hrxPayloadKey(KEY_TEXT, other), key());
    EXPECT_EQ(key().size(), 16);
    QByteArray plain;
    // A fixed vector, so the foreign key's garbage padding is the same every run.
    const QByteArray foreign = NxTest::relayRequest("*RST\n", 1, 2, hrxPayloadKey(KEY_TEXT, other));
    // With a foreign key the padding does not come out right, and that is how a wrong key is
    // noticed.
    EXPECT_FALSE(hrxDecryptPayload(key(), reinterpret_cast<const unsigned char*>(foreign.constData()) + 36,
                                   foreign.mid(52), &plain));
    EXPECT_FALSE(hrxDecryptPayload(key(), ivA, a.left(20), &plain)) << "not a multiple of 16";
    ASSERT_TRUE(hrxDecryptPayload(key(), ivA, a, &plain));
    EXPECT_EQ(plain, QByteArray(16, 'q'));
}

TEST_F(NxHrxRelayTest, AuthenticationRecordDecryptsWithOpenssl)
{
    NxHrxAuthData data;
    data.keyText = KEY_TEXT;
    data.address = hrxAddress(QStringLiteral("192.168.1.20"));
    data.gateway = hrxAddress(QStringLiteral("192.168.1.1"));
    data.netmask = hrxAddress(QStringLiteral("bad"));
    data.localPort = 40001;
    data.password = "pa55word!";
    const QByteArray record = hrxAuthenticationRecord(data);
    // 72 bytes in front and the 96-byte block, which padding makes 112: 72 + 112 = 184.
    ASSERT_EQ(record.size(), 184);
    EXPECT_EQ(hrxGet32(record.constData()), 0x1000u);
    EXPECT_EQ(hrxGet32(record.constData() + 4), 184u);
    EXPECT_EQ(hrxGet32(record.constData() + 8), 2u);
    EXPECT_EQ(hrxGet32(record.constData() + 16), 56u);
    EXPECT_EQ(record.mid(20, 4), QByteArray("SAS", 4));
    // The key text stands unencrypted in a field of 20 bytes, filled up with zeros.
    EXPECT_EQ(record.mid(36, 20), KEY_TEXT + QByteArray(20 - KEY_TEXT.size(), '\0'));
    const QByteArray block = NxTest::opensslDecrypt(record.mid(72), key(), record.mid(56, 16));
    ASSERT_EQ(block.size(), 96);
    EXPECT_EQ(hrxGet32(block.constData()), 96u);
    EXPECT_EQ(block.mid(8, 4), QByteArray("\xc0\xa8\x01\x14", 4));
    EXPECT_EQ(block.mid(24, 4), QByteArray("\xc0\xa8\x01\x01", 4));
    EXPECT_EQ(block.mid(40, 4), QByteArray("\xff\xff\xff\xff", 4));
    EXPECT_EQ(hrxGet32(block.constData() + 56), 40001u);
    // The password field has 32 bytes: 9 characters and 23 zeros.
    EXPECT_EQ(block.mid(60, 32), QByteArray("pa55word!") + QByteArray(23, '\0'));
    EXPECT_EQ(hrxGet32(block.constData() + 92), 1000000u);

    data.password = QByteArray(33, 'p');
    EXPECT_TRUE(hrxAuthenticationRecord(data).isEmpty()) << "never cut";
    // 32 characters fill the field with no zero left over and are still accepted. One more gives
    // an empty record, as does a key text beyond its 20 bytes.
    data.password = QByteArray(32, 'p');
    EXPECT_EQ(hrxAuthenticationRecord(data).size(), 184);
    data.keyText = QByteArray(21, 'k');
    EXPECT_TRUE(hrxAuthenticationRecord(data).isEmpty());
}

TEST_F(NxHrxRelayTest, AnswersAreFramedInChunks)
{
    NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
    sender->setHrxResponseSocket(m_pair[0]);
    // A reply swaps the two: the request's source goes out at offset 12 and its destination at
    // offset 8.
    l_g_replySrcIndex = 5;
    l_g_replyDestIndex = 9;
    struct Case {
        int answer;
        std::vector<int> chunks;
    };
    // A chunk holds at most 1000000 bytes, so the last two cases stand on either side of the
    // split. The case of 8 makes a message of exactly 16 bytes, which needs a whole block of
    // padding.
    for (const Case& c : {Case{3, {3}}, Case{8, {8}}, Case{1000000, {1000000}}, Case{1000001, {1000000, 1}}}) {
        QByteArray answer(c.answer, '\0');
        for (int i = 0; i < answer.size(); ++i)
            answer[i] = char('a' + i % 26);
        if (c.answer == 3)
            answer = "1\n\r";
        stage(answer);
        // Sent from another thread, because a record of a million bytes does not fit the socket's
        // buffer and the send waits until the test reads.
        std::thread send([sender] { sender->sendMessageToClient(); });
        QByteArray received;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            const QByteArray record = peerRecord();
            const int chunk = c.chunks[i];
            // The message is the chunk with 8 bytes in front, then padded: a chunk of 3 gives 11
            // and then 16, a chunk of 8 gives 16 and then 32.
            const int cipher = ((chunk + 8) / 16 + 1) * 16;
            ASSERT_EQ(record.size(), 52 + cipher) << c.answer;
            EXPECT_EQ(hrxGet32(record.constData()), 0x1100u);
            EXPECT_EQ(hrxGet32(record.constData() + 8), 9u);
            EXPECT_EQ(hrxGet32(record.constData() + 12), 5u);
            // Each record repeats the length of the whole answer and the number of chunks; only
            // the chunk's own number, counted from 1, changes.
            EXPECT_EQ(hrxGet32(record.constData() + 24), uint32_t(c.answer));
            EXPECT_EQ(hrxGet32(record.constData() + 28), uint32_t(i + 1));
            EXPECT_EQ(hrxGet32(record.constData() + 32), uint32_t(c.chunks.size()));
            const QByteArray message = decryptResponse(record);
            ASSERT_EQ(message.size(), chunk + 8);
            EXPECT_EQ(hrxGet32(message.constData()), uint32_t(chunk + 8));
            received += message.mid(8);
        }
        send.join();
        EXPECT_EQ(received, answer);
    }
    // "1\n\r": 52 + 16 bytes, the message of 11 padded with 5.
    const QByteArray record = hrxResponseRecord("1\n\r", 3, 1, 1, 9, 5, KEY_TEXT.constData());
    ASSERT_EQ(record.size(), 68);
    std::string raw;
    QByteArray padded(16, '\0');
    // Decrypts without removing the padding, so that the padding bytes themselves can be checked:
    // 16 - 11 = 5 bytes of value 5.
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption d(reinterpret_cast<const CryptoPP::byte*>(key().constData()), 16,
                                                    reinterpret_cast<const CryptoPP::byte*>(record.constData() + 36));
    d.ProcessData(reinterpret_cast<CryptoPP::byte*>(padded.data()),
                  reinterpret_cast<const CryptoPP::byte*>(record.constData() + 52), 16);
    EXPECT_EQ(padded.right(5), QByteArray(5, '\x05'));

    // No answer: the request is acknowledged with its source identifier.
    stage(QByteArray());
    sender->sendMessageToClient();
    const QByteArray ack = peerRecord();
    EXPECT_EQ(ack, hrxShortRecord(HRX_ACK, 5));
    EXPECT_EQ(ack.size(), 19);
}

// An answer lost in staging is refused with a NACK for the request, where a command with no
// answer is acknowledged; the next answer that is staged whole goes out again.
TEST_F(NxHrxRelayTest, AnAnswerLostInStagingIsRefusedNotAcknowledged)
{
    NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
    sender->setHrxResponseSocket(m_pair[0]);
    l_g_replyDestIndex = 9;
    const QString staging = QString::fromStdString(NxTcpSendMessage::stagingPath());
    const QByteArray big(40000, 'a');
    enum Staging { WHOLE, FULL, NO_FILE, NOTHING_PUT, NO_HANDLER };
    struct Case {
        const char* name;
        Staging staging;
        uint32_t source;
        int type; // the record answering the request, -1 a response
    };
    const Case cases[] = {
        {"place full", FULL, 11, HRX_NACK},
        {"whole again", WHOLE, 12, -1},
        {"no file", NO_FILE, 13, HRX_NACK},
        {"nothing put", NOTHING_PUT, 14, HRX_ACK},
        {"before its handler", NO_HANDLER, 15, HRX_ACK},
        {"whole after all", WHOLE, 16, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        l_g_replySrcIndex = c.source;
        // Each case starts with nothing staged, so a failure left by the one before cannot decide
        // its outcome.
        NxTcpSendMessage::dropStagedAnswer();
        if (c.staging == NO_FILE) {
            NxTcpSendMessage::DeleteScpiResponseFile();
            // A directory in the file's place makes creating the staging file fail. It is removed
            // after the send, before the next case needs the path.
            ASSERT_TRUE(QDir().mkdir(staging));
        }
        if (c.staging != NO_HANDLER) {
            sender->createScpiResponseFile();
            if (c.staging == FULL) {
                // Puts 40000 bytes where a file may hold 10000, so the put fails midway. The limit
                // object lives only to the end of this block.
                NxCpTest::FileSizeLimit full(10000);
                EXPECT_NE(sender->putMessage(big.constData(), big.size()), 0);
            } else if (c.staging == NO_FILE) {
                EXPECT_NE(sender->putMessage("1\n\r", 3), 0);
            } else if (c.staging == WHOLE) {
                EXPECT_EQ(sender->putMessage("1\n\r", 3), 0);
            }
            sender->closeScpiResponseFile();
        }
        std::thread send([sender] { sender->sendMessageToClient(); });
        const QByteArray record = peerRecord();
        send.join();
        if (c.staging == NO_FILE) {
            ASSERT_TRUE(QDir().rmdir(staging));
        }
        if (c.type < 0) {
            ASSERT_GT(record.size(), 52);
            EXPECT_EQ(hrxGet32(record.constData()), 0x1100u);
            EXPECT_EQ(hrxGet32(record.constData() + 12), c.source);
            EXPECT_EQ(NxTest::opensslDecrypt(record.mid(52), key(), record.mid(36, 16)).mid(8), QByteArray("1\n\r"));
        } else {
            // Both short records carry the source of the request they answer, so the requester can
            // tell which of its requests was refused.
            EXPECT_EQ(record, hrxShortRecord(uint32_t(c.type), c.source));
        }
        EXPECT_TRUE(peerRead(1, 50).isEmpty()) << "one record a request";
    }
}

TEST_F(NxHrxRelayTest, ALongAnswerLeavesRecordByRecordAsItIsMade)
{
    NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
    sender->setHrxResponseSocket(m_pair[0]);
    l_g_replySrcIndex = 5;
    l_g_replyDestIndex = 9;
    // An answer staged first ("/\n\r"), then 1.5 MB announced and put piece by piece, as a
    // download does: two records, the first on its way before the answer is all made.
    const QByteArray staged = "/\n\r";
    QByteArray made(1500000, '\0');
    // The pattern repeats every 251 bytes, which does not divide the 100000-byte pieces, so a
    // piece lost, repeated or out of place shows in the comparison.
    for (int i = 0; i < made.size(); ++i)
        made[i] = char(i * 13 % 251);
    std::promise<void> firstRecordSeen;
    std::future<void> seen = firstRecordSeen.get_future();
    std::atomic<bool> waitedInVain{false};
    std::atomic<qint64> stagingDuring{-1};
    // Failed ASSERTs in here leave only the lambda; the checks in the test's own thread still run.
    std::thread interpreter([&] {
        ASSERT_GE(sender->createScpiResponseFile(), 0);
        ASSERT_EQ(sender->putMessage(staged.constData(), staged.size()), 0);
        // Announces only the bytes still to come. The total in the records must include the 3
        // already staged: 1500003.
        ASSERT_TRUE(sender->beginDirectAnswer(made.size()));
        for (int at = 0; at < made.size(); at += 100000) {
            ASSERT_EQ(sender->putMessage(made.constData() + at, 100000), 0);
            // By now 3 + 1200000 bytes are put, more than the 1000000 of the first record, so that
            // record must already be on its way. The wait gives the test 5 seconds to receive it,
            // with 300000 bytes still to be put.
            if (at == 1100000) {
                waitedInVain = seen.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
                stagingDuring = QFileInfo(QString::fromStdString(NxTcpSendMessage::stagingPath())).size();
            }
        }
        sender->endDirectAnswer();
        sender->closeScpiResponseFile();
        EXPECT_EQ(sender->sendMessageToClient(), 1);
    });
    const QByteArray whole = staged + made;
    QByteArray received;
    for (uint32_t number = 1; number <= 2; ++number) {
        const QByteArray record = peerRecord();
        ASSERT_GT(record.size(), 52) << number;
        EXPECT_EQ(hrxGet32(record.constData()), 0x1100u);
        EXPECT_EQ(hrxGet32(record.constData() + 8), 9u);
        EXPECT_EQ(hrxGet32(record.constData() + 12), 5u);
        EXPECT_EQ(hrxGet32(record.constData() + 24), uint32_t(whole.size()));
        EXPECT_EQ(hrxGet32(record.constData() + 28), number);
        EXPECT_EQ(hrxGet32(record.constData() + 32), 2u);
        received += decryptResponse(record).mid(8);
        // Set once only, since a second set_value on the same promise throws.
        if (number == 1)
            firstRecordSeen.set_value();
    }
    interpreter.join();
    EXPECT_FALSE(waitedInVain) << "the first record waited for the whole answer";
    EXPECT_EQ(stagingDuring.load(), 0) << "nothing of it is staged";
    // Compared inside EXPECT_TRUE, so a failure does not print one and a half million bytes.
    EXPECT_TRUE(received == whole);
    // Answered already: no acknowledgement follows.
    EXPECT_TRUE(peerRead(1, 200).isEmpty());
    // The slot is free again for the next answer.
    stage("1\n\r");
    std::thread next([sender] { sender->sendMessageToClient(); });
    EXPECT_EQ(decryptResponse(peerRecord()).mid(8), QByteArray("1\n\r"));
    next.join();
}

TEST_F(NxHrxRelayTest, RequestsReachTheRing)
{
    startLoop();
    // The request carries its source and destination, 41 and 42, and both must be stored for the
    // answer by the time the text is in the ring.
    peerWrite(NxTest::relayRequest("*IDN?\n", 41, 42, key()));
    EXPECT_EQ(ringText(6), QByteArray("*IDN?\n"));
    EXPECT_EQ(l_g_replySrcIndex.load(), 41u);
    EXPECT_EQ(l_g_replyDestIndex.load(), 42u);
    EXPECT_EQ(NxHrxSendMessage::GetInstance()->hrxResponseSocket(), m_pair[0]);

    // Without the marker it runs as plain text.
    peerWrite(NxTest::relayRequest("SYST:ERR?\n", 43, 44, QByteArray()));
    EXPECT_EQ(ringText(10), QByteArray("SYST:ERR?\n"));

    // An empty one is taken: nothing runs, an ACK says so.
    peerWrite(NxTest::relayRequest("", 51, 52, QByteArray()));
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_ACK, 51));

    // Another key: NACK 0, nothing for the interpreter.
    NxHrxSettings other = NxHrxSettings::current();
    other.keyPrefix = "Other";
    peerWrite(NxTest::relayRequest("*RST\n", 45, 46, hrxPayloadKey(KEY_TEXT, other)));
    // The refusal carries 0 and not the request's source 45.
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_NACK, 0));
    EXPECT_EQ(drainRing(), QByteArray());

    // Unknown type with a body is skipped by its length; a short request too.
    QByteArray unknown(8, '\0');
    hrxPut32(unknown, 0, 0x7777);
    // The length counts the 8 header bytes, so 20 leaves 12 to skip. If the skip were wrong by a
    // byte, the requests sent behind these records would not be read correctly.
    hrxPut32(unknown, 4, 20);
    peerWrite(unknown + QByteArray(12, 'Z'));
    QByteArray shortRequest(8, '\0');
    hrxPut32(shortRequest, 0, HRX_REQUEST);
    hrxPut32(shortRequest, 4, 30);
    peerWrite(shortRequest + QByteArray(22, 'Y'));
    // A message length beyond the payload pushes only what the payload holds.
    QByteArray overlong = NxTest::relayRequest("*OPC?\n", 47, 48, QByteArray());
    // The message length stands at the start of the payload, at offset 52. It claims 1000 bytes,
    // but only the six of the text must reach the ring.
    hrxPut32(overlong, 52, 1000);
    peerWrite(overlong);
    peerWrite(NxTest::relayRequest("*CLS\n", 49, 50, key()));
    EXPECT_EQ(ringText(11), QByteArray("*OPC?\n*CLS\n"));
    EXPECT_EQ(l_g_replySrcIndex.load(), 49u);

    // ACK and NACK records reach a waiting sender.
    hrxArmAck();
    peerWrite(hrxShortRecord(HRX_NACK, 3));
    EXPECT_EQ(waitForAckFromHrxServer(), 2);

    // A record of length 4 ends the connection.
    QByteArray broken(8, '\0');
    hrxPut32(broken, 0, HRX_REQUEST);
    // A length below the 8 bytes of the header gives no point from which to read on, so the loop
    // has to end.
    hrxPut32(broken, 4, 4);
    peerWrite(broken);
    // The loop ends by itself here. TearDown finds the thread no longer joinable and only closes
    // the sockets.
    m_loop.join();
    EXPECT_EQ(NxHrxSendMessage::GetInstance()->hrxResponseSocket(), 0);
}

// A request cut while it is pushed (the connection shut down, the ring full) leaves nothing of
// itself behind: the next connection's request is read on its own, not as the cut one's end.
TEST_F(NxHrxRelayTest, ARequestCutWhilePushedIsNotJoinedToTheNext)
{
    startLoop();
    peerWrite(NxTest::relayRequest(QByteArray(20000, 'A') + "\n", 51, 52, QByteArray()));
    // The ring holds at most RING_SIZE - 1 bytes, so the loop is now stuck in the middle of
    // pushing the long request.
    ASSERT_TRUE(NxTest::waitFor([] { return fifoHrx_id.NBytes() == RING_SIZE - 1; }, 3000));
    ::shutdown(m_pair[1], SHUT_RDWR);
    // Returns only if the loop gives up its wait for room in the ring when the connection is shut
    // down.
    m_loop.join();
    ::close(m_pair[0]);
    ::close(m_pair[1]);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair), 0);
    startLoop();
    peerWrite(NxTest::relayRequest("*IDN?\n", 53, 54, QByteArray()));
    // Bytes left over from the first request would put a run of A in front of this text.
    EXPECT_EQ(ringText(6), QByteArray("*IDN?\n"));
}

// A connection's requests are its own: one cut short is not pushed, one without a line end goes
// with its connection, and the next connection's request is read on its own.
TEST_F(NxHrxRelayTest, WhatAConnectionLeftUnfinishedIsNotTheNextOnesBeginning)
{
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "a request cut 8 bytes short" : "a request without a line end");
        startLoop();
        const QByteArray request = NxTest::relayRequest("*IDN?;*IDN?\n", 55, 56, QByteArray());
        if (cut) {
            // The record's length promises 8 bytes that never come, so none of this request may
            // reach the ring.
            peerWrite(request.left(request.size() - 8));
        } else {
            peerWrite(NxTest::relayRequest("*IDN?", 55, 56, QByteArray()));
            // Waits until the five bytes are in the ring, so the connection ends with an
            // unfinished line there that the next one has to clear.
            EXPECT_TRUE(NxTest::waitFor([] { return fifoHrx_id.NBytes() == 5; }, 3000));
        }
        ::shutdown(m_pair[1], SHUT_RDWR);
        m_loop.join();
        ::close(m_pair[0]);
        ::close(m_pair[1]);
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair), 0);
        startLoop();
        peerWrite(NxTest::relayRequest("*IDN?\n", 57, 58, QByteArray()));
        EXPECT_EQ(ringText(6), QByteArray("*IDN?\n"));
        stopLoop();
        ::close(m_pair[1]);
        // A new pair for the next round, or for TearDown after the last one.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair), 0);
    }
}

// A request's answer goes to its own requester from its first byte on: while the ring has no
// room for it, it waits, and the bytes before it still answer to theirs.
TEST_F(NxHrxRelayTest, ARequestsReplyHoldsFromItsFirstByte)
{
    startLoop();
    // The connection's session has begun.
    peerWrite(NxTest::relayRequest("*CLS\n", 57, 58, QByteArray()));
    ASSERT_EQ(ringText(5), QByteArray("*CLS\n"));
    const std::string full(size_t(RING_SIZE - 1), ' ');
    // Fills the ring directly, bypassing the loop, so that the next request finds no room. These
    // bytes come after those of request 57 and count as its own.
    ASSERT_EQ(fifoHrx_id.Put(full.data(), long(full.size())), long(full.size()));
    peerWrite(NxTest::relayRequest("*IDN?\n", 59, 60, QByteArray()));
    // The loop reads on meanwhile: an acknowledgement behind the request reaches its waiter.
    hrxArmAck();
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    EXPECT_EQ(waitForAckFromHrxServer(), 1);
    EXPECT_EQ(fifoHrx_id.NBytes(), RING_SIZE - 1);
    char filler[RING_SIZE];
    ASSERT_EQ(fifoHrx_id.Get(filler, RING_SIZE - 1), RING_SIZE - 1);
    NxHrxReply reply;
    // Tells whose request the byte last taken from the ring belongs to, so each check follows a
    // Get.
    ASSERT_TRUE(hrxReplyOfLastByte(&reply));
    EXPECT_EQ(reply.source, 57u) << "the bytes before it";
    ASSERT_TRUE(NxTest::waitFor([] { return fifoHrx_id.NBytes() == 6; }, 3000));
    char first;
    // Takes a single byte, to show that the reply changes with the first byte of the new request
    // and not at its end.
    ASSERT_EQ(fifoHrx_id.Get(&first, 1), 1);
    EXPECT_EQ(first, '*');
    ASSERT_TRUE(hrxReplyOfLastByte(&reply));
    EXPECT_EQ(reply.source, 59u);
    EXPECT_EQ(reply.destination, 60u);
    EXPECT_EQ(reply.socket, m_pair[0]);
    EXPECT_EQ(l_g_replySrcIndex.load(), 59u) << "the last request pushed";
    EXPECT_EQ(drainRing(), QByteArray("IDN?\n"));
}

// A refusal the loop owes waits for the send slot without holding the connection: with the slot
// taken (an e-mail going out), an acknowledgement behind the refused request still reaches its
// waiter, and the refusal follows once the slot is free.
TEST_F(NxHrxRelayTest, ARefusalWaitsForTheSendSlotWithoutHoldingTheConnection)
{
    startLoop();
    NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
    // Takes the send slot, as a sender does before it writes; setMessageSent below gives it back.
    ASSERT_TRUE(sender->prepareObjectToSendMessage(std::chrono::milliseconds(1000)));
    NxHrxSettings other = NxHrxSettings::current();
    other.keyPrefix = "Other";
    peerWrite(NxTest::relayRequest("*RST\n", 61, 62, hrxPayloadKey(KEY_TEXT, other)));
    hrxArmAck();
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    // The acknowledgement stands behind the refused request in the stream, so it gets here only if
    // the loop read on without waiting for the slot.
    EXPECT_EQ(waitForAckFromHrxServer(), 1);
    EXPECT_TRUE(peerRead(1, 50).isEmpty()) << "nothing while the slot is taken";
    sender->setMessageSent();
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_NACK, 0));
}

// Requests wait for the interpreter in order, up to a bound; the one beyond it is refused to its
// own requester and the ones before it still reach the ring.
TEST_F(NxHrxRelayTest, ARequestBeyondTheQueueIsRefusedToItsRequester)
{
    NxTest::LogLines log("NxHrx");
    startLoop();
    peerWrite(NxTest::relayRequest("*CLS\n", 1, 2, QByteArray()));
    ASSERT_EQ(ringText(5), QByteArray("*CLS\n"));
    // With the ring full nothing leaves the queue, so the number of requests it accepts can be
    // counted exactly.
    const std::string full(size_t(RING_SIZE - 1), ' ');
    ASSERT_EQ(fifoHrx_id.Put(full.data(), long(full.size())), long(full.size()));
    const int queued = 4096;
    const int beyond = 3;
    // Written from a thread of its own, so the test can read the refusals while the long stream is
    // still being sent.
    std::thread relay([this] {
        QByteArray stream;
        for (int i = 0; i < queued + beyond; ++i)
            stream += NxTest::relayRequest("*OPC?\n", uint32_t(100 + i), 7, QByteArray());
        peerWrite(stream);
    });
    for (int i = 0; i < beyond; ++i)
        EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_NACK, uint32_t(100 + queued + i)));
    relay.join();
    // A run of refusals is one line, not one a request.
    EXPECT_EQ(log.count("refused"), 1);
    std::vector<char> filler(RING_SIZE);
    // Takes out the blanks, which makes room for the queued requests to move into the ring.
    EXPECT_EQ(fifoHrx_id.Get(filler.data(), RING_SIZE - 1), RING_SIZE - 1);
    QByteArray texts;
    // The texts, 4096 * 6 = 24576 bytes, come as the queue moves them on, so they are gathered in
    // several rounds.
    for (int i = 0; i < 200 && texts.size() < queued * 6; ++i)
        texts += ringText(queued * 6 - texts.size());
    EXPECT_EQ(texts.size(), queued * 6);
    EXPECT_TRUE(peerRead(1, 50).isEmpty()) << "one refusal each";
    // The run ends when the queue takes a request again: its count is said once.
    peerWrite(NxTest::relayRequest("*CLS\n", 1, 2, QByteArray()));
    EXPECT_EQ(ringText(5), QByteArray("*CLS\n"));
    EXPECT_EQ(log.count("3 requests refused in a row"), 1);
    // Two lines in all: one when the run began and one with its count when it ended.
    EXPECT_EQ(log.count("refused"), 2);
}

TEST_F(NxHrxRelayTest, SilenceBringsHeartbeats)
{
    NxHrxTimings timings = hrxTimings();
    timings.silence = std::chrono::milliseconds(30);
    // Set before the loop starts, so that its first wait already uses the short silence.
    setHrxTimings(timings);
    startLoop();
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_HEARTBEAT, 77));
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_HEARTBEAT, 77)) << "again after the next silence";
    EXPECT_EQ(hrxShortRecord(HRX_HEARTBEAT, 77).size(), 21);
    // A busy send slot skips the heartbeat.
    ASSERT_TRUE(NxHrxSendMessage::GetInstance()->prepareObjectToSendMessage(std::chrono::milliseconds(1000)));
    // Reads away heartbeats sent before the slot was taken, until 30 ms pass without one. Only
    // then does the silence checked next mean that they are skipped.
    peerRead(1000, 30);
    EXPECT_TRUE(peerRead(1, 150).isEmpty());
    NxHrxSendMessage::GetInstance()->setMessageSent();
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_HEARTBEAT, 77));
}

TEST_F(NxHrxRelayTest, MailGoesAsFourAcknowledgedRecords)
{
    EXPECT_EQ(NxHrxSendMessage::sendEmail("s", "b", "r@example.com"), -1) << "not connected";
    EXPECT_TRUE(peerRead(1, 50).isEmpty());

    startLoop();
    // Marks the relay as connected; while this is 0, sendEmail returns -1 and sends nothing.
    l_g_socket = m_pair[0];
    NxHrxSendMessage* sender = NxHrxSendMessage::GetInstance();
    // Four bytes longer than the header's recipient field of 64, so the header holds it cut and
    // the second record must hold it whole.
    const QByteArray recipient = QByteArray(66, 'r') + "@x";
    ASSERT_EQ(recipient.size(), 68);
    std::thread mail([&] { sender->sendEmailThread(QStringLiteral("Alarm é"), QString(), QString::fromLatin1(recipient)); });
    const QByteArray header = peerRecord();
    // 12 + 64 for the recipient + 256 for the subject = 332; the length at offset 8 leaves out the
    // first 12 bytes and says 320.
    ASSERT_EQ(header.size(), 332);
    EXPECT_EQ(hrxGet32(header.constData()), 8u);
    EXPECT_EQ(hrxGet32(header.constData() + 8), 320u);
    EXPECT_EQ(header.mid(12, 64), recipient.left(64));
    // Each UTF-8 byte of the subject is widened to two bytes with a zero in front, so é becomes 00
    // c3 00 a9 and not one character.
    EXPECT_EQ(header.mid(76, 18), QByteArray("\0A\0l\0a\0r\0m\0 \0\xc3\0\xa9\0\0", 18));
    // Each record waits for the acknowledgement of the one before, so without this write the next
    // record would not come.
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    const QByteArray to = peerRecord();
    EXPECT_EQ(hrxGet32(to.constData()), 9u);
    EXPECT_EQ(to.size(), 12 + 2 * 68) << "whole in its record";
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    const QByteArray body = peerRecord();
    EXPECT_EQ(body, hrxMailText(HRX_MAIL_BODY, QByteArray()));
    EXPECT_EQ(body.size(), 12);
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    EXPECT_EQ(peerRecord(), hrxMailSend());
    peerWrite(hrxShortRecord(HRX_ACK, 1));
    mail.join();
    // Answers are allowed again once the last record is acknowledged.
    EXPECT_TRUE(sender->responseAllowed());

    // A NACK stops it; answers wait for the next acknowledged send.
    std::thread refused([&] { sender->sendEmailThread("s", "b", "r@example.com"); });
    EXPECT_EQ(hrxGet32(peerRecord().constData()), 8u);
    peerWrite(hrxShortRecord(HRX_NACK, 1));
    refused.join();
    EXPECT_TRUE(peerRead(1, 50).isEmpty()) << "no further record";
    EXPECT_FALSE(sender->responseAllowed());
    sender->setHrxResponseSocket(m_pair[0]);
    stage("1\n");
    sender->sendMessageToClient();
    EXPECT_TRUE(peerRead(1, 50).isEmpty()) << "answers held back";
    // Sending an acknowledgement lifts the hold that the refused mail left on answers.
    sender->sendAck(true, 4);
    EXPECT_EQ(peerRecord(), hrxShortRecord(HRX_ACK, 4));
    EXPECT_TRUE(sender->responseAllowed());

    // Through the pool: 0 at once while connected.
    EXPECT_EQ(NxHrxSendMessage::sendEmail("s", "b", "r"), 0);
    EXPECT_EQ(hrxGet32(peerRecord().constData()), 8u);
    peerWrite(hrxShortRecord(HRX_NACK, 1));
    // The pool's task uses the socket of this test, so it must be done before TearDown closes it.
    QThreadPool::globalInstance()->waitForDone();
}

TEST_F(NxHrxRelayTest, LongSubjectIsCutOnACharacterBoundary)
{
    // The subject has room for 128 bytes of UTF-8. Here 127 are taken by s and the last character
    // needs two, so it would be split; place 127 stays zero instead.
    const QByteArray subject = QByteArray(127, 's') + "\xc3\xa9";
    const QByteArray header = hrxMailHeader(subject, "r");
    ASSERT_EQ(header.size(), 332);
    EXPECT_EQ(header.mid(76 + 2 * 126, 2), QByteArray("\0s", 2));
    EXPECT_EQ(header.mid(76 + 2 * 127, 2), QByteArray(2, '\0')) << "the two-byte character is left out whole";
}

// Adds nothing to the fixture and only gives the tests that run the whole worker a suite name of
// their own.
class NxHrxConnectionTest : public NxHrxRelayTest {};

TEST_F(NxHrxConnectionTest, OnlyTheAccessPointMeansNoAttempt)
{
    NxTest::RelayServer server;
    m_root.writeFile(QStringLiteral("/opt/relay.ini"),
                     "hosts=127.0.0.1\nports=" + QByteArray::number(server.port())
                         + "\nkeyPrefix=Tst01\nkeySuffix=Sf02\n");
    // The port is known only once the server listens, so the file is written again and the
    // settings from SetUp are dropped.
    NxHrxSettings::reset();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->wifi(false)->setEnable(false);
        configuration->ethernet(false)->setEnable(false);
        configuration->hrx(false)->setEnable(true);
    }
    NxCtx::NxContextConfiguration context(nullptr);
    context.setHrxConnectionState(NxCtx::HRX_CONNECTING);
    // Runs on the test's own thread and returns because the attempt fails.
    hrxWorker(&context);
    EXPECT_EQ(context.hrxConnectionState(), NxCtx::HRX_CONNECTION_FAILED);
    // A failed attempt also switches the relay off in the configuration.
    EXPECT_FALSE(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hrx(false)->enable());
    // The worker does open the connection; what must not happen is that it sends an authentication
    // record on it.
    ASSERT_TRUE(server.accept(1000));
    EXPECT_TRUE(server.quiet(100)) << "nothing sent";
}

TEST_F(NxHrxConnectionTest, OverlongPasswordIsNeverCut)
{
    NxTest::RelayServer server;
    m_root.writeFile(QStringLiteral("/opt/relay.ini"),
                     "hosts=127.0.0.1\nports=" + QByteArray::number(server.port()) + "\nkeyPrefix=Tst01\nkeySuffix=Sf02\n");
    NxHrxSettings::reset();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->ethernet(false)->setEnable(true);
        configuration->hrx(false)->setDevicePassword(QString(33, QLatin1Char('p')));
        // The configuration keeps all 33 characters, so the refusal comes from the 32-byte field
        // of the record and not from the setter.
        ASSERT_EQ(configuration->hrx(false)->devicePassword().size(), 33);
        configuration->hrx(false)->setEnable(true);
    }
    NxCtx::NxContextConfiguration context(nullptr);
    hrxWorker(&context);
    EXPECT_EQ(context.hrxConnectionState(), NxCtx::HRX_CONNECTION_FAILED);
    ASSERT_TRUE(server.accept(1000));
    EXPECT_TRUE(server.quiet(100)) << "no authentication attempt";
}

TEST_F(NxHrxConnectionTest, LoopbackRelayAuthenticatesAndRelays)
{
    NxTest::RelayServer server;
    m_root.writeFile(QStringLiteral("/opt/relay.ini"),
                     "hosts=no-such-host.invalid,127.0.0.1\nports=" + QByteArray::number(server.port())
                         + "\nkeyPrefix=Tst01\nkeySuffix=Sf02\n");
    NxHrxSettings::reset();
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->wifi(false)->setEnable(false);
        configuration->ethernet(false)->setEnable(true);
        configuration->hrx(false)->setDevicePassword(QStringLiteral("Rel4y-pass"));
        configuration->hrx(false)->setEnable(true);
    }
    NxCtx::NxContextConfiguration context(nullptr);
    // Here the worker stays in its request loop until it is disconnected, so it needs a thread of
    // its own.
    std::thread worker([&] { hrxWorker(&context); });
    ASSERT_TRUE(server.accept());
    const QByteArray auth = server.read(184);
    ASSERT_EQ(auth.size(), 184);
    const QByteArray block = NxTest::opensslDecrypt(auth.mid(72), key(), auth.mid(56, 16));
    ASSERT_EQ(block.size(), 96);
    EXPECT_EQ(block.mid(60, 32), QByteArray("Rel4y-pass") + QByteArray(22, '\0'));
    EXPECT_EQ(hrxGet32(block.constData() + 92), 1000000u);
    EXPECT_NE(hrxGet32(block.constData() + 56), 0u) << "the local port";
    QByteArray welcome(16, '\0');
    // The welcome record is 16 bytes long. The request is written right behind it, so the worker
    // may find both in one read and must not lose the second.
    hrxPut32(welcome, 0, HRX_AUTHENTICATED);
    hrxPut32(welcome, 4, 16);
    hrxPut32(welcome, 12, 555);
    ASSERT_TRUE(server.write(welcome));
    server.write(NxTest::relayRequest("*IDN?\n", 7, 8, key()));
    EXPECT_EQ(ringText(6), QByteArray("*IDN?\n"));
    EXPECT_EQ(context.hrxConnectionState(), NxCtx::HRX_CONNECTED);
    EXPECT_GT(l_g_socket.load(), 0);
    stage("MAKER,NX,1,2\n");
    NxHrxSendMessage::GetInstance()->sendMessageToClient();
    const QByteArray response = server.readRecord();
    ASSERT_GT(response.size(), 52);
    // Source 7 and destination 8 of the request come back exchanged.
    EXPECT_EQ(hrxGet32(response.constData() + 8), 8u);
    EXPECT_EQ(hrxGet32(response.constData() + 12), 7u);
    EXPECT_EQ(NxTest::opensslDecrypt(response.mid(52), key(), response.mid(36, 16)).mid(8),
              QByteArray("MAKER,NX,1,2\n"));
    // Ends the request loop, so the join below returns. Afterwards the socket is 0 again and the
    // relay is switched off in the configuration.
    disconnectHrxServer();
    worker.join();
    EXPECT_EQ(context.hrxConnectionState(), NxCtx::HRX_DISCONNECTED);
    EXPECT_EQ(l_g_socket.load(), 0);
    EXPECT_FALSE(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hrx(false)->enable());
}

} // namespace

namespace {

// Any byte stream into the request loop: it reads no record beyond its length, never
// crashes, and ends when the stream ends.
TEST_F(NxHrxRelayTest, ArbitraryStreamsEndCleanly)
{
    NxHrxSendMessage::GetInstance()->setResponseAllowed(true);
    // A fixed seed makes the same streams on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        std::thread loop([fd = pair[0]] { hrxRequestWorker(fd, 1); });
        QByteArray stream;
        const int records = 1 + int(random() % 6);
        for (int r = 0; r < records; ++r) {
            // Starts from a request that is well formed, encrypted or plain, or from a zeroed
            // block of 8 to 87 bytes. About one byte in eight is then replaced, and some records
            // get a chosen type or a length from 0 to 199, which can be shorter than the header or
            // reach past the record.
            QByteArray record = random() % 2 ? NxTest::relayRequest("*IDN?\n", 1, 2, random() % 2 ? key() : QByteArray())
                                             : QByteArray(int(8 + random() % 80), '\0');
            for (char& c : record)
                if (random() % 8 == 0)
                    c = char(random());
            if (random() % 3 == 0) {
                static const uint32_t types[] = {0, 1, 5, 0x1002, 0x1003, 0x1100, 0x1400, 0xFFFFFFFF, 0x4242};
                hrxPut32(record, 0, types[random() % 9]);
            }
            if (random() % 4 == 0)
                hrxPut32(record, 4, uint32_t(random() % 200));
            stream += record;
        }
        // The peer also drains what the loop sends back (NACKs, ACKs).
        std::thread drain([fd = pair[1]] {
            char buffer[4096];
            while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
        });
        ::send(pair[1], stream.constData(), size_t(stream.size()), MSG_NOSIGNAL);
        ::shutdown(pair[1], SHUT_WR);
        // The end of the stream must be enough to end the loop; if it is not, the test hangs here.
        loop.join();
        ::shutdown(pair[0], SHUT_RDWR);
        // The loop leaves its socket open, so its end is shut down first to let the draining
        // thread see the end of the stream.
        drain.join();
        ::close(pair[0]);
        ::close(pair[1]);
        drainRing();
    }
    // The last round's socket is closed, so the sender must not keep its descriptor.
    NxHrxSendMessage::GetInstance()->setHrxResponseSocket(0);
}

} // namespace
