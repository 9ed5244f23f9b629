/*
 * Lays out binary capture records as a list of measures, each with an offset and an element count,
 * plus a total record size. init builds the list from a constant table chosen by record kind and
 * distribution system, while read rebuilds it from a JSON descriptor and checks it against the
 * size it adds up. Either one must succeed before the lookups, write or fieldOf give results,
 * since they all depend on m_init. fieldOf then turns a record number and a measure into a bounded
 * pointer into a caller's buffer.
 */
#include "Configuration/Capture/nxframebinary.h"

#include "Configuration/Trend/nxtoolsmeasnottrend.h"
#include "FrameRaw/nxframetype.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <QJsonValue>

namespace NxTools {
namespace NxBinaryFiles {

namespace {

// The offset of 0 is a placeholder: init computes the real one when it copies the entry.
NxStructMeasureBinary binaryEntry(int measure, int count)
{
    return NxStructMeasureBinary{NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(measure)), 0, count};
}

// Closes the tables. It must stay defined above them, because they copy it and objects of one
// source file are initialized in order of definition.
const NxStructMeasureBinary tc_c_binaryEnd = binaryEntry(0, 0);

constexpr int tc_c_fullHeaderSize = 72;
constexpr int tc_c_simpleHeaderSize = 20;

} // namespace

// Expands to three pairs of consecutive measures, samples then scales: NX_WAVE_GROUP(107, 6144,
// 12) gives 107, 109 and 111 with 6144 elements and 108, 110 and 112 with 12. The counts used
// below keep 512 samples per scale.
#define NX_WAVE_GROUP(raw, samples, scales) \
    binaryEntry(raw, samples), binaryEntry(raw + 1, scales), binaryEntry(raw + 2, samples), \
        binaryEntry(raw + 3, scales), binaryEntry(raw + 4, samples), binaryEntry(raw + 5, scales)

// Entry order is the order in the record, here and in the tables below: moving an entry, or
// changing its count, shifts the offsets of those after it.
const NxStructMeasureBinary to_g_tabInrushMeasure[] = {
    binaryEntry(95, 24),  binaryEntry(96, 24),  binaryEntry(2, 1),    binaryEntry(97, 24), binaryEntry(98, 24),
    binaryEntry(99, 24),  binaryEntry(100, 24), binaryEntry(101, 24), binaryEntry(102, 24), binaryEntry(103, 24),
    binaryEntry(104, 24), binaryEntry(105, 24), binaryEntry(106, 24), tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabInrushWaveformVA[] = {
    NX_WAVE_GROUP(107, 6144, 12), NX_WAVE_GROUP(113, 6144, 12), binaryEntry(128, 12), binaryEntry(129, 12),
    tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabInrushWaveformAU[] = {
    NX_WAVE_GROUP(113, 6144, 12), NX_WAVE_GROUP(119, 6144, 12), binaryEntry(128, 12), binaryEntry(129, 12),
    tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabTransientMeasureV[] = {
    binaryEntry(147, 1), binaryEntry(148, 1), binaryEntry(136, 6), binaryEntry(149, 1), binaryEntry(137, 6),
    binaryEntry(150, 1), binaryEntry(138, 6), binaryEntry(151, 1), binaryEntry(139, 6), binaryEntry(152, 1),
    binaryEntry(140, 6), binaryEntry(153, 1), binaryEntry(141, 6), binaryEntry(154, 1), binaryEntry(142, 6),
    binaryEntry(155, 1), binaryEntry(143, 6), tc_c_binaryEnd};
// Differs from the V table in its first part, where 156 to 158 and 144 to 146 replace the four
// pairs from 148 and 136 on. The pairs from 152 and 140 on are common to both.
const NxStructMeasureBinary to_g_tabTransientMeasureU[] = {
    binaryEntry(147, 1), binaryEntry(156, 1), binaryEntry(144, 6), binaryEntry(157, 1), binaryEntry(145, 6),
    binaryEntry(158, 1), binaryEntry(146, 6), binaryEntry(152, 1), binaryEntry(140, 6), binaryEntry(153, 1),
    binaryEntry(141, 6), binaryEntry(154, 1), binaryEntry(142, 6), binaryEntry(155, 1), binaryEntry(143, 6),
    tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabTransientWaveformVA[] = {
    NX_WAVE_GROUP(107, 6656, 13), NX_WAVE_GROUP(113, 6656, 13), binaryEntry(125, 1), binaryEntry(126, 1),
    binaryEntry(128, 13), binaryEntry(129, 13), binaryEntry(130, 1), binaryEntry(131, 1), tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabTransientWaveformAU[] = {
    NX_WAVE_GROUP(113, 6656, 13), NX_WAVE_GROUP(119, 6656, 13), binaryEntry(126, 1), binaryEntry(127, 1),
    binaryEntry(128, 13), binaryEntry(129, 13), binaryEntry(131, 1), binaryEntry(132, 1), tc_c_binaryEnd};
// Joins the three groups with the single values that go with them: 125 and 130 come with group
// 107, 126 and 131 with 113, 127 and 132 with 119. The two smaller tables follow the same pairing.
const NxStructMeasureBinary to_g_tabTransientWaveformVAU[] = {
    NX_WAVE_GROUP(107, 6656, 13), NX_WAVE_GROUP(113, 6656, 13), NX_WAVE_GROUP(119, 6656, 13),
    binaryEntry(125, 1), binaryEntry(126, 1), binaryEntry(127, 1), binaryEntry(128, 13), binaryEntry(129, 13),
    binaryEntry(130, 1), binaryEntry(131, 1), binaryEntry(132, 1), tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabSurgeMeasure[] = {
    binaryEntry(159, 1), binaryEntry(160, 1), binaryEntry(161, 1), binaryEntry(162, 1), binaryEntry(163, 1),
    tc_c_binaryEnd};
const NxStructMeasureBinary to_g_tabSurgeWaveform[] = {
    binaryEntry(164, 2048), binaryEntry(165, 1), binaryEntry(166, 2048), binaryEntry(167, 1),
    binaryEntry(168, 2048), binaryEntry(169, 1), binaryEntry(170, 2048), binaryEntry(171, 1),
    binaryEntry(172, 1),    binaryEntry(173, 1), tc_c_binaryEnd};

#undef NX_WAVE_GROUP

namespace {

// Decides where the first measure starts: at 0, 20 or 72 bytes.
enum BinaryHeader { BINARY_HEADER_NONE, BINARY_HEADER_SIMPLE, BINARY_HEADER_FULL };

struct BinaryChoice {
    // Null when the kind has no layout for the system, which makes init fail.
    NxStructMeasureBinary const* table;
    BinaryHeader header;
};

BinaryChoice binaryChoiceOf(NxMeasurementBinary kind, int system)
{
    // A system value outside the known range is treated like one without neutral, so it gets the A
    // and U tables instead of failing.
    const bool noNeutral = system == NxConf::DISTRIBUTION_SPLIT_2W || system == NxConf::DISTRIBUTION_3P_3W ||
                           system < NxConf::DISTRIBUTION_1P_2W || system > NxConf::DISTRIBUTION_3P_5W;
    switch (kind) {
    case InrushWaveform:
        return {noNeutral ? to_g_tabInrushWaveformAU : to_g_tabInrushWaveformVA, BINARY_HEADER_NONE};
    case TransientMeasure:
        return {noNeutral ? to_g_tabTransientMeasureU : to_g_tabTransientMeasureV, BINARY_HEADER_SIMPLE};
    case TransientWaveform:
        if (noNeutral)
            return {to_g_tabTransientWaveformAU, BINARY_HEADER_NONE};
        // Single-phase systems leave out group 119, which the three-group table below adds.
        if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W)
            return {to_g_tabTransientWaveformVA, BINARY_HEADER_NONE};
        return {to_g_tabTransientWaveformVAU, BINARY_HEADER_NONE};
    // Uses the VA layout, with no table for systems without neutral nor for DISTRIBUTION_1P_2W.
    case TransientWaveformNeutral:
        if (noNeutral || system == NxConf::DISTRIBUTION_1P_2W)
            return {nullptr, BINARY_HEADER_NONE};
        return {to_g_tabTransientWaveformVA, BINARY_HEADER_NONE};
    case SurgeMeasure:
        return {to_g_tabSurgeMeasure, BINARY_HEADER_SIMPLE};
    case SurgeWaveform:
        return {to_g_tabSurgeWaveform, BINARY_HEADER_SIMPLE};
    case InrushMeasure:
    default:
        return {to_g_tabInrushMeasure, BINARY_HEADER_FULL};
    }
}

// Looked up on each use, so the layout stores element counts and never byte sizes. read rejects a
// measure whose size is 0 or less.
int binaryElementSize(NxConf::NxGlobalType meas)
{
    return NxTrend::NxToolsMeasNotTrend::GetInstance()->getSize(meas, 0);
}

} // namespace

void NxFrameBinary::reset()
{
    m_measures.clear();
    // An offset or count of -1 means that the header part is absent, and write picks the header
    // from that.
    m_markingOffset = m_markingCount = m_flagCount = m_flagOffset = -1;
    m_init = false;
}

bool NxFrameBinary::init(NxMeasurementBinary kind, NxConf::NxDistributionSystem const& system)
{
    // Comes before the table choice, so a failed init leaves the object unusable instead of
    // keeping the previous layout.
    reset();
    const BinaryChoice choice = binaryChoiceOf(kind, int(system.value()));
    if (!choice.table)
        return false;
    int at = 0;
    if (choice.header != BINARY_HEADER_NONE) {
        m_markingOffset = 0;
        m_markingCount = 2;
        at = tc_c_simpleHeaderSize;
    }
    if (choice.header == BINARY_HEADER_FULL) {
        m_flagOffset = 8;
        m_flagCount = 11;
        // Replaces the 20 bytes set above and is not added to them: the full header takes 72 bytes
        // in all.
        at = tc_c_fullHeaderSize;
    }
    // Stops where measure and count are both 0. Fields are packed without padding, so the entry
    // after 24 elements of size s starts 24 * s bytes later.
    for (NxStructMeasureBinary const* e = choice.table; e->measure.value() != 0 || e->count != 0; ++e) {
        m_measures.append(NxStructMeasureBinary{e->measure, at, e->count});
        at += binaryElementSize(e->measure) * e->count;
    }
    m_sizeFrame = unsigned(at);
    m_init = true;
    return true;
}

// m_init is set at the very end, so after any error return the lookups refuse the entries already
// appended.
int NxFrameBinary::read(QJsonObject const& json)
{
    reset();
    QString name, format, unit;
    int offset = 0, count = 0;
    long long size = 0;
    const QJsonValue marking = json.value(QStringLiteral("Marking"));
    // A missing or unreadable Marking is not an error: the record then counts as having no header.
    // Flag is looked at only once Marking has been read, as the full header includes the simple
    // one.
    if (marking.isObject() && readJsonBinary(marking.toObject(), name, &offset, format, unit, &count) == 0) {
        m_markingOffset = offset;
        m_markingCount = count;
        size = tc_c_simpleHeaderSize;
        const QJsonValue flag = json.value(QStringLiteral("Flag"));
        if (flag.isObject() && readJsonBinary(flag.toObject(), name, &offset, format, unit, &count) == 0) {
            m_flagOffset = offset;
            m_flagCount = count;
            size = tc_c_fullHeaderSize;
        }
    }
    auto const* table = NxTrend::NxToolsMeasNotTrend::GetInstance();
    // A descriptor comes from removable media: no entry is believed past the record.
    constexpr long long limit = 0x7FFFFFFF;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        // These keys name no measure and would otherwise end in status 2. They add nothing to the
        // size, which already contains the header bytes.
        if (key == QLatin1String("Marking") || key == QLatin1String("Flag") || key == QLatin1String("Reserved"))
            continue;
        NxConf::NxGlobalType meas;
        if (!meas.fromText(key) || meas.value() == 0)
            return 2;
        const int elementSize = binaryElementSize(meas);
        // Also keeps the division in the count check below from dividing by zero.
        if (elementSize <= 0)
            return 2;
        if (!it.value().isObject())
            return 4;
        int fieldOffset = 0;
        int fieldCount = 0;
        // The reader expects an object holding the key, so the single entry is wrapped again under
        // its own name.
        const int status = table->fromJsonObject(meas, 0, QJsonObject{{key, it.value()}}, &name, &fieldOffset,
                                                 &format, &unit, nullptr, nullptr, nullptr, &fieldCount, nullptr);
        if (status != 0)
            return status;
        // Dividing the limit avoids multiplying an unchecked count: with 4-byte elements, counts
        // above 536870911 are refused.
        if (fieldOffset < 0 || fieldCount < 0 || fieldCount > limit / elementSize)
            return 5;
        m_measures.append(NxStructMeasureBinary{meas, fieldOffset, fieldCount});
        size += static_cast<long long>(elementSize) * fieldCount;
        // Checked after each entry, so the sum stays far from overflow and the later cast to
        // unsigned keeps its value.
        if (size > limit)
            return 5;
    }
    // Needs a second pass, since the record size is known only after all entries are summed. With
    // a 20-byte header and one field of 24 elements of 4 bytes, the size is 116: offset 20 ends
    // exactly there, offset 24 would end at 120 and gives 5.
    for (NxStructMeasureBinary const& m : m_measures)
        if (!jsonBinaryFieldFits(m.offset, m.count, binaryElementSize(m.measure), size))
            return 5;
    m_sizeFrame = unsigned(size);
    m_init = true;
    return 0;
}

void NxFrameBinary::write(QJsonObject& json) const
{
    if (!m_init)
        return;
    // The stored offsets and counts only select the header, and their values are not passed on.
    // Without Marking no header is written.
    if (m_markingOffset >= 0 && m_markingCount >= 0 && m_flagOffset >= 0 && m_flagCount >= 0)
        NxFrameRaw::NxFrameHeaderFull::Serialize(json);
    else if (m_markingOffset >= 0 && m_markingCount >= 0)
        NxFrameRaw::NxFrameHeaderSimple::Serialize(json);
    auto const* table = NxTrend::NxToolsMeasNotTrend::GetInstance();
    for (NxStructMeasureBinary const& m : m_measures)
        table->toJsonObject(m.measure, json, m.offset, m.count, 0, 0, 0, 0);
}

// Linear search that returns the first match. The other lookups go through it, so they share its
// refusal of a layout that is not initialized.
int NxFrameBinary::getMeasureIndex(NxConf::NxGlobalType meas) const
{
    if (!m_init)
        return -1;
    for (int i = 0; i < m_measures.size(); ++i)
        if (m_measures[i].measure.value() == meas.value())
            return i;
    return -1;
}

bool NxFrameBinary::getStatusMeasure(NxConf::NxGlobalType meas) const
{
    return getMeasureIndex(meas) >= 0;
}

bool NxFrameBinary::getSize(NxConf::NxGlobalType meas, int* out) const
{
    const int i = getMeasureIndex(meas);
    if (i < 0)
        return false;
    *out = m_measures[i].count * binaryElementSize(meas);
    return true;
}

bool NxFrameBinary::getSizeArray(NxConf::NxGlobalType meas, int* out) const
{
    const int i = getMeasureIndex(meas);
    if (i < 0)
        return false;
    *out = m_measures[i].count;
    return true;
}

bool NxFrameBinary::getOffset(NxConf::NxGlobalType meas, int* out) const
{
    const int i = getMeasureIndex(meas);
    if (i < 0)
        return false;
    *out = m_measures[i].offset;
    return true;
}

unsigned char* NxFrameBinary::fieldOf(unsigned char* buffer, long long bufferSize, NxConf::NxGlobalType meas, int r,
                                      long long at, long long bytes) const
{
    const int i = getMeasureIndex(meas);
    if (i < 0 || !buffer || r < 0 || at < 0 || bytes < 0)
        return nullptr;
    NxStructMeasureBinary const& m = m_measures[i];
    // Computed in 64 bits, as are the sums below, so that a large count or record number does not
    // overflow an int.
    const long long fieldBytes = static_cast<long long>(m.count) * binaryElementSize(meas);
    // read() and init() keep every field inside the record.
    if (at + bytes > fieldBytes || m.offset + fieldBytes > m_sizeFrame)
        return nullptr;
    // With a record size of 116 and a field at 20, byte 8 of the field in record 2 is at 2 * 116 +
    // 20 + 8 = 260. Reading 4 bytes there needs a buffer of at least 264.
    const long long start = static_cast<long long>(r) * m_sizeFrame + m.offset + at;
    if (bufferSize >= 0 && start + bytes > bufferSize)
        return nullptr;
    return buffer + start;
}

} // namespace NxBinaryFiles
} // namespace NxTools
