// The dictionary entries of edition 3.1: the lookup services with the 3.1
// language direction and no user-dictionary entries, the collection of a
// word's translation records and their writing into a rich-edit pane.
#pragma once
#include "DictLookup31.h"

#include "DictionaryLookup.h"

#include <vector>

class CAbstractTagger;

namespace Edition31 {

class CAppSettings;

// The shared services with the 3.1 language direction; user dictionaries
// are not shown in the 3.1 panes.
class CLookupServices31 : public CLookupServices {
public:
    // base: the services asked for everything else (not owned).
    explicit CLookupServices31(CLookupServices* base) : m_base(base) {}
    void SetDirection(bool englishToPolish) override;
    int GetSourceLanguageId() override { return m_base->GetSourceLanguageId(); }
    int GetTargetLanguageId() override { return m_base->GetTargetLanguageId(); }
    std::vector<CLookupReading> AnalyseWord(int languageId, const CString& word) override
    {
        return m_base->AnalyseWord(languageId, word);
    }
    CString GetLemma(int lexemeId) override { return m_base->GetLemma(lexemeId); }
    void GetMorphInfo(int lexemeId, int& inflection, int& partOfSpeech) override
    {
        m_base->GetMorphInfo(lexemeId, inflection, partOfSpeech);
    }
    bool IsReflexiveVerb(int lexemeId) override { return m_base->IsReflexiveVerb(lexemeId); }
    CString FormatLexemeNote(int lexemeId) override { return m_base->FormatLexemeNote(lexemeId); }
    std::vector<std::pair<int, int>> GetTranslations(int sourceId) override { return m_base->GetTranslations(sourceId); }
    bool GetPhraseText(int phraseIndex, bool english, CString& text) override
    {
        return m_base->GetPhraseText(phraseIndex, english, text);
    }
    std::vector<CLookupUserMatch> FindUserEntries(const CString&, int) override { return {}; }
    CString GetPartOfSpeechAbbrev(int code, int languageId) override
    {
        return m_base->GetPartOfSpeechAbbrev(code, languageId);
    }
    CString GetContextAbbrev(int context) override { return m_base->GetContextAbbrev(context); }

private:
    CLookupServices* m_base;
};

// Marks of a lexeme from its first analysis (tagger of its language).
CString LexemeMarks(int lexemeId, bool polishWord, int partOfSpeech, bool& reflexive);

// The records of a word's readings (at most 4, repeated ones removed) with
// their translations in the current dictionary, in the direction given.
std::vector<CLookupRecord> CollectEntryRecords(CLookupServices& services, const CString& word, bool englishSource);

// Writes runs into the pane with the fonts of the settings (word, part of
// speech, translation, context); the pane is emptied first.
void WriteEntryRuns(CLookupTextTarget& pane, const std::vector<CEntryRun>& runs, const CAppSettings& settings);

}  // namespace Edition31
