#pragma once

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Capture/nxframebinary.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "nxcampaigntestfixture.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <functional>

namespace NxTest {

// Lays out inrush captures on the card with the recording's own layouts: the descriptors,
// the 62-byte header and payloads whose values the test chooses. 50 Hz, three phases and
// five wires: 20 half-cycles of 10 ms or 5120 samples in ten blocks of 20 ms a payload.
class InrushCardTest : public CampaignTest {
protected:
    static constexpr long long INRUSH_T0 = 1709647630LL * 1000000000LL;
    static constexpr long long HALF_CYCLE = 10000000LL;
    // 20 ms / 512 = 39,062.5 ns; the board keeps it rounded in its frames.
    static constexpr double SAMPLE = 39062.5;
    static constexpr long long SAMPLE_STEP = 39063LL;
    static constexpr int RMS_VALUES = 20;
    static constexpr int WAVE_SAMPLES = 5120;

    void SetUp() override
    {
        CampaignTest::SetUp();
        const NxConf::NxDistributionSystem system{NxConf::DISTRIBUTION_3P_5W};
        rmsLayout.init(NxTools::NxBinaryFiles::InrushMeasure, system);
        waveLayout.init(NxTools::NxBinaryFiles::InrushWaveform, system);
    }

    static QJsonObject descriptor(NxTools::NxBinaryFiles::NxFrameBinary const& layout)
    {
        QJsonObject entries;
        layout.write(entries);
        return QJsonObject{{"Payload", QJsonObject{{"Size", int(layout.getAllSize())}, {"Struct", entries}}}};
    }
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(); }

    // A campaign model as the reader leaves it: descriptors taken in, waveforms recorded.
    void prepare(NxCamp::NxCampaignInrush& c, bool waveforms = true) const
    {
        c.setDistributionSystem(NxConf::DISTRIBUTION_3P_5W);
        c.setNominalFrequency(NxConf::NOMINAL_FREQ_50HZ);
        c.setWaveformRecorded(waveforms);
        c.setIcddJsonFile(descriptor(rmsLayout));
        c.getRmsUtcOffsets();
        c.setIcwdJsonFile(descriptor(waveLayout));
        c.getWaveUtcOffsets();
    }

    int offsetOf(NxTools::NxBinaryFiles::NxFrameBinary const& layout, int type) const
    {
        int at = -1;
        layout.getOffset(NxConf::NxGlobalType(NxConf::GlobalType(type)), &at);
        return at;
    }
    template <typename T> static void put(QByteArray& b, long long at, T const& v)
    {
        std::memcpy(b.data() + at, static_cast<void const*>(&v), sizeof v);
    }

    // RMS payload p: every channel stamped (p × 20 + i + 1) × 10 ms after T0; A1 from amps.
    QByteArray rmsPayload(int p, std::function<float(int)> const& amps) const
    {
        QByteArray b(int(rmsLayout.getAllSize()), '\0');
        const int utc = offsetOf(rmsLayout, NxConf::GT_Utc0_5c);
        const int arms = offsetOf(rmsLayout, NxConf::GT_Arms0_5c);
        const int hz = offsetOf(rmsLayout, NxConf::GT_Hz0_5c);
        for (int i = 0; i < RMS_VALUES; ++i) {
            const Nx::NxTimeSpec t(INRUSH_T0 + (p * RMS_VALUES + i + 1) * HALF_CYCLE);
            for (int ch = 0; ch < 11; ++ch)
                put(b, utc + 192 * ch + 8 * i, t);
            put(b, arms + 4 * i, amps(p * RMS_VALUES + i));
            put(b, arms + 96 + 4 * i, 1.0f);
            put(b, hz + 4 * i, 50.0f);
        }
        return b;
    }

    // Time of sample s counted from the first of payload 0, which is taken at T0.
    static long long sampleTime(long long s) { return INRUSH_T0 + std::llround(double(s) * SAMPLE); }

    // Waveform payload p: block b stamped as the board stamps it, with the time of its sample
    // 511, and the step rounded to the nanosecond; A raw samples from raw (scale 0.01), minimum raw − 10, maximum raw + 10; V twice A.
    QByteArray wavePayload(int p, std::function<short(int)> const& raw) const
    {
        QByteArray b(int(waveLayout.getAllSize()), '\0');
        const int blocks = WAVE_SAMPLES / 512;
        for (int group = 0; group < 2; ++group) {
            const int first = group == 0 ? NxConf::GT_AxRawSamples : NxConf::GT_VxRawSamples;
            const int factor = group == 0 ? 1 : 2;
            for (int j = 0; j < WAVE_SAMPLES; ++j) {
                const short r = short(factor * raw(p * WAVE_SAMPLES + j));
                put(b, offsetOf(waveLayout, first) + 2 * j, r);
                put(b, offsetOf(waveLayout, first + 2) + 2 * j, short(r + 10));
                put(b, offsetOf(waveLayout, first + 4) + 2 * j, short(r - 10));
            }
            for (int k = 0; k < blocks; ++k)
                for (int s : {1, 3, 5})
                    put(b, offsetOf(waveLayout, first + s) + 4 * k, 0.01f);
        }
        for (int k = 0; k < blocks; ++k) {
            put(b, offsetOf(waveLayout, NxConf::GT_LxUtcSamples) + 8 * k,
                Nx::NxTimeSpec(sampleTime((p * blocks + k) * 512LL + 511)));
            put(b, offsetOf(waveLayout, NxConf::GT_LxUtcStepSamples) + 8 * k,
                Nx::NxTimeSpec(0u, unsigned(SAMPLE_STEP)));
        }
        return b;
    }

    struct Positions {
        int32_t start = 0;
        int16_t first = 0;
        int32_t stop = 0;
        int16_t last = 0;
        int32_t trigger = 0;
        int16_t index = 0;
        int32_t channel = 1;
    };
    // The inrush header with those positions, then the payloads; number 0 counts them.
    static QByteArray inrushFile(QString const& suffix, Positions const& at, QVector<QByteArray> const& payloads,
                                 unsigned payloadSize, unsigned number = 0)
    {
        NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile h(suffix);
        h.resetHeader();
        h.setMagicNumber(suffix);
        h.setPayloadSize(payloadSize);
        h.setPayloadNumber(number ? number : unsigned(payloads.size()));
        h.PayloadStart = at.start;
        h.IndexStart = at.first;
        h.PayloadStop = at.stop;
        h.IndexStop = at.last;
        h.PayloadTrigger = at.trigger;
        h.IndexTrigger = at.index;
        h.TriggerChannel = at.channel;
        h.computeCrc();
        QByteArray bytes = h.toByteArray();
        for (QByteArray const& p : payloads)
            bytes += p;
        return bytes;
    }

    NxTools::NxBinaryFiles::NxFrameBinary rmsLayout;
    NxTools::NxBinaryFiles::NxFrameBinary waveLayout;
};

} // namespace NxTest
