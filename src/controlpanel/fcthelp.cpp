#include "controlpanel/fcthelp.h"

#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include <string>
#include <vector>

namespace NxControlPanel {

namespace {

const char tc_c_helpDirectory[] = "Type 'HELP directory-entry' to display the list of the commands\n\r"
                                  " available in that directory.\n\r"
                                  "'directory-entry' can be one of the following keywords:\n\r"
                                  "\n\r"
                                  "*                       CONTrol                 HCOPy\n\r"
                                  "HELP                    MEASurement             MMEMory\n\r"
                                  "SYSTem\n\r";

const char* const tc_c_helpCommonLines[] = {
    "*CLS\n\r",
    "*ESE\n\r",
    "*ESE?\n\r",
    "*ESR?\n\r",
    "*IDN?\n\r",
    "*OPC\n\r",
    "*OPC?\n\r",
    "*RST\n\r",
    "*SRE\n\r",
    "*SRE?\n\r",
    "*STB?\n\r",
    "*TST?\n\r",
    "*WAI\n\r",
};
const char* const tc_c_helpControlLines[] = {
    "CONTrol:ALARM:SCHEDule?\n\r",
    "CONTrol:ALARM:SCHEDule <data>\n\r",
    "CONTrol:ALARM:SETUP?\n\r",
    "CONTrol:ALARM:SETUP <data>\n\r",
    "CONTrol:ALARM:SETUP:QUICKstart?\n\r",
    "CONTrol:ALARM:SETUP:QUICKstart <data>\n\r",
    "CONTrol:ALARM:STATE?\n\r",
    "CONTrol:ALARM:STATE <STOP|START|QUICKstart>\n\r",
    "CONTrol[:CALCulate]:DISPlay?\n\r",
    "CONTrol[:CALCulate]:DISPlay <data>\n\r",
    "CONTrol[:CALCulate]:HARMonic?\n\r",
    "CONTrol[:CALCulate]:HARMonic <data>\n\r",
    "CONTrol[:CALCulate]:NOMInal?\n\r",
    "CONTrol[:CALCulate]:NOMInal <data>\n\r",
    "CONTrol[:CALCulate]:WAVEform?\n\r",
    "CONTrol[:CALCulate]:WAVEform <data>\n\r",
    "CONTrol:ENERGY:SETUP?\n\r",
    "CONTrol:ENERGY:SETUP <data>\n\r",
    "CONTrol:ENERGY:STATE?\n\r",
    "CONTrol:ENERGY:STATE <STOP|START|RESET>\n\r",
    "CONTrol:FLAGGING?\n\r",
    "CONTrol:FLAGGING <data>\n\r",
    "CONTrol:HOOKUP?\n\r",
    "CONTrol:HOOKUP <data>\n\r",
    "CONTrol:ICP?\n\r",
    "CONTrol:INRUSH:SCHEDule?\n\r",
    "CONTrol:INRUSH:SCHEDule <data>\n\r",
    "CONTrol:INRUSH:SETUP?\n\r",
    "CONTrol:INRUSH:SETUP <data>\n\r",
    "CONTrol:INRUSH:SETUP:QUICKstart?\n\r",
    "CONTrol:INRUSH:SETUP:QUICKstart <data>\n\r",
    "CONTrol:INRUSH:STATE?\n\r",
    "CONTrol:INRUSH:STATE <STOP|START|QUICKstart>\n\r",
    "CONTrol:LANGuage?\n\r",
    "CONTrol:LANGuage <data>\n\r",
    "CONTrol:LCD:BRIGhtness?\n\r",
    "CONTrol:LCD:BRIGhtness <data>\n\r",
    "CONTrol:LCD:COLors?\n\r",
    "CONTrol:LCD:COLors <data>\n\r",
    "CONTrol:MONIToring:CATalog?\n\r",
    "CONTrol:MONIToring:DELete \"<filename>\"\n\r",
    "CONTrol:MONIToring:SCHEDule?\n\r",
    "CONTrol:MONIToring:SCHEDule <data>\n\r",
    "CONTrol:MONIToring:SETUP \"<filename>\",<data>\n\r",
    "CONTrol:MONIToring:SETUP? \"<filename>\"\n\r",
    "CONTrol:MONIToring:SETUP:QUICKstart?\n\r",
    "CONTrol:MONIToring:SETUP:QUICKstart <data>\n\r",
    "CONTrol:MONIToring:STATE?\n\r",
    "CONTrol:MONIToring:STATE <STOP|START|QUICKstart>\n\r",
    "CONTrol:MOTOR?\n\r",
    "CONTrol:MOTOR <data>\n\r",
    "CONTrol:NETwork:EMAIL?\n\r",
    "CONTrol:NETwork:EMAIL <data>\n\r",
    "CONTrol:NETwork:ETHERnet?\n\r",
    "CONTrol:NETwork:ETHERnet <data>\n\r",
    "CONTrol:NETwork:HRX?\n\r",
    "CONTrol:NETwork:HRX <data>\n\r",
    "CONTrol:NETwork:WAP?\n\r",
    "CONTrol:NETwork:WAP <data>\n\r",
    "CONTrol:NETwork:WIFI?\n\r",
    "CONTrol:NETwork:WIFI <data>\n\r",
    "CONTrol:RATIOsensors?\n\r",
    "CONTrol:RATIOsensors <data>\n\r",
    "CONTrol:SSI?\n\r",
    "CONTrol:TIME?\n\r",
    "CONTrol:TIME <data>\n\r",
    "CONTrol:TRANSient:SCHEDule?\n\r",
    "CONTrol:TRANSient:SCHEDule <data>\n\r",
    "CONTrol:TRANSient:SETUP?\n\r",
    "CONTrol:TRANSient:SETUP <data>\n\r",
    "CONTrol:TRANSient:SETUP:QUICKstart?\n\r",
    "CONTrol:TRANSient:SETUP:QUICKstart <data>\n\r",
    "CONTrol:TRANSient:STATE?\n\r",
    "CONTrol:TRANSient:STATE <STOP|START|QUICKstart>\n\r",
    "CONTrol:TREND:SCHEDule?\n\r",
    "CONTrol:TREND:SCHEDule <data>\n\r",
    "CONTrol:TREND:SETUP{[1]|2|3|4}?\n\r",
    "CONTrol:TREND:SETUP{[1]|2|3|4} <data>\n\r",
    "CONTrol:TREND:SETUP:QUICKstart?\n\r",
    "CONTrol:TREND:SETUP:QUICKstart <data>\n\r",
    "CONTrol:TREND:STATE?\n\r",
    "CONTrol:TREND:STATE <STOP|START|QUICKstart>\n\r",
    "CONTrol:USER[:PROFILE]? <[CURRENT]|USER1|USER2|USER3>\n\r",
    "CONTrol:USER[:PROFILE] <CURRENT|USER1|USER2|USER3>,<data>\n\r",
    "CONTrol:USER:SET?\n\r",
    "CONTrol:USER:SET <USER1|USER2|USER3>\n\r",
};
const char* const tc_c_helpHcopyLines[] = {
    "HCOPy:SDUMp:[IMMediate] \"<filename>\"\n\r",
};
const char* const tc_c_helpHelpLines[] = {
    "HELP[?] <directory-entry>\n\r",
    "HELP[?]\n\r",
};
const char* const tc_c_helpMeasurementLines[] = {
    "MEASurement:[STANDard] \"ALL|ACF|ADC|AD|APKMMIN|APKM|APKPMAX|APKP|ARMS|AUNBN|AUNBZ|FHL|FK|HZ|KF|PHIA|PHIU|PHIV|PLT|PSTI|PST|UCF|UDC|UD|UMS1|UMS2|UPKMMIN|UPKM|UPKPMAX|UPKP|URMS|UUNBN|UUNBZ|VCF|VDC|VD|VMS1|VMS2|VPKMMIN|VPKM|VPKPMAX|VPKP|VRMS\"[,<[0]|1>]\n\r",
    "MEASurement:ENERGY \"ALL|DHC|DHG|NHC|NHG|PDCHC|PDCHG|PHC|PHG|Q1HCC|Q1HCG|Q1HIC|Q1HIG|SHC|SHG\"[,<[0]|1>]\n\r",
    "MEASurement:HARMonic \"ALL|ATHDF|UTHDF|VTHDF|ATHDR|UTHDR|VTHDR|ATHDE|VTHDE|AH|UH|VH|AHANG|UHANG|VHANG|UBIN|UBINMAX\"[,<[0]|1>]\n\r",
    "MEASurement:INTERharmonic \"ALL|AIH|UIH|VIH\"[,<[0]|1>]\n\r",
    "MEASurement:POWER \"ALL|D|DH|DI|DV|LUNB|N|P|P1|P1P|PDC|PF|PF1|PF1P|PFNF|PH|PHIVA|Q1|Q1P|S|S1|S1P|S1U|SH|SNF|TAN\"[,<[0]|1>]\n\r",
    "MEASurement:WAVEform \"ALL|ASAMPLES|VSAMPLES|USAMPLES\",<[0]|1>]\n\r",
};
const char* const tc_c_helpMmemoryLines[] = {
    "MMEMory:CATalog? [\"<dirname>\",]<[0]|1>\n\r",
    "MMEMory:CDIRectory [\"<dirname>\"]\n\r",
    "MMEMory:CDIRectory?\n\r",
    "MMEMory:DATA \"<filename>\",<data>\n\r",
    "MMEMory:DATA? \"<filename>\"\n\r",
    "MMEMory:DELete \"<filename>\"\n\r",
    "MMEMory:STATus? <SDCARD|USB>\n\r",
};
const char* const tc_c_helpSystemLines[] = {
    "SYSTem:DATE <yyyy>,<mm>,<dd>\n\r",
    "SYSTem:DATE?\n\r",
    "SYSTem:ERRor[:NEXT]?\n\r",
    "SYSTem:PASSword\n\r",
    "SYSTem:PASSword \"<password>\"\n\r",
    "SYSTem:PASSword:STATe?\n\r",
    "SYSTem:TIME <HH>,<MM>,<SS>\n\r",
    "SYSTem:TIME?\n\r",
};

struct NxHelpList {
    const char* const* lines;
    int count;
};

template <int N> constexpr NxHelpList helpList(const char* const (&lines)[N])
{
    return {lines, N};
}

// The command lists of the directories, in the order of the HELP keywords.
const std::string& helpCommandList(int directory)
{
    static const NxHelpList tables[] = {helpList(tc_c_helpCommonLines), helpList(tc_c_helpControlLines),
                                        helpList(tc_c_helpHcopyLines),  helpList(tc_c_helpHelpLines),
                                        helpList(tc_c_helpMeasurementLines), helpList(tc_c_helpMmemoryLines),
                                        helpList(tc_c_helpSystemLines)};
    static const auto joined = [] {
        std::vector<std::string> texts;
        for (const NxHelpList& table : tables) {
            std::string text;
            for (int i = 0; i < table.count; ++i)
                text += table.lines[i];
            texts.push_back(text);
        }
        return texts;
    }();
    return joined.at(static_cast<size_t>(directory));
}

} // namespace

int Help(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount == 0)
        return sender->putMessage(tc_c_helpDirectory, static_cast<int>(sizeof(tc_c_helpDirectory) - 1));
    const int directory = paramAt(mass, 0).value.integer;
    if (directory < 0 || directory >= 7)
        return ERR_INVALID_CHARACTER_DATA;
    const std::string& text = helpCommandList(directory);
    return sender->putMessage(text.data(), static_cast<int>(text.size()));
}

} // namespace NxControlPanel
