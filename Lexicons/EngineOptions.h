// Engine option globals copied from the translator settings; the engine only reads them.
#pragma once
#include <vector>

// 0 switches off phrase merge/insertion, tree phrases and the transfer's phrase steps.
extern int g_PhrasesOn;                     // default 1
// Bit mask: 1 text/user phrases merge, 2 phrase-tree insertion, 4 transfer, 8 tree phrases.
extern int g_PhrasesLevel;                  // default 15
// 0, 1 or 2: selects the phrase database file-name suffix.
extern int g_PhrasesDataLevel;              // default 0
// Non-zero lets the text-phrase search look up multi-word user-dictionary entries.
extern int g_UserDictionariesOn;            // default 0
extern int g_DontTranslateAllCapitalized;   // default 1
extern int g_DontTranslateFirstCapitalized; // default 0
// Non-zero: subject domains are ranked automatically from the text.
extern int g_AutoContext;                   // default 0
// Context codes chosen in the options, in their order (used when AutoContext is off).
extern std::vector<int> g_Contexts;         // default empty
// 1: transducer states are read into memory; anything else: mapped from the file.
extern int g_TranslateMemory;               // default 0
// Ranking threshold of the domain statistics.
extern double g_ProfilingThreshold;         // default 0.5
// Window factor of the domain statistics; exactly 1.0 means no window.
extern double g_ProfilingTextRange;         // default 0.5
