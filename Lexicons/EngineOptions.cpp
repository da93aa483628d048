// Definitions of the engine option globals with their defaults.
#include "EngineOptions.h"

int g_PhrasesOn = 1;
int g_PhrasesLevel = 15;
int g_PhrasesDataLevel = 0;
int g_UserDictionariesOn = 0;
int g_DontTranslateAllCapitalized = 1;
int g_DontTranslateFirstCapitalized = 0;
int g_AutoContext = 0;
std::vector<int> g_Contexts;
int g_TranslateMemory = 0;
double g_ProfilingThreshold = 0.5;
double g_ProfilingTextRange = 0.5;
