#include "Configuration/nxenummetatypes.h"

#include "Configuration/Sections/nxconfalimentation.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxconnectionmethod.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxdccalcmethod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "ConfigurationEnums/nxmissingchannel.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxphasecount.h"
#include "ConfigurationEnums/nxphasordiagramdirection.h"
#include "ConfigurationEnums/nxphasordiagramref.h"
#include "ConfigurationEnums/nxpltcalcmethod.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "ConfigurationEnums/nxratiosconfig.h"
#include "ConfigurationEnums/nxrealtimedisp.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"

namespace NxConf {

void registerEnumMetatypes()
{
    qRegisterMetaType<NxAggregationPeriod>("NxConf::NxAggregationPeriod");
    qRegisterMetaType<NxBatteryLevel>("NxConf::NxBatteryLevel");
    qRegisterMetaType<NxCurrentFilter>("NxConf::NxCurrentFilter");
    qRegisterMetaType<NxCurrentHysteresis>("NxConf::NxCurrentHysteresis");
    qRegisterMetaType<NxDateFormat>("NxConf::NxDateFormat");
    qRegisterMetaType<NxDateTimeSource>("NxConf::NxDateTimeSource");
    qRegisterMetaType<NxDurationUnit>("NxConf::NxDurationUnit");
    qRegisterMetaType<NxMeasurementUnit>("NxConf::NxMeasurementUnit");
    qRegisterMetaType<NxNominalFreq>("NxConf::NxNominalFreq");
    qRegisterMetaType<NxPowerFactorSymbol>("NxConf::NxPowerFactorSymbol");
    qRegisterMetaType<NxRealTimeDisp>("NxConf::NxRealTimeDisp");
    qRegisterMetaType<NxPhasorDiagramRef>("NxConf::NxPhasorDiagramRef");
    qRegisterMetaType<NxPhasorDiagramDirection>("NxConf::NxPhasorDiagramDirection");
    qRegisterMetaType<NxStopType>("NxConf::NxStopType");
    qRegisterMetaType<NxTimeFormat>("NxConf::NxTimeFormat");
    qRegisterMetaType<NxConnectionMethod>("NxConf::NxConnectionMethod");
    qRegisterMetaType<NxDcCalcMethod>("NxConf::NxDcCalcMethod");
    qRegisterMetaType<NxDistributionSystem>("NxConf::NxDistributionSystem");
    qRegisterMetaType<NxMissingChannel>("NxConf::NxMissingChannel");
    qRegisterMetaType<NxPhaseCount>("NxConf::NxPhaseCount");
    qRegisterMetaType<NxPltCalcMethod>("NxConf::NxPltCalcMethod");
    qRegisterMetaType<NxRatiosConfig>("NxConf::NxRatiosConfig");
    qRegisterMetaType<NxTransientOrSurgeDetection>("NxConf::NxTransientOrSurgeDetection");
}

} // namespace NxConf
