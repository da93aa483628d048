// A whole page translation through the host, the engine driver and a
// word-by-word stand-in engine.
#include "WebEngineHost.h"

#include "PageFakes.h"

#include <gtest/gtest.h>

namespace {

// Every word in capitals, in the segment of its source position.
struct UpperTranslator : IWebChunkTranslator {
    void Translate(const std::string& chunk, CWebTranslationCallback& callback) override
    {
        std::vector<CWebOutputWord> words;
        for (size_t i = 0; i < chunk.size();) {
            if (chunk[i] == ' ') { ++i; continue; }
            size_t e = i;
            while (e < chunk.size() && chunk[e] != ' ') ++e;
            CWebOutputWord w;
            callback.AddSourceWord(static_cast<int>(i), static_cast<int>(e), w.segment);
            for (size_t k = i; k < e; ++k) w.text += static_cast<char>(std::toupper(static_cast<unsigned char>(chunk[k])));
            words.push_back(w);
            i = e;
        }
        callback.PutTranslation(words);
    }
};

TEST(WebEngineHost, TranslatesPageKeepingTags)
{
    FakeHost fakes;  // supplies the browser windows and records
    auto doc = fakes.AddWindow(1, u"A <b>big</b> dog.");
    g_targetWindow = FakeHandle(1);
    g_frameMarkerCounter = 1;

    std::atomic<unsigned char> stop{0};
    UpperTranslator engine;
    CWebEngineDriver driver(engine, stop);
    CWebEngineHost host(driver, stop);
    host.SetBrowserSource([&] { return fakes.collection; });
    host.SetWindowRecords(&fakes.records);
    SetPageEngineHost(&host);

    RunOperation(kOpTranslate);
    const std::string m = "<B></B><B></B>";
    const std::u16string mm(m.begin(), m.end());
    EXPECT_EQ(doc->html, u"<B ID=SK000000001></B> A" + mm + u" <b>BIG" + mm + u" </b> DOG." + mm);
    EXPECT_EQ(fakes.records.windows[FakeHandle(1)].state, 1);
}

}  // namespace
