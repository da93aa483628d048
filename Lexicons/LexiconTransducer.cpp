// CTransducerLexicon: word codes, word forms, entries and derivations read
// through the lexicon's transducer, entry table and derivation index.
#include "LexiconTransducer.h"

#include "ByteIo.h"
#include "CException.h"

#include "DerivationIndex.h"
#include "Transducer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Lexeme numbers above this cannot be addressed, so no entry-table byte
// beyond them is ever read.
constexpr uint32_t kLexemeCount = 0x100000;

constexpr int kReverse = 0x0001;
constexpr int kWildcards = 0x2000;
constexpr int kFirstOnly = 0x4000;

// Copies src into text with at most size - 1 characters and a terminating NUL.
void CopyBounded(char* text, int size, const char* src, size_t length)
{
    const size_t n = std::min(length, static_cast<size_t>(size - 1));
    std::memcpy(text, src, n);
    text[n] = 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

CTransducerLexicon::CTransducerLexicon(int entryWidth, int formCodeDigits, int formCodeBits, int lexemeDigits)
    : m_entryWidth(entryWidth == 2 ? 2 : 4),
      m_formCodeBits(formCodeBits),
      m_formCodeDigits(formCodeDigits),
      m_lexemeDigits(lexemeDigits),
      m_output(std::make_unique<CTransducerOutput>())
{
}

CTransducerLexicon::~CTransducerLexicon()
{
    if (m_output)
        m_output->Clear();
}

bool CTransducerLexicon::Transduce(const char* text, int flags)
{
    m_output->Clear();
    // Reverse look-ups (word from code) go to the generation transducer when
    // the lexicon has one; it holds the same pairs laid out for that walk.
    CTransducer* transducer =
        (flags & kReverse) != 0 && m_generationTransducer != nullptr ? m_generationTransducer : m_transducer;
    if (transducer == nullptr || text == nullptr)
        return false;
    return transducer->Transduce(text, m_output.get(), flags);
}

bool CTransducerLexicon::Open(CTransducer* transducer, const char* entryTablePath, const char* derivationPath)
{
    if (entryTablePath == nullptr)
        return false;
    platform::FileMapping file;
    try {
        file.Open(entryTablePath);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    // Entries beyond the last addressable lexeme can never be asked for.
    const size_t wanted = std::min(file.size(), static_cast<size_t>(kLexemeCount) * m_entryWidth);

    m_entryFile = std::move(file);
    m_entryBytes = m_entryFile.data();
    m_entryByteCount = wanted;
    m_entryTableSize = static_cast<int>(wanted);
    m_transducer = transducer;
    m_wordCache.clear();
    if (derivationPath != nullptr) {
        m_derivations = std::make_unique<CDerivationIndex>(derivationPath);
        m_derivations->Load();
    }
    return true;
}

int CTransducerLexicon::GetWordCodes(const char* word, std::vector<int>& codes)
{
    codes.clear();
    if (word == nullptr || m_transducer == nullptr)
        return 0;
    // Every call walks the transducer: the tagger keeps the readings of the
    // words it has met, so codes kept here would answer almost no call and
    // cost every other one.
    Transduce(word, 0);
    const int hexDigits = (m_formCodeBits + 3) / 4;
    constexpr char kEmptyStep = static_cast<char>(CTransducer::kEmpty);
    for (const std::string& found : m_output->GetResults()) {
        // A code string is the decimal lexeme number followed by the form code
        // in hexadecimal, with the empty steps '~' that the builder may have
        // put between its characters; anything else (a damaged transducer) is
        // skipped. The form code is read from the end, the number from the
        // beginning, each passing over the empty steps.
        if (found.size() > static_cast<size_t>(CTransducer::kMaxPathLength))
            continue;
        const char* begin = found.data();
        const char* at = begin + found.size();
        uint32_t form = 0;
        int hex = 0;
        bool ok = true;
        while (ok && hex < hexDigits && at > begin) {
            const char c = *--at;
            if (c == kEmptyStep)
                continue;
            const int d = HexDigit(c);
            ok = d >= 0;
            form |= static_cast<uint32_t>(d) << (4 * hex++);
        }
        uint32_t number = 0;
        int digits = 0;
        for (const char* p = begin; ok && p < at; ++p) {
            const char c = *p;
            if (c == kEmptyStep)
                continue;
            ok = c >= '0' && c <= '9';
            number = number * 10 + static_cast<uint32_t>(c - '0');
            ok = ok && number < kLexemeCount;
            ++digits;
        }
        if (ok && hex == hexDigits && digits > 0)
            codes.push_back(static_cast<int>((number << m_formCodeBits) + form));
    }
    m_output->Clear();
    return static_cast<int>(codes.size());
}

void CTransducerLexicon::GetEntryCode(int lexemeId, int& entry)
{
    const size_t offset = static_cast<size_t>(static_cast<uint32_t>(lexemeId) & kLexemeMask) * m_entryWidth;
    // An entry that does not lie whole inside the table reads as 0.
    if (offset + static_cast<size_t>(m_entryWidth) > m_entryByteCount) {
        entry = 0;
        return;
    }
    const BYTE* p = m_entryBytes + offset;
    if (m_entryWidth == 2)
        entry = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    else
        entry = ReadInt32(p);
}

CString CTransducerLexicon::FormatFormCode(int formCode)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(formCode));
    return CString(buf);
}

size_t CTransducerLexicon::FormatCodeString(int lexemeId, int formCode, char* out) const
{
    // The lexeme number in decimal, at least m_lexemeDigits wide with
    // leading zeros, then the form code in upper-case hexadecimal (at least
    // two digits), zero-padded on the left or cut on the right to
    // m_formCodeDigits.
    // The widths are those of the lexicon's code strings (a few digits);
    // clamped so that out never overflows.
    const int lexemeWidth = std::min(m_lexemeDigits, 24);
    const int formWidth = std::min(m_formCodeDigits, 24);
    char digits[16];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(lexemeId) & kLexemeMask; n == 0 || v != 0; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    size_t length = 0;
    for (int i = n; i < lexemeWidth; ++i)
        out[length++] = '0';
    while (n > 0)
        out[length++] = digits[--n];
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned v = static_cast<unsigned>(formCode); n < 2 || v != 0; v >>= 4)
        digits[n++] = kHex[v & 0xF];
    for (int i = n; i < formWidth; ++i)
        out[length++] = '0';
    for (int i = 0; i < formWidth && i < n; ++i)
        out[length++] = digits[n - 1 - i];
    out[length] = 0;
    return length;
}

CString CTransducerLexicon::MakeCodeString(int lexemeId, int formCode) const
{
    char buf[kCodeStringSize];
    FormatCodeString(lexemeId, formCode, buf);
    return CString(buf);
}

const char* CTransducerLexicon::GetWord(int lexemeId, int formCode, char* text, int size, bool all)
{
    if (text == nullptr || size <= 0)
        return nullptr;
    text[0] = 0;
    const uint64_t cacheKey = (static_cast<uint64_t>(static_cast<uint32_t>(lexemeId)) << 32) |
                              static_cast<uint32_t>(formCode);
    if (auto hit = m_wordCache.find(cacheKey); hit != m_wordCache.end() && hit->second.all == all) {
        if (!hit->second.found)
            return nullptr;
        CopyBounded(text, size, hit->second.text.data(), hit->second.text.size());
        return text;
    }
    char key[kCodeStringSize];
    FormatCodeString(lexemeId, formCode, key);
    GeneratedWord generated{all, false, {}};
    // The code-first transducer gives each word after the empty input steps
    // of the code.
    const bool codeFirst = m_wordTransducer != nullptr;
    bool found = false;
    // One spelling asked: the walk ends at the first.
    const int flags = all ? kReverse : kReverse | kFirstOnly;
    if (codeFirst) {
        m_output->Clear();
        found = m_wordTransducer->Transduce(key, m_output.get(), flags);
    } else {
        found = Transduce(key, flags);
    }
    if (found && !m_output->GetResults().empty()) {
        const auto& results = m_output->GetResults();
        auto append = [&](const std::string& result) {
            if (!codeFirst) {
                generated.text += result;
                return;
            }
            for (char c : result)
                if (c != static_cast<char>(CTransducer::kEmpty))
                    generated.text += c;
        };
        if (all) {
            for (size_t i = 0; i < results.size(); ++i) {
                if (i > 0)
                    generated.text += '|';
                append(results[i]);
            }
        } else {
            append(results.front());
        }
        generated.found = true;
    }
    m_output->Clear();
    if (m_wordCache.size() >= kWordCacheSize)
        m_wordCache.clear();
    const char* answer = nullptr;
    if (generated.found) {
        CopyBounded(text, size, generated.text.data(), generated.text.size());
        answer = text;
    }
    m_wordCache.insert_or_assign(cacheKey, std::move(generated));
    return answer;
}

int CTransducerLexicon::GetAllForms(int lexemeId, CStringArray& forms)
{
    forms.RemoveAll();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*u", m_lexemeDigits, static_cast<unsigned>(lexemeId) & kLexemeMask);
    const std::string key = std::string(buf) + std::string(static_cast<size_t>(m_formCodeDigits), '*');
    Transduce(key.c_str(), kReverse | kWildcards);
    for (const std::string& result : m_output->GetResults())
        forms.Add(CString(result));
    m_output->Clear();
    return forms.GetSize();
}

int CTransducerLexicon::GetDerivation(int lexemeId, int type)
{
    if (!m_derivations)
        return 0;
    const int derived = m_derivations->FindDerived(lexemeId & kLexemeMask, type);
    if (derived == 0)
        return 0;
    return static_cast<int>((static_cast<uint32_t>(lexemeId) & ~static_cast<uint32_t>(kLexemeMask)) |
                            (static_cast<uint32_t>(derived) & kLexemeMask));
}

int CTransducerLexicon::GetDerivationBase(int lexemeId, int type)
{
    if (!m_derivations)
        return 0;
    const int base = m_derivations->FindBase(lexemeId & kLexemeMask);
    if (base == 0)
        return 0;
    return static_cast<int>((static_cast<uint32_t>(lexemeId) & ~static_cast<uint32_t>(kLexemeMask)) |
                            (static_cast<uint32_t>(base) & kLexemeMask));
}
