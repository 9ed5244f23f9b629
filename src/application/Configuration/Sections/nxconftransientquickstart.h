#pragma once

#include "nxdurationunit.h"
#include "nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Transient and surge quick start: how long, how many captures, campaign name.
class NxConfTransientQuickStart : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 1000;

    explicit NxConfTransientQuickStart(QObject* parent = nullptr);
    NxConfTransientQuickStart(NxConfTransientQuickStart const& other, QObject* parent);
    ~NxConfTransientQuickStart() override;

    NxConfTransientQuickStart& operator=(NxConfTransientQuickStart const& other);

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    uint16_t count() const { return m_count; }
    QString name() const { return m_name; }

    int setDuration(unsigned char duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setCount(unsigned short count);
    int setName(QString name);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newDuration(uint8_t duration);
    void newDurationUnit(NxConf::NxDurationUnit unit);
    void newCount(uint16_t count);
    void newName(QString name);

private:
    uint8_t m_duration = 1;
    NxDurationUnit m_unit{DURATION_UNIT_MINUTE};
    uint16_t m_count = 1000;
    QString m_name{QStringLiteral("TRANS01")};
};

} // namespace NxConf
