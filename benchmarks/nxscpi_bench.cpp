// Round trips of "*IDN?\n" through the remote control (TCP server, interpreter, board manager
// on a private bus) beside a bare TCP echo of the same bytes on loopback.
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/nxcontrolpanel.h"
#include "nxbmtesthelpers.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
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

// Sends the request, reads until the answer's LF CR; false when the peer went away.
bool benchRoundTrip(int fd, std::string& answer)
{
    if (::send(fd, c_benchRequest.data(), c_benchRequest.size(), MSG_NOSIGNAL) != ssize_t(c_benchRequest.size()))
        return false;
    answer.clear();
    char buffer[256];
    while (answer.size() < 2 || answer.compare(answer.size() - 2, 2, "\n\r") != 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return false;
        answer.append(buffer, size_t(n));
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

void BM_ScpiIdnRoundTrip(benchmark::State& state)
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
                if (!benchRoundTrip(fd, answer)) {
                    state.SkipWithError("connection lost");
                    break;
                }
                micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            benchReport(state, micros);
        }
        if (fd >= 0)
            ::close(fd);
    }
    NxConf::NxDeviceInfoSource::set({}, {});
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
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

BENCHMARK(BM_ScpiIdnRoundTrip)->Iterations(10000)->UseRealTime();
BENCHMARK(BM_TcpEchoRoundTrip)->Iterations(10000)->UseRealTime();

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
