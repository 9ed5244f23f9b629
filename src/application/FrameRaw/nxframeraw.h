#pragma once

// Every record of the raw frame catalogue.
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw10min.h"
#include "FrameRaw/nxframeraw10s.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "FrameRaw/nxframeraw15.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "FrameRaw/nxframeraw5_12.h"
