/*
 * Keeps the harmonic display choices and the mains-signalling limits, and converts them to and
 * from JSON. Setters check ranges where one is defined and hand the value to NxSection::store with
 * a lambda that emits the matching signal; the template curve is compared and stored directly.
 * _read() treats four settings as required and returns on their first error, then takes the
 * optional ones if they are well formed. Assignment and loading both go through the setters, so
 * the same range checks apply.
 */
#include "Configuration/Sections/nxconfharmonic.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QJsonArray>

#include <cmath>
#include <cstring>
#include <limits>

namespace NxConf {

namespace {

constexpr uint32_t MAX_MSV_HZ = 3000;
constexpr uint32_t LAST_TEMPLATE_HZ = 5000;
constexpr uint32_t MAX_TEMPLATE_V = 400;

// Truncation toward zero, clamped to the unsigned 32-bit range.
uint32_t truncatedUInt32(double v)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives 0 along
    // with negative numbers.
    if (!(v > 0))
        return 0;
    // Converting a double beyond the target range is undefined behaviour in C++, so the limit is
    // applied before the cast.
    if (v >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(v);
}

// "Value" of a required key: 1 when absent, 4 when not a number.
int requiredNumber(QJsonObject const& obj, double* out)
{
    if (!obj.contains("Value"))
        return NxSection::KEY_MISSING;
    const QJsonValue v = obj.value("Value");
    // A number stored as a string is refused too. The output is left untouched on either failure.
    if (!v.isDouble())
        return NxSection::WRONG_TYPE;
    *out = v.toDouble();
    return NxSection::ACCEPTED;
}

} // namespace

// The default points meet isValidTemplate(): the frequencies run from 0 to 5000 and no voltage
// exceeds 400.
NxMsvTemplateCurve::NxMsvTemplateCurve()
    : frequency{0, 125, 1525, 3000, 5000}, voltage{230, 230, 55, 20, 20}
{
}

bool NxMsvTemplateCurve::operator==(NxMsvTemplateCurve const& other) const
{
    // Comparing bytes is exact here because arrays of uint32_t have no padding.
    return std::memcmp(frequency, other.frequency, sizeof frequency) == 0
        && std::memcmp(voltage, other.voltage, sizeof voltage) == 0;
}

bool NxMsvTemplateCurve::isDefault() const
{
    // Compares with a newly built curve, so the constructor remains the one place that defines the
    // default points.
    return *this == NxMsvTemplateCurve();
}

void NxMsvTemplateCurve::setEn50160(float nominal)
{
    const double u = double(nominal);
    const uint32_t f[5] = {100, 500, 950, 9500, 95000};
    const double ratio[5] = {0.09, 0.09, 0.05, 0.05, 0.0108};
    for (int i = 0; i < 5; ++i) {
        frequency[i] = f[i];
        voltage[i] = truncatedUInt32(u * ratio[i]);
    }
}

NxConfHarmonic::NxConfHarmonic(QObject* parent) : QObject(parent)
{
    // A function-local static runs its initialiser once, when the first section is built. The
    // registered names match the parameter types as the signals spell them, which Qt needs to
    // deliver those arguments through queued connections.
    static const bool o_g_registered = [] {
        qRegisterMetaType<NxHarmRatiosRef>("NxConf::NxHarmRatiosRef");
        qRegisterMetaType<NxHarmonicDisp>("NxConf::NxHarmonicDisp");
        qRegisterMetaType<NxMsvTemplateCurve*>("NxConf::NxMsvTemplateCurve*");
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<uint8_t>("uint8_t");
        return true;
    }();
    Q_UNUSED(o_g_registered)
}

NxConfHarmonic::~NxConfHarmonic() = default;

NxConfHarmonic& NxConfHarmonic::operator=(NxConfHarmonic const& other)
{
    if (this == &other)
        return *this;
    // Assigning through the setters lets listeners learn of the new values, which a plain member
    // copy would not do.
    setHarmRatiosRef(other.m_harmRatiosRef);
    // The display mode read from a document is carried too, so that it is not lost.
    setHarmonicDisp(other.m_harmonicDisp);
    setMsv1(other.m_msv1);
    setMsv2(other.m_msv2);
    setMsvThreshold(other.m_msvThreshold);
    setMsvDuration(other.m_msvDuration);
    setMsvTemplateCurve(other.m_msvTemplate);
    return *this;
}

int NxConfHarmonic::setHarmRatiosRef(NxHarmRatiosRef const& ref)
{
    // A refused value leaves the stored one unchanged and emits nothing.
    if (ref.value() < HARM_RATIOS_REF_FUNDAMENTAL || ref.value() > HARM_RATIOS_REF_RMS)
        return NxSection::INVALID;
    return NxSection::store(m_harmRatiosRef, ref, [this](NxHarmRatiosRef const& v) { emit newHarmRatiosRef(v); });
}

int NxConfHarmonic::setHarmonicDisp(NxHarmonicDisp const& disp)
{
    if (disp.value() < HARMONIC_DISP_HARMONICS || disp.value() > HARMONIC_DISP_HARMONICS_AND_INTER)
        return NxSection::INVALID;
    return NxSection::store(m_harmonicDisp, disp, [this](NxHarmonicDisp const& v) { emit newHarmonicDisp(v); });
}

int NxConfHarmonic::setMsv1(unsigned int const& hz)
{
    if (hz > MAX_MSV_HZ)
        return NxSection::INVALID;
    return NxSection::store(m_msv1, uint32_t(hz), [this](uint32_t v) { emit newMSV1(v); });
}

int NxConfHarmonic::setMsv2(unsigned int const& hz)
{
    if (hz > MAX_MSV_HZ)
        return NxSection::INVALID;
    return NxSection::store(m_msv2, uint32_t(hz), [this](uint32_t v) { emit newMSV2(v); });
}

int NxConfHarmonic::setMsvThreshold(float percent)
{
    return NxSection::store(m_msvThreshold, percent, [this](float v) { emit newMsvThreshold(v); });
}

int NxConfHarmonic::setMsvDuration(unsigned char seconds)
{
    return NxSection::store(m_msvDuration, uint8_t(seconds), [this](uint8_t v) { emit newMsvDuration(v); });
}

// The end points are fixed at 0 and 5000 Hz. No voltage may exceed 400 and no other frequency may
// lie above the last one.
bool NxConfHarmonic::isValidTemplate(NxMsvTemplateCurve const& curve)
{
    if (curve.frequency[0] != 0 || curve.frequency[4] != LAST_TEMPLATE_HZ)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (curve.voltage[i] > MAX_TEMPLATE_V)
            return false;
        if (i > 0 && curve.frequency[i] > curve.frequency[4])
            return false;
    }
    return true;
}

int NxConfHarmonic::setMsvTemplateCurve(NxMsvTemplateCurve const& curve)
{
    if (!isValidTemplate(curve))
        return NxSection::INVALID;
    // An unchanged curve counts as accepted but sends no signal.
    if (curve == m_msvTemplate)
        return NxSection::ACCEPTED;
    m_msvTemplate = curve;
    // Passes the address of the member, not a copy. A receiver that keeps the pointer sees later
    // changes, and must not use it after the section is destroyed.
    emit newMsvTemplate(&m_msvTemplate);
    return NxSection::ACCEPTED;
}

int NxConfHarmonic::setDefaultMsvCurve()
{
    return setMsvTemplateCurve(NxMsvTemplateCurve());
}

int NxConfHarmonic::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfHarmonic::_read(QJsonObject const& json)
{
    // Presence is tested for the whole list before any type. A document without MSV2 whose
    // HarmonicDisplay is a plain number therefore reports KEY_MISSING, not WRONG_TYPE.
    const char* const required[] = {"HarmonicReference", "HarmonicDisplay", "MSV1", "MSV2"};
    for (const char* key : required)
        if (!json.contains(QLatin1String(key)))
            return NxSection::KEY_MISSING;
    for (const char* key : required)
        if (!json.value(QLatin1String(key)).isObject())
            return NxSection::WRONG_TYPE;

    double v = 0;
    int rc = requiredNumber(json.value("HarmonicReference").toObject(), &v);
    if (rc != 0)
        return rc;
    // The setter makes the final range decision on the converted number, and its status ends the
    // read if it refuses.
    rc = setHarmRatiosRef(NxHarmRatiosRef(HarmRatiosRef(NxSettingReader::toEnumeration(v, 2))));
    if (rc != 0)
        return rc;
    rc = requiredNumber(json.value("HarmonicDisplay").toObject(), &v);
    if (rc != 0)
        return rc;
    rc = setHarmonicDisp(NxHarmonicDisp(HarmonicDisp(NxSettingReader::toEnumeration(v, 2))));
    if (rc != 0)
        return rc;
    rc = requiredNumber(json.value("MSV1").toObject(), &v);
    if (rc != 0)
        return rc;
    // Truncation comes before the range check: 3000.9 becomes 3000 and is accepted, while 3001 is
    // refused.
    rc = setMsv1(truncatedUInt32(v));
    if (rc != 0)
        return rc;
    rc = requiredNumber(json.value("MSV2").toObject(), &v);
    if (rc != 0)
        return rc;
    rc = setMsv2(truncatedUInt32(v));
    if (rc != 0)
        return rc;

    // The remaining keys are optional: malformed ones are skipped.
    const QJsonValue threshold = json.value("MsvThreshold").toObject().value("Value");
    // An absent key, a non-object or a missing "Value" all end up as an undefined value in this
    // chain, so this one test covers them.
    if (threshold.isDouble())
        setMsvThreshold(float(threshold.toDouble()));
    const QJsonValue duration = json.value("MsvDuration").toObject().value("Value");
    if (duration.isDouble())
        setMsvDuration(uint8_t(NxSettingReader::toInt32(duration) & 0xFF));

    const QJsonValue tmpl = json.value("MsvTemplate");
    if (tmpl.isObject()) {
        const QJsonObject t = tmpl.toObject();
        const QJsonObject fo = t.value("MsvTemplateFrequency").toObject();
        const QJsonObject vo = t.value("MsvTemplateVoltage").toObject();
        // Both lists must be present, since a curve is replaced as a whole or not at all.
        if (t.contains("MsvTemplateFrequency") && t.contains("MsvTemplateVoltage") && fo.contains("Value")
            && vo.contains("Value")) {
            const QJsonArray fa = fo.value("Value").toArray();
            const QJsonArray va = vo.value("Value").toArray();
            // Checking the sizes first keeps the indexing below within both arrays.
            if (fa.size() == 5 && va.size() == 5) {
                NxMsvTemplateCurve curve;
                bool numbers = true;
                for (int i = 0; i < 5 && numbers; ++i) {
                    numbers = fa[i].isDouble() && va[i].isDouble();
                    if (numbers) {
                        // Keeps the low 16 bits, in line with the uint16 format that write()
                        // declares. A 32-bit -1 turns into 65535, which isValidTemplate() then
                        // rejects.
                        curve.frequency[i] = uint32_t(NxSettingReader::toInt32(fa[i])) & 0xFFFFu;
                        curve.voltage[i] = uint32_t(NxSettingReader::toInt32(va[i])) & 0xFFFFu;
                    }
                }
                // The setter's status is ignored: a curve that breaks the limits leaves the
                // current one in place and does not fail the read.
                if (numbers)
                    setMsvTemplateCurve(curve);
            }
        }
    }
    return NxSection::ACCEPTED;
}

void NxConfHarmonic::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration("HarmonicReference", m_harmRatiosRef);
    out.enumeration("HarmonicDisplay", m_harmonicDisp);
    // The description goes out with the value; the minimum and maximum given here do not clamp the
    // number.
    out.integer("MSV1", m_msv1, NxSettingDescription().format("uint32").minimum(1).maximum(3000).unit("Hz"));
    out.integer("MSV2", m_msv2, NxSettingDescription().format("uint32").minimum(0).maximum(3000).unit("Hz"));
    out.real("MsvThreshold", m_msvThreshold,
             NxSettingDescription().format("float").minimum(0.25f).maximum(15.0f).unit("%"));
    out.integer("MsvDuration", m_msvDuration,
                NxSettingDescription().format("uint8").minimum(1).maximum(120).unit("s"));

    QJsonArray frequencies;
    QJsonArray voltages;
    for (int i = 0; i < 5; ++i) {
        // The cast selects one QJsonValue constructor; a bare uint32_t would be ambiguous between
        // several numeric ones.
        frequencies.append(qint64(m_msvTemplate.frequency[i]));
        voltages.append(qint64(m_msvTemplate.voltage[i]));
    }
    QJsonObject tmpl;
    NxSettingWriter points(tmpl);
    points.list("MsvTemplateFrequency", frequencies,
                NxSettingDescription().format("uint16").minimum(0).maximum(5000).unit("Hz"));
    points.list("MsvTemplateVoltage", voltages,
                NxSettingDescription().format("uint16").minimum(0).maximum(400).unit("V"));
    // Inserted last because the object is stored by value, so points added to tmpl afterwards
    // would not reach the document.
    json.insert("MsvTemplate", tmpl);
}

} // namespace NxConf
