// Reading of the scrambled record files, the converted entry lines and the
// part of speech of the older text files.
#include "ConvertEntry.h"

#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ScrambledText.h"
#include "StrException.h"
#include "Tagger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <memory>

// Cuts a scrambled record file at its delimiter, decodes and parses each piece, and keeps the
// entries sorted by source. A category code links the two halves of the work: the record's tag
// gives it, and formatting turns it into a part name and uses it to pick the reading whose id goes
// into the line. ReadRecordFile must have run before GetEntry has anything to give. The
// part-of-speech reading at the end is separate: it scans a text file for one entry at a time and
// shares no state with the table.
BYTE GetConvertRecordKey() { return kScrambledTextFileKey; }

namespace {

// A tag is compared as exactly five characters, so "czas:" and "spoj:" count their colon as part
// of it.
struct TagCode {
    const char* tag;
    int code;
};
const TagCode kTags[] = {{"rzecz", 18}, {"czas:", 12}, {"przym", 28}, {"przys", 35}, {"spoj:", 54},
                         {"party", 57}, {"wykrz", 62}, {"fprzy", 61}, {"przyi", 58}, {"deter", 43}};

}  // namespace

// An unknown tag gives 0, for which GetConvertPartName has no name, so FormatConvertedEntry makes
// no line from such a record.
int GetConvertTagCode(const CString& tag)
{
    for (const TagCode& t : kTags)
        if (tag == t.tag)
            return t.code;
    return 0;
}

// Codes such as 54 or 57 have a tag but no name here; their records can be read but yield no line.
const char* GetConvertPartName(int code)
{
    switch (code) {
    case 18: return "NOUN0";
    case 12: return "VERB";
    case 28: return "ADJ0";
    case 35: return "ADV0";
    default: return nullptr;
    }
}

// Traced on "rzecz kot = cat%": the "%" goes and sets mark 0, the first five characters give code
// 18, Mid(6) leaves "kot = cat", and the separator at 3 splits it into "kot" and, from 3 + 3,
// "cat".
bool CConvertEntryTable::ParseRecord(const CString& decoded, CConvertEntry& entry)
{
    CString record = decoded;
    if (record.IsEmpty())
        return false;
    entry = CConvertEntry();
    if (record[record.GetLength() - 1] == '%') {
        record = record.Left(record.GetLength() - 1);
        entry.mark = 0;
    }
    entry.code = GetConvertTagCode(record.Left(5));
    // The sixth character, between tag and text, is skipped unread. A record of six characters or
    // fewer has no text left and so ends in the exception below.
    CString rest = record.GetLength() > 6 ? record.Mid(6) : CString();
    // The first " = " splits the record; a later one stays in the translation.
    int separator = rest.Find(" = ");
    if (separator < 0)
        throw new CStrException("UserDictError");
    entry.source = rest.Left(separator);
    entry.translation = rest.Mid(separator + 3);
    return true;
}

void CConvertEntryTable::ReadRecordFile(const CString& path)
{
    m_entries.clear();
    CScrambledTextFile scrambled;
    if (!scrambled.Open(path, GetConvertRecordKey()))
        return;
    // The bytes are read through this second handle; the scrambled object supplies the delimiter
    // and the decoding.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file)
        return;
    const int delimiter = scrambled.GetDelimiter();
    for (;;) {
        std::string bytes;
        int c = 0;
        bool tooLong = false;
        // The delimiter is looked for in the raw bytes, before decoding. A record of 199 bytes
        // still passes; a 200th byte before the delimiter ends the reading, and the entries read
        // so far are kept.
        while ((c = std::fgetc(file.get())) != EOF && c != delimiter) {
            if (static_cast<int>(bytes.size()) >= kMaxConvertRecord) {
                tooLong = true;
                break;
            }
            bytes += static_cast<char>(c);
        }
        if (tooLong)
            break;  // a read failure ends the reading
        // The record is the bytes up to its last non-zero byte.
        size_t end = bytes.find_last_not_of('\0');
        bytes.resize(end == std::string::npos ? 0 : end + 1);
        CString record = scrambled.Decode(bytes.data(), static_cast<int>(bytes.size()));
        CConvertEntry entry;
        // An empty record ends the reading, wherever it stands; one also arises when the file ends
        // right after a delimiter.
        if (!ParseRecord(record, entry))
            break;
        m_entries.push_back(entry);
        if (c == EOF)
            break;
    }
    // Records with the same source keep their order from the file.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CConvertEntry& a, const CConvertEntry& b) { return a.source.Compare(b.source) < 0; });
}

void CConvertEntryTable::GetEntry(int index, CString& source, CString& translation, int& code) const
{
    // An index outside the table makes at() throw std::out_of_range; a negative one becomes a huge
    // size_t and does the same.
    const CConvertEntry& entry = m_entries.at(static_cast<size_t>(index));
    source = entry.source;
    translation = entry.translation;
    code = entry.code;
}

CString GetLexemeIdText(const CString& word, CAbstractTagger* analyser, int category)
{
    if (!analyser)
        return CString();
    auto node = std::make_unique<CParseTree>();
    analyser->AnalyseWord(word, node.get());
    for (CSyntForm* reading : node->GetSyntForms()) {
        if (reading && IsCategoryA(reading->GetCategory(), category)) {
            CString text;
            // Only the low 20 bits are written: an id of 0x300005 gives "5".
            text.Format("%d", reading->GetLexemeId() & 0xFFFFF);
            return text;
        }
    }
    return CString();
}

// With code 18, source "kot" of id 5 and translation "black cat" the line is "kot[PART=NOUN0 ID=5]
// _ black cat". Both ids are looked up with the same code, so a reading of another category is not
// used.
bool FormatConvertedEntry(CString& line, const CString& source, const CString& translation, int code,
                          CAbstractTagger* sourceAnalyser, CAbstractTagger* targetAnalyser)
{
    line.Empty();
    const char* part = GetConvertPartName(code);
    if (!part)
        return false;
    line = source + "[PART=" + part;
    // A text with a space is a phrase, not one word to analyse, so it gets no id.
    if (source.Find(' ') < 0) {
        CString id = GetLexemeIdText(source, sourceAnalyser, code);
        if (!id.IsEmpty())
            line += " ID=" + id;
    }
    line += "]";
    line += " _ ";
    line += translation;
    if (translation.Find(' ') < 0) {
        CString id = GetLexemeIdText(translation, targetAnalyser, code);
        if (!id.IsEmpty())
            line += "[ID=" + id + "]";
    }
    return true;
}

// The position in the list is the value stored in the entry, so the order must not change. The
// lists number differently: "Part" is 15 in the English one and 8 in the Polish one.
const std::vector<CString>& GetOldPartOfSpeechNames(bool englishSource)
{
    static const std::vector<CString> english = {"Noun", "Verb", "Adj",  "Adv",      "Det",  "Num",
                                                 "Pron", "PronDEM", "PerPron", "ReflPron", "Art", "Prep",
                                                 "Conj", "Excl", "Acr",  "Part",     "RelPron"};
    static const std::vector<CString> polish = {
        "Rzecz", "Czas", "Przym", "Przys", "ZaimOs", "Licz", "Przyim", CP1250("Spój"),
        "Part", "Wykrz", "ZaimRzecz", "ZaimPrzym", "ZaimPrzys", "ZaimLicz", "Zrost", CP1250("Skrót")};
    return englishSource ? english : polish;
}

void ReadPartOfSpeechFromFile(CUserDictEntry& entry, const CString& path, const std::vector<CString>& names)
{
    std::ifstream file(path.GetString(), std::ios::binary);
    if (!file)
        return;
    // Whole lines, however long: a piece of a long line is never taken for a
    // line of its own.
    std::string text;
    // The first line that begins with the source decides; if it lacks "PART=", the entry stays as
    // it is and no later line is tried.
    while (std::getline(file, text)) {
        CString line(text.c_str());
        // The file is opened in binary mode, so getline leaves the "\r" of a "\r\n" ending.
        line.TrimRight("\r\n");
        if (line.Left(entry.m_source.GetLength()) != entry.m_source)
            continue;
        int at = line.Find("PART=");
        if (at < 0)
            return;
        CString rest = line.Mid(at + 5);
        // From "dom[PART=Rzecz ID=5]" the rest is "Rzecz ID=5]", cut at the space to "Rzecz",
        // index 0 in the Polish list. With neither a space nor "]" after it the name counts as
        // empty and gives -1.
        int end = rest.FindOneOf(" ]");
        CString name = end < 0 ? CString() : rest.Left(end);
        auto found = std::find(names.begin(), names.end(), name);
        entry.m_partOfSpeech = found == names.end() ? -1 : static_cast<int>(found - names.begin());
        return;
    }
}
