// Feeds arbitrary ".trdd" and minimum/maximum descriptors to the trend record layouts, then
// folds a record of the bytes after the first NUL with the layouts read.
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "Configuration/Trend/nxtoolsmeastrend.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(data, 0, size);
    const size_t jsonSize = nul ? size_t(static_cast<const uint8_t*>(nul) - data) : size;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray(text, int(jsonSize))).object();

    NxTools::NxTrend::NxFrameTrend layout;
    const int layoutStatus = layout.read(json);
    NxTools::NxTrend::NxFrameTrendMinMax minMax;
    const int minMaxStatus = minMax.read(json);
    if (layoutStatus == 0 && minMaxStatus == 0 && layout.m_sizeFrame > 0) {
        std::vector<unsigned char> record(layout.m_sizeFrame, 0);
        if (jsonSize < size)
            std::memcpy(record.data(), data + jsonSize + 1, std::min<size_t>(size - jsonSize - 1, record.size()));
        minMax.setMeasureMinMax(layout, record.data());
        minMax.setMeasureMinMax(layout, record.data());
        QJsonObject written;
        layout.write(written);
        minMax.write(written);
    }

    auto const* table = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    for (int v = 0; v <= 77; ++v) {
        for (int entry = -1; entry < 6; ++entry) {
            QString name, format, unit;
            int offset = 0, first = 0, last = 0, odd = 0, count = 0, angles = 0;
            const QJsonObject member =
                json.value(table->getName(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v)), 0)).toObject();
            table->fromJsonObject(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v)), entry, member, &name,
                                  &offset, &format, &unit, &first, &last, &odd, &count, &angles);
        }
    }
    return 0;
}
