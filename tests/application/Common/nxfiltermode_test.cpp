#include "Common/nxfiltermode.h"
#include "Common/nxmetatypes.h"
#include "nxfixedwidthemitter.h"

#include <QMetaType>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

TEST(FilterMode, TextsByValue)
{
    const std::pair<int, const char*> cases[] = {
        {2, "2A"},    {8, "3A"},    {3, "3A"},     {12, "A1AN"},  {25, "3V"},    {19, "3V"},   {26, "V1VN"},
        {34, "U"},    {68, "4L"},   {131, "U3"},   {260, "N"},    {261, "SUM"},  {513, "ANY"}, {769, "HZ"},
        {1025, "V1E"}, {1028, "VNE"}, {0, "unknowned"}, {1, "unknowned"}, {13, "unknowned"}, {1029, "unknowned"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Nx::toString(Nx::FilterMode(c.first)), QString::fromLatin1(c.second));
    }
}

TEST(NxMetatypes, FixedWidthNamesAreAliases)
{
    Nx::registerCommonMetatypes();
    EXPECT_EQ(QMetaType::type("uint8_t"), int(QMetaType::UChar));
    EXPECT_EQ(QMetaType::type("uint16_t"), int(QMetaType::UShort));
    EXPECT_EQ(QMetaType::type("uint32_t"), int(QMetaType::UInt));
    EXPECT_EQ(QMetaType::type("uint64_t"), int(QMetaType::ULongLong));
    EXPECT_EQ(QMetaType::type("int8_t"), int(QMetaType::SChar));
    EXPECT_EQ(QMetaType::type("int16_t"), int(QMetaType::Short));
    EXPECT_EQ(QMetaType::type("int32_t"), int(QMetaType::Int));
    EXPECT_EQ(QMetaType::type("int64_t"), int(QMetaType::LongLong));
}

TEST(NxMetatypes, QueuedSignalWithAFixedWidthTypeArrives)
{
    Nx::registerCommonMetatypes();
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    NxFixedWidthEmitter emitter;
    QSemaphore got;
    uint16_t seen = 0;
    QObject::connect(&emitter, &NxFixedWidthEmitter::value, &receiver, [&](uint16_t v) {
        seen = v;
        got.release();
    }, Qt::QueuedConnection);
    emit emitter.value(0xBEEF);
    EXPECT_TRUE(got.tryAcquire(1, 5000));
    EXPECT_EQ(seen, 0xBEEF);
    thread.quit();
    thread.wait();
}
