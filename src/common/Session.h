// The whole session: its core and every part of it. Most files want only the core
// (common/SessieKern.h) and the parts they use (common/Overdracht.h, common/Ledenkoppeling.h,
// common/Vensterstaat.h): a change here then rebuilds only what uses it.
#pragma once

#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
