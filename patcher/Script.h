// The patcher's script language: CScript reads a script file through the
// pack layer and parses it into CScriptCall records with CScriptValue
// arguments.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One argument, or one typed slot of a declaration.
class CScriptValue {
public:
    enum Kind { Integer = 0, Float = 1, String = 2 };
    int kind = Integer;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text; // code page 1250 bytes

    static CScriptValue MakeInt(int32_t v) { CScriptValue x; x.kind = Integer; x.intValue = v; return x; }
    static CScriptValue MakeFloat(float v) { CScriptValue x; x.kind = Float; x.floatValue = v; return x; }
    static CScriptValue MakeString(std::string v) { CScriptValue x; x.kind = String; x.text = std::move(v); return x; }
};

// One parsed call; also the record of a declaration or a constant. A record
// owns its block (child) and the records after it (next): deleting the first
// record of a list deletes the list.
class CScriptCall {
public:
    CScriptCall() = default;
    ~CScriptCall();
    CScriptCall(const CScriptCall&) = delete;
    CScriptCall& operator=(const CScriptCall&) = delete;

    std::string name; // lower-cased, at most 31 characters
    std::vector<CScriptValue> arguments;
    CScriptCall* next = nullptr;
    CScriptCall* child = nullptr;

    // Writes this call, its block and the calls after it in the compact
    // binary form (record mark 0x10, block mark 0x20, end mark 0xFFFFFFFF).
    void Write(FILE* stream) const;

    // Argument i as a string or an integer; empty or 0 when it is missing
    // or of another kind.
    std::string StringArg(size_t i) const;
    int32_t IntArg(size_t i) const;
};

// Frees a list of calls (null is fine).
inline void DeleteCallList(CScriptCall* list) { delete list; }

class CScript {
public:
    // Reads the whole file through the pack layer ("rb"); a file that cannot
    // be opened gives an empty text.
    explicit CScript(const char* path);
    // A script whose text is given (the built-in string table).
    struct FromText {
        std::string text;
    };
    explicit CScript(FromText text) : m_text(std::move(text.text)) {}
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Parses from the current position. declarations: the list in force (in
    // and out, owned by the caller). error is set to non-zero on the first
    // error. nested: false for a whole script. Returns the calls parsed, in
    // order (those before the error on an error); the caller deletes them.
    CScriptCall* Parse(CScriptCall*& declarations, int& error, bool nested);

    // Formats a message, hands it to the error sink, and returns the source
    // line at the read position.
    std::string ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    using ErrorSink = std::function<void(const std::string&)>;
    void SetErrorSink(ErrorSink sink) { m_sink = std::move(sink); }

    const std::string& GetDirectory() const { return m_directory; }
    const std::string& GetText() const { return m_text; }

    // Includes nest at most this deep; a deeper one is an error (a script
    // that includes itself would otherwise never end).
    static constexpr int kMaxIncludeDepth = 16;
    // Blocks nest at most this deep, so that the parser's recursion stays
    // bounded whatever the script holds.
    static constexpr int kMaxBlockDepth = 200;

private:
    void SkipBlanks();
    int Peek() const { return m_pos < m_text.size() ? static_cast<unsigned char>(m_text[m_pos]) : -1; }
    // False when the word is longer than 31 characters.
    bool ReadWord(std::string& word);
    bool ReadValue(int kind, CScriptValue& value);
    const CScriptCall* FindConstant(const std::string& name) const;
    bool ParseDirective(CScriptCall*& declarations, CScriptCall*& first, CScriptCall*& last);
    bool ParseConstant();
    bool ParseCall(CScriptCall*& declarations, CScriptCall*& first, CScriptCall*& last);
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::string m_directory;
    std::string m_path;
    std::string m_text;
    size_t m_pos = 0;
    CScriptCall* m_constants = nullptr;
    ErrorSink m_sink;
    int m_depth = 0;
    int m_blockDepth = 0;
    bool m_failed = false;
};
