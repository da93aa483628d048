// Option globals of the translator settings that the transfer reads and the
// engine-wide option header does not hold.
#pragma once

// Non-zero: translated leaves get the list of their "+alt" translations.
extern int g_ShowAlternativeTranslations;   // default 0
// The translation of English "I" (1 masculine, 2 feminine, else automatic)
// and of "you"/"your" (0 to 14, see the leaf transfer).
extern int g_TranslateI;     // default 0
extern int g_TranslateYou;   // default 0
