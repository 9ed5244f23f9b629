// Round trips of "*IDN?\n" through the remote control (TCP server, interpreter, board manager
// on a private bus) beside a bare TCP echo of the same bytes on loopback.
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlocator.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Device/nxcontextdevice.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "controlpanel/arbre.h"
#include "controlpanel/fctmeas.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/tringbuffer.h"
#include "nxbmtesthelpers.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string c_benchRequest = "*IDN?\n";

int benchConnect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return fd;
}

// Sends the request count times in one write, reads until the count-th answer's LF CR; false
// when the peer went away.
bool benchRoundTrip(int fd, std::string& answer, int count = 1)
{
    std::string requests;
    for (int i = 0; i < count; ++i)
        requests += c_benchRequest;
    if (::send(fd, requests.data(), requests.size(), MSG_NOSIGNAL) != ssize_t(requests.size()))
        return false;
    answer.clear();
    char buffer[4096];
    int answers = 0;
    while (answers < count) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\r' && !answer.empty() && answer.back() == '\n')
                ++answers;
            answer.push_back(buffer[i]);
        }
    }
    return true;
}

void benchReport(benchmark::State& state, std::vector<double>& micros)
{
    state.SetItemsProcessed(state.iterations());
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Queries per write: 1 is the lock-step round trip; more are pipelined, as a client sends a
// batch of queries at once (each answer but the last must not wait for the client's
// acknowledgement).
void benchIdn(benchmark::State& state, int perSend)
{
    NxTest::PrivateSystemBus bus;
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    NxBmTest::ServiceProcess service;
    if (!bus.isRunning() || !NxBmTest::waitForService()) {
        state.SkipWithError("no board manager on the private bus");
        return;
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxConf::NxDeviceInfoSource::set(&NxCtx::NxContextDevice::GetVersions, &NxCtx::NxContextDevice::GetEepromAdjustment);
    {
        NxControlPanel::NxControlPanelOptions options;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        // The TCP round trip alone: no discovery port, no serial device.
        options.startDiscovery = false;
        options.startUsb = false;
        NxControlPanel::NxControlPanelThread interpreter(nullptr, nullptr, options);
        interpreter.start();
        NxControlPanel::g_semSyncControlPanel.acquire();
        for (int i = 0; i < 500 && NxControlPanel::scpiTcpPort() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = benchConnect(NxControlPanel::scpiTcpPort());
        std::string answer;
        if (fd < 0 || !benchRoundTrip(fd, answer)) {
            state.SkipWithError("the remote control did not answer");
        } else {
            std::vector<double> micros;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                if (!benchRoundTrip(fd, answer, perSend)) {
                    state.SkipWithError("connection lost");
                    break;
                }
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            benchReport(state, micros);
            state.SetItemsProcessed(state.iterations() * perSend);
        }
        if (fd >= 0)
            ::close(fd);
    }
    NxConf::NxDeviceInfoSource::set({}, {});
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

void BM_ScpiIdnRoundTrip(benchmark::State& state)
{
    benchIdn(state, 1);
}

void BM_ScpiIdnPipelined(benchmark::State& state)
{
    benchIdn(state, int(state.range(0)));
}

void BM_TcpEchoRoundTrip(benchmark::State& state)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(a);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        state.SkipWithError("no loopback socket");
        ::close(listener);
        return;
    }
    // Answers each request with an answer of the remote control's length.
    std::thread echo([listener] {
        const int peer = ::accept(listener, nullptr, nullptr);
        if (peer < 0)
            return;
        const int on = 1;
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        const std::string reply = "KX6103,000000001,1.21,1,1.5\n\r";
        char buffer[256];
        while (::recv(peer, buffer, sizeof(buffer), 0) > 0)
            ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(peer);
    });
    const int fd = benchConnect(ntohs(a.sin_port));
    std::string answer;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (fd < 0 || !benchRoundTrip(fd, answer)) {
            state.SkipWithError("echo lost");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    benchReport(state, micros);
    if (fd >= 0)
        ::close(fd);
    echo.join();
    ::close(listener);
}

// A snapshot whose every copy holds valid values (230.0 in each 32-bit word).
std::unique_ptr<NxAcquisition::NxSnapshotData> benchFilledSnapshot()
{
    auto store = std::make_unique<NxAcquisition::NxSnapshotData>();
    store->access(NxAcquisition::ACCESS_LOCK);
    for (int k = 0; k < NxAcquisition::SNAPSHOT_COUNT; ++k) {
        unsigned size = 0;
        if (store->copyData(NxAcquisition::NxSnapshotFrame(k), &size) == nullptr)
            continue;
        std::vector<float> words((size + 3) / 4, 230.0f);
        store->setFrameData(NxAcquisition::NxSnapshotFrame(k), words.data());
    }
    store->access(NxAcquisition::ACCESS_UNLOCK);
    return store;
}

// Sends one MEASurement query and reads its definite-length block.
bool benchMeasure(int fd, std::string const& request, std::string& document)
{
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return false;
    std::string in;
    char buffer[65536];
    size_t total = 0;
    while (true) {
        if (total == 0 && in.size() >= 2 && in.size() >= size_t(2 + (in[1] - '0')))
            total = 2 + size_t(in[1] - '0') + std::stoul(in.substr(2, size_t(in[1] - '0')));
        if (total != 0 && in.size() >= total)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return false;
        in.append(buffer, size_t(n));
    }
    document = in.substr(in.size() - (total - 2 - size_t(in[1] - '0')));
    return true;
}

// How long the measurement thread finds the snapshot locked: it only try-locks it.
class BenchLockWatch {
public:
    explicit BenchLockWatch(NxAcquisition::NxSnapshotData* store) : m_store(store), m_thread([this] { run(); }) {}
    ~BenchLockWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<double> holds()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_holds;
    }

private:
    void run()
    {
        bool locked = false;
        std::chrono::steady_clock::time_point since;
        while (!m_stop) {
            if (m_store->access(NxAcquisition::ACCESS_TRY_LOCK)) {
                m_store->access(NxAcquisition::ACCESS_UNLOCK);
                if (locked)
                    m_holds.push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count());
                locked = false;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            } else if (!locked) {
                locked = true;
                since = std::chrono::steady_clock::now();
            }
        }
    }
    NxAcquisition::NxSnapshotData* m_store;
    std::atomic<bool> m_stop{false};
    std::vector<double> m_holds;
    std::thread m_thread;
};

void benchMeasQuery(benchmark::State& state, std::string const& request, NxConf::NominalFreq frequency)
{
    // The model is read from the identity the board manager serves.
    NxTest::PrivateSystemBus bus;
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    NxBmTest::ServiceProcess service;
    if (!bus.isRunning() || !NxBmTest::waitForService()) {
        state.SkipWithError("no board manager on the private bus");
        return;
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(frequency);
    const std::shared_ptr<NxAcquisition::NxSnapshotData> store = benchFilledSnapshot();
    NxAcquisition::provideSnapshotData(store);
    {
        NxControlPanel::NxControlPanelOptions options;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        options.startDiscovery = false;
        options.startUsb = false;
        NxControlPanel::NxControlPanelThread interpreter(nullptr, nullptr, options);
        interpreter.start();
        NxControlPanel::g_semSyncControlPanel.acquire();
        for (int i = 0; i < 500 && NxControlPanel::scpiTcpPort() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = benchConnect(NxControlPanel::scpiTcpPort());
        std::string document;
        if (fd < 0 || !benchMeasure(fd, request, document)) {
            state.SkipWithError("the remote control did not answer");
        } else {
            std::vector<double> micros;
            std::vector<double> holds;
            {
                BenchLockWatch watch(store.get());
                for (auto _ : state) {
                    const auto start = std::chrono::steady_clock::now();
                    if (!benchMeasure(fd, request, document)) {
                        state.SkipWithError("connection lost");
                        break;
                    }
                    micros.push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                }
                holds = watch.holds();
            }
            benchReport(state, micros);
            state.counters["bytes"] = double(document.size());
            if (!holds.empty()) {
                std::sort(holds.begin(), holds.end());
                state.counters["lock_hold_p99_us"] = holds[holds.size() * 99 / 100];
            }
        }
        if (fd >= 0)
            ::close(fd);
    }
    NxAcquisition::provideSnapshotData(nullptr);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

void BM_MeasAll(benchmark::State& state)
{
    benchMeasQuery(state, "MEAS \"ALL\"\n", NxConf::NOMINAL_FREQ_50HZ);
}

void BM_MeasWaveAll(benchmark::State& state)
{
    benchMeasQuery(state, "MEAS:WAVE \"ALL\"\n", NxConf::NOMINAL_FREQ_60HZ);
}

// The values of a group's "ALL" read at their known offsets and written with QJsonDocument.
void benchMeasBaseline(benchmark::State& state, NxControlPanel::NxMeasTable const& table, NxConf::NominalFreq frequency)
{
    using namespace NxConf;
    NxTest::InstrumentRoot root;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(frequency);
    auto store = benchFilledSnapshot();
    store->updateCyclesNb();
    struct Leaf {
        QString measure;
        QString channel;
        QString period;
        NxGlobalType type;
        NxAcquisition::NxSnapshotFrame frame;
        uint32_t offset;
    };
    std::vector<Leaf> leaves;
    const char* periods[] = {"0.5c", "10/12c", "150/180c", "200ms", "3s", "10s", "10min", "2h"};
    const char* channels[] = {"L1", "L2", "L3", "N", "S", ""};
    std::vector<GlobalType> measures;
    for (const GlobalType* m = table.rows[0].measures; *m != GT_NONE; ++m)
        if (*m < GT_COUNT)
            measures.push_back(*m);
    if (table.rows == NxControlPanel::to_l_measToTypewaveform.rows)
        measures.insert(measures.end(), {GT_AxZeroCrossingSamples, GT_UxZeroCrossingSamples, GT_VxZeroCrossingSamples});
    for (GlobalType m : measures) {
        for (int c = 0; c < 6; ++c) {
            for (int p = 0; p < 8; ++p) {
                NxAcquisition::NxSnapshotFrame frame = NxAcquisition::SNAPSHOT_NONE;
                uint32_t offset = 0;
                NxTools::NxTrend::MeasToFrameOffset(m, Channel(c + 1), Period(p + 1), frequency, 0,
                                                    HARM_RATIOS_REF_FUNDAMENTAL, DISTRIBUTION_3P_5W, &frame, &offset,
                                                    HARMONIC_RAPPORT_RAW, nullptr, nullptr, nullptr);
                if (frame != NxAcquisition::SNAPSHOT_NONE)
                    leaves.push_back({NxGlobalType(m).toText(), QLatin1String(channels[c]), QLatin1String(periods[p]),
                                      m, frame, offset});
            }
        }
    }
    size_t bytes = 0;
    for (auto _ : state) {
        QJsonObject answer;
        store->access(NxAcquisition::ACCESS_LOCK);
        for (Leaf const& l : leaves) {
            const QVariant v = store->getFrameData(l.frame, l.type, l.offset, false);
            if (v.isNull())
                continue;
            QJsonObject measure = answer.value(l.measure).toObject();
            QJsonObject channel = measure.value(l.channel).toObject();
            QJsonObject values = channel.value(QStringLiteral("Value")).toObject();
            values.insert(l.period, QJsonValue::fromVariant(v));
            channel.insert(QStringLiteral("Value"), values);
            measure.insert(l.channel, channel);
            answer.insert(l.measure, measure);
        }
        store->access(NxAcquisition::ACCESS_UNLOCK);
        bytes = size_t(QJsonDocument(answer).toJson(QJsonDocument::Indented).size());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = double(bytes);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

// The baseline of 'MEAS "ALL"'.
void BM_MeasBaseline(benchmark::State& state)
{
    benchMeasBaseline(state, NxControlPanel::to_l_measToTypeStandard, NxConf::NOMINAL_FREQ_50HZ);
}

// The baseline of 'MEAS:WAVE "ALL"' at 60 Hz.
void BM_MeasWaveBaseline(benchmark::State& state)
{
    benchMeasBaseline(state, NxControlPanel::to_l_measToTypewaveform, NxConf::NOMINAL_FREQ_60HZ);
}

// ---- Relay answers ----------------------------------------------------------------------------

constexpr int c_relayAnswerBytes = 4 * 1000 * 1000;

// A loopback connection whose far end drops everything it receives.
struct RelaySink {
    int listener = -1;
    int near = -1;
    int far = -1;
    std::thread drain;
    RelaySink()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        near = benchConnect(ntohs(address.sin_port));
        far = ::accept(listener, nullptr, nullptr);
        drain = std::thread([fd = far] {
            std::vector<char> buffer(1 << 16);
            while (::recv(fd, buffer.data(), buffer.size(), 0) > 0) {
            }
        });
    }
    ~RelaySink()
    {
        ::shutdown(near, SHUT_RDWR);
        drain.join();
        ::close(near);
        ::close(far);
        ::close(listener);
    }
};

// The 4 MB staging file encrypted chunk by chunk and sent as relay records.
void BM_RelayAnswer4MB(benchmark::State& state)
{
    NxTest::InstrumentRoot root;
    root.makeDir(QStringLiteral("/tmp"));
    auto* sender = NxControlPanel::NxHrxSendMessage::GetInstance();
    sender->setKeyText(QStringLiteral("000000001"));
    sender->createScpiResponseFile();
    const std::string answer(c_relayAnswerBytes, 'a');
    sender->putMessage(answer.data(), int(answer.size()));
    sender->closeScpiResponseFile();
    RelaySink sink;
    sender->setHrxResponseSocket(sink.near);
    sender->setResponseAllowed(true);
    for (auto _ : state)
        if (sender->sendMessageToClient() != 1)
            state.SkipWithError("answer not sent");
    sender->setHrxResponseSocket(0);
    state.SetBytesProcessed(int64_t(state.iterations()) * c_relayAnswerBytes);
}

// The same bytes through Crypto++ CBC and send(2), with nothing else.
void BM_CbcSendBaseline(benchmark::State& state)
{
    RelaySink sink;
    const std::string plain(NxControlPanel::HRX_CHUNK, 'a');
    const CryptoPP::byte key[16] = {1, 2, 3};
    const CryptoPP::byte iv[16] = {4, 5, 6};
    for (auto _ : state) {
        for (int done = 0; done < c_relayAnswerBytes; done += int(NxControlPanel::HRX_CHUNK)) {
            std::string cipher;
            CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption encryption(key, sizeof key, iv);
            CryptoPP::StringSource(plain, true,
                                   new CryptoPP::StreamTransformationFilter(encryption, new CryptoPP::StringSink(cipher)));
            size_t sent = 0;
            while (sent < cipher.size()) {
                const ssize_t n = ::send(sink.near, cipher.data() + sent, cipher.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * c_relayAnswerBytes);
}

// A card on folders of a private root, the storage thread, and the interpreter with one client.
struct MmemBench {
    NxTest::InstrumentRoot root;
    NxWriterReaderStorage::NxStorageManagerThread* storage = nullptr;
    std::unique_ptr<NxControlPanel::NxControlPanelThread> interpreter;
    int fd = -1;
    MmemBench()
    {
        root.makeDir(QStringLiteral("/tmp/SD"));
        root.makeDir(QStringLiteral("/tmp/USB"));
        root.makeDir(QStringLiteral("/tmp/User_part"));
        QDir().mkpath(QFileInfo(QString::fromStdString(NxControlPanel::NxTcpSendMessage::stagingPath())).path());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USB_KEY, root.host(QStringLiteral("/tmp/USB")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, root.host(QStringLiteral("/tmp/User_part")));
        storage = NxWriterReaderStorage::NxStorageManager::start();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        NxControlPanel::NxControlPanelOptions options;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        options.startDiscovery = false;
        options.startUsb = false;
        interpreter = std::make_unique<NxControlPanel::NxControlPanelThread>(nullptr, nullptr, options);
        interpreter->start();
        NxControlPanel::g_semSyncControlPanel.acquire();
        for (int i = 0; i < 500 && NxControlPanel::scpiTcpPort() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fd = benchConnect(NxControlPanel::scpiTcpPort());
    }
    ~MmemBench()
    {
        if (fd >= 0)
            ::close(fd);
        interpreter.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxWriterReaderStorage::NxStorageManager::stop(storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    // Sends the command and reads until the answer's last "\n\r" after at least minimum bytes.
    bool ask(std::string const& command, size_t minimum, std::vector<char>* buffer)
    {
        if (::send(fd, command.data(), command.size(), MSG_NOSIGNAL) != ssize_t(command.size()))
            return false;
        size_t got = 0;
        for (;;) {
            if (buffer->size() < got + 65536)
                buffer->resize(got + 65536);
            const ssize_t n = ::recv(fd, buffer->data() + got, 65536, 0);
            if (n <= 0)
                return false;
            got += size_t(n);
            if (got >= minimum + 2 && (*buffer)[got - 2] == '\n' && (*buffer)[got - 1] == '\r')
                return true;
        }
    }
};

constexpr int c_mmemFileBytes = 20 * 1024 * 1024;
constexpr int c_mmemCatFiles = 1000;

// MMEMory:DATA? of a 20 MB file to a loopback client.
void BM_MmemDataRead(benchmark::State& state)
{
    MmemBench bench;
    bench.root.writeFile(QStringLiteral("/tmp/SD/big.bin"), QByteArray(c_mmemFileBytes, 'b'));
    std::vector<char> buffer;
    if (bench.fd < 0 || !bench.ask("MMEM:DATA? \"big.bin\"\n", c_mmemFileBytes, &buffer)) {
        state.SkipWithError("no answer");
        return;
    }
    for (auto _ : state)
        if (!bench.ask("MMEM:DATA? \"big.bin\"\n", c_mmemFileBytes, &buffer))
            state.SkipWithError("connection lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * c_mmemFileBytes);
}

// read(2) and send(2) of the same bytes in 15000-byte pieces.
void BM_ReadSendBaseline(benchmark::State& state)
{
    NxTest::InstrumentRoot root;
    const std::string path = root.writeFile(QStringLiteral("/big.bin"), QByteArray(c_mmemFileBytes, 'b')).toStdString();
    RelaySink sink;
    std::vector<char> piece(15000);
    for (auto _ : state) {
        const int file = ::open(path.c_str(), O_RDONLY);
        ssize_t n = 0;
        while ((n = ::read(file, piece.data(), piece.size())) > 0) {
            ssize_t sent = 0;
            while (sent < n) {
                const ssize_t m = ::send(sink.near, piece.data() + sent, size_t(n - sent), MSG_NOSIGNAL);
                if (m <= 0)
                    break;
                sent += m;
            }
        }
        ::close(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * c_mmemFileBytes);
}

// MMEMory:CATalog? of a folder of 1000 files.
void BM_MmemCat1000(benchmark::State& state)
{
    MmemBench bench;
    for (int i = 0; i < c_mmemCatFiles; ++i)
        bench.root.writeFile(QStringLiteral("/tmp/SD/many/file%1.bin").arg(i), QByteArray("x"));
    std::vector<char> buffer;
    if (bench.fd < 0 || !bench.ask("MMEM:CAT? \"many\"\n", 0, &buffer)) {
        state.SkipWithError("no answer");
        return;
    }
    for (auto _ : state)
        if (!bench.ask("MMEM:CAT? \"many\"\n", 0, &buffer))
            state.SkipWithError("connection lost");
}

// readdir(3) and stat(2) over the same 1000 files.
void BM_ReaddirStatBaseline(benchmark::State& state)
{
    NxTest::InstrumentRoot root;
    for (int i = 0; i < c_mmemCatFiles; ++i)
        root.writeFile(QStringLiteral("/many/file%1.bin").arg(i), QByteArray("x"));
    const std::string folder = root.host(QStringLiteral("/many")).toStdString();
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.c_str());
        long long total = 0;
        while (const dirent* entry = ::readdir(dir)) {
            struct stat st {};
            if (::stat((folder + "/" + entry->d_name).c_str(), &st) == 0)
                total += st.st_size;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(total);
    }
}

// A channel ring finding its message ends by the instrument's grammar. A 16,000-byte line put a
// byte at a time, as typed: every put reads on from the grammar's last step. A 10 MB flood of NULs
// or CRs put 1,000 bytes at a time, as the TCP worker reads them, each byte a message of its own,
// taken as it comes.
void BM_RingLineTypedByteAtATime(benchmark::State& state)
{
    const std::string line = "*ESE " + std::string(16000, '1') + "\n";
    char out[4096];
    for (auto _ : state) {
        NxControlPanel::TRingBuffer ring(NxControlPanel::RING_SIZE, NxControlPanel::tree());
        for (const char c : line)
            ring.Put(&c, 1);
        benchmark::DoNotOptimize(ring.HoldsMessage());
        while (ring.Get(out, sizeof out) > 0) {
        }
    }
}

void BM_RingFlood10MB(benchmark::State& state)
{
    const std::string piece(1000, char(state.range(0)));
    char out[4096];
    for (auto _ : state) {
        NxControlPanel::TRingBuffer ring(NxControlPanel::RING_SIZE, NxControlPanel::tree());
        for (int i = 0; i < (10 << 20) / 1000; ++i) {
            ring.Put(piece.data(), long(piece.size()));
            benchmark::DoNotOptimize(ring.HoldsMessage());
            while (ring.Get(out, sizeof out) > 0) {
            }
        }
    }
}

BENCHMARK(BM_ScpiIdnRoundTrip)->Iterations(10000)->UseRealTime();
BENCHMARK(BM_ScpiIdnPipelined)->Arg(2)->Arg(16)->Iterations(1000)->UseRealTime();
BENCHMARK(BM_TcpEchoRoundTrip)->Iterations(10000)->UseRealTime();
BENCHMARK(BM_RingLineTypedByteAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RingFlood10MB)->Arg(0)->Arg('\r')->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasWaveBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasAll)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasWaveAll)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayAnswer4MB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcSendBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MmemDataRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSendBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MmemCat1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirStatBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// The D-Bus client needs an application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
