#pragma once

#include "Common/nxobjectserializer.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FrameRaw/nxframechannels.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <cstring>
#include <memory>

namespace NxTools {
namespace NxTrend {

// One measure's block of the minimum/maximum record: minima, their time stamps, maxima,
// their time stamps, in this order from offset.
struct NxStructMeasureTrendMinMax {
    int offset = 0;
    int sizeMin = 0;
    int sizeMax = 0;
    int sizeMinUtc = 0;
    int sizeMaxUtc = 0;
    int size = 0;
    NxConf::NxGlobalType globalType;
};

// Sizes, names, type and unit of the minimum and maximum companions of a measure.
class NxToolsTrendTypeMinMax {
public:
    int GetSizeMeasureMinTrend(NxConf::NxGlobalType meas) const;
    int GetSizeMeasureMaxTrend(NxConf::NxGlobalType meas) const;
    int GetSizeMeasureUTCMinTrend(NxConf::NxGlobalType meas) const;
    int GetSizeMeasureUTCMaxTrend(NxConf::NxGlobalType meas) const;
    QString GetNameMinMeasureTrend(NxConf::NxGlobalType meas) const;
    QString GetNameMinUtcTrend(NxConf::NxGlobalType meas) const;
    QString GetNameMaxMeasureTrend(NxConf::NxGlobalType meas) const;
    QString GetNameMaxUtcTrend(NxConf::NxGlobalType meas) const;
    QString GetTypeMeasureTrend(NxConf::NxGlobalType meas) const;
    QString GetUnitMeasureTrend(NxConf::NxGlobalType meas) const;
};

// The campaign's lowest and highest value of every recorded measure, each with the
// "UtcEnd" of the record that brought it. Held in memory while the campaign runs; one thread.
class NxFrameTrendMinMax : public NxSerializer::NxObjectSerializer {
public:
    NxFrameTrendMinMax() = default;

    // Rebuilds the layout from the campaign's configuration (a measure block per selected
    // measure 2..76) and drops the running record.
    void init(NxConf::NxConfTrend* configuration);
    void initAllReg(NxConf::NxConfTrend* configuration);

    bool getFlagMeasure(NxConf::NxGlobalType meas) const;
    unsigned char getSizeHarmonic(NxConf::NxGlobalType meas, unsigned char* angleCount) const;
    int getMeasureIndex(NxConf::NxGlobalType meas) const;
    bool getStatusMeasure(NxConf::NxGlobalType meas) const;

    bool getSizeMin(NxConf::NxGlobalType meas, int* out) const;
    bool getSizeMax(NxConf::NxGlobalType meas, int* out) const;
    bool getSizeMinUTC(NxConf::NxGlobalType meas, int* out) const;
    bool getSizeMaxUTC(NxConf::NxGlobalType meas, int* out) const;
    bool getOffsetMin(NxConf::NxGlobalType meas, int* out) const;
    bool getOffsetMinUtc(NxConf::NxGlobalType meas, int* out) const;
    bool getOffsetMax(NxConf::NxGlobalType meas, int* out) const;
    bool getOffsetMaxUtc(NxConf::NxGlobalType meas, int* out) const;

    // Values and time stamps of a measure's minima (maxima) in data, or in the running
    // record when data is null; false without a block or when the group ends past the data.
    template <typename Values, typename Stamps>
    bool getMeasureMin(NxConf::NxGlobalType meas, Values** values, Stamps** stamps, QByteArray* data = nullptr)
    {
        return groupAt(meas, values, stamps, data, false);
    }
    template <typename Values, typename Stamps>
    bool getMeasureMax(NxConf::NxGlobalType meas, Values** values, Stamps** stamps, QByteArray* data = nullptr)
    {
        return groupAt(meas, values, stamps, data, true);
    }

    // One harmonic rank's minima (maxima), one per channel, with their time stamps.
    bool getMeasRankMin(NxConf::NxGlobalType meas, unsigned char rank, NxFrameRaw::NxFrameL123NValue<float>* values,
                        NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec>* stamps, QByteArray* data = nullptr) const;
    bool getMeasRankMin(NxConf::NxGlobalType meas, unsigned char rank, NxFrameRaw::NxFrameL123Value<float>* values,
                        NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* stamps, QByteArray* data = nullptr) const;
    bool getMeasRankMax(NxConf::NxGlobalType meas, unsigned char rank, NxFrameRaw::NxFrameL123NValue<float>* values,
                        NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec>* stamps, QByteArray* data = nullptr) const;
    bool getMeasRankMax(NxConf::NxGlobalType meas, unsigned char rank, NxFrameRaw::NxFrameL123Value<float>* values,
                        NxFrameRaw::NxFrameL123Value<Nx::NxTimeSpec>* stamps, QByteArray* data = nullptr) const;

    void allocateByteArrayInternal();
    void desalloctByteArrayInternal();

    // Folds one trend record, laid out by layout from the same configuration: the first
    // one after init sets every extreme, the following ones update them.
    void setMeasureMinMax(NxFrameTrend& layout, unsigned char* record);
    void initMeasureMinMax(NxFrameTrend& layout, unsigned char* record);
    void _setMeasureMinMax(NxFrameTrend& layout, unsigned char* record);

    // The running record, null before the first record after init.
    QByteArray const* buffer() const { return m_buffer.get(); }

    // Rebuilds configuration and layout from the measures' names and harmonic ranges:
    // 0 read, 5 a harmonic range missing or a block placed elsewhere than the ranks give
    // (the previous layout stays).
    int read(QJsonObject const& json) override;
    // Every block in the trend-measure form, entry 0 at the block's offset.
    void write(QJsonObject& json) const override;

    unsigned int m_sizeFrame = 0;

private:
    NxStructMeasureTrendMinMax const* blockOf(NxConf::NxGlobalType meas) const;
    bool rankAt(NxConf::NxGlobalType meas, unsigned char rank, int channels, bool max, float* values,
                Nx::NxTimeSpec* stamps, QByteArray const* data) const;
    template <typename Values, typename Stamps>
    bool groupAt(NxConf::NxGlobalType meas, Values** values, Stamps** stamps, QByteArray* data, bool max)
    {
        QByteArray* bytes = data ? data : m_buffer.get();
        NxStructMeasureTrendMinMax const* block = blockOf(meas);
        if (!bytes || !block)
            return false;
        const int valueAt = block->offset + (max ? block->sizeMin + block->sizeMinUtc : 0);
        const int stampAt = valueAt + block->sizeMin;
        if (valueAt + static_cast<int>(sizeof(Values)) > bytes->size() ||
            stampAt + static_cast<int>(sizeof(Stamps)) > bytes->size())
            return false;
        *values = reinterpret_cast<Values*>(bytes->data() + valueAt);
        *stamps = reinterpret_cast<Stamps*>(bytes->data() + stampAt);
        return true;
    }
    void fold(NxFrameTrend& layout, unsigned char const* record, bool first);
    // The harmonic families: n ranks (values) per channel, four or three channels.
    static void foldRanks(unsigned char* block, int sizeMin, int sizeMinUtc, unsigned char const* minSource,
                          unsigned char const* maxSource, Nx::NxTimeSpec const& t, int n, bool fourChannels,
                          bool first);

    // Per-channel arrays of n values, channel after channel; n of 0 or less does nothing.
    template <typename T, typename U>
    static void minUtcFrameL123NArray(NxFrameRaw::NxFrameL123NArray<T, 1>* min,
                                      NxFrameRaw::NxFrameL123NArray<T, 1> const* value,
                                      NxFrameRaw::NxFrameL123NArray<U, 1>* minUtc, U const* utc, int n)
    {
        static_assert(NxFrameRaw::isValueWithStamp<T, U>(), "float values with time stamps");
        if (n > 0)
            NxFrameRaw::foldChannelsUtc(min, value, minUtc, utc, 4 * n, false);
    }
    template <typename T, typename U>
    static void maxUtcFrameL123NArray(NxFrameRaw::NxFrameL123NArray<T, 1>* max,
                                      NxFrameRaw::NxFrameL123NArray<T, 1> const* value,
                                      NxFrameRaw::NxFrameL123NArray<U, 1>* maxUtc, U const* utc, int n)
    {
        static_assert(NxFrameRaw::isValueWithStamp<T, U>(), "float values with time stamps");
        if (n > 0)
            NxFrameRaw::foldChannelsUtc(max, value, maxUtc, utc, 4 * n, true);
    }
    template <typename T>
    static void copyFrameL123Array(NxFrameRaw::NxFrameL123Array<T, 1> const* source,
                                   NxFrameRaw::NxFrameL123Array<T, 1>* destination, int n)
    {
        if (n > 0)
            std::memmove(static_cast<void*>(destination), static_cast<void const*>(source), 3 * sizeof(T) * n);
    }
    template <typename U> static void setFrameL123NArray(NxFrameRaw::NxFrameL123NArray<U, 1>* stamps, U* value, int n)
    {
        setStamps(stamps, value, 4 * n);
    }
    template <typename U> static void setFrameL123Array(NxFrameRaw::NxFrameL123Array<U, 1>* stamps, U* value, int n)
    {
        setStamps(stamps, value, 3 * n);
    }
    template <typename U> static void setStamps(void* stamps, U const* value, int elements)
    {
        auto* out = static_cast<unsigned char*>(stamps);
        for (int i = 0; i < elements; ++i)
            std::memcpy(out + i * sizeof(U), value, sizeof(U));
    }

    NxConf::NxConfTrend m_confTrend;
    QVector<NxStructMeasureTrendMinMax> m_measures;
    NxToolsTrendTypeMinMax m_tools;
    std::unique_ptr<QByteArray> m_buffer;
};

} // namespace NxTrend
} // namespace NxTools
