#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "nxcampaigntestfixture.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace NxTest {

// Lays out transient and surge campaigns on the card as the recording does: its state
// documents, configuration document and layout descriptors from the recording's own
// serializers and layouts, capture and curve files with their super header and CRCs; the
// records are what the test puts at the offsets of the layouts.
class TransientCardTest : public CampaignTest {
protected:
    static constexpr long long SECOND = 1000000000LL;

    void SetUp() override
    {
        CampaignTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        CampaignTest::TearDown();
    }

    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(); }

    static NxConf::NxGlobalType quantity(int type) { return NxConf::NxGlobalType(NxConf::GlobalType(type)); }

    // A layout of the recording and its descriptor document, "Payload"."Struct" as written.
    static QJsonObject descriptor(NxTools::NxBinaryFiles::NxFrameBinary const& layout)
    {
        QJsonObject entries;
        layout.write(entries);
        const QJsonObject payload{{"Size", int(layout.getAllSize())}, {"Struct", entries}};
        return QJsonObject{{"Payload", payload}};
    }
    static NxTools::NxBinaryFiles::NxFrameBinary layoutOf(NxTools::NxBinaryFiles::NxMeasurementBinary kind,
                                                          NxConf::DistributionSystem system)
    {
        NxTools::NxBinaryFiles::NxFrameBinary layout;
        layout.init(kind, NxConf::NxDistributionSystem(system));
        return layout;
    }

    // An empty record of the layout.
    static QByteArray record(NxTools::NxBinaryFiles::NxFrameBinary const& layout)
    {
        return QByteArray(int(layout.getAllSize()), '\0');
    }
    // Puts bytes at element `element` of a quantity of the record.
    template <typename T>
    static void put(QByteArray& record, NxTools::NxBinaryFiles::NxFrameBinary const& layout, int type, T const& value,
                    int element = 0)
    {
        int offset = -1;
        ASSERT_TRUE(layout.getOffset(quantity(type), &offset)) << type;
        const long long at = offset + static_cast<long long>(element) * static_cast<long long>(sizeof(T));
        ASSERT_LE(at + static_cast<long long>(sizeof(T)), record.size());
        std::memcpy(record.data() + at, &value, sizeof(T));
    }
    static int offsetOf(NxTools::NxBinaryFiles::NxFrameBinary const& layout, int type)
    {
        int offset = -1;
        layout.getOffset(quantity(type), &offset);
        return offset;
    }

    // A capture or curve file: the super header (its CRCs as the writer computes them), then
    // the payload. payloadSize 0: the payload's own size.
    static QByteArray captureFile(QString const& magic, QByteArray const& payload, unsigned payloadNumber = 1,
                                  unsigned char major = 1, unsigned char minor = 21, unsigned payloadSize = 0)
    {
        NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile header;
        header.resetHeader();
        header.setMagicNumber(magic);
        header.setMajor(major);
        header.setMinor(minor);
        header.setPayloadSize(payloadSize != 0 ? payloadSize : unsigned(payload.size()));
        header.setPayloadNumber(payloadNumber);
        header.computeCrc();
        header.setCrcPayload(NxTools::NxCrc::NxCrc32::calculate(payload.constData(), unsigned(payload.size()), 0));
        return header.toByteArray() + payload;
    }

    // A state document of the programmed campaign.
    static QByteArray stateDocument(QString const& name, long long startS, long long stopS, bool stopped,
                                    NxConf::TransientOrSurgeDetection detection = NxConf::DETECTION_SURGE_AND_TRANSIENT)
    {
        NxConf::NxConfProgTransient programme(nullptr);
        programme.setName(name);
        programme.setCount(10);
        programme.setDetectionType(NxConf::NxTransientOrSurgeDetection(detection));
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(startS), 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(startS + 7200), 0)));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(stopS), 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        }
        QJsonObject o;
        programme.write(o);
        return json(o);
    }

    // The configuration document the recording writes from the live settings: this system,
    // 60 Hz, thresholds V (100 + n), U (200 + n) and A (1 + n).
    static QJsonObject configurationDocument(NxConf::DistributionSystem system)
    {
        {
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_60HZ));
            for (uint8_t n = 0; n < 4; ++n) {
                c->transient(false)->setThresholdV(uint16_t(100 + n), NxConf::MEASUREMENT_UNIT_V, n, false);
                c->transient(false)->setThresholdA(uint16_t(1 + n), NxConf::MEASUREMENT_UNIT_A, n, false);
            }
            for (uint8_t n = 0; n < 3; ++n)
                c->transient(false)->setThresholdU(uint16_t(200 + n), NxConf::MEASUREMENT_UNIT_V, n, false);
        }
        QJsonObject o;
        NxConf::NxConfTransientSerializer().write(o);
        return o;
    }

    // The files a campaign's folder holds from its start (and its stop when stopped): state
    // documents, configuration and the descriptors of the system. Returns the folder below
    // the card.
    QString recordCampaign(QString const& folder, NxConf::DistributionSystem system, bool stopped,
                           QString const& name = QStringLiteral("SURGE01"))
    {
        using namespace NxTools::NxBinaryFiles;
        const QString dir = "6103/Transient/" + folder + "/";
        cardFile(dir + name + "_start.tss", stateDocument(name, 1699178400LL, 0, false));
        if (stopped)
            cardFile(dir + name + "_stop.tss", stateDocument(name, 1699178400LL, 1699182000LL, true));
        cardFile(dir + name + ".tsup", json(configurationDocument(system)));
        cardFile(dir + name + ".ctcd", json(descriptor(layoutOf(TransientMeasure, system))));
        cardFile(dir + name + ".stcd", json(descriptor(layoutOf(SurgeMeasure, system))));
        cardFile(dir + name + "_L123.ctwd", json(descriptor(layoutOf(TransientWaveform, system))));
        const NxFrameBinary neutral = layoutOf(TransientWaveformNeutral, system);
        if (neutral.getStatusInit())
            cardFile(dir + name + "_LN.ctwd", json(descriptor(neutral)));
        cardFile(dir + name + ".stwd", json(descriptor(layoutOf(SurgeWaveform, system))));
        return dir;
    }

    // A transient capture record: the trigger word and one characteristic on the channel.
    static QByteArray transientCaptureRecord(NxConf::DistributionSystem system, uint32_t triggerWord,
                                             int characQuantity, int countQuantity, long long firstNs, long long peakNs)
    {
        using namespace NxTools::NxBinaryFiles;
        const NxFrameBinary layout = layoutOf(TransientMeasure, system);
        QByteArray r = record(layout);
        put(r, layout, NxConf::GT_TransTrigChannel, triggerWord);
        put(r, layout, countQuantity, uint32_t(1));
        NxFrameRaw::NxTransientCharac charac;
        charac.UtcFirstSample = Nx::NxTimeSpec(firstNs);
        charac.PeakValue = 812.5f;
        charac.RmsValue = 400.0f;
        charac.UtcPeakValue = Nx::NxTimeSpec(peakNs);
        put(r, layout, characQuantity, charac);
        return r;
    }

    // A surge capture record triggered on an earth channel (bit n of the trigger word).
    static QByteArray surgeCaptureRecord(int earthBit, long long triggerNs, float peak, long long tNs, long long twNs)
    {
        using namespace NxTools::NxBinaryFiles;
        const NxFrameBinary layout = layoutOf(SurgeMeasure, NxConf::DISTRIBUTION_3P_5W);
        QByteArray r = record(layout);
        NxFrameRaw::NxSurgeCharacWithPulseWidthMeas charac;
        charac.TrigChannel = uint32_t(1) << earthBit;
        charac.TriggeredChannels = uint32_t(1) << earthBit;
        charac.UtcTrig = Nx::NxTimeSpec(triggerNs);
        charac.UtcPeakValue = Nx::NxTimeSpec(triggerNs + 2000);
        charac.PeakValue = peak;
        charac.SurgeTValue = Nx::NxTimeSpec(tNs);
        charac.SurgeTwValue = Nx::NxTimeSpec(twNs);
        put(r, layout, NxConf::GT_SurgeCharac, charac);
        return r;
    }
};

} // namespace NxTest
