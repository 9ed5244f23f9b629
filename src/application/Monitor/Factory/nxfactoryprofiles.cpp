#include "Monitor/Factory/nxfactoryprofiles.h"

#include "Configuration/Sections/nxconfmonitorextra.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSet>

namespace NxMonit {

namespace {

// Typical nominal voltages of each level: 230 V phase to neutral, 20 kV and 110 kV phase to
// phase.
const std::vector<NxFactoryProfiles::Profile> tc_c_factoryProfiles = {
    {"EN50160_LV", EN50160, true, 230},       {"EN50160_MV", EN50160, false, 20000},
    {"EN50160_HV", EN50160, false, 110000},   {"IEC62749_LV", IEC62749, true, 230},
    {"IEC62749_MV", IEC62749, false, 20000},  {"IEC62749_HV", IEC62749, false, 110000},
    {"POWER_REPORT", PowerReport, true, 230},
};

// Trend set-up 1 records every quantity the conditions judge, the harmonics over the orders
// of the report's table.
void factoryTrend(NxFactoryProfiles::Profile const& p, NxConf::NxConfTrend& trend)
{
    using namespace NxConf;
    for (GlobalType meas : {GT_Hz, GT_Vrms, GT_Pst, GT_Plt, GT_u2, GT_Vthdf, GT_V_h})
        trend.setSelectedMeas(NxGlobalType(meas), true);
    // Every order: the standards give the even ones limits too.
    const NxGlobalType harmonics(GT_V_h);
    trend.setOddHarmonicsOnly(harmonics, 0);
    trend.setFirstHarmonic(harmonics, 0);
    trend.setLastHarmonic(harmonics, p.report == IEC62749 ? 50 : 25);
}

} // namespace

std::vector<NxFactoryProfiles::Profile> const& NxFactoryProfiles::list()
{
    return tc_c_factoryProfiles;
}

NxFactoryProfiles::Profile const* NxFactoryProfiles::find(QString const& name)
{
    for (Profile const& p : tc_c_factoryProfiles)
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

void NxFactoryProfiles::defaults(Profile const& profile, NxMonitoringParams& params)
{
    params.Init(profile.report, true);
    params.SetNominals(50, profile.phaseToNeutral, profile.nominal);
    // The conditions judge the phase-to-neutral quantities, the ones the dashboard divisions
    // show; the voltage level is that of the network's phase-to-phase voltage.
    params.SetMonitoringSettingsToDefault(profile.report, true, params.GetNominalU_V(), true, true, true);
}

QJsonObject NxFactoryProfiles::document(Profile const& profile)
{
    NxMonitoringParams params(nullptr);
    defaults(profile, params);
    NxConf::NxConfigurationWithoutMonitorMgnt configuration;
    factoryTrend(profile, *configuration.trend(0, true));
    configuration.monitorExtra(true)->setObject(params.SaveToJSON_MonitorExtraParametersOnly());
    QJsonObject json;
    NxConf::NxConfMonitorSerializer().write(&configuration, json);
    return json;
}

bool NxFactoryProfiles::writeAll(QString const& folder, QString* error)
{
    auto fail = [error](QString const& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(folder));
    QSet<QString> made;
    for (Profile const& p : tc_c_factoryProfiles) {
        const QString file = QString::fromLatin1(p.name) + QStringLiteral(".mup");
        const QString path = folder + QLatin1Char('/') + file;
        const QByteArray text = QJsonDocument(document(p)).toJson(QJsonDocument::Indented);
        made.insert(file);
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
            continue;
        current.close();
        if (!NxFileSystem::NxAtomicFile::write(path, text, 0444))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    for (QString const& stale : QDir(folder).entryList({QStringLiteral("*.mup")}, QDir::Files))
        if (!made.contains(stale) && !QFile::remove(folder + QLatin1Char('/') + stale))
            return fail(QStringLiteral("cannot remove %1/%2").arg(folder, stale));
    return true;
}

} // namespace NxMonit
