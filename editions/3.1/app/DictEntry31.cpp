// Collection and writing of the 3.1 dictionary entries.
#include "DictEntry31.h"

#include "LanguagePair31.h"
#include "Settings31.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CodePage.h"
#include "BilingualDictionary31.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Tagger.h"

#include <algorithm>

namespace Edition31 {

namespace {

// Collects the translations of a word as lookup records and, as a separate step, writes finished
// text runs into a pane. CollectEntryRecords sets the language direction first, then analyses the
// word, describes each distinct reading and follows its translations to phrases or single lexemes.
// LexemeMarks serves both sides of a record and finds the right tagger from the language bits of
// the lexeme id. WriteEntryRuns knows nothing of records; it only pairs each run with a font from
// the settings.
constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;
constexpr int kMaxReadings = 4;
constexpr int kPhraseKind = 0x300000;
// Covers bits 20 to 25 of an id; a phrase has 3 there. The id 0x20300012 is thus a phrase, and its
// low 20 bits give the phrase index 0x12.
constexpr int kKindMask = 0x3F00000;

CAbstractTagger* TaggerOf(int lexemeId)
{
    // The top four bits of an id name its language: 0x20000005 gives 0x20000000, which is
    // kEnglishId.
    const int language = lexemeId & static_cast<int>(0xF0000000u);
    for (CLanguageModule* module : {GetSourceLanguageModule(), GetTargetLanguageModule()})
        if (module && module->GetLanguageId() == language)
            return module->GetTagger();
    return nullptr;
}

// The readings' part-of-speech codes come from the lexicon's morphological data.
int PartOfSpeechOf(CLookupServices& services, int lexemeId)
{
    int inflection = 0;
    int partOfSpeech = 0;
    services.GetMorphInfo(lexemeId, inflection, partOfSpeech);
    return partOfSpeech;
}

}  // namespace

// Unlike the forwarding methods of the class, this does not go through m_base but sets the
// direction with the Edition31 function.
void CLookupServices31::SetDirection(bool englishToPolish)
{
    if (englishToPolish)
        Edition31::SetLanguageDirection(kEnglishId, kPolishId);
    else
        Edition31::SetLanguageDirection(kPolishId, kEnglishId);
}

CString LexemeMarks(int lexemeId, bool polishWord, int partOfSpeech, bool& reflexive)
{
    // Cleared before the early returns, so the caller's flag is defined even when no tagger or
    // analysis is found.
    reflexive = false;
    CAbstractTagger* tagger = TaggerOf(lexemeId);
    if (!tagger)
        return CString();
    CParseTree node;
    tagger->AnalyseLexeme(lexemeId, &node);
    if (node.GetSyntForms().empty())
        return CString();
    // The first form is made the current one before GetGrammarMarks reads morphological values
    // from the node.
    node.SetSyntForm(node.GetSyntForms().front());
    return GetGrammarMarks(&node, polishWord, partOfSpeech, reflexive);
}

std::vector<CLookupRecord> CollectEntryRecords(CLookupServices& services, const CString& word, bool englishSource)
{
    std::vector<CLookupRecord> records;
    services.SetDirection(englishSource);
    const int sourceLanguage = englishSource ? kEnglishId : kPolishId;
    std::vector<int> readings;
    for (const CLookupReading& reading : services.AnalyseWord(sourceLanguage, word)) {
        if (static_cast<int>(readings.size()) >= kMaxReadings)
            break;
        // Repeated ids are dropped before they count towards the limit: 7, 7, 9 takes two of the
        // four places. The order of the analysis is kept.
        if (reading.lexemeId != 0 && std::find(readings.begin(), readings.end(), reading.lexemeId) == readings.end())
            readings.push_back(reading.lexemeId);
    }
    for (const int lexemeId : readings) {
        CLookupRecord base;
        base.readingLexemeId = lexemeId;
        base.partOfSpeech = PartOfSpeechOf(services, lexemeId);
        base.readingText = services.GetLemma(lexemeId);
        if (base.readingText.IsEmpty())
            base.readingText = word;
        bool reflexive = false;
        base.readingMarks = LexemeMarks(lexemeId, !englishSource, base.partOfSpeech, reflexive);
        // The reflexive word becomes part of the reading text, which SameLookupRecord compares, so
        // a reflexive verb and its plain namesake stay separate readings.
        if (reflexive)
            base.readingText += CString(" ") + CP1250("się");
        for (const auto& [targetId, category] : services.GetTranslations(lexemeId)) {
            // Each translation starts from a fresh copy of the reading's data, so nothing set for
            // one carries over to the next.
            CLookupRecord record = base;
            record.translationId = static_cast<DWORD>(targetId);
            if ((targetId & kKindMask) == kPhraseKind) {
                CString text;
                // The phrase is wanted in the target language, which is English when the source is
                // not. Phrase records get no marks or target part of speech here.
                if (!services.GetPhraseText(targetId & 0xFFFFF, !englishSource, text) || text.IsEmpty())
                    continue;
                record.translationText = text;
            } else {
                record.translationText = services.GetLemma(targetId);
                if (record.translationText.IsEmpty())
                    continue;
                int inflection = 0;
                services.GetMorphInfo(targetId, inflection, record.targetPartOfSpeech);
                record.targetFormCode = inflection;
                bool targetReflexive = false;
                record.translationMarks =
                    LexemeMarks(targetId, englishSource, record.targetPartOfSpeech, targetReflexive);
                if (targetReflexive)
                    record.translationText += CString(" ") + CP1250("się");
            }
            // Only categories 0 to 33 are looked up in the domain table; with another value the
            // record gets no label here.
            if (category >= 0 && category < 34)
                record.contextLabel = GetDomainEntry(category).label;
            AddLookupRecord(records, record);
        }
    }
    return records;
}

void WriteEntryRuns(CLookupTextTarget& pane, const std::vector<CEntryRun>& runs, const CAppSettings& settings)
{
    for (const CEntryRun& run : runs) {
        // A run whose font matches no case below is written in the translation font.
        const CDictCharFormat* format = &settings.m_fontTranslation;
        switch (run.font) {
        case efWord: format = &settings.m_fontWord; break;
        case efPartOfSpeech: format = &settings.m_fontPart; break;
        case efTranslation: format = &settings.m_fontTranslation; break;
        case efContext: format = &settings.m_fontContext; break;
        }
        CDictCharFormat applied = *format;
        // The stored size field is never trusted.
        applied.cbSize = sizeof(CDictCharFormat);
        // The format is set on the selection before the text replaces it, so each run appears in
        // its own font.
        pane.SetSelectionFormat(applied);
        pane.ReplaceSelection(run.text);
    }
}

}  // namespace Edition31
