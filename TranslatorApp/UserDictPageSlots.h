// Makers of the options dialog's slots for the user-dictionary page and the
// two word-set pages (install them with SetOptionsPageMakers).
#pragma once
#include "OptionsDlg.h"

COptionsPageSlot MakeUserDictionariesPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title);
// Over the not-translated collection of the store's user data.
COptionsPageSlot MakeNotTranslatedSetsPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title);
// Over the ignored collection of the store's user data.
COptionsPageSlot MakeIgnoredSetsPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title);
// The three makers above put into makers.
void AddUserDataPageMakers(COptionsPageMakers& makers);
