// The word-form generators: output words of target nodes, punctuation,
// inflection through the target lexicon, alternatives and capitalisation.
#include "WordFormGeneratorBase.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Path.h"
#include "PhraseDatabase.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "StrException.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Whether the word is a form of an auxiliary or a modal, which a question
// puts before its subject.
bool IsAuxiliaryWord(const char* word) {
    static const char* const kAuxiliaries[] = {"is", "are", "was", "were", "am", "do", "does", "did", "can", "could",
                                               "will", "would", "should", "shall", "may", "might", "must", "have", "has"};
    for (const char* auxiliary : kAuxiliaries)
        if (std::strcmp(word, auxiliary) == 0) return true;
    return false;
}

// The list of other translations the transfer hangs on a node.
constexpr int kAlternativeTranslations = 370;
// Bits 20-25 of an id: 3 marks a phrase.
constexpr int kPhraseSubKind = 3;
// Room for one word form from the lexicon.
constexpr int kWordBufferSize = 200;
// Form codes kept before the memo is emptied, in a table of twice as many
// slots (a few hundred KB at most).
constexpr size_t kKeptFormCodes = 2048;
constexpr size_t kFormCodeSlots = 2 * kKeptFormCodes;

bool IsPhraseId(int id) { return ((static_cast<unsigned>(id) >> 20) & 0x3F) == kPhraseSubKind; }

// The aspect value the tagger gives a lexeme of the target language (0 when
// it gives none), kept while the categories that gave it are loaded.
int AspectOfLexeme(int index)
{
    static unsigned long epoch = 0;
    static CAbstractTagger* seenTagger = nullptr;
    static std::unordered_map<int, int> aspects;
    CLanguageModule* module = GetTargetLanguageModule();
    CAbstractTagger* tagger = module != nullptr ? module->GetTagger() : nullptr;
    if (tagger == nullptr)
        return 0;
    if (epoch != GetCategoryEpoch() || seenTagger != tagger) {
        aspects.clear();
        epoch = GetCategoryEpoch();
        seenTagger = tagger;
    }
    if (const auto it = aspects.find(index); it != aspects.end())
        return it->second;
    int aspect = 0;
    auto scratch = std::make_unique<CParseTree>();
    tagger->AnalyseLexeme(index, scratch.get());
    if (!scratch->GetSyntForms().empty() && !scratch->GetSyntForms().front()->GetMorphForms().empty())
        for (const CMorphAttribute& attribute : scratch->GetSyntForms().front()->GetMorphForms().front()->GetAttributes())
            if (attribute.GetKey() == ID_PERFECT)
                aspect = attribute.GetValue();
    aspects.emplace(index, aspect);
    return aspect;
}

// The form of a lexeme the lexicon gives for a form code, into buffer. A
// Polish verb lemma in "-ać" can join two verbs ("dostać": to get,
// "dostaniesz", and to stand out, "dostoisz"; "przestać" likewise), as other
// spellings of one lexeme or as two lexemes of one aspect. When the form
// asked loses the "-a-" stem of the infinitive and another spelling keeps
// it, that one is the usual verb's. (Not for "-eć" verbs, whose usual forms
// drop the "-e-": "boli", not "boleje"; nor for "-wać" ones: "staje", not
// "stawa".)
const char* LexiconForm(CLexicon* lexicon, const CMorphStore& store, int index, int formCode, bool polishVerb,
                        char* buffer)
{
    const char* form = lexicon->GetWord(index, formCode, buffer, kWordBufferSize, false);
    if (form == nullptr || !polishVerb)
        return form;
    char lemma[kWordBufferSize];
    if (!lexicon->GetLemma(index, lemma, sizeof lemma))
        return form;
    std::string stem = lemma;
    if (stem.find(' ') != std::string::npos || stem.size() < 4 || stem.compare(stem.size() - 2, 2, "a\xE6") != 0 ||
        stem.compare(stem.size() - 3, 3, "wa\xE6") == 0)
        return form;
    stem.pop_back();  // the infinitive's "ć"
    if (std::strncmp(form, stem.c_str(), stem.size()) == 0)
        return form;
    std::vector<int> lexemes;
    std::vector<int> formCodes;
    lexicon->LookupWord(lemma, lexemes, formCodes, 8);
    int set = 0;
    int wordClass = 0;
    lexicon->GetMorphInfo(index, set, wordClass);
    // The lexeme's own other spelling of the form first ("przestaniesz"
    // beside "przestoisz").
    char otherForm[kWordBufferSize];
    const int alternative = store.GetAlternativeFormCode(set, formCode);
    if (alternative >= 0 && lexicon->GetWord(index, alternative, otherForm, kWordBufferSize, false) != nullptr &&
        std::strncmp(otherForm, stem.c_str(), stem.size()) == 0) {
        std::memcpy(buffer, otherForm, std::strlen(otherForm) + 1);
        return buffer;
    }
    for (const int other : lexemes) {
        char otherLemma[kWordBufferSize];
        int otherSet = 0;
        int otherClass = 0;
        if (other == index || !lexicon->GetLemma(other, otherLemma, sizeof otherLemma) ||
            std::strcmp(otherLemma, lemma) != 0)
            continue;
        lexicon->GetMorphInfo(other, otherSet, otherClass);
        if (otherSet != set || otherClass != wordClass || AspectOfLexeme(other) != AspectOfLexeme(index))
            continue;
        if (lexicon->GetWord(other, formCode, otherForm, kWordBufferSize, false) != nullptr &&
            std::strncmp(otherForm, stem.c_str(), stem.size()) == 0) {
            std::memcpy(buffer, otherForm, std::strlen(otherForm) + 1);
            return buffer;
        }
    }
    return form;
}

// Applies capitalisation marks to a generated text: the first letter, all letters.
void CapitaliseAs(bool marked, bool allCapitals, CString& text)
{
    if (text.IsEmpty())
        return;
    if (marked) {
        char* buffer = text.GetBuffer();
        buffer[0] = Cp1250ToUpper(buffer[0]);
        text.ReleaseBuffer();
    }
    if (allCapitals)
        text.MakeUpper();
}

// Applies the node's capitalisation marks to a generated text.
void Capitalise(const CParseTree* node, CString& text)
{
    if (text.IsEmpty())
        return;
    CapitaliseAs(node->FindProperty(ID_MARKED_CAPITALIZATION) != nullptr, node->FindProperty(ID_ALL_CAPITALIZED) != nullptr,
                 text);
}

// The English or Polish module of the current pair, target side first.
CLanguageModule* FindModuleOfLanguage(int languageId)
{
    const CLanguageDirection* direction = GetLanguageDirection();
    if (direction == nullptr)
        return nullptr;
    if (direction->target == languageId && GetTargetLanguageModule() != nullptr)
        return GetTargetLanguageModule();
    if (direction->source == languageId && GetSourceLanguageModule() != nullptr)
        return GetSourceLanguageModule();
    return nullptr;
}


// The token's text is the literal (bytes, as CString compares them).
inline bool Is(const CString& text, const char* literal)
{
    const char* s = text.GetString();
    return s[0] == literal[0] && std::strcmp(s, literal) == 0;
}

// The text in lower case is the literal, which is in lower case.
bool LowerIs(const char* text, const char* literal)
{
    for (;; ++text, ++literal) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
        if (c != *literal)
            return false;
        if (c == 0)
            return true;
    }
}

// The text in lower case, for comparing one word with many literals.
std::string Lowered(const char* text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Whether the text is the literal; the first letters decide most tests.
bool SameText(const std::string& text, const char* literal)
{
    return text[0] == literal[0] && std::strcmp(text.c_str(), literal) == 0;
}

} // namespace

// ---- WordFormGeneratorBase

int WordFormGeneratorBase::GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words)
{
    words.reserve(words.size() + nodes.size());
    for (CParseTree* node : nodes) {
        if (node == nullptr)
            continue;
        // The generated record becomes the output word: text, second text and
        // type as generated, the rest from the node.
        CTextTokenEx word = GenerateWordForm(node);
        // A node that yields no text gives no word; its properties are not read.
        if (word.text.IsEmpty())
            continue;
        word.start = 0;
        word.end = 0;

        // The first property of each type the word needs, in one pass.
        const CProperty* blockData = nullptr;
        const CProperty* origId = nullptr;
        const CProperty* sourcePhrase = nullptr;
        const CProperty* targetPhrase = nullptr;
        CProperty* hint = nullptr;
        bool marked = false;
        bool allCapitals = false;
        for (CProperty* p : std::as_const(*node).GetProperties()) {
            if (p == nullptr)
                continue;
            switch (p->GetType()) {
            case ID_BLOCK_DATA: if (!blockData) blockData = p; break;
            case ID_ORIG_ID: if (!origId) origId = p; break;
            case ID_SOURCE_PHRASE: if (!sourcePhrase) sourcePhrase = p; break;
            case ID_DESTINATION_PHRASE: if (!targetPhrase) targetPhrase = p; break;
            case ID_TRANSLATE_HINT: if (!hint) hint = p; break;
            case ID_MARKED_CAPITALIZATION: marked = true; break;
            case ID_ALL_CAPITALIZED: allCapitals = true; break;
            default: break;
            }
        }
        auto valueOf = [](const CProperty* p) {
            int v = 0;
            if (p != nullptr)
                GetPropertyIntValue(p, v);
            return v;
        };
        if (auto* block = AsBlockInfoProperty(const_cast<CProperty*>(blockData)))
            word.blockInfo = block->GetBlockInfo();
        else
            word.blockInfo = CBlockInfo();

        CBlockInfo& info = word.blockInfo;
        info.idSrc = sourcePhrase ? 0 : valueOf(origId);
        info.idPhrSrc = sourcePhrase ? valueOf(sourcePhrase) : 0;
        info.idDst = targetPhrase ? 0 : node->GetLexemeId();
        info.idPhrDst = targetPhrase ? valueOf(targetPhrase) : 0;

        info.ForseTranslate = 0;
        info.NoTranslate = 0;
        if (hint != nullptr) {
            const auto* advanced = dynamic_cast<CAdvancedProperty*>(hint);
            const int chosen = advanced != nullptr ? advanced->GetId() : valueOf(hint);
            if (chosen != 0) {
                info.idDst = chosen;
                info.idPhrDst = 0;
                info.ForseTranslate = 1;
            } else {
                info.NoTranslate = 1;
            }
        }

        CapitaliseAs(marked, allCapitals, word.text);
        words.push_back(std::move(word));
    }
    return static_cast<int>(words.size());
}

bool WordFormGeneratorBase::FindContraction(const char* first, const char* second, CString& contracted) const
{
    const CString a(first != nullptr ? first : "");
    const CString b(second != nullptr ? second : "");
    for (const WordFormContraction& c : m_contractions) {
        // An empty alternative stands for "none", never for an empty word.
        if (c.first == a && (c.second == b || (!c.alternative.IsEmpty() && c.alternative == b))) {
            contracted = c.contracted;
            return true;
        }
    }
    return false;
}

// ---- MorphWordFormGenerator

const char* MorphWordFormGenerator::PunctuationText(int id)
{
    switch (id) {
    case ID_PERIOD: return ".";
    case ID_PERIOD + 1: return ",";     // COMMA
    case ID_PERIOD + 2: return "...";   // ELLIPSIS
    case ID_PERIOD + 3: return "!";     // EXCLAMATION
    case ID_PERIOD + 4: return "?";     // QUESTION
    case ID_PERIOD + 5: return ";";     // SEMICOLON
    case ID_PERIOD + 6: return ":";     // COLON
    case ID_PERIOD + 7: return "-";     // DASH
    case ID_QUOTE: return "\"";
    case ID_INV_COMMA: return "'";
    case ID_LEFT_PARAN: return "(";
    case ID_LEFT_PARAN + 1: return ")";  // RIGHT-PARAN
    case ID_LEFT_PARAN + 2: return "[";  // LEFT-BRACKET
    case ID_RIGHT_BRACKET: return "]";
    default: return "";
    }
}

// Second look-ups for forms the lexicon keeps under other values than the
// agreement gives: verbs and personal pronouns have one masculine gender in
// the singular (F-MASC) where agreement speaks of the three masculine
// subgenders, and the future of a perfective verb is stored as its present.
CString MorphWordFormGenerator::InflectWithLexiconValues(int index, int set, int wordClass, CParseTree* node,
                                                         bool polishVerb)
{
    const int gender = node->GetMorphValueRaw(ID_GENDER);
    const int tense = node->GetMorphValueRaw(ID_TENSE);
    const int plain = ClearLockMark(gender);
    const bool subgender = node->GetMorphValue(ID_NUMBER) == ID_F_SING && plain != 0 &&
                           (plain == GetCategoryId("F-MOS") || plain == GetCategoryId("F-MZYW") ||
                            plain == GetCategoryId("F-MNZYW"));
    const bool future = ClearLockMark(tense) == ID_F_FUTURE;
    CString text;
    for (int attempt = 1; attempt <= 3 && text.IsEmpty(); ++attempt) {
        const bool useMasculine = (attempt & 1) != 0;
        const bool usePresent = (attempt & 2) != 0;
        if ((useMasculine && !subgender) || (usePresent && !future))
            continue;
        if (useMasculine)
            node->SetMorphValue(ID_GENDER, ID_F_MASC);
        if (usePresent)
            node->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        const int formCode = m_morphStore.GetFormCode(set, wordClass, node);
        // Only what this attempt changed is put back.
        if (useMasculine)
            node->SetMorphValue(ID_GENDER, gender);
        if (usePresent)
            node->SetMorphValue(ID_TENSE, tense);
        char buffer[kWordBufferSize];  // GetWord writes the terminated form
        buffer[0] = 0;
        const char* form = LexiconForm(m_lexicon, m_morphStore, index, formCode, polishVerb, buffer);
        text = form != nullptr ? form : "";
    }
    return text;
}

// The words of a target phrase ("" when the phrase database cannot give it;
// a damaged phrase tree counts as none).
CString MorphWordFormGenerator::PhraseText(int phraseId)
{
    if (m_phraseDatabase == nullptr)
        return CString();
    try {
        std::unique_ptr<CParseTree> tree(m_phraseDatabase->GetPhraseTree(phraseId));
        return tree ? tree->GetLeafText() : CString();
    } catch (CStrException* e) {
        e->Delete();
        return CString();
    }
}

// A sibling of the node is an adverb of grade ("bardziej", "najbardziej",
// "mniej", or the English word it stands for).
bool MorphWordFormGenerator::HasGradeAdverbBeside(CParseTree* node)
{
    CParseTree* parent = node->GetParent();
    if (parent == nullptr)
        return false;
    for (CParseTree* sibling : parent->GetChildren()) {
        if (sibling == nullptr || sibling == node || !sibling->IsLeaf() || ParseTreeTools::IsRemoved(sibling) ||
            !sibling->IsCategoryA(ID_ADV))
            continue;
        CString word = sibling->GetLexemeId() != 0 ? GetCategoryName(sibling->GetLexemeId()) : sibling->GetText();
        word.MakeLower();
        for (const char* grade : {"bardz", "mniej", "more", "most", "less", "least"})
            if (word.Find(grade) >= 0)
                return true;
    }
    return false;
}

void MorphWordFormGenerator::ClearFormCodes()
{
    m_formCodeSlots.assign(kFormCodeSlots, KeptFormCode{});
    m_formCodeKeys.clear();
    m_formCodeCount = 0;
}

int MorphWordFormGenerator::FormCodeOf(int set, int wordClass, CParseTree* node)
{
    CSyntForm* reading = node != nullptr ? node->GetSyntForm() : nullptr;
    if (reading == nullptr || reading->GetMorphForms().empty() || reading->GetMorphForms()[0] == nullptr)
        return m_morphStore.GetFormCode(set, wordClass, node);
    if (m_formCodesStamp.Renew() || m_formCodeSlots.empty()) [[unlikely]]
        ClearFormCodes();
    // The store reads the node's values through GetMorphValue: the first
    // attribute of a key in the first form, lock mark cleared.
    const std::vector<CMorphAttribute>& attributes = reading->GetMorphForms()[0]->GetAttributes();
    m_formKey.resize(2 + 2 * attributes.size());
    int* key = m_formKey.data();
    uint64_t hash = 0;
    auto put = [&key, &hash](int v) {
        *key++ = v;
        hash = (hash ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    };
    put(set);
    put(wordClass);
    for (const CMorphAttribute& attribute : attributes) {
        put(attribute.m_nKey);
        put(attribute.m_nValue & kLockMask);
    }
    hash ^= hash >> 29;
    const uint32_t length = static_cast<uint32_t>(m_formKey.size());
    const size_t mask = m_formCodeSlots.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    for (;; slot = (slot + 1) & mask) {
        const KeptFormCode& kept = m_formCodeSlots[slot];
        if (kept.length == 0)
            break;
        if (kept.hash == hash && kept.length == length &&
            std::memcmp(m_formCodeKeys.data() + kept.offset, m_formKey.data(), length * sizeof(int)) == 0)
            return kept.code;
    }
    const int formCode = m_morphStore.GetFormCode(set, wordClass, node);
    if (m_formCodeCount >= kKeptFormCodes) [[unlikely]] {
        ClearFormCodes();
        slot = static_cast<size_t>(hash) & mask;
    }
    m_formCodeSlots[slot] = {hash, static_cast<uint32_t>(m_formCodeKeys.size()), length, formCode};
    m_formCodeKeys.insert(m_formCodeKeys.end(), m_formKey.begin(), m_formKey.end());
    ++m_formCodeCount;
    return formCode;
}

CString MorphWordFormGenerator::InflectLexeme(int lexemeId, CParseTree* node)
{
    if (m_lexicon == nullptr)
        return CString();
    const int index = GetIdIndex(lexemeId);
    int set = 0;
    int wordClass = 0;
    m_lexicon->GetMorphInfo(index, set, wordClass);
    const int formCode = FormCodeOf(set, wordClass, node);
    char buffer[kWordBufferSize];  // GetWord writes the terminated form
    buffer[0] = 0;
    const bool polishVerb =
        GetIdLanguage(lexemeId) == kPolishLanguageId && node != nullptr && node->IsCategoryA(ID_VERB);
    const char* form = LexiconForm(m_lexicon, m_morphStore, index, formCode, polishVerb, buffer);
    CString text(form != nullptr ? form : "");
    if (text.IsEmpty() && node != nullptr)
        text = InflectWithLexiconValues(index, set, wordClass, node, polishVerb);
    // An adjective in a grade the lexicon has no form for: the adverb and the
    // positive ("bardziej stromych"), unless an adverb of grade stands beside
    // it. So too an adverb the transfer graded as inflected ("bardziej
    // powoli"); other adverbs in a grade ("więcej", "wkrótce" for sooner)
    // are spelt as they are.
    if (text.IsEmpty() && node != nullptr && !m_moreWord.IsEmpty() &&
        (node->IsCategoryA(ID_ADJ) ||
         (node->IsCategoryA(ID_ADV) && node->GetMorphValue(ID_GRAD_TYPE) == ID_F_GRAD_FLEX)) &&
        !HasGradeAdverbBeside(node)) {
        const int grade = node->GetMorphValueRaw(ID_GRADE);
        const int plain = ClearLockMark(grade);
        if (plain == ID_F_GR_COMP || plain == ID_F_GR_SUP) {
            node->SetMorphValue(ID_GRADE, ID_F_GR_REG);
            const CString positive = InflectLexeme(lexemeId, node);
            node->SetMorphValue(ID_GRADE, grade);
            if (!positive.IsEmpty())
                text = (plain == ID_F_GR_COMP ? m_moreWord : m_mostWord) + " " + positive;
        }
    }
    if (text.IsEmpty()) {
        char lemma[kWordBufferSize] = {};
        const char* base = m_lexicon->GetLemma(index, lemma, kWordBufferSize);
        text = base != nullptr ? base : "";
    }
    return text;
}

CTextTokenEx MorphWordFormGenerator::GenerateWordForm(CParseTree* node)
{
    CTextTokenEx result;
    if (node == nullptr)
        return result;
    CSyntForm* reading = node->GetSyntForm();
    if (reading == nullptr)
        return result;
    const int d = reading->GetLexemeId();

    if (GetIdIndex(d) == 0) {
        const int category = reading->GetCategory();
        if (IsCategoryA(category, ID_DELIM) && !IsCategoryA(category, ID_STRANGE_DELIM)) {
            result.text = PunctuationText(category);
            result.type = 4;
        } else {
            result.text = node->GetText();
        }
        return result;
    }
    if (d >= ID_PERIOD && d <= ID_RIGHT_BRACKET) {
        const CString own = node->GetText();
        result.text = own.IsEmpty() ? CString(PunctuationText(d)) : own;
        result.type = 4;
        return result;
    }

    const CLanguageDirection* direction = GetLanguageDirection();
    const int target = direction != nullptr ? direction->target : 0;
    if (GetIdLanguage(d) != target) {
        // Untranslated, or unknown to the dictionaries: the source text as it stood.
        result.text = node->GetText();
        return result;
    }
    if (IsPhraseId(d)) {
        // A target phrase the transfer did not expand: its words as stored,
        // never a lexeme that happens to have the phrase's index.
        result.text = PhraseText(d);
    } else {
        result.text = InflectLexeme(d, node);
    }

    const auto* alternatives = dynamic_cast<const CIdVectorProperty*>(node->FindProperty(kAlternativeTranslations));
    if (alternatives == nullptr)
        return result;
    CString capitalised = result.text;
    Capitalise(node, capitalised);
    const std::vector<int> ids = alternatives->GetIds();  // a copy: the reading changes below
    for (int v : ids) {
        if (GetIdIndex(v) == 0)
            continue;
        CString text;
        if (IsPhraseId(v)) {
            text = PhraseText(v);
        } else {
            reading->SetLexemeId(v);
            text = InflectLexeme(v, node);
            reading->SetLexemeId(d);
        }
        if (text.IsEmpty())
            continue;
        Capitalise(node, text);
        if (text.CompareNoCase(capitalised) == 0)
            continue;
        if (!result.secondText.IsEmpty())
            result.secondText += ", ";
        result.secondText += text;
    }
    return result;
}

int MorphWordFormGenerator::LoadMorphology(const char* path)
{
    CLanguageModule* target = GetTargetLanguageModule();
    m_lexicon = target != nullptr ? target->GetLexicon() : nullptr;
    m_phraseDatabase = target != nullptr ? target->GetPhrasesDatabase() : nullptr;
    const CString shown(path != nullptr ? path : "");
    // The kept form codes go with the store; the table is made again at the
    // first look-up.
    m_formCodeSlots = {};
    m_formCodeKeys = {};
    m_formCodeCount = 0;
    try {
        m_morphStore.Read(platform::NormalizeSlashes(shown));
    } catch (CStrException*) {
        throw;
    } catch (CFileException* e) {
        // A file that cannot be opened leaves the store empty.
        const bool missing = e->m_cause == CFileException::fileNotFound;
        e->Delete();
        if (!missing)
            throw new CStrException("brak pliku %s z informacjami flex i lex i pos", static_cast<const char*>(shown));
    } catch (CException* e) {
        e->Delete();
        throw new CStrException("brak pliku %s z informacjami flex i lex i pos", static_cast<const char*>(shown));
    } catch (...) {
        throw new CStrException("brak pliku %s z informacjami flex i lex i pos", static_cast<const char*>(shown));
    }
    return TRUE;
}

int MorphWordFormGenerator::FindMorphValue(CParseTree* node, int attributeKey)
{
    CSyntForm* reading = node != nullptr ? node->GetSyntForm() : nullptr;
    if (reading == nullptr)
        return 0;
    for (const CMorphForm* form : reading->GetMorphForms()) {
        if (form == nullptr)
            continue;
        for (const CMorphAttribute& attribute : form->GetAttributes())
            if (attribute.GetKey() == attributeKey)
                return attribute.GetValue();
    }
    return 0;
}

// ---- EngWordFormGenerator

EngWordFormGenerator::EngWordFormGenerator()
{
    CLanguageModule* module = FindModuleOfLanguage(kEnglishLanguageId);
    if (module == nullptr)
        throw new CStrException("Brak leksykonu angielskiego przy tworzeniu EngWordFormGenerator");
    LoadMorphology(module->GetDataDir() + "\\" + "EngMorph.dat");
}

namespace {
// The length above which a sentence that leaves out the speaker and the
// hearer reads as written prose.
constexpr size_t kLongSentenceWords = 14;
} // namespace

int EngWordFormGenerator::GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words)
{
    const size_t first = words.size();
    MorphWordFormGenerator::GenerateText(nodes, words);
    // The possessive ending joins the word before it; the word that moves into
    // the place of a removed one is not looked at again.
    for (size_t i = first + 1; i < words.size(); ++i) {
        if (!Is(words[i].text, "'s"))
            continue;
        CString& before = words[i - 1].text;
        before += (!before.IsEmpty() && before[before.GetLength() - 1] == 's') ? "'" : "'s";
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Contractions belong to speech and to short everyday sentences; a long
    // sentence that speaks of others, as written reports do, keeps the full
    // forms ("did not", "will not", "it is").
    size_t wordCount = 0;
    bool speaker = false;
    for (size_t i = first; i < words.size(); ++i) {
        if (words[i].type == 4 || words[i].text.IsEmpty())
            continue;
        ++wordCount;
        if (speaker)
            continue;
        // Compared in lower case without building the lowered word: the
        // first letter turns most words away.
        const char* text = words[i].text.GetString();
        const char initial = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        if (std::strchr("iywmuol", initial) == nullptr)  // the initials of the words below
            continue;
        for (const char* p : {"i", "you", "we", "me", "us", "my", "your", "our", "i'm", "i'll", "you're", "we're",
                              "you'll", "we'll", "let's"})
            speaker = speaker || (p[0] == initial && LowerIs(text, p));
    }
    const bool written = wordCount > kLongSentenceWords && !speaker;
    if (written) {
        static const char* const kFull[][3] = {
            {"don't", "do", "not"},        {"doesn't", "does", "not"},   {"didn't", "did", "not"},
            {"isn't", "is", "not"},        {"aren't", "are", "not"},     {"wasn't", "was", "not"},
            {"weren't", "were", "not"},    {"haven't", "have", "not"},   {"hasn't", "has", "not"},
            {"hadn't", "had", "not"},      {"won't", "will", "not"},     {"wouldn't", "would", "not"},
            {"can't", "can", "not"},       {"couldn't", "could", "not"}, {"shouldn't", "should", "not"},
            {"mustn't", "must", "not"},    {"needn't", "need", "not"}};
        for (size_t i = first; i < words.size(); ++i) {
            // Every contracted form ends in "n't".
            const CString& text = words[i].text;
            const int n = text.GetLength();
            if (n < 5 || text.GetString()[n - 2] != '\'' ||
                std::tolower(static_cast<unsigned char>(text.GetString()[n - 1])) != 't')
                continue;
            const std::string word = text.GetString();
            const std::string lower = Lowered(word.c_str());
            for (const auto& row : kFull) {
                if (!SameText(lower, row[0]))
                    continue;
                std::string head = row[1];
                if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])) != 0)
                    head[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
                CTextTokenEx negation = words[i];
                words[i].text = head == "can" || head == "Can" ? (head + "not").c_str() : head.c_str();
                if (head != "can" && head != "Can") {
                    negation.text = row[2];
                    words.insert(words.begin() + static_cast<std::ptrdiff_t>(i + 1), negation);
                }
                break;
            }
        }
    }
    // (Written prose spells "can not" as one word.)
    for (size_t i = first; written && i + 1 < words.size(); ++i)
        if (LowerIs(words[i].text.GetString(), "can") && Is(words[i + 1].text, "not")) {
            words[i].text += "not";
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
    // Everyday English contracts an auxiliary with "not": "don't", "isn't",
    // "can't", "won't".
    static const char* const kContracted[][2] = {
        {"do", "don't"},     {"does", "doesn't"}, {"did", "didn't"},     {"is", "isn't"},       {"are", "aren't"},
        {"was", "wasn't"},   {"were", "weren't"}, {"have", "haven't"},   {"has", "hasn't"},     {"had", "hadn't"},
        {"will", "won't"},   {"would", "wouldn't"}, {"can", "can't"},    {"could", "couldn't"}, {"should", "shouldn't"},
        {"must", "mustn't"}};
    for (size_t i = first; i + 1 < words.size() && !written; ++i) {
        if (!Is(words[i + 1].text, "not"))
            continue;
        std::string word = words[i].text.GetString();
        if (word.empty())
            continue;
        const bool capital = std::isupper(static_cast<unsigned char>(word[0])) != 0;
        std::string lower = word;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& pair : kContracted)
            if (lower == pair[0]) {
                std::string contracted = pair[1];
                if (capital)
                    contracted[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(contracted[0])));
                words[i].text = contracted.c_str();
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(i + 1));
                break;
            }
    }
    // A personal pronoun contracts with "will" and with "am", "are", "is"
    // before the rest of its clause ("I'll call", "you're right"; not "I
    // am." at the end).
    static const char* const kPronouns[] = {"i", "you", "he", "she", "it", "we", "they"};
    for (size_t i = first; i + 2 < words.size() && !written; ++i) {
        if (words[i].text.GetLength() > 4)  // longer than any of the pronouns
            continue;
        const char* found = nullptr;
        const std::string lower = Lowered(words[i].text.GetString());
        for (const char* p : kPronouns)
            if (SameText(lower, p))
                found = p;
        if (found == nullptr || words[i + 2].type == 4 || words[i + 2].text.IsEmpty())
            continue;
        const std::string pronoun = found;
        // "you" and "it" are subjects only where a clause begins.
        if ((pronoun == "you" || pronoun == "it") && i > first) {
            std::string before = words[i - 1].text.GetString();
            for (char& c : before)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!(words[i - 1].type == 4 || before == "and" || before == "but" || before == "that" || before == "when" ||
                  before == "if" || before == "because" || before == "so"))
                continue;
        }
        const std::string verb = words[i + 1].text.GetString();
        const char* ending = nullptr;
        if (verb == "will")
            ending = "'ll";
        else if (verb == "am" && pronoun == "i")
            ending = "'m";
        else if (verb == "are" && (pronoun == "you" || pronoun == "we" || pronoun == "they"))
            ending = "'re";
        else if (verb == "is" && (pronoun == "he" || pronoun == "she" || pronoun == "it"))
            ending = "'s";
        if (ending == nullptr)
            continue;
        words[i].text += ending;
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    // No comma before a clause that says what is known or asked: "I know
    // that ...", "I do not know what ...". A question asked after its
    // opening words keeps it: "where", "why" or "how" before an auxiliary
    // in a sentence that ends in "?" ("I'm sorry, where is the station?"),
    // also after "how much" and the like.
    const bool asks = !words.empty() && Is(words.back().text, "?");
    for (size_t i = first + 1; i + 1 < words.size(); ++i) {
        if (!Is(words[i].text, ","))
            continue;
        std::string next = words[i + 1].text.GetString();
        for (char& c : next)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (asks && (next == "where" || next == "why" || next == "how") && i + 2 < words.size()) {
            // ("how much does it cost", "how many ... are there".)
            size_t verb = i + 2;
            if (next == "how" && verb + 1 < words.size() &&
                (Is(words[verb].text, "much") || Is(words[verb].text, "many") || Is(words[verb].text, "long") ||
                 Is(words[verb].text, "often") || Is(words[verb].text, "old") || Is(words[verb].text, "far")))
                ++verb;
            if (IsAuxiliaryWord(words[verb].text.GetString())) continue;
        }
        if (next == "that" || next == "whether" || next == "what" || next == "where" || next == "why" ||
            next == "how" || next == "who" || next == "whom") {
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
    // "a" or "an" as the word after the article sounds: the article is chosen
    // before that word has its English form.
    for (size_t i = first; i + 1 < words.size(); ++i) {
        CString& article = words[i].text;
        const bool lower = Is(article, "a") || Is(article, "an");
        if (!lower && !(Is(article, "A") || Is(article, "An")))
            continue;
        const CTextTokenEx& next = words[i + 1];
        if (next.type == 4 || next.text.IsEmpty())
            continue;
        const bool an = TakesAn(next.text.GetString());
        article = lower ? (an ? "an" : "a") : (an ? "An" : "A");
    }
    return static_cast<int>(words.size());
}

bool EngWordFormGenerator::TakesAn(const char* word)
{
    std::string w(word != nullptr ? word : "");
    // A number is read out: "an 8-hour day", "an 80-year-old", "an 11-year-old",
    // "an 18,000-seat hall" (eleven, eighteen), but "a 100-metre race".
    if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) {
        std::string digits;
        for (char c : w) {
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
            else if (c != ',')
                break;
        }
        if (digits[0] == '8')
            return true;
        const bool elevenOrEighteen = digits.rfind("11", 0) == 0 || digits.rfind("18", 0) == 0;
        return elevenOrEighteen && digits.size() % 3 == 2;
    }
    // Capitals read letter by letter ("an SMS", "an FBI agent", "a USB port"):
    // two of them, none a vowel, or three with a vowel only at an end; others
    // make a word ("a NATO summit", "A MAN").
    if (w.size() >= 2 && w.size() <= 5 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        auto vowel = [](char c) { return std::strchr("AEIOU", c) != nullptr; };
        const size_t vowels = static_cast<size_t>(std::count_if(w.begin(), w.end(), vowel));
        if (w.size() == 2 || vowels == 0 || (w.size() == 3 && vowels == 1 && !vowel(w[1])))
            return std::strchr("AEFHILMNORSX", w[0]) != nullptr;
    }
    for (char& c : w)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0])))
        return false;
    // A silent "h"; a vowel letter read as a consonant.
    for (const char* prefix : {"hour", "honest", "honour", "honor", "heir"})
        if (w.rfind(prefix, 0) == 0)
            return true;
    for (const char* prefix : {"uni", "use", "usu", "uti", "eu", "one", "once", "ewe", "ur"})
        if (w.rfind(prefix, 0) == 0)
            return false;
    return std::strchr("aeiou", w[0]) != nullptr;
}

// ---- PolWordFormGenerator

PolWordFormGenerator::PolWordFormGenerator()
{
    CLanguageModule* module = FindModuleOfLanguage(kPolishLanguageId);
    if (module == nullptr)
        throw new CStrException("Brak leksykonu polskiego przy tworzeniu PolWordFormGenerator");
    const CString dir = module->GetDataDir();
    LoadMorphology(dir + "\\" + "PolMorph.dat");
    LoadContractions(dir + "/" + "PolContr.dat");
    m_moreWord = "bardziej";
    m_mostWord = "najbardziej";
}

CTextTokenEx PolWordFormGenerator::GenerateWordForm(CParseTree* node)
{
    CTextTokenEx result = MorphWordFormGenerator::GenerateWordForm(node);
    CSyntForm* reading = node != nullptr ? node->GetSyntForm() : nullptr;
    if (reading == nullptr || GetIdIndex(reading->GetLexemeId()) != 0 || !IsCategoryA(reading->GetCategory(), ID_NUM))
        return result;
    const int c = node->GetMorphValue(ID_CASE);
    if (c != ID_F_GEN && c != ID_F_DAT && c != ID_F_INSTR && c != ID_F_LOC)
        return result;
    const CString inflected = InflectNumberWords(node);
    if (!inflected.IsEmpty())
        result.text = inflected;
    return result;
}

// Every word of the node's text is a Polish numeral or one of the nouns
// tysiąc, milion, miliard; the numerals take the node's case, the noun the same
// case in the plural after a count above one. Empty when a word is no numeral.
CString PolWordFormGenerator::InflectNumberWords(CParseTree* node)
{
    const std::string text = node->GetText().GetString();
    if (text.find(' ') == std::string::npos && text.find_first_of("0123456789") != std::string::npos)
        return CString();
    std::string out;
    bool counted = false;  // a numeral stands before the current word
    size_t from = 0;
    const int number = node->GetMorphValueRaw(ID_NUMBER);
    while (from < text.size()) {
        const size_t blank = std::min(text.find(' ', from), text.size());
        const std::string word = text.substr(from, blank - from);
        from = blank + 1;
        if (word.empty())
            continue;
        CString form;
        if (const int numeral = ParseTreeTools::LookupLexeme(word.c_str(), ID_CARD_NUM, 0, 0, false);
            GetIdIndex(numeral) != 0) {
            form = InflectLexeme(numeral, node);
            counted = true;
        } else if (const int noun = ParseTreeTools::LookupLexeme(word.c_str(), ID_NOUN, 0, 0, false);
                   GetIdIndex(noun) != 0 && counted) {
            node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
            form = InflectLexeme(noun, node);
            node->SetMorphValue(ID_NUMBER, number);
            counted = false;
        } else {
            return CString();
        }
        if (form.IsEmpty())
            return CString();
        if (!out.empty())
            out += ' ';
        out += form.GetString();
    }
    return CString(out.c_str());
}
