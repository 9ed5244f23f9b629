/*
 * Checks what the containers have in common: data status, timestamp, per-channel flags, reported
 * type and JSON entry points. Most tests build a container directly and drive it through its
 * setters and getters, while the type test goes through the NxLiveDisplay factory. Each test
 * builds its own containers, so none depends on the order in which they run.
 */
#include "Container/Energy/nxcontenergy.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplay.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

TEST(NxContainer, NewContainerState)
{
    NxContSig sig;
    EXPECT_EQ(sig.dataStatus(), 0);
    EXPECT_TRUE(sig.discardedData());
    EXPECT_TRUE(sig.getTimestamp() == Nx::DEFAULT_TIME);
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        EXPECT_EQ(sig.flag(ChannelIndex(c)), 0xFFFF);
    // The signal container keeps the base's behaviour: no flags.
    sig.setFlag(V1, 3);
    EXPECT_EQ(sig.flag(V1), 0xFFFF);
}

TEST(NxContainer, StatusTransitions)
{
    NxContHarmonic c;
    c.setNewData();
    EXPECT_TRUE(c.newData());
    EXPECT_FALSE(c.alreadyDisplayed());
    // The two later states are checked by number: 2 once displayed and 0 once discarded, the value
    // a fresh container also starts with.
    c.setAlreadyDisplayed();
    EXPECT_EQ(c.dataStatus(), 2);
    c.setDiscardedData();
    EXPECT_EQ(c.dataStatus(), 0);
}

TEST(NxContainer, FlagsPerContainerKind)
{
    NxContHarmonic harmonic;
    harmonic.setFlag(AN, 7);
    EXPECT_EQ(harmonic.flag(AN), 7);
    NxContPower power;
    NxContEnergy energy;
    power.setFlag(V2, 5);
    energy.setFlag(U1, 6);
    // A channel that the container kind does not hold a flag for is dropped, and reading it back
    // gives the unset value 0xFFFF instead of 9.
    power.setFlag(A2, 9);
    energy.setFlag(AN, 9);
    EXPECT_EQ(power.flag(V2), 5);
    EXPECT_EQ(energy.flag(U1), 6);
    EXPECT_EQ(power.flag(A2), 0xFFFF);
    EXPECT_EQ(energy.flag(AN), 0xFFFF);
}

TEST(NxContainer, TypeIsTheDisplayIdentifier)
{
    const std::pair<int, int> ids[] = {{5, 5}, {46, 46}, {50, 50}, {51, 51}, {75, 75}, {78, 78},
                                       {80, 80}, {90, 90}, {91, 91}, {92, 92}, {93, 93}};
    for (auto const& id : ids) {
        SCOPED_TRACE(id.first);
        std::unique_ptr<NxContainer::NxContainer> c(
            NxLiveDisplay::makeContainer(NxView::NxDisp::NxDisplayId(id.first)));
        ASSERT_TRUE(c);
        EXPECT_EQ(int(c->type()), id.second);
    }
    // Apart from 0, these lie right beside accepted identifiers (4 next to 5, 52 after 51, 79
    // between 78 and 80, 94 after 93). The factory answers them with null.
    for (int none : {0, 4, 52, 79, 94}) {
        EXPECT_EQ(NxLiveDisplay::makeContainer(NxView::NxDisp::NxDisplayId(none)), nullptr);
    }
}

TEST(NxContainer, ReadChangesNothingAndWriteReplacesTheObject)
{
    NxContHarmonic a;
    a.setTimestamp(Nx::NxTimeSpec(1614834367, 0));
    a.setFlag(V3, 0x12);
    a.setThdr(V1, 2.5f);
    // Neither key belongs to the harmonic form, so their absence after write() shows that the
    // object was replaced and not merged into.
    QJsonObject json{{"Timestamp", 1}, {"Flags", QJsonArray{1, 2}}};
    a.write(json);
    EXPECT_FALSE(json.contains("Timestamp"));
    EXPECT_FALSE(json.contains("Flags"));
    EXPECT_EQ(json["Vflag"].toObject()["L3"].toObject()["Value"].toInt(), 0x12);

    NxContHarmonic b;
    b.setFlag(V3, 1);
    b.setThdr(V1, 7.f);
    // The first input carries flag 0x12 for V3, so a read() that loaded anything would turn the
    // stored 1 into 18. Empty and mistyped input are accepted with 0 as well.
    for (QJsonObject const& input : {json, QJsonObject(), QJsonObject{{"Flags", 3}}}) {
        EXPECT_EQ(b.read(input), 0);
        EXPECT_EQ(b.flag(V3), 1);
        EXPECT_EQ(b.thdr(V1), 7.f);
        EXPECT_TRUE(b.getTimestamp() == Nx::DEFAULT_TIME);
    }
}
