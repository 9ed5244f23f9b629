// Feeds arbitrary descriptors and records to the capture layouts and readers: the bytes up to
// the first NUL are the "Payload"."Struct" object of a descriptor, the rest are records.
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Capture/nxframesurgemeasure.h"
#include "Configuration/Capture/nxframetransientmeasure.h"
#include "Configuration/Trend/nxtoolsmeasnottrend.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void fuzzTransient(QJsonObject const& payload, QByteArray& records)
{
    NxTools::NxTransient::NxFrameTransientMeasure reader;
    reader.read(payload);
    const int recordCount = reader.getAllSize() ? int(records.size() / int(reader.getAllSize())) + 1 : 1;
    for (int r = 0; r < recordCount && r < 4; ++r) {
        NxContainer::ChannelIndex channel = NxContainer::V1;
        reader.GetTrigChannel(&records, NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W), &channel, r);
        for (int c = 0; c <= NxContainer::CHANNEL_COUNT; ++c) {
            unsigned int* count = nullptr;
            if (reader.GetNumTransient(&records, static_cast<NxContainer::ChannelIndex>(c), &count, r)) {
                // The count lies in a packed record: read it byte-wise.
                unsigned int seen = 0;
                std::memcpy(&seen, count, sizeof seen);
                volatile unsigned int kept = seen;
                (void)kept;
            }
            for (unsigned k = 0; k < 8; ++k) {
                NxFrameRaw::NxTransientCharac* info = nullptr;
                if (reader.GetTransientInfos(&records, static_cast<NxContainer::ChannelIndex>(c), k, &info, r) &&
                    info) {
                    unsigned char bytes[sizeof *info];
                    std::memcpy(bytes, info, sizeof bytes);
                }
            }
        }
    }
}

void fuzzSurge(QJsonObject const& payload, QByteArray& records)
{
    NxTools::NxTransient::NxFrameSurgeMeasure reader;
    reader.read(payload);
    for (int r = 0; r < 3; ++r) {
        NxConf::ChannelEarth earth = NxConf::CHANNEL_EARTH_NONE;
        reader.GetTrigChannel(&records, &earth, r);
        QVector<NxConf::ChannelEarth> channels;
        reader.GetTriggeredChannel(&records, &channels, r);
        NxFrameRaw::NxSurgeCharacWithPulseWidthMeas* charac = nullptr;
        if (reader.getSurgeCharact(&records, &charac, r)) {
            unsigned char bytes[sizeof *charac];
            std::memcpy(bytes, charac, sizeof bytes);
        }
        for (int e = 1; e <= 4; ++e) {
            NxFrameRaw::NxSurgeCharacChannel* part = nullptr;
            if (reader.getSurgeCharactChannel(&records, &part, static_cast<NxConf::ChannelEarth>(e), r)) {
                unsigned char bytes[sizeof *part];
                std::memcpy(bytes, part, sizeof bytes);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(data, 0, size);
    const size_t jsonSize = nul ? size_t(static_cast<const uint8_t*>(nul) - data) : size;
    const QJsonObject payload = QJsonDocument::fromJson(QByteArray(text, int(jsonSize))).object();
    QByteArray records = jsonSize < size ? QByteArray(text + jsonSize + 1, int(size - jsonSize - 1)) : QByteArray();

    NxTools::NxBinaryFiles::NxFrameBinary layout;
    if (layout.read(payload) == 0) {
        QJsonObject written;
        layout.write(written);
    }
    fuzzTransient(payload, records);
    fuzzSurge(payload, records);

    auto const* table = NxTools::NxTrend::NxToolsMeasNotTrend::GetInstance();
    for (int v = 0; v <= 290; ++v) {
        QString name, format, unit;
        int offset = 0, first = 0, last = 0, odd = 0, count = 0, angles = 0;
        table->fromJsonObject(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v)), 0, payload, &name, &offset,
                              &format, &unit, &first, &last, &odd, &count, &angles);
    }
    return 0;
}
