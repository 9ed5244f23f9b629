#include "nxenummetatypes.h"

#include "nxaggregationperiod.h"
#include "nxconfalimentation.h"
#include "nxconnectionmethod.h"
#include "nxdccalcmethod.h"
#include "nxdistributionsystem.h"
#include "nxmissingchannel.h"
#include "nxphasecount.h"
#include "nxpltcalcmethod.h"
#include "nxratiosconfig.h"
#include "nxcurrentfilter.h"
#include "nxcurrenthysteresis.h"
#include "nxdateformat.h"
#include "nxdatetimesource.h"
#include "nxdurationunit.h"
#include "nxmeasurementunit.h"
#include "nxnominalfreq.h"
#include "nxphasordiagramdirection.h"
#include "nxphasordiagramref.h"
#include "nxpowerfactorsymbol.h"
#include "nxrealtimedisp.h"
#include "nxstoptype.h"
#include "nxtimeformat.h"
#include "nxtransientorsurgedetection.h"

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
