/*
 * Sends MEAS queries through a live session and checks the error queue and the JSON answers
 * against values the tests placed themselves. The fixture keeps a byte copy of every snapshot
 * frame: put() writes into that copy at the offset the trend table gives, and commit() moves the
 * copies into the store under its lock, so a value put without a commit never reaches an answer.
 * Replies are parsed by measParsed() and walked by measAt(). Further tests fill the frames from
 * the simulated board, limit the file size to make an answer fail, and stop the session while an
 * answer waits for the store's lock.
 */
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "nxcontsession.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/syscall.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace NxConf;
using NxAcquisition::NxSnapshotFrame;

// Compared byte for byte with the reply, so the blank before the line end and the order \n\r both
// matter.
const std::string c_measNoError = "0,No error \n\r";
const std::string c_measIllegal = "-224,Illegal parameter value\n\r";

QJsonObject measParsed(std::string const& bytes)
{
    // A parse failure is recorded but does not stop the test, as ASSERT cannot be used in a
    // function that returns a value. The caller then gets an empty object, and its own checks on
    // keys fail in turn.
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << bytes.substr(0, 200);
    return d.object();
}

// Whether a thread of this process sleeps on a futex within [begin, end): it waits for a lock
// held there.
bool measThreadWaitsWithin(quintptr begin, quintptr end)
{
    // Linux only: each thread has a directory here, and its syscall file holds the call number
    // followed by the arguments in hex while the thread is blocked.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile call(tasks.filePath(task + QStringLiteral("/syscall")));
        // A thread may end between the listing and this open; it is then simply passed over.
        if (!call.open(QIODevice::ReadOnly))
            continue;
        // A running thread gives the single word "running", which the size check below drops. A
        // blocked one gives for example "202 0x7f10 ...", where 202 is futex on x86-64 and the
        // next field is the address slept on.
        const QList<QByteArray> fields = call.readAll().trimmed().split(' ');
        if (fields.size() < 2 || fields.at(0) != QByteArray::number(SYS_futex))
            continue;
        bool ok = false;
        // mid(2) removes the "0x" before the base 16 conversion. The range test is half open, so
        // an address just past the object does not count.
        const quintptr address = quintptr(fields.at(1).mid(2).toULongLong(&ok, 16));
        if (ok && address >= begin && address < end)
            return true;
    }
    return false;
}

// A missing key, or one that holds no object, yields an empty object and the walk goes on from
// there. A negative check such as EXPECT_FALSE(contains) therefore passes on a misspelt path too,
// and needs a positive check of the same path beside it.
QJsonObject measAt(QJsonObject const& o, std::initializer_list<const char*> path)
{
    QJsonObject cur = o;
    for (const char* k : path)
        cur = cur.value(QLatin1String(k)).toObject();
    return cur;
}

// A live session over a snapshot store whose frames start as constructed (every value
// invalid); the test writes the values it means at the locations of the measures.
class MeasCommands : public NxCpTest::ContSessionTest {
protected:
    void SetUp() override
    {
        ContSessionTest::SetUp();
        m_store = std::make_shared<NxAcquisition::NxSnapshotData>();
        // One buffer is added per frame even when the store has no bytes for it. The index in
        // m_frames must stay equal to the NxSnapshotFrame number, because put() and commit() cast
        // between the two.
        for (int k = 0; k < NxAcquisition::SNAPSHOT_COUNT; ++k) {
            unsigned size = 0;
            unsigned char const* bytes = m_store->copyData(NxSnapshotFrame(k), &size);
            // With a null pointer the range is empty and so is the buffer; commit() skips such
            // frames.
            m_frames.emplace_back(bytes, bytes + (bytes ? size : 0));
        }
        // From here on the session finds this store. m_store remains a second owner, which lets
        // the test write to it and dump it.
        NxAcquisition::provideSnapshotData(m_store);
    }
    void TearDown() override
    {
        // Harmless when a test has already withdrawn the store and reset m_store itself, as one of
        // the stop tests does.
        NxAcquisition::provideSnapshotData(nullptr);
        m_store.reset();
        ContSessionTest::TearDown();
    }
    // Where the measure of a channel lies for a period, as the offset table says.
    std::pair<NxSnapshotFrame, uint32_t> where(GlobalType measure, Channel channel, Period period)
    {
        // Stays SNAPSHOT_NONE when the table names no frame for the measure and period, which
        // put() takes as a failure.
        NxSnapshotFrame frame = NxAcquisition::SNAPSHOT_NONE;
        uint32_t offset = 0;
        auto c = Live::get();
        // The place depends on the live configuration (nominal frequency, harmonic ratios,
        // distribution system), so put() must run under the settings that the query will see.
        NxTools::NxTrend::MeasToFrameOffset(measure, channel, period, c->nominal(false)->nominalFreq(), 0,
                                            c->harmonic(false)->harmRatiosRef(), c->hookUp(false)->distributionSystem(),
                                            &frame, &offset, HARMONIC_RAPPORT_RAW, nullptr, nullptr, nullptr);
        return {frame, offset};
    }
    // Writes n adjacent values of type T, which must be the type the frame stores: float for most
    // measures here, int16_t for the zero crossing index. A failed ASSERT leaves only this method;
    // the test itself goes on.
    template <typename T> void put(GlobalType measure, Channel channel, Period period, T const* values, size_t n)
    {
        const auto at = where(measure, channel, period);
        ASSERT_NE(at.first, NxAcquisition::SNAPSHOT_NONE) << measure << " " << period;
        std::vector<unsigned char>& f = m_frames[size_t(at.first)];
        // The offset counts bytes, so n is scaled by the size of T. The check keeps the copy
        // inside the frame.
        ASSERT_LE(at.second + n * sizeof(T), f.size());
        std::memcpy(f.data() + at.second, values, n * sizeof(T));
    }
    void put(GlobalType measure, Channel channel, Period period, float value)
    {
        put(measure, channel, period, &value, 1);
    }
    void commit()
    {
        // The lock is held over all frames, so a reader that takes it gets either none or all of
        // the new values.
        m_store->access(NxAcquisition::ACCESS_LOCK);
        for (size_t k = 0; k < m_frames.size(); ++k)
            if (!m_frames[k].empty())
                m_store->setFrameData(NxSnapshotFrame(k), m_frames[k].data());
        m_store->access(NxAcquisition::ACCESS_UNLOCK);
    }
    QJsonObject dump()
    {
        QJsonObject json;
        m_store->write(json);
        return json;
    }

    // The store shared with the session.
    std::shared_ptr<NxAcquisition::NxSnapshotData> m_store;
    // The test's working copies, indexed by NxSnapshotFrame.
    std::vector<std::vector<unsigned char>> m_frames;
};

TEST_F(MeasCommands, VrmsAnswersEveryChannelPerPeriodAsTheDumpHasIt)
{
    const float levels[] = {230.0f, 229.5f, 231.0f, 1.5f};
    const Channel channels[] = {CHANNEL_L1, CHANNEL_L2, CHANNEL_L3, CHANNEL_N};
    // Each channel and period gets its own number, so an exchange shows up: L1 holds 230.0 for
    // 150/180c, 230.25 for 10/12c and 232.0 as maximum, L2 holds 229.5, 229.75 and 231.5. VrmsMin
    // is left invalid on purpose.
    for (int c = 0; c < 4; ++c) {
        put(GT_Vrms, channels[c], PERIOD_150_180C, levels[c]);
        put(GT_Vrms, channels[c], PERIOD_10_12C, levels[c] + 0.25f);
        put(GT_VrmsMax, channels[c], PERIOD_10_12C, levels[c] + 2.0f);
    }
    commit();
    std::string head;
    const QJsonObject answer = measParsed(query("MEAS \"VRMS\"", &head));
    EXPECT_EQ(error(), c_measNoError);
    EXPECT_EQ(m_session->extra(50), "");
    // QJsonObject::keys() returns sorted keys, so the expected lists in these tests must be
    // written in sorted order. One keyword answers the measure together with its extremes.
    EXPECT_EQ(answer.keys(), (QStringList{"Vrms", "VrmsMax", "VrmsMin"}));
    const QJsonObject dumped = dump();
    const char* keys[] = {"L1", "L2", "L3", "N"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(keys[c]);
        const QJsonObject leaf = measAt(answer, {"Vrms", keys[c]});
        EXPECT_FALSE(leaf.contains("Offset"));
        EXPECT_FALSE(leaf.contains("Name"));
        EXPECT_EQ(leaf.value("Unit").toString(), "V");
        const QJsonObject values = leaf.value("Value").toObject();
        EXPECT_FLOAT_EQ(float(values.value("150/180c").toDouble()), levels[c]);
        EXPECT_FLOAT_EQ(float(values.value("10/12c").toDouble()), levels[c] + 0.25f);
        // The snapshot's own dump of the same frames.
        EXPECT_EQ(values.value("10/12c"), measAt(dumped, {"10/12c", "Vrms", keys[c]}).value("Value"));
        // Compared as JSON values and not with a float tolerance: the answer and the dump must
        // convert the stored float to the same number.
        EXPECT_EQ(values.value("150/180c"), measAt(dumped, {"150/180c", "Vrms", keys[c]}).value("Value"));
        // No frame of these periods holds a valid value yet.
        EXPECT_FALSE(values.contains("10min"));
        EXPECT_FALSE(values.contains("2h"));
        EXPECT_FLOAT_EQ(float(measAt(answer, {"VrmsMax", keys[c], "Value"}).value("10/12c").toDouble()),
                        levels[c] + 2.0f);
        // Every period invalid: the descriptor stays, without a value.
        const QJsonObject none = measAt(answer, {"VrmsMin", keys[c]});
        EXPECT_TRUE(none.contains("Format"));
        EXPECT_TRUE(none.contains("Unit"));
        EXPECT_FALSE(none.contains("Value"));
    }
}

TEST_F(MeasCommands, UnknownKeywordWritesNothing)
{
    // Three ways to miss: a word no group knows, a keyword of MEAS asked of MEAS:POWER, and a
    // valid keyword with one letter too many, which a match by prefix would let through.
    for (const char* command : {"MEAS \"FOO\"", "MEAS:POWER \"VRMS\"", "MEAS:WAVE \"USAMPLESX\""}) {
        SCOPED_TRACE(command);
        m_session->send(std::string(command) + "\n");
        EXPECT_EQ(error(), c_measIllegal);
        EXPECT_EQ(m_session->extra(50), "");
    }
    // No keyword at all: refused by the parameter parser, nothing answered either.
    m_session->send("MEAS:WAVE\n");
    // Only the presence of an error is required here, not its text.
    EXPECT_NE(error(), c_measNoError);
    EXPECT_EQ(m_session->extra(50), "");
}

TEST_F(MeasCommands, FormatFollowsTheSecondParameter)
{
    put(GT_PF, CHANNEL_L1, PERIOD_3S, 0.9f);
    commit();
    // The keyword is in lower case here, so this also shows that case does not matter.
    const std::string plain = query("MEAS:POWER \"pf\"");
    const std::string compact = query("MEAS:POWER \"pf\",1");
    const std::string indented = query("MEAS:POWER \"pf\",0");
    // Four blanks after a line break are the indentation of Qt's indented JSON. Without a second
    // parameter the answer is indented as with 0; with 1 it has no line break at all, not even at
    // its end.
    EXPECT_NE(plain.find("\n    \""), std::string::npos);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_EQ(indented, plain);
    EXPECT_EQ(measParsed(compact), measParsed(plain));
    const QJsonObject pf = measParsed(plain).value("PF").toObject();
    EXPECT_EQ(pf.keys(), (QStringList{"L1", "L2", "L3", "S"}));
    EXPECT_FLOAT_EQ(float(measAt(pf, {"L1", "Value"}).value("3s").toDouble()), 0.9f);
}

TEST_F(MeasCommands, HzTakesTheHalfCycleFrequency)
{
    put(GT_Hz, CHANNEL_EMPTY, PERIOD_10_12C, 50.01f);
    // Twenty half cycles make up the 10 cycles of a 50 Hz window. Only the first differs, so
    // reading it back as 50.02 shows that the array starts at the right element.
    std::vector<float> halves(20, 49.98f);
    halves[0] = 50.02f;
    put(GT_Hz0_5c, CHANNEL_EMPTY, PERIOD_HALF_CYCLE, halves.data(), halves.size());
    commit();
    const QJsonObject answer = measParsed(query("MEAS \"HZ\""));
    EXPECT_EQ(answer.keys(), (QStringList{"Hz"}));
    // A measure without channels has its Value directly under its name. The half-cycle frequency
    // is a separate measure in the store, yet it is answered here as the period "0.5c" of Hz.
    const QJsonObject values = measAt(answer, {"Hz", "Value"});
    EXPECT_FLOAT_EQ(float(values.value("10/12c").toDouble()), 50.01f);
    const QJsonArray half = values.value("0.5c").toArray();
    ASSERT_FALSE(half.isEmpty()) << QJsonDocument(answer).toJson().toStdString();
    EXPECT_FLOAT_EQ(float(half.first().toDouble()), 50.02f);
}

TEST_F(MeasCommands, EnergyAnswersPdchConsumedAndTheStamps)
{
    // The store's capacitive measure is the one answered as PdchConsumed; the key does not follow
    // the name of the constant.
    put(GT_PdchCapacitive, CHANNEL_L1, PERIOD_3S, 12.5f);
    put(GT_PhConsumed, CHANNEL_S, PERIOD_3S, 40.0f);
    commit();
    const QJsonObject one = measParsed(query("MEAS:ENERGY \"PDCHC\""));
    EXPECT_TRUE(one.contains("PdchConsumed"));
    EXPECT_FLOAT_EQ(float(measAt(one, {"PdchConsumed", "L1", "Value"}).value("3s").toDouble()), 12.5f);
    const QJsonObject all = measParsed(query("MEAS:ENERGY \"ALL\""));
    EXPECT_TRUE(all.contains("Start"));
    EXPECT_TRUE(all.contains("Stop"));
    EXPECT_FALSE(all.contains("UtcStart"));
    EXPECT_FALSE(all.contains("UtcEnd"));
    // Default stamps are no value.
    EXPECT_FALSE(all.value("Start").toObject().contains("Value"));
    EXPECT_TRUE(measAt(all, {"PdchConsumed", "L1"}).contains("Value"));
    EXPECT_FLOAT_EQ(float(measAt(all, {"PhConsumed", "S", "Value"}).value("3s").toDouble()), 40.0f);
}

TEST_F(MeasCommands, EnergiesCarryTheUnitsOfTheScreens)
{
    struct Meter {
        GlobalType measure;
        const char* key;
        const char* inWattHours; // the unit under the setting Wh
    };
    const Meter meters[] = {
        {GT_PhConsumed, "PhConsumed", "Wh"},
        {GT_PhGenerated, "PhGenerated", "Wh"},
        {GT_PdchCapacitive, "PdchConsumed", "Wh"},
        {GT_PdchGenerated, "PdchGenerated", "Wh"},
        {GT_Q1hCapacitiveConsumed, "Q1hCapacitiveConsumed", "varh"},
        {GT_Q1hCapacitiveGenerated, "Q1hCapacitiveGenerated", "varh"},
        {GT_Q1hInductiveConsumed, "Q1hInductiveConsumed", "varh"},
        {GT_Q1hInductiveGenerated, "Q1hInductiveGenerated", "varh"},
        {GT_NhConsumed, "NhConsumed", "varh"},
        {GT_NhGenerated, "NhGenerated", "varh"},
        {GT_DhConsumed, "DhConsumed", "varh"},
        {GT_DhGenerated, "DhGenerated", "varh"},
        {GT_ShConsumed, "ShConsumed", "VAh"},
        {GT_ShGenerated, "ShGenerated", "VAh"},
    };
    // One energy unit setting, with the text expected in Unit and the factor from watt-hours to
    // that unit.
    struct Setting {
        EnergyUnit unit;
        const char* text; // nullptr: the meter's own unit of watt-hours
        double factor;
    };
    const Setting settings[] = {
        {ENERGY_UNIT_WH, nullptr, 1.0},
        {ENERGY_UNIT_J, "J", 3600.0},
        {ENERGY_UNIT_TOE_NUCLEAR, "toe(nuclear)", 2.606e-7},
        {ENERGY_UNIT_TOE_NON_NUCLEAR, "toe(non nuclear)", 1.0 / 11630000.0},
        {ENERGY_UNIT_BTU, "BTU", 1.0 / 0.2930712},
    };
    // The meters get 2, 3, 4 and so on up to 15 in table order, so a meter read from a neighbour's
    // place gives a wrong number.
    float count = 2.0f;
    for (Meter const& m : meters) {
        put(m.measure, CHANNEL_S, PERIOD_3S, count);
        count += 1.0f;
    }
    commit();
    for (Setting const& s : settings) {
        // The store is not written again between settings, so the conversion has to happen while
        // the answer is made.
        ASSERT_EQ(Live::get()->energy(false)->setEnergyUnit(NxEnergyUnit(s.unit)), 0);
        const QJsonObject all = measParsed(query("MEAS:ENERGY \"ALL\""));
        EXPECT_EQ(error(), c_measNoError);
        // Must start and step like count above, as both follow the order of the meters table.
        double wattHours = 2.0;
        for (Meter const& m : meters) {
            SCOPED_TRACE(std::string(m.key) + " under " + std::to_string(int(s.unit)));
            // A setting other than Wh replaces the varh and VAh units as well.
            const std::string unit = s.text != nullptr ? s.text : m.inWattHours;
            // Only S was given a value; the unit must be right on the channels without one too.
            for (const char* channel : {"L1", "L2", "L3", "S"})
                EXPECT_EQ(measAt(all, {m.key, channel}).value("Unit").toString().toStdString(), unit) << channel;
            const double shown = measAt(all, {m.key, "S", "Value"}).value("3s").toDouble();
            // The tolerance is relative because the results span many decades: 2 Wh is 7200 J but
            // about 5.2e-7 toe(nuclear), and no fixed margin would suit both.
            EXPECT_NEAR(shown, wattHours * s.factor, wattHours * s.factor * 1e-6);
            wattHours += 1.0;
        }
    }
}

TEST_F(MeasCommands, UnbalanceComponentsFindTheirMeasures)
{
    put(GT_u2, CHANNEL_EMPTY, PERIOD_10_12C, 0.8f);
    put(GT_Useqp, CHANNEL_EMPTY, PERIOD_10_12C, 229.0f);
    commit();
    const QJsonObject answer = measParsed(query("MEAS \"UUNBN\""));
    // Two separate measures of the store meet in one object: GT_u2 becomes Unbn and GT_Useqp
    // becomes Seqp.
    const QJsonObject u2 = answer.value("u2").toObject();
    ASSERT_TRUE(u2.contains("Unbn")) << QJsonDocument(answer).toJson().toStdString();
    EXPECT_FLOAT_EQ(float(measAt(u2, {"Unbn", "Value"}).value("10/12c").toDouble()), 0.8f);
    EXPECT_FLOAT_EQ(float(measAt(u2, {"Seqp", "Value"}).value("10/12c").toDouble()), 229.0f);
}

TEST_F(MeasCommands, WaveformSamplesFollowTheNominalFrequency)
{
    const int16_t crossing = 417;
    put(GT_UxZeroCrossingSamples, CHANNEL_L1, PERIOD_10_12C, &crossing, 1);
    commit();
    const QJsonObject answer = measParsed(query("MEAS:WAVE \"USAMPLES\""));
    EXPECT_EQ(answer.keys(), (QStringList{"USamples", "USamplesMax", "USamplesMin", "UxZeroCrossingSamples"}));
    // 10 cycles at 50 Hz give 5120 samples, or 512 per cycle. After the switch to 60 Hz below, 12
    // cycles of 512 give 6144.
    EXPECT_EQ(measAt(answer, {"USamples", "L1"}).value("Format").toString(), "int16<5120>");
    const QJsonValue index = measAt(answer, {"UxZeroCrossingSamples", "L1", "Value"}).value("10/12c");
    EXPECT_TRUE(index.isDouble());
    // toInt() falls back to -1 when the number is not whole, so this also refuses a fraction.
    EXPECT_EQ(index.toInt(-1), 417);
    EXPECT_FALSE(QJsonDocument(answer).toJson(QJsonDocument::Compact).contains("417."));

    ASSERT_EQ(Live::get()->nominal(false)->setNominalFreq(NOMINAL_FREQ_60HZ), 0);
    const QJsonObject v60 = measParsed(query("MEAS:WAVE \"VSAMPLES\""));
    for (const char* channel : {"L1", "L2", "L3", "N"})
        EXPECT_EQ(measAt(v60, {"VSamples", channel}).value("Format").toString(), "int16<6144>") << channel;
}

// The model of this process is unknown (no identity): the ranks of the larger models.
TEST_F(MeasCommands, HarmonicRanksOfTheModel)
{
    const QJsonObject uh = measParsed(query("MEAS:HARM \"UH\""));
    EXPECT_EQ(uh.keys(), (QStringList{"U-h", "U-hFund", "U-hrms"}));
    EXPECT_EQ(measAt(uh, {"U-h", "L1"}).value("LastHarm").toInt(), 127);
    const QJsonObject angles = measParsed(query("MEAS:HARM \"UHANG\""));
    // Angles start at rank 2 and stop at 63, while the levels above reach 127.
    EXPECT_EQ(measAt(angles, {"U-hang", "L1"}).value("FirstHarm").toInt(), 2);
    EXPECT_EQ(measAt(angles, {"U-hang", "L1"}).value("LastHarm").toInt(), 63);
    const QJsonObject inter = measParsed(query("MEAS:INTER \"UIH\""));
    EXPECT_EQ(measAt(inter, {"U-ih", "L1"}).value("Format").toString(), "float<127>");
}

// Every keyword of the six groups, as the command reference lists them.
// A staging place too full for the whole answer: none of it is sent, not even under its block
// header, and the queue says why. The next answer that fits is whole again.
TEST_F(MeasCommands, AnAnswerTheStagingPlaceCannotHoldIsNotSentAndTheQueueSaysWhy)
{
    const std::string outOfMemory = "-321,Out of memory\n\r";
    for (const char* command : {"MEAS \"ALL\",1", "MEAS:WAVE \"ALL\",1", "MEAS \"ALL\",0"}) {
        SCOPED_TRACE(command);
        std::string head;
        const std::string whole = query(command, &head);
        // Makes sure that half of the answer is still a real size to run out of.
        ASSERT_GT(whole.size(), 1000u);
        {
            // Room for half of it (the staging file kept from before holds the whole).
            NxCpTest::FileSizeLimit full(whole.size() / 2);
            // The error query goes out in the same send. The first bytes to come back must be its
            // reply, so any piece of the answer or of its block header sent earlier would spoil
            // the comparison.
            m_session->send(std::string(command) + "\nSYST:ERR?\n");
            EXPECT_EQ(m_session->receive(outOfMemory.size()), outOfMemory);
            // The failure leaves one entry in the queue, not several.
            EXPECT_EQ(error(), c_measNoError);
        }
        std::string again;
        // The store has not changed in between, so the text must be identical to the first answer,
        // and its header too.
        EXPECT_EQ(query(command, &again), whole);
        EXPECT_EQ(again, head);
        EXPECT_EQ(error(), c_measNoError);
        EXPECT_EQ(m_session->extra(), "");
    }
}

TEST_F(MeasCommands, EveryKeywordAnswersJson)
{
    struct Group {
        const char* header;
        std::vector<const char*> keywords;
    };
    const Group groups[] = {
        {"MEAS", {"ALL", "ACF", "AD",   "ADC",  "APKM", "APKMMIN", "APKP",    "APKPMAX", "ARMS",    "AUNBN", "AUNBZ",
                  "FHL", "FK",  "HZ",   "KF",   "PHIA", "PHIU",    "PHIV",    "PLT",     "PST",     "PSTI",  "UCF",
                  "UD",  "UDC", "UMS1", "UMS2", "UPKM", "UPKMMIN", "UPKP",    "UPKPMAX", "URMS",    "UUNBN", "UUNBZ",
                  "VCF", "VD",  "VDC",  "VMS1", "VMS2", "VPKM",    "VPKMMIN", "VPKP",    "VPKPMAX", "VRMS"}},
        {"MEAS:ENERGY",
         {"ALL", "DHC", "DHG", "NHC", "NHG", "PDCHC", "PDCHG", "PHC", "PHG", "Q1HCC", "Q1HCG", "Q1HIC", "Q1HIG", "SHC",
          "SHG"}},
        {"MEAS:HARM",
         {"ALL", "AH", "AHANG", "ATHDE", "ATHDF", "ATHDR", "UBIN", "UBINMAX", "UH", "UHANG", "UTHDF", "UTHDR", "VH",
          "VHANG", "VTHDE", "VTHDF", "VTHDR"}},
        {"MEAS:INTER", {"ALL", "AIH", "UIH", "VIH"}},
        {"MEAS:POWER", {"ALL",  "D",    "DH", "DI",    "DV", "LUNB", "N", "P",  "P1",  "P1P", "PDC", "PF",  "PF1",
                        "PF1P", "PFNF", "PH", "PHIVA", "Q1", "Q1P",  "S", "S1", "S1P", "S1U", "SH",  "SNF", "TAN"}},
        {"MEAS:WAVE", {"ALL", "ASAMPLES", "USAMPLES", "VSAMPLES"}},
    };
    // Catches a keyword lost from or added to the first list by accident.
    EXPECT_EQ(groups[0].keywords.size(), 43u);
    for (Group const& g : groups) {
        for (const char* k : g.keywords) {
            const std::string command = std::string(g.header) + " \"" + k + "\",1";
            SCOPED_TRACE(command);
            // No value was put into the store, so each keyword must answer with its descriptors
            // alone.
            const QJsonObject answer = measParsed(query(command));
            EXPECT_FALSE(answer.isEmpty());
            EXPECT_EQ(error(), c_measNoError);
        }
    }
}

// The snapshot copy of each frame type the board writes.
NxSnapshotFrame measSnapshotOf(int frameType)
{
    // The frame types are named one by one, so nothing depends on the two enumerations having the
    // same order. A type without a copy gives SNAPSHOT_NONE, which the caller skips.
    switch (frameType) {
    case NxFrameRaw::FRAME_0A:
        return NxAcquisition::SNAPSHOT_FRAME_0A;
    case NxFrameRaw::FRAME_0B:
        return NxAcquisition::SNAPSHOT_FRAME_0B;
    case NxFrameRaw::FRAME_0C:
        return NxAcquisition::SNAPSHOT_FRAME_0C;
    case NxFrameRaw::FRAME_0D:
        return NxAcquisition::SNAPSHOT_FRAME_0D;
    case NxFrameRaw::FRAME_1A:
        return NxAcquisition::SNAPSHOT_FRAME_1A;
    case NxFrameRaw::FRAME_2:
        return NxAcquisition::SNAPSHOT_FRAME_2;
    case NxFrameRaw::FRAME_3:
        return NxAcquisition::SNAPSHOT_FRAME_3;
    case NxFrameRaw::FRAME_4:
        return NxAcquisition::SNAPSHOT_FRAME_4;
    case NxFrameRaw::FRAME_1B:
        return NxAcquisition::SNAPSHOT_FRAME_1B;
    case NxFrameRaw::FRAME_10MIN:
        return NxAcquisition::SNAPSHOT_FRAME_10MIN;
    case NxFrameRaw::FRAME_2H:
        return NxAcquisition::SNAPSHOT_FRAME_2H;
    case NxFrameRaw::FRAME_10S:
        return NxAcquisition::SNAPSHOT_FRAME_10S;
    case NxFrameRaw::FRAME_150180C:
        return NxAcquisition::SNAPSHOT_FRAME_150180C;
    default:
        return NxAcquisition::SNAPSHOT_NONE;
    }
}

// The measure objects of an answer (those with a "Format"), by their key path.
void measLeaves(QJsonObject const& o, std::string const& path,
                std::function<void(std::string const&, QJsonObject const&)> const& f)
{
    // Goes depth first and does not descend into an object that has a "Format". For
    // {"Vrms":{"L1":{"Format":...}}} the callback gets the path "/Vrms/L1"; members that are not
    // objects are ignored.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject child = it.value().toObject();
        const std::string at = path + "/" + it.key().toStdString();
        if (child.contains("Format"))
            f(at, child);
        else
            measLeaves(child, at, f);
    }
}

// Every frame the simulated board writes, after a 2-hour interval of its windows (one window
// each 3 s suffices for the aggregates), copied into the snapshot as the measurement thread
// does: every measure that a MEAS query names is answered with a value.
TEST_F(MeasCommands, EveryMeasureOfTheBoardFramesHasAValue)
{
    // The producer is one instance for the whole process, so what earlier tests left in it is
    // dropped here, and what this test leaves is dropped after the frames are copied.
    NxSim::FrameProducer::instance().reset();
    NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.set("V2.rms", "207"));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    const int64_t second = 1000000000LL;
    // 720,000,000 s is a multiple of 7200 s, so the 2400 steps of 3 s below run from one 2-hour
    // boundary exactly to the next. In nanoseconds it is 7.2e17, which fits in 64 bits.
    const int64_t base = 7200LL * 100000 * second;
    for (int64_t t = base + 3 * second; t <= base + 7200 * second; t += 3 * second)
        NxSim::FrameProducer::instance().advanceTo(t);
    for (int socType = 1; socType <= NxFrameRaw::FRAME_TYPE_COUNT; ++socType) {
        // The board's numbers start at 1 and the frame types at 0, hence the subtraction.
        const NxSnapshotFrame kept = measSnapshotOf(socType - 1);
        const unsigned size = NxSim::Soc::frameSize(socType);
        if (kept == NxAcquisition::SNAPSHOT_NONE || size == 0)
            continue;
        std::vector<unsigned char> bytes(size);
        NxSim::FrameProducer::instance().fill(socType, bytes.data(), size);
        std::vector<unsigned char>& f = m_frames[size_t(kept)];
        // The board's frame and the snapshot's copy may differ in size, so only the part common to
        // both is copied.
        std::memcpy(f.data(), bytes.data(), std::min<size_t>(f.size(), bytes.size()));
    }
    commit();
    NxSim::FrameProducer::instance().reset();

    // Measures of the instrument's own aggregates (extremes since the last reading, the
    // fundamental-referred copies), kept in records no board frame fills; and the neutral
    // leaf of the voltage spectrum, described with four channels where the frames hold three.
    const std::vector<std::string> notOnTheBoard = {"Min", "Max", "MIN", "MAX", "Fund", "/VBIN/N"};
    const std::vector<std::pair<const char*, const char*>> queries = {
        {"MEAS", "ALL"}, {"MEAS:HARM", "ALL"}, {"MEAS:INTER", "ALL"}, {"MEAS:POWER", "ALL"}, {"MEAS:WAVE", "ALL"}};
    // Counts the excused leaves too. The check after the loop keeps the test from passing on
    // answers that hold next to nothing.
    int leaves = 0;
    for (auto const& q : queries) {
        const std::string command = std::string(q.first) + " \"" + q.second + "\",1";
        SCOPED_TRACE(command);
        const QJsonObject answer = measParsed(query(command));
        measLeaves(answer, "", [&](std::string const& path, QJsonObject const& leaf) {
            ++leaves;
            if (std::any_of(notOnTheBoard.begin(), notOnTheBoard.end(),
                            [&](std::string const& part) { return path.find(part) != std::string::npos; }))
                return;
            EXPECT_TRUE(leaf.contains("Value")) << path;
        });
    }
    EXPECT_GT(leaves, 200);
    // V2 at 207 V, the others at 230 V: the voltage zero sequence of the three.
    const QJsonObject u0 = measParsed(query("MEAS \"UUNBZ\""));
    // The zero sequence is a third of the phasor sum. Three balanced 230 V voltages cancel out, so
    // what remains is the 23 V missing from V2: 23 / 3 = 7.67 V.
    EXPECT_NEAR(measAt(u0, {"u0", "Seqz", "Value"}).value("10/12c").toDouble(), 23.0 / 3, 0.05)
        << QJsonDocument(u0).toJson().toStdString();
}

} // namespace

namespace {

// An answer waits for the store (a screenshot holds it while it saves) when the instrument stops
// and the acquisition ends, its processor letting the store go: the waiting answer keeps the
// store it was given, whose lock it waits on, and the interpreter ends at once.
TEST_F(MeasCommands, AnAnswerWaitingForTheStoreWhenTheAcquisitionEndsKeepsTheStoreItWasGiven)
{
    // A further owner of the same store, standing in for the screenshot. It keeps the store alive
    // once the global reference and m_store are gone.
    std::shared_ptr<NxAcquisition::NxSnapshotData> screenshot = NxAcquisition::snapshotData();
    ASSERT_TRUE(screenshot->access(NxAcquisition::ACCESS_LOCK));
    ASSERT_TRUE(m_session->send("MEAS \"VRMS\"\n"));
    // Taken as a plain number before m_store is reset. The search works only while the lock lies
    // inside the store object itself; a lock allocated elsewhere would never be found in this
    // range.
    const auto begin = reinterpret_cast<quintptr>(m_store.get());
    ASSERT_TRUE(NxTest::waitFor(
        [&] { return measThreadWaitsWithin(begin, begin + sizeof(NxAcquisition::NxSnapshotData)); }, 5000))
        << "the answer never waited for the store";
    // The stop is requested while the answer still sleeps on the lock; only then is the store
    // withdrawn.
    m_session->thread().endWork();
    NxAcquisition::provideSnapshotData(nullptr);
    m_store.reset();
    screenshot->access(NxAcquisition::ACCESS_UNLOCK);
    // The test's last reference. Had the waiting answer no reference of its own, the store and its
    // lock could be destroyed under the thread that is waking up on it.
    screenshot.reset();
    QElapsedTimer timer;
    timer.start();
    m_session->end();
    // The time covers only end(), so it measures how long the interpreter takes to finish after
    // the store was released.
    EXPECT_LT(timer.elapsed(), 1500);
}

// The stop does not wait for a screenshot to let the store go: the answer waiting for it ends,
// and the interpreter with it, while the store is still held.
TEST_F(MeasCommands, AnAnswerWaitingForTheStoreEndsAtTheStopWhileTheStoreIsHeld)
{
    ASSERT_TRUE(m_store->access(NxAcquisition::ACCESS_LOCK));
    ASSERT_TRUE(m_session->send("MEAS \"VRMS\"\n"));
    const auto begin = reinterpret_cast<quintptr>(m_store.get());
    // Kept in a variable instead of asserted: leaving the test here would skip the unlock below
    // and leave the store held during TearDown.
    const bool waited = NxTest::waitFor(
        [&] { return measThreadWaitsWithin(begin, begin + sizeof(NxAcquisition::NxSnapshotData)); }, 5000);
    m_session->thread().endWork();
    // Waits at most 1500 ms with the lock still held, which is the point of the test: the thread
    // has to give up its wait without ever getting the store.
    const bool ended = m_session->thread().wait(1500);
    // Released before the results are checked, so that a thread still waiting can finish even when
    // the test fails.
    m_store->access(NxAcquisition::ACCESS_UNLOCK);
    EXPECT_TRUE(waited) << "the answer never waited for the store";
    EXPECT_TRUE(ended) << "the interpreter still waits for the store after the stop";
}

} // namespace
