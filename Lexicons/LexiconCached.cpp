// CCachedLexicon: entry splitting, flexion sets, the lemma cache and the load
// shared by the language lexicons.
#include "LexiconCached.h"

#include "ByteIo.h"

#include "EngineOptions.h"
#include "Path.h"
#include "Transducer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Large enough for any transducer result (the lookup buffer is 256 bytes) and
// for several joined ones.
constexpr int kWordBufferSize = 1024;

// Shifting a 32-bit value by 32 is undefined in C++, so full width is a case of its own.
// LowMask(5) is 31.
unsigned LowMask(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}


} // namespace

// The rest mask covers what the two fields leave of 32 bits: with 5 and 9 bits it is 0xFFFFFFFF >>
// 14, or 18 one bits. When the fields fill the whole word it is 0, which also avoids a shift by
// 32.
CCachedLexicon::CCachedLexicon(int entryWidth, int formCodeDigits, int formCodeBits, int lexemeDigits, int classBits,
                               int patternBits)
    : CTransducerLexicon(entryWidth, formCodeDigits, formCodeBits, lexemeDigits),
      m_classBits(classBits),
      m_classMask(LowMask(classBits)),
      m_patternBits(patternBits),
      m_patternMask(LowMask(patternBits)),
      m_restMask(classBits + patternBits >= 32 ? 0u : 0xFFFFFFFFu >> (classBits + patternBits))
{
}

// The transducers owned here are deleted before the base destructor runs, so that destructor must
// not use the pointers it was given.
CCachedLexicon::~CCachedLexicon() = default;

// Entry i of both lists belongs to the same reading. Code 0x5003 gives lexeme 5 and form code 3.
// reserveCount only sizes the lists beforehand and does not limit the readings.
int CCachedLexicon::LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& formCodes,
                               int reserveCount)
{
    lexemes.clear();
    formCodes.clear();
    if (reserveCount > 0) {
        lexemes.reserve(static_cast<size_t>(reserveCount));
        formCodes.reserve(static_cast<size_t>(reserveCount));
    }
    // The shared list saves an allocation per word, but it means that two threads must not look up
    // words in one lexicon at the same time.
    std::vector<int>& codes = m_wordCodes;
    const int count = GetWordCodes(word, codes);
    for (int code : codes) {
        // Unsigned, so that a code with the top bit set shifts in zeros instead of copies of the
        // sign.
        const unsigned u = static_cast<unsigned>(code);
        lexemes.push_back(static_cast<int>(u >> m_codeShift));
        formCodes.push_back(static_cast<int>(u & m_codeMask));
    }
    return count;
}

// Goes through the virtual GetMorphInfoEx, so a subclass that splits entries differently there
// changes this result and the lemma search too.
int CCachedLexicon::GetMorphInfo(int lexemeId, int& inflectionPattern, int& wordClass)
{
    int remaining = 0;
    GetMorphInfoEx(lexemeId, inflectionPattern, wordClass, remaining);
    return inflectionPattern;
}

// Class bits lie lowest, then the pattern, then the rest. With 5 and 9 bits, entry 32995 gives
// class 3, pattern 7 (32995 >> 5 is 1031, and 1031 & 511 is 7) and rest 2 (32995 >> 14).
int CCachedLexicon::GetMorphInfoEx(int lexemeId, int& inflectionPattern, int& wordClass, int& remainingBits)
{
    int entry = 0;
    GetEntryCode(lexemeId, entry);
    const unsigned u = static_cast<unsigned>(entry);
    wordClass = static_cast<int>(u & m_classMask);
    inflectionPattern = static_cast<int>((u >> m_classBits) & m_patternMask);
    const int restShift = m_classBits + m_patternBits;
    remainingBits = restShift >= 32 ? 0 : static_cast<int>((u >> restShift) & m_restMask);
    return remainingBits;
}

int CCachedLexicon::GetFlexionSet(int wordClass, std::vector<int>& formCodes)
{
    formCodes.clear();
    if (wordClass < 0 || wordClass >= static_cast<int>(m_flexionSets.size()))
        return 0;
    // The copy is sorted and not the stored set, because GetLemmaIndexStamp hashes the sets in
    // their stored order.
    formCodes = m_flexionSets[static_cast<size_t>(wordClass)];
    std::sort(formCodes.begin(), formCodes.end());
    return static_cast<int>(m_flexionSets.size());
}

// Asks the lemma index first, then the cache, then walks the transducer. A lemma too long for the
// buffer is cut and still closed with a NUL: size 4 leaves "dom" of "domek".
const char* CCachedLexicon::GetLemma(int lexemeId, char* text, int size)
{
    if (text == nullptr || size <= 0)
        return nullptr;
    const char* indexed = nullptr;
    size_t indexedLength = 0;
    // The index is asked with the id masked to its lexeme bits, while the cache below compares the
    // id as the caller gave it.
    if (m_lemmaIndex.Find(static_cast<uint32_t>(lexemeId) & kLexemeMask, indexed, indexedLength)) {
        const size_t n = std::min(indexedLength, static_cast<size_t>(size - 1));
        std::memcpy(text, indexed, n);
        text[n] = 0;
        return text;
    }
    for (int i = 0; i < kCacheSize; ++i) {
        if (m_cacheKeys[i] == lexemeId) {
            const std::string& cached = m_cacheTexts[i];
            const size_t n = std::min(cached.size(), static_cast<size_t>(size - 1));
            std::memcpy(text, cached.data(), n);
            text[n] = 0;
            return text;
        }
    }

    // The lemma is found at full length and cached so, whatever the caller's
    // buffer, so that a later caller with a larger buffer gets all of it.
    const std::string lemma = FindLemmaByWalk(lexemeId);
    const size_t n = std::min(lemma.size(), static_cast<size_t>(size - 1));
    std::memcpy(text, lemma.data(), n);
    text[n] = 0;
    // An empty result is not cached, so a lexeme without a lemma is walked again at every request.
    if (!lemma.empty()) {
        m_cacheKeys[m_cachePos] = lexemeId;
        m_cacheTexts[m_cachePos] = lemma;
        // The slots are filled in a ring: after 127 comes 0, and the oldest insertion is
        // overwritten. A hit does not move its entry, so a lemma in frequent use is replaced in
        // its turn as well.
        m_cachePos = (m_cachePos + 1) % kCacheSize;
    }
    return text;
}

std::string CCachedLexicon::FindLemmaByWalk(int lexemeId)
{
    // Zeroed so that the test of the first character can tell whether a word has been found yet.
    char lemma[kWordBufferSize] = {};
    int pattern = 0, wordClass = 0;
    GetMorphInfo(lexemeId, pattern, wordClass);
    std::vector<int> forms;
    GetFlexionSet(wordClass, forms);
    // GetFlexionSet returns the codes in ascending order, and the loop stops after the first one
    // that yields a word. A word class without a set gives no codes and so an empty lemma.
    for (int form : forms) {
        if (lemma[0] != 0)
            break;
        GetWord(lexemeId, form, lemma, kWordBufferSize, false);
    }
    return lemma;
}

// Writing and loading an index both call this, so any change to what is hashed, or in which order,
// makes existing index files stop matching.
CLemmaIndexStamp CCachedLexicon::GetLemmaIndexStamp() const
{
    CLemmaIndexStamp stamp;
    stamp.lexemeCount = static_cast<uint32_t>(GetEntryByteCount() / static_cast<size_t>(GetEntryWidth()));
    stamp.entryHash = CLemmaIndex::Hash(GetEntryBytes(), GetEntryByteCount());
    uint32_t flexion = 0;
    for (const std::vector<int>& set : m_flexionSets) {
        std::vector<BYTE> bytes;
        // The count goes in front of the codes so that sets divided differently, such as {1}, {2,
        // 3} and {1, 2}, {3}, feed different bytes to the hash.
        AppendInt32(bytes, static_cast<int32_t>(set.size()));
        for (int code : set)
            AppendInt32(bytes, code);
        // Each hash is passed on to the next set, so the order of the sets counts too. It has to,
        // because a set's position is its word class.
        flexion = CLemmaIndex::Hash(bytes.data(), bytes.size(), flexion);
    }
    stamp.flexionHash = flexion;
    // Without a word source the three word fields keep their initial values.
    if (const CTransducer* words = GetWordSource()) {
        stamp.wordAreaSize = static_cast<uint32_t>(words->GetAreaSize());
        stamp.wordPairCount = static_cast<uint32_t>(words->GetPairCount());
        stamp.wordStartState = static_cast<uint32_t>(words->GetStartState());
    }
    return stamp;
}

// Element n belongs to lexeme n, with an empty string where no lemma was found. Every lexeme costs
// a walk, and neither the index nor the cache is used.
std::vector<std::string> CCachedLexicon::FindAllLemmasByWalk()
{
    const size_t count = GetEntryByteCount() / static_cast<size_t>(GetEntryWidth());
    std::vector<std::string> lemmas(count);
    for (size_t n = 0; n < count; ++n)
        lemmas[n] = FindLemmaByWalk(static_cast<int>(n));
    return lemmas;
}

// The stamp is taken now and not when the lemmas were collected, so no file may be loaded between
// the two steps.
bool CCachedLexicon::WriteLemmaIndex(const char* path, const std::vector<std::string>& lemmas)
{
    return CLemmaIndex::Write(path, GetLemmaIndexStamp(), lemmas);
}

// The stamp is computed from the loaded data, so the entry table, the transducers and the flexion
// sets must be in place before this call.
bool CCachedLexicon::LoadLemmaIndex(const char* path)
{
    return m_lemmaIndex.Open(path, GetLemmaIndexStamp(), g_TranslateMemory == 1);
}

bool CCachedLexicon::Open(CTransducer* transducer, const char* entryTablePath, const char* derivationPath)
{
    // An index answers for the entry table it was built with.
    m_lemmaIndex.Close();
    return CTransducerLexicon::Open(transducer, entryTablePath, derivationPath);
}

bool CCachedLexicon::LoadFlexionSets(const char* path)
{
    if (path == nullptr)
        return false;
    // An index answers for the flexion sets it was built with.
    m_lemmaIndex.Close();
    // Read-only, so that a data folder the user cannot write still loads.
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    long size = 0;
    // If the size cannot be found it counts as 0, and the check below then rejects every set that
    // has codes.
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::max(0L, std::ftell(f));
    std::rewind(f);

    int32_t setCount = 0;
    if (ReadFileInt32(f, setCount)) {
        // The loop stops at the first bad set and does not skip it: a set's position is its word
        // class, so a gap would shift all later classes.
        for (int32_t s = 0; s < setCount; ++s) {
            int32_t k = 0;
            if (!ReadFileInt32(f, k) || k < 0)
                break;
            // A count larger than the rest of the file marks where it ended
            // early; only complete sets are kept.
            const long remaining = size - std::ftell(f);
            // Checked before the vector is made, so a damaged count cannot ask for a huge
            // allocation. The product is 64 bits wide because a count of 0x40000000 times 4 does
            // not fit in 32.
            if (static_cast<long long>(k) * 4 > remaining)
                break;
            std::vector<int> set(static_cast<size_t>(k));
            bool complete = true;
            for (int32_t i = 0; complete && i < k; ++i) {
                int32_t value = 0;
                complete = ReadFileInt32(f, value);
                set[static_cast<size_t>(i)] = value;
            }
            if (!complete)
                break;
            m_flexionSets.push_back(std::move(set));
        }
    }
    std::fclose(f);
    return true;
}

int CCachedLexicon::FindLexemeWithSet(const char* word, int setIndex, int& lexemeId)
{
    lexemeId = 0;
    std::vector<int> lexemes, forms;
    LookupWord(word, lexemes, forms, 4);
    // The 4 given to LookupWord is only a size hint, so the limit on the readings is applied here.
    const size_t readings = std::min<size_t>(lexemes.size(), 4);
    for (size_t i = 0; i < readings; ++i) {
        int pattern = 0, wordClass = 0;
        GetMorphInfo(lexemes[i], pattern, wordClass);
        if (pattern == setIndex) {
            lexemeId = lexemes[i];
            return lexemeId;
        }
    }
    return 0;
}

bool CCachedLexicon::LoadLanguageFiles(const CString& folder, const char* code, std::unique_ptr<CTransducer>& transducer)
{
    // With code "Xx" the files are "/Xx.tdf", "/XxGen.tdf", "/XxWords.tdf" and so on below the
    // folder. The slash is part of the stem.
    const CString stem = CString("/") + code;
    const CString transducerPath = platform::JoinPath(folder, stem + ".tdf");
    const CString generationPath = platform::JoinPath(folder, stem + "Gen.tdf");
    const CString wordsPath = platform::JoinPath(folder, stem + "Words.tdf");
    const CString entryPath = platform::JoinPath(folder, stem + ".lxf");
    const CString derivationPath = platform::JoinPath(folder, stem + ".drv");
    const CString flexionPath = platform::JoinPath(folder, stem + "FlexSet.dat");
    const CString lemmaPath = platform::JoinPath(folder, stem + "Lemma.dat");

    // A transducer file that cannot be opened throws from here, leaving the
    // lexicon as it was. The generation and code-first transducers are
    // optional: without them reverse look-ups walk the main transducer.
    const int mode = g_TranslateMemory == 1 ? 1 : 0;
    auto fresh = std::make_unique<CTransducer>(transducerPath, mode);
    std::unique_ptr<CTransducer> generation;
    if (std::filesystem::exists(generationPath.str()))
        generation = std::make_unique<CTransducer>(generationPath, mode);
    std::unique_ptr<CTransducer> words;
    if (std::filesystem::exists(wordsPath.str()))
        words = std::make_unique<CTransducer>(wordsPath, mode);
    // Stop using the old transducers before they are deleted.
    ForgetTransducer();
    // From here on the old transducers are gone, so a false returned further down leaves the new
    // ones in place and does not bring the earlier state back.
    transducer = std::move(fresh);
    m_generation = std::move(generation);
    m_words = std::move(words);
    // A code-first walk follows one path per code: the frontiers kept of
    // code beginnings cost more than they save there.
    if (m_words)
        m_words->SetUseFrontiers(false);

    if (!Open(transducer.get(), entryPath, derivationPath))
        return false;
    // The base class gets plain pointers, null when the optional file does not exist. Ownership
    // stays with m_generation and m_words.
    SetGenerationTransducer(m_generation.get());
    SetWordTransducer(m_words.get());
    // Has to come before the lemma index: LoadFlexionSets closes an open index, and the stamp an
    // index is compared with covers these sets.
    if (!LoadFlexionSets(flexionPath))
        return false;
    // Optional: a folder built before the index existed finds its lemmas
    // through the transducer.
    if (std::filesystem::exists(lemmaPath.str()))
        LoadLemmaIndex(lemmaPath);
    // The result of LoadLemmaIndex is not looked at, so an index that does not fit still counts as
    // a successful load and lemmas come from the walk.
    return true;
}
