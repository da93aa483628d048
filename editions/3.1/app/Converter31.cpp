// The conversion of older user dictionaries: header, file types and the copy
// of an older user dictionary into the current format.
#include "Converter31.h"

#include "CodePage.h"
#include "UserDict31.h"

#include "ConvertEntry.h"
#include "ScrambledText.h"

#include <algorithm>
#include <fstream>

namespace Edition31 {

// Two routes lead to a converted dictionary. ConvertOlderUserDictionary copies entries between two
// CUserDictionary objects and saves only after the last one, so a cancel returns before Save.
// ConvertScrambledDictionary creates its target first, has the scrambled bytes decoded into sorted
// records and writes one text line for each, so a cancel leaves a shortened file. On that route
// the parser gives each record an old part-of-speech code, which the line formatter turns into a
// part name. Both routes take an optional progress object and ask it about a cancel after each
// entry.
CString MakeConvertedHeader(bool englishPolish) {
    CString header = kUserDictHeaderCurrent;
    header += "\r\n//";
    header += englishPolish ? "EngPol" : "PolEng";
    header += "\r\n//";
    header += CP1250("Nowy słownik...");
    header += "\r\n\r\n";
    return header;
}

std::vector<CString> MakeSourceFileTypes(int kind) {
    std::vector<CString> types;
    if (kind == kConvertKindOldDictionary) types.emplace_back(CP1250(".dct/nSłownik użytkownika DV 2  (*.dct)"));
    if (kind == kConvertKindOldTranslator)
        types.emplace_back(CP1250(".dct/nSłownik użytkownika WR - Angielski (*.dct)"));
    if (kind == kConvertKindOlderUserDictionary)
        types.emplace_back(CP1250(".wra/nSłownik użytkownika WR 2 - Angielski (*.wra)"));
    types.emplace_back(".*/nWszystkie pliki (*.*)");
    return types;
}

std::vector<CString> MakeTargetFileTypes() {
    static const std::vector<CString> types = {CString(CP1250(".dvu/nSłownik użytkownika DV 3 (*.dvu)"))};
    return types;
}

// Only four of the ten codes in kOldKinds have a part of speech here. Code 54 ("spoj:"), for
// example, gives -1, and FormatConvertedLine31 then returns an empty line.
int ConvertedPartOfSpeech(int oldCode) {
    switch (oldCode) {
    case 18: return 0;
    case 12: return 1;
    case 28: return 2;
    case 35: return 3;
    default: return -1;
    }
}

bool ConvertOlderUserDictionary(const CString& sourcePath, const CString& targetPath, CConvertProgress* progress) {
    CUserDictionary source;
    CUserDictionary target;
    source.Load(sourcePath, kUserDictOlderFormat);
    // The ids are resolved in the source before the loop, because the loop hands its entries to
    // the target as they stand.
    source.ResolveLexemeIds();
    target.SetDirection(source.GetDirection());
    target.SetDescription(source.GetDescription());
    target.SetFormat(kUserDictCurrentFormat);
    target.SetPath(targetPath);
    if (progress) progress->SetRange(source.GetEntryCount());
    int added = 0;
    for (const CUserDictEntry& entry : source.GetEntries()) {
        if (target.AddEntry(entry, true)) ++added;
        if (progress) {
            progress->SetPosition(added);
            if (progress->IsCancelled()) return false;
        }
    }
    // A source that did not load leaves the target without a direction, which
    // Save refuses.
    return target.Save(targetPath, kUserDictCurrentFormat) == ud31Ok;
}

namespace {

struct COldKind {
    const char* tag;
    int code;
};
// Each tag is exactly five characters long, with a colon filling up the short ones, because
// OldPartOfSpeechCode compares it with the first five characters of a record. A longer tag could
// never match.
constexpr COldKind kOldKinds[] = {{"rzecz", 18}, {"czas:", 12}, {"przym", 28}, {"przys", 35}, {"spoj:", 54},
                                  {"party", 57}, {"wykrz", 62}, {"fprzy", 61}, {"przyi", 58}, {"deter", 43}};

}  // namespace

int OldPartOfSpeechCode(const CString& text)
{
    const CString tag = text.Left(5);
    for (const COldKind& kind : kOldKinds)
        if (tag == kind.tag)
            return kind.code;
    return -1;
}

std::vector<CScrambledRecord31> ParseScrambledRecords(const std::string& raw)
{
    std::vector<CScrambledRecord31> records;
    CScrambledTextFile scrambled;
    scrambled.SetKey(GetConvertRecordKey());
    const char delimiter = static_cast<char>(scrambled.GetDelimiter());
    // Read as binary: with this key the scrambled "i" is 0x1A and a CR LF
    // pair can occur inside a record, so a text-mode reading would cut words.
    const std::string& bytes = raw;
    // Declared outside the loop because a record without a known tag takes over the code of the
    // one before it. Records ahead of the first known tag keep 0, which has no part of speech.
    int code = 0;
    size_t position = 0;
    while (position < bytes.size()) {
        // The delimiter is looked for in the scrambled bytes, before any decoding. A last record
        // without one runs to the end of the data.
        const size_t end = bytes.find(delimiter, position);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        // The length is checked before trailing zeros are cut, so padding counts towards the
        // limit. Records read up to this point are kept.
        if (stop - position > static_cast<size_t>(kMaxConvertRecord))
            break;
        std::string record = bytes.substr(position, stop - position);
        position = end == std::string::npos ? bytes.size() : end + 1;
        // Trailing zero bytes are removed before decoding; a record of nothing but zeros shrinks
        // to length 0.
        const size_t last = record.find_last_not_of('\0');
        record.resize(last == std::string::npos ? 0 : last + 1);
        CString text = scrambled.Decode(record.data(), static_cast<int>(record.size()));
        if (text.IsEmpty())
            break;
        if (text.Right(1) == "%")
            text = text.Left(text.GetLength() - 1);
        const int separator = text.Find(" = ");
        if (separator < 0)
            break;
        const int kind = OldPartOfSpeechCode(text);
        if (kind >= 0)
            code = kind;
        CScrambledRecord31 entry;
        entry.code = code;
        // The source word starts at index 6, after the five-character tag and one more character.
        // In "rzecz dom = house" the separator is at 9, so Mid(6, 3) gives "dom" and the
        // translation starts at 12. A separator at 6 or less leaves the source empty.
        entry.source = separator > 6 ? text.Mid(6, separator - 6) : CString();
        entry.translation = text.Mid(separator + 3);
        records.push_back(entry);
    }
    // Sorting has to wait until all records are read, since the inherited codes depend on file
    // order. The stable sort keeps records with equal sources in that order.
    std::stable_sort(records.begin(), records.end(), [](const CScrambledRecord31& a, const CScrambledRecord31& b) {
        return std::string(a.source.GetString()) < std::string(b.source.GetString());
    });
    return records;
}

std::vector<CScrambledRecord31> ReadScrambledRecords(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in)
        return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseScrambledRecords(bytes);
}

// With Polish as the source, "dom" / "house", code 18 and ids 5 and 7 give "dom[PART=Rzecz ID=5] _
// house[ID=7]". Either id part is left out when its text contains a space, when no lookup function
// was passed or when the lookup returns an empty string.
CString FormatConvertedLine31(const CScrambledRecord31& record, bool englishPolish,
                              const std::function<CString(const CString&, bool, int)>& lexemeIdOf)
{
    static const char* const kEnglishNames[] = {"Noun", "Verb", "Adj", "Adv"};
    static const char* const kPolishNames[] = {"Rzecz", "Czas", "Przym", "Przys"};
    const int part = ConvertedPartOfSpeech(record.code);
    if (part < 0)
        return CString();
    CString line = record.source + "[PART=" + (englishPolish ? kEnglishNames[part] : kPolishNames[part]);
    if (record.source.Find(' ') < 0 && lexemeIdOf) {
        const CString id = lexemeIdOf(record.source, true, record.code);
        if (!id.IsEmpty())
            line += " ID=" + id;
    }
    line += "] _ ";
    line += record.translation;
    if (record.translation.Find(' ') < 0 && lexemeIdOf) {
        const CString id = lexemeIdOf(record.translation, false, record.code);
        if (!id.IsEmpty())
            line += "[ID=" + id + "]";
    }
    return line;
}

bool ConvertScrambledDictionary(const CString& sourcePath, const CString& targetPath, bool englishPolish,
                                const std::function<CString(const CString&, bool, int)>& lexemeIdOf,
                                CConvertProgress* progress, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The target is created before the source is read.
    std::ofstream out(targetPath.GetString(), std::ios::binary | std::ios::trunc);
    // Opening with trunc has already emptied an existing target by now, whatever the source turns
    // out to hold.
    if (!out)
        return false;
    const std::vector<CScrambledRecord31> records = ReadScrambledRecords(sourcePath);
    if (progress)
        progress->SetRange(static_cast<int>(records.size()));
    const CString header = MakeConvertedHeader(englishPolish);
    out.write(header.GetString(), header.GetLength());
    for (size_t i = 0; i < records.size(); ++i) {
        const CString line = FormatConvertedLine31(records[i], englishPolish, lexemeIdOf);
        out.write(line.GetString(), line.GetLength());
        // The stream is binary, so the CR LF pair goes out unchanged. For a record without a part
        // of speech this pair is the whole line.
        out.write("\r\n", 2);
        if (progress) {
            progress->SetPosition(static_cast<int>(i + 1));
            // Asked after the line and its CR LF are written, so a cancel never cuts a line in
            // half. The result is still true then; only the cancelled flag tells the two endings
            // apart.
            if (progress->IsCancelled()) {
                if (cancelled)
                    *cancelled = true;
                break;
            }
        }
    }
    return true;
}

}  // namespace Edition31
