/*
 * Keeps the levels of two signalling frequencies and the voltage spectra per phase, and writes
 * them as nested JSON families. The constructor marks levels and bins as invalid, and the public
 * setters and getters pass their own array and warning text to a few shared helpers that check the
 * phase index. write() then reads the records directly, groups them by quantity and adds the
 * channel flags.
 */
#include "Container/Msv/nxcontmsv.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>
#include <algorithm>

namespace NxContainer {

namespace {
// The float form of the error value, which marks a level or bin that has not been set.
float msvMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

// Turns a numeric quantity code into the text used as JSON key.
QByteArray msvKey(int quantity)
{
    return NxConf::NxGlobalType(NxConf::GlobalType(quantity)).toText().toLatin1();
}
} // namespace

NxContMsv::NxContMsv() : m_logger(NX_LOGGER("NxContMsv"))
{
    const NxMS_t invalid{msvMarker(), msvMarker(), msvMarker()};
    // std::begin and std::end follow the declared array length, so the fill of the V arrays below
    // also covers their fourth record.
    std::fill(std::begin(m_ums1), std::end(m_ums1), invalid);
    std::fill(std::begin(m_ums2), std::end(m_ums2), invalid);
    std::fill(std::begin(m_vms1), std::end(m_vms1), invalid);
    std::fill(std::begin(m_vms2), std::end(m_vms2), invalid);
    // In this list the arrays become plain pointers without a length, so the loop has to count the
    // phases itself.
    for (NxBin_t* spectra : {m_ubin, m_vbin}) {
        for (int p = 0; p < PHASES; ++p) {
            std::fill(std::begin(spectra[p].bin), std::end(spectra[p].bin), msvMarker());
            std::fill(std::begin(spectra[p].binMax), std::end(spectra[p].binMax), msvMarker());
        }
    }
}

NxContMsv::~NxContMsv() = default;

// Takes nothing from the object: the stored values stay as they are and the answer is 0.
int NxContMsv::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContMsv::storeLevel(NxMS_t* records, int count, ChannelIndex phase, float value, float maximum,
                           float minimum, const char* warning)
{
    // The count differs by array: 3 for the U levels, 4 for the V levels. A phase of 3 is
    // therefore refused by setUms1 and stored by setVms1.
    if (phase >= count)
        return reportUnknownIndex(m_logger, warning, __FILE__, __LINE__);
    // The arguments arrive as value, maximum, minimum but the record is ordered value, min, max,
    // so the last two are swapped here. A call with 5, 7, 3 stores {5, 3, 7}; keeping the argument
    // order would exchange the extremes without any compile error.
    records[phase] = NxMS_t{value, minimum, maximum};
}

// Copies both spectra, so the caller's arrays may change or go away afterwards. Neither pointer is
// tested for null; the Bins type fixes both lengths at 750, the size of the target rows.
void NxContMsv::storeBins(NxBin_t* records, ChannelIndex phase, Bins const* bins, Bins const* maxima,
                          const char* warning)
{
    if (phase >= PHASES)
        return reportUnknownIndex(m_logger, warning, __FILE__, __LINE__);
    std::copy(bins->begin(), bins->end(), records[phase].bin);
    std::copy(maxima->begin(), maxima->end(), records[phase].binMax);
}

// A template because levels and spectra share the same lookup. The result is never null and points
// into the container, so writes through it change the stored record.
template <typename T>
T* NxContMsv::record(T* records, ChannelIndex phase, const char* warning)
{
    if (phase >= PHASES) {
        reportUnknownIndex(m_logger, warning, __FILE__, __LINE__);
        return &records[0];
    }
    return &records[phase];
}

void NxContMsv::setUms1(ChannelIndex phase, float value, float maximum, float minimum)
{
    storeLevel(m_ums1, PHASES, phase, value, maximum, minimum, "NxContMsv setUms1 : Unknown channel");
}

void NxContMsv::setUms2(ChannelIndex phase, float value, float maximum, float minimum)
{
    storeLevel(m_ums2, PHASES, phase, value, maximum, minimum, "NxContMsv setUms2 : Unknown channel");
}

void NxContMsv::setVms1(ChannelIndex phase, float value, float maximum, float minimum)
{
    storeLevel(m_vms1, PHASES + 1, phase, value, maximum, minimum, "NxContMsv setVms1 : Unknown channel");
}

void NxContMsv::setVms2(ChannelIndex phase, float value, float maximum, float minimum)
{
    storeLevel(m_vms2, PHASES + 1, phase, value, maximum, minimum, "NxContMsv setVms2 : Unknown channel");
}

void NxContMsv::setUbin(ChannelIndex phase, Bins const* bins, Bins const* maxima)
{
    storeBins(m_ubin, phase, bins, maxima, "NxContMsv setUbin : Unknown channel");
}

void NxContMsv::setVbin(ChannelIndex phase, Bins const* bins, Bins const* maxima)
{
    storeBins(m_vbin, phase, bins, maxima, "NxContMsv setVbin : Unknown channel");
}

NxMS_t* NxContMsv::ums1(ChannelIndex phase)
{
    return record(m_ums1, phase, "NxContMsv ums1 : Unknown channel");
}

NxMS_t* NxContMsv::ums2(ChannelIndex phase)
{
    return record(m_ums2, phase, "NxContMsv ums2 : Unknown channel");
}

NxMS_t* NxContMsv::vms1(ChannelIndex phase)
{
    return record(m_vms1, phase, "NxContMsv vms1 : Unknown channel");
}

NxMS_t* NxContMsv::vms2(ChannelIndex phase)
{
    return record(m_vms2, phase, "NxContMsv vms2 : Unknown channel");
}

NxBin_t* NxContMsv::ubin(ChannelIndex phase)
{
    return record(m_ubin, phase, "NxContMsv ubin : Unknown channel");
}

NxBin_t* NxContMsv::vbin(ChannelIndex phase)
{
    return record(m_vbin, phase, "NxContMsv vbin : Unknown channel");
}

void NxContMsv::write(QJsonObject& json) const
{
    using NxSerializer::st_GMP;
    QMap<QString, QVariant> map;
    // Levels: one group per phase member, each reading value, min or max of its record.
    auto levelFamily = [&map](int familyKey, const int (&keys)[6], NxMS_t const* one, NxMS_t const* two) {
        QMap<QString, QVariant> family;
        // The six keys are ordered value, min, max of the first level, then the same of the
        // second. For s = 4, records is two and field is 1, so keys[4] receives the minima of the
        // second level.
        for (int s = 0; s < 6; ++s) {
            NxMS_t const* records = s < 3 ? one : two;
            const int field = s % 3; // value, min, max
            QMap<QString, QVariant> sub;
            for (int p = 0; p < PHASES; ++p) {
                // Points at a single member of the record; the serializer gets it as a group of
                // one, with the descriptor of phase p.
                const float* value = field == 0 ? &records[p].value : field == 1 ? &records[p].min : &records[p].max;
                NxSerializer::jsonGroupWrite(
                    sub, st_GMP{1, nullptr, reinterpret_cast<const char*>(value), &L123N_V_F[p]}, 1);
            }
            family.insert(QString::fromLatin1(msvKey(keys[s])), sub);
        }
        map.insert(QString::fromLatin1(msvKey(familyKey)), family);
    };
    // The key lists must follow the value, min, max order used above. A changed order would still
    // compile but would file minima under the key of maxima.
    levelFamily(256, {78, 257, 259, 80, 258, 260}, m_ums1, m_ums2);
    levelFamily(261, {77, 262, 264, 79, 263, 265}, m_vms1, m_vms2);

    // Two sub-families per voltage kind, the bins first and then their maxima, each with one list
    // per phase.
    auto binFamily = [&map](int familyKey, int binKey, int maxKey, NxBin_t const* spectra) {
        QMap<QString, QVariant> family;
        for (int s = 0; s < 2; ++s) {
            QMap<QString, QVariant> sub;
            for (int p = 0; p < PHASES; ++p) {
                float const* row = s == 0 ? spectra[p].bin : spectra[p].binMax;
                NxSerializer::jsonGroupWrite(
                    sub,
                    st_GMP{1, nullptr, reinterpret_cast<const char*>(row), &L123_V_F_sizeMaxArrayPtPPtNDc3kHz[p]},
                    1);
            }
            family.insert(QString::fromLatin1(msvKey(s == 0 ? binKey : maxKey)), sub);
        }
        map.insert(QString::fromLatin1(msvKey(familyKey)), family);
    };
    // The family and its bins share a code, so the bins sit under the same text at two nested
    // levels, while the maxima have a code of their own.
    binFamily(75, 75, 187, m_ubin);
    binFamily(221, 221, 223, m_vbin);

    // Collected into a local array because the three groups below read the flags through pointers.
    // A and V take four entries with their neutral, U only three.
    uint16_t flags[CHANNEL_COUNT];
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        flags[c] = NxContainer::flag(ChannelIndex(c));
    NxSerializer::jsonGroupWrite(map, st_GMP{4, "Aflag", reinterpret_cast<const char*>(&flags[A1]), L123N_N_FLAG_16}, 3);
    NxSerializer::jsonGroupWrite(map, st_GMP{3, "Uflag", reinterpret_cast<const char*>(&flags[U1]), L123N_N_FLAG_16}, 3);
    NxSerializer::jsonGroupWrite(map, st_GMP{4, "Vflag", reinterpret_cast<const char*>(&flags[V1]), L123N_N_FLAG_16}, 3);
    // Assigns a new object, so whatever the caller's json held before is dropped.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
