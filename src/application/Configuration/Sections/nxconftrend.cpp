/*
 * Keeps which quantities a trend records and which harmonic ranks go with them, and moves both to
 * and from JSON. The selection is packed as bits in four words, reached through a table that links
 * a quantity to its word and mask. Three parameter sets, for current, compound and simple voltage,
 * each hold a harmonic and an interharmonic range. NxConfTrend joins the two parts: it picks the
 * set for a quantity, and its setters emit signals after an accepted change. On reading, the words
 * come first and the flags of the ranges then override their bits.
 */
#include "Configuration/Sections/nxconftrend.h"

#include "Configuration/Trend/nxtoolsmeastrend.h"
#include "Configuration/nxmodelsource.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace NxConf {

namespace {

// These numbers must agree with GlobalType and with wordAndBit, which puts 46..51 in word 1, bits
// 15..20.
constexpr int GT_UTC = 1;
constexpr int GT_A_H = 46;
constexpr int GT_U_H = 47;
constexpr int GT_V_H = 48;
constexpr int GT_A_IH = 49;
constexpr int GT_U_IH = 50;
constexpr int GT_V_IH = 51;
// The top two bits of a word hold its register index, which leaves bits 0..29 for quantities.
constexpr quint32 INDEX_BITS = 0xC0000000u;

NxGlobalType gt(int v)
{
    return NxGlobalType(GlobalType(v));
}

// Word (0..3) and bit of a quantity 2..76; false for "Utc" and unknown quantities.
bool wordAndBit(int v, int& word, int& bit)
{
    // The ranges follow the register layout and leave holes: bit 21 of word 0 and bits 23 and 26
    // of word 1 have no quantity. For example, 22 gives bit 20 but 23 gives bit 22, and 55 gives
    // bit 25 but 56 gives bit 27.
    if (v >= 2 && v <= 22) {
        word = 0, bit = v - 2;
    } else if (v >= 23 && v <= 30) {
        word = 0, bit = v - 1;
    } else if (v >= 31 && v <= 53) {
        word = 1, bit = v - 31;
    } else if (v == 54 || v == 55) {
        word = 1, bit = v - 30;
    } else if (v == 56 || v == 57) {
        word = 1, bit = v - 29;
    } else if (v >= 58 && v <= 76) {
        word = 2, bit = v - 58;
    } else {
        return false;
    }
    return true;
}

// A JSON number as a rank: -1, which no range takes, when it is no whole number 0..65535.
int toRank(QJsonValue const& v)
{
    // The test is written as a negation so that NaN, which fails every comparison, is refused too.
    // It also comes before the conversion, because turning an out-of-range double into an int is
    // undefined. 7.0 gives 7, while 7.5 and 70000 give -1.
    const double d = v.toDouble();
    if (!(d >= 0.0 && d <= 65535.0) || d != std::floor(d))
        return -1;
    return int(d);
}

} // namespace

// ---------------------------------------------------------------- NxConfTrendMeasSelected

NxConfTrendMeasSelected::NxConfTrendMeasSelected()
{
    buildTable();
}

// The table holds pointers into the object's own m_words, so it is rebuilt, not copied: copied
// pointers would read and change the words of the other object.
NxConfTrendMeasSelected::NxConfTrendMeasSelected(NxConfTrendMeasSelected const& other)
{
    std::copy(std::begin(other.m_words), std::end(other.m_words), std::begin(m_words));
    buildTable();
}

// Only the words are copied. The table already points at this object's words and must keep doing
// so.
NxConfTrendMeasSelected& NxConfTrendMeasSelected::operator=(NxConfTrendMeasSelected const& other)
{
    std::copy(std::begin(other.m_words), std::end(other.m_words), std::begin(m_words));
    return *this;
}

void NxConfTrendMeasSelected::buildTable()
{
    m_table.clear();
    m_table.reserve(76);
    // A record is pushed even for a quantity without a bit, because the lookup relies on quantity
    // v sitting at index v - 1. Only 1, \"Utc\", gets no word.
    for (int v = 1; v <= 76; ++v) {
        NxTrendMeasToRegister record;
        record.meas = gt(v);
        int word = 0;
        int bit = 0;
        if (wordAndBit(v, word, bit)) {
            // An address and not a copy, so a change made through a record lands directly in
            // m_words.
            record.word = &m_words[word];
            record.mask = 1u << bit;
        }
        m_table.push_back(record);
    }
}

NxConfTrendMeasSelected::NxTrendMeasToRegister NxConfTrendMeasSelected::getVarAndMaskFromMeasId(NxGlobalType meas) const
{
    // The table holds quantity v at v - 1: asked once per quantity of a layout read, a
    // search would make every read quadratic.
    const int v = int(meas.value());
    // The bounds are tested before the index is used. Any other number gets a blank record, which
    // setSelectedMeas recognises by its quantity 0.
    if (v >= 1 && v <= int(m_table.size()) && m_table[size_t(v - 1)].meas == meas)
        return m_table[size_t(v - 1)];
    return NxTrendMeasToRegister{};
}

// Both word and mask must match, since a mask alone is ambiguous: mask 1 is quantity 2 in word 0,
// 31 in word 1 and 58 in word 2. The words are compared by address, so the pointer must lead into
// this object's m_words. A bit without a quantity gives a default NxGlobalType.
NxGlobalType NxConfTrendMeasSelected::getMeasIdFromVarAndMask(const quint32* word, quint32 mask) const
{
    for (NxTrendMeasToRegister const& r : m_table) {
        if (r.word && r.word == word && r.mask == mask)
            return r.meas;
    }
    return NxGlobalType();
}

bool NxConfTrendMeasSelected::getSelectedMeas(NxGlobalType meas) const
{
    // The time stamp has no bit to look up and counts as selected at all times.
    if (int(meas.value()) == GT_UTC)
        return true;
    const NxTrendMeasToRegister r = getVarAndMaskFromMeasId(meas);
    // An unknown quantity has no word and reads as not selected.
    return r.word && (*r.word & r.mask) != 0;
}

int NxConfTrendMeasSelected::setSelectedMeas(NxGlobalType meas, bool selected)
{
    const NxTrendMeasToRegister r = getVarAndMaskFromMeasId(meas);
    if (int(r.meas.value()) == 0)
        return NxSection::INVALID;
    // \"Utc\" is known but has no word: the call is accepted and changes nothing.
    if (r.word) {
        if (selected)
            *r.word |= r.mask;
        else
            *r.word &= ~r.mask;
    }
    return NxSection::ACCEPTED;
}

void NxConfTrendMeasSelected::write(QJsonObject& json) const
{
    NxTools::NxTrend::NxToolsMeasTrend const* names = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    for (int k = 0; k < 4; ++k) {
        QJsonArray desc;
        for (int i = 0; i < 30; ++i) {
            // For k = 1 and i = 15 this finds quantity 46, the current harmonics. Holes in the
            // layout and the whole of word 3 come back as 0 and are labelled \"Not Used\".
            const NxGlobalType meas = getMeasIdFromVarAndMask(&m_words[k], 1u << i);
            const QString name = int(meas.value()) == 0 ? QStringLiteral("Not Used") : names->getName(meas, 0);
            desc.append(QStringLiteral("Bit%1 : %2").arg(i).arg(name));
        }
        // The two index bits spell k: for k = 2, bit 30 is 0 and bit 31 is 1.
        desc.append(QStringLiteral("Bit30 : %1").arg(k & 1));
        desc.append(QStringLiteral("Bit31 : %1").arg((k >> 1) & 1));
        QJsonObject reg;
        reg.insert(QStringLiteral("Description_RO"), desc);
        // Padded to eight hex digits, so 0x1f is written as 0x0000001f.
        reg.insert(QStringLiteral("Value"), QStringLiteral("0x%1").arg(m_words[k], 8, 16, QLatin1Char('0')));
        json.insert(QStringLiteral("MeasuresRegister%1").arg(k + 1), reg);
    }
}

int NxConfTrendMeasSelected::read(QJsonObject const& json)
{
    // Presence is checked for the four registers before any type, so a missing key is reported
    // ahead of a wrong type, and no word is changed by either failure.
    for (int k = 1; k <= 4; ++k) {
        if (!json.contains(QStringLiteral("MeasuresRegister%1").arg(k)))
            return NxSection::KEY_MISSING;
    }
    for (int k = 1; k <= 4; ++k) {
        if (!json.value(QStringLiteral("MeasuresRegister%1").arg(k)).isObject())
            return NxSection::WRONG_TYPE;
    }
    for (int k = 0; k < 4; ++k) {
        const QJsonObject reg = json.value(QStringLiteral("MeasuresRegister%1").arg(k + 1)).toObject();
        if (!reg.contains(QStringLiteral("Value")))
            return NxSection::KEY_MISSING;
        const QJsonValue value = reg.value(QStringLiteral("Value"));
        if (!value.isString())
            return NxSection::WRONG_TYPE;
        QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))
            text = text.mid(2);
        bool ok = false;
        // ok stays false for empty text, so a bare \"0x\" is refused instead of being read as
        // zero. Text that is not hexadecimal or does not fit 32 bits fails the same way.
        const quint32 word = text.isEmpty() ? 0u : text.toUInt(&ok, 16);
        if (!ok)
            return NxSection::WRONG_TYPE;
        // The index bits choose the FPGA register: a document cannot move a word elsewhere.
        m_words[k] = (word & ~INDEX_BITS) | indexBits(k);
    }
    return NxSection::ACCEPTED;
}

bool NxConfTrendMeasSelected::operator==(NxConfTrendMeasSelected const& other) const
{
    return std::equal(std::begin(m_words), std::end(m_words), std::begin(other.m_words));
}

// ---------------------------------------------------------------- NxConfTrendHarmonicsParams

NxConfTrendHarmonicsParams::NxConfTrendHarmonicsParams()
{
    // The model fixes the highest ranks, and the defaults below copy them, so these limits must be
    // set first. The default is the whole range, odd harmonics only.
    const bool middle = NxModelSource::isMiddleModel();
    m_lastPossibleHarmonic = middle ? 127 : 63;
    m_lastPossibleInterHarmonic = middle ? 126 : 62;
    m_oddHarmonicsOnly = true;
    m_firstHarmonic = 0;
    m_lastHarmonic = m_lastPossibleHarmonic;
    m_firstInterHarmonic = 0;
    m_lastInterHarmonic = m_lastPossibleInterHarmonic;
}

namespace {
bool recordedRange(int first, int last, int lastPossible)
{
    // A rank of -1 from toRank fails here at either end: as first it is negative, as last it lies
    // below any valid first.
    return first >= 0 && first <= last && last <= lastPossible;
}
} // namespace

// Both ends are checked together and nothing is stored on refusal. Moving 0..10 to 20..30 works in
// one call, whereas setFirstHarmonic(20) alone is refused because 20 lies above the current last
// rank.
int NxConfTrendHarmonicsParams::setHarmonicRange(int first, int last)
{
    if (!recordedRange(first, last, m_lastPossibleHarmonic))
        return NxSection::INVALID;
    m_firstHarmonic = quint16(first);
    m_lastHarmonic = quint16(last);
    return NxSection::ACCEPTED;
}

int NxConfTrendHarmonicsParams::setInterHarmonicRange(int first, int last)
{
    if (!recordedRange(first, last, m_lastPossibleInterHarmonic))
        return NxSection::INVALID;
    m_firstInterHarmonic = quint16(first);
    m_lastInterHarmonic = quint16(last);
    return NxSection::ACCEPTED;
}

int NxConfTrendHarmonicsParams::setFirstHarmonic(quint8 rank)
{
    return setHarmonicRange(rank, m_lastHarmonic);
}

int NxConfTrendHarmonicsParams::setLastHarmonic(quint8 rank)
{
    // Checked against the current first rank, so the order of two single-end calls matters.
    return setHarmonicRange(m_firstHarmonic, rank);
}

int NxConfTrendHarmonicsParams::setFirstInterHarmonic(quint8 rank)
{
    return setInterHarmonicRange(rank, m_lastInterHarmonic);
}

int NxConfTrendHarmonicsParams::setLastInterHarmonic(quint8 rank)
{
    return setInterHarmonicRange(m_firstInterHarmonic, rank);
}

int NxConfTrendHarmonicsParams::setOddHarmonicsOnly(bool odd)
{
    m_oddHarmonicsOnly = odd;
    return NxSection::ACCEPTED;
}

namespace {
// Odd ranks in first..last; an empty range counts none.
int oddCount(int first, int last)
{
    if (last < first)
        return 0;
    // Half the distance, plus one when either end is odd: 3..7 gives 2 + 1 = 3, 2..4 gives 1 + 0 =
    // 1, and 0..63 gives 31 + 1 = 32.
    return (last - first) / 2 + (((first & 1) || (last & 1)) ? 1 : 0);
}

quint8 count8(int n)
{
    // A negative count, as left by an empty range, becomes 0 instead of wrapping to a large
    // unsigned number.
    return quint8(std::clamp(n, 0, 255));
}
} // namespace

quint8 NxConfTrendHarmonicsParams::getSizeHarmonic(quint8* inFrame) const
{
    const int first = m_firstHarmonic;
    const int last = m_lastHarmonic;
    // The frame count covers only the part of the range within 2..63, while the return value
    // covers the whole range. With 0..127 and odd ranks only, the result is 64 and the frame count
    // 31; with every rank they are 128 and 62.
    const int frameFirst = std::max(first, 2);
    const int frameLast = std::min(last, 63);
    if (m_oddHarmonicsOnly) {
        if (inFrame)
            *inFrame = count8(oddCount(frameFirst, frameLast));
        return count8(oddCount(first, last));
    }
    // A range above the frame, such as 70..100, gives 63 + 1 - 70 = -6, which count8 turns into 0.
    if (inFrame)
        *inFrame = count8(frameLast + 1 - frameFirst);
    return count8(last - first + 1);
}

quint8 NxConfTrendHarmonicsParams::getSizeInterHarmonic(quint8* inFrame) const
{
    // Both ends are included, so 0..62 counts 63 ranks.
    const int n = int(m_lastInterHarmonic) - int(m_firstInterHarmonic) + 1;
    if (inFrame) {
        int frame = n;
        if (m_firstHarmonic == 0)
            frame = n - 2;
        else if (m_firstHarmonic == 1)
            frame = n - 1;
        if (m_lastHarmonic > 63)
            frame -= m_lastHarmonic - 63;
        *inFrame = count8(frame);
    }
    return count8(n);
}

namespace {
// The structure of one range entry: the flags go out, the ranks are left to the range setter.
int readRange(QJsonObject const& json, const char* key, const char* const names[4], bool oddRequired, bool* selected,
              int& first, int& last, bool* odd)
{
    const QString k = QString::fromLatin1(key);
    if (!json.contains(k))
        return NxSection::KEY_MISSING;
    if (!json.value(k).isObject())
        return NxSection::WRONG_TYPE;
    const QJsonObject o = json.value(k).toObject();
    // Interharmonics need only the first three keys: their odd-only entry is written but not asked
    // for.
    const int needed = oddRequired ? 4 : 3;
    for (int i = 0; i < needed; ++i) {
        if (!o.contains(QLatin1String(names[i])))
            return NxSection::KEY_MISSING;
    }
    const QJsonValue sel = o.value(QLatin1String(names[0]));
    const QJsonValue f = o.value(QLatin1String(names[1]));
    const QJsonValue l = o.value(QLatin1String(names[2]));
    if (!sel.isBool() || !f.isDouble() || !l.isDouble())
        return NxSection::WRONG_TYPE;
    if (oddRequired && !o.value(QLatin1String(names[3])).isBool())
        return NxSection::WRONG_TYPE;
    // Handed out before the ranks are judged, so NxConfTrend::_read can still apply the flag when
    // the range is refused and the old one kept.
    if (selected)
        *selected = sel.toBool();
    // A bad rank is not an error here: it goes on as -1 and the range setter answers INVALID,
    // which keeps it apart from a wrong type.
    first = toRank(f);
    last = toRank(l);
    if (oddRequired && odd)
        *odd = o.value(QLatin1String(names[3])).toBool();
    return NxSection::ACCEPTED;
}

// The order is fixed: selected, first, last, odd only. The readers and writers address these keys
// by position.
const char* const tc_c_harmonicKeys[4] = {"HarmonicSelected", "FirstHarmonic", "LastHarmonic", "HarmonicOddOnly"};
const char* const tc_c_interKeys[4] = {"InterHarmonicSelected", "FirstInterHarmonic", "LastInterHarmonic",
                                       "InterHarmonicOddOnly"};

void writeDesc(QJsonObject& json, const char* const keys[4], quint16 maximum)
{
    QJsonObject boolean{{QStringLiteral("Format"), QStringLiteral("Boolean")}};
    QJsonObject rank{{QStringLiteral("Format"), QStringLiteral("uint8")},
                     {QStringLiteral("Minimum"), 0},
                     {QStringLiteral("Maximum"), int(maximum)}};
    QJsonObject desc;
    desc.insert(QLatin1String(keys[0]), boolean);
    desc.insert(QLatin1String(keys[1]), rank);
    desc.insert(QLatin1String(keys[2]), rank);
    desc.insert(QLatin1String(keys[3]), boolean);
    json.insert(QStringLiteral("Description_RO"), desc);
}
} // namespace

int NxConfTrendHarmonicsParams::readHarmonicValues(QJsonObject const& json, const char* key, bool* selected)
{
    int first = 0;
    int last = 0;
    const int rc = readRange(json, key, tc_c_harmonicKeys, true, selected, first, last, &m_oddHarmonicsOnly);
    // Structural errors are returned as they are; otherwise the verdict is that of the range
    // setter.
    return rc != NxSection::ACCEPTED ? rc : setHarmonicRange(first, last);
}

int NxConfTrendHarmonicsParams::readInterHarmonicValues(QJsonObject const& json, const char* key, bool* selected)
{
    int first = 0;
    int last = 0;
    const int rc = readRange(json, key, tc_c_interKeys, false, selected, first, last, nullptr);
    return rc != NxSection::ACCEPTED ? rc : setInterHarmonicRange(first, last);
}

// The selected flag comes from the caller because it lives in the register words and not in this
// class.
void NxConfTrendHarmonicsParams::writeHarmonicValues(QJsonObject& json, const char* key, bool selected) const
{
    QJsonObject o;
    o.insert(QLatin1String(tc_c_harmonicKeys[0]), selected);
    o.insert(QLatin1String(tc_c_harmonicKeys[1]), int(m_firstHarmonic));
    o.insert(QLatin1String(tc_c_harmonicKeys[2]), int(m_lastHarmonic));
    o.insert(QLatin1String(tc_c_harmonicKeys[3]), m_oddHarmonicsOnly);
    json.insert(QLatin1String(key), o);
}

void NxConfTrendHarmonicsParams::writeInterHarmonicValues(QJsonObject& json, const char* key, bool selected) const
{
    QJsonObject o;
    o.insert(QLatin1String(tc_c_interKeys[0]), selected);
    o.insert(QLatin1String(tc_c_interKeys[1]), int(m_firstInterHarmonic));
    o.insert(QLatin1String(tc_c_interKeys[2]), int(m_lastInterHarmonic));
    // Interharmonics have no odd-only choice, so this constant just completes the four keys
    // announced in the description.
    o.insert(QLatin1String(tc_c_interKeys[3]), false);
    json.insert(QLatin1String(key), o);
}

void NxConfTrendHarmonicsParams::writeHarmonicDesc(QJsonObject& json, quint16 maximum)
{
    writeDesc(json, tc_c_harmonicKeys, maximum);
}

void NxConfTrendHarmonicsParams::writeInterHarmonicDesc(QJsonObject& json, quint16 maximum)
{
    writeDesc(json, tc_c_interKeys, maximum);
}

bool NxConfTrendHarmonicsParams::operator==(NxConfTrendHarmonicsParams const& other) const
{
    // The highest possible ranks are left out: they come from the model and are not settings.
    return m_firstHarmonic == other.m_firstHarmonic && m_lastHarmonic == other.m_lastHarmonic &&
           m_oddHarmonicsOnly == other.m_oddHarmonicsOnly && m_firstInterHarmonic == other.m_firstInterHarmonic &&
           m_lastInterHarmonic == other.m_lastInterHarmonic;
}

// ---------------------------------------------------------------- NxConfTrend

NxConfTrend::NxConfTrend(QObject* parent) : QObject(parent) {}

NxConfTrend::NxConfTrend(NxConfTrend& other, QObject* parent) : QObject(parent)
{
    *this = other;
}

NxConfTrend::~NxConfTrend() = default;

NxConfTrend& NxConfTrend::operator=(NxConfTrend const& other)
{
    if (this == &other)
        return *this;
    // Fields are copied directly, so no signal is emitted, and the QObject side, such as parent
    // and connections, stays untouched.
    m_selected = other.m_selected;
    m_current = other.m_current;
    m_simple = other.m_simple;
    m_compound = other.m_compound;
    return *this;
}

bool NxConfTrend::operator==(NxConfTrend const& other) const
{
    return m_selected == other.m_selected && m_current == other.m_current && m_simple == other.m_simple &&
           m_compound == other.m_compound;
}

bool NxConfTrend::isHarmonic(NxGlobalType meas)
{
    const int v = int(meas.value());
    return v == GT_A_H || v == GT_U_H || v == GT_V_H;
}

bool NxConfTrend::isInterHarmonic(NxGlobalType meas)
{
    const int v = int(meas.value());
    return v == GT_A_IH || v == GT_U_IH || v == GT_V_IH;
}

NxConfTrendHarmonicsParams* NxConfTrend::setOf(NxGlobalType meas)
{
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away is valid because this object is not const here.
    return const_cast<NxConfTrendHarmonicsParams*>(std::as_const(*this).setOf(meas));
}

NxConfTrendHarmonicsParams const* NxConfTrend::setOf(NxGlobalType meas) const
{
    // A harmonic quantity and its interharmonic partner share one set: 46 and 49 both lead to
    // m_current. For other quantities the null result tells callers that no range exists.
    switch (int(meas.value())) {
    case GT_A_H:
    case GT_A_IH:
        return &m_current;
    case GT_U_H:
    case GT_U_IH:
        return &m_compound;
    case GT_V_H:
    case GT_V_IH:
        return &m_simple;
    default:
        return nullptr;
    }
}

bool NxConfTrend::getSelectedMeas(NxGlobalType meas) const
{
    return m_selected.getSelectedMeas(meas);
}

int NxConfTrend::setSelectedMeas(NxGlobalType meas, bool selected)
{
    const int rc = m_selected.setSelectedMeas(meas, selected);
    if (rc == NxSection::ACCEPTED)
        emit newMeasureTrendSelected(meas, selected);
    return rc;
}

quint8 NxConfTrend::getFirstHarmonic(NxGlobalType meas) const
{
    NxConfTrendHarmonicsParams const* set = setOf(meas);
    if (!set)
        return 0;
    // Past the null test the quantity is one of six, so whatever is not harmonic is interharmonic.
    // Ranks end at 127 at most and fit 8 bits.
    return quint8(isHarmonic(meas) ? set->getFirstHarmonic() : set->getFirstInterHarmonic());
}

quint8 NxConfTrend::getLastHarmonic(NxGlobalType meas) const
{
    NxConfTrendHarmonicsParams const* set = setOf(meas);
    if (!set)
        return 0;
    return quint8(isHarmonic(meas) ? set->getLastHarmonic() : set->getLastInterHarmonic());
}

int NxConfTrend::setRange(NxGlobalType meas, int first, int last)
{
    NxConfTrendHarmonicsParams* set = setOf(meas);
    if (!set)
        return NxSection::NOT_APPLICABLE;
    // The quantity decides which of the set's two ranges is changed.
    const int rc = isHarmonic(meas) ? set->setHarmonicRange(first, last) : set->setInterHarmonicRange(first, last);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // Emitted only after acceptance, with the values read back from the set.
    emit newHarmonicRange(meas, getFirstHarmonic(meas), getLastHarmonic(meas));
    return NxSection::ACCEPTED;
}

int NxConfTrend::setHarmonicRange(NxGlobalType meas, int first, int last)
{
    // Takes interharmonic quantities as well, since setRange sorts them out.
    return setRange(meas, first, last);
}

int NxConfTrend::setFirstHarmonic(NxGlobalType meas, quint8 rank)
{
    // The other end keeps its value. For a quantity without ranges that value is a meaningless 0,
    // but setRange refuses the call before using it.
    return setRange(meas, rank, getLastHarmonic(meas));
}

int NxConfTrend::setLastHarmonic(NxGlobalType meas, quint8 rank)
{
    return setRange(meas, getFirstHarmonic(meas), rank);
}

bool NxConfTrend::getOddHarmonicsOnly(NxGlobalType meas) const
{
    // The left test also protects the right one: setOf is never null for a harmonic quantity.
    return isHarmonic(meas) && setOf(meas)->getOddHarmonicsOnly();
}

int NxConfTrend::setOddHarmonicsOnly(NxGlobalType meas, quint8 value)
{
    if (!isHarmonic(meas))
        return NxSection::NOT_APPLICABLE;
    setOf(meas)->setOddHarmonicsOnly(value != 0);
    emit newHarmonicOddSelected(meas, value);
    return NxSection::ACCEPTED;
}

quint8 NxConfTrend::getSizeHarmonic(NxGlobalType meas, quint8* inFrame) const
{
    NxConfTrendHarmonicsParams const* set = setOf(meas);
    // In this case *inFrame is not written, so a caller that reads it must initialise it.
    if (!set)
        return 0;
    return isHarmonic(meas) ? set->getSizeHarmonic(inFrame) : set->getSizeInterHarmonic(inFrame);
}

void NxConfTrend::write(QJsonObject& json) const
{
    QJsonObject measures;
    m_selected.write(measures);
    json.insert(QStringLiteral("Measures"), measures);

    QJsonObject harmonic;
    // One maximum can describe the three sets, because each takes its limits from the same model.
    NxConfTrendHarmonicsParams::writeHarmonicDesc(harmonic, m_current.getLastPossibleHarmonic());
    QJsonObject values;
    // The selection thus appears twice in the document, here and as a bit in the register words.
    m_current.writeHarmonicValues(values, "A-h", getSelectedMeas(gt(GT_A_H)));
    m_compound.writeHarmonicValues(values, "U-h", getSelectedMeas(gt(GT_U_H)));
    m_simple.writeHarmonicValues(values, "V-h", getSelectedMeas(gt(GT_V_H)));
    harmonic.insert(QStringLiteral("Values"), values);
    json.insert(QStringLiteral("Harmonic"), harmonic);

    QJsonObject inter;
    NxConfTrendHarmonicsParams::writeInterHarmonicDesc(inter, m_current.getLastPossibleInterHarmonic());
    QJsonObject interValues;
    m_current.writeInterHarmonicValues(interValues, "A-ih", getSelectedMeas(gt(GT_A_IH)));
    m_compound.writeInterHarmonicValues(interValues, "U-ih", getSelectedMeas(gt(GT_U_IH)));
    m_simple.writeInterHarmonicValues(interValues, "V-ih", getSelectedMeas(gt(GT_V_IH)));
    inter.insert(QStringLiteral("Values"), interValues);
    json.insert(QStringLiteral("InterHarmonic"), inter);
}

int NxConfTrend::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfTrend::_read(QJsonObject const& json)
{
    static const char* const tops[] = {"Harmonic", "InterHarmonic", "Measures"};
    for (const char* key : tops) {
        if (!json.contains(QLatin1String(key)))
            return NxSection::KEY_MISSING;
    }
    for (const char* key : tops) {
        if (!json.value(QLatin1String(key)).isObject())
            return NxSection::WRONG_TYPE;
    }
    // Must come before the ranges: it replaces whole words and would otherwise undo the flags set
    // from them.
    int rc = m_selected.read(json.value(QStringLiteral("Measures")).toObject());
    if (rc != NxSection::ACCEPTED)
        return rc;

    // Ties a JSON key to its quantity and to the parameter set it fills.
    struct Range {
        const char* key;
        int meas;
        NxConfTrendHarmonicsParams* set;
    };
    const Range harmonics[] = {{"A-h", GT_A_H, &m_current}, {"U-h", GT_U_H, &m_compound}, {"V-h", GT_V_H, &m_simple}};
    const Range inters[] = {
        {"A-ih", GT_A_IH, &m_current}, {"U-ih", GT_U_IH, &m_compound}, {"V-ih", GT_V_IH, &m_simple}};

    // Pass 0 reads the harmonics and pass 1 the interharmonics, with the same steps.
    for (int pass = 0; pass < 2; ++pass) {
        const QJsonObject block = json.value(QLatin1String(pass == 0 ? "Harmonic" : "InterHarmonic")).toObject();
        if (!block.contains(QStringLiteral("Values")))
            return NxSection::KEY_MISSING;
        if (!block.value(QStringLiteral("Values")).isObject())
            return NxSection::WRONG_TYPE;
        const QJsonObject values = block.value(QStringLiteral("Values")).toObject();
        Range const* ranges = pass == 0 ? harmonics : inters;
        // Gathered first and stored only once the three ranges have been read, so a failure in
        // this pass applies none of its flags.
        bool selected[3] = {false, false, false};
        // Ranks the instrument does not record refuse a remote set-up; a profile keeps the range
        // it had, with a warning, and reads on.
        NxLenientReader ranks(values, metaObject()->className());
        for (int i = 0; i < 3; ++i) {
            rc = pass == 0 ? ranges[i].set->readHarmonicValues(values, ranges[i].key, &selected[i])
                           : ranges[i].set->readInterHarmonicValues(values, ranges[i].key, &selected[i]);
            // Only a refused range may be tolerated; a missing key or a wrong type still ends the
            // reading.
            if (rc == NxSection::INVALID)
                rc = ranks.applied(QLatin1String(ranges[i].key), rc).result();
            if (rc != NxSection::ACCEPTED)
                return rc;
        }
        // The range's own flag wins over the bit read with the words.
        for (int i = 0; i < 3; ++i)
            m_selected.setSelectedMeas(gt(ranges[i].meas), selected[i]);
    }
    return NxSection::ACCEPTED;
}

} // namespace NxConf
