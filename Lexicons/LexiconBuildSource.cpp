// CLexemeSource: reading ".lex" lexeme sources.
#include "LexiconBuildSource.h"

#include <cstdlib>

#include "CodePage.h"
#include "StrException.h"

#include <cstring>
#include <fstream>

namespace {

// Every field between tabs is kept, empty ones too, so n tabs give n + 1 fields: "L<TAB><TAB>N"
// becomes "L", "", "N". Even an empty line gives one field, which lets ReadLine use fields[0]
// without a check.
void SplitTabs(const std::string& line, std::vector<std::string>& fields)
{
    fields.clear();
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

} // namespace

// Throws a pointer, so handlers have to catch CStrException*. The file index must already have its
// name in m_files, which is why ReadText and ReadFile add the name before they read a line.
void CLexemeSource::Fail(int file, int lineNo, const std::string& message) const
{
    throw new CStrException("%s:%d: %s", m_files[static_cast<size_t>(file)].c_str(), lineNo, message.c_str());
}

// On false, out may still hold the converted text with marks in it, so callers must drop it. The
// round trip back to UTF-8 also rejects words whose characters were changed to something near
// them.
bool CLexemeSource::ToCodePage(const std::string& utf8, std::string& out)
{
    // Pure ASCII has the same bytes in both encodings, so such words are copied without the
    // conversion and the round trip.
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        out = utf8;
        return true;
    }
    out = platform::FromUtf8(utf8);
    // A word with a character the code page lacks (carried as a mark) is not
    // stored.
    return !platform::HoldsMark(out) && platform::ToUtf8(out) == utf8;
}

// Texts lie end to end, each closed by a NUL: after "dom" at offset 0 the next text starts at 4.
// Records keep offsets and not pointers, because appending can move the buffer and make earlier
// GetText results invalid.
uint32_t CLexemeSource::Store(const std::string& text)
{
    const uint32_t offset = static_cast<uint32_t>(m_text.size());
    // Offsets are 32 bits wide. The sum is checked before anything is appended, so a text that
    // would pass the limit leaves the store unchanged.
    if (m_text.size() + text.size() + 1 > 0xFFFFFFF0u)
        throw new CStrException("lexeme sources too large");
    m_text.append(text);
    m_text.push_back('\0');
    return offset;
}

void CLexemeSource::Skip(const std::string& word, int file, int lineNo)
{
    // Each call counts as one, but only the first kMaxSamples words are kept as text, so the list
    // stays short however many are skipped.
    ++m_skipped;
    if (static_cast<int>(m_skippedSamples.size()) < kMaxSamples)
        m_skippedSamples.push_back(m_files[static_cast<size_t>(file)] + ":" + std::to_string(lineNo) + ": " + word);
}

// The form must already be in code page 1250. Length and code are cut to 16 bits, so code has to
// lie in 0 to 65535. A pointer from GetText may be passed: Store takes a std::string, which copies
// the form before the text store grows.
void CLexemeSource::AddForm(uint32_t lexeme, const char* form, int code)
{
    CLexemeFormRecord rec;
    rec.m_lexeme = lexeme;
    rec.m_length = static_cast<uint16_t>(std::strlen(form));
    rec.m_form = Store(form);
    rec.m_code = static_cast<uint16_t>(code);
    m_forms.push_back(rec);
}

bool CLexemeSource::ParseValues(const std::string& field, const std::vector<CMorphFeatureDesc>& features,
                                const char* kind, const std::string& setName, std::vector<int>& values,
                                std::string& error) const
{
    // Sized to the features and filled with 0 first, so even an empty field gives a full list
    // ready for encoding.
    values.assign(features.size(), 0);
    if (field.empty())
        return true;
    std::vector<bool> seen(features.size(), false);
    size_t start = 0;
    // The test is <= so that a trailing comma is an error: in "A=1," the second round starts at 4,
    // the field's size, and finds an empty item. The break at the end of the loop stops a field
    // without one.
    while (start <= field.size()) {
        size_t comma = field.find(',', start);
        if (comma == std::string::npos)
            comma = field.size();
        const std::string item = field.substr(start, comma - start);
        start = comma + 1;
        const size_t eq = item.find('=');
        // Rejects "A", "=1" and "A=". The split is at the first '=', so a value may itself contain
        // that sign.
        if (eq == std::string::npos || eq == 0 || eq + 1 >= item.size()) {
            error = "expected <ATTR>=<VALUE>: '" + item + "'";
            return false;
        }
        const std::string attr = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        int p = -1;
        // An exact name wins over another spelling, so the lookup below runs only when no feature
        // has this very name.
        for (size_t i = 0; i < features.size() && p < 0; ++i)
            if (features[i].m_name == attr)
                p = static_cast<int>(i);
        if (p < 0) {
            // Another spelling of the attribute's name.
            CMorphSetDesc probe;
            // FindFlex searches m_flex, so the features are put there even when they are lex
            // features. The index it returns then fits the features list.
            probe.m_flex = features;
            p = probe.FindFlex(attr);
        }
        if (p < 0) {
            error = "set " + setName + " has no " + kind + " feature '" + attr + "'";
            return false;
        }
        // Tracked by feature index and not by the text, so naming one feature in two spellings is
        // caught as well.
        if (seen[static_cast<size_t>(p)]) {
            error = "feature " + attr + " is given twice";
            return false;
        }
        seen[static_cast<size_t>(p)] = true;
        const int v = features[static_cast<size_t>(p)].FindValue(value);
        if (v < 0) {
            error = "feature " + attr + " has no value '" + value + "'";
            return false;
        }
        values[static_cast<size_t>(p)] = v;
        if (comma == field.size())
            break;
    }
    return true;
}

// The tail after the lemma has a fixed length, so two different triples cannot give the same key.
// With 4-byte integers "dom" gives 3 + 1 + 4 + 4 = 12 bytes. The numbers are raw memory in the
// machine's byte order, so a key is for use within one run.
std::string CLexemeSource::MakeKey(const std::string& lemma, int set, uint32_t lexCode)
{
    std::string key = lemma;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&set), sizeof set);
    key.append(reinterpret_cast<const char*>(&lexCode), sizeof lexCode);
    return key;
}

// The 64-bit result has room for every 32-bit index as well as for -1.
int64_t CLexemeSource::FindLexeme(const std::string& key) const
{
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? -1 : static_cast<int64_t>(it->second);
}

// The caller must have checked that fields reaches at least lemmaField + 1. The set and the values
// are checked before the lemma is converted, so a mistake in them is reported even for a word that
// would be skipped.
bool CLexemeSource::ParseLexeme(const std::vector<std::string>& fields, size_t lemmaField, int file, int lineNo,
                               std::string& lemma, int& set, uint32_t& lexCode) const
{
    const std::string& setName = fields[lemmaField + 1];
    set = m_morph.FindSet(setName);
    if (set < 0)
        Fail(file, lineNo, "unknown set '" + setName + "'");
    const CMorphSetDesc& desc = m_morph.GetSet(set);
    std::vector<int> values;
    std::string error;
    const std::string valuesField = fields.size() > lemmaField + 2 ? fields[lemmaField + 2] : std::string();
    if (!ParseValues(valuesField, desc.m_lex, "lex", desc.m_name, values, error))
        Fail(file, lineNo, error);
    lexCode = static_cast<uint32_t>(desc.EncodeLex(values));
    return ToCodePage(fields[lemmaField], lemma);
}

// m_current carries the state between lines: L sets it and F reads it. N and D leave it alone, so
// they may stand between an L and its F lines.
void CLexemeSource::ReadLine(const std::string& line, int file, int lineNo)
{
    std::vector<std::string> fields;
    SplitTabs(line, fields);
    const std::string& type = fields[0];
    std::string error;
    std::vector<int> values;
    if (type == "L") {
        if (fields.size() < 3 || fields.size() > 4)
            Fail(file, lineNo, "expected: L <lemma> <SETNAME> [<ATTR>=<VALUE>,...]");
        if (fields[1].empty())
            Fail(file, lineNo, "empty lemma");
        std::string lemma;
        int set = 0;
        uint32_t lexCode = 0;
        if (!ParseLexeme(fields, 1, file, lineNo, lemma, set, lexCode)) {
            Skip(fields[1], file, lineNo);
            // Keeps the F lines that follow from being added to the lexeme before the skipped one.
            m_current = -2;
            return;
        }
        // Measured after the conversion, so a letter of two UTF-8 bytes counts as one here.
        if (lemma.size() > static_cast<size_t>(kMaxWordLength))
            Fail(file, lineNo, "lemma longer than " + std::to_string(kMaxWordLength) + " bytes");
        std::string key = MakeKey(lemma, set, lexCode);
        auto it = m_byKey.find(key);
        // A repeated L only makes the existing lexeme current again. Its F lines add to the forms
        // already there, and the record keeps the file and line of the first definition.
        if (it != m_byKey.end()) {
            m_current = it->second;
            return;
        }
        CLexemeRecord rec;
        rec.m_lemma = Store(lemma);
        rec.m_set = set;
        rec.m_lexCode = lexCode;
        rec.m_file = file;
        rec.m_line = lineNo;
        // The index is taken before the push_back, so m_current, the map and the record's position
        // agree.
        m_current = static_cast<int64_t>(m_lexemes.size());
        m_byKey.emplace(std::move(key), static_cast<uint32_t>(m_lexemes.size()));
        m_lexemes.push_back(rec);
    } else if (type == "N") {
        if (fields.size() < 4 || fields.size() > 5)
            Fail(file, lineNo, "expected: N <number> <lemma> <SETNAME> [<ATTR>=<VALUE>,...]");
        char* end = nullptr;
        const long number = std::strtol(fields[1].c_str(), &end, 10);
        // *end catches trailing text, as in "12a". A number too large for long comes back as
        // LONG_MAX and fails the upper limit.
        if (fields[1].empty() || *end != '\0' || number < 1 || number > kMaxFixedNumber)
            Fail(file, lineNo, "lexeme number must be from 1 to " + std::to_string(kMaxFixedNumber) + ": '" +
                                   fields[1] + "'");
        std::string lemma;
        int set = 0;
        uint32_t lexCode = 0;
        // Unlike an L, a fixed number is not skipped when its lemma does not fit: the build stops.
        if (!ParseLexeme(fields, 2, file, lineNo, lemma, set, lexCode))
            Fail(file, lineNo, "lemma not in code page 1250: '" + fields[2] + "'");
        CLexemeFixedNumber fixed;
        fixed.m_number = static_cast<uint32_t>(number);
        // Only the key is kept, since the L line may come later or in another file. FindLexeme can
        // resolve it once all sources are read.
        fixed.m_key = MakeKey(lemma, set, lexCode);
        fixed.m_origin = m_files[static_cast<size_t>(file)] + ":" + std::to_string(lineNo);
        fixed.m_lemma = fields[2];
        m_fixed.push_back(std::move(fixed));
    } else if (type == "F") {
        if (fields.size() < 2 || fields.size() > 3)
            Fail(file, lineNo, "expected: F <form> [<ATTR>=<VALUE>,...]");
        // m_current starts at -1 in every source, so an F cannot attach to the last lexeme of the
        // file before.
        if (m_current == -1)
            Fail(file, lineNo, "F line before any L line");
        if (fields[1].empty())
            Fail(file, lineNo, "empty form");
        // Leaves before the values are parsed, so under a skipped lexeme only the field count and
        // the empty form are checked.
        if (m_current == -2)
            return; // the lexeme was skipped
        const CLexemeRecord& lexeme = m_lexemes[static_cast<size_t>(m_current)];
        const CMorphSetDesc& desc = m_morph.GetSet(lexeme.m_set);
        if (!ParseValues(fields.size() > 2 ? fields[2] : std::string(), desc.m_flex, "flex", desc.m_name, values,
                         error))
            Fail(file, lineNo, error);
        std::string form;
        if (!ToCodePage(fields[1], form)) {
            Skip(fields[1], file, lineNo);
            return;
        }
        if (form.size() > static_cast<size_t>(kMaxWordLength))
            Fail(file, lineNo, "form longer than " + std::to_string(kMaxWordLength) + " bytes");
        AddForm(static_cast<uint32_t>(m_current), form.c_str(), desc.EncodeFlex(values));
    } else if (type == "D") {
        if (fields.size() != 6)
            Fail(file, lineNo, "expected: D <kind> <base lemma> <base SETNAME> <derived lemma> <derived SETNAME>");
        // The lemmas are stored by name and set. Whether such lexemes exist is not checked here,
        // so a link may come before their L lines.
        CLexemeLinkRecord link;
        if (fields[1].size() != 1 || fields[1][0] < '0' || fields[1][0] > '9')
            Fail(file, lineNo, "derivation kind must be a number from 0 to 9: '" + fields[1] + "'");
        link.m_kind = fields[1][0] - '0';
        link.m_baseSet = m_morph.FindSet(fields[3]);
        if (link.m_baseSet < 0)
            Fail(file, lineNo, "unknown set '" + fields[3] + "'");
        link.m_derivedSet = m_morph.FindSet(fields[5]);
        if (link.m_derivedSet < 0)
            Fail(file, lineNo, "unknown set '" + fields[5] + "'");
        if (fields[2].empty() || fields[4].empty())
            Fail(file, lineNo, "empty lemma");
        if (!ToCodePage(fields[2], link.m_base) || !ToCodePage(fields[4], link.m_derived)) {
            // One unfit lemma drops the whole link, and the pair counts as one skipped word.
            Skip(fields[2] + " " + fields[4], file, lineNo);
            return;
        }
        link.m_origin = m_files[static_cast<size_t>(file)] + ":" + std::to_string(lineNo);
        m_links.push_back(std::move(link));
    } else {
        Fail(file, lineNo, "unknown record type '" + type + "' (expected L, F or D)");
    }
}

// Gives the same line numbers and line rules as ReadFile, for text already in memory. Each call
// adds a file name, so records of earlier calls keep their file index.
void CLexemeSource::ReadText(const std::string& text, const std::string& fileName)
{
    const int file = static_cast<int>(m_files.size());
    m_files.push_back(fileName);
    m_current = -1;
    size_t pos = 0;
    int lineNo = 0;
    std::string line;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        line.assign(text, pos, end - pos);
        // A last line without a newline sets pos to size + 1 and ends the loop. A newline at the
        // very end does not produce an extra empty line.
        pos = end + 1;
        // Counted before comments and empty lines are dropped, so messages give the line an editor
        // shows.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        ReadLine(line, file, lineNo);
    }
}

void CLexemeSource::ReadFile(const std::string& path)
{
    // Binary mode leaves the carriage returns in on every platform, and the loop below strips them
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw new CStrException("%s:0: cannot open the lexeme source", path.c_str());
    const int file = static_cast<int>(m_files.size());
    m_files.push_back(path);
    m_current = -1;
    int lineNo = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        ReadLine(line, file, lineNo);
    }
    // getline also ends the loop at the end of the file, so only bad() tells a read error from a
    // normal finish.
    if (in.bad())
        throw new CStrException("%s:%d: read error", path.c_str(), lineNo);
}
