/*
 * Stores two values, the distribution system and the missing channel, and answers questions about
 * neutral, earth, phase count and connection method from const methods that have no fields of
 * their own. Nothing derived is kept, so a change through a setter leaves no second copy to
 * update.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxconnectionmethod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxmissingchannel.h"
#include "ConfigurationEnums/nxphasecount.h"

#include <QObject>

namespace NxConf {

// How the instrument is wired: distribution system and, for three-phase systems
// measured with one voltage channel left out, which channel is missing.
class NxConfHookUp : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfHookUp(QObject* parent = nullptr);
    // QObject cannot be copied, so this is no ordinary copy constructor: the caller has to name
    // the parent of the new object.
    NxConfHookUp(NxConfHookUp const& other, QObject* parent);
    ~NxConfHookUp() override;

    NxConfHookUp& operator=(NxConfHookUp const& other);

    NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    NxMissingChannel missingChannel() const { return m_missingChannel; }

    int setDistributionSystem(NxDistributionSystem const& value);
    int setMissingChannel(NxMissingChannel const& value);

    // Takes the system as an argument, so a caller can ask about one that is not set on any
    // object.
    static bool neutral(NxDistributionSystem system);
    bool neutral() const { return neutral(m_distributionSystem); }
    bool earth() const;
    NxPhaseCount phaseCount() const;
    NxConnectionMethod connectionMethod() const;

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newDistributionSystem(NxConf::NxDistributionSystem);
    void newMissingChannel(NxConf::NxMissingChannel);

private:
    NxDistributionSystem m_distributionSystem{DISTRIBUTION_3P_5W};
    NxMissingChannel m_missingChannel{MISSING_CHANNEL_NO};
};

} // namespace NxConf
