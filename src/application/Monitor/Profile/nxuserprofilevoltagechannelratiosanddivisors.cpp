/*
 * Stores one channel's voltage-transformer ratio as whole numbers, a scale and two root-3 flags,
 * and computes the factor when asked. SetVoltageRatio and LoadFromJSON store without an upper
 * bound, so SetToCorrectValues is a separate step to run after them. GetRatio itself checks only
 * for a secondary of 0.
 */
#include "Monitor/Profile/nxuserprofilevoltagechannelratiosanddivisors.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

namespace {

const QString tc_c_vChanClassName = QStringLiteral("NxUserProfileVoltageChannelRatiosAndDivisors");

template <typename T> void vChanLogInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_vChanClassName, format, value);
}

quint32 vChanNotNegative(QJsonValue const& v)
{
    // A negative number becomes 0, which SetToCorrectValues later raises to 1, so -5 ends as 1
    // once corrected.
    const qint32 n = NxConf::NxSettingReader::toInt32(v);
    return n < 0 ? 0u : quint32(n);
}

} // namespace

// The secondary counts thousandths, whatever its name says: 10000 is 10.000, so the starting state
// is 10 over 10 without a prefix.
NxUserProfileVoltageChannelRatiosAndDivisors::NxUserProfileVoltageChannelRatiosAndDivisors()
    : nPrimaryValueIn100V(10), bPrimaryDividedBySqrt3(false), nSecondaryValueIn10ths(10000),
      bSecondaryDividedBySqrt3(false), primaryScale(PrefixNone)
{
    NxLogger::instance()->appendLog(tc_c_vChanClassName);
}

// Not the constructed state: the primary becomes 10000 with the kilo prefix, over the same
// secondary of 10.000.
void NxUserProfileVoltageChannelRatiosAndDivisors::Init()
{
    nPrimaryValueIn100V = 10000;
    bPrimaryDividedBySqrt3 = false;
    nSecondaryValueIn10ths = 10000;
    bSecondaryDividedBySqrt3 = false;
    primaryScale = PrefixKilo;
}

// Compares the components, not the resulting ratio: 10 over 1000 and 20 over 2000 are unequal
// although their quotients agree.
bool NxUserProfileVoltageChannelRatiosAndDivisors::operator==(
    NxUserProfileVoltageChannelRatiosAndDivisors const& o) const
{
    return nPrimaryValueIn100V == o.nPrimaryValueIn100V && bPrimaryDividedBySqrt3 == o.bPrimaryDividedBySqrt3 &&
           nSecondaryValueIn10ths == o.nSecondaryValueIn10ths &&
           bSecondaryDividedBySqrt3 == o.bSecondaryDividedBySqrt3 && primaryScale == o.primaryScale;
}

void NxUserProfileVoltageChannelRatiosAndDivisors::SetToCorrectValues()
{
    // Zero goes up to 1 and anything too large down to the maximum, so 120000 becomes 99999. The
    // log line comes before the assignment so that it shows the rejected value.
    if (nPrimaryValueIn100V == 0 || nPrimaryValueIn100V > 99999) {
        vChanLogInfo("invalid nPrimaryValueIn100V {}", nPrimaryValueIn100V);
        nPrimaryValueIn100V = nPrimaryValueIn100V == 0 ? 1 : 99999;
    }
    if (nSecondaryValueIn10ths == 0 || nSecondaryValueIn10ths > 10000) {
        vChanLogInfo("invalid nSecondaryValueIn10ths {}", nSecondaryValueIn10ths);
        nSecondaryValueIn10ths = nSecondaryValueIn10ths == 0 ? 1 : 10000;
    }
}

double NxUserProfileVoltageChannelRatiosAndDivisors::GetRatio() const
{
    // Checked here as well because nothing forces SetToCorrectValues to have run, and a secondary
    // of 0 leaves no ratio to compute.
    if (nSecondaryValueIn10ths == 0) {
        vChanLogInfo("invalid nSecondaryValueIn10ths {}", nSecondaryValueIn10ths);
        return 1.0;
    }
    return GetRatioFromComponents(SIPrefixCode(primaryScale), double(nPrimaryValueIn100V), bPrimaryDividedBySqrt3,
                                  double(nSecondaryValueIn10ths) / 1000.0, bSecondaryDividedBySqrt3);
}

void NxUserProfileVoltageChannelRatiosAndDivisors::GetVoltageRatioComponents(SIPrefixCode& scale, quint16& primary,
                                                                             bool& primarySqrt3, quint16& secondary,
                                                                             bool& secondarySqrt3) const
{
    scale = SIPrefixCode(primaryScale);
    primary = quint16(nPrimaryValueIn100V);
    primarySqrt3 = bPrimaryDividedBySqrt3;
    secondary = quint16(nSecondaryValueIn10ths);
    secondarySqrt3 = bSecondaryDividedBySqrt3;
}

void NxUserProfileVoltageChannelRatiosAndDivisors::SetVoltageRatio(SIPrefixCode scale, quint32 primary,
                                                                   bool primarySqrt3, quint32 secondary,
                                                                   bool secondarySqrt3)
{
    primaryScale = quint8(scale);
    nPrimaryValueIn100V = primary;
    bPrimaryDividedBySqrt3 = primarySqrt3;
    nSecondaryValueIn10ths = secondary;
    bSecondaryDividedBySqrt3 = secondarySqrt3;
}

void NxUserProfileVoltageChannelRatiosAndDivisors::LoadFromJSON(QJsonObject const& channel)
{
    // Nothing is reset first: a key missing from the object leaves its field as it was, so an
    // object that is reused needs Init before this call if it should start from defaults. Unknown
    // keys are ignored.
    for (auto it = channel.begin(); it != channel.end(); ++it) {
        const QString& key = it.key();
        if (key == QLatin1String("Primary"))
            nPrimaryValueIn100V = vChanNotNegative(it.value());
        else if (key == QLatin1String("Secondary"))
            nSecondaryValueIn10ths = vChanNotNegative(it.value());
        else if (key == QLatin1String("PrimaryDividedBySQRT3"))
            bPrimaryDividedBySqrt3 = NxJsonReader::GetFromJSONNode_Bool(it.value());
        else if (key == QLatin1String("SecondaryDividedBySQRT3"))
            bSecondaryDividedBySqrt3 = NxJsonReader::GetFromJSONNode_Bool(it.value());
        else if (key == QLatin1String("PrimaryScale"))
            primaryScale = quint8(NxJsonReader::GetPrefixCodeFromJSONString(it.value().toString()));
    }
}

} // namespace NxMonit
