// The phrase stages over a row of word nodes: finding C, R, V and text
// phrases, the word test, pruning, merging and inserting phrase trees.
#include "PhraseMatch.h"

#include "BilingualDictionary.h"
#include "CException.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "Property.h"
#include "SyntForm.h"
#include "UserDataManager.h"
#include "UserDictionaryManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kGeneralCategory = 40;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// (The engine's letter test: "Ł", "Ś", "Ż" are capitals of code page 1250.)
bool BeginsWithUpper(const CString& text) { return !text.IsEmpty() && IsUpperChar(text[0]); }

// Whether a word node has a reading of a name.
bool HasNameReading(const CParseTree* node) {
    for (const CSyntForm* r : node->GetSyntFormsConst())
        if (r && IsCategoryA(r->GetCategory(), ID_PN))
            return true;
    return false;
}

bool AnyFormHas(const CSyntForm* reading, int key, int value) {
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && form->GetValue(key) == value)
            return true;
    return false;
}

// A noun that a phrase keeps in the case it is written in ("w celu") fits
// only a sentence word with a reading in that case ("w cel" is no such
// phrase), and in its number where that is kept too ("w czasie" is no "w
// czasach"); a word of no locked case fits any.
bool LockedCaseAgrees(const CSyntForm* phrase, const CSyntForm* word) {
    for (const CMorphForm* fp : phrase->GetMorphForms()) {
        const int locked = fp ? fp->GetValue(ID_CASE) : 0;
        if (!(locked & kLockMark))
            continue;
        const int lockedNumber = fp->GetValue(ID_NUMBER);
        for (const CMorphForm* fq : word->GetMorphForms()) {
            const int value = fq ? ClearLockMark(fq->GetValue(ID_CASE)) : 0;
            if (value == 0)
                return true;
            if (value != ClearLockMark(locked))
                continue;
            const int number = ClearLockMark(fq->GetValue(ID_NUMBER));
            if (!(lockedNumber & kLockMark) || number == 0 || number == ClearLockMark(lockedNumber))
                return true;
        }
        return false;
    }
    return true;
}

// The form of a row word's reading that an adjective of the phrase next to
// it shares in case and number ("świętego miasta": the genitive singular,
// not the plural of "miasta"); the first form when none does.
const CMorphForm* FormAgreeingWithNeighbour(const CSyntForm* reading, const CPhraseRow& row, int first, int end,
                                            int at) {
    const std::vector<CMorphForm*>& forms = reading->GetMorphForms();
    if (forms.size() < 2 || !forms.front() || !forms.front()->GetValue(ID_CASE))
        return forms.empty() ? nullptr : forms.front();
    for (const int k : {at - 1, at + 1}) {
        if (k < first || k >= end || !row[static_cast<size_t>(k)])
            continue;
        for (const CSyntForm* other : row[static_cast<size_t>(k)]->GetSyntForms()) {
            if (!other || !IsCategoryA(other->GetCategory(), ID_ADJ))
                continue;
            for (const CMorphForm* form : forms)
                for (const CMorphForm* neighbour : other->GetMorphForms())
                    if (form && neighbour && form->GetValue(ID_CASE) == neighbour->GetValue(ID_CASE) &&
                        form->GetValue(ID_NUMBER) == neighbour->GetValue(ID_NUMBER))
                        return form;
        }
    }
    return forms.front();
}

// Removes one reading from a node; a current reading that goes is replaced
// by the first one left.
void DeleteReading(CParseTree* node, size_t index) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    CSyntForm* reading = readings[index];
    const bool wasCurrent = node->GetSyntForm() == reading;
    readings.erase(readings.begin() + static_cast<long>(index));
    if (wasCurrent)
        node->SetSyntForm(readings.empty() ? nullptr : readings.front());
    delete reading;
}

void EnsureCurrentForm(CParseTree* node) {
    CSyntForm* current = node->GetSyntForm();
    if (current && current->GetMorphForms().empty())
        current->GetMorphForms().push_back(new CMorphForm);
}

// The stored texts a phrase starting with the word can be: the word itself
// and the texts that go on from it after a blank ("the" and "the white
// house", not "theatre"). Both are runs of the sorted list.
struct TextCandidates {
    size_t exactBegin = 0, exactEnd = 0;  // texts equal to the word
    size_t moreBegin = 0, moreEnd = 0;    // texts of the word, a blank and more
    size_t longest = 0;                   // the longest text of the second run
};

// The candidates of words, kept per word while the database's index version
// and the list stand (every change of the list gives the index a new
// version). Most words begin no stored text: a word whose hash has no bit
// among those of the texts and of their beginnings up to each blank is turned away
// before any look-up.
struct TextMemo {
    static constexpr size_t kBits = size_t{1} << 15;
    // The word's hash, with its first byte as given.
    static size_t Bit(char first, const char* s, size_t length) {
        uint32_t h = 2166136261u;
        h = (h ^ static_cast<unsigned char>(first)) * 16777619u;
        for (size_t i = 1; i < length; ++i)
            h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
        return (h ^ (h >> 15)) & (kBits - 1);
    }
    bool MayBegin(char first, const char* s, size_t length) const {
        if (length == 0)
            return false;
        const size_t bit = Bit(first, s, length);
        return ((bits[bit / 64] >> (bit % 64)) & 1) != 0;
    }
    bool Stands(const CPhraseDatabase& d, const std::vector<CString>& l) const {
        return database == &d && version == d.GetIndexVersion() && list == l.data() && size == l.size();
    }
    void Make(const CPhraseDatabase& d, const std::vector<CString>& l);

    static constexpr size_t kMostWords = 16384;
    const CPhraseDatabase* database = nullptr;
    unsigned long version = 0;
    const void* list = nullptr;
    size_t size = 0;
    std::array<uint64_t, kBits / 64> bits{};
    std::unordered_map<std::string, TextCandidates> found;
};

void TextMemo::Make(const CPhraseDatabase& d, const std::vector<CString>& l) {
    database = &d;
    version = d.GetIndexVersion();
    list = l.data();
    size = l.size();
    found.clear();
    bits.fill(0);
    for (const CString& text : l) {
        const std::string& t = text.str();
        for (size_t k = 1; k <= t.size(); ++k)
            if (k == t.size() || t[k] == ' ') {
                const size_t bit = Bit(t[0], t.data(), k);
                bits[bit / 64] |= uint64_t{1} << (bit % 64);
            }
    }
}

inline TextMemo& TextMemoOf(const CPhraseDatabase& database, const std::vector<CString>& list) {
    thread_local TextMemo memo [[gnu::tls_model("initial-exec")]];
    if (!memo.Stands(database, list))
        memo.Make(database, list);
    return memo;
}

// The candidates of a word, null for none.
const TextCandidates* TextCandidatesOf(const CPhraseDatabase& database, const std::vector<CString>& list,
                                       const CString& word) {
    TextMemo& memo = TextMemoOf(database, list);
    const std::string& w = word.str();
    if (w.empty() || !memo.MayBegin(w[0], w.data(), w.size()))
        return nullptr;
    if (const auto it = memo.found.find(w); it != memo.found.end())
        return &it->second;
    TextCandidates c;
    const size_t from = static_cast<size_t>(std::lower_bound(list.begin(), list.end(), word) - list.begin());
    size_t i = from;
    c.exactBegin = i;
    while (i < list.size() && list[i].str() == w)
        ++i;
    c.exactEnd = i;
    // The texts with the word as their prefix follow; those with a blank
    // after it are one run among them.
    for (; i < list.size(); ++i) {
        const std::string& t = list[i].str();
        if (t.compare(0, w.size(), w) != 0)
            break;
        if (t.size() > w.size() && t[w.size()] == ' ') {
            if (c.moreBegin == c.moreEnd)
                c.moreBegin = i;
            c.moreEnd = i + 1;
            c.longest = std::max(c.longest, t.size());
        } else if (c.moreBegin != c.moreEnd) {
            break;
        }
    }
    if (memo.found.size() >= TextMemo::kMostWords)
        memo.found.clear();
    return &memo.found.emplace(w, c).first->second;
}

// The letter in the other case (itself when it has none), from a table made
// once from the engine's letter functions.
char FlippedCase(char c) {
    static const auto table = [] {
        std::array<char, 256> flipped{};
        for (int i = 0; i < 256; ++i) {
            const char ch = static_cast<char>(i);
            flipped[static_cast<size_t>(i)] = IsUpperChar(ch) ? ToLowerChar(ch) : IsLowerChar(ch) ? ToUpperChar(ch) : ch;
        }
        return flipped;
    }();
    return table[static_cast<unsigned char>(c)];
}

// The words of index entry i where the database keeps them, the range
// GetEntryWords copies out: most entries of a key word are turned away by
// their kind or their words, and need no copy.
std::pair<const int*, const int*> EntryWordRange(const CPhraseDatabase& database, int i) {
    const int count = database.GetPhraseCount();
    const std::vector<int>& list = database.GetWordList();
    if (i < 0 || i >= count)
        return {nullptr, nullptr};
    const std::vector<CPhraseIndexEntry>& index = database.GetIndex();
    const size_t size = list.size();
    size_t first = static_cast<size_t>(std::max(0, index[static_cast<size_t>(i)].wordOffset));
    size_t last = i + 1 < count ? static_cast<size_t>(std::max(0, index[static_cast<size_t>(i) + 1].wordOffset)) : size;
    first = std::min(first, size);
    last = std::min(last, size);
    if (last <= first)
        return {nullptr, nullptr};
    return {list.data() + first, list.data() + last};
}

int SourceLanguageId() {
    CLanguageModule* source = GetSourceLanguageModule();
    return source ? source->GetLanguageId() : 0;
}

// A modal verb ("will", "'ll", "can"), after which a formula said as a whole
// is the clause's verb phrase.
bool IsModalWord(CParseTree* node) {
    if (!node) return false;
    CString text = node->GetOwnText();
    text.MakeLower();
    for (const char* modal : {"will", "'ll", "shall", "would", "'d", "can", "could", "may", "might", "must", "should"})
        if (text == modal) return true;
    return false;
}

// A word that opens an English question ("how", "what").
bool OpensQuestion(CParseTree* leaf) {
    if (!leaf) return false;
    CString text = leaf->GetOwnText();
    text.MakeLower();
    for (const char* word : {"how", "what", "where", "who", "when", "why", "which"})
        if (text == word) return true;
    return false;
}

bool HasReadingOf(CParseTree* node, int category) {
    if (!node) return false;
    for (const CSyntForm* reading : node->GetSyntForms())
        if (reading && IsCategoryA(reading->GetCategory(), category)) return true;
    return false;
}

// A personal pronoun that can be an object ("it", "him", "them").
bool IsObjectPronoun(CParseTree* node) {
    if (!node) return false;
    for (const CSyntForm* reading : node->GetSyntForms())
        if (reading && IsCategoryA(reading->GetCategory(), ID_PER_PRON) && AnyFormHas(reading, ID_CASE, ID_F_ACC))
            return true;
    return false;
}

}  // namespace

// Where the index entries of each key word begin, found once per word while
// the database stays loaded: the rows are searched for the same readings
// sentence after sentence, pass after pass.
int CPhraseMatcher::FirstEntryOf(const CPhraseDatabase& database, int keyWord) {
    // The answers, in an open-addressing table by key word, kept while the
    // index stands (its version) and the category ids do.
    struct Slot {
        int key;
        int first;
        bool used;
    };
    struct Starts {
        unsigned long epoch = 0;
        const CPhraseDatabase* database = nullptr;
        unsigned long version = 0;
        std::vector<Slot> slots;
        size_t used = 0;
    };
    static constexpr size_t kInitialSlots = 4096;
    static constexpr size_t kMostSlots = size_t{1} << 20;
    thread_local Starts memo [[gnu::tls_model("initial-exec")]];
    if (memo.epoch != GetCategoryEpoch() || memo.database != &database ||
        memo.version != database.GetIndexVersion() || memo.slots.empty()) {
        memo.epoch = GetCategoryEpoch();
        memo.database = &database;
        memo.version = database.GetIndexVersion();
        memo.slots.assign(kInitialSlots, Slot{0, 0, false});
        memo.used = 0;
    }
    auto find = [](std::vector<Slot>& slots, int key) -> Slot& {
        const size_t mask = slots.size() - 1;
        size_t i = (static_cast<uint32_t>(key) * 0x9E3779B1u) & mask;
        while (slots[i].used && slots[i].key != key)
            i = (i + 1) & mask;
        return slots[i];
    };
    if (Slot& slot = find(memo.slots, keyWord); slot.used)
        return slot.first;
    const int first = database.LowerBoundEntry(keyWord, 0);
    if (2 * (memo.used + 1) > memo.slots.size()) {
        if (memo.slots.size() >= kMostSlots) {
            memo.slots.assign(kInitialSlots, Slot{0, 0, false});
            memo.used = 0;
        } else {
            std::vector<Slot> larger(memo.slots.size() * 2, Slot{0, 0, false});
            for (const Slot& old : memo.slots)
                if (old.used)
                    find(larger, old.key) = old;
            memo.slots.swap(larger);
        }
    }
    find(memo.slots, keyWord) = Slot{keyWord, first, true};
    ++memo.used;
    return first;
}

CPhraseDatabase* CPhraseMatcher::GetSourcePhraseDatabase() {
    CLanguageModule* source = GetSourceLanguageModule();
    return source ? source->GetPhrasesDatabase() : nullptr;
}

int CPhraseMatcher::GetPhraseLexemeId(int number) { return SourceLanguageId() | kSubKindPhrase | GetIdIndex(number); }

bool CPhraseMatcher::IsTranslatable(int number) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    return dictionary && dictionary->GetTranslationCount(static_cast<DWORD>(GetPhraseLexemeId(number)), kGeneralCategory) > 0;
}

CReadingIds CPhraseMatcher::GetReadingIds(const CPhraseRow& row, bool phraseRule) {
    CReadingIds ids;
    FillReadingIds(row, phraseRule, ids);
    return ids;
}

void SizeReadingIds(CReadingIds& ids, size_t n) {
    // The lists of a shorter row wait in a pool for a longer one.
    thread_local CReadingIds spare [[gnu::tls_model("initial-exec")]];
    while (ids.size() > n) {
        spare.push_back(std::move(ids.back()));
        ids.pop_back();
    }
    while (ids.size() < n) {
        if (spare.empty()) {
            ids.emplace_back();
        } else {
            ids.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }
}

void CPhraseMatcher::FillReadingIds(const CPhraseRow& row, bool phraseRule, CReadingIds& ids) {
    SizeReadingIds(ids, row.size());
    for (size_t k = 0; k < row.size(); ++k) {
        CParseTree* node = row[k];
        std::vector<int>& word = ids[k];
        word.clear();
        if (!node || (phraseRule && node->FindProperty(ID_PHRASE_TREE))) {
            word.push_back(0);
        } else {
            for (const CSyntForm* reading : node->GetSyntForms())
                if (reading)
                    word.push_back(reading->GetLexemeId());
        }
    }
}

// ---- finding ------------------------------------------------------------------

std::vector<CPhraseMatch> CPhraseMatcher::FindKeyedPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable,
                                                             int kindNibble) {
    std::vector<CPhraseMatch> matches;
    const int size = static_cast<int>(ids.size());
    if (a < 0 || a >= size)
        return matches;
    const std::vector<CPhraseIndexEntry>& index = m_database.GetIndex();
    for (int r : ids[static_cast<size_t>(a)]) {
        if (r == 0)
            continue;
        for (int i = FirstEntryOf(m_database, r); i >= 0 && i < static_cast<int>(index.size()) &&
                                                         index[static_cast<size_t>(i)].keyWord == r;
             ++i) {
            const CPhraseIndexEntry& entry = index[static_cast<size_t>(i)];
            const int kind = entry.kind & 0xFF;
            const bool isV = kindNibble == kPhraseKindV;
            if (isV ? (kind < 0x70 || kind > 0x7F) : (kind & kPhraseKindMask) != kindNibble)
                continue;
            const auto [wordsBegin, wordsEnd] = EntryWordRange(m_database, i);
            int start = -1;
            if (!isV) {
                // Every word of the phrase must stand in its place around a.
                const int count = static_cast<int>(wordsEnd - wordsBegin);
                start = a - entry.keyPosition;
                if (count == 0 || start < 0 || start + count - 1 >= size)
                    continue;
                bool all = true;
                for (int k = 0; k < count && all; ++k) {
                    const int w = wordsBegin[k];
                    all = w != 0 && Contains(ids[static_cast<size_t>(start + k)], w);
                }
                if (!all)
                    continue;
            }
            if (requireTranslatable && !IsTranslatable(i + 1))
                continue;
            CPhraseMatch& match = matches.emplace_back();
            match.m_number = i + 1;
            match.m_words.assign(wordsBegin, wordsEnd);
            match.m_kind = kind;
            match.m_start = start;
        }
    }
    return matches;
}

std::vector<CPhraseMatch> CPhraseMatcher::FindKindCPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable) {
    return FindKeyedPhrasesAt(ids, a, requireTranslatable, kPhraseKindC);
}

std::vector<CPhraseMatch> CPhraseMatcher::FindKindRPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable) {
    return FindKeyedPhrasesAt(ids, a, requireTranslatable, kPhraseKindR);
}

std::vector<CPhraseMatch> CPhraseMatcher::FindKindVPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable) {
    return FindKeyedPhrasesAt(ids, a, requireTranslatable, kPhraseKindV);
}

namespace {
CUserPhraseFinder g_userPhraseFinder = nullptr;
}  // namespace

void SetUserPhraseFinder(CUserPhraseFinder finder) { g_userPhraseFinder = finder; }
CUserPhraseFinder GetUserPhraseFinder() { return g_userPhraseFinder; }

std::vector<CPhraseMatch> CPhraseMatcher::FindTextPhrasesAt(const std::vector<CString>& texts, int a,
                                                            bool requireTranslatable) {
    std::vector<CPhraseMatch> matches;
    const int size = static_cast<int>(texts.size());
    if (a < 0 || a >= size || texts[static_cast<size_t>(a)].IsEmpty())
        return matches;
    const CString& first = texts[static_cast<size_t>(a)];
    const std::vector<CString>& list = m_database.GetTextList().GetTexts();
    const std::vector<CPhraseIndexEntry>& index = m_database.GetIndex();
    const TextCandidates* found = TextCandidatesOf(m_database, list, first);
    const TextCandidates& c = found ? *found : TextCandidates{};
    auto add = [&](size_t position, size_t words) {
        CPhraseMatch match;
        match.m_number = static_cast<int>(position) + 1;
        match.m_kind = position < index.size() ? (index[position].kind & 0xFF) : 0;
        match.m_start = a;
        match.m_words.assign(words, 0);
        if (requireTranslatable && !IsTranslatable(match.m_number))
            return;
        matches.push_back(std::move(match));
    };
    // The word alone is a phrase whatever follows it.
    const std::string& own = first.str();
    for (size_t position = c.exactBegin; position < c.exactEnd; ++position)
        add(position, static_cast<size_t>(std::count(own.begin(), own.end(), ' ')) + 1);
    if (c.moreBegin != c.moreEnd) {
        // The words from a on, joined by blanks, as far as the longest
        // candidate and the byte after it reach.
        thread_local std::string rest [[gnu::tls_model("initial-exec")]];
        rest = first.str();
        for (int i = a + 1; i < size && rest.size() <= c.longest; ++i) {
            rest += ' ';
            rest += texts[static_cast<size_t>(i)].str();
        }
        for (size_t position = c.moreBegin; position < c.moreEnd; ++position) {
            const std::string& t = list[position].str();
            if (rest.compare(0, t.size(), t) != 0 || (rest.size() > t.size() && rest[t.size()] != ' '))
                continue;
            add(position, static_cast<size_t>(std::count(t.begin(), t.end(), ' ')) + 1);
        }
    }

    if (CUserPhraseFinder finder = GetUserPhraseFinder()) {
        finder(texts, a, SourceLanguageId(), matches);
    } else if (g_UserDictionariesOn) {
        CUserDictionaryManager& dictionaries = GetUserDataManager()->GetDictionaries();
        CString joined = first;
        for (int e = a + 1; e < size; ++e) {
            joined += " ";
            joined += texts[static_cast<size_t>(e)];
            CUserDictSourceInfo record;
            if (!dictionaries.FindSource(joined, SourceLanguageId(), &record))
                continue;
            CPhraseMatch match;
            match.m_number = record.m_index;
            match.m_kind = kPhraseKindUserDictionary;
            match.m_start = a;
            match.m_words.assign(static_cast<size_t>(e - a + 1), 0);
            match.m_text = record.m_source;
            match.m_partOfSpeech = record.m_partOfSpeech;
            matches.push_back(std::move(match));
        }
    }
    return matches;
}

template <class Finder>
std::vector<CPhraseMatch> CPhraseMatcher::CollectLongestFirst(int size, bool multiWordOnly, Finder finder) {
    std::vector<CPhraseMatch> all;
    for (int a = 0; a < size; ++a)
        for (CPhraseMatch& match : finder(a))
            if (!multiWordOnly || match.GetWordCount() > 1)
                all.push_back(std::move(match));
    // Longer matches first; of equal length, the one found first.
    std::stable_sort(all.begin(), all.end(), [](const CPhraseMatch& a, const CPhraseMatch& b) {
        return a.GetWordCount() > b.GetWordCount();
    });
    return all;
}

std::vector<CString> CPhraseMatcher::GetRowTexts(const CPhraseRow& row) const {
    std::vector<CString> texts;
    texts.reserve(row.size());
    for (CParseTree* node : row) {
        if (!node || node->FindProperty(ID_PHRASE_TREE)) {
            texts.emplace_back();
            continue;
        }
        CString text = node->GetText();
        if (node->FindProperty(ID_MARKED_CAPITALIZATION) || node->FindProperty(ID_ALL_CAPITALIZED))
            for (int i = 0; i < text.GetLength(); ++i)
                text.SetAt(i, static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
        texts.push_back(text);
    }
    return texts;
}

// ---- the word test ---------------------------------------------------------------

bool CPhraseMatcher::AttributeAgrees(const CSyntForm* p, const CSyntForm* q, int attribute) {
    if (!p || !q || p->GetMorphForms().empty())
        return false;
    for (const CMorphForm* fp : p->GetMorphForms()) {
        const int value = fp ? fp->GetValue(attribute) : 0;
        if (value == 0)
            return true;
        for (const CMorphForm* fq : q->GetMorphForms()) {
            const int other = fq ? fq->GetValue(attribute) : 0;
            if (other == 0 || other == value)
                return true;
        }
    }
    return false;
}

bool CPhraseMatcher::VerbFormsAgree(const CSyntForm* p, const CSyntForm* q) {
    if (!p || !q)
        return false;
    for (const CMorphForm* fp : p->GetMorphForms()) {
        if (!fp)
            continue;
        const int verbForm = fp->GetValue(ID_VB_FORM);
        for (const CMorphForm* fq : q->GetMorphForms()) {
            if (!fq || fq->GetValue(ID_VB_FORM) != verbForm)
                continue;
            if (verbForm != ID_F_BASE_FORM)
                return true;
            bool same = true;
            for (int key : {ID_PERSON, ID_NUMBER, ID_TENSE}) {
                const int value = fp->GetValue(key);
                if (value != 0 && fq->GetValue(key) != value)
                    same = false;
            }
            if (same)
                return true;
        }
    }
    return false;
}

bool CPhraseMatcher::TokenMatchesWord(CParseTree* node, CParseTree* word, bool currentOnly) {
    if (!word || !node)
        return false;
    std::vector<const CSyntForm*> taken;
    if (currentOnly && word->GetSyntForm())
        taken.push_back(word->GetSyntForm());
    else
        taken.assign(word->GetSyntForms().begin(), word->GetSyntForms().end());
    for (const CSyntForm* p : taken) {
        if (!p)
            continue;
        for (const CSyntForm* q : node->GetSyntForms()) {
            if (!q || q->GetLexemeId() != p->GetLexemeId())
                continue;
            bool agree = true;
            if (IsCategoryA(p->GetCategory(), ID_VERB) && !AnyFormHas(p, ID_VB_FORM, ID_F_INF_FORM))
                agree = VerbFormsAgree(p, q);
            else if (IsCategoryA(p->GetCategory(), ID_NOUN) && AnyFormHas(p, ID_NUMBER, ID_F_PLURAL) &&
                     !AnyFormHas(p, ID_NUMBER, ID_F_SING))
                agree = AttributeAgrees(p, q, ID_NUMBER);
            else if (IsCategoryA(p->GetCategory(), ID_ADJ) || IsCategoryA(p->GetCategory(), ID_ADV))
                agree = AttributeAgrees(p, q, ID_GRADE);
            if (agree && IsCategoryA(p->GetCategory(), ID_NOUN))
                agree = LockedCaseAgrees(p, q);
            if (agree)
                return true;
        }
    }
    return false;
}

// ---- features of an inserted tree ---------------------------------------------------

void CPhraseMatcher::PropagateFormsUp(CParseTree* node) {
    while (node && node->GetSyntForm() && node->FindProperty(ID_PHRASE_TREE)) {
        CParseTree* parent = node->GetParent();
        if (!parent || !parent->FindProperty(ID_PHRASE_TREE) || node->GetSyntRole() != ID_PRED)
            return;
        CSyntForm* target = parent->GetSyntForm();
        if (!target)
            return;
        std::vector<CMorphForm*>& forms = target->GetMorphForms();
        for (CMorphForm* form : forms)
            delete form;
        forms.clear();
        for (const CMorphForm* form : node->GetSyntForm()->GetMorphForms())
            if (form)
                forms.push_back(new CMorphForm(*form));
        node = parent;
    }
}

void CPhraseMatcher::CopyTokenFeatures(CParseTree* tree, const CPhraseRow& row, int first, int end) {
    if (!tree || row.empty() || first < 0 || first >= end || end > static_cast<int>(row.size()))
        return;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (int i = first; i < end; ++i) {
        CParseTree* node = row[static_cast<size_t>(i)];
        if (!node)
            continue;
        for (CParseTree* leaf : leaves) {
            for (const CSyntForm* reading : node->GetSyntForms()) {
                if (!reading || reading->GetLexemeId() != leaf->GetLexemeId())
                    continue;
                const CMorphForm* agreed = FormAgreeingWithNeighbour(reading, row, first, end, i);
                if (agreed) {
                    const CMorphForm& form = *agreed;
                    for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER, ID_TENSE, ID_CASE, ID_VB_FORM})
                        if (leaf->GetSyntForm() && !(leaf->GetMorphValueRaw(key) & kLockMark))
                            leaf->SetMorphValue(key, form.GetValue(key));
                }
                PropagateFormsUp(leaf);
                break;
            }
        }
    }
}

// ---- the stages -----------------------------------------------------------------------

void CPhraseMatcher::ReplaceNodes(CPhraseRow& row, int start, int count, CParseTree* node) {
    for (int k = 0; k < count; ++k)
        delete row[static_cast<size_t>(start + k)];
    row.erase(row.begin() + start, row.begin() + start + count);
    if (node)
        row.insert(row.begin() + start, node);
}

bool CPhraseMatcher::PrunePass(CPhraseRow& row) {
    if (row.empty())
        return false;
    // The lists kept from row to row (nothing here calls back into a pass).
    thread_local CReadingIds ids [[gnu::tls_model("initial-exec")]];
    FillReadingIds(row, true, ids);
    const int size = static_cast<int>(row.size());
    for (const CPhraseMatch& match :
         CollectLongestFirst(size, true, [&](int a) { return FindKindRPhrasesAt(ids, a, false); })) {
        bool removed = false;
        for (int j = 0; j < match.GetWordCount(); ++j) {
            CParseTree* node = row[static_cast<size_t>(match.m_start + j)];
            std::vector<CSyntForm*>& readings = node->GetSyntForms();
            for (size_t r = readings.size(); r-- > 0;)
                if (readings[r] && readings[r]->GetLexemeId() != match.m_words[static_cast<size_t>(j)]) {
                    DeleteReading(node, r);
                    removed = true;
                }
        }
        if (removed)
            return true;
    }
    return false;
}

bool CPhraseMatcher::MergePass(CPhraseRow& row) {
    if (row.empty())
        return false;
    std::vector<CString> texts = GetRowTexts(row);
    const int size = static_cast<int>(row.size());
    // Without user dictionaries, a word that in neither case can begin a
    // stored text finds nothing; a row of such words merges nothing.
    const bool storedOnly = GetUserPhraseFinder() == nullptr && !g_UserDictionariesOn;
    const TextMemo& memo = TextMemoOf(m_database, m_database.GetTextList().GetTexts());
    auto mayBegin = [&memo](const CString& text) {
        if (text.IsEmpty())
            return false;
        const std::string& t = text.str();
        if (memo.MayBegin(t[0], t.data(), t.size()))
            return true;
        const char flipped = FlippedCase(t[0]);
        return flipped != t[0] && memo.MayBegin(flipped, t.data(), t.size());
    };
    if (storedOnly && std::none_of(texts.begin(), texts.end(), mayBegin))
        return false;
    auto finder = [&](int a) {
        if (storedOnly && !mayBegin(texts[static_cast<size_t>(a)]))
            return std::vector<CPhraseMatch>{};
        std::vector<CPhraseMatch> found = FindTextPhrasesAt(texts, a, true);
        CString& text = texts[static_cast<size_t>(a)];
        if (found.empty() && !text.IsEmpty()) {
            // Once more with the first letter's case flipped.
            const char c = text[0];
            const char flipped = FlippedCase(c);
            if (flipped != c) {
                text.SetAt(0, flipped);
                found = FindTextPhrasesAt(texts, a, true);
                text.SetAt(0, c);
            }
        }
        return found;
    };
    const std::vector<CPhraseMatch> matches = CollectLongestFirst(size, false, finder);
    // The longest match that can be used: one whose phrase has no
    // translation leaves the shorter ones (elsewhere in the row, or inside
    // it) to be tried.
    const CPhraseMatch* chosen = nullptr;
    for (const CPhraseMatch& match : matches)
        if (match.GetWordCount() >= 1 &&
            ((match.m_kind & kPhraseKindMask) == kPhraseKindUserDictionary || IsTranslatable(match.m_number))) {
            chosen = &match;
            break;
        }
    if (!chosen || chosen->m_start < 0 || chosen->m_start + chosen->GetWordCount() > size)
        return false;

    if ((chosen->m_kind & kPhraseKindMask) == kPhraseKindUserDictionary) {
        CParseTree* node = row[static_cast<size_t>(chosen->m_start)];
        EnsureCurrentForm(node);
        node->SetText(chosen->m_text);
        for (CSyntForm* reading : node->GetSyntForms())
            if (reading)
                reading->SetLexemeId(0);
        node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PHRASE, chosen->m_number));
        node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, chosen->m_partOfSpeech));
        CLanguageModule* source = GetSourceLanguageModule();
        if (chosen->m_partOfSpeech != -1 && !node->GetSyntForms().empty() && node->GetSyntForms().front() && source)
            node->GetSyntForms().front()->SetCategory(source->GetWordClassCategory(chosen->m_partOfSpeech));
        CPhraseDatabase::MarkPhraseTree(node, 0);
        const int start = chosen->m_start;
        const int rest = chosen->GetWordCount() - 1;
        for (int k = 1; k <= rest; ++k)
            delete row[static_cast<size_t>(start + k)];
        row.erase(row.begin() + start + 1, row.begin() + start + 1 + rest);
        return true;
    }

    if (!IsTranslatable(chosen->m_number))
        return false;
    CParseTree* tree = nullptr;
    try {
        tree = m_database.GetPhraseTree(chosen->m_number);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    if (!tree)
        return false;
    tree->GetSyntRoles().clear();
    EnsureCurrentForm(tree);
    CPhraseDatabase::MarkPhraseTree(tree, GetPhraseLexemeId(chosen->m_number));
    ReplaceNodes(row, chosen->m_start, chosen->GetWordCount(), tree);
    return true;
}

bool CPhraseMatcher::InsertPass(CPhraseRow& row) {
    if (row.empty())
        return false;
    thread_local CReadingIds ids [[gnu::tls_model("initial-exec")]];
    FillReadingIds(row, true, ids);
    const int size = static_cast<int>(row.size());
    const std::vector<CPhraseMatch> matches =
        CollectLongestFirst(size, true, [&](int a) { return FindKindCPhrasesAt(ids, a, true); });
    // Longest first; a match that cannot be used (no translation, or a word
    // that fails the word test) leaves the shorter ones to be tried.
    for (const CPhraseMatch& match : matches) {
        if (!IsTranslatable(match.m_number))
            continue;
        CParseTree* tree = nullptr;
        try {
            tree = m_database.GetPhraseTree(match.m_number);
        } catch (CException* e) {
            e->Delete();
            return false;
        }
        if (!tree)
            return false;
        std::vector<CParseTree*> leaves;
        tree->CollectLeaves(leaves);
        bool fits = static_cast<int>(leaves.size()) <= size - match.m_start;
        // A name of several words needs its capitals; in a sentence written
        // in capitals one word of it with its capital is enough ("W NOWYM
        // JORKU": nowym Jorku). (The capital of the sentence's first word
        // counts only on a word that is a name.)
        bool capitalWritten = false;
        for (size_t k = 0; m_sentenceInCapitals && fits && k < leaves.size(); ++k) {
            const size_t at = static_cast<size_t>(match.m_start) + k;
            CParseTree* node = row[at];
            if (BeginsWithUpper(leaves[k]->GetText()) && BeginsWithUpper(node->GetText()) &&
                (at > 0 || HasNameReading(node)))
                capitalWritten = true;
        }
        for (size_t k = 0; fits && k < leaves.size(); ++k) {
            CParseTree* node = row[static_cast<size_t>(match.m_start) + k];
            if (BeginsWithUpper(leaves[k]->GetText()) && !BeginsWithUpper(node->GetText()) &&
                (!capitalWritten || !IsLowerChar(node->GetText()[0])))
                fits = false;
            else if (!TokenMatchesWord(node, leaves[k], true))
                fits = false;
        }
        // An English formula said as a whole (a clause: "how are you doing")
        // is none before an object pronoun ("How are you doing it?" asks
        // about a deed) or after a modal ("I'll see you tomorrow" says what
        // will be). (A Polish "nie" is also a pronoun form.)
        const size_t after = static_cast<size_t>(match.m_start) + leaves.size();
        if (fits && tree->GetCategory() == ID_SNT && SourceLanguageId() == kEnglishLanguageId &&
            ((after < row.size() && IsObjectPronoun(row[after])) ||
             (match.m_start > 0 && IsModalWord(row[static_cast<size_t>(match.m_start) - 1]))))
            fits = false;
        // A question formula ("how are you", "what is your name") is one
        // before the sentence's end, a comma, an adverb or a conjunction ("How
        // are you, Anna?", "How are you doing today?", "What is your name and
        // address?"); before anything else its words ask something of their
        // own ("How are you feeling?").
        if (fits && tree->GetCategory() == ID_SNT && SourceLanguageId() == kEnglishLanguageId &&
            OpensQuestion(leaves.front()) && after < row.size() && !HasReadingOf(row[after], ID_DELIM) &&
            !HasReadingOf(row[after], ID_ADV) && !HasReadingOf(row[after], ID_CONJ))
            fits = false;
        if (!fits) {
            delete tree;
            continue;
        }
        tree->GetSyntRoles().clear();
        if (tree->GetCategory() == ID_SNT) {
            bool hasSubject = false;
            for (const CParseTree* child : tree->GetChildren())
                if (child && child->GetCategory() == ID_NP && child->HasSyntRole(ID_SUBJ))
                    hasSubject = true;
            if (!hasSubject)
                tree->SetCategory(ID_NP);
        }
        CPhraseDatabase::MarkPhraseTree(tree, GetPhraseLexemeId(match.m_number));
        CopyTokenFeatures(tree, row, match.m_start, match.m_start + match.GetWordCount());
        ReplaceNodes(row, match.m_start, match.GetWordCount(), tree);
        return true;
    }
    return false;
}

int CPhraseMatcher::PruneReadings(CPhraseRow& row) {
    int passes = 0;
    while (PrunePass(row))
        ++passes;
    return passes;
}

int CPhraseMatcher::MergePhraseTokens(CPhraseRow& row) {
    if (!g_PhrasesOn || !(g_PhrasesLevel & 1))
        return 0;
    int passes = 0;
    while (MergePass(row))
        ++passes;
    return passes;
}

int CPhraseMatcher::InsertPhraseTrees(CPhraseRow& row) {
    if (!g_PhrasesOn || !(g_PhrasesLevel & 2))
        return 0;
    int passes = 0;
    while (InsertPass(row))
        ++passes;
    return passes;
}

std::vector<CPhraseMatch> CPhraseMatcher::MatchPhrases(const CPhraseRow& leaves, bool requireTranslatable) {
    thread_local CReadingIds ids [[gnu::tls_model("initial-exec")]];
    FillReadingIds(leaves, false, ids);
    std::vector<CPhraseMatch> matches;
    for (int a = 0; a < static_cast<int>(ids.size()); ++a)
        for (CPhraseMatch& match : FindKindVPhrasesAt(ids, a, requireTranslatable))
            if (match.GetWordCount() > 1)
                matches.push_back(std::move(match));
    for (size_t i = 0; i < matches.size(); ++i)
        for (size_t l = i + 1; l < matches.size(); ++l)
            if (matches[i].GetWordCount() < matches[l].GetWordCount())
                std::swap(matches[i], matches[l]);
    return matches;
}
