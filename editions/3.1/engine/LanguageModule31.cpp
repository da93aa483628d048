// The edition 3.1 language-module look-ups and user-dictionary phrases.
#include "LanguageModule31.h"

#include "CException.h"
#include "StrException.h"

#include <string>

#include "CategoryIds.h"
#include "EngLexicon.h"
#include "PolLexicon.h"
#include "SemanticDictionary.h"
#include "CategoryTable31.h"
#include "EngineHost31.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "TreeTools31.h"

#include <cstring>
#include <string>

namespace Edition31 {

namespace {

// Turns text codes and idents into lexeme ids and back, finds user-dictionary phrases, and loads
// the two language modules. The ident functions share one method: the tagger analyses the lemma
// into a scratch parse tree, and a reading is then picked by category or index. Both Load methods
// go through LoadLexiconThenRest, which runs this edition's LoadLexicon first and then the base
// class's load for the remaining flags. LoadLexicon lets a transducer file that cannot be opened
// pass, while other string exceptions are rethrown.
struct PosCode {
    const char* code;
    int index;
};
const PosCode kPolishPosCodes[] = {
    {"N", 0},      {"V", 1},     {"ADJ", 2},   {"ADV", 3},   {"NUM", 5},   {"PPRON", 4},
    {"PRON", 10},  {"DETP", 11}, {"ADVP", 12}, {"NUMP", 13}, {"PREP", 6},  {"CONJ", 7},
    {"PART", 8},   {"EXCL", 9},  {"CONTR", 14}, {"ACR", 15},
};

// Both strings must end together: "N" against "NUM" agrees on the first letter, then compares the
// terminator with 'U' and fails, so a short row placed early cannot capture a longer code.
bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (ToLowerChar(*a) != ToLowerChar(*b)) return false;
    return *a == *b;
}

constexpr int kVerb = 12, kRefl = 119, kReflYes = 154;

}  // namespace

int GetPolishPosCodeIndex(const char* code) {
    // A null code becomes the empty text, which equals no row and so ends in 0. That is also the
    // index of "N", so the result alone cannot tell an unknown code from "N".
    const char* text = code ? code : "";
    for (const PosCode& row : kPolishPosCodes)
        if (EqualNoCase(row.code, text)) return row.index;
    return 0;
}

int ResolvePolishVerbIdent(CAbstractTagger* tagger, const char* text) {
    if (!tagger || !text) return 0;
    std::string ident = text;
    // Has to be read before the loop below, which turns both prefixes into "V-" and so wipes out
    // the difference.
    const bool reflexive = ident.find("VZ-") != std::string::npos;
    // Each replacement shortens the text by one character, so the search comes to an end.
    for (const char* prefix : {"VZ-", "VN-"})
        for (size_t at = ident.find(prefix); at != std::string::npos; at = ident.find(prefix)) ident.replace(at, 3, "V-");
    // By now "VZ-abc" has become "V-abc", and the lemma is "abc"; a text without a hyphen is taken
    // whole.
    const size_t dash = ident.rfind('-');
    const std::string lemma = dash == std::string::npos ? ident : ident.substr(dash + 1);
    CParseTree scratch;
    tagger->AnalyseWord(lemma.c_str(), &scratch);
    int last = 0;
    for (CSyntForm* reading : scratch.GetSyntForms()) {
        if (!reading || !IsCategoryA(reading->GetCategory(), kVerb)) continue;
        // The reading is selected first because the reflexive value is asked of the tree, not of
        // the reading.
        scratch.SetSyntForm(reading);
        last = reading->GetLexemeId();
        // The mask clears bit 0x400000, so 154 and 154 + 0x400000 both count as reflexive.
        const bool isReflexive = (scratch.GetMorphValueRaw(kRefl) & 0xFFBFFFFF) == kReflYes;
        if (isReflexive == reflexive) return last;
    }
    return last;
}

int ResolveEnglishIdent(CAbstractTagger* tagger, const char* text) {
    if (!tagger || !text) return 1;
    const char* underscore = std::strchr(text, '_');
    if (!underscore) return 1;
    // The split is at the first underscore: "NOUN_a_b" gives the category "NOUN" and the lemma
    // "a_b".
    const int category = GetCategoryId(std::string(text, underscore).c_str());
    CParseTree scratch;
    tagger->AnalyseWord(underscore + 1, &scratch);
    for (const CSyntForm* reading : scratch.GetSyntFormsConst())
        if (reading && IsCategoryA(reading->GetCategory(), category)) return reading->GetLexemeId();
    return 1;
}

CString GetEnglishIdentText(CLexicon* lexicon, CAbstractTagger* tagger, int lexemeId) {
    char buffer[200] = {};
    const char* word = lexicon ? lexicon->GetWord(lexemeId & 0xFFFFF, 0, buffer, sizeof buffer, false) : nullptr;
    // Without a lexicon or a word the lemma is empty, the tagger is skipped and the result is
    // "I-ECONCEPT_".
    const std::string lemma = word ? word : "";
    std::string category = "CONCEPT";
    if (tagger && !lemma.empty()) {
        CParseTree scratch;
        tagger->AnalyseWord(lemma.c_str(), &scratch);
        for (const CSyntForm* reading : scratch.GetSyntFormsConst()) {
            // Only the low 20 bits are compared, so 0x300005 and 0x000005 count as the same
            // lexeme.
            if (!reading || (reading->GetLexemeId() & 0xFFFFF) != (lexemeId & 0xFFFFF)) continue;
            if (reading->GetCategory() != 0) category = static_cast<const char*>(GetCategoryName(reading->GetCategory()));
            // The search ends at the first reading with this index even when its category is 0, so
            // a later reading cannot replace "CONCEPT".
            break;
        }
    }
    return CString(("I-E" + category + "_" + lemma).c_str());
}

void AppendUserDictionaryPhrases(const std::vector<CString>& texts, int start, int sourceLanguageId,
                                 std::vector<CPhraseMatch>& out) {
    CUserDictionaryHost* host = GetUserDictionaryHost();
    if (!GetEngineSettings().userDictionariesOn || !host) return;
    if (start < 0 || start >= static_cast<int>(texts.size()) || texts[static_cast<size_t>(start)].IsEmpty()) return;
    const int code = UserDictLanguageCode(sourceLanguageId);
    std::string joined = static_cast<const char*>(texts[static_cast<size_t>(start)]);
    // Each round adds one text and looks up the whole string again: "a", "b", "c" from start 0
    // give "a b", then "a b c". A miss does not end the loop, as a longer phrase may still be
    // found, and hits are appended shorter first.
    for (int j = start + 1; j < static_cast<int>(texts.size()); ++j) {
        joined += ' ';
        joined += static_cast<const char*>(texts[static_cast<size_t>(j)]);
        CUserDictHit hit;
        if (!host->FindSource(joined.c_str(), code, hit) || hit.text.IsEmpty()) continue;
        CPhraseMatch match;
        match.m_number = hit.index;
        match.m_kind = 0x80;
        match.m_start = start;
        match.m_text = hit.text;
        match.m_partOfSpeech = hit.value;
        // One zero for each covered text: start 2 and j 4 give three entries.
        match.m_words.assign(static_cast<size_t>(j - start + 1), 0);
        out.push_back(match);
    }
}

namespace {

// Reads a lexicon's files; a transducer file that cannot be opened is no
// error in this edition: the lexicon stays without words (and says nothing),
// while the module goes on with its tagger, semantic data, verb frames,
// feature strategy and phrases.
template <class ReadFiles>
bool ReadLexiconWithoutTransducer(ReadFiles read) {
    try {
        return read();
    } catch (CStrException* e) {
        // With position 0, rfind can match only at the start, so this is a prefix test that
        // depends on the exact wording of the message.
        const bool transducer = std::string(e->GetMessage().GetString()).rfind("Could not open Transducer file", 0) == 0;
        if (!transducer) throw;
        // The exception was thrown by pointer, so it is deleted here once handled; a rethrown one
        // goes on to the next handler undeleted.
        e->Delete();
        return true;
    }
}

}  // namespace

void CEngLanguageModule31::LoadLexicon(const CString& folder) {
    BeginLoad(folder);
    auto* lexicon = new CEngLexicon(m_dataDir);
    LoadLexiconAndSemantics(
        lexicon, [lexicon] { return ReadLexiconWithoutTransducer([lexicon] { return lexicon->Load(); }); }, "English",
        [this] { return std::make_unique<CSemantics>(m_dataDir); });
}

void CPolLanguageModule31::LoadLexicon(const CString& folder) {
    BeginLoad(folder);
    auto* lexicon = new CPolLexicon(m_dataDir);
    LoadLexiconAndSemantics(
        lexicon, [lexicon] { return ReadLexiconWithoutTransducer([lexicon] { return lexicon->Load(); }); }, "Polish",
        [this] { return std::make_unique<CSemanticDb>(m_dataDir, "Pol"); });
}

namespace {

// The lexicon part first (this edition's), then the shared load of the rest;
// the notes of both parts are kept.
template <class Module, class SharedLoad>
int LoadLexiconThenRest(Module& module, const CString& folder, int flags, CString& loadError, SharedLoad shared) {
    if (!(flags & LOAD_LEXICON))
        return shared(flags);
    module.LoadLexicon(folder);
    // Copied now because loadError refers to the module's own m_loadError, which the shared load
    // may overwrite.
    const CString lexiconNotes = loadError;
    // The lexicon bit is cleared so that the shared load is not asked for the lexicon part again.
    // The value returned to the caller is that of the shared load alone.
    const int result = shared(flags & ~LOAD_LEXICON);
    if (!lexiconNotes.IsEmpty())
        loadError = loadError.IsEmpty() ? lexiconNotes : lexiconNotes + "\n" + loadError;
    return result;
}

}  // namespace

// The base Load is called by its qualified name, which bypasses virtual dispatch; an unqualified
// call would come back here without end.
int CEngLanguageModule31::Load(const CString& folder, int flags) {
    return LoadLexiconThenRest(*this, folder, flags, m_loadError,
                               [&](int rest) { return ::CEngLanguageModule::Load(folder, rest); });
}

CString CEngLanguageModule31::GetIdentText(int id) { return GetEnglishIdentText(GetLexicon(), GetTagger(), id); }

int CPolLanguageModule31::Load(const CString& folder, int flags) {
    return LoadLexiconThenRest(*this, folder, flags, m_loadError,
                               [&](int rest) { return ::CPolLanguageModule::Load(folder, rest); });
}

}  // namespace Edition31
