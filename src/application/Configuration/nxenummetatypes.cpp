#include "Configuration/nxenummetatypes.h"

#include "Configuration/Enums/nxaggregationperiod.h"
#include "Configuration/Enums/nxconnectionmethod.h"
#include "Configuration/Enums/nxcurrentfilter.h"
#include "Configuration/Enums/nxcurrenthysteresis.h"
#include "Configuration/Enums/nxdateformat.h"
#include "Configuration/Enums/nxdatetimesource.h"
#include "Configuration/Enums/nxdccalcmethod.h"
#include "Configuration/Enums/nxdistributionsystem.h"
#include "Configuration/Enums/nxdurationunit.h"
#include "Configuration/Enums/nxmeasurementunit.h"
#include "Configuration/Enums/nxmissingchannel.h"
#include "Configuration/Enums/nxnominalfreq.h"
#include "Configuration/Enums/nxphasecount.h"
#include "Configuration/Enums/nxphasordiagramdirection.h"
#include "Configuration/Enums/nxphasordiagramref.h"
#include "Configuration/Enums/nxpltcalcmethod.h"
#include "Configuration/Enums/nxpowerfactorsymbol.h"
#include "Configuration/Enums/nxratiosconfig.h"
#include "Configuration/Enums/nxrealtimedisp.h"
#include "Configuration/Enums/nxstoptype.h"
#include "Configuration/Enums/nxtimeformat.h"
#include "Configuration/Enums/nxtransientorsurgedetection.h"
#include "Configuration/Sections/nxconfalimentation.h"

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
