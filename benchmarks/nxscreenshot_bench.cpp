/*
 * Renders the instrument's main window once into a pixel buffer, then times three things on those
 * pixels: the channel swap plus the in-memory PNG writer, libpng alone, and the swap alone. The
 * capture fills two shared buffers, one in frame buffer order and one already converted, and the
 * benchmarks only read them, so it must finish before they run. A console reporter keeps the time
 * and PNG size of the runs and, when all are done, prints the pipeline as a ratio to plain libpng.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Context/Screen/nxscreenshotdata.h"
#include "Context/Screen/nxscreenshotworker.h"
#include "Context/Screen/nxwritepngtomemory.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The photo key's encode of one capture against libpng used the plain way on the same
// pixels: the pipeline's swap and in-memory stream should cost little beyond the encoder.
namespace {

// The frame buffer's bytes of the instrument's window on its live waveform screen.
std::vector<uint32_t> l_g_capture;
// The same pixels in the order the PNG takes them.
std::vector<uint32_t> l_g_rgba;

// Needs a live QApplication, because it builds and grabs widgets.
void takeCapture()
{
    // The temporary directory lives until this function returns, so it outlasts the manager and
    // the window that run with NX_ROOT set to it.
    QTemporaryDir root;
    qputenv("NX_ROOT", root.path().toLocal8Bit());
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    // Declared outside the block below because the window is handed their addresses: they must be
    // destroyed after it. Likewise the manager is declared before the window that points to it.
    NxContainer::NxLiveDisplay screen;
    NxContainer::NxLiveDisplay signal;
    {
        NxCtx::NxContextMgr manager(QCoreApplication::instance(), nullptr, nullptr);
        NxView::NxMainWindow window(&manager, nullptr, &screen, &signal);
        window.show();
        // An ARGB32 pixel is one 32-bit word, which a little-endian machine stores as the bytes B,
        // G, R, A, the order the conversion expects. The black fill covers whatever the grabbed
        // window does not reach.
        QImage picture(NxCtx::NxScreenshotData::WIDTH, NxCtx::NxScreenshotData::HEIGHT, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        {
            // The inner block ends the painter before the pixels are read back.
            QPainter painter(&picture);
            painter.drawImage(0, 0, window.grab().toImage());
        }
        l_g_capture.resize(NxCtx::NxScreenshotData::PIXELS);
        // Rows of 4-byte pixels carry no padding in a QImage, so one copy takes the picture across
        // row ends.
        std::memcpy(l_g_capture.data(), picture.constBits(), l_g_capture.size() * 4);
    }
    l_g_rgba = l_g_capture;
    // The conversion works in place, hence the copy made first: l_g_capture stays in frame buffer
    // order for the other benchmarks.
    NxCtx::NxScreenshotWorker::convertBgraToRgba(l_g_rgba.data(), int(l_g_rgba.size()));
    qunsetenv("NX_ROOT");
}

// libpng calls this for successive pieces of the stream; appending them in turn yields the whole
// file. The io pointer is the vector registered by plainEncode.
void plainWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng with its own defaults, row by row.
void plainEncode(uint8_t const* rgba, std::vector<uint8_t>& out)
{
    // Clearing keeps the vector's capacity, so passes after the first hardly pay for memory
    // growth.
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where the structures are released and the
    // function returns without finishing the image.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return;
    }
    png_set_write_fn(png, &out, plainWrite, nullptr);
    png_set_IHDR(png, info, NxCtx::NxScreenshotData::WIDTH, NxCtx::NxScreenshotData::HEIGHT, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < NxCtx::NxScreenshotData::HEIGHT; ++y)
        png_write_row(png, rgba + std::size_t(y) * NxCtx::NxScreenshotData::WIDTH * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void BM_ScreenshotSwapAndEncode(benchmark::State& state)
{
    std::vector<uint32_t> slot(l_g_capture.size());
    std::vector<uint8_t> png;
    for (auto _ : state) {
        state.PauseTiming();
        // The swap overwrites slot, so it is refilled before the next pass, with the clock stopped
        // to keep the copy out of the result.
        std::memcpy(slot.data(), l_g_capture.data(), slot.size() * 4);
        state.ResumeTiming();
        NxCtx::NxScreenshotWorker::convertBgraToRgba(slot.data(), int(slot.size()));
        NxCtx::WritePngToMemory(NxCtx::NxScreenshotData::WIDTH, NxCtx::NxScreenshotData::HEIGHT,
                                reinterpret_cast<uint8_t const*>(slot.data()), png);
        benchmark::DoNotOptimize(png.data());
    }
    // Size of the last image encoded, which the reporter picks up by this counter name.
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_ScreenshotSwapAndEncode)->Unit(benchmark::kMillisecond);

void BM_PlainLibpngEncode(benchmark::State& state)
{
    std::vector<uint8_t> png;
    for (auto _ : state) {
        plainEncode(reinterpret_cast<uint8_t const*>(l_g_rgba.data()), png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_PlainLibpngEncode)->Unit(benchmark::kMillisecond);

void BM_ScreenshotSwap(benchmark::State& state)
{
    // Copied once only: later passes convert pixels that are already converted, which is fine here
    // because only the time is of interest, not the colours.
    std::vector<uint32_t> slot = l_g_capture;
    for (auto _ : state) {
        NxCtx::NxScreenshotWorker::convertBgraToRgba(slot.data(), int(slot.size()));
        benchmark::DoNotOptimize(slot.data());
    }
}
BENCHMARK(BM_ScreenshotSwap)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual, then the pipeline against the baseline.
class NxScreenshotReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (Run const& run : runs) {
            const auto bytes = run.counters.find("png_bytes");
            // A later run of the same name replaces the earlier one. A run without the size
            // counter, such as the swap alone, is stored with 0 bytes.
            m_runs[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                            bytes != run.counters.end() ? double(bytes->second) : 0.0};
        }
    }
    // Both benchmarks report in milliseconds, so their times divide directly: 12 ms against 10 ms
    // prints 1.200, and 101,000 bytes against 100,000 prints +1.00 %. The limits in the text are
    // only printed, not enforced. If a filter left out either benchmark, or the baseline is zero,
    // the line is omitted.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto pipeline = m_runs.find("BM_ScreenshotSwapAndEncode");
        const auto plain = m_runs.find("BM_PlainLibpngEncode");
        if (pipeline == m_runs.end() || plain == m_runs.end() || plain->second.first <= 0 || plain->second.second <= 0)
            return;
        std::printf("swap + WritePngToMemory / plain libpng: time %.3f (at most 1.2), size %+.2f %% (within 1 %%)\n",
                    pipeline->second.first / plain->second.first,
                    100.0 * (pipeline->second.second - plain->second.second) / plain->second.second);
    }

private:
    std::map<std::string, std::pair<double, double>> m_runs;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    takeCapture();
    benchmark::Initialize(&argc, argv);
    NxScreenshotReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
