// The engine switch that no engine library defines yet.
#include "EngineSwitches.h"

int g_PolReqOn = 0;
