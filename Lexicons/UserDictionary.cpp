// CUserDictionary: the user dictionary file format, look-ups and lexeme resolution.
#include "UserDictionary.h"

#include "CategoryTable.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "UserDictFileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

namespace {

// Labels of the context codes, in code order.
constexpr const char* kContextLabels[kUserDictContextCount] = {
    "+econ", "+biol", "+hist", "+inf", "+med", "+tech", "+coll", "+geogr", "+phys", "+legal",
    "+milit", "+arch", "+mus", "+math", "+sport", "+vulgar", "+ling", "+astr", "+geolog", "+chem",
    "+archeol", "+bibl", "+philos", "+trading", "+contemp", "+play", "+culin", "+tender", "+poet", "+rel",
    "+agricul", "+indir", "+art", "+amer", "", "+t", "+n", "+r", "+alt", "+comp",
    "", "",
};

// The older file format knows fewer domains; these are written as general.
bool IsUnknownToOldFormat(int context) {
    // The numbers are positions in kContextLabels, for instance 17 for "+astr" and 32 for "+art",
    // so reordering the labels would break this switch. In format 1 TranslationPartOf writes no
    // CTX for them, and the entry is read back with the general context.
    switch (context) {
    case 17: case 20: case 22: case 23: case 24: case 25: case 27: case 29: case 31: case 32:
        return true;
    default:
        return false;
    }
}

// Longest line of a dictionary file: 9999 bytes with the terminating zero.
constexpr size_t kMaxDictionaryLine = 9998;
constexpr int kWordInfoBufferSize = 999;

// One pair of languages in both directions: codeA and codeB are the two orders of the same
// language codes as FindFamily packs them. header1 is the first line of a format 1 file, header0
// that of other formats.
struct PairFamily {
    unsigned codeA, codeB;
    const char* header0;
    const char* header1;
};

constexpr PairFamily kFamilies[] = {
    {0x21000000u, 0x12000000u, "//DV3UserDictionary ver.2.0", "//WRA2UserDictionary ver.1.0"},
    {0x23000000u, 0x32000000u, "//VLMUserDictionary ver.1.0", "//VLMUserDictionary ver.1.0"},
    {0x13000000u, 0x31000000u, "//GM2UserDictionary ver.2.0", "//WRN2UserDictionary ver.1.0"},
    {0x15000000u, 0x51000000u, "//ZNUserDictionary ver.1.0", "//ZNUserDictionary ver.1.0"},
};

const PairFamily* FindFamily(int source, int target) {
    // Packs the top four bits of both ids into one byte, the source above the target. A source of
    // 0x1....... and a target of 0x2....... give 0x12000000, the codeB of the first family; the
    // opposite direction gives 0x21000000, its codeA. Both directions therefore find the same
    // family.
    unsigned code = (static_cast<unsigned>(source) & 0xF0000000u) | ((static_cast<unsigned>(target) & 0xF0000000u) >> 4);
    for (const PairFamily& family : kFamilies)
        if (code == family.codeA || code == family.codeB)
            return &family;
    return nullptr;
}

// The module of a language, when the running pair has one for it.
CLanguageModule* ModuleOf(int language) {
    if (language == 0)
        return nullptr;
    CLanguageModule* module = GetLanguageModule(language);
    // The module's own id is compared as well, so a module that answers for another language
    // counts as none.
    return module && module->GetLanguageId() == language ? module : nullptr;
}

CLexicon* LexiconOf(int language) {
    CLanguageModule* module = ModuleOf(language);
    return module ? module->GetLexicon() : nullptr;
}

// Decimal lexeme number of an attribute; text that is no number, or a number
// beyond 32 bits, gives 0 (none).
int ParseLexemeNumber(const CString& value) {
    const char* text = value.GetString();
    char* end = nullptr;
    errno = 0;
    // The number is read in 64 bits and then tested, so 4294967297 gives 0 instead of being cut
    // down to 1. Text after the digits is ignored: "12x" gives 12.
    long long number = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return 0;
    return static_cast<int>(number);
}

// Finds key in attributes, cuts key and value (up to the next blank) out and
// normalises what is left. False when the key is absent.
bool TakeAttribute(CString& attributes, const char* key, CString& value) {
    // With "PART=X ID=5" and the key "ID=", at is 7, start 10 and end 11: value becomes "5" and
    // "PART=X" is left for the next call.
    int at = attributes.Find(key);
    if (at < 0)
        return false;
    int start = at + static_cast<int>(std::char_traits<char>::length(key));
    int end = start;
    while (end < attributes.GetLength() && attributes[end] != ' ' && attributes[end] != '\t')
        ++end;
    value = attributes.Mid(start, end - start);
    attributes.Delete(at, end - at);
    attributes = NormalizeBlanks(attributes);
    return true;
}

// "text[attributes]" with the blank and empty-bracket clean-up of the writer.
CString JoinWithAttributes(const CString& text, const CString& attributes) {
    // Callers may pass attributes with a leading blank. "dog" with " ID=5" goes through "dog[
    // ID=5]" to "dog[ID=5]", and with no attributes "dog[]" shrinks back to "dog".
    CString part = text + "[" + attributes + "]";
    part.Replace("[ ", "[");
    part.Replace(" ]", "]");
    part.Replace("[]", "");
    return NormalizeBlanks(part);
}

// Whether the blank-delimited word of text at [start, end) is "_" after any
// number of backslashes.
bool IsUnderscoreWord(const std::string& text, size_t start, size_t end) {
    // Two blanks in a row give an empty word; this test also keeps text[end - 1] from reading
    // before it.
    if (end <= start || text[end - 1] != '_')
        return false;
    for (size_t i = start; i + 1 < end; ++i)
        if (text[i] != '\\')
            return false;
    return true;
}

// A source's word "_" after a blank would read as the separator of source
// and translation ("foo _" -> "bar" as "foo" -> "_ bar"): such a word gets a
// backslash, and so does one that already starts with backslashes, so that
// UnescapeSource gives the text back exactly. The first word needs none.
CString EscapeSource(const CString& source) {
    const std::string text = source.str();
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // "foo _" is written as "foo \_", and a text that was already "foo \_" gets a second
        // backslash, so the two stay distinct in the file.
        if (start > 0 && IsUnderscoreWord(text, start, end))
            out += '\\';
        out.append(text, start, end - start);
        if (end < text.size())
            out += ' ';
        start = end + 1;
    }
    return CString(out);
}

CString UnescapeSource(const CString& source) {
    const std::string text = source.str();
    // Without a backslash there is nothing EscapeSource could have added.
    if (text.find('\\') == std::string::npos)
        return source;
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // Takes exactly one backslash off, the one EscapeSource put in front. The length test
        // leaves a bare "_" alone, which has no backslash to lose and would otherwise disappear.
        const bool escaped = start > 0 && end - start >= 2 && IsUnderscoreWord(text, start, end);
        out.append(text, escaped ? start + 1 : start, end - start - (escaped ? 1 : 0));
        if (end < text.size())
            out += ' ';
        start = end + 1;
    }
    return CString(out);
}

CString SourcePartOf(const CUserDictEntry& entry, int sourceLanguage) {
    CString attributes;
    if (entry.m_partOfSpeech != -1) {
        CLanguageModule* module = ModuleOf(sourceLanguage);
        // The entry holds a word-class number of the source language while the file holds a
        // category name. ParseEntryAttributes goes the opposite way, so both conversions have to
        // agree.
        int category = module ? module->GetWordClassCategory(entry.m_partOfSpeech) : 0;
        // Without the module the name is unknown; the attribute is left out
        // rather than written wrong.
        CString name = category != 0 ? GetCategoryName(category) : CString();
        if (!name.IsEmpty() && name != "ERROR!")
            attributes += "PART=" + name;
    }
    if (entry.m_sourceLexemeId != 0) {
        CString id;
        // The leading blank parts the number from a PART attribute before it; JoinWithAttributes
        // removes it when there is none.
        id.Format(" ID=%d", entry.m_sourceLexemeId);
        attributes += id;
    }
    return JoinWithAttributes(EscapeSource(entry.m_source), attributes);
}

CString TranslationPartOf(const CUserDictEntry& entry, int format) {
    CString attributes;
    if (entry.m_targetLexemeId != 0)
        attributes.Format("ID=%d", entry.m_targetLexemeId);
    int context = entry.m_context;
    // The range is tested before the label is read. Contexts with an empty label, the general one
    // among them, write no CTX, and a translation without CTX is read back as general.
    if (context >= 0 && context < kUserDictContextCount && *kContextLabels[context] &&
        !(format == 1 && IsUnknownToOldFormat(context)))
        attributes += CString(" CTX=") + kContextLabels[context];
    return JoinWithAttributes(entry.m_translation, attributes);
}

bool MatchesFilters(const CUserDictEntry& entry, int partOfSpeech, int context) {
    // A filter of -1 accepts any part of speech, but an entry whose own part of speech is -1 does
    // not match a definite one. In the same way a general entry matches only the general or the
    // any-context filter.
    return (partOfSpeech == -1 || entry.m_partOfSpeech == partOfSpeech) &&
           (context == kUserDictAnyContext || entry.m_context == context);
}

void CopyTranslation(const CUserDictEntry& entry, CUserDictTranslation& out) {
    out.m_translation = entry.m_translation;
    out.m_targetLexemeId = entry.m_targetLexemeId;
    out.m_context = entry.m_context;
}

// First reading of word in lexicon whose word class is wanted (any with -1):
// its lexeme number and word class. False when none.
bool FindReading(CLexicon* lexicon, const CString& word, int wanted, int& lexeme, int& wordClass) {
    std::vector<int> lexemes, formCodes;
    lexicon->LookupWord(word.GetString(), lexemes, formCodes, 0);
    char buffer[kWordInfoBufferSize];
    for (int number : lexemes) {
        // Reset for each reading, so a class found for an earlier number is never taken for this
        // one.
        int cls = -1;
        buffer[0] = 0;
        GetLexiconWordInfo(lexicon, number, buffer, kWordInfoBufferSize, cls);
        // The order of the lexicon's answer decides: with -1 the first number is taken whatever
        // its class, otherwise the first one of the wanted class.
        if (wanted == -1 || cls == wanted) {
            lexeme = number;
            wordClass = cls;
            return true;
        }
    }
    return false;
}

bool HasBlank(const CString& text) { return text.Find(' ') >= 0; }

}  // namespace

// ---- CUserDictEntry ---------------------------------------------------------

bool CUserDictEntry::operator==(const CUserDictEntry& other) const {
    // KeyOf uses the same four fields for its set keys. A field added to one must be added to the
    // other, or merging and loading would disagree with ContainsEntry about what a duplicate is.
    return m_source == other.m_source && m_translation == other.m_translation &&
           m_partOfSpeech == other.m_partOfSpeech && m_context == other.m_context;
}

// Source, source lexeme number and part of speech come first, so sorting puts the translations of
// one headword next to each other, which Save needs to join them on a line. The lexeme numbers
// count here but not in operator==, so two equal entries need not be neighbours after sorting.
bool CUserDictEntry::operator<(const CUserDictEntry& other) const {
    if (int c = m_source.Compare(other.m_source); c != 0)
        return c < 0;
    if (m_sourceLexemeId != other.m_sourceLexemeId)
        return static_cast<unsigned>(m_sourceLexemeId) < static_cast<unsigned>(other.m_sourceLexemeId);
    if (m_partOfSpeech != other.m_partOfSpeech)
        return m_partOfSpeech < other.m_partOfSpeech;
    if (m_targetLexemeId != other.m_targetLexemeId)
        return static_cast<unsigned>(m_targetLexemeId) < static_cast<unsigned>(other.m_targetLexemeId);
    if (int c = m_translation.Compare(other.m_translation); c != 0)
        return c < 0;
    return m_context < other.m_context;
}

// ---- free helpers -----------------------------------------------------------

CString GetUserDictionaryHeader(int sourceLanguage, int targetLanguage, int format) {
    // A pair that is in no family has no header, and the result is empty; LoadFile refuses such a
    // pair.
    const PairFamily* family = FindFamily(sourceLanguage, targetLanguage);
    if (!family)
        return CString();
    return CString(format == 1 ? family->header1 : family->header0);
}

CString GetUserDictionaryDirectionName(int sourceLanguage, int targetLanguage) {
    if (!FindFamily(sourceLanguage, targetLanguage))
        return CString();
    // The source code comes first, so the two directions of a pair have different names and
    // LoadFile can tell from the name which way a file goes.
    return CString(GetLanguageCode(sourceLanguage)) + GetLanguageCode(targetLanguage);
}

const char* GetUserDictContextLabel(int context) {
    return context >= 0 && context < kUserDictContextCount ? kContextLabels[context] : "";
}

bool SourceTextEquals(const CString& a, const CString& b) { return a == b; }

bool IsWordLookupAllowed(const CString& word) {
    // A word is refused when raising all its characters changes nothing, so one without any letter
    // to raise is refused too.
    if (g_DontTranslateAllCapitalized) {
        CString upper = word;
        for (int i = 0; i < upper.GetLength(); ++i)
            upper.SetAt(i, ToUpperChar(upper[i]));
        if (upper == word)
            return false;
    }
    if (g_DontTranslateFirstCapitalized) {
        // Builds the word with a capital first and small letters after it and refuses a word that
        // already looks so: "Dog" is refused here, "dog" and "DOG" are not.
        CString capitalised = word;
        for (int i = 0; i < capitalised.GetLength(); ++i)
            capitalised.SetAt(i, ToLowerChar(capitalised[i]));
        if (!capitalised.IsEmpty())
            capitalised.SetAt(0, ToUpperChar(capitalised[0]));
        if (capitalised == word)
            return false;
    }
    return true;
}

CString NormalizeBlanks(const CString& text) {
    CString result = text;
    result.Trim(" \t");
    // One pass only halves a run, so it is repeated: four blanks become two, then one. A blank
    // beside a tab is left as it is.
    while (result.Find("  ") >= 0 || result.Find("\t\t") >= 0) {
        result.Replace("  ", " ");
        result.Replace("\t\t", "\t");
    }
    return result;
}

bool SplitNextTranslation(CString& rest, CString& translation) {
    if (rest.IsEmpty())
        return false;
    // "kot ; pies" gives "kot" and leaves "pies" in rest; the next call takes "pies" and empties
    // rest, and the one after returns false. A semicolon without a blank on both sides is part of
    // the translation.
    int at = rest.Find(" ; ");
    if (at < 0) {
        translation = NormalizeBlanks(rest);
        rest.Empty();
    } else {
        translation = NormalizeBlanks(rest.Left(at));
        rest = NormalizeBlanks(rest.Mid(at + 3));
    }
    return true;
}

// Cuts the bracketed attributes off text and reads them. The lexeme number and the part of speech
// are always reset, but context changes only when CTX= is present, so the caller must give it a
// starting value.
void ParseEntryAttributes(CString& text, int& lexemeId, int& partOfSpeech, int& context, int language) {
    lexemeId = 0;
    partOfSpeech = -1;
    int bracket = text.Find('[');
    if (bracket < 0)
        return;
    CString attributes = text.Mid(bracket);
    text = NormalizeBlanks(text.Left(bracket));
    attributes.Remove('[');
    attributes.Remove(']');
    attributes = NormalizeBlanks(attributes);
    CString value;
    if (TakeAttribute(attributes, "PART=", value)) {
        CLanguageModule* module = ModuleOf(language);
        // The name is turned into a category id and that into the word-class number of this
        // language. Without the language's module the part of speech stays not given.
        partOfSpeech = module ? module->GetWordClassIndex(GetCategoryId(value.GetString())) : -1;
        // Other negative answers are folded into -1, the one value MatchesFilters and SourcePartOf
        // treat as not given.
        if (partOfSpeech < -1)
            partOfSpeech = -1;
    }
    // PART= has been cut out by now, so its value cannot be mistaken for one of the later keys.
    if (TakeAttribute(attributes, "ID=", value))
        lexemeId = ParseLexemeNumber(value);
    if (TakeAttribute(attributes, "CTX=", value)) {
        // Codes without a label (34, 40, 41) are no context a file names:
        // "CTX=" with no value is the general context, as an unknown label is.
        context = kUserDictGeneralContext;
        for (int code = 0; code < kUserDictContextCount; ++code) {
            // Letter case does not matter but the plus sign does: "+BIOL" gives 1, while "biol"
            // matches no label and stays general.
            if (*kContextLabels[code] && value.CompareNoCase(kContextLabels[code]) == 0) {
                context = code;
                break;
            }
        }
    }
}

int GetEnglishPartOfSpeechCount() { return 17; }
int GetPolishPartOfSpeechCount() { return 16; }

int GetLexiconWordInfo(CLexicon* lexicon, int lexemeNumber, char* buffer, int bufferSize, int& wordClass) {
    // Without a lexicon wordClass is not written, so the caller has to set it beforehand, as
    // FindReading does.
    if (!lexicon)
        return -1;
    if (buffer && bufferSize > 0) {
        // Leaves an empty string in the buffer should GetWord write nothing.
        buffer[0] = 0;
        lexicon->GetWord(lexemeNumber, 0, buffer, bufferSize, false);
    }
    int pattern = 0;
    return lexicon->GetMorphInfo(lexemeNumber, pattern, wordClass);
}

// ---- CUserDictionary: files -------------------------------------------------

int CUserDictionary::Load(const CString& path, int sourceLanguage, int targetLanguage, int format,
                          const CString& formatErrorText, const CString& missingText) {
    m_status = LoadFile(path, sourceLanguage, targetLanguage, format, formatErrorText, missingText);
    // Malformed lines still count as a load, since the other entries were read. After a failed
    // load the remembered state is dropped, so a later Save has no outdated entries to merge
    // against.
    if (m_status == udsOk || m_status == udsMalformedLines)
        RememberFileState(path);
    else
        m_fileState = FileState();
    return m_status;
}

void CUserDictionary::RememberFileState(const CString& path) {
    m_fileState.known = true;
    m_fileState.path = path;
    m_fileState.stamp = StampOfFile(path);
    // A copy, because m_entries changes with every edit while this list must stay as it was at the
    // last load or save. MergeChangesOnDisk compares both sides with it.
    m_fileState.entries = m_entries;
    m_fileState.description = m_description;
}

namespace {

using EntryKey = std::tuple<std::string, std::string, int, int>;

EntryKey KeyOf(const CUserDictEntry& entry) {
    // The lexeme numbers are left out, so an entry whose numbers alone were resolved anew still
    // counts as the same one.
    return {entry.m_source.str(), entry.m_translation.str(), entry.m_partOfSpeech, entry.m_context};
}

std::set<EntryKey> KeysOf(const std::vector<CUserDictEntry>& entries) {
    std::set<EntryKey> keys;
    for (const CUserDictEntry& entry : entries)
        keys.insert(KeyOf(entry));
    return keys;
}

}  // namespace

// A three-way merge: the remembered entries are the common base, m_entries is this side, and the
// file as it is now is the other. An entry that was edited has a new key, so it counts as one
// removed and one added.
bool CUserDictionary::MergeChangesOnDisk(const CString& path, const CUserDictLanguages& languages) {
    CUserDictionary theirs;
    const int status = theirs.Load(path, languages.m_source, languages.m_target, languages.m_format, "", "");
    if (status == udsCannotOpen)
        return true;  // removed meanwhile: written anew from this one
    // The path now holds something that is not a dictionary of this pair and format. Save then
    // stops instead of writing over it.
    if (status != udsOk && status != udsMalformedLines)
        return false;
    const std::set<EntryKey> base = KeysOf(m_fileState.entries);
    const std::set<EntryKey> ours = KeysOf(m_entries);
    const std::set<EntryKey> other = KeysOf(theirs.m_entries);
    // Kept: what both have, and what this one added; added: what the other
    // one added. An entry one side removed and the other left alone goes.
    std::vector<CUserDictEntry> merged;
    // With a base of a, b, c, this side a, b, d and the other side a, c, e, this loop keeps a and
    // d. It drops b, which the other side removed.
    for (const CUserDictEntry& entry : m_entries) {
        const EntryKey key = KeyOf(entry);
        if (other.count(key) || !base.count(key))
            merged.push_back(entry);
    }
    // In the same example only e is added: a is already there, and c was removed on this side. An
    // entry both sides added is taken once, from this side.
    for (const CUserDictEntry& entry : theirs.m_entries) {
        const EntryKey key = KeyOf(entry);
        if (!ours.count(key) && !base.count(key))
            merged.push_back(entry);
    }
    m_entries = std::move(merged);
    // The other description is taken only when this one was not edited; if both were, this one
    // stays.
    if (m_description == m_fileState.description)
        m_description = theirs.m_description;
    // Only the text is compared, since the same line may have another number in the changed file.
    for (const CUserDictUnreadLine& line : theirs.m_unreadLines) {
        const bool known = std::any_of(m_unreadLines.begin(), m_unreadLines.end(),
                                       [&](const CUserDictUnreadLine& own) { return own.m_text == line.m_text; });
        if (!known)
            m_unreadLines.push_back(line);
    }
    // The entries of the other side were appended at the end, so the order has to be restored.
    Sort();
    return true;
}

int CUserDictionary::LoadFile(const CString& path, int sourceLanguage, int targetLanguage, int format,
                              const CString& formatErrorText, const CString& missingText) {
    m_path = path;
    CUserTextReader reader;
    if (!reader.Open(path)) {
        m_description = missingText;
        return udsCannotOpen;
    }
    // Set in advance, so each return with udsBadFormat below leaves this text as the description;
    // a file that passes replaces it with its third line.
    m_description = formatErrorText;

    std::string line;
    bool tooLong = false;
    const PairFamily* family = FindFamily(sourceLanguage, targetLanguage);
    // The family is tested first because the comparison reads its headers. The first line must
    // equal the header of the requested format exactly.
    if (!family || !reader.ReadLine(line, kMaxDictionaryLine, tooLong) ||
        line != (format == 1 ? family->header1 : family->header0))
        return udsBadFormat;

    if (!reader.ReadLine(line, kMaxDictionaryLine, tooLong) || line.compare(0, 2, "//") != 0)
        return udsBadFormat;
    CString direction = NormalizeBlanks(CString(line.substr(2)));
    // The file names the direction; the caller's order of the pair does not matter.
    int fileSource = 0, fileTarget = 0;
    if (direction.CompareNoCase(GetUserDictionaryDirectionName(sourceLanguage, targetLanguage)) == 0) {
        fileSource = sourceLanguage;
        fileTarget = targetLanguage;
    } else if (direction.CompareNoCase(GetUserDictionaryDirectionName(targetLanguage, sourceLanguage)) == 0) {
        fileSource = targetLanguage;
        fileTarget = sourceLanguage;
    } else {
        return udsBadFormat;
    }
    // Set before any entry is read, since ParseEntry takes the languages for part-of-speech names
    // from m_languages.
    m_languages = {fileSource, fileTarget, format};

    int lineNumber = 2;
    if (reader.ReadLine(line, kMaxDictionaryLine, tooLong)) {
        ++lineNumber;
        m_description = CString(line.compare(0, 2, "//") == 0 ? line.substr(2) : line);
    }

    // Cleared only after the opening lines were accepted; a refused file leaves the entries of an
    // earlier load in place.
    m_entries.clear();
    m_unreadLines.clear();
    // A line that gives no entry is kept as written: it is reported, and a
    // later save writes it back, so nothing the user wrote is lost.
    auto keep = [&](const std::string& text) { m_unreadLines.push_back({lineNumber, CString(text)}); };
    // Equal entries of a file are dropped, as AddEntry(only-if-new) would;
    // the key set keeps that linear for large files.
    std::set<std::tuple<std::string, std::string, int, int>> seen;
    bool malformed = false;
    while (reader.ReadLine(line, kMaxDictionaryLine, tooLong)) {
        ++lineNumber;
        // The line was read to its end, so the next one starts properly; it is kept whole but not
        // searched for entries.
        if (tooLong) {
            keep(line);
            malformed = true;
            continue;
        }
        CString text = NormalizeBlanks(CString(line));
        // Everything from "//" on is a comment. A line that holds nothing else becomes empty and
        // is passed over without a report.
        int comment = text.Find("//");
        if (comment >= 0)
            text = NormalizeBlanks(text.Left(comment));
        if (text.IsEmpty())
            continue;
        // The first " _ " divides the line: "dog[ID=5] _ pies ; psisko" has the source part
        // "dog[ID=5]" and the rest "pies ; psisko". EscapeSource keeps a source's own "_" from
        // being taken for it.
        int separator = text.Find(" _ ");
        if (separator < 0) {
            keep(line);
            malformed = true;
            continue;
        }
        CString sourcePart = NormalizeBlanks(text.Left(separator));
        CString rest = NormalizeBlanks(text.Mid(separator + 3));
        CString translationPart;
        // Each translation becomes an entry of its own with the same source part, so the example
        // line gives two entries.
        while (SplitNextTranslation(rest, translationPart)) {
            CUserDictEntry entry;
            bool parsed = ParseEntry(sourcePart, translationPart, entry);
            auto key = std::make_tuple(entry.m_source.str(), entry.m_translation.str(), entry.m_partOfSpeech, entry.m_context);
            // A repeated entry is dropped silently and does not make the file malformed.
            if (parsed && seen.count(key))
                continue;
            // The set has already ruled out duplicates, so AddEntry is told not to search the list
            // again; it can still refuse an empty side. Then only that translation is kept as
            // unread, with its source in front, and the others of the line remain entries.
            if (parsed && AddEntry(entry, false)) {
                seen.insert(std::move(key));
            } else {
                // A side that is empty once its attributes are cut off.
                keep((sourcePart + " _ " + translationPart).str());
                malformed = true;
            }
        }
    }
    // Look-ups take the first match, so this order, not the order in the file, decides which
    // translation is found.
    Sort();
    return malformed ? udsMalformedLines : udsOk;
}

int CUserDictionary::Reload(const CString& formatErrorText, const CString& missingText) {
    if (m_path.IsEmpty())
        return udsNoPath;
    CUserDictLanguages languages = m_languages;
    // A copy of the path is passed because LoadFile takes it by reference and assigns it to
    // m_path.
    return Load(CString(m_path), languages.m_source, languages.m_target, languages.m_format, formatErrorText,
                missingText);
}

int CUserDictionary::Save(const CString& path, const CUserDictLanguages& languages) {
    m_saveError.clear();
    // A dictionary whose last load failed is not written, so a file that could not be understood
    // is not replaced by what happens to be in memory.
    if ((m_status != udsOk && m_status != udsMalformedLines) || m_path.IsEmpty())
        return udsBadFormat;
    // Another program may save the same file: the check for its changes and
    // this write are one step for the processes that save in this folder.
    const CFolderTurn turn(path);
    // The merge is made only when saving to the path last loaded or saved and its stamp has
    // changed. For another path there is no common base, and a file there is simply replaced.
    if (m_fileState.known && m_fileState.path == path && !(StampOfFile(path) == m_fileState.stamp) &&
        !MergeChangesOnDisk(path, languages))
        return udsBadFormat;
    m_path = path;
    m_languages = languages;

    std::string out;
    out += GetUserDictionaryHeader(languages.m_source, languages.m_target, languages.m_format).str() + "\r\n";
    out += "//" + GetUserDictionaryDirectionName(languages.m_source, languages.m_target).str() + "\r\n";
    out += "//" + ToOneLine(m_description).str() + "\r\n";
    // The loop below compares each entry only with the one before it, so translations of a
    // headword must be neighbours to share a line.
    Sort();
    // Lines longer than the reader's limit would end a later load there, so
    // translations of one source go on a new line before the limit, and an
    // entry too long for any line is written after all the others.
    std::vector<std::string> lines, overlong;
    // Points into m_entries, which must therefore not change during the loop.
    const CUserDictEntry* previous = nullptr;
    CString previousSource;
    bool previousLineOpen = false;  // the previous entry's line is lines.back()
    for (const CUserDictEntry& entry : m_entries) {
        CString sourcePart = ToOneLine(SourcePartOf(entry, languages.m_source));
        CString translationPart = ToOneLine(TranslationPartOf(entry, languages.m_format));
        // Without one side the line would be reported as malformed at the next load.
        if (sourcePart.IsEmpty() || translationPart.IsEmpty())
            continue;
        // The text alone is not enough: SourcePartOf leaves out a part of speech whose name is
        // unknown, so different headwords can look alike in the file.
        bool sameHeadword = previous && sourcePart == previousSource &&
                            entry.m_partOfSpeech == previous->m_partOfSpeech &&
                            entry.m_sourceLexemeId == previous->m_sourceLexemeId;
        // The 3 is the length of " ; ". A line "dog _ pies" of 10 bytes with "psisko" added would
        // have 10 + 3 + 6 = 19 bytes, which must stay within kMaxDictionaryLine.
        if (sameHeadword && previousLineOpen &&
            lines.back().size() + 3 + static_cast<size_t>(translationPart.GetLength()) <= kMaxDictionaryLine) {
            lines.back() += " ; " + translationPart.str();
        } else {
            std::string line = sourcePart.str() + " _ " + translationPart.str();
            // An overlong entry goes to the other list, and lines.back() then belongs to a
            // different headword. The flag stops the next translation from being added to that
            // line.
            previousLineOpen = line.size() <= kMaxDictionaryLine;
            (previousLineOpen ? lines : overlong).push_back(std::move(line));
        }
        previous = &entry;
        previousSource = sourcePart;
    }
    lines.insert(lines.end(), overlong.begin(), overlong.end());
    // Lines that could not be read are written back last, one line each, so the next load finds
    // and reports them again.
    for (const CUserDictUnreadLine& unread : m_unreadLines)
        lines.push_back(ToOneLine(unread.m_text).str());
    // The description already ended its line, so the first of these breaks leaves an empty line
    // before the entries, which the loader skips.
    for (const std::string& line : lines)
        out += "\r\n" + line;
    out += "\r\n";
    // The old file is replaced only by a complete new one.
    if (!ReplaceFileContents(path, out, &m_saveError))
        return udsCannotOpen;
    // Reached only after the write succeeded. When it fails the status stays as it was, and the
    // reason is in m_saveError.
    m_status = udsOk;
    // The written file becomes the new base; without this the next save would take this one for a
    // change made by another program.
    RememberFileState(path);
    return m_status;
}

// ---- CUserDictionary: entries -----------------------------------------------

bool CUserDictionary::AddEntry(const CUserDictEntry& entry, bool onlyIfNew) {
    if (onlyIfNew && ContainsEntry(&entry))
        return false;
    if (entry.m_source.IsEmpty() || entry.m_translation.IsEmpty())
        return false;
    // Added at the end without sorting, so adding many entries stays cheap and the caller sorts
    // afterwards. Pointers got from GetEntry may no longer be valid after this.
    m_entries.push_back(entry);
    return true;
}

bool CUserDictionary::ContainsEntry(const CUserDictEntry* entry) const {
    return entry && std::find(m_entries.begin(), m_entries.end(), *entry) != m_entries.end();
}

bool CUserDictionary::HasDuplicates(const CUserDictEntry* entry) const {
    // A stored entry equals itself once, so only a count above one means a duplicate.
    return entry && std::count(m_entries.begin(), m_entries.end(), *entry) > 1;
}

CUserDictEntry* CUserDictionary::RemoveEntry(const CUserDictEntry& entry) {
    // Only the first equal entry is removed, even if there are more.
    auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    if (it == m_entries.end())
        return nullptr;
    size_t index = static_cast<size_t>(it - m_entries.begin());
    m_entries.erase(it);
    if (m_entries.empty())
        return nullptr;
    // Gives the entry to select next: the one that moved into the gap, or the new last one.
    // Removing index 2 of three entries gives min(2, 1) = 1. Null can mean either that nothing was
    // found or that the list is now empty.
    return &m_entries[std::min(index, m_entries.size() - 1)];
}

// Stable, so entries that differ in nothing the order compares keep their sequence.
void CUserDictionary::Sort() { std::stable_sort(m_entries.begin(), m_entries.end()); }

CUserDictEntry* CUserDictionary::GetEntry(int index) {
    // The pointer leads into the vector and holds only until entries are added, removed or sorted.
    return index >= 0 && index < GetEntryCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

const CUserDictEntry* CUserDictionary::GetEntry(int index) const {
    return index >= 0 && index < GetEntryCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int CUserDictionary::CountHeadwords() const {
    std::set<std::tuple<std::string, int, int>> headwords;
    // A headword is the same three fields that Save compares, so several translations of one
    // source count once.
    for (const CUserDictEntry& entry : m_entries)
        headwords.emplace(entry.m_source.str(), entry.m_sourceLexemeId, entry.m_partOfSpeech);
    return static_cast<int>(headwords.size());
}

// ---- CUserDictionary: look-ups ----------------------------------------------

bool CUserDictionary::FindSource(const CString& word, CUserDictSourceInfo& out) const {
    // The capital-letter options stop look-ups by text here and in FindFirstTranslation, while
    // FindEntriesBySource and FindTranslationById do not ask them.
    if (!IsWordLookupAllowed(word))
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CUserDictEntry& entry = m_entries[i];
        if (SourceTextEquals(entry.m_source, word)) {
            out.m_source = entry.m_source;
            // The index is a position in the current order and is outdated once entries are added,
            // removed or sorted.
            out.m_index = static_cast<int>(i);
            out.m_context = entry.m_context;
            out.m_partOfSpeech = entry.m_partOfSpeech;
            return true;
        }
    }
    return false;
}

bool CUserDictionary::FindFirstTranslation(const CString& word, int partOfSpeech, int context,
                                        CUserDictTranslation& out) const {
    if (!IsWordLookupAllowed(word))
        return false;
    for (const CUserDictEntry& entry : m_entries) {
        // The exact source and both filters must match in one entry; an earlier entry with the
        // wrong context does not end the search.
        if (SourceTextEquals(entry.m_source, word) && MatchesFilters(entry, partOfSpeech, context)) {
            CopyTranslation(entry, out);
            return true;
        }
    }
    return false;
}

bool CUserDictionary::FindTranslation(const CString& word, int partOfSpeech, int context,
                                      CUserDictTranslation& out) const {
    return FindFirstTranslation(word, partOfSpeech, context, out);
}

bool CUserDictionary::FindPhraseTranslation(const CString& word, int partOfSpeech, int context,
                                            CUserDictTranslation& out) const {
    return FindFirstTranslation(word, partOfSpeech, context, out);
}

bool CUserDictionary::FindTranslationById(int sourceLexemeId, int partOfSpeech, int context,
                                          CUserDictTranslation& out) const {
    for (const CUserDictEntry& entry : m_entries) {
        // Only the low 20 bits are compared, so 0x300005 and 0x100005 both count as 5. An id of 0
        // matches entries that have no lexeme number.
        if ((entry.m_sourceLexemeId & 0xFFFFF) == (sourceLexemeId & 0xFFFFF) &&
            MatchesFilters(entry, partOfSpeech, context)) {
            CopyTranslation(entry, out);
            return true;
        }
    }
    return false;
}

std::vector<CUserDictTranslation> CUserDictionary::FindEntriesBySource(const CString& word) const {
    std::vector<CUserDictTranslation> result;
    for (const CUserDictEntry& entry : m_entries)
        if (SourceTextEquals(entry.m_source, word))
            result.emplace_back(entry);
    return result;
}

int CUserDictionary::FindConflictingEntry(const CUserDictEntry& entry, int skipIndex) const {
    // An entry tied to a lexeme number never conflicts here; only one known by its text alone is
    // checked.
    if (entry.m_sourceLexemeId != 0)
        return -1;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CUserDictEntry& other = m_entries[static_cast<size_t>(i)];
        // skipIndex leaves out the entry that is itself being checked; -1 leaves out none.
        if (i == skipIndex || !SourceTextEquals(other.m_source, entry.m_source))
            continue;
        // A new "dog" without a number and with part of speech 3 conflicts with a stored "dog"
        // that has a number or part of speech 4. It does not conflict with one that has no number
        // and part of speech 3.
        if (other.m_sourceLexemeId != 0 || other.m_partOfSpeech != entry.m_partOfSpeech)
            return i;
    }
    return -1;
}

int CUserDictionary::FindMatchingEntry(const CUserDictEntry& entry, int skipIndex) const {
    // Case variants: equal ignoring letter case but not byte for byte, so the
    // entry dialog can refuse a second spelling of the same source.
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CUserDictEntry& other = m_entries[static_cast<size_t>(i)];
        if (i != skipIndex && !SourceTextEquals(other.m_source, entry.m_source) &&
            other.m_source.CompareNoCase(entry.m_source) == 0)
            return i;
    }
    return -1;
}

bool CUserDictionary::ParseEntry(const CString& sourcePart, const CString& translationPart,
                                 CUserDictEntry& out) const {
    if (sourcePart.IsEmpty() || translationPart.IsEmpty())
        return false;
    // Starts from defaults, so nothing stays from an earlier use of out.
    out = CUserDictEntry();
    if (sourcePart.Find('[') < 0) {
        out.m_source = UnescapeSource(sourcePart);
    } else {
        CString source = sourcePart;
        int ignoredContext = kUserDictGeneralContext;
        // A context given on the source side is read but dropped; the context of an entry comes
        // from its translation side.
        ParseEntryAttributes(source, out.m_sourceLexemeId, out.m_partOfSpeech, ignoredContext, m_languages.m_source);
        // The attributes must be gone first: in "foo \_[ID=5]" the last word does not end in "_",
        // so its backslash would stay.
        out.m_source = UnescapeSource(source);
    }
    CString translation = translationPart;
    int ignoredPartOfSpeech = -1;
    int context = kUserDictGeneralContext;
    // The opposite holds here: a part of speech on the translation side is dropped, and context
    // keeps the general value unless CTX= is found.
    ParseEntryAttributes(translation, out.m_targetLexemeId, ignoredPartOfSpeech, context, m_languages.m_target);
    // May be empty when the part held only attributes; the result is still true, and AddEntry
    // refuses the entry.
    out.m_translation = translation;
    out.m_context = context;
    return true;
}

// ---- CUserDictionary: lexeme numbers ----------------------------------------

void CUserDictionary::ResolveSourceLexeme(CUserDictEntry& entry, bool takeFirst) const {
    // Cleared first, so each early return leaves no number instead of an outdated one.
    entry.m_sourceLexemeId = 0;
    // The lexicon is asked for single words only; a phrase keeps 0.
    if (HasBlank(entry.m_source))
        return;
    CLexicon* lexicon = LexiconOf(m_languages.m_source);
    if (!lexicon)
        return;
    // Without a part of speech any reading would match, so the first one is accepted only if the
    // caller allows it.
    if (entry.m_partOfSpeech == -1 && !takeFirst)
        return;
    int lexeme = 0, wordClass = -1;
    if (FindReading(lexicon, entry.m_source, entry.m_partOfSpeech, lexeme, wordClass)) {
        entry.m_sourceLexemeId = lexeme;
        // Fills in the part of speech when it was not given; otherwise the class found is the one
        // asked for.
        entry.m_partOfSpeech = wordClass;
    }
}

void CUserDictionary::ResolveTargetLexeme(CUserDictEntry& entry) const {
    entry.m_targetLexemeId = 0;
    if (HasBlank(entry.m_translation))
        return;
    CLexicon* lexicon = LexiconOf(m_languages.m_target);
    if (!lexicon)
        return;
    int lexeme = 0, wordClass = -1;
    // The part of speech also narrows the readings of the translation. With -1 the first reading
    // is taken and its class becomes that of the entry.
    if (FindReading(lexicon, entry.m_translation, entry.m_partOfSpeech, lexeme, wordClass)) {
        entry.m_targetLexemeId = lexeme;
        entry.m_partOfSpeech = wordClass;
    }
}

int CUserDictionary::ResolveLexemeIds() {
    for (CUserDictEntry& entry : m_entries) {
        // The source goes first because it may set the part of speech by which the translation is
        // then looked up.
        ResolveSourceLexeme(entry, true);
        ResolveTargetLexeme(entry);
    }
    // The number of entries gone through, not of those for which a lexeme was found.
    return GetEntryCount();
}
