#pragma once

// A monitoring campaign on the card as the recording writes it: the session's documents by
// the configuration serializers, a trend campaign in its "Trend" folder whose level
// descriptors come from the storage's descriptor writer and whose data files carry the
// binary file header and footer records. Values are given per datapoint by the test.
#include "../nxmonitortestfixture.h"
#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <functional>
#include <vector>

namespace NxTest {

// 2024-03-04 00:00:00 UTC, a Monday.
constexpr unsigned tc_c_campaignT0 = 1709510400u;

class NxMonitoringCampaignLayout : public NxSerializer::NxObjectSerializer {
public:
    explicit NxMonitoringCampaignLayout(QJsonObject fields) : m_fields(std::move(fields)) {}
    int read(QJsonObject const&) override { return 5; }
    void write(QJsonObject& json) const override
    {
        for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
            json.insert(it.key(), it.value());
    }

private:
    QJsonObject m_fields;
};

// The trend datapoint of the campaign: the time block, Vrms (average, minimum, maximum of
// L1, L2, L3, N), the frequency, Plt of L1 to L3, the negative-sequence unbalance and the
// voltage harmonics 1 to 40 of L1 to L3 (the fundamental the phase's Vrms, rank 5 h5 percent
// of it, the others none).
struct NxMonitoringCampaignPoint {
    float v[3] = {230.0f, 230.0f, 230.0f};
    float hz = 50.0f;
    float plt[3] = {0.5f, 0.5f, 0.5f};
    float u2 = 0.5f;
    float h5[3] = {4.0f, 4.0f, 4.0f};
};

class MonitoringCampaignTest : public MonitorLogTest {
protected:
    static constexpr unsigned tc_c_record = 640;
    static constexpr int tc_c_harmonicsAt = 88;

    static QJsonObject node(QJsonValue const& v) { return QJsonObject{{"Value", v}}; }
    static QJsonObject offset(int at) { return QJsonObject{{"Format", "float"}, {"Offset", at}}; }
    static QJsonObject channels(int at)
    {
        return QJsonObject{{"L1", offset(at)}, {"L2", offset(at + 4)}, {"L3", offset(at + 8)}, {"N", offset(at + 12)}};
    }
    static QJsonObject harmonics(int at)
    {
        return QJsonObject{{"Format", "float"}, {"Offset", at}, {"FirstHarm", 1}, {"LastHarm", 40}};
    }
    static QJsonObject fields()
    {
        return QJsonObject{
            {"Utc", QJsonObject{{"Utc", QJsonObject{{"Format", "timespec32"}, {"Name", "Utc"}, {"Offset", 0}}},
                                {"UtcEnd", QJsonObject{{"Format", "timespec32"}, {"Name", "UtcEnd"}, {"Offset", 8}}}}},
            {"Vrms", QJsonObject{{"Vrms", channels(16)}, {"VrmsMin", channels(32)}, {"VrmsMax", channels(48)}}},
            {"Hz", offset(64)},
            {"Plt", channels(68)},
            {"u2", QJsonObject{{"Unbn", offset(84)}, {"Seqn", offset(600)}, {"Seqp", offset(604)}}},
            {"V-h", QJsonObject{{"V-h", QJsonObject{{"L1", harmonics(tc_c_harmonicsAt)},
                                                    {"L2", harmonics(tc_c_harmonicsAt + 160)},
                                                    {"L3", harmonics(tc_c_harmonicsAt + 320)}}}}},
        };
    }

    void writeJson(QString const& path, QJsonObject const& json) { m_root.writeFile(path, QJsonDocument(json).toJson()); }

    // The conditions as "SlowVariationNum<n>" objects; the remaining slots up to the defaults'
    // 57 emptied.
    static QJsonObject conditions(std::vector<QJsonObject> const& list)
    {
        QJsonObject out;
        for (size_t i = 0; i < 57; ++i)
            out.insert(QStringLiteral("SlowVariationNum%1").arg(i + 1),
                       i < list.size() ? list[i] : QJsonObject{{"SlowVariationType", node("-")}});
        return out;
    }

    // The session folder (ending with "/"): its documents with the conditions, and a trend
    // campaign of the period's level holding one datapoint per entry of points.
    void writeSession(QString const& dir, QJsonObject const& slowVariations, unsigned periodSeconds,
                      std::vector<NxMonitoringCampaignPoint> const& points)
    {
        m_root.writeFile(dir + "MONIT01.icp", "");
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        writeJson(dir + "MONIT01.ssi", ssi);
        QJsonObject profile;
        NxConf::NxConfMonitorSerializer().write(profile);
        profile.insert("MonitorExtraParameters", QJsonObject{{"SlowVariationsConfiguration", slowVariations}});
        writeJson(dir + "MONIT01.msup", profile);
        NxConf::NxConfProgMonitor state;
        state.setName(QStringLiteral("MONIT01"));
        state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_campaignT0, 0), 0));
        QJsonObject json;
        state.write(json);
        writeJson(dir + "MONIT01_start.mss", json);
        // Stopped at the end of the last datapoint: the span the class-A logs are read over.
        const unsigned end = tc_c_campaignT0 + unsigned(points.size()) * periodSeconds;
        state.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(end, 0), 0));
        state.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        QJsonObject stop;
        state.write(stop);
        writeJson(dir + "MONIT01_stop.mss", stop);
        writeTrend(dir + "Trend/A/", periodSeconds, points);
    }

    void writeTrend(QString const& dir, unsigned periodSeconds, std::vector<NxMonitoringCampaignPoint> const& points)
    {
        m_root.writeFile(dir + "TREND01.icp", "");
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        writeJson(dir + "TREND01.ssi", ssi);
        QJsonObject profile;
        NxConf::NxConfTrendSerializer().write(profile);
        writeJson(dir + "TREND01.trup", profile);
        NxConf::NxConfProgTrend state;
        state.setName(QStringLiteral("TREND01"));
        state.setAggregationPeriod(NxConf::AGGREGATION_1S);
        state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_campaignT0, 0), 0));
        for (bool stopped : {false, true}) {
            if (stopped) {
                const unsigned end = tc_c_campaignT0 + unsigned(points.size()) * periodSeconds;
                state.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(end, 0), 0));
                state.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            }
            QJsonObject json;
            state.write(json);
            QJsonObject p = json.value("IntegrationPeriod").toObject();
            p.insert("Value", QStringLiteral("%1s").arg(periodSeconds));
            json.insert("IntegrationPeriod", p);
            writeJson(dir + (stopped ? "TREND01_stop.trs" : "TREND01_start.trs"), json);
        }

        const QString level = QStringLiteral("%1s").arg(periodSeconds);
        const QString folder = dir + level + "/";
        const NxMonitoringCampaignLayout layout(fields());
        NxWriterReaderStorage::NxWriterJsonBinary descriptor;
        descriptor.buildSerializer(&layout, tc_c_record);
        m_root.writeFile(folder + level + ".trdd",
                         QByteArray(reinterpret_cast<char const*>(descriptor.container()->getData()),
                                    int(descriptor.getSizeContainer())));
        QByteArray payload;
        for (size_t i = 0; i < points.size(); ++i) {
            QByteArray r(int(tc_c_record), '\0');
            auto u = [&r](int at, quint32 v) { std::memcpy(r.data() + at, &v, 4); };
            auto f = [&r](int at, float v) { std::memcpy(r.data() + at, &v, 4); };
            u(0, tc_c_campaignT0 + unsigned(i) * periodSeconds);
            u(8, tc_c_campaignT0 + unsigned(i + 1) * periodSeconds);
            for (int c = 0; c < 3; ++c) {
                f(16 + 4 * c, points[i].v[c]);
                f(32 + 4 * c, points[i].v[c]);
                f(48 + 4 * c, points[i].v[c]);
                f(68 + 4 * c, points[i].plt[c]);
            }
            f(64, points[i].hz);
            f(84, points[i].u2);
            // The unbalance is also the negative over the positive sequence.
            f(600, 230.0f * points[i].u2 / 100.0f);
            f(604, 230.0f);
            for (int c = 0; c < 3; ++c) {
                f(tc_c_harmonicsAt + 160 * c, points[i].v[c]);
                f(tc_c_harmonicsAt + 160 * c + 16, points[i].v[c] * points[i].h5[c] / 100.0f);
            }
            payload += r;
        }
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header(QStringLiteral(".trd"));
        header.resetHeader();
        header.setPayloadSize(tc_c_record);
        header.setPayloadNumber(unsigned(points.size()));
        const QByteArray head = header.toByteArray();
        using NxTools::NxCrc::NxCrc32;
        NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
        footer.setPayloadNumber(unsigned(points.size()));
        footer.setCrc(NxCrc32::calculate(head.constData(), head.size(),
                                         NxCrc32::calculate(payload.constData(), payload.size(), 0)));
        m_root.writeFile(folder + "0001.trd", head + payload + footer.toByteArray());
    }
};

} // namespace NxTest
