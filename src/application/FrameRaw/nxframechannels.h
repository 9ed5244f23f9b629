#pragma once

#include "Common/nxframerawnames.h"
#include "FrameRaw/nxframefill.h"

#include <QString>

#include <type_traits>

class QJsonObject;

namespace NxFrameRaw {

// One JSON layout leaf: "Name", "Format", "Offset", and "Unit" only when not empty.
QJsonObject layoutLeaf(QString const& name, QString const& format, QString const& unit, int offset);
// JSON layout leaves of a channel group: one leaf per key, stored under it, "Offset" at
// offset + step * i; "Unit" only when not empty.
void serializeChannelLeaves(QJsonObject& json, QLatin1String const* keys, int keyCount, QString const& format,
                            QString const& unit, int offset, int step);
// The same for harmonic arrays, each leaf with "FirstHarm", "LastHarm" and "Odd".
void serializeChannelRanks(QJsonObject& json, QLatin1String const* keys, int keyCount, QString const& format,
                           QString const& unit, int offset, int step, int first, int last, int odd);
// format<count>.
QString arrayFormat(QString const& format, int count);
// Reads the leaf of a group's first channel: 1 absent, 4 not an object, else the leaf
// reader's status. Null outputs are skipped.
int deSerializeFirstChannel(QJsonObject const& json, QLatin1String key, QString& format, QString& unit, int* count,
                            int* offset, int* first = nullptr, int* last = nullptr, int* odd = nullptr);
// Folds `elements` new floats with one time stamp into held extremes and their stamps,
// element by element (the time-stamped rules of NxTools::NxMinMax). The groups are
// packed: everything goes through bytes.
void foldChannelsUtc(void* held, void const* values, void* stamps, Nx::NxTimeSpec const* utc, int elements,
                     bool max);

template <typename T, typename U> constexpr bool isValueWithStamp()
{
    return std::is_same<T, float>::value && std::is_same<U, Nx::NxTimeSpec>::value;
}

#pragma pack(push, 1)

// Channel groups of the frame bodies, stored channel-major: L1, then L2, L3 and N (or the
// sum S). Elements are floats or Nx::NxTimeSpec.
template <typename T> struct NxFrameL123NValue {
    T L1;
    T L2;
    T L3;
    T N;
    NxFrameL123NValue() { initElements<T>(this, sizeof *this); }

    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int offset)
    {
        serializeChannelLeaves(json, tabNameL1L2L3N, 4, format, unit, offset, 4);
    }
    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* offset)
    {
        return deSerializeFirstChannel(json, tabNameL1L2L3N[0], format, unit, nullptr, offset);
    }
    template <typename U>
    static void minUtc(NxFrameL123NValue<T>* min, NxFrameL123NValue<T> const* value, NxFrameL123NValue<U>* minUtc,
                       U const* utc)
    {
        static_assert(isValueWithStamp<T, U>(), "float values with time stamps");
        foldChannelsUtc(min, value, minUtc, utc, 4, false);
    }
    template <typename U>
    static void maxUtc(NxFrameL123NValue<T>* max, NxFrameL123NValue<T> const* value, NxFrameL123NValue<U>* maxUtc,
                       U const* utc)
    {
        static_assert(isValueWithStamp<T, U>(), "float values with time stamps");
        foldChannelsUtc(max, value, maxUtc, utc, 4, true);
    }
};

template <typename T> struct NxFrameL123Value {
    T L1;
    T L2;
    T L3;
    NxFrameL123Value() { initElements<T>(this, sizeof *this); }

    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int offset)
    {
        serializeChannelLeaves(json, tabNameL1L2L3, 3, format, unit, offset, 4);
    }
};

// L1, L2, L3 and the sum or total.
template <typename T> struct NxFrameL123SValue {
    T L1;
    T L2;
    T L3;
    T S;
    NxFrameL123SValue() { initElements<T>(this, sizeof *this); }

    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* offset)
    {
        return deSerializeFirstChannel(json, tabNameL1L2L3S[0], format, unit, nullptr, offset);
    }
    template <typename U>
    static void minUtc(NxFrameL123SValue<T>* min, NxFrameL123SValue<T> const* value, NxFrameL123SValue<U>* minUtc,
                       U const* utc)
    {
        static_assert(isValueWithStamp<T, U>(), "float values with time stamps");
        foldChannelsUtc(min, value, minUtc, utc, 4, false);
    }
    template <typename U>
    static void maxUtc(NxFrameL123SValue<T>* max, NxFrameL123SValue<T> const* value, NxFrameL123SValue<U>* maxUtc,
                       U const* utc)
    {
        static_assert(isValueWithStamp<T, U>(), "float values with time stamps");
        foldChannelsUtc(max, value, maxUtc, utc, 4, true);
    }
};

// Count elements per channel; element i of channel c at c * Count + i.
template <typename T, unsigned Count> struct NxFrameL123NArray {
    static constexpr unsigned COUNT = Count;
    T L1[Count];
    T L2[Count];
    T L3[Count];
    T N[Count];
    NxFrameL123NArray() { initElements<T>(this, sizeof *this); }

    // With Count 1 the arrays hold `count` values per channel, given by the caller.
    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int count, int offset)
    {
        serializeChannelLeaves(json, tabNameL1L2L3N, 4, arrayFormat(format, count), unit, offset, 4 * count);
    }
    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int count, int offset,
                          int first, int last, int odd)
    {
        serializeChannelRanks(json, tabNameL1L2L3N, 4, arrayFormat(format, count), unit, offset, 4 * count, first,
                              last, odd);
    }
    static int DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset,
                           int* first, int* last, int* odd)
    {
        return deSerializeFirstChannel(json, tabNameL1L2L3N[0], format, unit, count, offset, first, last, odd);
    }
};

template <typename T, unsigned Count> struct NxFrameL123Array {
    static constexpr unsigned COUNT = Count;
    T L1[Count];
    T L2[Count];
    T L3[Count];
    NxFrameL123Array() { initElements<T>(this, sizeof *this); }

    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int count, int offset)
    {
        serializeChannelLeaves(json, tabNameL1L2L3, 3, arrayFormat(format, count), unit, offset, 4 * count);
    }
    static void Serialize(QJsonObject& json, QString const& format, QString const& unit, int count, int offset,
                          int first, int last, int odd)
    {
        serializeChannelRanks(json, tabNameL1L2L3, 3, arrayFormat(format, count), unit, offset, 4 * count, first,
                              last, odd);
    }
};

// One time stamp array per channel, A1 to VN (the order of tpc_g_tabNameA1VN); with
// Count 1 the caller gives the stamps per channel.
template <unsigned Count> struct A1N_V13_U1N {
    static constexpr unsigned CHANNELS = 11;
    Nx::NxTimeSpec stamps[CHANNELS][Count];

    // "timespec32<count>" leaves, unit "timespec", channel i at offset + 8 * count * i.
    static void Serialize(QJsonObject& json, int count, int offset)
    {
        serializeChannelLeaves(json, tpc_g_tabNameA1VN, int(CHANNELS), arrayFormat(QStringLiteral("timespec32"), count),
                               QStringLiteral("timespec"), offset, 8 * count);
    }
};

// One quantity over the eleven channels in the frames' order: currents A (L1, L2, L3, N),
// phase-to-phase voltages U (L1, L2, L3), phase-to-neutral voltages V (L1, L2, L3, N).
struct NxAUV {
    NxFrameL123NValue<float> A;
    NxFrameL123Value<float> U;
    NxFrameL123NValue<float> V;
};

// Harmonic (128 orders) or inter-harmonic (127 groups) arrays of A, U and V.
template <unsigned short Orders> struct NxHarm {
    NxFrameL123NArray<float, Orders> A;
    NxFrameL123Array<float, Orders> U;
    NxFrameL123NArray<float, Orders> V;
};

// Harmonic phase angles, 62 per phase, no neutral.
struct NxHarmDephas {
    NxFrameL123Array<float, 62> A;
    NxFrameL123Array<float, 62> U;
    NxFrameL123Array<float, 62> V;
};

// Power values of one interval; energy and power groups are L1, L2, L3 and the total S.
struct NxEnergy {
    NxFrameL123SValue<float> Adc;
    NxFrameL123Value<float> Udc;
    NxFrameL123SValue<float> Vdc;
    NxFrameL123SValue<float> P;
    NxFrameL123SValue<float> P1;
    NxFrameL123SValue<float> Pdc;
    NxFrameL123SValue<float> Q1;
    NxFrameL123SValue<float> N;
    NxFrameL123SValue<float> D;
    NxFrameL123SValue<float> S;
    NxFrameL123SValue<float> PF;
    NxFrameL123SValue<float> PF1;
    NxFrameL123SValue<float> tanPhi;
    NxFrameL123SValue<float> Ph;
    float P1P;
    float Q1P;
    NxFrameL123SValue<float> DI;
    NxFrameL123SValue<float> DV;
    NxFrameL123SValue<float> Dh;
    NxFrameL123SValue<float> S1;
    float S1P;
    NxFrameL123SValue<float> SNF;
    NxFrameL123SValue<float> Sh;
    float S1U;
    float PF1P;
    NxFrameL123SValue<float> PFNF;
    float LUNB;
    NxEnergy()
    {
        fillInvalid(&P1P, sizeof P1P + sizeof Q1P);
        fillInvalid(&S1P, sizeof S1P);
        fillInvalid(&S1U, sizeof S1U + sizeof PF1P);
        fillInvalid(&LUNB, sizeof LUNB);
    }
};

#pragma pack(pop)

static_assert(sizeof(NxFrameL123NValue<float>) == 16 && sizeof(NxFrameL123Value<Nx::NxTimeSpec>) == 24,
              "channel groups have no gaps");
static_assert(sizeof(NxAUV) == 44, "an 11-channel block is 44 bytes");
static_assert(sizeof(NxHarm<128>) == 5632 && offsetof(NxHarm<128>, U) == 2048 && offsetof(NxHarm<128>, V) == 3584,
              "128-order harmonic block");
static_assert(sizeof(NxHarm<127>) == 5588 && offsetof(NxHarm<127>, U) == 2032 && offsetof(NxHarm<127>, V) == 3556,
              "127-group inter-harmonic block");
static_assert(sizeof(NxHarmDephas) == 2232 && offsetof(NxHarmDephas, U) == 744, "harmonic angle block");
static_assert(sizeof(NxEnergy) == 356 && offsetof(NxEnergy, P1P) == 220 && offsetof(NxEnergy, S1P) == 292 &&
                  offsetof(NxEnergy, S1U) == 328 && offsetof(NxEnergy, LUNB) == 352,
              "power block");

} // namespace NxFrameRaw
