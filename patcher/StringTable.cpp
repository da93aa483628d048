// The patcher's string table and the expansion of key references.
#include "StringTable.h"

#include "PackWriter.h"
#include "Script.h"

#include <array>
#include <clocale>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_set>
#include <strings.h>

namespace {

struct Entry {
    std::string key;
    std::string text;
};

struct Table {
    std::array<std::list<Entry>, 256> buckets; // insertion order per bucket
    int count = 0;
    // Expanded texts are kept once each, so the pointers handed out stay
    // valid while the table lives; both threads look texts up.
    std::mutex expandedLock;
    std::unordered_set<std::string> expanded;
};

// The table is built on the first call, whichever function makes it, and the language guarantees
// that threads arriving together see one construction.
Table& TheTable()
{
    static Table t;
    return t;
}

// Folds by byte range and not with toupper, whose result depends on the locale that a script can
// change. Bytes outside a to z pass unchanged, so accented letters in keys must match exactly.
char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EqualKeys(const std::string& a, const char* b, size_t n)
{
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// The key is a slice of a longer text with no terminator at n, so it is copied before hashing. The
// bucket is scanned from its front: of two entries with equal keys, the one inserted first wins.
const Entry* Find(const char* key, size_t n)
{
    std::string k(key, n);
    for (const Entry& e : TheTable().buckets[HashStringKey(k.c_str())])
        if (EqualKeys(e.key, key, n))
            return &e;
    return nullptr;
}

} // namespace

int HashStringKey(const char* key)
{
    unsigned h = 1;
    // Folding here must agree with EqualKeys, or keys differing in case would land in different
    // buckets. For "a" or "A" the step is (1 * 33) ^ 65 = 96, so both use bucket 96.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
        h = ((h * 33) ^ static_cast<unsigned char>(FoldAscii(char(*p)))) & 0xff;
    return int(h);
}

void InsertString(const char* key, const char* text)
{
    if (!key || !*key || !text)
        return;
    Table& t = TheTable();
    // A repeated key is appended, not replaced. Find keeps returning the earlier text, while the
    // count includes both.
    t.buckets[HashStringKey(key)].push_back(Entry{key, text});
    ++t.count;
}

namespace {

bool LoadStringScript(CScript& script)
{
    CScriptCall* decls = nullptr;
    int error = 0;
    // The whole script is parsed before the first insert, which is what leaves the table untouched
    // on an error. On failure the calls parsed so far are still returned and must be freed.
    CScriptCall* calls = script.Parse(decls, error, false);
    delete decls;
    if (error) {
        delete calls;
        return false;
    }
    for (const CScriptCall* c = calls; c; c = c->next) {
        if (::strcasecmp(c->name.c_str(), "string") == 0) {
            // A call with missing arguments or arguments of another kind is skipped without
            // failing the load; arguments after the second are ignored.
            const bool hasKey = !c->arguments.empty() && c->arguments[0].kind == CScriptValue::String;
            const bool hasText = c->arguments.size() > 1 && c->arguments[1].kind == CScriptValue::String;
            if (hasKey && hasText)
                InsertString(c->arguments[0].text.c_str(), c->arguments[1].text.c_str());
        } else if (::strcasecmp(c->name.c_str(), "locale") == 0) {
            if (!c->arguments.empty() && c->arguments[0].kind == CScriptValue::String)
                std::setlocale(LC_ALL, c->arguments[0].text.c_str());
        }
    }
    delete calls;
    return true;
}

} // namespace

bool LoadStringTable(const char* scriptName)
{
    CScript script(scriptName);
    return LoadStringScript(script);
}

bool LoadBuiltinStringTable()
{
    CScript script(CScript::FromText{PrepareScriptText(BuiltinStringsScript())});
    return LoadStringScript(script);
}

// The expansion is built aside, and each failure returns the caller's own pointer, so a
// half-expanded text is never seen. If T stands for "Hi", "&T& && x" gives "Hi & x", but "a && b"
// comes back with both ampersands because no key was replaced.
const char* LookupString(const char* text)
{
    if (!text)
        return nullptr;
    std::string out;
    out.reserve(256);
    bool replaced = false;
    for (const char* p = text; *p;) {
        if (*p != '&') {
            out += *p++;
            continue;
        }
        // Tested before the search for a closing '&', which would otherwise take the pair for an
        // empty key.
        if (p[1] == '&') {
            out += '&';
            p += 2;
            continue;
        }
        const char* close = std::strchr(p + 1, '&');
        if (!close)
            return text;
        const Entry* e = Find(p + 1, size_t(close - p - 1));
        if (!e)
            return text;
        // The inserted text is not scanned again, so references inside it stay as written and
        // cannot cause endless expansion.
        out += e->text;
        replaced = true;
        p = close + 1;
    }
    if (!replaced)
        return text;
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.expandedLock);
    // Inserting an equal text yields the element already there. Set elements do not move on a
    // rehash, so earlier pointers survive later inserts.
    return t.expanded.insert(std::move(out)).first->c_str();
}

void FreeStringTable()
{
    Table& t = TheTable();
    for (auto& b : t.buckets)
        b.clear();
    t.count = 0;
    std::lock_guard<std::mutex> lock(t.expandedLock);
    t.expanded.clear();
}

int GetStringCount()
{
    return TheTable().count;
}

// Arguments are copied in without being scanned, so a '%' inside them stays. Only one digit is
// read: "%12" gives a1 followed by "2".
std::string FormatMessageInserts(const std::string& text, const std::string& a1, const std::string& a2)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 1 < text.size()) {
            char n = text[i + 1];
            if (n == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (n == '1' || n == '2') {
                out += n == '1' ? a1 : a2;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string FormatTwoStrings(const std::string& text, const std::string& a1, const std::string& a2)
{
    std::string out;
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Once both arguments are used, a further "%s" falls through and is copied: "%s-%s-%s"
            // with "a" and "b" gives "a-b-%s".
            if (text[i + 1] == 's' && used < 2) {
                out += used++ == 0 ? a1 : a2;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
