#include "Configuration/Sections/nxconfwaveform.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxTest::written;
using NxTest::withValue;

using namespace NxConf;

TEST(NxConfWaveform, DefaultsAndDocument)
{
    NxConfWaveform s;
    EXPECT_EQ(s.pltCalcMethod(), PLT_CALC_FIXED);
    EXPECT_EQ(s.dcCalcMethod(), DC_CALC_AC_DC);
    EXPECT_EQ(s.fkCoeffE(), 0.05f);
    EXPECT_EQ(s.fkCoeffQ(), 1.5f);
    EXPECT_EQ(s.ratedLoadCurrent(), 1.0f);

    const QJsonObject json = written(s);
    EXPECT_EQ(json.value("FKCoefficientE").toObject().value("Value").toString(), QStringLiteral("0.05"));
    EXPECT_EQ(json.value("FKCoefficientQ").toObject().value("Value").toString(), QStringLiteral("1.5"));
    const QJsonArray e = json.value("FKCoefficientE").toObject().value("Available_RO").toArray();
    ASSERT_EQ(e.size(), 6);
    EXPECT_EQ(e.at(5).toString(), QStringLiteral("0.10"));
    EXPECT_EQ(json.value("FKCoefficientQ").toObject().value("Available_RO").toArray().size(), 3);
    const QJsonArray dc = json.value("DCCalculationMethod").toObject().value("Available_RO").toArray();
    ASSERT_EQ(dc.size(), 2);
    EXPECT_EQ(dc.at(1).toString(), QStringLiteral("2: AC + DC values"));
    const QJsonObject ir = json.value("Ir").toObject().value("Description_RO").toObject();
    EXPECT_EQ(ir.value("Maximum").toDouble(), 9999.900390625);
    EXPECT_EQ(ir.value("Minimum").toDouble(), 1.0);
    EXPECT_EQ(ir.value("Format").toString(), QStringLiteral("float"));
}

TEST(NxConfWaveform, Setters)
{
    NxConfWaveform s;
    EXPECT_EQ(s.setFkCoeffE(0.1f), 0);
    EXPECT_EQ(s.setFkCoeffE(0.11f), 2);
    EXPECT_EQ(s.setFkCoeffQ(1.8f), 2);
    EXPECT_EQ(s.setFkCoeffQ(0.0f), 2); // unused entries of the table are not choices
    EXPECT_EQ(s.setRatedLoadCurrent(0.99f), 2);
    EXPECT_EQ(s.setRatedLoadCurrent(10000.0f), 2);
    EXPECT_EQ(s.setRatedLoadCurrent(std::numeric_limits<float>::quiet_NaN()), 2);
    QSignalSpy ir(&s, &NxConfWaveform::newRatedLoadCurrent);
    EXPECT_EQ(s.setRatedLoadCurrent(9999.9f), 0);
    EXPECT_EQ(s.setRatedLoadCurrent(9999.9f), 0);
    EXPECT_EQ(ir.count(), 2);
    QSignalSpy dc(&s, &NxConfWaveform::newDcCalcMethod);
    EXPECT_EQ(s.setDcCalcMethod(NxDcCalcMethod(DcCalcMethod(3))), 2);
    EXPECT_EQ(s.setDcCalcMethod(NxDcCalcMethod(DC_CALC_AC_ONLY)), 0);
    EXPECT_EQ(s.dcCalcMethod(), DC_CALC_AC_ONLY);
    EXPECT_EQ(dc.count(), 1);
}

TEST(NxConfWaveform, Reading)
{
    NxConfWaveform live;
    const QJsonObject json = written(live);
    QSignalSpy e(&live, &NxConfWaveform::newFkCoeffE);
    QSignalSpy ir(&live, &NxConfWaveform::newRatedLoadCurrent);
    EXPECT_EQ(live.read(json), 0);
    EXPECT_EQ(e.count(), 0);
    EXPECT_EQ(ir.count(), 1); // the rated load current always announces itself

    EXPECT_EQ(live.read(withValue(json, "FKCoefficientE", QStringLiteral("0.10"))), 0);
    EXPECT_EQ(live.fkCoeffE(), 0.1f);
    EXPECT_EQ(live.read(withValue(json, "FKCoefficientE", QStringLiteral("0.050"))), 0);
    EXPECT_EQ(live.fkCoeffE(), 0.05f);
    EXPECT_EQ(live.read(withValue(json, "FKCoefficientE", 0.05)), 4);
    EXPECT_EQ(live.read(withValue(json, "FKCoefficientQ", QStringLiteral("0.055"))), 2);

    ASSERT_EQ(live.setPltCalcMethod(NxPltCalcMethod(PLT_CALC_SLIDING)), 0);
    EXPECT_EQ(live.read(withValue(json, "PltCalculationMethod", 0)), 0);
    EXPECT_EQ(live.pltCalcMethod(), PLT_CALC_FIXED);

    ASSERT_EQ(live.setFkCoeffE(0.07f), 0);
    EXPECT_EQ(live.read(withValue(json, "Ir", 0.5)), 2);
    EXPECT_EQ(live.fkCoeffE(), 0.07f);
}

} // namespace
