// Not-translated word commands of the main frame.
#include "NotTranslatedCommands.h"

#include "AppSettings.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ShellUtils.h"
#include "UserDataManager.h"

#include <QMessageBox>

// The main frame's word commands turn the direction of the active document into a source language,
// and that language chooses among the not-translated sets held by the user data manager. Without a
// host or a document the language is 0, so look-up answers FALSE and adding or removing changes
// nothing. Adding and removing also hand the default set's path on to the ignored sets, so that
// both collections follow one edit. The settings keep the lists of set paths, while the words go
// to the sets' own files.
const char* const kNoDefaultWordSetText =
    "Domyślny dla tego języka zestaw haseł nietłumaczonych nie istnieje.\nCzy chcesz utworzyć nowy zestaw haseł?";
const char* const kWordSetFilter = "Zestawy haseł (*.kws)|*.kws||";
const char* const kWordSetExtension = "kws";
const char* const kNewWordSetTitle = "Podaj nazwę pliku nowego zestawu haseł";

void CNotTranslatedHost::ShowError(const QString& text)
{
    QMessageBox::warning(nullptr, QString::fromUtf8(kProgramTitle), text);
}

CNotTranslatedCommands::CNotTranslatedCommands(CNotTranslatedHost* host, CUserDataManager* userData,
                                               CAppSettings* settings)
    : m_host(host), m_userData(userData), m_settings(settings)
{
}

CUserDataManager& CNotTranslatedCommands::UserData()
{
    // The global manager is fetched at each call, so it has to exist by the first command, not
    // when this object is built.
    return m_userData ? *m_userData : *GetUserDataManager();
}

int CNotTranslatedCommands::GetSourceLanguage()
{
    const int direction = m_host ? m_host->GetActiveDirection() : -1;
    // A missing host counts as direction -1, so callers that get a non-zero language may use
    // m_host without a test.
    if (direction < 0)
        return 0;
    return direction == 1 ? kPolishLanguageId : kEnglishLanguageId;
}

BOOL CNotTranslatedCommands::IsNotTranslatedWord(const CString& word)
{
    const int language = GetSourceLanguage();
    if (language == 0)
        return FALSE;
    return UserData().GetNotTranslatedSets().ContainsWord(word, language) ? TRUE : FALSE;
}

void CNotTranslatedCommands::AddNotTranslatedWord(const CString& word)
{
    const int language = GetSourceLanguage();
    if (language == 0)
        return;
    CWordSetCollection& sets = UserData().GetNotTranslatedSets();
    if (sets.GetDefaultPath(language).IsEmpty()) {
        if (!m_host->AskYesNo(QString::fromUtf8(kNoDefaultWordSetText)))
            return;
        CString path;
        // Cancel and an empty name both end here, before a set is created, and the word is not
        // added.
        if (!m_host->AskSaveFileName(QString::fromUtf8(kWordSetFilter), QString::fromUtf8(kWordSetExtension),
                                     QString::fromUtf8(kNewWordSetTitle), kNewWordSetDialogFlags, path) ||
            path.IsEmpty())
            return;
        CWordSet set;
        set.Reset(language, CString(CP1250("Nowy zestaw haseł...")));
        sets.GetSets()[path] = set;
    }
    sets.AddWord(word, language);
    // The default path is asked for again after the add, since it was empty above if the set is
    // new.
    UserData().CopyNotTranslatedToIgnored(sets.GetDefaultPath(language));
}

void CNotTranslatedCommands::RemoveNotTranslatedWord(const CString& word)
{
    const int language = GetSourceLanguage();
    if (language == 0)
        return;
    CWordSetCollection& sets = UserData().GetNotTranslatedSets();
    sets.RemoveWord(word, language);
    UserData().CopyNotTranslatedToIgnored(sets.GetDefaultPath(language));
    // The sets' files are written at once, so that the word stays removed at
    // the next start.
    SaveSets();
}

void CNotTranslatedCommands::SaveSets()
{
    // SaveAll stands first in the condition, so the files are written even without a host; only
    // the message needs one.
    if (!UserData().GetNotTranslatedSets().SaveAll() && m_host)
        m_host->ShowError(QString::fromUtf8("Nie można zapisać zestawu haseł nietłumaczonych."));
}

void CNotTranslatedCommands::SaveNotTranslatedLists()
{
    CAppSettings* settings = m_settings ? m_settings : GetAppSettings();
    if (!settings)
        return;
    CWordSetCollection& sets = UserData().GetNotTranslatedSets();
    // The current paths must be copied before SaveAll, or the settings would be stored with the
    // old lists.
    settings->m_notTranslatedLists = sets.GetPaths();
    settings->m_defaultNotTranslated = sets.GetDefaultPaths();
    if (!settings->SaveAll() && m_host)
        m_host->ShowError(QString::fromUtf8("Nie można zapisać ustawień programu."));
    SaveSets();
}
