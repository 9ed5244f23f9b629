/*
 * Declares two QObject sections that can store themselves as JSON. Their fields change through
 * setters that return a status, and assignment uses those setters as well, so values stay within
 * the limits they check. The defaults lie within the same limits, so an untouched section writes
 * values that its own setters accept.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxnominalfreq.h"

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace NxTest {

// Two small sections built on the section helpers, the way real sections are:
// one with a copy constructor, one without (read() then copies by assignment).
class NominalSection : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NominalSection(QObject* parent = nullptr);
    // parent has no default and must be passed, even if null. A plain one-argument copy doesn't
    // compile, because QObject can't be copied.
    NominalSection(const NominalSection& other, QObject* parent);
    NominalSection& operator=(const NominalSection& other);

    NxConf::NxNominalFreq frequency() const { return m_frequency; }
    unsigned nominalV() const { return m_nominalV; }
    unsigned nominalU() const { return m_nominalU; }

    int setFrequency(NxConf::NxNominalFreq value);
    int setNominalV(unsigned value);
    int setNominalU(unsigned value);

    int read(QJsonObject const& json) override;
    // Does the field-by-field work on this very object, calling the setters as it goes, so their
    // signals can fire; read() is the entry that goes through NxSection.
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newFrequency(NxConf::NxNominalFreq);
    void newNominalV(unsigned);
    void newNominalU(unsigned);

private:
    // Set explicitly because a default-built NxNominalFreq holds no frequency, which
    // setFrequency() refuses.
    NxConf::NxNominalFreq m_frequency{NxConf::NOMINAL_FREQ_50HZ};
    unsigned m_nominalV = 230;
    unsigned m_nominalU = 400;
};

class MiscSection : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit MiscSection(QObject* parent = nullptr);
    MiscSection& operator=(const MiscSection& other);

    float limit() const { return m_limit; }
    float step() const { return m_step; }
    bool enabled() const { return m_enabled; }
    QString name() const { return m_name; }
    QJsonArray tags() const { return m_tags; }

    int setLimit(float value);      // 0.05 .. 9999.9
    int setStep(float value);       // one of 0.5, 1, 2
    int setEnabled(bool value);     // always emits
    int setName(const QString& value); // 1..8 of A-Z 0-9
    int setTags(const QJsonArray& value);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newLimit(float);
    void newStep(float);
    void newEnabled(bool);
    void newName(QString);
    void newTags(QJsonArray);

private:
    // Equal to the upper bound in setLimit(), down to the same float literal, so assigning from a
    // fresh section passes the check.
    float m_limit = 9999.9f;
    float m_step = 1.0f;
    bool m_enabled = false;
    QString m_name = QStringLiteral("USER1");
    QJsonArray m_tags;
};

} // namespace NxTest
