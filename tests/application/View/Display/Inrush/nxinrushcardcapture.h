/*
 * Builds inrush campaigns as files on a simulated card and opens them through the same key signals
 * a user would cause, so that tests exercise the real reading path. write() produces the campaign
 * directory from a Shape: programme, settings and layout descriptors, then one capture with its
 * RMS file and one waveform file per recorded channel. The open functions then press keys and run
 * the event loop until the context reports that its lists or curves are read. RMS values and
 * waveform samples share one time base starting at T0, so both files describe the same instants.
 * Each write() wipes the campaign directory first, which is why campaigns of several captures are
 * assembled by moving directories aside.
 */
#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Serializers/nxconfinrushserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <functional>

namespace NxRecordedCurveTest {

// One inrush capture laid out on the card in the recording's own file layouts (descriptors,
// 62-byte headers, payloads), then opened through the inrush screens' keys: the campaign
// list, the capture list, the characteristics and the curves. 50 Hz, 20 half-cycle values or
// 5120 samples a payload; RMS value v is stamped (v + 1) × 10 ms after T0.
class InrushCardCapture {
public:
    // Start of the capture in nanoseconds, the same instant as the programme's start and the time
    // in the campaign directory's name. Changing one means changing all of them.
    static constexpr long long T0 = 1709647630LL * 1000000000LL;
    static constexpr long long HALF_CYCLE = 10000000LL;
    // 20 half-cycles of 10 ms last 200 ms, and so do 5120 samples at 512 a cycle. An RMS payload
    // and a waveform payload therefore cover the same span.
    static constexpr int RMS_VALUES = 20;
    static constexpr int WAVE_SAMPLES = 5120;
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
    using K = NxKeyboard::NxKeyboardMgr;

    // Describes one capture, sound by default: 300 RMS values, or 3 s, on a three-phase wiring,
    // with no waveform. Tests change the fields they care about, and the later ones damage the
    // files on purpose.
    struct Shape {
        NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_4W;
        int rmsValues = 300;
        // Zero-based number of the RMS value at the trigger. It is not checked against rmsValues,
        // so a short capture needs a smaller one.
        int trigger = 10;
        // Waveform payloads; 0 records no waveform.
        int wavePayloads = 0;
        // Called with channel 1 to 3 and the value number: channel 2 at value 7 gives 20.7 A. The
        // tens tell the channels apart. Returning NaN makes a value invalid.
        std::function<float(int, int)> amps = [](int channel, int v) {
            return float(10 * channel) + 0.1f * float(v % 50);
        };
        std::function<float(int)> hertz = [](int) { return 50.0f; };
        // Headers that give no start (payload start -1), as a damaged card may hold.
        bool noStart = false;
        // Damage to every file of the capture, as a card may hold: its header changed (the
        // CRC renewed unless badCrc), then the file cut to `keep` bytes (0 keeps it whole).
        std::function<void(NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile&)> header;
        // Spoils the checksum after it has been computed, so the header fields themselves stay as
        // set.
        bool badCrc = false;
        int keep = 0;
        // A file of the capture the card lacks ("L2.icw"), as a card may hold.
        QString missing;
    };

    // The manager and the keyboard are borrowed and must outlive the calls made through this
    // object.
    InrushCardCapture(QString const& cardRoot, NxCtx::NxContextMgr* manager, K* keyboard)
        : m_card(cardRoot), m_mgr(manager), m_keyboard(keyboard)
    {
        // The layouts are built for the five-wire system whatever the wiring of a Shape, so the
        // descriptors and offsets are the same for all captures.
        const NxConf::NxDistributionSystem system{NxConf::DISTRIBUTION_3P_5W};
        m_rms.init(NxTools::NxBinaryFiles::InrushMeasure, system);
        m_wave.init(NxTools::NxBinaryFiles::InrushWaveform, system);
    }

    NxCtx::NxContextInrush* inrush() const { return m_mgr->contextInrush(); }

    // Writes the capture, opens it and shows its first RMS page (or waveform page).
    bool open(Shape const& shape, bool waveformView = false)
    {
        write(shape);
        // From the home screen: the inrush key opens the record list anew, which reads the
        // campaign just written.
        m_mgr->clearHistory();
        m_mgr->manageInrushKeyPressed();
        m_mgr->manageInrushKeyReleased();
        // Both conditions are needed: the list has to be ready and no campaign may still be being
        // read. An Enter sent earlier could act on an unfinished list.
        if (!waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); }))
            return false;
        // The first Enter opens the campaign, giving the capture list. The second opens the
        // capture, from which view() reaches the curves.
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        if (!waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); }))
            return false;
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        return view(waveformView);
    }
    // Writes the campaign with the capture copied to numbers 2 to `captures` (0: a campaign
    // without captures), with `after`, when given, as the capture that follows them, and
    // opens its capture list.
    bool openList(Shape const& shape, int captures = 1, Shape const* after = nullptr)
    {
        const QString dir = m_card + QStringLiteral("/6103/Inrush/2024-03-05_14h07m10+00h00/");
        const QString aside = m_card + QStringLiteral("/after");
        QDir(aside).removeRecursively();
        if (after) {
            // The extra capture is written first and moved out of the campaign, because the
            // write(shape) that follows erases the whole directory. Programme and settings
            // therefore come from shape, not from after.
            write(*after);
            QDir().rename(dir + QStringLiteral("0001"), aside);
        }
        write(shape);
        // Numbers are padded to four digits: after three captures the extra one becomes 0004.
        if (after)
            QDir().rename(aside, dir + QStringLiteral("%1").arg(captures + 1, 4, 10, QLatin1Char('0')));
        const QStringList names = QDir(dir + QStringLiteral("0001")).entryList(QDir::Files);
        if (captures < 1)
            QDir(dir + QStringLiteral("0001")).removeRecursively();
        // The copies are byte for byte the same as capture 0001, including their time stamps. The
        // directories are new, so QFile::copy, which does not overwrite, finds no file in its way.
        for (int n = 2; n <= captures; ++n) {
            const QString to = dir + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            QDir().mkpath(to);
            for (QString const& name : names)
                QFile::copy(dir + QStringLiteral("0001/") + name, to + QLatin1Char('/') + name);
        }
        return openWrittenList();
    }
    // Writes the campaign with capture n + 1 of shape captures[n], and opens its capture list.
    bool openCampaign(QVector<Shape> const& captures)
    {
        const QString dir = m_card + QStringLiteral("/6103/Inrush/2024-03-05_14h07m10+00h00/");
        const QString aside = m_card + QStringLiteral("/aside/");
        QDir(aside).removeRecursively();
        QDir().mkpath(aside);
        // Every write() erases the campaign, so each capture is parked under its number before the
        // next is written. The campaign files left at the end are those of the last shape, whose
        // wiring then applies to all captures.
        for (int n = 0; n < captures.size(); ++n) {
            write(captures.at(n));
            QDir().rename(dir + QStringLiteral("0001"), aside + QString::number(n + 1));
        }
        for (int n = 0; n < captures.size(); ++n)
            QDir().rename(aside + QString::number(n + 1), dir + QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0')));
        return openWrittenList();
    }
    // The inrush key, then Enter on the campaign written: its capture list, read.
    bool openWrittenList()
    {
        // Goes one Enter less far than open(): it stops at the capture list and opens no capture.
        m_mgr->manageInrushKeyPressed();
        m_mgr->manageInrushKeyReleased();
        if (!waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); }))
            return false;
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        return waitFor([&] { return inrush()->listReady() && !inrush()->isCampaignReading(); });
    }
    // Soft key 5 (RMS) or 6 (waveforms), then the page.
    bool view(bool waveform)
    {
        if (waveform)
            tap(&K::menu6KeyPressed, &K::menu6KeyReleased);
        else
            tap(&K::menu5KeyPressed, &K::menu5KeyReleased);
        // The sub-mode is checked at once, so a key that did not lead to the curves fails without
        // waiting. The wait ends on any size other than 0, including -1, so an invalid capture
        // counts as opened and tests can examine it.
        return inrush()->currentSubMode() == NxCtx::NxInrushSubMode::Curves &&
               waitFor([&] { return inrush()->measuresSize() != 0; });
    }
    // Emits the keyboard manager's own signals, press then release, so whatever is connected to
    // them reacts as to a real key.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard->*pressed)();
        emit(m_keyboard->*released)();
    }
    // Runs the event loop in slices of up to 5 ms until the condition holds, and gives up after 20
    // s. Sleeping instead would block the reading, whose results arrive through events on this
    // thread. The condition is tested first, so one already met processes no events.
    static bool waitFor(std::function<bool()> const& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

private:
    // Places in a file, as a payload number and an index inside that payload. RMS value 47, for
    // example, is payload 2, index 7.
    struct Positions {
        int32_t start = 0;
        int16_t first = 0;
        int32_t stop = 0;
        int16_t last = 0;
        int32_t trigger = 0;
        int16_t index = 0;
    };
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(); }
    // Describes a payload layout as JSON, with its total size and its entries, so that a reader
    // can find the fields in the binary files.
    static QJsonObject descriptor(NxTools::NxBinaryFiles::NxFrameBinary const& layout)
    {
        QJsonObject entries;
        layout.write(entries);
        return QJsonObject{{"Payload", QJsonObject{{"Size", int(layout.getAllSize())}, {"Struct", entries}}}};
    }
    // Gives the byte offset of a field in a payload, or -1 if the layout leaves the variable
    // untouched.
    static int offsetOf(NxTools::NxBinaryFiles::NxFrameBinary const& layout, int type)
    {
        int at = -1;
        layout.getOffset(NxConf::NxGlobalType(NxConf::GlobalType(type)), &at);
        return at;
    }
    // Copies the raw bytes of a value in the host's byte order. There is no bounds check: the
    // offset and the size of T must fit in the array, and T must be trivially copyable.
    template <typename T> static void put(QByteArray& b, long long at, T const& v)
    {
        std::memcpy(b.data() + at, static_cast<void const*>(&v), sizeof v);
    }
    // Creates the directories on the way and replaces a file that is already there.
    void file(QString const& relative, QByteArray const& bytes) const
    {
        const QString path = m_card + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray rmsPayload(int p, Shape const& shape) const
    {
        QByteArray b(int(m_rms.getAllSize()), '\0');
        const int utc = offsetOf(m_rms, NxConf::GT_Utc0_5c);
        const int arms = offsetOf(m_rms, NxConf::GT_Arms0_5c);
        const int hz = offsetOf(m_rms, NxConf::GT_Hz0_5c);
        for (int i = 0; i < RMS_VALUES; ++i) {
            // Numbers the values across payloads: entry 3 of payload 2 is value 43, stamped 440 ms
            // after T0.
            const int v = p * RMS_VALUES + i;
            const Nx::NxTimeSpec t(T0 + (v + 1) * HALF_CYCLE);
            // Columns are 24 entries apart, 192 bytes for 8-byte times and 96 for floats, of which
            // the first 20 are filled. All 11 time columns get the same stamp.
            for (int ch = 0; ch < 11; ++ch)
                put(b, utc + 192 * ch + 8 * i, t);
            for (int channel = 1; channel <= 3; ++channel)
                put(b, arms + 96 * (channel - 1) + 4 * i, shape.amps(channel, v));
            put(b, hz + 4 * i, shape.hertz(v));
        }
        return b;
    }
    QByteArray wavePayload(int p) const
    {
        QByteArray b(int(m_wave.getAllSize()), '\0');
        const int blocks = WAVE_SAMPLES / 512;
        for (int group = 0; group < 2; ++group) {
            // The first pass writes the currents and the second the voltages, with samples 20
            // times larger.
            const int first = group == 0 ? NxConf::GT_AxRawSamples : NxConf::GT_VxRawSamples;
            const int factor = group == 0 ? 1 : 20;
            for (int j = 0; j < WAVE_SAMPLES; ++j) {
                // A 50 Hz sine whose amplitude decays over the capture.
                const double x = double(p * WAVE_SAMPLES + j);
                // Falls from 4000 towards a floor of 800: after 20000 samples it is about 1977.
                // The sample number runs on across payloads, so neither the sine nor the decay
                // jumps at a payload boundary.
                const double amplitude = 4000.0 * (0.2 + 0.8 * std::exp(-x / 20000.0));
                // 512 samples make one cycle. The largest voltage sample is near 8000, well within
                // a short.
                const short r = short(factor * amplitude / 10.0 * std::sin(2.0 * 3.14159265358979 * x / 512.0));
                put(b, offsetOf(m_wave, first) + 2 * j, r);
                // The other two channels follow the first in phase, shifted by 10 counts up and
                // down, so that they can be told apart.
                put(b, offsetOf(m_wave, first + 2) + 2 * j, short(r + 10));
                put(b, offsetOf(m_wave, first + 4) + 2 * j, short(r - 10));
            }
            // The types at first + 1, + 3 and + 5 lie between those of the samples and take one
            // float for each block of 512 samples.
            for (int k = 0; k < blocks; ++k)
                for (int s : {1, 3, 5})
                    put(b, offsetOf(m_wave, first + s) + 4 * k, 0.01f);
        }
        for (int k = 0; k < blocks; ++k) {
            // As the board stamps a block: the time of its sample 511 (sample 0 of payload 0
            // at T0, 39,062.5 ns apart) and the step rounded to the nanosecond.
            const double sample = double((p * blocks + k) * 512LL + 511);
            // The first block is stamped 511 x 39,062.5 ns after T0, which rounds to 19,960,938
            // ns. Computing from the sample number, not by adding rounded steps, keeps the error
            // from growing.
            put(b, offsetOf(m_wave, NxConf::GT_LxUtcSamples) + 8 * k,
                Nx::NxTimeSpec(T0 + std::llround(sample * 2 * HALF_CYCLE / 512.0)));
            put(b, offsetOf(m_wave, NxConf::GT_LxUtcStepSamples) + 8 * k, Nx::NxTimeSpec(0u, 39063u));
        }
        return b;
    }
    // Assembles one file: the header, then the payloads in order. RMS and waveform files differ
    // only in suffix, positions and payloads.
    static QByteArray inrushFile(QString const& suffix, Positions const& at, QVector<QByteArray> const& payloads,
                                 unsigned payloadSize, Shape const& shape)
    {
        NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile h(suffix);
        h.resetHeader();
        h.setMagicNumber(suffix);
        h.setPayloadSize(payloadSize);
        h.setPayloadNumber(unsigned(payloads.size()));
        h.PayloadStart = at.start;
        h.IndexStart = at.first;
        h.PayloadStop = at.stop;
        h.IndexStop = at.last;
        h.PayloadTrigger = at.trigger;
        h.IndexTrigger = at.index;
        h.TriggerChannel = 1;
        // The hook runs after the regular fields are set and before the checksum, so a changed
        // header still carries a matching CRC.
        if (shape.header)
            shape.header(h);
        h.computeCrc();
        // Flipping one bit is enough to make the stored checksum differ from the computed one.
        if (shape.badCrc)
            h.Crc32Header ^= 0x1u;
        QByteArray bytes = h.toByteArray();
        for (QByteArray const& p : payloads)
            bytes += p;
        // The cut comes last and may fall inside the header or a payload. A limit beyond the
        // file's length changes nothing.
        if (shape.keep > 0)
            bytes.truncate(shape.keep);
        return bytes;
    }
    // Names the channel files recorded for a wiring. The default branch covers DISTRIBUTION_3P_4W,
    // the wiring a Shape starts with.
    static QStringList waveFiles(NxConf::DistributionSystem system)
    {
        switch (system) {
        case NxConf::DISTRIBUTION_1P_2W:
        case NxConf::DISTRIBUTION_SPLIT_2W:
            return {"L1.icw"};
        case NxConf::DISTRIBUTION_1P_3W:
            return {"L1.icw", "N.icw"};
        case NxConf::DISTRIBUTION_SPLIT_3W:
            return {"L1.icw", "L2.icw"};
        case NxConf::DISTRIBUTION_SPLIT_4W:
            return {"L1.icw", "L2.icw", "N.icw"};
        case NxConf::DISTRIBUTION_3P_5W:
            return {"L1.icw", "L2.icw", "L3.icw", "N.icw"};
        default:
            return {"L1.icw", "L2.icw", "L3.icw"};
        }
    }
    void write(Shape const& shape) const
    {
        const QString dir = QStringLiteral("6103/Inrush/2024-03-05_14h07m10+00h00");
        // Starting from an empty directory keeps captures and channel files of an earlier shape
        // from showing up in this campaign.
        QDir(m_card + "/" + dir).removeRecursively();
        NxConf::NxConfProgInrush programme;
        programme.setName(QStringLiteral("INRUSH"));
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709647630u, 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709647630u + 3600, 0)));
        programme.setWaveform(shape.wavePayloads > 0);
        QJsonObject started;
        programme.write(started);
        // The start file is written before the stop time and type are set, so it describes a
        // campaign still running. The same object, completed, gives the stop file: a manual stop
        // after 10 minutes of the hour programmed.
        file(dir + "/I_start.iss", json(started));
        programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1709647630u + 600, 0)));
        programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        QJsonObject ended;
        programme.write(ended);
        file(dir + "/I_stop.iss", json(ended));
        // The serializer reads the live settings under their lock.
        NxConf::NxDistributionSystem before;
        {
            // The live wiring is swapped for the shape's while the settings are serialized, then
            // put back. The handle is released at the end of this block because the serializer
            // takes the settings itself.
            auto conf = Live::get();
            before = conf->hookUp(false)->distributionSystem();
            conf->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(shape.system));
        }
        QJsonObject settings;
        NxConf::NxConfInrushSerializer().write(settings);
        Live::get()->hookUp(false)->setDistributionSystem(before);
        file(dir + "/I.isup", json(settings));
        file(dir + "/I.icdd", json(descriptor(m_rms)));
        file(dir + "/I.icwd", json(descriptor(m_wave)));
        const int last = shape.rmsValues - 1;
        // With the default shape the last value, 299, is payload 14, index 19, and the trigger,
        // value 10, is payload 0, index 10. A start payload of -1 stands for no start.
        const Positions rmsAt{shape.noStart ? -1 : 0,
                              0,
                              last / RMS_VALUES,
                              int16_t(last % RMS_VALUES),
                              shape.trigger / RMS_VALUES,
                              int16_t(shape.trigger % RMS_VALUES)};
        QVector<QByteArray> list;
        // The last payload is filled with 20 values even if fewer belong to the capture; the stop
        // position marks where it ends. Three values still take one whole payload.
        for (int p = 0; p <= last / RMS_VALUES; ++p)
            list << rmsPayload(p, shape);
        if (shape.missing != QLatin1String("RMS.icd"))
            file(dir + "/0001/RMS.icd", inrushFile(".icd", rmsAt, list, m_rms.getAllSize(), shape));
        if (shape.wavePayloads > 0) {
            // The waveform trigger at the same instant: 256 samples a half-cycle.
            const long long trigger = (shape.trigger + 1) * 256LL;
            const Positions waveAt{shape.noStart ? -1 : 0,
                                   0,
                                   shape.wavePayloads - 1,
                                   WAVE_SAMPLES - 1,
                                   int32_t(trigger / WAVE_SAMPLES),
                                   int16_t(trigger % WAVE_SAMPLES)};
            QVector<QByteArray> waves;
            for (int p = 0; p < shape.wavePayloads; ++p)
                waves << wavePayload(p);
            // All channel files get the same payloads, which already contain the samples of three
            // currents and three voltages.
            for (QString const& name : waveFiles(shape.system))
                if (name != shape.missing)
                    file(dir + "/0001/" + name, inrushFile(".icw", waveAt, waves, m_wave.getAllSize(), shape));
        }
    }

    // Root directory of the card on the host, without a trailing slash, since the paths built from
    // it add their own.
    QString m_card;
    NxCtx::NxContextMgr* m_mgr;
    K* m_keyboard;
    // These two layouts supply the descriptors, the payload sizes and the field offsets alike,
    // which keeps the files consistent with what their descriptors say.
    NxTools::NxBinaryFiles::NxFrameBinary m_rms;
    NxTools::NxBinaryFiles::NxFrameBinary m_wave;
};

} // namespace NxRecordedCurveTest
