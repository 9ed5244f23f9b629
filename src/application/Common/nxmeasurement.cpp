#include "Common/nxmeasurement.h"

NxMeasurement::NxMeasurement(QObject* parent) : QObject(parent) {}
