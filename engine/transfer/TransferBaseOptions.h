// Option globals of the translator settings that the transfer reads and the
// engine-wide option header does not hold.
#pragma once

// Non-zero: translated leaves get the list of their "+alt" translations.
extern int g_ShowAlternativeTranslations;   // default 0
