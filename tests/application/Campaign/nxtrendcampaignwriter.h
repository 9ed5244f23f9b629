#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace NxTest {

// Puts trend campaigns on a card folder the way the trend recording leaves them: the state
// documents, the set-up document, the layouts, the extremes and the data files, through the
// recording's own serializers. Times are UTC; the set-up is written as trend set-up 1 of
// the live configuration, which the set-up document serializes.
class TrendCampaignWriter {
public:
    static constexpr long long SECOND = 1000000000LL;

    // card: host folder of the card's root; model: the instrument folder.
    TrendCampaignWriter(QString card, NxConf::NxConfTrend const& setup, QString model = QStringLiteral("6103"))
        : m_card(std::move(card)), m_model(std::move(model))
    {
        m_setup = setup;
        m_layout.init(&m_setup, NxFrameRaw::FRAME_7);
        m_minMax.init(&m_setup);
    }

    // A set-up recording only these global types ("Utc" is always there).
    static void only(NxConf::NxConfTrend& setup, std::initializer_list<int> types)
    {
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            setup.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), false);
        for (int g : types)
            setup.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), true);
    }

    NxTools::NxTrend::NxFrameTrend const& layout() const { return m_layout; }

    static QString directoryName(long long startS)
    {
        return QDateTime::fromSecsSinceEpoch(startS, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd_HH'h'mm'm'ss")) +
               QStringLiteral("+00h00");
    }

    // The files of a campaign's start; returns its host folder.
    QString begin(long long startS, NxConf::AggregationPeriod period, QString const& name = QStringLiteral("TREND01"))
    {
        m_dir = m_card + "/" + m_model + "/Trend/" + directoryName(startS);
        m_name = name;
        m_start = startS;
        m_period = period;
        m_extremes = 0;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            *configuration->trend(0, false) = m_setup;
        }
        QJsonObject trup;
        NxConf::NxConfTrendSerializer().write(trup);
        put(name + ".trup", json(trup));
        put(name + "_start.trs", stateDocument(startS + 7200, false, NxConf::STOP_TYPE_NONE));
        put(name + ".tred", json(descriptor(m_minMax, m_minMax.m_sizeFrame)));
        return m_dir;
    }

    // The layout descriptor of a period folder, without data: the header, record and footer
    // layouts, written by the recording's descriptor writer.
    void folder(NxConf::AggregationPeriod period)
    {
        const QString f = NxConf::NxAggregationPeriod(period).toText();
        NxWriterReaderStorage::NxWriterJsonBinary descriptor;
        descriptor.buildSerializer(&m_layout, m_layout.m_sizeFrame);
        put(f + "/" + f + ".trdd", QByteArray(reinterpret_cast<char const*>(descriptor.container()->getData()),
                                              int(descriptor.getSizeContainer())));
    }

    // A data file of a period folder (number 1 up); its records also fold into the extremes.
    void data(NxConf::AggregationPeriod period, QVector<QByteArray> const& records, int number = 1, bool closed = true)
    {
        folder(period);
        const QString f = NxConf::NxAggregationPeriod(period).toText();
        for (QByteArray r : records)
            m_minMax.setMeasureMinMax(m_layout, reinterpret_cast<unsigned char*>(r.data()));
        m_extremes += records.size();
        put(f + "/" + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + ".trd" + (closed ? "" : "~"),
            dataFile(records, m_layout.m_sizeFrame, closed));
    }

    // The extremes file and the stop document: the campaign is over.
    void stop(long long stopS, int stopType = NxConf::STOP_TYPE_MANUAL)
    {
        if (m_extremes > 0 && m_minMax.buffer() != nullptr) {
            NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
            header.resetHeader();
            header.setPayloadSize(m_minMax.m_sizeFrame);
            header.setPayloadNumber(1);
            NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
            footer.setPayloadNumber(1);
            put(m_name + ".tre", header.toByteArray() + *m_minMax.buffer() + footer.toByteArray());
        }
        put(m_name + "_stop.trs", stateDocument(stopS, true, stopType));
    }

    // One record at that instant; set fills the measures.
    QByteArray record(long long utcNs, std::function<void(QByteArray&)> const& set = {}) const
    {
        QByteArray r(int(m_layout.m_sizeFrame), '\0');
        int at = 0;
        if (m_layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &at, 1)) {
            const Nx::NxTimeSpec t(utcNs);
            std::memcpy(r.data() + at, &t, sizeof t);
        }
        if (set)
            set(r);
        return r;
    }

    // The floats of one entry of a measure (for example 0 mean, 1 minimum, 3 maximum); no
    // more than the entry holds.
    void putFloats(QByteArray& r, int type, signed char entry, std::initializer_list<float> values) const
    {
        int at = 0;
        int size = 0;
        const NxConf::NxGlobalType g{NxConf::GlobalType(type)};
        if (!m_layout.getOffset(g, &at, entry) || !m_layout.getSize(g, &size, entry))
            return;
        const int end = std::min(at + size, int(r.size()));
        for (float v : values) {
            if (at + int(sizeof v) > end)
                return;
            std::memcpy(r.data() + at, &v, sizeof v);
            at += 4;
        }
    }

    // n records from a first instant, one period apart, the mean, minimum and maximum of the
    // measure at value().
    QVector<QByteArray> run(long long firstNs, long long stepNs, int n, int type,
                            std::function<std::array<float, 4>(int)> const& value) const
    {
        QVector<QByteArray> records;
        for (int i = 0; i < n; ++i)
            records << record(firstNs + i * stepNs, [&](QByteArray& r) {
                const std::array<float, 4> v = value(i);
                for (signed char e : {0, 1, 3})
                    putFloats(r, type, e, {v[0], v[1], v[2], v[3]});
            });
        return records;
    }

private:
    void put(QString const& relative, QByteArray const& content) const
    {
        const QString path = m_dir + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
    static QByteArray json(QJsonObject const& o)
    {
        QByteArray bytes = QJsonDocument(o).toJson();
        bytes.replace("\\\\u", "\\u");
        return bytes;
    }
    static QJsonObject descriptor(NxSerializer::NxObjectSerializer const& fields, unsigned size)
    {
        QJsonObject entries;
        fields.write(entries);
        QJsonObject payload{{"Size", int(size)}, {"Struct", entries}};
        return QJsonObject{{"Payload", payload}};
    }
    QByteArray stateDocument(long long stopS, bool stopped, int stopType) const
    {
        NxConf::NxConfProgTrend programme(nullptr);
        programme.setName(m_name);
        programme.setAggregationPeriod(m_period);
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(m_start), 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(m_start + 7200), 0)));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(stopS), 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::StopType(stopType)));
        }
        QJsonObject o;
        programme.write(o);
        return json(o);
    }
    static QByteArray dataFile(QVector<QByteArray> const& records, unsigned payloadSize, bool closed)
    {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
        header.resetHeader();
        header.setMagicNumber(QStringLiteral(".trd"));
        header.setPayloadSize(payloadSize);
        header.setPayloadNumber(closed ? unsigned(records.size()) : 0xFFFFFFFFu);
        QByteArray bytes = header.toByteArray();
        for (QByteArray const& r : records)
            bytes += r;
        if (closed) {
            NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
            footer.setPayloadNumber(unsigned(records.size()));
            bytes += footer.toByteArray();
        }
        return bytes;
    }

    QString m_card;
    QString m_model;
    NxConf::NxConfTrend m_setup;
    NxTools::NxTrend::NxFrameTrend m_layout;
    NxTools::NxTrend::NxFrameTrendMinMax m_minMax;
    QString m_dir;
    QString m_name;
    long long m_start = 0;
    NxConf::AggregationPeriod m_period = NxConf::AGGREGATION_200MS;
    int m_extremes = 0;
};

} // namespace NxTest
