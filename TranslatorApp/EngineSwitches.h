// The engine switches: process globals the engine reads, written only by the
// settings store at start-up and by the options dialog's Apply.
#pragma once

// Switches the engine already defines (these headers own them):
//   Lexicons/EngineOptions.h: g_PhrasesOn, g_PhrasesLevel, g_PhrasesDataLevel,
//     g_UserDictionariesOn, g_DontTranslateAllCapitalized,
//     g_DontTranslateFirstCapitalized, g_AutoContext, g_Contexts (the active
//     subject contexts), g_TranslateMemory, g_ProfilingThreshold,
//     g_ProfilingTextRange
//   engine/transfer/TransferBaseOptions.h: g_ShowAlternativeTranslations,
//     g_TranslateI, g_TranslateYou
//   engine/pipeline/TranslationPipeline.h: g_NewLineBreak
//   engine/pipeline/WordChoiceRules.h: g_TranslateFirstCapitalizedPron
#include "EngineOptions.h"
#include "TransferBaseOptions.h"
#include "TranslationPipeline.h"
#include "WordChoiceRules.h"

// Polish requirement data switch; mirrored from the settings, read by nothing
// in the engine so far. Default 0.
extern int g_PolReqOn;
