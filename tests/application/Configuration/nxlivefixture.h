#pragma once

#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>
#include <memory>

namespace NxTest {

// A document as a file stores it: through its bytes, so currency texts are characters.
inline QJsonObject stored(QJsonObject const& json)
{
    QJsonObject back;
    EXPECT_TRUE(NxConf::NxDocumentFile::fromBytes(NxConf::NxDocumentFile::toBytes(json), back));
    return back;
}

// The document with a nominal phase-to-neutral voltage of its own (to see that the core was read).
inline QJsonObject withNominalV(QJsonObject json, unsigned volts)
{
    NxConf::NxConfNominal nominal;
    EXPECT_EQ(nominal.setNominalV(volts), 0);
    QJsonObject object;
    nominal.write(object);
    QJsonObject calculation = json.value("CalculationMethodsConfiguration").toObject();
    calculation.insert("NominalValuesConfiguration", object);
    json.insert("CalculationMethodsConfiguration", calculation);
    return json;
}

// A live configuration in the locator (and a private instrument root) for one test.
class LiveConfigurationTest : public ::testing::Test {
protected:
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

    LiveConfigurationTest() { Live::provide(std::make_unique<NxConf::NxConfiguration>()); }
    ~LiveConfigurationTest() override { Live::provide(nullptr); }

    // Runs f on the live configuration with its mutex held.
    template <typename F> auto withLive(F&& f)
    {
        auto live = Live::get();
        return f(*live);
    }

    InstrumentRoot m_root;
};

} // namespace NxTest
