#pragma once

#include "nxdurationunit.h"
#include "nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Inrush quick start: how long, how many captures, campaign name.
class NxConfInrushQuickstart : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 1000;

    explicit NxConfInrushQuickstart(QObject* parent = nullptr);
    NxConfInrushQuickstart(NxConfInrushQuickstart const& other, QObject* parent);
    ~NxConfInrushQuickstart() override;

    NxConfInrushQuickstart& operator=(NxConfInrushQuickstart const& other);

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    uint16_t getCount() const { return m_count; }
    QString getName() const { return m_name; }

    int setDuration(unsigned char const& duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setCount(unsigned short const& count);
    int setName(QString const& name);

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
    uint16_t m_count = 1;
    QString m_name{QStringLiteral("INRUSH01")};
};

} // namespace NxConf
