#pragma once

// Every record of the raw frame catalogue.
#include "Acquisition/FrameRaw/nxframeraw0x.h"
#include "Acquisition/FrameRaw/nxframeraw10min.h"
#include "Acquisition/FrameRaw/nxframeraw10s.h"
#include "Acquisition/FrameRaw/nxframeraw13.h"
#include "Acquisition/FrameRaw/nxframeraw14.h"
#include "Acquisition/FrameRaw/nxframeraw15.h"
#include "Acquisition/FrameRaw/nxframeraw1a.h"
#include "Acquisition/FrameRaw/nxframeraw1b.h"
#include "Acquisition/FrameRaw/nxframeraw2.h"
#include "Acquisition/FrameRaw/nxframeraw3.h"
#include "Acquisition/FrameRaw/nxframeraw4.h"
#include "Acquisition/FrameRaw/nxframeraw5_12.h"
