// The engine driver's passes over page runs with a word-by-word stand-in engine.
#include "EngineDriver.h"

#include "EngineDriverEngine31.h"

#include <gtest/gtest.h>

namespace {

// Runs CWebEngineDriver with UpperTranslator in place of the engine, so the expected text shows
// what the driver adds: blanks, separators and word markers. The driver cuts the input into
// chunks, the fake capitalises the words of each and hands them back through the callback, and the
// driver joins them into the result text. M is the marker pair expected after a word without a
// key.
const std::string M = "<B></B><B></B>";

// Splits the chunk at blanks and gives every word back in capitals, in the
// segment the callback names (or all in segment 0).
struct UpperTranslator : IWebChunkTranslator {
    bool allFirstSegment = false;
    int calls = 0;
    std::atomic<unsigned char>* stopAfterFirst = nullptr;
    void Translate(const std::string& chunk, CWebTranslationCallback& callback) override
    {
        ++calls;
        std::vector<CWebOutputWord> words;
        for (size_t i = 0; i < chunk.size();) {
            if (chunk[i] == ' ' || chunk[i] == '\x08') { ++i; continue; }
            size_t e = i;
            while (e < chunk.size() && chunk[e] != ' ' && chunk[e] != '\x08') ++e;
            CWebOutputWord w;
            callback.AddSourceWord(static_cast<int>(i), static_cast<int>(e), w.segment);
            if (allFirstSegment) w.segment = 0;
            for (size_t k = i; k < e; ++k) w.text += static_cast<char>(std::toupper(static_cast<unsigned char>(chunk[k])));
            w.kind = (w.text == "," || w.text == "(") ? 4 : 0;
            words.push_back(w);
            i = e;
        }
        callback.PutTranslation(words);
        // Raised only after the words are handed over, so the first chunk is complete and the stop
        // is met before the second.
        if (stopAfterFirst) *stopAfterFirst = 1;
    }
};

TEST(EngineDriver, HtmlPassCarriesSeparators)
{
    struct Row { const char* name; std::string input; bool allFirst; std::string expected; };
    const Row rows[] = {
        {"one_chunk_ends_in_block", "a b", false, " A" + M + " B" + M + "\x03"},
        {"inline_segments", "a \x02 b", false, " A" + M + " \x02  B" + M + "\x03"},
        {"missing_separators_appended", "x \x02  \x02  \x02 ", true, " X" + M + "\x02\x02\x02\x03"},
        {"only_separators", " \x02 ", false, "\x02\x03"},
        {"two_blocks", "a \x03\r\nb", false, " A" + M + "\x03 B" + M + "\x03"},
        {"punctuation_attached", "a , ( b", false, " A" + M + "," + M + " (" + M + " B" + M + "\x03"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::atomic<unsigned char> stop{0};
        UpperTranslator engine;
        engine.allFirstSegment = row.allFirst;
        CWebEngineDriver driver(engine, stop);
        ASSERT_TRUE(driver.TranslateText(row.input, true));
        // In missing_separators_appended the one word X lands in segment 0 although the input has
        // three \x02, so the driver has to add all three after it, before the closing \x03.
        EXPECT_EQ(driver.CopyResultText(), row.expected);
    }
}

TEST(EngineDriver, StopBetweenChunksFails)
{
    std::atomic<unsigned char> stop{0};
    UpperTranslator engine;
    engine.stopAfterFirst = &stop;
    CWebEngineDriver driver(engine, stop);
    EXPECT_FALSE(driver.TranslateText("a \x03\r\nb", true));
    // The input holds two blocks, so one call proves that the second never reached the engine.
    EXPECT_EQ(engine.calls, 1);
}

TEST(EngineDriver, PlainPassOneCallPerParagraph)
{
    std::atomic<unsigned char> stop{0};
    UpperTranslator engine;
    CWebEngineDriver driver(engine, stop);
    std::vector<int> progress;
    driver.SetProgressHandler([&](int p) { progress.push_back(p); });
    // The literals are split because \x08b would be read as one hex escape; the input is three
    // paragraphs, a, b and c.
    ASSERT_TRUE(driver.TranslateText("a \x08 \x08" "b \x08 \x08" "c", false));
    EXPECT_EQ(engine.calls, 3);
    EXPECT_EQ(driver.CopyResultText(), " A" + M + " B" + M + " C" + M);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

TEST(EngineDriver, WordMarkers)
{
    // Only the low part of 0x100005 is printed, as 5 padded to nine digits; a low part of zero or
    // the key _Nic gives the bare pair.
    EXPECT_EQ(FormatWordMarkers("k1", 0x100005), "<B ID=\"k1\"></B><B ID=000000005></B>");
    EXPECT_EQ(FormatWordMarkers("_Nic", 7), M);
    EXPECT_EQ(FormatWordMarkers("k1", 0x100000), M);
}

TEST(EngineDriver, TranslatorOutputWords)
{
    CTextTokenEx word;
    word.text = "psa";
    word.type = 0;
    word.blockInfo.nFirst = 2;
    word.blockInfo.idSrc = 0x200007;
    word.blockInfo.idDst = 0x100005;
    const CWebOutputWord out = CEngineTranslator31::ToOutputWord(word);
    EXPECT_EQ(out.text, "psa");
    EXPECT_EQ(out.segment, 2);
    // 0x200007 loses its high part in the same way and becomes the key 7, while a source id of 0
    // gives an empty key.
    EXPECT_EQ(out.key, "7");
    EXPECT_EQ(FormatWordMarkers(out.key, out.meaningId), "<B ID=\"7\"></B><B ID=000000005></B>");
    word.blockInfo.idSrc = 0;
    EXPECT_EQ(CEngineTranslator31::ToOutputWord(word).key, "");
}

}  // namespace
