// Default values of the transfer's own option globals.
#include "TransferBaseOptions.h"

int g_ShowAlternativeTranslations = 0;
int g_TranslateI = 0;
int g_TranslateYou = 0;
