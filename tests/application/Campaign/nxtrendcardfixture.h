#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "nxcampaigntestfixture.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <functional>

namespace NxTest {

// Lays out trend campaigns on the card with the recording's own serializers: state
// documents, record layouts, binary headers and footers; the records are what the test puts.
class TrendCardTest : public CampaignTest {
protected:
    static constexpr long long SECOND = 1000000000LL;

    // A set-up recording only the given measures ("Utc" is always there).
    static void selectOnly(NxConf::NxConfTrend& trend, std::initializer_list<int> types)
    {
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), false);
        for (int g : types)
            trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(g)), true);
    }

    // The file text as the JSON writer leaves it: escaped characters written as escapes.
    static QByteArray json(QJsonObject const& o)
    {
        QByteArray bytes = QJsonDocument(o).toJson();
        bytes.replace("\\\\u", "\\u");
        return bytes;
    }

    // The descriptor of a binary file: its payload's size and fields.
    static QJsonObject descriptor(NxSerializer::NxObjectSerializer const& fields, unsigned size)
    {
        QJsonObject entries;
        fields.write(entries);
        QJsonObject payload{{"Size", int(size)}, {"Struct", entries}};
        return QJsonObject{{"Payload", payload}};
    }

    // A state document of the programmed trend, as the recording writes it.
    QByteArray stateDocument(NxConf::AggregationPeriod period, long long startS, long long stopS, bool stopped,
                             int stopType = NxConf::STOP_TYPE_MANUAL, QString const& name = "TREND01")
    {
        NxConf::NxConfProgTrend programme(nullptr);
        programme.setName(name);
        programme.setAggregationPeriod(period);
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(startS), 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(stopS), 0)));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(stopS), 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::StopType(stopType)));
        }
        QJsonObject o;
        programme.write(o);
        return json(o);
    }

    // Header (payload number 0xFFFFFFFF while open), the records, the footer when closed.
    static QByteArray dataFile(QVector<QByteArray> const& records, unsigned payloadSize, bool closed,
                               unsigned headerCount = 0)
    {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
        header.resetHeader();
        header.setMagicNumber(QStringLiteral(".trd"));
        header.setPayloadSize(payloadSize);
        header.setPayloadNumber(headerCount != 0 ? headerCount : closed ? unsigned(records.size()) : 0xFFFFFFFFu);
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

    // An extremes file: its one payload between the header and the footer.
    static QByteArray extremesFile(QByteArray const& payload, unsigned payloadSize)
    {
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header;
        header.resetHeader();
        header.setPayloadSize(payloadSize);
        header.setPayloadNumber(1);
        NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
        footer.setPayloadNumber(1);
        return header.toByteArray() + payload + footer.toByteArray();
    }

    // One record of the layout at that instant; set writes the measure values.
    static QByteArray record(NxTools::NxTrend::NxFrameTrend const& layout, long long utcNs,
                             std::function<void(QByteArray&)> const& set = {})
    {
        QByteArray r(int(layout.m_sizeFrame), '\0');
        int at = 0;
        if (layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &at, 1)) {
            const Nx::NxTimeSpec t(utcNs);
            std::memcpy(r.data() + at, &t, sizeof t);
        }
        if (set)
            set(r);
        return r;
    }

    static void putFloats(QByteArray& r, NxTools::NxTrend::NxFrameTrend const& layout, int type, signed char entry,
                          std::initializer_list<float> values)
    {
        int at = 0;
        if (!layout.getOffset(NxConf::NxGlobalType(NxConf::GlobalType(type)), &at, entry))
            return;
        for (float v : values) {
            std::memcpy(r.data() + at, &v, sizeof v);
            at += 4;
        }
    }
};

} // namespace NxTest
