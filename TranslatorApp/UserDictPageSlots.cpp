// The options dialog's slots of the user-dictionary and word-set pages.
#include "UserDictPageSlots.h"

#include "AppSettings.h"
#include "UserDataManager.h"
#include "UserDictPage.h"
#include "WordSetPage.h"

namespace {

// Creates each option page and hands it to the options dialog as a slot of window, init and apply
// callbacks. The callbacks capture the raw page pointer, so they may run only while the page
// exists. The two word-set makers build the same page class and differ only in the collection
// passed.
template <class PageT>
COptionsPageSlot SlotOf(PageT* page)
{
    COptionsPageSlot slot;
    slot.window = page;
    slot.init = [page] { page->OnInitDialog(); };
    slot.apply = [page] { page->SaveToSettings(); };
    return slot;
}

} // namespace

COptionsPageSlot MakeUserDictionariesPageSlot(QWidget* dialog, CAppSettings& settings, const QString&)
{
    return SlotOf(new CUserDictionariesPage(dialog, &settings));
}

COptionsPageSlot MakeNotTranslatedSetsPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title)
{
    return SlotOf(new CWordSetsPage(settings.GetUserData().GetNotTranslatedSets(), title, dialog, &settings));
}

COptionsPageSlot MakeIgnoredSetsPageSlot(QWidget* dialog, CAppSettings& settings, const QString& title)
{
    return SlotOf(new CWordSetsPage(settings.GetUserData().GetIgnoredSets(), title, dialog, &settings));
}

// Sets only these three makers, so the rest of the structure stays as the caller filled it.
void AddUserDataPageMakers(COptionsPageMakers& makers)
{
    makers.userDictionaries = MakeUserDictionariesPageSlot;
    makers.notTranslatedSets = MakeNotTranslatedSetsPageSlot;
    makers.ignoredSets = MakeIgnoredSetsPageSlot;
}
