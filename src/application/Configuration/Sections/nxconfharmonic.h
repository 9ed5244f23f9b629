/*
 * Declares the harmonic and mains-signalling settings together with the five-point limit curve
 * they contain. The curve is a plain value that anyone may build or edit; it becomes part of the
 * section through setMsvTemplateCurve(), which applies isValidTemplate(). Changes are reported by
 * one signal for each setting, and the JSON form is handled by read(), _read() and write().
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "ConfigurationEnums/nxharmratiosref.h"

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace NxConf {

// Limit line of the mains-signalling screen: five frequency and voltage points.
struct NxMsvTemplateCurve {
    // Entries with the same index form one point: by default, index 2 is 55 V at 1525 Hz.
    uint32_t frequency[5];
    uint32_t voltage[5];

    // Fills both arrays, so a curve never starts with indeterminate values.
    NxMsvTemplateCurve();
    bool operator==(NxMsvTemplateCurve const& other) const;
    bool operator!=(NxMsvTemplateCurve const& other) const { return !(*this == other); }
    bool isDefault() const;
    // The EN 50160 curve for a nominal voltage; not a storable template.
    void setEn50160(float voltage);
};

// Harmonic ratio reference and display, and the mains-signalling settings.
class NxConfHarmonic : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfHarmonic(QObject* parent = nullptr);
    ~NxConfHarmonic() override;

    NxConfHarmonic& operator=(NxConfHarmonic const& other);

    NxHarmRatiosRef harmRatiosRef() const { return m_harmRatiosRef; }
    int setHarmRatiosRef(NxHarmRatiosRef const& ref);
    NxHarmonicDisp harmonicDisp() const { return m_harmonicDisp; }
    int setHarmonicDisp(NxHarmonicDisp const& disp);
    uint32_t getMsv1() const { return m_msv1; }
    uint32_t getMsv2() const { return m_msv2; }
    int setMsv1(unsigned int const& hz);
    int setMsv2(unsigned int const& hz);
    float getMsvThreshold() const { return m_msvThreshold; }
    int setMsvThreshold(float percent);
    uint8_t getMsvDuration() const { return m_msvDuration; }
    int setMsvDuration(unsigned char seconds);
    // Returns a reference to the member, so its contents change with the next accepted curve; copy
    // it to keep a snapshot.
    NxMsvTemplateCurve const& msvTemplateCurve() const { return m_msvTemplate; }
    int setMsvTemplateCurve(NxMsvTemplateCurve const& curve);
    bool isDefaultMsvCurve() const { return m_msvTemplate.isDefault(); }
    int setDefaultMsvCurve();

    // Static, so a curve can be checked without a section and before trying to store it.
    static bool isValidTemplate(NxMsvTemplateCurve const& curve);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newHarmRatiosRef(NxConf::NxHarmRatiosRef ref);
    void newHarmonicDisp(NxConf::NxHarmonicDisp disp);
    void newMSV1(uint32_t hz);
    void newMSV2(uint32_t hz);
    void newMsvThreshold(float percent);
    void newMsvDuration(uint8_t seconds);
    void newMsvTemplate(NxConf::NxMsvTemplateCurve* curve);

private:
    NxHarmRatiosRef m_harmRatiosRef{HARM_RATIOS_REF_FUNDAMENTAL};
    NxHarmonicDisp m_harmonicDisp{HARMONIC_DISP_HARMONICS};
    // Initialisers bypass the setters, so a new default must itself respect the limit of 3000 that
    // setMsv1() and setMsv2() enforce.
    uint32_t m_msv1 = 200;
    uint32_t m_msv2 = 3000;
    float m_msvThreshold = 0.3f;
    uint8_t m_msvDuration = 120;
    NxMsvTemplateCurve m_msvTemplate;
};

} // namespace NxConf

// Declared for the pointer type because that is what newMsvTemplate() carries.
Q_DECLARE_METATYPE(NxConf::NxMsvTemplateCurve*)
