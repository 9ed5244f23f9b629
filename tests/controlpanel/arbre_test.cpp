#include "nxcptestsupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace NxControlPanel {

namespace {

const entry* arbreChild(const node* level, const char* keyword)
{
    for (unsigned short i = 0; i < level->count; ++i) {
        if (std::string(level->entries[i].keyword) == keyword)
            return &level->entries[i];
    }
    return nullptr;
}

void arbreWalk(const node* level, const std::string& prefix, int* entries, std::set<std::string>* service,
               std::set<const node*>* nodes)
{
    nodes->insert(level);
    for (unsigned short i = 0; i < level->count; ++i) {
        const entry& e = level->entries[i];
        const std::string path = prefix.empty() ? e.keyword : prefix + ":" + e.keyword;
        ++*entries;
        EXPECT_EQ(std::strlen(e.keyword), e.longLength) << path;
        EXPECT_GE(e.shortLength, 1) << path;
        EXPECT_LE(e.shortLength, e.longLength) << path;
        EXPECT_TRUE(e.setAllowed || e.queryAllowed) << path;
        if (i > 0) {
            EXPECT_LT(std::string(level->entries[i - 1].keyword), std::string(e.keyword)) << path;
        }
        if (e.service)
            service->insert(path);
        if (e.child != nullptr)
            arbreWalk(e.child, path, entries, service, nodes);
    }
}

} // namespace

TEST(ArbreTest, TreeHoldsTheWholeVocabularyInOrder)
{
    int entries = 0;
    std::set<std::string> service;
    std::set<const node*> nodes;
    arbreWalk(tree(), "", &entries, &service, &nodes);
    EXPECT_EQ(entries, 110);
    EXPECT_EQ(nodes.size(), 31u);
    const std::set<std::string> expected = {
        "calibr",          "calibr:adjust",  "calibr:battery",       "calibr:eeprom",
        "calibr:identity", "calibr:sensors", "calibr:sensors:reset", "calibr:step",
        "fpga:write",      "fpga:writeack",
    };
    EXPECT_EQ(service, expected);
}

TEST(ArbreTest, LookupsByShortAndLongFormsSuffixesAndDefaults)
{
    indic ind{};
    const entry* syst = NxCpTest::lookup("SYSTem:ERRor", &ind);
    ASSERT_NE(syst, nullptr);
    EXPECT_EQ(NxCpTest::lookup("syst:err", &ind), syst);
    EXPECT_EQ(NxCpTest::lookup("SYST:ERR", &ind), syst);
    EXPECT_EQ(ind.level, 2);

    const char* const missing[] = {"SYSTE",       "CONT:ALAR", "CONT:USER:PROF", "MEAS:STAN",
                                   "CONT:ICP:XX", "FOO",       "SYST:ERR:NEX",   "MMEM:CAT:NOSIZ"};
    for (const char* path : missing)
        EXPECT_EQ(NxCpTest::lookup(path, &ind), nullptr) << path;

    // CALCulate is CONTrol's default level: DISPlay is found below it.
    const entry* control = arbreChild(tree(), "control");
    const entry* calculate = arbreChild(control->child, "calculate");
    const entry* display = arbreChild(calculate->child, "display");
    EXPECT_EQ(NxCpTest::lookup("CONTrol:DISPlay", &ind), display);
    EXPECT_EQ(ind.level, 3);
    EXPECT_EQ(NxCpTest::lookup("CONT:CALC:DISP", &ind), display);
    EXPECT_EQ(ind.level, 3);

    EXPECT_EQ(NxCpTest::lookup("SYST2", &ind), arbreChild(tree(), "system"));
    EXPECT_EQ(ind.suffix[0], 2);
    EXPECT_EQ(tstind(&ind, 0, 0), 1);
    EXPECT_EQ(tstind(&ind, 1, 9), 0);

    const entry* stand = NxCpTest::lookup("MEAS:STAND", &ind);
    ASSERT_NE(stand, nullptr);
    EXPECT_STREQ(stand->keyword, "standard");
    EXPECT_EQ(ind.level, 2);
    const entry* meas = NxCpTest::lookup("MEAS", &ind);
    ASSERT_NE(meas, nullptr);
    EXPECT_STREQ(meas->params, stand->params);
    EXPECT_EQ(ind.level, 1);

    const entry* hrx = NxCpTest::lookup("CONT:NET:HRX", &ind);
    ASSERT_NE(hrx, nullptr);
    EXPECT_STREQ(hrx->keyword, "hrx");
    EXPECT_STREQ(NxCpTest::lookup("fpga:write", &ind)->keyword, "write");
    EXPECT_STREQ(NxCpTest::lookup("fpga:writeack", &ind)->keyword, "writeack");
}

TEST(ArbreTest, DefaultSuffixMovesDownOneLevel)
{
    indic ind{};
    // CONT3:DISP: the suffix given to CONTrol stays at level 0; DISP gets its own at level 2.
    ASSERT_NE(NxCpTest::lookup("CONT3:DISP5", &ind), nullptr);
    EXPECT_EQ(ind.suffix[0], 3);
    EXPECT_EQ(ind.suffix[1], 1);
    EXPECT_EQ(ind.suffix[2], 5);
    EXPECT_EQ(tstind(&ind, 0, 2), 2);
}

TEST(ArbreTest, DeepDefaultChainsStopAtTheLastSuffixSlot)
{
    // Twelve levels each defaulting to the next: the descent may not pass slot 9.
    struct Guarded {
        indic ind;
        unsigned short canary[4];
    };
    static entry chainEntries[12];
    static node chain[12];
    for (int i = 0; i < 12; ++i) {
        chainEntries[i] = entry{1, 1, 4, 4, "deep", nullptr, nullptr, i + 1 < 12 ? &chain[i + 1] : nullptr, 0};
        chain[i] = node{1, &chainEntries[i], 0};
    }
    Guarded g{};
    for (auto& s : g.ind.suffix)
        s = 1;
    for (auto& c : g.canary)
        c = 0xA5A5;
    g.ind.query = 0x5A5A;
    g.ind.paramCount = 0x5A5A;
    g.ind.completion = 0x5A5A;
    EXPECT_EQ(search(&chain[0], "none", &g.ind), nullptr);
    EXPECT_LE(g.ind.level, SUFFIX_SLOTS);
    EXPECT_EQ(g.ind.query, 0x5A5A);
    EXPECT_EQ(g.ind.paramCount, 0x5A5A);
    EXPECT_EQ(g.ind.completion, 0x5A5A);

    // At level 10 neither a suffix nor a lookup takes place.
    g.ind.level = SUFFIX_SLOTS;
    lex token{};
    std::strcpy(token.word, "deep7");
    token.wordLength = 5;
    explode(&token, &g.ind);
    EXPECT_STREQ(token.word, "deep");
    EXPECT_EQ(search(&chain[0], "deep", &g.ind), nullptr);
    EXPECT_EQ(g.ind.query, 0x5A5A);
    for (auto c : g.canary)
        EXPECT_EQ(c, 0xA5A5);
}

TEST(ArbreTest, LongSuffixesSaturate)
{
    indic ind{};
    lex token{};
    std::strcpy(token.word, "syst99999999");
    token.wordLength = 12;
    explode(&token, &ind);
    EXPECT_STREQ(token.word, "syst");
    EXPECT_EQ(ind.suffix[0], 65535);
}

} // namespace NxControlPanel
