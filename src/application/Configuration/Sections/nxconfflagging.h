#pragma once

#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconfdisturbance.h"

#include <QObject>
#include <QString>

#include <array>
#include <utility>

namespace NxConf {

// Thresholds of the four voltage disturbances flagged at all times: dips, swells,
// interruptions and rapid voltage changes. Changed only by loading a user profile;
// the section writes and reads its own "FlaggingConfiguration" member.
class NxConfFlagging : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfFlagging(QObject* parent = nullptr);
    ~NxConfFlagging() override;

    NxConfFlagging& operator=(NxConfFlagging const& other);

    NxConfDisturbance* dip() const { return m_dip; }
    NxConfDisturbance* swell() const { return m_swell; }
    NxConfDisturbance* interrupt() const { return m_interrupt; }
    NxConfDisturbance* rvc() const { return m_rvc; }

    void setDip(NxConfDisturbance const& value) { *m_dip = value; }
    void setSwell(NxConfDisturbance const& value) { *m_swell = value; }
    void setInterrupt(NxConfDisturbance const& value) { *m_interrupt = value; }
    void setRvc(NxConfDisturbance const& value) { *m_rvc = value; }

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

private:
    // The four children with their document keys, in document order.
    std::array<std::pair<QString, NxConfDisturbance*>, 4> children() const;

    NxConfDisturbance* m_dip;
    NxConfDisturbance* m_swell;
    NxConfDisturbance* m_interrupt;
    NxConfDisturbance* m_rvc;
};

} // namespace NxConf
