// Reader and parser of the patcher's script language.
#include "Script.h"

#include "PackFile.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Refuses negative values before isalnum sees them, and bytes from 128 up even where the locale
// calls them letters.
bool IsWordChar(int c) { return c >= 0 && (std::isalnum(c) && c < 128 ? true : c == '_'); }

int TypeOfLetter(int c)
{
    switch (c) {
    case 'i': case 'I': case 'n': case 'N': return CScriptValue::Integer;
    case 'f': case 'F': return CScriptValue::Float;
    case 's': case 'S': return CScriptValue::String;
    default: return -1;
    }
}

// Names of constants, directives and calls pass through here before they are stored or looked up,
// which makes the language ignore case although FindIn compares exactly. The cast is needed
// because tolower is undefined for negative char values.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Written low byte first whatever the machine's own order: 0x10 gives the bytes 10 00 00 00.
void PutU32(FILE* f, uint32_t v)
{
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

// Returns the first match. Constants and declarations are added at the front, so the latest
// definition of a name hides earlier ones.
const CScriptCall* FindIn(const CScriptCall* list, const std::string& name)
{
    for (; list; list = list->next)
        if (list->name == name)
            return list;
    return nullptr;
}

// Takes one record off the front of a list without deleting the rest.
void DeleteFront(CScriptCall*& list)
{
    CScriptCall* n = list;
    list = n->next;
    n->next = nullptr;
    delete n;
}

} // namespace

// A record owns its block and everything after it in the list, so deleting the head frees the
// whole tree. Code that removes a single record must clear its next first, as DeleteFront does.
CScriptCall::~CScriptCall()
{
    delete child;
    // The rest of the list is freed in a loop, so a long script does not
    // recurse once per call.
    CScriptCall* n = next;
    while (n) {
        CScriptCall* after = n->next;
        n->next = nullptr;
        delete n;
        n = after;
    }
}

// Writes this record and all that follow it. Each is 0x10, the name's length, the name, then its
// arguments as kind and value; 0x20 introduces the block, if there is one. A single call "copy"
// without arguments or block gives 0x10, 4, the four letters and the end mark 0xFFFFFFFF.
void CScriptCall::Write(FILE* stream) const
{
    for (const CScriptCall* c = this; c; c = c->next) {
        PutU32(stream, 0x10);
        PutU32(stream, uint32_t(c->name.size()));
        std::fwrite(c->name.data(), 1, c->name.size(), stream);
        for (const auto& a : c->arguments) {
            PutU32(stream, uint32_t(a.kind));
            if (a.kind == CScriptValue::Integer) {
                PutU32(stream, uint32_t(a.intValue));
            } else if (a.kind == CScriptValue::Float) {
                uint32_t bits;
                std::memcpy(&bits, &a.floatValue, 4);
                PutU32(stream, bits);
            } else {
                PutU32(stream, uint32_t(a.text.size()));
                std::fwrite(a.text.data(), 1, a.text.size(), stream);
            }
        }
        if (c->child) {
            PutU32(stream, 0x20);
            c->child->Write(stream);
        }
    }
    PutU32(stream, 0xFFFFFFFFu);
}

// A missing argument and one of another type both give an empty string, so callers need not check
// the argument count first.
std::string CScriptCall::StringArg(size_t i) const
{
    return i < arguments.size() && arguments[i].kind == CScriptValue::String ? arguments[i].text : std::string();
}

int32_t CScriptCall::IntArg(size_t i) const
{
    return i < arguments.size() && arguments[i].kind == CScriptValue::Integer ? arguments[i].intValue : 0;
}

// Reads the whole script into memory at once. If it cannot be opened the text stays empty, and
// Parse then returns a null list without setting error.
CScript::CScript(const char* path)
{
    m_path = path ? path : "";
    // The backslash is looked for first and '/' only when there is none. The separator is kept, so
    // "data\patch.scr" gives the folder "data\", to which the name in an include is simply
    // appended.
    size_t cut = m_path.rfind('\\');
    if (cut == std::string::npos)
        cut = m_path.rfind('/');
    if (cut != std::string::npos)
        m_directory = m_path.substr(0, cut + 1);
    PackHandle h = PackFopen(m_path.c_str(), "rb");
    if (!h)
        return;
    PackFseek(h, 0, SEEK_END);
    long len = PackFtell(h);
    PackFseek(h, 0, SEEK_SET);
    if (len > 0) {
        m_text.resize(size_t(len));
        size_t got = PackFread(m_text.data(), 1, size_t(len), h);
        m_text.resize(got);
    }
    PackFclose(h);
}

CScript::~CScript()
{
    delete m_constants;
}

// Hands the message to the sink and returns the text of the line at the read position. It does not
// set m_failed, so by itself it does not stop the parse.
std::string CScript::ReportError(const char* format, ...)
{
    char buf[8192];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (m_sink)
        m_sink(buf);
    size_t pos = std::min(m_pos, m_text.size());
    size_t start = pos;
    while (start > 0 && m_text[start - 1] != '\r' && m_text[start - 1] != '\n')
        --start;
    size_t end = pos;
    while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
        ++end;
    std::string line = m_text.substr(start, std::min<size_t>(end - start, sizeof buf - 1));
    return line;
}

// Returns false in every case, so a parse step can report and give up in one statement.
bool CScript::Fail(const char* format, ...)
{
    char buf[8192];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    ReportError("%s", buf);
    m_failed = true;
    return false;
}

void CScript::SkipBlanks()
{
    while (m_pos < m_text.size()) {
        int c = Peek();
        if (IsBlank(c)) {
            ++m_pos;
        } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
            // Up to and including the next CR LF; a lone LF does not end it.
            size_t e = m_text.find("\r\n", m_pos + 2);
            m_pos = e == std::string::npos ? m_text.size() : e + 2;
        } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*') {
            size_t e = m_text.find("*/", m_pos + 2);
            m_pos = e == std::string::npos ? m_text.size() : e + 2;
        } else {
            break;
        }
    }
}

// An empty word is no error here; the callers test for it. The word is read to its end before the
// limit is checked, so the position is already behind a word that is too long. 31 characters pass,
// 32 fail.
bool CScript::ReadWord(std::string& word)
{
    word.clear();
    while (IsWordChar(Peek())) {
        word += char(Peek());
        ++m_pos;
    }
    if (word.size() > 31) {
        Fail("word limit exceeded");
        return false;
    }
    return true;
}

const CScriptCall* CScript::FindConstant(const std::string& name) const
{
    return FindIn(m_constants, name);
}

// kind comes from a declaration or a constant's type letter and decides what is accepted: a string
// takes quoted text or the name of a string constant, a number takes digits or the name of a
// constant of its own type. Nothing is converted between types, and value is set on success only.
bool CScript::ReadValue(int kind, CScriptValue& value)
{
    SkipBlanks();
    int c = Peek();
    if (kind == CScriptValue::String) {
        if (c != '"') {
            std::string name;
            if (!ReadWord(name))
                return false;
            name = Lower(name);
            const CScriptCall* k = FindConstant(name);
            if (!k)
                return Fail("unknown const name '%s'", name.c_str());
            if (k->arguments.empty() || k->arguments[0].kind != CScriptValue::String)
                return Fail("'%s' const type != 'string'", name.c_str());
            value = k->arguments[0];
            return true;
        }
        ++m_pos;
        std::string s;
        for (;;) {
            if (m_pos >= m_text.size())
                return Fail("expected ending \"");
            char ch = m_text[m_pos++];
            if (ch == '"')
                break;
            if (ch != '\\') {
                s += ch;
                continue;
            }
            if (m_pos >= m_text.size())
                return Fail("expected ending \"");
            char e = m_text[m_pos++];
            if (e == 'n') {
                s += "\r\n";
            } else if (e == 't') {
                s += '\t';
            } else if (e == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') {
                ++m_pos;
                s += '\n';
            } else {
                s += e; // a lone CR or LF is kept as it is
            }
        }
        value = CScriptValue::MakeString(std::move(s));
        return true;
    }

    bool negative = false;
    if (c == '-') {
        negative = true;
        ++m_pos;
        SkipBlanks();
        c = Peek();
        if (!(c >= '0' && c <= '9'))
            return Fail("expected number");
    }
    if (!(c >= '0' && c <= '9')) {
        std::string name;
        if (!ReadWord(name))
            return false;
        if (name.empty())
            return Fail("expected number");
        name = Lower(name);
        const CScriptCall* k = FindConstant(name);
        if (!k)
            return Fail("unknown const name '%s'", name.c_str());
        const int want = kind == CScriptValue::Float ? CScriptValue::Float : CScriptValue::Integer;
        if (k->arguments.empty() || k->arguments[0].kind != want)
            return Fail(want == CScriptValue::Float ? "'%s' const type != 'float'" : "'%s' const type != 'int'",
                        name.c_str());
        value = k->arguments[0];
        return true;
    }
    // Unsigned, so that too many digits wrap modulo 2^32 instead of overflowing: 4294967295 is
    // stored as -1.
    uint32_t acc = 0;
    double digits = 0.0;
    int decimals = 0;
    while (Peek() >= '0' && Peek() <= '9') {
        acc = acc * 10u + uint32_t(Peek() - '0');
        digits = digits * 10.0 + (Peek() - '0');
        ++m_pos;
    }
    if (kind == CScriptValue::Float && Peek() == '.') {
        ++m_pos;
        while (Peek() >= '0' && Peek() <= '9') {
            digits = digits * 10.0 + (Peek() - '0');
            ++decimals;
            ++m_pos;
        }
    }
    // The character that ends the number is checked but left unread, because the caller looks for
    // the comma or bracket itself.
    int t = Peek();
    if (!(IsBlank(t) || t == ')' || t == ','))
        return Fail(kind == CScriptValue::Float ? "invalid termination of float" : "invalid termination of integer");
    if (kind == CScriptValue::Float) {
        // For 1.25 digits is 125 and decimals is 2, so v is 125 * 0.1 * 0.1 = 1.25.
        double v = digits * std::pow(0.1, decimals);
        value = CScriptValue::MakeFloat(static_cast<float>(negative ? -v : v));
    } else {
        // The negation is done unsigned so that -2147483648 comes out right: its positive
        // counterpart does not fit an int32_t.
        value = CScriptValue::MakeInt(static_cast<int32_t>(negative ? 0u - acc : acc));
    }
    return true;
}

// Reads a definition such as $size(i, 40), of which Parse has already taken the '$'. The constant
// is stored as a call record with the value as its one argument. It is not bound to a block: at a
// closing curly bracket Parse drops declarations but leaves constants.
bool CScript::ParseConstant()
{
    SkipBlanks();
    std::string name;
    if (!ReadWord(name) || name.empty()) {
        if (!m_failed)
            return Fail("error in const def");
        Fail("error in const def");
        return false;
    }
    SkipBlanks();
    if (Peek() != '(')
        return Fail("left bracked expected in const def");
    ++m_pos;
    SkipBlanks();
    int kind = TypeOfLetter(Peek());
    if (kind < 0)
        return Fail("unexpected character in typedef");
    ++m_pos;
    SkipBlanks();
    if (Peek() != ',')
        return Fail("unexpected character in typedef");
    ++m_pos;
    CScriptValue v;
    if (!ReadValue(kind, v))
        return false;
    SkipBlanks();
    if (Peek() != ')')
        return Fail("unexpected character in typedef");
    ++m_pos;
    auto* k = new CScriptCall;
    k->name = Lower(name);
    k->arguments.push_back(std::move(v));
    k->next = m_constants;
    m_constants = k;
    return true;
}

// Handles what follows '!': an include, whose calls are spliced into the current list at this
// point, or a declaration such as !copy(s,i), which adds a keyword with its argument types and
// yields no call.
bool CScript::ParseDirective(CScriptCall*& declarations, CScriptCall*& first, CScriptCall*& last)
{
    SkipBlanks();
    std::string name;
    if (!ReadWord(name) || name.empty()) {
        Fail("error in typedef");
        return false;
    }
    name = Lower(name);
    SkipBlanks();
    if (name == "include") {
        if (Peek() != '(')
            return Fail("left bracked expected in include");
        ++m_pos;
        CScriptValue file;
        if (!ReadValue(CScriptValue::String, file))
            return false;
        SkipBlanks();
        if (Peek() != ')')
            return Fail("right bracked expected in include");
        ++m_pos;
        // Checked before the included script is opened, so a file that includes itself ends with
        // an error.
        if (m_depth + 1 > kMaxIncludeDepth)
            return Fail("include nesting too deep");
        CScript inner((m_directory + file.text).c_str());
        inner.m_sink = m_sink;
        inner.m_depth = m_depth + 1;
        inner.m_constants = m_constants; // the includer's constants go in ...
        m_constants = nullptr;
        int err = 0;
        // The declarations go in by reference and nested is false, so keywords declared in the
        // included file stay usable here.
        CScriptCall* calls = inner.Parse(declarations, err, false);
        m_constants = inner.m_constants; // ... and come back with the included ones
        // Cleared before inner goes out of scope, or its destructor would free the list just taken
        // back.
        inner.m_constants = nullptr;
        if (calls) {
            if (last)
                last->next = calls;
            else
                first = calls;
            last = calls;
            while (last->next)
                last = last->next;
        }
        if (err) {
            m_failed = true;
            return false;
        }
        return true;
    }
    if (Peek() != '(')
        return Fail("left bracked expected in typedef");
    ++m_pos;
    auto* decl = new CScriptCall;
    decl->name = name;
    SkipBlanks();
    if (Peek() == ')') {
        ++m_pos;
    } else {
        for (;;) {
            SkipBlanks();
            int kind = TypeOfLetter(Peek());
            if (kind < 0) {
                delete decl;
                return Fail("unexpected characted in typedef");
            }
            ++m_pos;
            CScriptValue slot;
            slot.kind = kind;
            decl->arguments.push_back(slot);
            SkipBlanks();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (Peek() == ')') {
                ++m_pos;
                break;
            }
            delete decl;
            return Fail("unexpected characted in typedef");
        }
    }
    decl->next = declarations;
    declarations = decl;
    return true;
}

// The declaration fixes the number and types of the arguments. A call joins the list only when it
// has been read completely; on an error before that it is deleted together with its partly read
// block.
bool CScript::ParseCall(CScriptCall*& declarations, CScriptCall*& first, CScriptCall*& last)
{
    std::string name;
    if (!ReadWord(name) || name.empty()) {
        if (name.empty() && !m_failed)
            ++m_pos; // make sure an unreadable character is not met again
        Fail("error in call");
        return false;
    }
    name = Lower(name);
    const CScriptCall* decl = FindIn(declarations, name);
    if (!decl)
        return Fail("unknown keyword %s", name.c_str());
    SkipBlanks();
    if (Peek() != '(')
        return Fail("opening bracket expected");
    ++m_pos;
    auto* call = new CScriptCall;
    call->name = name;
    for (size_t i = 0; i < decl->arguments.size(); ++i) {
        if (i > 0) {
            SkipBlanks();
            if (Peek() != ',') {
                delete call;
                return Fail("comma expected");
            }
            ++m_pos;
        }
        CScriptValue v;
        if (!ReadValue(decl->arguments[i].kind, v)) {
            delete call;
            return false;
        }
        call->arguments.push_back(std::move(v));
    }
    SkipBlanks();
    if (Peek() != ')') {
        delete call;
        return Fail("closing bracket expected");
    }
    ++m_pos;
    SkipBlanks();
    if (Peek() == '{') {
        ++m_pos;
        // Parse and ParseCall call each other for nested blocks; the limit bounds that recursion
        // and with it the destructor's recursion through child.
        if (m_blockDepth >= kMaxBlockDepth) {
            delete call;
            return Fail("block nesting too deep");
        }
        int err = 0;
        ++m_blockDepth;
        call->child = Parse(declarations, err, true);
        --m_blockDepth;
        if (err) {
            delete call;
            m_failed = true;
            return false;
        }
    } else if (Peek() == ';') {
        ReportError("its not c!");
        ++m_pos;
    }
    if (last)
        last->next = call;
    else
        first = call;
    last = call;
    return true;
}

// Sets error to 1 on failure and leaves it alone otherwise, so the caller must start it at 0. What
// was read before an error is still returned, and the caller has to delete the list in both cases.
CScriptCall* CScript::Parse(CScriptCall*& declarations, int& error, bool nested)
{
    CScriptCall* first = nullptr;
    CScriptCall* last = nullptr;
    CScriptCall* const outer = declarations; // declarations of a block end with it
    m_failed = false;
    for (;;) {
        SkipBlanks();
        if (m_pos >= m_text.size())
            break;
        int c = Peek();
        bool ok = true;
        if (c == '$') {
            ++m_pos;
            ok = ParseConstant();
        } else if (c == '!') {
            ++m_pos;
            ok = ParseDirective(declarations, first, last);
        } else if (c == '}') {
            if (nested) {
                ++m_pos;
                break;
            }
            ok = Fail("unexpected closing curly bracket");
        } else {
            ok = ParseCall(declarations, first, last);
        }
        if (!ok || m_failed) {
            error = 1;
            break;
        }
    }
    if (nested) {
        // New declarations go in at the front, so deleting from the front until outer appears
        // removes just those of the block.
        while (declarations && declarations != outer)
            DeleteFront(declarations);
    }
    return first;
}
