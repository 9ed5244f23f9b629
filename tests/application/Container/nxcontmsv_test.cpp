/*
 * Checks the container that holds two signalling levels and a 750-bin spectrum per channel, for
 * the U and V families. Levels are stored as value, maximum and minimum, and spectra as a pair of
 * current and maximum bins. write() splits these records into one subgroup per statistic, so the
 * tests store a record on one channel and look for its parts under separate keys. Getters and
 * setters treat a refused index differently, which the last test pins down.
 */
#include "Container/Msv/nxcontmsv.h"
#include "nxtestlog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

namespace {
QJsonObject msvMember(QJsonObject const& json, const char* family, const char* sub, const char* member)
{
    return json[family].toObject()[sub].toObject()[member].toObject();
}
} // namespace

TEST(NxContMsv, NewContainer)
{
    auto c = std::make_unique<NxContMsv>();
    EXPECT_EQ(int(c->type()), 75);
    // The bin step is the one number here with a usable default; levels and bins start as NaN.
    EXPECT_EQ(c->binStepFrequency(), 1.0f);
    EXPECT_TRUE(std::isnan(c->ums1(ChannelIndex(0))->value));
    EXPECT_TRUE(std::isnan(c->ubin(ChannelIndex(0))->bin[0]));
    QJsonObject json;
    c->write(json);
    EXPECT_EQ(json.keys(), (QStringList{"Aflag", "UBIN", "UMSV", "Uflag", "VBIN", "VMSV", "Vflag"}));
    EXPECT_EQ(json["UMSV"].toObject().keys(),
              (QStringList{"UMSV1", "UMSV1Max", "UMSV1Min", "UMSV2", "UMSV2Max", "UMSV2Min"}));
    EXPECT_EQ(json["VBIN"].toObject().keys(), (QStringList{"VBIN", "VBINMAX"}));
    // The member exists with its description, but a NaN level leaves out the Value key.
    EXPECT_FALSE(msvMember(json, "UMSV", "UMSV1", "L1").contains("Value"));
}

TEST(NxContMsv, LevelsAndSpectraUnderTheirKeys)
{
    NxTest::LogLines lines("NxContMsv");
    auto c = std::make_unique<NxContMsv>();
    // The arguments run value, maximum, minimum. The call with 2, 3, 1 must give UMSV1 2, UMSV1Max
    // 3 and UMSV1Min 1 under L2.
    c->setUms1(ChannelIndex(1), 2.0f, 3.0f, 1.0f);
    EXPECT_EQ(c->ums1(ChannelIndex(1))->value, 2.0f);
    EXPECT_EQ(c->ums1(ChannelIndex(1))->max, 3.0f);
    EXPECT_EQ(c->ums1(ChannelIndex(1))->min, 1.0f);
    // The setter takes index 3 without a warning, but VMSV1 lists only L1 to L3. The unusual
    // digits 4321 and 4320 make it possible to search the whole text for a leak.
    c->setVms1(ChannelIndex(3), 4321.25f, 4322.25f, 4320.25f);
    c->setVms2(ChannelIndex(0), 4.0f, 5.0f, 3.5f);
    EXPECT_EQ(lines.count("NxContMsv setVms1 : Unknown channel"), 0);
    auto bins = std::make_unique<NxContMsv::Bins>();
    auto maxima = std::make_unique<NxContMsv::Bins>();
    // The maxima are the bins plus one half, so bin 749 has the maximum 749.5. Both are exact in
    // float, and exchanged arrays would show at any bin.
    for (int k = 0; k < 750; ++k) {
        (*bins)[size_t(k)] = float(k);
        (*maxima)[size_t(k)] = float(k) + 0.5f;
    }
    c->setUbin(ChannelIndex(2), bins.get(), maxima.get());
    c->setBinStepFrequency(5.0f);
    EXPECT_EQ(c->ubin(ChannelIndex(2))->binMax[749], 749.5f);

    QJsonObject json;
    c->write(json);
    EXPECT_EQ(msvMember(json, "UMSV", "UMSV1", "L2")["Value"].toDouble(), 2.0);
    EXPECT_EQ(msvMember(json, "UMSV", "UMSV1", "L2")["Unit"].toString(), "V");
    EXPECT_EQ(msvMember(json, "UMSV", "UMSV1Min", "L2")["Value"].toDouble(), 1.0);
    EXPECT_EQ(msvMember(json, "UMSV", "UMSV1Max", "L2")["Value"].toDouble(), 3.0);
    EXPECT_EQ(msvMember(json, "VMSV", "VMSV2Max", "L1")["Value"].toDouble(), 5.0);
    EXPECT_EQ(json["VMSV"].toObject()["VMSV1"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    const QJsonArray spectrum = msvMember(json, "UBIN", "UBIN", "L3")["Value"].toArray();
    const QJsonArray spectrumMax = msvMember(json, "UBIN", "UBINMAX", "L3")["Value"].toArray();
    ASSERT_EQ(spectrum.size(), 750);
    ASSERT_EQ(spectrumMax.size(), 750);
    EXPECT_EQ(spectrum[10].toDouble(), 10.0);
    EXPECT_EQ(spectrumMax[749].toDouble(), 749.5);
    EXPECT_EQ(msvMember(json, "UBIN", "UBIN", "L3")["Format"].toString(), "float<750>");
    // Neither the bin step nor the VN level reach the file.
    const QByteArray text = QJsonDocument(json).toJson();
    EXPECT_FALSE(text.contains("4321"));
    EXPECT_FALSE(text.contains("4320"));
    EXPECT_EQ(json["Vflag"].toObject()["N"].toObject()["Value"].toInt(), 65535);
}

TEST(NxContMsv, BadIndexWarnsAndAnswersIndexZero)
{
    NxTest::LogLines lines("NxContMsv");
    auto c = std::make_unique<NxContMsv>();
    c->setVms1(ChannelIndex(0), 1.0f, 1.0f, 1.0f);
    // A refused getter logs and returns the record of index 0, so the pointers are compared and
    // not just the values.
    EXPECT_EQ(c->vms1(ChannelIndex(3)), c->vms1(ChannelIndex(0)));
    EXPECT_EQ(lines.count("NxContMsv vms1 : Unknown channel"), 1);
    // A refused setter drops the value instead of redirecting it to index 0. The loop below
    // confirms this: all three levels are still NaN and none holds 7.
    c->setUms1(ChannelIndex(3), 7.0f, 7.0f, 7.0f);
    EXPECT_EQ(lines.count("NxContMsv setUms1 : Unknown channel"), 1);
    EXPECT_EQ(c->ubin(ChannelIndex(5)), c->ubin(ChannelIndex(0)));
    EXPECT_EQ(lines.count("NxContMsv ubin : Unknown channel"), 1);
    NxContMsv::Bins bins{};
    c->setVbin(ChannelIndex(3), &bins, &bins);
    EXPECT_EQ(lines.count("NxContMsv setVbin : Unknown channel"), 1);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(std::isnan(c->ums1(ChannelIndex(p))->value));
    // The input is ignored and the result is 0, so the level stored at the top of the test stays
    // 1.
    EXPECT_EQ(c->read(QJsonObject{{"UMSV", 1}}), 0);
    EXPECT_EQ(c->vms1(ChannelIndex(0))->value, 1.0f);
}
