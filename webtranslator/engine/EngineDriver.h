// Drives the translation of page runs: the HTML pass (one engine call per
// block, inline separators carried through) and the plain-text pass (one
// call per paragraph), with word markers after every output word.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

// One output word as the engine gives it.
struct CWebOutputWord {
    std::string text;
    int kind = 0;            // 4: punctuation mark
    int segment = 0;         // inline segment the word belongs to
    std::string key;         // alternatives key; "_Nic" or empty when none
    unsigned meaningId = 0;  // low 20 bits: meaning index
};

// Receives source words, sentences and output words of one engine call.
class CWebTranslationCallback {
public:
    explicit CWebTranslationCallback(const std::atomic<unsigned char>* stopFlag) : m_stop(stopFlag) {}
    void Begin(const std::string& chunk, int* counter);
    // The segment of a source word is the number of inline separators before
    // its start; true asks the engine to stop.
    bool AddSourceWord(int start, int end, int& segment);
    bool BeginSentence(int start, int end, int& sentence);
    void PutTranslation(const std::vector<CWebOutputWord>& words);

    std::string output;

private:
    bool Stopped() const { return m_stop && *m_stop != 0; }
    const std::atomic<unsigned char>* m_stop;
    int* m_counter = nullptr;
    int m_counterBase = 0;
    int m_highestSegment = 0;
    std::string m_source;
};

// The translator as the driver sees it: one call translates one chunk.
class IWebChunkTranslator {
public:
    virtual ~IWebChunkTranslator() = default;
    virtual void Translate(const std::string& chunk, CWebTranslationCallback& callback) = 0;
};

class CWebEngineDriver {
public:
    CWebEngineDriver(IWebChunkTranslator& translator, std::atomic<unsigned char>& stop)
        : m_translator(translator), m_stop(stop) {}

    void SetProgressHandler(std::function<void(int)> handler) { m_progress = std::move(handler); }
    // Translates code-page-1252 run text into the result; false when stopped.
    bool TranslateText(const std::string& text, bool htmlPass);
    int GetResultLength() const { return static_cast<int>(m_result.size()); }
    std::string CopyResultText() const { return m_result; }
    // The hint writes its result here too.
    std::string& ResultText() { return m_result; }

private:
    bool HtmlPass();
    bool PlainPass();
    bool Fail();
    void Report(int percent) { if (m_progress) m_progress(percent); }
    bool Stopped() const { return m_stop != 0; }

    IWebChunkTranslator& m_translator;
    std::atomic<unsigned char>& m_stop;
    std::function<void(int)> m_progress;
    std::string m_input, m_output, m_result;
    int m_counter = 0;
    int m_total = 0;
};

// The two empty bold elements written after a translated word.
std::string FormatWordMarkers(const std::string& key, unsigned meaningId);
