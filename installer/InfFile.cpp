// The setup.inf reader: loading, string sections, token replacement and
// field parsing.
#include "InfFile.h"

#include "Path.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace installer {

// Serves bytes from m_block and refills it once all are used. A read of 0 bytes, at the end or on
// an error, gives EOF and leaves the block empty, so the next call tries the file again.
int InfLineReader::NextByte()
{
    if (m_pos == m_len) {
        m_len = std::fread(m_block, 1, sizeof m_block, m_file);
        m_pos = 0;
        if (m_len == 0)
            return EOF;
    }
    return m_block[m_pos++];
}

// A piece ends at a newline, at the limit or at the end of the file. Text beyond the limit is not
// lost: the next call returns it as a piece of its own. A last line without a newline still
// counts, because any tells it from a bare end of file.
bool InfLineReader::ReadInfLine(std::string& out, std::size_t limit)
{
    out.clear();
    bool any = false;
    while (out.size() < limit) {
        int c = NextByte();
        if (c == EOF)
            return any;
        any = true;
        // Dropped wherever it stands, so CR LF and LF files give the same lines.
        if (c == '\r')
            continue;
        if (c == '\n')
            return true;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSkipped(const std::string& line)
{
    for (char c : line) {
        if (IsBlank(c))
            continue;
        // The first character that is not blank decides, so an indented semicolon also starts a
        // comment.
        return c == ';';
    }
    return true;
}

// Builds the line list from a source of pieces.
template <class NextPiece>
InfFile* BuildLines(NextPiece next, const char* stringsSection)
{
    auto file = std::make_unique<InfFile>();
    std::string piece;
    bool join = false;
    while (next(piece)) {
        // Skipped before join is looked at, so a blank or comment line inside a continuation does
        // not end it.
        if (IsSkipped(piece))
            continue;
        // "k = one\" followed by "two" becomes "k = onetwo"; blanks at the start of the second
        // piece stay. When join is set, the last line exists and ends in a backslash, so back()
        // and pop_back() are valid.
        if (join) {
            std::string& last = file->lines.back();
            last.pop_back(); // the continuation backslash
            last += piece;
        } else {
            file->lines.push_back(piece);
        }
        // Tests the joined line, so a continuation can run over several pieces.
        join = !file->lines.back().empty() && file->lines.back().back() == '\\';
    }
    // "Strings" is the fallback when the named section is not given or not found. "StringsCommon"
    // comes last: tokens replaced before it are gone by then, so the more specific values win over
    // the common ones.
    if (!stringsSection || !*stringsSection || !ApplyStringSection(file.get(), stringsSection))
        ApplyStringSection(file.get(), "Strings");
    ApplyStringSection(file.get(), "StringsCommon");
    // The caller owns the result and gives it back through FreeInfFile.
    return file.release();
}

bool IsHeader(const std::string& line) { return !line.empty() && line[0] == '['; }

// The closing bracket must follow the name directly, so "Strings" does not match
// "[StringsCommon]". Case matters, and text after the bracket is ignored.
bool HeaderIs(const std::string& line, const char* name)
{
    std::size_t n = std::strlen(name);
    return IsHeader(line) && line.size() >= n + 2 && line.compare(1, n, name) == 0 && line[n + 1] == ']';
}

// The key must start in the first column, with the same case, and needs a blank before the equals
// sign: "Dir = x" matches the key "Dir", "Dir=x" does not.
bool KeyIs(const std::string& line, const char* key)
{
    std::size_t n = std::strlen(key);
    if (n == 0 || line.size() <= n || line.compare(0, n, key) != 0)
        return false;
    // The first blank must stand right after the name.
    for (std::size_t i = 0; i < n; ++i)
        if (IsBlank(line[i]) || line[i] == '\r' || line[i] == '\n')
            return false;
    if (!IsBlank(line[n]))
        return false;
    std::size_t i = n;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    return i < line.size() && line[i] == '=';
}

// Parses one field starting at pos; end receives where the field ended.
std::string ParseField(const std::string& line, std::size_t pos, std::size_t& end)
{
    std::string out;
    while (pos < line.size() && (IsBlank(line[pos]) || line[pos] == '\r' || line[pos] == '\n'))
        ++pos;
    // Inside quotes, commas and equals signs are plain text. A backslash is special just before a
    // quote or an n; elsewhere it stays, so "C:\temp" is kept as written.
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        while (pos < line.size() && line[pos] != '"') {
            char c = line[pos];
            if (c == '\\' && pos + 1 < line.size() && line[pos + 1] == '"') {
                out.push_back('"');
                pos += 2;
            } else if (c == '\\' && pos + 1 < line.size() && line[pos + 1] == 'n') {
                // The two characters \n in the file stand for a line break of CR LF.
                out += "\r\n";
                pos += 2;
            } else {
                out.push_back(c);
                ++pos;
            }
        }
        // Just past the closing quote, or the end of the line when the quote is missing.
        end = pos < line.size() ? pos + 1 : pos;
    } else {
        while (pos < line.size() && line[pos] != ',' && line[pos] != '=')
            out.push_back(line[pos++]);
        // Set before the trailing spaces are trimmed, so that it points at the separator and the
        // search for the next field starts there.
        end = pos;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    }
    // Cuts the text but not end, so the fields after an over-long one are still found.
    if (out.size() > kInfMaxField)
        out.resize(kInfMaxField);
    return out;
}

// Field 0 is the name, and fields from 1 on are the values. In the line Msgs = "A, B", C field 1
// is "A, B" without its quotes, field 2 is "C" and field 3 is empty.
std::string FieldOfLine(const std::string& line, int n)
{
    std::size_t end = 0;
    if (n <= 0)
        return ParseField(line, 0, end);
    // A line without an equals sign is split at its first comma, so field 1 of "a,b" is "b". With
    // neither, field 1 is the whole line, as field 0 is.
    std::size_t pos = line.find('=');
    if (pos == std::string::npos)
        pos = line.find(',');
    std::size_t start = pos == std::string::npos ? 0 : pos + 1;
    for (int i = 1;; ++i) {
        std::string field = ParseField(line, start, end);
        if (i == n)
            return field;
        // Searching from end passes over commas inside the quotes. A field that is missing and one
        // that is empty both give "".
        std::size_t comma = line.find(',', end);
        if (comma == std::string::npos)
            return std::string();
        start = comma + 1;
    }
}

} // namespace

InfFile* LoadInfFile(const std::string& path, const char* stringsSection)
{
    std::FILE* f = std::fopen(platform::NormalizeSlashes(path.c_str()).GetString(), "rb");
    // Null means the file could not be opened; an empty file gives an InfFile without lines.
    if (!f)
        return nullptr;
    InfLineReader reader(f);
    InfFile* file = BuildLines([&](std::string& piece) { return reader.ReadInfLine(piece); }, stringsSection);
    std::fclose(f);
    return file;
}

InfFile* LoadInfText(const std::string& text, const char* stringsSection)
{
    std::size_t pos = 0;
    // Cuts pieces by the same rules as ReadInfLine, so text and file give the same lines when the
    // limits are equal.
    auto next = [&](std::string& piece) {
        piece.clear();
        if (pos >= text.size())
            return false;
        while (pos < text.size() && piece.size() < kInfPieceLimit) {
            char c = text[pos++];
            if (c == '\r')
                continue;
            if (c == '\n')
                return true;
            piece.push_back(c);
        }
        return true;
    };
    return BuildLines(next, stringsSection);
}

InfFile* OpenSetupInf(const std::string& fileName, std::string& folder, const char* stringsSection)
{
    // An empty folder is filled in for the caller too; the trimming below works on a copy, so the
    // caller's folder keeps its trailing separators.
    if (folder.empty())
        folder = platform::GetExecutableDir().GetString();
    std::string dir = folder;
    while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/'))
        dir.pop_back();
    InfFile* file = LoadInfFile(dir + "/" + fileName, stringsSection);
    // Runs after the string sections have been applied, so a %SRCDIR% that came in with a string's
    // value is replaced as well.
    if (file)
        ReplaceInfToken(file, "%SRCDIR%", dir);
    return file;
}

void FreeInfFile(InfFile* file) { delete file; }

// The first section with the name is the one used; a later one with the same name is not searched,
// even when the key is missing from the first. The cursor then still names the section, so
// FindInfKey can look for another key in it.
bool FindInfSection(InfFile* file, const char* section, const char* key, InfCursor& cursor)
{
    cursor = InfCursor();
    if (!file || !section)
        return false;
    std::size_t count = file->lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!HeaderIs(file->lines[i], section))
            continue;
        std::size_t end = i + 1;
        while (end < count && !IsHeader(file->lines[end]))
            ++end;
        cursor.file = file;
        cursor.header = i;
        cursor.end = end;
        // A section without lines is still found, with a cursor that has no line.
        cursor.current = i + 1 < end ? i + 1 : InfCursor::kNoLine;
        if (key)
            return FindInfKey(cursor, key) != nullptr;
        return true;
    }
    return false;
}

// Searches from the top of the section wherever the cursor stood, so keys can be asked for in any
// order, and the first of several equal keys wins. A miss leaves the cursor without a line but in
// its section.
const std::string* FindInfKey(InfCursor& cursor, const char* key)
{
    cursor.current = InfCursor::kNoLine;
    if (!cursor.file || cursor.header == InfCursor::kNoLine || !key)
        return nullptr;
    for (std::size_t i = cursor.header + 1; i < cursor.end; ++i) {
        if (KeyIs(cursor.file->lines[i], key)) {
            cursor.current = i;
            return &cursor.file->lines[i];
        }
    }
    return nullptr;
}

// Both cursors may be the same object, which is how ApplyStringSection steps through a section.
bool NextInfLine(const InfCursor& from, InfCursor& to)
{
    to = from;
    if (!from.HasLine())
        return false;
    to.current = from.current + 1;
    if (to.current >= to.end) {
        to.current = InfCursor::kNoLine;
        return false;
    }
    return true;
}

std::string GetInfFieldText(const InfCursor& cursor, int n)
{
    const std::string* line = cursor.Line();
    return line ? FieldOfLine(*line, n) : std::string();
}

// For a field "abc" the result is 3 and lenOut gets 4, the size needed with the terminator. A
// buffer smaller than that is left untouched rather than filled with a cut text.
std::size_t GetInfField(const InfCursor& cursor, int n, char* buffer, std::size_t size, std::size_t* lenOut)
{
    std::string field = GetInfFieldText(cursor, n);
    if (lenOut)
        *lenOut = field.size() + 1;
    if (buffer && size >= field.size() + 1)
        std::memcpy(buffer, field.c_str(), field.size() + 1);
    return field.size();
}

// Text that starts with a digit, after blanks and an optional sign, is decimal; otherwise it is
// tried as hexadecimal. So "12ab" gives 12, "ff" gives 255 and "0x10" gives 0, since the decimal
// digits end at the x. On failure value is 0.
bool ParseInfNumber(const std::string& text, long& value)
{
    value = 0;
    if (text.empty() || text.size() > 63)
        return false;
    std::size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '\r' || text[i] == '\n'))
        ++i;
    std::size_t j = i;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        negative = text[j++] == '-';
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        long long v = 0;
        // Once v has reached 2^32 further digits are passed over without being added, so v cannot
        // overflow however many there are.
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
            if (v < 0x100000000LL)
                v = v * 10 + (text[j] - '0');
        value = static_cast<long>(negative ? -v : v);
        return true;
    }
    // Starts again at i, before any sign, and so "-ff" is not a number.
    unsigned long long v = 0;
    bool any = false;
    for (j = i; j < text.size(); ++j) {
        char c = text[j];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            break;
        any = true;
        if (v < 0x100000000ULL)
            v = v * 16 + static_cast<unsigned>(d);
    }
    if (!any)
        return false;
    value = static_cast<long>(v);
    return true;
}

bool GetInfNumber(const InfCursor& cursor, int n, long& value)
{
    return ParseInfNumber(GetInfFieldText(cursor, n), value);
}

// A missing key leaves value empty, and a longer text is cut to kInfKeyValueSize - 1 characters.
bool GetInfKeyValue(InfCursor& cursor, const char* key, std::string& value)
{
    value.clear();
    if (!FindInfKey(cursor, key))
        return false;
    value = GetInfFieldText(cursor, 1);
    if (value.size() > kInfKeyValueSize - 1)
        value.resize(kInfKeyValueSize - 1);
    return true;
}

bool GetInfFieldAlloc(const InfCursor& cursor, int n, std::string& value)
{
    value = GetInfFieldText(cursor, n);
    return !value.empty();
}

// Unlike GetInfKeyValue, a missing key leaves value as it was, so a caller can preset a default. A
// key with an empty value still returns true.
bool GetInfKeyAlloc(InfCursor& cursor, const char* key, std::string& value)
{
    if (!FindInfKey(cursor, key))
        return false;
    GetInfFieldAlloc(cursor, 1, value);
    return true;
}

// Returns false when at least one line reached its length limit; the other lines are still
// processed.
bool ReplaceInfToken(InfFile* file, const std::string& token, const std::string& value)
{
    if (!file || token.empty())
        return true;
    bool whole = true;
    for (std::string& line : file->lines) {
        std::size_t hit = line.find(token);
        if (hit == std::string::npos)
            continue;
        // One pass that builds the new line: the work grows with the line,
        // not with the line times its occurrences.
        std::string out;
        std::size_t pos = 0;
        // With the token "%a%" and the value "12", the line "x%a%y" gives "x", then "12", and the
        // append after the loop adds "y". The search runs on the old line, so inserted text is not
        // scanned again.
        for (; hit != std::string::npos; hit = line.find(token, pos)) {
            out.append(line, pos, hit - pos);
            // Values that name each other would double the text with every
            // name; the line stops growing at its limit and keeps the rest
            // of its placeholders as they stand.
            if (out.size() + value.size() + (line.size() - hit - token.size()) > kInfMaxLineLength) {
                whole = false;
                // Puts the rest of the line, this token included, into the append below.
                pos = hit;
                break;
            }
            out += value; // a value holding the token is inserted once
            pos = hit + token.size();
        }
        out.append(line, pos, std::string::npos);
        line.swap(out);
    }
    return whole;
}

bool SetInfVariable(InfFile* file, int n, const std::string& value)
{
    // For n = 1 the token is "%1%". It is used up by the replacement, so a later call with the
    // same n finds nothing unless other text has brought the token in again.
    ReplaceInfToken(file, "%" + std::to_string(n) + "%", value);
    return true;
}

bool ApplyStringSection(InfFile* file, const char* section)
{
    InfCursor cursor;
    if (!FindInfSection(file, section, nullptr, cursor))
        return false;
    // Replacing changes the text of lines but not their number, so the cursor stays valid while
    // the file is edited under it.
    for (bool more = cursor.HasLine(); more; more = NextInfLine(cursor, cursor)) {
        std::string name = GetInfFieldText(cursor, 0);
        // Over-long names are skipped, never cut into another name.
        if (name.empty() || name.size() > kInfMaxStringName)
            continue;
        // The section's own lines are replaced too, so strings can build on each other: after A =
        // "1", the line B = "%A%2" reads B = "12" when its turn comes. The value is passed as a
        // copy, which the rewriting of its line cannot disturb.
        ReplaceInfToken(file, "%" + name + "%", GetInfFieldText(cursor, 1));
    }
    return true;
}

} // namespace installer
