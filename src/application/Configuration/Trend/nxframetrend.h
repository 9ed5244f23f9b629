#pragma once

#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconftrend.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FrameRaw/nxframetype.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace NxTools {
namespace NxTrend {

// One entry of a trend record: where it lies and how large it is.
struct NxTrendMeasDescr {
    int offset = 0;
    int size = 0;
    QString name;
};

// One measure of a trend record: its entries in record order, entry 0 the measure itself.
struct NxTrendTypeDescr {
    QVector<NxTrendMeasDescr> entries;
    NxConf::NxGlobalType globalType;
};

// Byte layout of the records of a trend campaign, computed from its configuration: the
// 72-byte full header, then one block per measure present in ascending measure order.
// Built by init or read, read-only afterwards; one thread at a time.
class NxFrameTrend : public NxSerializer::NxObjectSerializer {
public:
    static constexpr int HEADER_SIZE = 72;

    NxFrameTrend() = default;

    void init(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType frameType);
    void getConfigTrend(NxConf::NxConfTrend* configuration);

    bool isMeasSelected(NxConf::NxGlobalType meas) const;
    unsigned char getSizeHarmonic(NxConf::NxGlobalType meas, unsigned char* angleCount) const;
    int getMeasureIndex(NxConf::NxGlobalType meas) const;
    bool getStatusMeasure(NxConf::NxGlobalType meas) const;
    bool getOffset(NxConf::NxGlobalType meas, int* out, signed char entry) const;
    bool getSize(NxConf::NxGlobalType meas, int* out, signed char entry) const;

    // Record start + entry offset, seen as a value group (NxFrameL123NValue<float> or
    // NxFrameL123Value<float>); the group is packed, so any address is fine.
    template <typename Group>
    bool getMeas(NxConf::NxGlobalType meas, Group** out, unsigned char* record, signed char entry) const
    {
        NxTrendMeasDescr const* e = entryOf(meas, entry);
        if (!e)
            return false;
        *out = reinterpret_cast<Group*>(record + e->offset);
        return true;
    }

    // Rebuilds configuration and layout from a ".trdd" record description: 0 read, 5 a
    // harmonic range missing (the layout is rebuilt from what was read before it) or a
    // measure placed elsewhere than the configuration it gives lays it out.
    int read(QJsonObject const& json) override;
    // The record description: header fields, then every measure with its entries' offsets.
    void write(QJsonObject& json) const override;

    // Record size in bytes (header included); 0 before the first init.
    unsigned int m_sizeFrame = 0;

private:
    NxTrendMeasDescr const* entryOf(NxConf::NxGlobalType meas, signed char entry) const;

    NxConf::NxConfTrend m_confTrend;
    QVector<NxTrendTypeDescr> m_measures;
};

// Offset of the first value of a measure's entry 0 in a record description; false when the
// description gives none.
bool trendJsonFirstOffset(NxConf::NxGlobalType meas, QJsonObject const& json, int* offset);

} // namespace NxTrend
} // namespace NxTools
