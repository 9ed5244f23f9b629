#include "tools/Lias/nxmotortable.h"

#include "Common/nxfmt.h"
#include "Common/nxlog.h"

#include <QFile>
#include <QList>

#include <cmath>

static void nxInitMotorTableResource()
{
    Q_INIT_RESOURCE(nxlias);
}

namespace NxTools {
namespace NxLias {

namespace {

bool isSyncSpeed(float v)
{
    static const float tc_c_speeds[] = {500, 600, 750, 1000, 1500, 3000};
    for (float s : tc_c_speeds)
        if (v == s)
            return true;
    return false;
}

bool comesBefore(NxMotorRow const& a, NxMotorRow const& b)
{
    if (a.power != b.power)
        return a.power < b.power;
    if (a.syncRpm != b.syncRpm)
        return a.syncRpm < b.syncRpm;
    return a.variant <= b.variant;
}

} // namespace

bool NxMotorTable::parse(QByteArray const& text, QString* error)
{
    m_rows.clear();
    std::vector<NxMotorRow> rows;
    int lineNo = 0;
    auto refuse = [&](const char* why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(why));
        return false;
    };
    for (QByteArray const& raw : text.split('\n')) {
        ++lineNo;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split(';');
        if (f.size() != 9)
            return refuse("9 fields expected");
        bool ok[9] = {true, true, true, true, true, true, true, true, true};
        NxMotorRow r;
        r.power = f[0].trimmed().toFloat(&ok[0]);
        if (!f[1].trimmed().isEmpty())
            r.power2 = f[1].trimmed().toFloat(&ok[1]);
        r.syncRpm = f[2].trimmed().toFloat(&ok[2]);
        r.variant = f[3].trimmed().toUInt(&ok[3]);
        r.efficiency = f[4].trimmed().toDouble(&ok[4]);
        r.a0 = f[5].trimmed().toDouble(&ok[5]);
        r.a1 = f[6].trimmed().toDouble(&ok[6]);
        r.a2 = f[7].trimmed().toDouble(&ok[7]);
        r.a3 = f[8].trimmed().toDouble(&ok[8]);
        for (bool b : ok)
            if (!b)
                return refuse("not a number");
        if (!(r.power > 0) || !std::isfinite(r.power))
            return refuse("power must be above 0");
        if (!isSyncSpeed(r.syncRpm))
            return refuse("not a synchronous speed");
        if (!(r.efficiency > 0 && r.efficiency <= 100))
            return refuse("efficiency out of 0..100 %");
        if (!std::isfinite(r.a0) || !std::isfinite(r.a1) || !std::isfinite(r.a2) || !std::isfinite(r.a3))
            return refuse("coefficient not finite");
        // The search walks the rows in order and stops moving away from the power.
        if (!rows.empty() && !comesBefore(rows.back(), r))
            return refuse("rows not sorted by power, speed and variant");
        rows.push_back(r);
    }
    m_rows = std::move(rows);
    return true;
}

bool NxMotorTable::load(QString const& path, QString* error)
{
    m_rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return parse(file.readAll(), error);
}

NxMotorTable const& NxMotorTable::builtIn()
{
    static const NxMotorTable o_g_table = [] {
        static const auto logger = NX_LOGGER("NxMotorTable");
        nxInitMotorTableResource();
        NxMotorTable table;
        QString error;
        if (!table.load(QStringLiteral(":/nxtools/nxmotortable.csv"), &error))
            NX_ERROR(logger, "motor table unusable: {}", error);
        return table;
    }();
    return o_g_table;
}

} // namespace NxLias
} // namespace NxTools
