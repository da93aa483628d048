// Scrambled text: the rotate-and-XOR line files and the additive-key
// length-prefixed strings.
#include "ScrambledText.h"

#include "StrException.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

// Handles two independent byte encodings. CScrambledTextFile rotates each byte by two bits and
// XORs it with a key byte; the scrambled line feed marks the end of a record, so SetKey or Open
// has to come before encoding or decoding. The free functions instead add a repeating key to each
// byte and store a plain little-endian length in front. Reading and extracting validate that
// length before they unscramble, and report bad data by throwing a CStrException pointer, while
// WriteScrambledString answers with false.
constexpr BYTE kScrambledLineFeed = 0x82;  // 0x0A rotated right by two bits

// The shift works on a promoted int, so the cast is what drops the bits above the byte: 0x41
// rotated right gives 0x50, and rotated left again 0x41.
BYTE RotateLeft2(BYTE x) { return static_cast<BYTE>((x << 2) | (x >> 6)); }
BYTE RotateRight2(BYTE x) { return static_cast<BYTE>((x >> 2) | (x << 6)); }

// RAII close of a C stream.
struct FileCloser {
    FILE* f;
    // Accepts null because callers wrap the result of fopen before they test it.
    ~FileCloser() { if (f) std::fclose(f); }
};

}  // namespace

// ---- CScrambledTextFile ---------------------------------------------------

CScrambledTextFile::~CScrambledTextFile() { Close(); }

void CScrambledTextFile::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

// The mask keeps key and delimiter within 0 to 255, the range in which fgetc returns bytes, so the
// two compare directly. Key 0x40 gives delimiter 0xC2.
void CScrambledTextFile::SetKey(int key) {
    m_key = key & 0xFF;
    m_delimiter = m_key ^ kScrambledLineFeed;
}

bool CScrambledTextFile::Open(const char* fileName, int key) {
    if (!fileName || !*fileName)
        return false;
    // An empty name has returned before this point, leaving an already open file and its key
    // untouched; a failed fopen below does not, since the old file is closed and the new key is
    // set.
    Close();
    SetKey(key);
    m_fileName = fileName;
    m_file = std::fopen(fileName, "rb");
    return m_file != nullptr;
}

CString CScrambledTextFile::Decode(const char* bytes, int length) const {
    std::string out;
    if (!bytes || length <= 0)
        return CString();
    out.reserve(static_cast<size_t>(length) + 8);
    for (int i = 0; i < length; ++i) {
        // Undoes Encode in reverse order, XOR first and then the rotation: with key 0x40, 0x10
        // becomes 0x50 and then 'A' (0x41).
        BYTE x = RotateLeft2(static_cast<BYTE>(static_cast<BYTE>(bytes[i]) ^ m_key));
        if (x == '\n')
            out += '\r';
        out += static_cast<char>(x);
    }
    return CString(std::move(out));
}

// Does not undo the carriage return that Decode adds before a line feed; that byte would be
// scrambled like any other, which is why EncodeFile removes it first.
CString CScrambledTextFile::Encode(const char* text) const {
    std::string out;
    if (!text)
        return CString();
    for (const char* p = text; *p; ++p)
        out += static_cast<char>(RotateRight2(static_cast<BYTE>(*p)) ^ m_key);
    return CString(std::move(out));
}

// The end flag is set by a read that hits the end, not by reaching the last byte. After a final
// delimiter this is still true, and one more ReadLine returns an empty text.
bool CScrambledTextFile::IsNotAtEnd() const { return m_file && !std::feof(m_file) && !std::ferror(m_file); }

CString CScrambledTextFile::ReadLine() {
    if (!m_file)
        return CString();
    std::string record;
    int c;
    // c stays an int until it has been compared, so a data byte 0xFF is not mistaken for EOF.
    // Unlike ReadRecord, this loop keeps zero bytes and has no length limit.
    while ((c = std::fgetc(m_file)) != EOF && c != m_delimiter)
        record += static_cast<char>(c);
    return Decode(record.data(), static_cast<int>(record.size()));
}

void CScrambledTextFile::ReadRecord(FILE* f, std::string& record) const {
    record.clear();
    // At the size limit the loop stops without consuming the next byte, so the following call goes
    // on exactly there: a record of 250000 bytes comes out as 100000, 100000 and 50000.
    while (record.size() < kMaxRecordLength) {
        int c = std::fgetc(f);
        if (c == EOF || c == 0)
            break;
        record += static_cast<char>(c);
        if (c == m_delimiter)
            break;
    }
}

CStringArray* CScrambledTextFile::ReadAll(const char* fileName) const {
    if (!fileName || !*fileName)
        return nullptr;
    FileCloser in{std::fopen(fileName, "rb")};
    if (!in.f)
        return nullptr;
    auto* records = new CStringArray;
    std::string record;
    // A file that ends with a delimiter yields one more, empty record, because the end is noticed
    // on the read after it. An empty file likewise gives one empty element.
    while (!std::feof(in.f) && !std::ferror(in.f)) {
        ReadRecord(in.f, record);
        records->Add(Decode(record.data(), static_cast<int>(record.size())));
    }
    return records;
}

bool CScrambledTextFile::EncodeFile(const char* plainFile, const char* scrambledFile) const {
    if (!plainFile || !*plainFile || !scrambledFile || !*scrambledFile)
        return false;
    FileCloser in{std::fopen(plainFile, "rt")};
    if (!in.f)
        return false;
    // Opening for writing empties an existing file, so it waits until the input is known to open.
    FileCloser out{std::fopen(scrambledFile, "w+b")};
    if (!out.f)
        return false;
    // A line longer than this is encoded in consecutive pieces; no delimiter is added between
    // them, so the output equals that of a single pass.
    constexpr int kChunk = 99999;
    std::vector<char> line(kChunk + 1);
    bool ok = true;
    while (std::fgets(line.data(), kChunk + 1, in.f)) {
        size_t len = std::strlen(line.data());
        // A text-mode read on the system that wrote these files turns "\r\n"
        // into "\n"; do the same so that decoded files encode back unchanged.
        if (len >= 2 && line[len - 2] == '\r' && line[len - 1] == '\n') {
            line[len - 2] = '\n';
            // Encode stops at the zero, so the terminator has to move along: "ab\r\n" of length 4
            // becomes "ab\n" of length 3.
            line[--len] = '\0';
        } else if (len >= 1 && line[len - 1] == '\r') {
            // The piece may have been cut between a carriage return and its line feed. One byte of
            // look-ahead settles it: a line feed is consumed and replaces the carriage return, and
            // another byte goes back to the stream.
            int next = std::fgetc(in.f);
            if (next == '\n')
                line[len - 1] = '\n';
            else if (next != EOF)
                std::ungetc(next, in.f);
        }
        CString encoded = Encode(line.data());
        size_t n = static_cast<size_t>(encoded.GetLength());
        if (std::fwrite(encoded.GetString(), 1, n, out.f) != n)
            ok = false;
    }
    // fgets returns null at the end of the file and on a read error alike; ferror separates the
    // two.
    return ok && !std::ferror(in.f);
}

bool CScrambledTextFile::DecodeFile(const char* scrambledFile, const char* plainFile) const {
    if (!scrambledFile || !*scrambledFile || !plainFile || !*plainFile)
        return false;
    FileCloser in{std::fopen(scrambledFile, "rb")};
    if (!in.f)
        return false;
    FileCloser out{std::fopen(plainFile, "w+b")};
    if (!out.f)
        return false;
    std::string record;
    bool ok = true;
    while (!std::feof(in.f) && !std::ferror(in.f)) {
        ReadRecord(in.f, record);
        CString plain = Decode(record.data(), static_cast<int>(record.size()));
        size_t n = static_cast<size_t>(plain.GetLength());
        // The empty record after a final delimiter writes zero bytes, which counts as success.
        if (std::fwrite(plain.GetString(), 1, n, out.f) != n)
            ok = false;
    }
    return ok;
}

// ---- scrambled strings ----------------------------------------------------

namespace {

// Leaves out the literal's terminating zero, so the key repeats every six bytes.
constexpr size_t kStringKeyLength = sizeof(kStringScrambleKey) - 1;

void CheckWidth(int width) {
    if (width < 1 || width > 4)
        throw new CStrException("scrambled string: length field of %d bytes", width);
}

// The longest text a length field of that width can count.
size_t MaxLengthFor(int width) {
    // Gives 255 for one byte and 65535 for two; four bytes are capped at INT_MAX instead of the
    // field's full range.
    return width >= 4 ? static_cast<size_t>(INT_MAX) : (size_t{1} << (8 * width)) - 1;
}

// Bytes from the stream's position to its end; -1 when the stream cannot tell.
long long RemainingBytes(FILE* f) {
    long pos = std::ftell(f);
    if (pos < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(f);
    // Puts the stream back where it was, because the caller goes on reading the text from there.
    std::fseek(f, pos, SEEK_SET);
    return end < pos ? -1 : static_cast<long long>(end - pos);
}

}  // namespace

// The key starts over with each call, so a text must be passed whole or split at multiples of the
// key length. Sums wrap modulo 256: 0xC0 plus 0x57 is stored as 0x17, and subtracting brings 0xC0
// back.
void ScrambleBytes(char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(static_cast<BYTE>(bytes[i]) + static_cast<BYTE>(kStringScrambleKey[i % kStringKeyLength]));
}

void UnscrambleBytes(char* bytes, size_t length) {
    // Asked for every probe of the statistic dictionary: the key position
    // runs along instead of being taken modulo the key length per byte.
    size_t k = 0;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(static_cast<BYTE>(bytes[i]) - static_cast<BYTE>(kStringScrambleKey[k]));
        if (++k == kStringKeyLength) k = 0;
    }
}

bool ScrambledTextEquals(const unsigned char* scrambled, size_t length, const char* text) {
    size_t k = 0;
    for (size_t i = 0;; ++i) {
        // The end of the scrambled bytes counts as a zero, so a stored "ab" differs from "abc" at
        // index 2 and matches "ab" there. The text is not read beyond its own terminator.
        const BYTE c = i < length ? static_cast<BYTE>(scrambled[i] - static_cast<BYTE>(kStringScrambleKey[k])) : 0;
        if (c != static_cast<BYTE>(text[i])) return false;
        if (c == 0) return true;
        if (++k == kStringKeyLength) k = 0;
    }
}

bool WriteScrambledString(const char* text, FILE* file, int width) {
    if (!file || width < 1 || width > 4)
        return false;
    // Scrambling works in place, hence the copy; a null text is stored with length zero.
    std::string bytes(text ? text : "");
    if (bytes.size() > MaxLengthFor(width))
        bytes.resize(MaxLengthFor(width));
    BYTE field[4] = {};
    // Low byte first: length 300 in two bytes is 0x2C, 0x01. The length is taken after the cut and
    // is not scrambled.
    for (int i = 0; i < width; ++i)
        field[i] = static_cast<BYTE>(bytes.size() >> (8 * i));
    ScrambleBytes(bytes.data(), bytes.size());
    return std::fwrite(field, 1, static_cast<size_t>(width), file) == static_cast<size_t>(width) &&
           std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

void ReadScrambledString(CString& text, FILE* file, int width) {
    text.Empty();
    CheckWidth(width);
    if (!file)
        throw new CStrException("scrambled string: no file");
    BYTE field[4] = {};
    if (std::fread(field, 1, static_cast<size_t>(width), file) != static_cast<size_t>(width))
        throw new CStrException("scrambled string: length field cut off by the end of the file");
    DWORD length = 0;
    for (int i = 0; i < width; ++i)
        length |= static_cast<DWORD>(field[i]) << (8 * i);
    // A length of one or two bytes allocates little even when damaged, and a
    // short read tells that it runs past the end; a wider one is checked
    // against the file first (which costs seeks that loads of many short
    // texts would pay for each).
    if (length > MaxLengthFor(width))
        throw new CStrException("scrambled string of %u bytes runs past the end of the file", static_cast<unsigned>(length));
    if (width > 2) {
        const long long remaining = RemainingBytes(file);
        // When the stream cannot tell its size, remaining is -1 and the short read below catches
        // an excessive length instead.
        if (remaining >= 0 && length > remaining)
            throw new CStrException("scrambled string of %u bytes runs past the end of the file",
                                    static_cast<unsigned>(length));
    }
    std::string bytes(length, '\0');
    if (std::fread(bytes.data(), 1, length, file) != length)
        throw new CStrException("scrambled string of %u bytes runs past the end of the file", static_cast<unsigned>(length));
    UnscrambleBytes(bytes.data(), bytes.size());
    text = CString(std::move(bytes));
}

void ReadScrambledString(char* buffer, size_t bufferSize, FILE* file, int width) {
    if (!buffer || bufferSize == 0)
        throw new CStrException("scrambled string: no buffer");
    // Emptied before anything below can throw.
    buffer[0] = '\0';
    CString text;
    ReadScrambledString(text, file, width);
    size_t n = static_cast<size_t>(text.GetLength());
    // One extra byte is for the zero: five characters need a buffer of six. The stream already
    // stands behind the text when this throws.
    if (n + 1 > bufferSize)
        throw new CStrException("scrambled string of %zu bytes does not fit a buffer of %zu bytes", n, bufferSize);
    std::memcpy(buffer, text.GetString(), n + 1);
}

void AppendScrambledString(const char* text, std::vector<BYTE>& bytes, int width) {
    // Throws before anything is appended, so a bad width leaves the vector as it was.
    CheckWidth(width);
    std::string s(text ? text : "");
    if (s.size() > MaxLengthFor(width))
        s.resize(MaxLengthFor(width));
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<BYTE>(s.size() >> (8 * i)));
    ScrambleBytes(s.data(), s.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
}

void ExtractScrambledString(CString& text, const BYTE*& cursor, const BYTE* end, int width) {
    text.Empty();
    CheckWidth(width);
    if (!cursor || !end || end < cursor || end - cursor < width)
        throw new CStrException("scrambled string: length field cut off by the end of the data");
    size_t length = 0;
    for (int i = 0; i < width; ++i)
        length |= static_cast<size_t>(cursor[i]) << (8 * i);
    // Subtracting the width here cannot wrap, as the check above guarantees that many bytes,
    // whereas adding it to length could overflow.
    if (length > static_cast<size_t>(end - cursor) - static_cast<size_t>(width))
        throw new CStrException("scrambled string of %zu bytes runs past the end of the data", length);
    std::string s(reinterpret_cast<const char*>(cursor + width), length);
    UnscrambleBytes(s.data(), s.size());
    text = CString(std::move(s));
    // Moved last, so each throw above leaves the cursor in place. One length byte and five text
    // bytes advance it by 6.
    cursor += width + length;
}
