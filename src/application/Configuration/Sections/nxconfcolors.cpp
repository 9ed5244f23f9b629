/*
 * Keeps two sets of channel colours, one for day and one for night, as numbers into a fixed
 * palette. The night mode flag selects the active set, which is what the default-colour methods
 * work on and what the signals carry. A change to the inactive set is stored silently. Documents
 * are first read into a scratch copy and assigned on success, so a refused document changes
 * nothing here.
 */
#include "Configuration/Sections/nxconfcolors.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace NxConf {

namespace {

struct Rgb {
    int r, g, b;
};

// The same colours appear again as hexadecimal text in tpc_g_Nx_COLORS_JSON, so a change here
// needs the same change there. Entry 1, {34, 32, 52}, is 0x22, 0x20, 0x34.
constexpr Rgb kPalette[PALETTE_SIZE] = {
    {16, 16, 16},    {34, 32, 52},    {69, 40, 60},    {102, 57, 49},   {154, 93, 61},  {250, 107, 47}, {217, 160, 102},
    {238, 195, 154}, {250, 221, 72},  {153, 229, 80},  {106, 190, 48},  {15, 152, 77},  {75, 105, 47},  {82, 75, 36},
    {50, 60, 57},    {63, 63, 116},   {17, 120, 187},  {91, 110, 225},  {99, 155, 255}, {96, 188, 206}, {203, 219, 252},
    {240, 240, 240}, {195, 196, 191}, {132, 126, 135}, {105, 106, 106}, {89, 86, 82},   {118, 66, 138}, {172, 50, 50},
    {228, 51, 68},   {215, 123, 186}, {193, 198, 19},  {138, 111, 48},
};

// Document keys in reading order, with their slots.
struct Slot {
    const char* key;
    NxColorIndex index;
};
// readSet() fills its output in the order of this table, not by colour index, so its caller must
// map each position through the index member.
constexpr Slot kSlots[COLOR_COUNT] = {
    {"V1", COLOR_INDEX_V1}, {"V2", COLOR_INDEX_V2}, {"V3", COLOR_INDEX_V3}, {"VN", COLOR_INDEX_VN},
    {"A1", COLOR_INDEX_A1}, {"A2", COLOR_INDEX_A2}, {"A3", COLOR_INDEX_A3}, {"AN", COLOR_INDEX_AN},
};

const QString kNightModeActivated = QStringLiteral("NightModeActivated");
const QString kColors = QStringLiteral("Colors");
const QString kValues = QStringLiteral("Values");
const QString kDayColors = QStringLiteral("DayColors");
const QString kNightColors = QStringLiteral("NightColors");
const QString kValue = QStringLiteral("Value");

// A number of the document as an integer cut to 8 bits.
unsigned char colorNumber(QJsonValue const& v)
{
    const double d = v.toDouble();
    // Converting a double that does not fit a long long is undefined, so anything outside the
    // limits becomes 0. The cast drops the fraction: 12.9 gives 12.
    const long long n = (d > -1e15 && d < 1e15) ? static_cast<long long>(d) : 0;
    // Keeps the low byte: 300 becomes 44 and -1 becomes 255. Numbers beyond the palette are
    // possible and are wrapped later by paletteColor().
    return static_cast<unsigned char>(static_cast<unsigned long long>(n) & 0xFFu);
}

// All eight keys present and numbers, else the given code.
int readSet(QJsonObject const& values, QString const& key, int missingSet, int badKey, unsigned char* out)
{
    // An absent set gets its own code. A set that is present but not an object turns into an empty
    // object below and fails at its first key with badKey.
    if (!values.contains(key))
        return missingSet;
    const QJsonObject set = values.value(key).toObject();
    for (int i = 0; i < COLOR_COUNT; ++i) {
        const QJsonValue v = set.value(QLatin1String(kSlots[i].key));
        // True for any JSON number, whole or not. On failure out may be partly filled, so the
        // caller must not use it.
        if (!v.isDouble())
            return badKey;
        out[i] = colorNumber(v);
    }
    return 0;
}

QJsonObject writeSet(const unsigned char* set)
{
    QJsonObject json;
    // The set is indexed by colour index, while the key comes from the table, which undoes the
    // mapping done in _read().
    for (Slot const& s : kSlots)
        json.insert(QLatin1String(s.key), int(set[s.index]));
    return json;
}

} // namespace

// Entry i is built from row i of kPalette, so a longer palette needs further entries here as well.
QColor COLOR_MAP[PALETTE_SIZE] = {
#define NX_PALETTE_ENTRY(i) QColor(kPalette[i].r, kPalette[i].g, kPalette[i].b, 255)
    NX_PALETTE_ENTRY(0),  NX_PALETTE_ENTRY(1),  NX_PALETTE_ENTRY(2),  NX_PALETTE_ENTRY(3),  NX_PALETTE_ENTRY(4),
    NX_PALETTE_ENTRY(5),  NX_PALETTE_ENTRY(6),  NX_PALETTE_ENTRY(7),  NX_PALETTE_ENTRY(8),  NX_PALETTE_ENTRY(9),
    NX_PALETTE_ENTRY(10), NX_PALETTE_ENTRY(11), NX_PALETTE_ENTRY(12), NX_PALETTE_ENTRY(13), NX_PALETTE_ENTRY(14),
    NX_PALETTE_ENTRY(15), NX_PALETTE_ENTRY(16), NX_PALETTE_ENTRY(17), NX_PALETTE_ENTRY(18), NX_PALETTE_ENTRY(19),
    NX_PALETTE_ENTRY(20), NX_PALETTE_ENTRY(21), NX_PALETTE_ENTRY(22), NX_PALETTE_ENTRY(23), NX_PALETTE_ENTRY(24),
    NX_PALETTE_ENTRY(25), NX_PALETTE_ENTRY(26), NX_PALETTE_ENTRY(27), NX_PALETTE_ENTRY(28), NX_PALETTE_ENTRY(29),
    NX_PALETTE_ENTRY(30), NX_PALETTE_ENTRY(31),
#undef NX_PALETTE_ENTRY
};

const char* const tpc_g_Nx_COLORS_JSON[PALETTE_SIZE] = {
    "0: RGB(0x10, 0x10, 0x10)",  "1: RGB(0x22, 0x20, 0x34)",  "2: RGB(0x45, 0x28, 0x3C)",  "3: RGB(0x66, 0x39, 0x31)",
    "4: RGB(0x9A, 0x5D, 0x3D)",  "5: RGB(0xFA, 0x6B, 0x2F)",  "6: RGB(0xD9, 0xA0, 0x66)",  "7: RGB(0xEE, 0xC3, 0x9A)",
    "8: RGB(0xFA, 0xDD, 0x48)",  "9: RGB(0x99, 0xE5, 0x50)",  "10: RGB(0x6A, 0xBE, 0x30)", "11: RGB(0x0F, 0x98, 0x4D)",
    "12: RGB(0x4B, 0x69, 0x2F)", "13: RGB(0x52, 0x4B, 0x24)", "14: RGB(0x32, 0x3C, 0x39)", "15: RGB(0x3F, 0x3F, 0x74)",
    "16: RGB(0x11, 0x78, 0xBB)", "17: RGB(0x5B, 0x6E, 0xE1)", "18: RGB(0x63, 0x9B, 0xFF)", "19: RGB(0x60, 0xBC, 0xCE)",
    "20: RGB(0xCB, 0xDB, 0xFC)", "21: RGB(0xF0, 0xF0, 0xF0)", "22: RGB(0xC3, 0xC4, 0xBF)", "23: RGB(0x84, 0x7E, 0x87)",
    "24: RGB(0x69, 0x6A, 0x6A)", "25: RGB(0x59, 0x56, 0x52)", "26: RGB(0x76, 0x42, 0x8A)", "27: RGB(0xAC, 0x32, 0x32)",
    "28: RGB(0xE4, 0x33, 0x44)", "29: RGB(0xD7, 0x7B, 0xBA)", "30: RGB(0xC1, 0xC6, 0x13)", "31: RGB(0x8A, 0x6F, 0x30)",
};

QColor paletteColor(unsigned char number)
{
    // Stored numbers can be any byte, so the modulo keeps the access inside the table: 35 gives
    // entry 3.
    return COLOR_MAP[number % PALETTE_SIZE];
}

const unsigned char NxConfColors::tuc_i_defaultDayColors[COLOR_COUNT] = {10, 11, 8, 5, 28, 27, 16, 15};
// Indexed by NxColorIndex like the day defaults; each night number is the day number plus one.
const unsigned char NxConfColors::tuc_i_defaultNightColors[COLOR_COUNT] = {11, 12, 9, 6, 29, 28, 17, 16};

NxConfColors::NxConfColors(QObject* parent) : QObject(parent)
{
    // Night set first, then the day set; the object ends in day mode.
    setNightModeActivated(true);
    // The default methods write to the active set, which is why the mode is switched before each
    // pair of calls.
    setDefaultVColors();
    setDefaultAColors();
    setNightModeActivated(false);
    setDefaultVColors();
    setDefaultAColors();
}

NxConfColors::NxConfColors(NxConfColors const& other, QObject* parent)
    : QObject(parent), m_nightModeActivated(other.m_nightModeActivated)
{
    // Copies the fields directly, so no signal is emitted, unlike assignment. read() builds its
    // scratch object this way.
    std::copy(other.m_dayColors, other.m_dayColors + COLOR_COUNT, m_dayColors);
    std::copy(other.m_nightColors, other.m_nightColors + COLOR_COUNT, m_nightColors);
}

NxConfColors::~NxConfColors() = default;

NxConfColors& NxConfColors::operator=(NxConfColors const& other)
{
    if (this == &other)
        return *this;
    // The mode goes first, so that the colour changes below are announced for the set that is
    // active from now on. Each colour that differs in that set emits its own signals.
    setNightModeActivated(other.m_nightModeActivated);
    for (int i = 0; i < COLOR_COUNT; ++i) {
        setDayColor(NxColorIndex(i), other.m_dayColors[i]);
        setNightColor(NxColorIndex(i), other.m_nightColors[i]);
    }
    return *this;
}

unsigned char NxConfColors::color(NxColorIndex index) const
{
    // 0 for an index out of range is also a valid palette number, so a caller cannot tell the two
    // apart.
    return index < COLOR_COUNT ? activeSet()[index] : 0;
}

unsigned char NxConfColors::dayColor(NxColorIndex index) const
{
    return index < COLOR_COUNT ? m_dayColors[index] : 0;
}

unsigned char NxConfColors::nightColor(NxColorIndex index) const
{
    return index < COLOR_COUNT ? m_nightColors[index] : 0;
}

void NxConfColors::getDayColors(unsigned char* colors) const
{
    // A null pointer is ignored; otherwise the buffer must have room for COLOR_COUNT bytes.
    if (colors)
        std::copy(m_dayColors, m_dayColors + COLOR_COUNT, colors);
}

void NxConfColors::getNightColors(unsigned char* colors) const
{
    if (colors)
        std::copy(m_nightColors, m_nightColors + COLOR_COUNT, colors);
}

const unsigned char* NxConfColors::activeDefaults() const
{
    return m_nightModeActivated ? tuc_i_defaultNightColors : tuc_i_defaultDayColors;
}

int NxConfColors::setNightModeActivated(bool on)
{
    if (m_nightModeActivated == on)
        return 0;
    // Must change before the signals, because activeSet() and compareWithDefaultColors() depend on
    // the flag and would otherwise report the set just left.
    m_nightModeActivated = on;
    emit newNightModeActivated(on);
    emit newChannelColors(activeSet());
    emit defaultColors(COLOR_GROUP_VOLTAGES, compareWithDefaultColors(COLOR_GROUP_VOLTAGES));
    emit defaultColors(COLOR_GROUP_CURRENTS, compareWithDefaultColors(COLOR_GROUP_CURRENTS));
    emit newAppColors();
    return 0;
}

int NxConfColors::setColor(unsigned char* set, bool active, NxColorIndex index, unsigned char number)
{
    // An unchanged number ends here without a signal. The number itself is not tested against the
    // palette size.
    if (index >= COLOR_COUNT || set[index] == number)
        return 0;
    set[index] = number;
    if (active) {
        // Even and odd indices form the two groups, so index 5 belongs to group 1, made up of
        // slots 1, 3, 5 and 7.
        const unsigned char group = static_cast<unsigned char>(index % 2);
        emit newChannelColors(set);
        emit defaultColors(group, compareWithDefaultColors(group));
    }
    return 0;
}

int NxConfColors::setDayColor(NxColorIndex index, unsigned char number)
{
    return setColor(m_dayColors, !m_nightModeActivated, index, number);
}

int NxConfColors::setNightColor(NxColorIndex index, unsigned char number)
{
    return setColor(m_nightColors, m_nightModeActivated, index, number);
}

int NxConfColors::setDefaultColors(unsigned char group)
{
    // The group number is also the first index: 0 covers slots 0, 2, 4 and 6. A group above 7
    // writes nothing, yet the signal below is still sent.
    if (group <= 7) {
        unsigned char* set = activeSet();
        const unsigned char* defaults = activeDefaults();
        for (int i = group; i < COLOR_COUNT && i - group <= 6; i += 2)
            set[i] = defaults[i];
    }
    emit newChannelColors(activeSet());
    return 0;
}

int NxConfColors::setDefaultVColors()
{
    setDefaultColors(COLOR_GROUP_VOLTAGES);
    // Sent as true without a comparison, since the group has just been set to its defaults.
    emit defaultColors(COLOR_GROUP_VOLTAGES, true);
    return 0;
}

int NxConfColors::setDefaultAColors()
{
    setDefaultColors(COLOR_GROUP_CURRENTS);
    emit defaultColors(COLOR_GROUP_CURRENTS, true);
    return 0;
}

bool NxConfColors::compareWithDefaultColors(unsigned char group) const
{
    // No slot belongs to such a group, so nothing can differ.
    if (group > 7)
        return true;
    const unsigned char* set = activeSet();
    const unsigned char* defaults = activeDefaults();
    for (int i = group; i < COLOR_COUNT && i - group <= 6; i += 2)
        if (set[i] != defaults[i])
            return false;
    return true;
}

int NxConfColors::read(QJsonObject const& json)
{
    // The scratch copy starts from the current values, so settings absent from the document are
    // kept. It has no connections, so its signals reach nobody.
    NxConfColors scratch(*this, nullptr);
    const int rc = scratch._read(json);
    // Assignment goes through the setters, so followers hear about the values that really differ.
    if (rc == 0)
        *this = scratch;
    return rc;
}

int NxConfColors::_read(QJsonObject const& json)
{
    const QJsonValue night = json.value(kNightModeActivated).toObject().value(kValue);
    // A missing or non-boolean mode is not an error; the current mode stays.
    if (night.isBool())
        setNightModeActivated(night.toBool());

    const QJsonObject colors = json.value(kColors).toObject();
    const QJsonValue values = colors.value(kValues);
    // A document without colour values is accepted, with the mode as its sole effect.
    if (!values.isObject())
        return 0;
    const QJsonObject sets = values.toObject();

    unsigned char day[COLOR_COUNT];
    // Both failures of the day set give 1; the night set below tells them apart, with 1 for a
    // missing set and 4 for a bad key.
    int rc = readSet(sets, kDayColors, 1, 1, day);
    if (rc != 0)
        return rc;
    for (int i = 0; i < COLOR_COUNT; ++i)
        setDayColor(kSlots[i].index, day[i]);

    unsigned char nightSet[COLOR_COUNT];
    // The day colours are already stored when this fails, which is why read() works on a copy.
    rc = readSet(sets, kNightColors, 1, 4, nightSet);
    if (rc != 0)
        return rc;
    for (int i = 0; i < COLOR_COUNT; ++i)
        setNightColor(kSlots[i].index, nightSet[i]);
    return 0;
}

void NxConfColors::write(QJsonObject& json) const
{
    json.insert(kNightModeActivated,
                QJsonObject{{QStringLiteral("Description_RO"), QJsonObject{{QStringLiteral("Format"), "Boolean"}}},
                            {kValue, m_nightModeActivated}});
    // The palette texts are for whoever reads the document: a stored colour number is a position
    // in this list. _read() does not look at them.
    QJsonArray available;
    for (const char* text : tpc_g_Nx_COLORS_JSON)
        available.append(QLatin1String(text));
    json.insert(kColors, QJsonObject{{QStringLiteral("Available_RO"), available},
                                     {kValues, QJsonObject{{kDayColors, writeSet(m_dayColors)},
                                                           {kNightColors, writeSet(m_nightColors)}}}});
}

} // namespace NxConf
