/*
 * Computes where each selected measure lies in a binary trend frame and converts that layout to
 * and from JSON. init() builds the list of blocks from a configuration, and the lookup methods and
 * write() then work from that list and the stored configuration, so they need an init() or read()
 * first. read() goes the other way: it derives a configuration from the members present, runs
 * init() on it and compares the resulting offsets with those recorded in the document.
 */
#include "Configuration/Trend/nxframetrend.h"

#include "Configuration/Trend/nxtoolsmeastrend.h"
#include "FrameRaw/nxframetype.h"

#include <QJsonValue>

namespace NxTools {
namespace NxTrend {

namespace {

NxConf::NxGlobalType frameTrendMeas(int value)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(value));
}

// The last measure a trend record can hold.
const int tc_c_frameTrendLastMeas = 76;

} // namespace

void NxFrameTrend::getConfigTrend(NxConf::NxConfTrend* configuration)
{
    // Copies into this object; isMeasSelected, getSizeHarmonic and write() answer from this copy
    // later.
    m_confTrend = *configuration;
}

void NxFrameTrend::init(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType frameType)
{
    m_measures.clear();
    getConfigTrend(configuration);
    NxToolsMeasTrend const* table = NxToolsMeasTrend::GetInstance();
    // Blocks follow the header without gaps, in ascending measure value. Selecting one more
    // measure therefore moves every block with a higher value.
    int offset = HEADER_SIZE;
    for (int g = 0; g <= tc_c_frameTrendLastMeas; ++g) {
        const NxConf::NxGlobalType meas = frameTrendMeas(g);
        if (!m_confTrend.getSelectedMeas(meas))
            continue;
        // These two measures take up space only in FRAME_7, so the same configuration can give
        // different offsets for different frame types.
        if ((g == NxConf::GT_UBIN || g == NxConf::GT_UBINX) && frameType != NxFrameRaw::FRAME_7)
            continue;
        NxTrendTypeDescr block;
        block.globalType = meas;
        // Records the running offset before adding the size. If the first entry starts at
        // HEADER_SIZE and takes 400 bytes, the second starts at HEADER_SIZE + 400.
        auto add = [&](short k, int size) {
            block.entries.append(NxTrendMeasDescr{offset, size, table->getName(meas, k)});
            offset += size;
        };
        if (g >= NxConf::GT_A_h && g <= NxConf::GT_V_ih) {
            const bool harmonic = g <= NxConf::GT_V_h;
            const bool threeChannels = g == NxConf::GT_U_h || g == NxConf::GT_U_ih;
            unsigned char angles = 0;
            const int ranks = m_confTrend.getSizeHarmonic(meas, &angles);
            // The size depends on the number of recorded ranks: 25 ranks take 300 bytes for GT_U_h
            // or GT_U_ih and 400 for the other measures in this range.
            add(0, ranks * (threeChannels ? 12 : 16));
            add(1, table->getSize(meas, 1));
            add(2, table->getSize(meas, 2));
            // Entries 3 and 4 exist only for harmonics with angles; 5 angles give two entries of
            // 60 bytes. Without them a lookup of entry 3 or 4 fails instead of giving a size of
            // zero.
            if (harmonic && angles != 0) {
                add(3, angles * 12);
                add(4, angles * 12);
            }
        } else {
            // The first empty name ends the measure's entries, so the table must name them without
            // a gap.
            for (short k = 0; !table->getName(meas, k).isEmpty(); ++k)
                add(k, table->getSize(meas, k));
        }
        m_measures.append(block);
    }
    // The offset after the last entry is the frame size, header included.
    m_sizeFrame = static_cast<unsigned int>(offset);
}

bool NxFrameTrend::isMeasSelected(NxConf::NxGlobalType meas) const
{
    return m_confTrend.getSelectedMeas(meas);
}

unsigned char NxFrameTrend::getSizeHarmonic(NxConf::NxGlobalType meas, unsigned char* angleCount) const
{
    return m_confTrend.getSizeHarmonic(meas, angleCount);
}

int NxFrameTrend::getMeasureIndex(NxConf::NxGlobalType meas) const
{
    for (int i = 0; i < m_measures.size(); ++i)
        if (m_measures[i].globalType == meas)
            return i;
    return -1;
}

bool NxFrameTrend::getStatusMeasure(NxConf::NxGlobalType meas) const
{
    // Can differ from isMeasSelected: GT_UBIN may be selected and still have no block when the
    // frame is not FRAME_7.
    return getMeasureIndex(meas) >= 0;
}

// The pointer refers into m_measures and must not be kept across init() or read(), which rebuild
// that list. Null means that the measure has no block or that the entry number is outside it.
NxTrendMeasDescr const* NxFrameTrend::entryOf(NxConf::NxGlobalType meas, signed char entry) const
{
    const int index = getMeasureIndex(meas);
    if (index < 0)
        return nullptr;
    QVector<NxTrendMeasDescr> const& entries = m_measures[index].entries;
    if (entry < 0 || entry >= entries.size())
        return nullptr;
    return &entries[entry];
}

bool NxFrameTrend::getOffset(NxConf::NxGlobalType meas, int* out, signed char entry) const
{
    NxTrendMeasDescr const* e = entryOf(meas, entry);
    // On failure the caller's output value is left untouched.
    if (!e)
        return false;
    *out = e->offset;
    return true;
}

bool NxFrameTrend::getSize(NxConf::NxGlobalType meas, int* out, signed char entry) const
{
    NxTrendMeasDescr const* e = entryOf(meas, entry);
    if (!e)
        return false;
    *out = e->size;
    return true;
}

int NxFrameTrend::read(QJsonObject const& json)
{
    NxConf::NxConfTrend configuration;
    NxToolsMeasTrend const* table = NxToolsMeasTrend::GetInstance();
    int result = 0;
    for (int g = 0; g <= tc_c_frameTrendLastMeas && result == 0; ++g) {
        const NxConf::NxGlobalType meas = frameTrendMeas(g);
        const QString name = table->getName(meas, 0);
        if (name.isEmpty())
            continue;
        const QJsonValue value = json.value(name);
        // Presence is what selects a measure: a missing member and a JSON null both deselect it.
        if (value.isUndefined() || value.isNull()) {
            configuration.setSelectedMeas(meas, false);
            continue;
        }
        configuration.setSelectedMeas(meas, true);
        if (g < NxConf::GT_A_h || g > NxConf::GT_V_ih)
            continue;
        // The harmonic range is taken from the L1 channel, under the measure's name repeated one
        // level down. A missing part gives 5, because the block size cannot be worked out without
        // the range.
        const QJsonValue inner = value.toObject().value(name);
        const QJsonValue l1 = inner.toObject().value(QStringLiteral("L1"));
        const QJsonObject leaf = l1.toObject();
        const QJsonValue first = leaf.value(QStringLiteral("FirstHarm"));
        const QJsonValue last = leaf.value(QStringLiteral("LastHarm"));
        const QJsonValue odd = leaf.value(QStringLiteral("Odd"));
        auto missing = [](QJsonValue const& v) { return v.isUndefined() || v.isNull(); };
        if (missing(inner) || missing(l1) || missing(first) || missing(last)) {
            result = 5;
            break;
        }
        // Ranks this instrument does not record describe no layout it wrote.
        if (configuration.setHarmonicRange(meas, first.toInt(), last.toInt()) != 0) {
            result = 5;
            break;
        }
        if (missing(odd)) {
            result = 5;
            break;
        }
        configuration.setOddHarmonicsOnly(meas, static_cast<quint8>(odd.toInt()));
    }
    // Runs after an error too, so the former layout is gone even when read() returns 5. FRAME_7 is
    // used because it is the type that keeps GT_UBIN and GT_UBINX.
    init(&configuration, NxFrameRaw::FRAME_7);
    if (result != 0)
        return result;
    // A damaged descriptor must not pass for the layout its measures give.
    for (NxTrendTypeDescr const& block : m_measures) {
        int offset = 0;
        // Only a recorded offset that differs is an error; a block without one passes. A changed
        // rank count, for example, shifts the computed offsets of later blocks away from the
        // recorded ones.
        if (trendJsonFirstOffset(block.globalType, json, &offset) && offset != block.entries.first().offset)
            return 5;
    }
    return 0;
}

void NxFrameTrend::write(QJsonObject& json) const
{
    NxFrameRaw::NxFrameHeaderFull::Serialize(json);
    NxToolsMeasTrend const* table = NxToolsMeasTrend::GetInstance();
    for (NxTrendTypeDescr const& block : m_measures) {
        const NxConf::NxGlobalType meas = block.globalType;
        const int g = meas.value();
        // Measures outside the harmonic range pass these defaults on to the table.
        int count = 0, first = 0, last = 0, odd = 1;
        unsigned char angles = 0;
        if (g >= NxConf::GT_A_h && g <= NxConf::GT_V_ih) {
            count = m_confTrend.getSizeHarmonic(meas, &angles);
            first = m_confTrend.getFirstHarmonic(meas);
            last = m_confTrend.getLastHarmonic(meas);
            odd = m_confTrend.getOddHarmonicsOnly(meas) ? 1 : 0;
        }
        // Only the block's first offset is passed on, and this is the value read() compares later.
        table->toJsonObject(meas, json, block.entries.first().offset, count, first, last, odd, angles);
    }
}

bool trendJsonFirstOffset(NxConf::NxGlobalType meas, QJsonObject const& json, int* offset)
{
    const QString name = NxToolsMeasTrend::GetInstance()->getName(meas, 0);
    QJsonObject node = json.value(name).toObject();
    // Some measures repeat their name one level down, so the search steps into that object when
    // there is one.
    if (node.value(name).isObject())
        node = node.value(name).toObject();
    if (!node.contains(QStringLiteral("Offset"))) {
        // The first channel present as an object decides; the others are not tried, even if it
        // holds no offset.
        for (const char* channel : {"L1", "Unbn", "Unbz"}) {
            if (node.value(QLatin1String(channel)).isObject()) {
                node = node.value(QLatin1String(channel)).toObject();
                break;
            }
        }
    }
    const QJsonValue value = node.value(QStringLiteral("Offset"));
    // A missing measure ends up here as well, since toObject() gives an empty object for it. The
    // output value then stays as it was.
    if (!value.isDouble())
        return false;
    *offset = value.toInt();
    return true;
}

} // namespace NxTrend
} // namespace NxTools
