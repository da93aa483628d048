// Edition31::CUserDictionary: part-of-speech tables, attribute syntax, the
// text file reader and writer, lookups and lexeme resolution.
#include "UserDict31.h"

#include "BilingualDictionary31.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "UserDictionary.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

namespace Edition31 {

// Loads, saves and searches a user dictionary kept as text lines of a source side, " _ ", and
// translations parted by " ; ", each side with optional attributes in brackets. Load checks the
// header and direction, then splits each line into one entry per translation; Save sorts the
// entries and joins neighbours with the same source back into one line. The direction picks the
// part-of-speech table for the source side, so it must be known before entries are parsed or
// saved. Lookups scan the entries in their current order, and the resolve methods fill in lexeme
// ids from the running modules' lexicons.
const char* const kUserDictHeaderCurrent = "//DV3UserDictionary ver.2.0";
const char* const kUserDictHeaderOlder = "//WRA2UserDictionary ver.1.0";
const char* const kUserDictFormatErrorText = "--- blad formatu slownika ---";
const char* const kUserDictMissingFileText = "--- brak pliku slownika ---";

namespace {

// Longest line a file may hold (the reader's buffer of 9999 bytes).
constexpr size_t kMaxLineLength = 9998;
constexpr int kMaxReadings = 10;
constexpr int kWordBufferSize = 999;

// ParseEntryAttributes stores the row index as an entry's part of speech, so the order of rows
// matters. Labels repeat: a search by label for "Other" stops at row 4, "Det".
const CPartOfSpeechRow kEnglishRows[kEnglishPartOfSpeechCount] = {
    {"Noun", "Noun", 21},          {"Verb", "Verb", 12},          {"Adjective", "Adj", 31},
    {"Adverb", "Adv", 38},         {"Other", "Det", 46},          {"Numerator", "Num", 0x20100039},
    {"Other", "Pron", 25},         {"Other", "PronDEM", 0x20100002}, {"Other", "PerPron", 26},
    {"Other", "ReflPron", 27},     {"Other", "Art", 48},          {"Preposition", "Prep", 58},
    {"Conjunction", "Conj", 55},   {"Exclamation", "Excl", 59},   {"Other", "Acr", 0x20100003},
    {"Other", "Part", 57},         {"Other", "RelPron", 47},
};

const CPartOfSpeechRow* PolishRows() {
    // Built once, on the first call, and kept, so pointers to its rows stay valid. "Inna" also
    // repeats, and a search by label finds row 4 first.
    static const CPartOfSpeechRow rows[kPolishPartOfSpeechCount] = {
        {"Rzeczownik", "Rzecz", 21},
        {"Czasownik", "Czas", 12},
        {"Przymiotnik", "Przym", 31},
        {CP1250("Przysłówek"), "Przys", 38},
        {"Inna", "ZaimOs", 26},
        {"Liczebnik", "Licz", 51},
        {"Przyimek", "Przyim", 24},
        {CP1250("Spójnik"), CP1250("Spój"), 55},
        {CP1250("Partykuła"), "Part", 57},
        {"Wykrzyknik", "Wykrz", 59},
        {"Inna", "ZaimRzecz", 25},
        {"Inna", "ZaimPrzym", 46},
        {"Inna", "ZaimPrzys", 0x10100000},
        {"Inna", "ZaimLicz", 0x10100007},
        {"Inna", "Zrost", 60},
        {"", "", 0},
    };
    return rows;
}

// Contexts the older format cannot hold; written without "CTX=".
bool IsNewerContext(int context) {
    switch (context) {
    case 17: case 20: case 22: case 23: case 24: case 25: case 27: case 29: case 31: case 32:
        return true;
    default:
        return false;
    }
}

int FindRow(const CString& text, int languageCode, bool byLabel) {
    // The last Polish row has empty strings, so without this test an empty text would match row
    // 15.
    if (text.IsEmpty()) return -1;
    const CPartOfSpeechRow* rows = nullptr;
    int count = 0;
    if (languageCode == kUserDictLanguageEnglish) {
        rows = kEnglishRows;
        count = kEnglishPartOfSpeechCount;
    } else if (languageCode == kUserDictLanguagePolish) {
        rows = PolishRows();
        count = kPolishPartOfSpeechCount;
    } else {
        return -1;
    }
    for (int i = 0; i < count; ++i)
        if (text.CompareNoCase(byLabel ? rows[i].label : rows[i].abbreviation) == 0) return i;
    return -1;
}

// Decimal number of an attribute; no number, or one beyond 32 bits, gives 0.
int ParseNumber(const CString& value) {
    const char* text = value.GetString();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would turn a good
    // number into 0.
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || number < INT32_MIN || number > UINT32_MAX) return 0;
    // Values from 2147483648 to 4294967295 are let through and keep their 32 bits as a negative
    // int: 4294967295 becomes -1. Text after the digits is ignored, so "12x" gives 12.
    return static_cast<int>(static_cast<unsigned>(number));
}

// Cuts key and its value (up to the next blank) out of attributes.
bool TakeAttribute(CString& attributes, const char* key, CString& value) {
    int at = attributes.Find(key);
    if (at < 0) return false;
    const int keyLength = static_cast<int>(std::char_traits<char>::length(key));
    const int start = at + keyLength;
    int end = start;
    while (end < attributes.GetLength() && attributes[end] != ' ' && attributes[end] != '\t') ++end;
    // The value ends at a blank or tab, so it cannot contain one. From "PART=Noun ID=5" the key
    // "PART=" takes "Noun" and leaves the ID part. A key with nothing after it still counts as
    // found, with an empty value.
    value = attributes.Mid(start, end - start);
    attributes = NormalizeBlanks(attributes.Left(at) + attributes.Mid(end));
    return true;
}

// "text[attributes]" with blanks next to the brackets and empty brackets removed.
CString JoinSide(const CString& text, const CString& attributes) {
    CString side = text + "[" + attributes + "]";
    // Blanks go before the empty brackets do. Save passes a single blank when both attributes are
    // empty, and "[ ]" must first become "[]" to be removed.
    side.Replace("[ ", "[");
    side.Replace(" ]", "]");
    side.Replace("[]", "");
    return NormalizeBlanks(side);
}

bool SourceEquals(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

bool MatchesFilters(const CUserDictEntry& entry, int partOfSpeech, int context) {
    // Here -1 and kUserDictNoContext mean "any", so a search cannot ask just for entries without a
    // part or domain. An entry whose part is -1 is not found when a definite part is wanted.
    return (partOfSpeech == -1 || entry.m_partOfSpeech == partOfSpeech) &&
           (context == kUserDictNoContext || entry.m_context == context);
}

void CopyTranslation(const CUserDictEntry& entry, CUserDictTranslation& out) {
    out.m_translation = entry.m_translation;
    out.m_targetLexemeId = entry.m_targetLexemeId;
    out.m_context = entry.m_context;
}

// Lexicon of a language code from whichever running module has it.
CLexicon* LexiconOfCode(int languageCode) {
    // Any code other than English is taken as Polish. The source module is asked before the target
    // module, and null comes back when neither runs that language.
    const int languageId = languageCode == kUserDictLanguageEnglish ? kEnglishLanguageId : kPolishLanguageId;
    for (CLanguageModule* module : {GetSourceLanguageModule(), GetTargetLanguageModule()})
        if (module && module->GetLanguageId() == languageId) return module->GetLexicon();
    return nullptr;
}

struct Reading {
    int lexeme;
    int partOfSpeech;
};

std::vector<Reading> ReadingsOf(CLexicon* lexicon, const CString& word) {
    std::vector<int> lexemes, formCodes;
    lexicon->LookupWord(word.GetString(), lexemes, formCodes, kMaxReadings);
    // The limit is applied again after the lookup, so at most kMaxReadings readings come out
    // however many lexemes it returned.
    if (lexemes.size() > static_cast<size_t>(kMaxReadings)) lexemes.resize(kMaxReadings);
    std::vector<Reading> readings;
    char buffer[kWordBufferSize];
    for (int lexeme : lexemes) {
        // Set anew for each lexeme so that no value carries over from the one before. The word
        // text in buffer is not used further.
        int partOfSpeech = -1;
        buffer[0] = 0;
        GetLexiconWordInfo(lexicon, lexeme, buffer, kWordBufferSize, partOfSpeech);
        readings.push_back({lexeme, partOfSpeech});
    }
    return readings;
}

// A line of the file without its line end; false at the end of the file.
bool ReadLine(std::ifstream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // The file is opened in binary mode, so a CR before the LF arrives here. Dropping it lets
    // files with either line end match the header texts exactly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

// ---- part-of-speech tables and attributes -----------------------------------

const CPartOfSpeechRow* GetEnglishPartOfSpeech(int index) {
    return index >= 0 && index < kEnglishPartOfSpeechCount ? &kEnglishRows[index] : nullptr;
}

const CPartOfSpeechRow* GetPolishPartOfSpeech(int index) {
    return index >= 0 && index < kPolishPartOfSpeechCount ? &PolishRows()[index] : nullptr;
}

int PartOfSpeechToCategory(int index, int languageCode) {
    // Any code but English uses the Polish table here, whereas FindRow answers -1 for an unknown
    // code.
    const CPartOfSpeechRow* row =
        languageCode == kUserDictLanguageEnglish ? GetEnglishPartOfSpeech(index) : GetPolishPartOfSpeech(index);
    return row ? row->category : 0;
}

int FindPartOfSpeechByAbbreviation(const CString& text, int languageCode) { return FindRow(text, languageCode, false); }

int FindPartOfSpeechByLabel(const CString& text, int languageCode) { return FindRow(text, languageCode, true); }

CString FormatPartAttribute(int partOfSpeech, int languageCode) {
    if (partOfSpeech == -1) return CString();
    const CPartOfSpeechRow* row = languageCode == kUserDictLanguageEnglish ? GetEnglishPartOfSpeech(partOfSpeech)
                                                                           : GetPolishPartOfSpeech(partOfSpeech);
    // An index outside the table gives a bare "PART=", which reads back as -1 because FindRow
    // refuses an empty text.
    return CString("PART=") + (row ? row->abbreviation : "");
}

CString FormatIdAttribute(int id) {
    if (id == 0) return CString();
    CString text;
    // An id with the top bit set is printed as a negative number, and ParseNumber reads the same
    // value back.
    text.Format("ID=%d", id);
    return text;
}

CString FormatContextAttribute(int context) {
    // kUserDictNoContext is 40 and falls outside the domains, so an entry without a domain writes
    // no "CTX=".
    if (context < 0 || context >= kSubjectDomainCount) return CString();
    return CString("CTX=") + GetDomainEntry(context).label;
}

void ParseEntryAttributes(CString& text, int& lexemeId, int& partOfSpeech, int& context, int languageCode) {
    lexemeId = 0;
    partOfSpeech = -1;
    const int open = text.Find('[');
    // Without a bracket the text and the context stay as the caller gave them, while the id and
    // part have already been reset.
    if (open < 0) return;
    CString attributes = text.Mid(open);
    text = NormalizeBlanks(text.Left(open));
    attributes.Remove('[');
    attributes.Remove(']');
    attributes = NormalizeBlanks(attributes);
    CString value;
    if (TakeAttribute(attributes, "PART=", value)) partOfSpeech = FindPartOfSpeechByAbbreviation(value, languageCode);
    if (TakeAttribute(attributes, "ID=", value)) lexemeId = ParseNumber(value);
    if (TakeAttribute(attributes, "CTX=", value)) {
        // An empty label is not looked up. Codes outside the domain range become no context, so
        // the result is a usable domain index or 40.
        const int code = value.IsEmpty() ? kUserDictNoContext : Edition31::LookupDomainCategory(value.GetString());
        context = code >= 0 && code < kSubjectDomainCount ? code : kUserDictNoContext;
    }
}

CString TakeNextTranslation(CString& rest) {
    // The blanks belong to the separator, so a semicolon without them stays in the translation.
    // "dom ; budynek" gives "dom" and leaves "budynek"; the last piece empties rest, which ends
    // the loop in Load.
    const int at = rest.Find(" ; ");
    CString translation;
    if (at < 0) {
        translation = NormalizeBlanks(rest);
        rest.Empty();
    } else {
        translation = NormalizeBlanks(rest.Left(at));
        rest = NormalizeBlanks(rest.Mid(at + 3));
    }
    return translation;
}

// ---- CUserDictionary ----------------------------------------------------------

int CUserDictionary::GetSourceLanguage() const {
    // An unknown direction gives 0, for which FindRow finds no row, so parsed parts of speech
    // become -1.
    return m_direction == kUserDictEngPol ? kUserDictLanguageEnglish
           : m_direction == kUserDictPolEng ? kUserDictLanguagePolish
                                             : 0;
}

int CUserDictionary::GetTargetLanguage() const {
    return m_direction == kUserDictEngPol ? kUserDictLanguagePolish
           : m_direction == kUserDictPolEng ? kUserDictLanguageEnglish
                                             : 0;
}

CUserDictEntry* CUserDictionary::GetEntry(int index) {
    // The pointer leads into the vector, so adding, removing or sorting entries can make it
    // invalid or point it at another entry.
    return index >= 0 && index < GetEntryCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int CUserDictionary::Load(const CString& path, int format) {
    // Stored before the file is opened, so Reload can try the same file again after a failed load.
    m_path = path;
    m_format = format;
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) {
        m_description = kUserDictMissingFileText;
        return m_status = ud31CannotOpen;
    }
    // Set ahead of the checks, so each bad-format return below leaves this text as the
    // description. A file that passes replaces it.
    m_description = kUserDictFormatErrorText;
    std::string line;
    const char* header = format == kUserDictCurrentFormat ? kUserDictHeaderCurrent
                         : format == kUserDictOlderFormat ? kUserDictHeaderOlder
                                                          : nullptr;
    if (header && (!ReadLine(in, line) || line != header)) return m_status = ud31BadFormat;
    // compare from position 0 accepts an empty or one-character line without throwing; such a line
    // simply does not match.
    if (!ReadLine(in, line) || line.compare(0, 2, "//") != 0) {
        m_direction = kUserDictUnknownDirection;
        return m_status = ud31BadFormat;
    }
    const CString direction = NormalizeBlanks(CString(line.substr(2)));
    if (direction.CompareNoCase("EngPol") == 0) {
        m_direction = kUserDictEngPol;
    } else if (direction.CompareNoCase("PolEng") == 0) {
        m_direction = kUserDictPolEng;
    } else {
        m_direction = kUserDictUnknownDirection;
        return m_status = ud31BadFormat;
    }
    // A file may end after its direction line: it then loads as an empty dictionary with an empty
    // description. The leading "//" of the description is optional.
    if (ReadLine(in, line)) {
        CString description(line);
        if (line.compare(0, 2, "//") == 0) description = description.Mid(2);
        m_description = description;
    } else {
        m_description.Empty();
    }
    // Old entries are dropped only now, so a load refused above keeps them, although path, format,
    // status and perhaps direction have already changed.
    RemoveAllEntries();
    bool malformed = false;
    while (ReadLine(in, line)) {
        if (line.size() > kMaxLineLength) {
            // Longer than the reader's line: not split into lines of its own.
            malformed = true;
            continue;
        }
        CString text = NormalizeBlanks(CString(line));
        // A "//" anywhere in the line starts a comment. A line with nothing else is skipped and
        // does not count as malformed.
        const int comment = text.Find("//");
        if (comment >= 0) text = NormalizeBlanks(text.Left(comment));
        if (text.IsEmpty()) continue;
        // The underscore needs a blank on both sides, so one inside a word does not split the
        // line. A line without the separator is passed over and the rest are still read.
        const int separator = text.Find(" _ ");
        if (separator < 0) {
            malformed = true;
            continue;
        }
        const CString source = NormalizeBlanks(text.Left(separator));
        CString translations = NormalizeBlanks(text.Mid(separator + 3));
        while (!translations.IsEmpty()) {
            const CString translation = TakeNextTranslation(translations);
            CUserDictEntry entry;
            // Pairs with an empty side and duplicates are dropped without marking the file
            // malformed. The duplicate test scans the entries so far, so load time grows with the
            // square of their number.
            if (ParseEntry(source, translation, entry)) AddEntry(entry, true);
        }
    }
    m_status = malformed ? ud31MalformedLines : ud31Ok;
    // Lookups return the first match, so the sort order, not the order in the file, decides which
    // entry wins.
    Sort();
    return m_status;
}

int CUserDictionary::Reload() {
    if (m_path.IsEmpty()) return ud31NoPath;
    // Load assigns to m_path, so it gets a copy instead of a reference to that same member.
    const CString path = m_path;
    return Load(path, m_format);
}

int CUserDictionary::Save(const CString& path, int format) {
    // The path tested is the stored one, not the argument. A dictionary filled in memory therefore
    // needs SetPath and SetDirection before its first Save; its status starts as ud31Ok.
    if ((m_status != ud31Ok && m_status != ud31MalformedLines) ||
        (m_direction != kUserDictEngPol && m_direction != kUserDictPolEng) || m_path.IsEmpty())
        return ud31BadFormat;
    m_path = path;
    m_format = format;
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    if (!out) return ud31BadFormat;
    const char* lineEnd = "\n";
    if (format == kUserDictCurrentFormat) out << kUserDictHeaderCurrent << lineEnd;
    else if (format == kUserDictOlderFormat) out << kUserDictHeaderOlder << lineEnd;
    out << "//" << (m_direction == kUserDictEngPol ? "EngPol" : "PolEng") << lineEnd;
    // The description line ends like the header lines; each new entry line
    // starts with a line end, so one empty line follows it.
    out << "//" << m_description.GetString() << lineEnd;
    // The loop below joins neighbours only, so entries with the same source must stand together.
    // This relies on the ordering of CUserDictEntry.
    Sort();
    CString previousSource;
    int previousId = 0;
    // No parsed part of speech is -2, as -1 already means none, so the first written entry opens a
    // line.
    int previousPart = -2;
    const int sourceLanguage = GetSourceLanguage();
    for (const CUserDictEntry& entry : m_entries) {
        CString sourceAttributes = FormatPartAttribute(entry.m_partOfSpeech, sourceLanguage) + " " +
                                   FormatIdAttribute(entry.m_sourceLexemeId);
        // Only the written value changes for the older format; the entry in memory keeps its
        // context.
        const int context =
            format == kUserDictOlderFormat && IsNewerContext(entry.m_context) ? kUserDictNoContext : entry.m_context;
        CString translationAttributes = FormatIdAttribute(entry.m_targetLexemeId) + " " + FormatContextAttribute(context);
        const CString sourceSide = JoinSide(entry.m_source, sourceAttributes);
        const CString translationSide = JoinSide(entry.m_translation, translationAttributes);
        // Skipped entries leave the previous values alone, so the entries before and after them
        // can still share a line.
        if (sourceSide.IsEmpty() || translationSide.IsEmpty()) continue;
        // Two noun entries for "house" without ids are written as "house[PART=Noun] _ dom ;
        // budynek". A different id or part starts a new line.
        if (sourceSide != previousSource || entry.m_sourceLexemeId != previousId ||
            entry.m_partOfSpeech != previousPart) {
            out << lineEnd << sourceSide.GetString() << " _ " << translationSide.GetString();
        } else {
            out << " ; " << translationSide.GetString();
        }
        previousSource = sourceSide;
        previousId = entry.m_sourceLexemeId;
        previousPart = entry.m_partOfSpeech;
    }
    out << lineEnd;
    // Buffered text is pushed out first, so a write that fails at this point is seen by the test
    // below.
    out.flush();
    if (!out) return ud31BadFormat;
    // Malformed lines were not kept as entries, so that status no longer fits the file just
    // written.
    m_status = ud31Ok;
    return ud31Ok;
}

bool CUserDictionary::ParseEntry(const CString& sourceSide, const CString& translationSide, CUserDictEntry& out) const {
    if (sourceSide.IsEmpty() || translationSide.IsEmpty()) return false;
    CUserDictEntry entry;
    CString source = sourceSide;
    int sourceContext = kUserDictNoContext;
    Edition31::ParseEntryAttributes(source, entry.m_sourceLexemeId, entry.m_partOfSpeech, sourceContext, GetSourceLanguage());
    CString translation = translationSide;
    int ignoredPart = -1;
    int context = kUserDictNoContext;
    // The part of speech is kept from the source side and the context from the translation side.
    // The opposite ones are cut out of the text and dropped.
    Edition31::ParseEntryAttributes(translation, entry.m_targetLexemeId, ignoredPart, context, GetTargetLanguage());
    entry.m_source = source;
    entry.m_translation = translation;
    entry.m_context = context;
    // A side made of attributes alone passes here with an empty text; AddEntry is what turns it
    // away.
    out = entry;
    return true;
}

bool CUserDictionary::AddEntry(const CUserDictEntry& entry, bool onlyIfNew) {
    if (entry.m_source.IsEmpty() || entry.m_translation.IsEmpty()) return false;
    if (onlyIfNew && ContainsEntry(entry)) return false;
    m_entries.push_back(entry);
    return true;
}

bool CUserDictionary::ContainsEntry(const CUserDictEntry& entry) const {
    // Lexeme ids are not compared, so entries that differ only in them count as the same and
    // AddEntry with onlyIfNew keeps the earlier one.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const CUserDictEntry& other) {
        return other.m_source == entry.m_source && other.m_translation == entry.m_translation &&
               other.m_partOfSpeech == entry.m_partOfSpeech && other.m_context == entry.m_context;
    });
}

// A stable sort keeps entries that compare equal in their earlier order, so first-match lookups do
// not change when Save sorts again.
void CUserDictionary::Sort() { std::stable_sort(m_entries.begin(), m_entries.end()); }

const CUserDictEntry* CUserDictionary::FindFirst(const CString& word, int partOfSpeech, int context) const {
    for (const CUserDictEntry& entry : m_entries)
        if (SourceEquals(entry.m_source, word) && MatchesFilters(entry, partOfSpeech, context)) return &entry;
    return nullptr;
}

bool CUserDictionary::FindSource(const CString& word, CUserDictSourceInfo* out) const {
    if (!out) return false;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CUserDictEntry& entry = m_entries[static_cast<size_t>(i)];
        if (SourceEquals(entry.m_source, word)) {
            out->m_source = entry.m_source;
            // The index holds only until the entries are changed or sorted.
            out->m_index = i;
            out->m_context = entry.m_context;
            out->m_partOfSpeech = entry.m_partOfSpeech;
            return true;
        }
    }
    return false;
}

bool CUserDictionary::FindTranslation(const CString& word, int partOfSpeech, int context,
                                      CUserDictTranslation* out) const {
    if (!out) return false;
    const CUserDictEntry* entry = FindFirst(word, partOfSpeech, context);
    if (!entry) return false;
    CopyTranslation(*entry, *out);
    return true;
}

bool CUserDictionary::FindPhraseTranslation(const CString& word, int partOfSpeech, int context,
                                            CUserDictTranslation* out) const {
    return FindTranslation(word, partOfSpeech, context, out);
}

bool CUserDictionary::FindTranslationById(unsigned sourceLexemeId, int partOfSpeech, int context,
                                          CUserDictTranslation* out) const {
    // Zero stands for "no id" and would otherwise match entries that have not been resolved.
    if (!out || sourceLexemeId == 0) return false;
    for (const CUserDictEntry& entry : m_entries) {
        // Only the low 20 bits are compared, so ids 0x100005 and 5 count as the same lexeme.
        if ((static_cast<unsigned>(entry.m_sourceLexemeId) & 0xFFFFFu) == (sourceLexemeId & 0xFFFFFu) &&
            MatchesFilters(entry, partOfSpeech, context)) {
            CopyTranslation(entry, *out);
            return true;
        }
    }
    return false;
}

int CUserDictionary::FindPartOfSpeech(const CString& word) const {
    // Entries without a part are passed over, so a later entry for the same word can supply it.
    for (const CUserDictEntry& entry : m_entries)
        if (entry.m_partOfSpeech != -1 && SourceEquals(entry.m_source, word)) return entry.m_partOfSpeech;
    return -1;
}

void CUserDictionary::ResolveSourceLexeme(CUserDictEntry& entry, bool takeFirst) const {
    // Cleared first, so a word that cannot be resolved ends with 0 and not with an outdated id.
    // Sources containing a blank are not looked up at all.
    entry.m_sourceLexemeId = 0;
    if (entry.m_source.Find(' ') >= 0) return;
    CLexicon* lexicon = LexiconOfCode(m_direction == kUserDictEngPol ? kUserDictLanguageEnglish : kUserDictLanguagePolish);
    if (!lexicon) return;
    const std::vector<Reading> readings = ReadingsOf(lexicon, entry.m_source);
    for (const Reading& reading : readings) {
        // A reading with the entry's own part wins wherever it stands in the list. An entry
        // without a part takes its first reading when takeFirst is set.
        if (reading.partOfSpeech == entry.m_partOfSpeech) {
            entry.m_sourceLexemeId = reading.lexeme;
            return;
        }
        if (entry.m_partOfSpeech == -1 && takeFirst) {
            entry.m_partOfSpeech = reading.partOfSpeech;
            entry.m_sourceLexemeId = reading.lexeme;
            return;
        }
    }
    // Reached with readings when none has the part the entry asks for. takeFirst then replaces
    // that part with the first reading's; without it the part stays and the id remains 0.
    if (takeFirst && !readings.empty()) {
        entry.m_sourceLexemeId = readings.front().lexeme;
        entry.m_partOfSpeech = readings.front().partOfSpeech;
    }
}

void CUserDictionary::ResolveTargetLexeme(CUserDictEntry& entry) const {
    entry.m_targetLexemeId = 0;
    if (entry.m_translation.Find(' ') >= 0) return;
    CLexicon* lexicon = LexiconOfCode(m_direction == kUserDictEngPol ? kUserDictLanguagePolish : kUserDictLanguageEnglish);
    if (!lexicon) return;
    for (const Reading& reading : ReadingsOf(lexicon, entry.m_translation)) {
        // Unlike the source side, there is no fallback to the first reading: if the entry has a
        // part and no reading shares it, the id stays 0.
        if (reading.partOfSpeech == entry.m_partOfSpeech || entry.m_partOfSpeech == -1) {
            entry.m_partOfSpeech = reading.partOfSpeech;
            entry.m_targetLexemeId = reading.lexeme;
            return;
        }
    }
}

void CUserDictionary::ResolveLexemeIds() {
    for (CUserDictEntry& entry : m_entries) {
        // The source goes first because it may set or change the part of speech, which the target
        // step then has to match.
        ResolveSourceLexeme(entry, true);
        ResolveTargetLexeme(entry);
    }
}

int CUserDictionary::FindConflictingEntry(const CUserDictEntry& entry, int skipIndex) const {
    if (entry.m_sourceLexemeId != 0) return -1;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CUserDictEntry& other = m_entries[static_cast<size_t>(i)];
        if (i == skipIndex || other.m_source != entry.m_source) continue;
        // A "run" noun without an id conflicts with a "run" verb or with any "run" that has an id,
        // but not with another "run" noun that has none.
        if (other.m_sourceLexemeId != 0 || other.m_partOfSpeech != entry.m_partOfSpeech) return i;
    }
    return -1;
}

int CUserDictionary::CountHeadwords() const {
    // Pointers are sorted instead of the entries, so counting leaves the dictionary's order alone.
    std::vector<const CUserDictEntry*> sorted;
    for (const CUserDictEntry& entry : m_entries) sorted.push_back(&entry);
    auto key = [](const CUserDictEntry* e) {
        return std::make_tuple(std::string(e->m_source.GetString()), static_cast<unsigned>(e->m_sourceLexemeId),
                               e->m_partOfSpeech);
    };
    std::sort(sorted.begin(), sorted.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    int count = 0;
    // Equal keys are neighbours after the sort, so each change of key is a new headword: two
    // "house" entries with part 0 and one with part 1, all without ids, count as 2.
    for (size_t i = 0; i < sorted.size(); ++i)
        if (i == 0 || key(sorted[i]) != key(sorted[i - 1])) ++count;
    return count;
}

}  // namespace Edition31
