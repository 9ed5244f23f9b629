/*
 * Checks the signal container, which keeps saturation, phase rotation, a security indicator and
 * the frequency, and has no JSON content of its own. The main rule tested is that the frequency
 * stands apart: comparison ignores it and assignment leaves it as it was, while setContain()
 * copies it too. Changes are therefore made one at a time on fresh containers.
 */
#include "Container/Signage/nxcontsig.h"
#include "nxtestlog.h"

#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace NxContainer;

TEST(NxContSig, NewContainer)
{
    NxContSig s;
    EXPECT_EQ(int(s.type()), 80);
    EXPECT_TRUE(std::isnan(s.freq()));
    EXPECT_EQ(s.reversePhase(PHASE_ROTATION_VOLTAGE).state, 0u);
    EXPECT_EQ(s.reversePhase(PHASE_ROTATION_CURRENT).state, 0u);
    EXPECT_FALSE(s.rotationPhase());
    EXPECT_FALSE(s.indicatorSecur());
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        EXPECT_FALSE(s.saturated(ChannelIndex(c)));
    // The base's flag operation: nothing is kept.
    s.setFlag(V1, 3);
    EXPECT_EQ(s.flag(V1), 0xFFFF);
    QJsonObject json{{"keep", 1}};
    s.write(json);
    // Unlike containers that replace the object, write() leaves it as it came, including keys it
    // does not know.
    EXPECT_EQ(json, (QJsonObject{{"keep", 1}}));
    EXPECT_EQ(s.read(json), 0);
}

TEST(NxContSig, ComparisonAndCopiesLeaveTheFrequency)
{
    NxContSig a;
    NxContSig b;
    a.setFreq(50.f);
    b.setFreq(60.f);
    EXPECT_TRUE(a == b);
    NxPhaseRotation extra;
    // Only a reserved field differs here, and comparison must not take that for a change of the
    // phase rotation.
    extra.reserved1 = 7;
    b.setReversePhase(PHASE_ROTATION_CURRENT, extra);
    EXPECT_TRUE(a == b);

    // Each entry alters a single property, so a property left out of the comparison fails under
    // its own label. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    const struct {
        const char* label;
        void (*change)(NxContSig&);
    } changes[] = {
        {"saturation", [](NxContSig& s) { s.setSaturated(AN, true); }},
        {"security", [](NxContSig& s) { s.setIndicatorSecur(true); }},
        {"rotation", [](NxContSig& s) { s.setRotationPhase(true); }},
        {"reverse phase", [](NxContSig& s) { s.setReversePhase(PHASE_ROTATION_CURRENT, NxPhaseRotation{2, 0, 0}); }},
    };
    for (auto const& c : changes) {
        SCOPED_TRACE(c.label);
        NxContSig changed;
        c.change(changed);
        EXPECT_TRUE(changed != a);
        NxContSig target;
        // Starting from 49 shows that assignment neither copies nor resets the frequency of the
        // target.
        target.setFreq(49.f);
        target = changed;
        EXPECT_TRUE(target == changed);
        EXPECT_EQ(target.freq(), 49.f);
    }

    NxContSig source;
    source.setFreq(50.5f);
    source.setSaturated(U2, true);
    NxContSig copy;
    copy.setContain(source);
    EXPECT_EQ(copy.freq(), 50.5f);
    EXPECT_TRUE(copy.saturated(U2));
}

TEST(NxContSig, BadChannel)
{
    NxTest::LogLines lines("NxContSig");
    NxContSig s;
    // A refused channel answers true, as if saturated, whereas the valid channels of a new
    // container answer false.
    EXPECT_TRUE(s.saturated(ChannelIndex(11)));
    s.setSaturated(ChannelIndex(11), true);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 2);
}
