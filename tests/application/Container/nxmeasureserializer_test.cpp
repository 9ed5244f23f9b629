/*
 * Checks the functions that turn raw measurement memory into JSON, guided by descriptor tables. A
 * measure descriptor gives name, unit, type, shape and stored length; jsonMeasureWrite writes one
 * such object and returns the bytes it consumed. Groups move on by that amount, times a stride
 * where channels are interleaved, and sub-families and families add a level of nesting each. A
 * wrong byte count therefore shifts the values that follow in its group.
 */
#include "Container/nxmeasureserializer.h"

#include "Common/nxtimestamp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using NxSerializer::st_GMP;
using NxSerializer::st_MP;

namespace {

// One row of the table. bytes is the length the reader must move on by, and a null json means that
// the object is checked field by field.
struct MeasureCase {
    const char* label;
    st_MP mp;
    std::vector<char> data;
    int bytes;
    // Expected measure object, as compact JSON.
    const char* json;
};

template <typename T>
std::vector<char> bytesOf(std::vector<T> const& values)
{
    std::vector<char> out(values.size() * sizeof(T));
    // A plain byte copy, so T must be trivially copyable, and the bytes keep the host's order.
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// Markers are given as bit patterns, so no float conversion can alter them on the way.
std::vector<char> wordsOf(std::vector<std::uint32_t> const& words)
{
    return bytesOf(words);
}

QByteArray measureJson(st_MP const& mp, const char* data, int* bytes)
{
    QMap<QString, QVariant> map;
    *bytes = NxSerializer::jsonMeasureWrite(map, data, mp);
    // QJsonObject keeps its keys sorted, so the compact text does not vary and can be compared as
    // a string.
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(NxMeasureSerializer, MeasureObjects)
{
    std::vector<float> ramp(62);
    for (int i = 0; i < 62; ++i)
        ramp[size_t(i)] = float(i);
    // The byte count follows the stored length, the last field of the descriptor, and not the
    // shape: the int16 with shape 2 and length 3 writes two values but consumes 6 bytes.
    // Exceptions are flag16, which takes 2 bytes here for a length of 5, and an unknown type or
    // text unit, which takes 0. A marker in element 0 removes Value and sets the count in a list's
    // format to 0; in a later element it becomes null. A shape count of 0 writes one value.
    const MeasureCase cases[] = {
        {"error marker scalar", {"L1", "A", "float", st_MP::makeShape(1), 1}, wordsOf({0xFFFFFFFFu}), 4,
         R"({"Format":"float","Unit":"A"})"},
        {"incompatible marker scalar", {"L1", "", "float", st_MP::makeShape(1), 1}, wordsOf({0xFFFFFFFEu}), 4,
         R"({"Format":"float"})"},
        {"float scalar", {"L1", "%", "float", st_MP::makeShape(1), 1}, bytesOf<float>({1.5f}), 4,
         R"({"Format":"float","Unit":"%","Value":1.5})"},
        {"count 0 is one value", {"L1", "", "float", st_MP::makeShape(0), 3}, bytesOf<float>({2.f, 3.f, 4.f}), 12,
         R"({"Format":"float","Value":2})"},
        {"marker in element 0", {"L1", "V", "float", st_MP::makeShape(3), 4}, wordsOf({0xFFFFFFFEu, 0, 0, 0}), 16,
         R"({"Format":"float<0>","Unit":"V"})"},
        {"marker in a later element", {"L1", "", "float", st_MP::makeShape(2), 2},
         wordsOf({0x3FC00000u, 0xFFFFFFFFu}), 8, R"({"Format":"float<2>","Value":[1.5,null]})"},
        {"flag16", {"L1", "", "flag16", st_MP::makeShape(5), 5}, bytesOf<std::uint16_t>({0xFFFF}), 2,
         R"({"Available_RO":["0: NO_TYPE","1: DIP","2: SWELL","4: INTERRUPT"],"Value":65535})"},
        {"int16 list", {"L1", "A", "int16", st_MP::makeShape(2), 3}, bytesOf<std::int16_t>({-5, 7, 0}), 6,
         R"({"Format":"int16<2>","Unit":"A","Value":[-5,7]})"},
        {"uint16", {"L1", "", "uint16", st_MP::makeShape(1), 1}, bytesOf<std::uint16_t>({65535}), 2,
         R"({"Format":"uint16","Value":65535})"},
        {"double list", {"L1", "V", "double", st_MP::makeShape(2), 2}, bytesOf<double>({0.25, -1.0}), 16,
         R"({"Format":"double<2>","Unit":"V","Value":[0.25,-1]})"},
        {"Boolean", {"A1", "", "Boolean", st_MP::makeShape(2), 2}, std::vector<char>{0, 7}, 2,
         R"({"Format":"Boolean<2>","Value":[false,true]})"},
        {"timestep", {"L1", "timestep", "UnicodeString", st_MP::makeShape(2), 2},
         bytesOf<Nx::NxTimeSpec>({Nx::NxTimeSpec(0, 39062), Nx::NxTimeSpec(3, 0)}), 16,
         R"({"Format":"UnicodeString<2>","Value":["0s000039062","0s000000000"]})"},
        {"timespec", {"S", "timespec", "UnicodeString", st_MP::makeShape(1), 1},
         bytesOf<Nx::NxTimeSpec>({Nx::NxTimeSpec(1614834367, 5)}), 8,
         R"({"Format":"UnicodeString","Value":"2021-03-04_05h06m07s000000005+00h00"})"},
        {"invalid timespec", {"S", "timespec", "UnicodeString", st_MP::makeShape(1), 1},
         bytesOf<Nx::NxTimeSpec>({Nx::NxTimeSpec(0xFFFFFFFFu, 0)}), 8, R"({"Format":"UnicodeString","Value":"-"})"},
        {"text of another unit", {"S", "V", "UnicodeString", st_MP::makeShape(1), 1}, wordsOf({0, 0}), 0,
         R"({"Format":"UnicodeString"})"},
        {"unknown type", {"L1", "A", "int32", st_MP::makeShape(1), 1}, wordsOf({1}), 0,
         R"({"Format":"int32","Unit":"A"})"},
        {"harmonic ranks", {"L1", "Deg", "float", 0x1F82003Eu, 64}, bytesOf(ramp), 256, nullptr},
        {"inter-harmonic ranks", {"L1", "", "float", st_MP::makeShape(1, 0, 126, true), 1}, bytesOf<float>({1.f}), 4,
         R"({"FirstInterHarmonic":0,"Format":"float","LastInterHarmonic":126,"Value":1})"},
    };
    for (MeasureCase const& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<char> data = c.data;
        // The harmonic row supplies 62 floats, 248 bytes, but its stored length of 64 consumes
        // 256; the zero padding keeps such reads inside the buffer.
        data.resize(std::max<size_t>(data.size(), 512), 0);
        // No row expects -1, so a result that was not stored would show.
        int bytes = -1;
        const QByteArray json = measureJson(c.mp, data.data(), &bytes);
        EXPECT_EQ(bytes, c.bytes);
        if (c.json) {
            EXPECT_EQ(json.toStdString(), c.json);
            continue;
        }
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // The shape 0x1F82003E equals 63 * 2^23 + 2 * 2^16 + 62: last rank, first rank and count,
        // where 63 - 2 + 1 = 62.
        EXPECT_EQ(object.value("FirstHarm").toInt(), 2);
        EXPECT_EQ(object.value("LastHarm").toInt(), 63);
        EXPECT_EQ(object.value("Format").toString(), "float<62>");
        ASSERT_EQ(object.value("Value").toArray().size(), 62);
        // Index 61 is rank 63, the last one.
        EXPECT_EQ(object.value("Value").toArray().at(61).toDouble(), 61.0);
    }
}

TEST(NxMeasureSerializer, GroupsStepByStrideAndNest)
{
    // Channel-interleaved floats: A1 at 1, A2 at 4, A3 at 7, AN at 10.
    float values[11];
    // Each float holds its own index, so a value in the JSON tells which address was read.
    for (int i = 0; i < 11; ++i)
        values[i] = float(i);
    const st_MP measures[] = {{"L1", "A", "float", st_MP::makeShape(1), 1},
                              {"L2", "A", "float", st_MP::makeShape(1), 1},
                              {"L3", "A", "float", st_MP::makeShape(1), 1},
                              {"N", "A", "float", st_MP::makeShape(1), 1}};
    QMap<QString, QVariant> map;
    // Stride 3 steps from index 1 to 4, 7 and 10, passing over the two floats between one channel
    // and the next.
    NxSerializer::jsonGroupWrite(map, st_GMP{4, "Arms", reinterpret_cast<const char*>(&values[1]), measures}, 3);
    // An empty named group is still written; an unnamed one writes straight into the map,
    // a later "L1" replacing an earlier one.
    NxSerializer::jsonGroupWrite(map, st_GMP{0, "Empty", nullptr, measures}, 1);
    // The two unnamed calls write 5 and then 6 under the same key, and only 6 is left in the
    // expected text.
    NxSerializer::jsonGroupWrite(map, st_GMP{1, nullptr, reinterpret_cast<const char*>(&values[5]), measures}, 1);
    NxSerializer::jsonGroupWrite(map, st_GMP{1, nullptr, reinterpret_cast<const char*>(&values[6]), measures}, 1);
    const QJsonObject json = QJsonObject::fromVariantMap(map);
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString(),
              R"({"Arms":{"L1":{"Format":"float","Unit":"A","Value":1},"L2":{"Format":"float","Unit":"A","Value":4},)"
              R"("L3":{"Format":"float","Unit":"A","Value":7},"N":{"Format":"float","Unit":"A","Value":10}},)"
              R"("Empty":{},"L1":{"Format":"float","Unit":"A","Value":6}})");

    // A measure of an unknown type takes no room: the next one reads the same address.
    const st_MP mixed[] = {{"X", "", "int32", st_MP::makeShape(1), 1}, {"Y", "", "float", st_MP::makeShape(1), 1}};
    QMap<QString, QVariant> second;
    NxSerializer::jsonGroupWrite(second, st_GMP{2, "G", reinterpret_cast<const char*>(&values[2]), mixed}, 1);
    // X consumed 0 bytes, so Y still reads index 2.
    EXPECT_EQ(QJsonObject::fromVariantMap(second)["G"].toObject()["Y"].toObject()["Value"].toDouble(), 2.0);
}

TEST(NxMeasureSerializer, SubFamiliesAndFamilies)
{
    const float a[2] = {1.f, 2.f};
    const float b[1] = {3.f};
    const st_MP l1[] = {{"L1", "A", "float", st_MP::makeShape(2), 2}};
    const st_MP s[] = {{"S", "", "float", st_MP::makeShape(1), 1}};
    // The leading 2 is the number of groups in use out of three, so Unused must not appear in the
    // result.
    NxSerializer::st_SFP<3> sub{2, "0.5c", {{1, "Arms", reinterpret_cast<const char*>(a), l1},
                                            {1, nullptr, reinterpret_cast<const char*>(b), s},
                                            {1, "Unused", reinterpret_cast<const char*>(b), s}}};
    QMap<QString, QVariant> map;
    NxSerializer::jsonSubFamilyWrite<3>(map, &sub);
    EXPECT_EQ(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString(),
              R"({"0.5c":{"Arms":{"L1":{"Format":"float<2>","Unit":"A","Value":[1,2]}},)"
              R"("S":{"Format":"float","Value":3}}})");

    // One sub-family of two is in use, so None is left out.
    NxSerializer::st_FP<2, 3> family{1, "Fam", {sub, {0, "None", {}}}};
    QMap<QString, QVariant> top;
    NxSerializer::jsonFamilyWrite<2, 3>(top, &family);
    const QJsonObject fam = QJsonObject::fromVariantMap(top)["Fam"].toObject();
    EXPECT_EQ(fam.keys(), QStringList{"0.5c"});
    EXPECT_EQ(fam["0.5c"].toObject()["S"].toObject()["Value"].toDouble(), 3.0);

    NxSerializer::st_SFP<4> empty{0, "E", {}};
    QMap<QString, QVariant> emptyMap;
    NxSerializer::jsonSubFamilyWrite<4>(emptyMap, &empty);
    EXPECT_TRUE(QJsonObject::fromVariantMap(emptyMap)["E"].toObject().isEmpty());
    // toObject gives an empty object for a missing key too, so this check is what proves that E
    // was written.
    EXPECT_TRUE(QJsonObject::fromVariantMap(emptyMap)["E"].isObject());
}
