// Feeds arbitrary bytes to the command language: tokens, keyword lookup, parameter checks and
// raw parameter data, the way the interpreter drives them; with the first byte 3, to the
// interpreter's state machine itself.
#include "controlpanel/arbre.h"
#include "controlpanel/fctcal.h"
#include "controlpanel/fctcont.h"
#include "controlpanel/fctcontstate.h"
#include "controlpanel/fctcontuser.h"
#include "controlpanel/fctfpga.h"
#include "controlpanel/fcthcop.h"
#include "controlpanel/fctmeas.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/fctobl.h"
#include "controlpanel/fctsyst.h"
#include "controlpanel/fcttest.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/lex.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcpinterpreter.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"

#include "nxfuzzcharsource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Holds what must survive from one token to the next: the token, what is known of the command so
// far, its parameters and the tree level where the next keyword is looked up. The loop in
// LLVMFuzzerTestOneInput reads a token and hands keywords to keyword(), which goes down a level at
// each ':' and passes to parameters() when a space follows the last one. Whichever way a command
// ends there, reset() takes the level back to the root.
struct NxFuzzParser {
    NxControlPanel::lex token{};
    NxControlPanel::indic ind{};
    // Filled by get_param and read by paramAt. reset() leaves the old bytes in place, so an index
    // is meaningful only below ind.paramCount.
    char mass[NxControlPanel::MASS_SIZE] = {};
    const NxControlPanel::node* level = nullptr;

    // Has to run before the first keyword, as level is null until then. The token is left alone,
    // since the caller may still be working from it.
    void reset()
    {
        ind = NxControlPanel::indic{};
        // In SCPI a keyword written without a number means number 1, so the zeros of a fresh indic
        // would name the wrong channel or section.
        for (auto& s : ind.suffix)
            s = 1;
        level = NxControlPanel::tree();
    }

    // Queues the error, then drops the rest of the message. Separator 0 is the end of a message:
    // skipping from there would swallow the message after it.
    void fail(int index)
    {
        NxControlPanel::error(index);
        if (token.separator != 0)
            NxControlPanel::skip(&token);
        reset();
    }

    // Parameters of the entry, then the block body of an "o" descriptor.
    void parameters(const NxControlPanel::entry* e)
    {
        // Needs an entry whose params is not null; both callers see to that. A result other than 0
        // is the error's index and goes to fail() as it is.
        const int result = NxControlPanel::get_param(e, &ind, mass, &token);
        if (result != 0) {
            fail(result);
            return;
        }
        // The values are dropped on purpose: reading back each parameter that get_param counted is
        // the test, so a bad offset in mass shows as a bad access.
        for (int i = 0; i < ind.paramCount; ++i)
            (void)NxControlPanel::paramAt(mass, i);
        const size_t letters = std::strlen(e->params);
        // The block's length is the last parameter: with the descriptor "do" there are two, and
        // the length is at index 1. The test on letters keeps letters - 1 from wrapping on an
        // empty descriptor. An announced length of 10000 is cut to the 4096 bytes of body.
        if (ind.query == 0 && letters > 0 && e->params[letters - 1] == 'o' && ind.paramCount > 0) {
            const int length = NxControlPanel::paramAt(mass, ind.paramCount - 1).value.integer;
            char body[4096];
            int read = 0;
            NxControlPanel::getParameterValue(3, body, std::min(length, static_cast<int>(sizeof(body))), &read, 0);
        }
        reset();
    }

    void keyword()
    {
        // Splits the word from its numeric suffix, so it must come before the search, which uses
        // both token.word and ind.
        NxControlPanel::explode(&token, &ind);
        const NxControlPanel::entry* e = NxControlPanel::search(level, token.word, &ind);
        if (e == nullptr) {
            fail(NxControlPanel::ERR_UNDEFINED_HEADER);
            return;
        }
        (void)NxControlPanel::tstind(&ind, 0, 9);
        // Kept aside because the calls to lexic below overwrite the token. For "SYST:ERR?" the
        // first keyword ends with ':' and moves level to its child; the second ends with '?' and
        // sets ind.query.
        const unsigned char next = token.separator;
        if (next == ':') {
            NxControlPanel::lexic(&token);
            // A ':' after a keyword that has nothing below it is an error; going on would leave
            // level null for the next search.
            if (e->child == nullptr) {
                fail(NxControlPanel::ERR_INVALID_SEPARATOR);
                return;
            }
            level = e->child;
        } else if (next == '?' || next == ' ') {
            // This call steps onto the separator itself. After a '?' a second one is needed to see
            // whether a space, and so parameters, follow.
            NxControlPanel::lexic(&token);
            if (next == '?') {
                ind.query = 1;
                NxControlPanel::lexic(&token);
            }
            if (e->params != nullptr && token.separator == ' ')
                parameters(e);
        } else if (next == 0) {
            reset();
        }
    }
};

// First byte 1: a descriptor of up to four letters from the input, then its parameters.
void nxFuzzDescriptor(NxFuzzParser& parser, NxFuzzCharSource& source)
{
    // The remainder is taken by 23, the letters without the closing null, so a descriptor is not
    // cut short by a pick. Bytes 8, 9, 10, 18 give "defo", which ends in a block; the fifth char
    // of descriptor stays 0 and ends the string.
    static const char letters[] = "BCDEFGacdefghijklmoqrsz";
    char descriptor[5] = {};
    unsigned char picks[4] = {};
    int n = 0;
    NxControlPanel::GetCharacter(picks, 4, &n);
    for (int i = 0; i < n; ++i)
        descriptor[i] = letters[picks[i] % (sizeof(letters) - 1)];
    if (n == 0 || source.exhausted())
        return;
    const NxControlPanel::entry synthetic{1, 1, 1, 1, "x", nullptr, descriptor, nullptr, 0};
    // The byte that picks the first letter also chooses query or command. As 23 is odd, each
    // letter can come with both: 18 gives 'o' as a command, 41 gives 'o' as a query.
    parser.ind.query = picks[0] & 1;
    // parameters() expects the token to stand on the space before the first parameter, as
    // keyword() leaves it.
    parser.token.separator = ' ';
    parser.parameters(&synthetic);
}

// First byte 2: a raw byte list of a kind and count from the input.
void nxFuzzByteList(NxFuzzCharSource& source)
{
    unsigned char head[2] = {};
    int n = 0;
    NxControlPanel::GetCharacter(head, 2, &n);
    if (n < 2 || source.exhausted())
        return;
    char buffer[64];
    int read = 0;
    // The kind is 0 to 3 and the count 1 to 64, the size of buffer: a second byte of 63 asks for
    // 64, one of 64 asks for 1.
    NxControlPanel::getParameterValue(static_cast<char>(head[0] % 4), buffer, 1 + head[1] % 64, &read, head[0]);
}

// The state machine over the whole tree until the input is used up and a message is over;
// every other request is refused as the GUI side does outside a service session.
void nxFuzzInterpreter(NxFuzzCharSource& source, bool serviceMode)
{
    NxControlPanel::NxCpInterpreter::Hooks hooks;
    hooks.activity = [] {};
    hooks.handOver = [](NxControlPanel::NxCpRequest const&) {};
    hooks.serviceMode = [serviceMode] { return serviceMode; };
    NxControlPanel::NxCpInterpreter interpreter(nullptr, hooks);
    // Closes the characters when the input runs out, so that a message cut short can still come to
    // its end.
    source.closeAtEnd = true;
    // State 0 is between two messages. Stopping on the end of input alone would leave the last one
    // half run; the step limit ends a run that does not get back to 0.
    for (int steps = 0; steps < 200000 && !(source.exhausted() && interpreter.state() == 0); ++steps)
        interpreter.step();
    // Both are undone here: the token loop goes on with the same source, and the closed state
    // would otherwise last into the next input.
    source.closeAtEnd = false;
    NxControlPanel::openCharacters();
}

int nxFuzzAnswer(NxControlPanel::NxTcpSendMessage* sender, const char* text)
{
    // The result of putMessage becomes the handler's own, so a failed send is reported as the
    // command's failure.
    return sender->putMessage(text, static_cast<int>(std::strlen(text)));
}

} // namespace

// Stand-ins for the handlers that reach the board manager, the configuration and the clock.
namespace NxControlPanel {
int Cls(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    meminit();
    return 0;
}
int Ese(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxFuzzAnswer(s, "255\n\r") : 0;
}
int Esr(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxFuzzAnswer(s, "0\n\r");
}
int Idn(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxFuzzAnswer(s, ",unknowned,unknowned\n\r");
}
int Opc(indic* ind, char*, QVector<NxCpRequest>* requests, NxTcpSendMessage*)
{
    // Sends no answer itself: it leaves a request in the list and a completion code that differs
    // between query and command, which the interpreter has to act on.
    requests->append(NxCpRequest(9, 0, nullptr));
    ind->completion = ind->query ? 12 : 11;
    return 0;
}
int Rst(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return 0;
}
int Sre(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxFuzzAnswer(s, "255\n\r") : 0;
}
int Stb(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxFuzzAnswer(s, "0\n\r");
}
int Tst(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxFuzzAnswer(s, "1\n\r");
}
int Wai(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    ind->completion = 10;
    return 0;
}
int SystErr(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    // Takes an error out of the queue. An index outside the table is answered with entry 0, so
    // MessageErreur is not read past its end.
    const int index = memerr(2, 0);
    return nxFuzzAnswer(s, MessageErreur[index >= 0 && index < ERROR_COUNT ? index : 0]);
}
int SystPass(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    // Both results are errors, so no password is accepted here, whatever the input.
    return ind->paramCount > 1 ? 6 : 24;
}
int SystPassStat(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxFuzzAnswer(s, "0\n\r");
}
int SystDate(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    // The query is tested first, as it has no date to read in mass. Index 1 is the month:
    // 2024,13,07 gives 26, 2024,12,07 gives 0.
    return ind->query ? nxFuzzAnswer(s, "2024,03,07\n\r") : (paramAt(mass, 1).value.integer > 12 ? 26 : 0);
}
int SystTime(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxFuzzAnswer(s, "12,34,56\n\r") : (paramAt(mass, 0).value.integer > 23 ? 26 : 0);
}
// The CONTrol sections and profiles: an empty block for a query, nothing else (the command
// fuzzer runs the real ones).
#define NX_FUZZ_CONT(name)                                                                                             \
    int name(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)                                            \
    {                                                                                                                  \
        return ind->query ? nxFuzzAnswer(s, "#10") : 0;                                                                \
    }
// "#10" is a block header: one digit of length, and that length is 0. The names and signatures
// must match those the keyword tree refers to, or the target does not link.
NX_FUZZ_CONT(ContAlarmSched)
NX_FUZZ_CONT(ContAlarmSetup)
NX_FUZZ_CONT(ContAlarmSetupQuick)
NX_FUZZ_CONT(ContCalcDisp)
NX_FUZZ_CONT(ContCalcHarm)
NX_FUZZ_CONT(ContCalcNomi)
NX_FUZZ_CONT(ContCalcWave)
NX_FUZZ_CONT(ContEnergySetup)
NX_FUZZ_CONT(ContFlagging)
NX_FUZZ_CONT(ContHookup)
NX_FUZZ_CONT(ContInrushSched)
NX_FUZZ_CONT(ContInrushSetup)
NX_FUZZ_CONT(ContInrushSetupQuick)
NX_FUZZ_CONT(ContLanguage)
NX_FUZZ_CONT(ContLcdBrig)
NX_FUZZ_CONT(ContLcdCol)
NX_FUZZ_CONT(ContMonitSched)
NX_FUZZ_CONT(ContMonitSetupQuick)
NX_FUZZ_CONT(ContMotor)
NX_FUZZ_CONT(ContTime)
NX_FUZZ_CONT(ContTransSched)
NX_FUZZ_CONT(ContTransSetup)
NX_FUZZ_CONT(ContTransSetupQuick)
NX_FUZZ_CONT(ContTrendSched)
NX_FUZZ_CONT(ContTrendSetup)
NX_FUZZ_CONT(ContTrendSetupQuick)
NX_FUZZ_CONT(ContNetEmail)
NX_FUZZ_CONT(ContNetEher)
NX_FUZZ_CONT(ContNetHrx)
NX_FUZZ_CONT(ContNetWap)
NX_FUZZ_CONT(ContNetWifi)
NX_FUZZ_CONT(ContIcp)
NX_FUZZ_CONT(ContSsi)
NX_FUZZ_CONT(ContRatio)
NX_FUZZ_CONT(ContStat)
NX_FUZZ_CONT(ContUserSet)
NX_FUZZ_CONT(ContUserProfile)
#undef NX_FUZZ_CONT
// The measurement, service and calibration commands: a small block for a query, nothing else
// (the command fuzzer and their own tests run the real ones).
#define NX_FUZZ_OTHER(name)                                                                                            \
    int name(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)                                            \
    {                                                                                                                  \
        return ind->query ? nxFuzzAnswer(s, "#12{}") : 0;                                                              \
    }
NX_FUZZ_OTHER(Meas)
NX_FUZZ_OTHER(MeasEnergy)
NX_FUZZ_OTHER(MeasHarm)
NX_FUZZ_OTHER(MeasInter)
NX_FUZZ_OTHER(MeasPower)
NX_FUZZ_OTHER(MeasWave)
NX_FUZZ_OTHER(CalAdjust)
NX_FUZZ_OTHER(CalBatt)
NX_FUZZ_OTHER(CalEeprom)
NX_FUZZ_OTHER(CalIdent)
NX_FUZZ_OTHER(CalSensReset)
NX_FUZZ_OTHER(CalStep)
NX_FUZZ_OTHER(FpgaRead)
NX_FUZZ_OTHER(FpgaWrite)
NX_FUZZ_OTHER(FpgaWriteAck)
NX_FUZZ_OTHER(HcopSdum)
NX_FUZZ_OTHER(TestBatState)
NX_FUZZ_OTHER(TestKeyPressed)
NX_FUZZ_OTHER(TestKeyReleased)
#undef NX_FUZZ_OTHER
// The file, recording state and monitoring profile commands: one line for a query, nothing
// else (their own tests run the real ones on the storage thread; nx_mmem_path_fuzz their paths).
#define NX_FUZZ_FILE(name)                                                                                             \
    int name(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)                                            \
    {                                                                                                                  \
        return ind->query ? nxFuzzAnswer(s, "0,0\n\r") : 0;                                                            \
    }
NX_FUZZ_FILE(MmemCat)
NX_FUZZ_FILE(MmemCatNo)
NX_FUZZ_FILE(MmemCdir)
NX_FUZZ_FILE(MmemData)
NX_FUZZ_FILE(MmemDel)
NX_FUZZ_FILE(MmemStat)
NX_FUZZ_FILE(ContAlarmState)
NX_FUZZ_FILE(ContTrendState)
NX_FUZZ_FILE(ContTransState)
NX_FUZZ_FILE(ContEnergyState)
NX_FUZZ_FILE(ContInrushState)
NX_FUZZ_FILE(ContMonitState)
NX_FUZZ_FILE(ContMonitSetup)
NX_FUZZ_FILE(ContMonitCat)
NX_FUZZ_FILE(ContMonitDel)
#undef NX_FUZZ_FILE
} // namespace NxControlPanel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NxFuzzCharSource source(data, size, false);
    NxControlPanel::setCharSource(&source);
    NxControlPanel::meminit();
    NxFuzzParser parser;
    parser.reset();
    if (size > 0 && data[0] == 1) {
        unsigned char mode = 0;
        // The mode byte is read through the source so that what follows starts at the second byte.
        // An input with another first byte keeps it as text.
        int n = 0;
        NxControlPanel::GetCharacter(&mode, 1, &n);
        nxFuzzDescriptor(parser, source);
    } else if (size > 0 && data[0] == 3) {
        unsigned char mode = 0;
        int n = 0;
        NxControlPanel::GetCharacter(&mode, 1, &n);
        // The second byte is looked at but not consumed, so it is also the first character of the
        // message: 'S' (0x53) gives a service session, '*' (0x2A) does not.
        nxFuzzInterpreter(source, size > 1 && (data[1] & 1) != 0);
    } else if (size > 0 && data[0] == 2) {
        unsigned char mode = 0;
        int n = 0;
        NxControlPanel::GetCharacter(&mode, 1, &n);
        nxFuzzByteList(source);
    }
    // Also runs after the three modes, on whatever input they left. The limit bounds the work done
    // on one input.
    for (int steps = 0; steps < 100000 && !source.exhausted(); ++steps) {
        const int kind = NxControlPanel::lexic(&parser.token);
        if (kind == NxControlPanel::TOKEN_ERROR)
            parser.fail(parser.token.errorCode);
        else if (kind == NxControlPanel::TOKEN_KEYWORD)
            parser.keyword();
        else if (kind == NxControlPanel::TOKEN_SEPARATOR && parser.token.separator == 0)
            parser.reset();
    }
    // The error queue outlives the call, so it is emptied to make each input's result independent
    // of the one before.
    while (NxControlPanel::memerr(2, 0) != 0) {
    }
    // The source is local to this call; the pointer to it must not stay behind.
    NxControlPanel::setCharSource(nullptr);
    return 0;
}
