#pragma once

// Every record of the raw frame catalogue.
#include "nxframeraw0x.h"
#include "nxframeraw10min.h"
#include "nxframeraw10s.h"
#include "nxframeraw13.h"
#include "nxframeraw14.h"
#include "nxframeraw15.h"
#include "nxframeraw1a.h"
#include "nxframeraw1b.h"
#include "nxframeraw2.h"
#include "nxframeraw3.h"
#include "nxframeraw4.h"
#include "nxframeraw5_12.h"
