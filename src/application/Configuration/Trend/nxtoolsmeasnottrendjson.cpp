#include "Configuration/Trend/nxtoolsmeasnottrend.h"

#include "Common/nxadvancedtimestamp.h"
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <QJsonValue>

namespace NxTools {
namespace NxTrend {

namespace {

enum NotTrendJsonGroup {
    NOT_TREND_JSON_TREND,
    NOT_TREND_JSON_L123N,
    NOT_TREND_JSON_L123,
    NOT_TREND_JSON_L123S,
    NOT_TREND_JSON_L123N_ARRAY,
    NOT_TREND_JSON_L123_ARRAY,
    NOT_TREND_JSON_L123N_RANKS,
    NOT_TREND_JSON_L123_RANKS,
    NOT_TREND_JSON_SPECTRUM3,
    NOT_TREND_JSON_SPECTRUM4,
    NOT_TREND_JSON_CHANNEL_STAMPS,
    NOT_TREND_JSON_LEAF_ARRAY,
    NOT_TREND_JSON_LEAF,
    NOT_TREND_JSON_TRANSIENT,
    NOT_TREND_JSON_SURGE,
    NOT_TREND_JSON_SURGE_CHANNEL,
    NOT_TREND_JSON_TIME,
};

bool notTrendIn(int g, int first, int last)
{
    return g >= first && g <= last;
}

NotTrendJsonGroup notTrendJsonGroupOf(int g)
{
    switch (g) {
    case 3: case 5: case 77: case 79: case 181: case 183: case 184: case 186: case 203: case 205: case 206:
    case 208: case 215: case 216: case 219: case 220: case 287: case 288:
        return NOT_TREND_JSON_L123N;
    case 4: case 78: case 80: case 182: case 185: case 204: case 207: case 217: case 218: case 289:
        return NOT_TREND_JSON_L123;
    case 97: case 99: case 100: case 102: case 103: case 105: case 188: case 190: case 248: case 250: case 251:
    case 253:
        return NOT_TREND_JSON_L123N_ARRAY;
    case 98: case 101: case 104: case 189: case 249: case 252:
        return NOT_TREND_JSON_L123_ARRAY;
    case 46: case 48: case 49: case 51:
        return NOT_TREND_JSON_L123N_RANKS;
    case 47: case 50: case 178: case 179: case 180:
        return NOT_TREND_JSON_L123_RANKS;
    case 75: case 187:
        return NOT_TREND_JSON_SPECTRUM3;
    case 221: case 223:
        return NOT_TREND_JSON_SPECTRUM4;
    case 106:
        return NOT_TREND_JSON_CHANNEL_STAMPS;
    case 95: case 96: case 128: case 129: case 164: case 166: case 168: case 170:
        return NOT_TREND_JSON_LEAF_ARRAY;
    case 159:
        return NOT_TREND_JSON_SURGE;
    case 254: case 255:
        return NOT_TREND_JSON_TIME;
    default:
        break;
    }
    if (notTrendIn(g, 37, 45) || g == 60 || g == 64 || notTrendIn(g, 81, 94))
        return NOT_TREND_JSON_L123S;
    if (notTrendIn(g, 107, 124))
        return NOT_TREND_JSON_LEAF_ARRAY;
    if (notTrendIn(g, 125, 127) || notTrendIn(g, 130, 135) || notTrendIn(g, 147, 158) || g == 165 || g == 167 ||
        g == 169 || notTrendIn(g, 171, 173) || notTrendIn(g, 236, 247))
        return NOT_TREND_JSON_LEAF;
    if (notTrendIn(g, 136, 146))
        return NOT_TREND_JSON_TRANSIENT;
    if (notTrendIn(g, 160, 163))
        return NOT_TREND_JSON_SURGE_CHANNEL;
    return NOT_TREND_JSON_TREND;
}

// 75 and 187 (three channels) and 221 and 223 (four): 750 lines per channel.
QJsonObject notTrendSpectrum(int channels, QString const& format, QString const& unit, int offset)
{
    QJsonObject member;
    NxFrameRaw::serializeChannelLeaves(member, NxFrameRaw::tabNameL1L2L3N, channels,
                                       NxFrameRaw::arrayFormat(format, 750), unit, offset, 3000);
    return member;
}

} // namespace

bool NxToolsMeasNotTrend::toJsonObject(NxConf::NxGlobalType type, QJsonObject& out, int offset, int count,
                                       int first, int last, int odd, int angles) const
{
    const int g = int(type.value());
    const NotTrendJsonGroup group = notTrendJsonGroupOf(g);
    if (group == NOT_TREND_JSON_TREND)
        return NxToolsMeasTrend::GetInstance()->toJsonObject(type, out, offset, count, first, last, odd, angles);
    const QString name = getName(type, 0);
    const QString format = getType(type, 0);
    QString unit = getUnit(type, 0);
    QJsonObject member;
    using namespace NxFrameRaw;
    switch (group) {
    case NOT_TREND_JSON_L123N:
        NxFrameL123NValue<float>::Serialize(member, format, unit, offset);
        break;
    case NOT_TREND_JSON_L123:
        NxFrameL123Value<float>::Serialize(member, format, unit, offset);
        break;
    case NOT_TREND_JSON_L123S:
        serializeChannelLeaves(member, tabNameL1L2L3S, 4, format, unit, offset, 4);
        break;
    case NOT_TREND_JSON_L123N_ARRAY:
        NxFrameL123NArray<float, 1>::Serialize(member, format, unit, count, offset);
        break;
    case NOT_TREND_JSON_L123_ARRAY:
        NxFrameL123Array<float, 1>::Serialize(member, format, unit, count, offset);
        break;
    case NOT_TREND_JSON_L123N_RANKS:
        NxFrameL123NArray<float, 1>::Serialize(member, format, unit, count, offset, first, last, 0);
        break;
    case NOT_TREND_JSON_L123_RANKS:
        NxFrameL123Array<float, 1>::Serialize(member, format, unit, count, offset, first, last, 0);
        break;
    case NOT_TREND_JSON_SPECTRUM3:
        member = notTrendSpectrum(3, format, unit, offset);
        break;
    case NOT_TREND_JSON_SPECTRUM4:
        member = notTrendSpectrum(4, format, unit, offset);
        break;
    case NOT_TREND_JSON_CHANNEL_STAMPS:
        A1N_V13_U1N<1>::Serialize(member, count, offset);
        break;
    case NOT_TREND_JSON_LEAF_ARRAY:
        member = layoutLeaf(name, arrayFormat(format, count), unit, offset);
        break;
    case NOT_TREND_JSON_LEAF:
        member = layoutLeaf(name, format, unit, offset);
        break;
    case NOT_TREND_JSON_TRANSIENT: {
        const int size = getSize(type, 0);
        for (int k = 1; k <= 6; ++k) {
            QJsonObject record;
            NxTransientCharac::Serialize(record, offset + (k - 1) * size, unit);
            member.insert(QLatin1Char('#') + QString::number(k), record);
        }
        break;
    }
    case NOT_TREND_JSON_SURGE:
        NxSurgeCharacWithPulseWidthMeas::Serialize(member, offset, unit);
        break;
    case NOT_TREND_JSON_SURGE_CHANNEL:
        NxSurgeCharacChannel::Serialize(member, offset, unit);
        break;
    case NOT_TREND_JSON_TIME:
        // The text form of a time stamp has no place in the record: its offset is always 0.
        Nx::NxAdvancedTimeSpec().writeDescription(member);
        member.insert(QStringLiteral("Offset"), 0);
        break;
    case NOT_TREND_JSON_TREND:
        break;
    }
    out.insert(name, member);
    return true;
}

int NxToolsMeasNotTrend::fromJsonObject(NxConf::NxGlobalType type, int entry, QJsonObject const& in, QString* name,
                                        int* offset, QString* format, QString* unit, int* first, int* last, int* odd,
                                        int* count, int* angles) const
{
    const int g = int(type.value());
    const QString measName = getName(type, 0);
    auto found = in.constEnd();
    for (auto it = in.constBegin(); it != in.constEnd(); ++it) {
        *name = it.key();
        if (it.key() == measName) {
            found = it;
            break;
        }
    }
    if (found == in.constEnd())
        return 5;
    if (!found.value().isObject())
        return 4;
    const QJsonObject member = found.value().toObject();
    using namespace NxFrameRaw;
    if (g == 287 || g == 288 || g == 289) {
        // The zero-crossing members are read for their offset only, never refused.
        deSerializeFirstChannel(member, tabNameL1L2L3N[0], *format, *unit, nullptr, offset);
        return 0;
    }
    if (g == 2 || g == 95 || g == 96 || notTrendIn(g, 107, 135) || notTrendIn(g, 147, 158) ||
        notTrendIn(g, 164, 173) || notTrendIn(g, 236, 247) || g == 254 || g == 255)
        return readJsonBinary(member, *name, offset, *format, *unit, count);
    if (notTrendIn(g, 136, 146)) {
        const QJsonValue record = member.value(QStringLiteral("#1"));
        if (record.isUndefined())
            return 1;
        if (!record.isObject())
            return 4;
        const int status = NxTransientCharac::DeSerialize(record.toObject(), *format, *unit, count, offset);
        // The leaf describes one record; the member holds as many as the field: "#1" on.
        if (status == 0 && count) {
            int records = 1;
            while (member.value(QLatin1Char('#') + QString::number(records + 1)).isObject())
                ++records;
            *count = records;
        }
        return status;
    }
    if (g == 159)
        return NxSurgeCharac::DeSerialize(member, *format, *unit, count, offset);
    if (notTrendIn(g, 160, 163))
        return NxSurgeCharacChannel::DeSerialize(member, *format, *unit, count, offset);
    if (g == 106)
        return deSerializeFirstChannel(member, tpc_g_tabNameA1VN[0], *format, *unit, count, offset);
    if (notTrendIn(g, 178, 180))
        return deSerializeFirstChannel(member, tabNameL1L2L3N[0], *format, *unit, angles, offset, first, last, odd);
    if (notTrendIn(g, 46, 51) || g == 75 || g == 187 || notTrendIn(g, 97, 105) || notTrendIn(g, 188, 190) ||
        notTrendIn(g, 248, 253))
        return deSerializeFirstChannel(member, tabNameL1L2L3N[0], *format, *unit, count, offset);
    const NotTrendJsonGroup group = notTrendJsonGroupOf(g);
    if (group == NOT_TREND_JSON_L123N || group == NOT_TREND_JSON_L123 || group == NOT_TREND_JSON_L123S)
        return deSerializeFirstChannel(member, tabNameL1L2L3N[0], *format, *unit, nullptr, offset);
    return NxToolsMeasTrend::GetInstance()->fromJsonObject(type, entry, in, name, offset, format, unit, first, last,
                                                           odd, count, angles);
}

} // namespace NxTrend
} // namespace NxTools
