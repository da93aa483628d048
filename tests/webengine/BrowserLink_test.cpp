// The browser link's target list, script literals and window handles.
#if __has_include(<QWebSocket>)
#include "BrowserLink.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(BrowserLink, TargetListKeepsPagesOnly)
{
    const std::string json = R"([
      {"id":"A1","type":"page","url":"http://x/a.txt","title":"Strona","webSocketDebuggerUrl":"ws://127.0.0.1:9222/devtools/page/A1"},
      {"id":"W","type":"service_worker","url":"http://x/","webSocketDebuggerUrl":"ws://w"},
      {"id":"B","type":"page","url":"http://y/"}
    ])";
    const std::vector<CBrowserTarget> targets = ParseTargetList(json);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].id, "A1");
    EXPECT_EQ(targets[0].url, u"http://x/a.txt");
    EXPECT_EQ(targets[0].title, u"Strona");
    EXPECT_TRUE(ParseTargetList("not json").empty());
}

TEST(BrowserLink, ScriptLiterals)
{
    struct Row { const char* name; std::u16string text; std::string literal; };
    const Row rows[] = {
        {"plain", u"abc", "\"abc\""},
        {"quote_and_backslash", u"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line_break_and_polish", u"\n\u0142", "\"\\u000a\\u0142\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JsStringLiteral(row.text), row.literal);
    }
}

TEST(BrowserLink, HandlesStableAndDistinct)
{
    EXPECT_EQ(HandleForTarget("A1"), HandleForTarget("A1"));
    EXPECT_NE(HandleForTarget("A1"), HandleForTarget("A2"));
    EXPECT_NE(HandleForTarget(""), nullptr);
}

TEST(BrowserLink, NoBrowserListening)
{
    int argc = 0;
    static QCoreApplication app(argc, nullptr);
    CBrowserLink link(1, 1000);
    EXPECT_FALSE(link.IsAvailable());
    EXPECT_EQ(link.GetCount(), -1);
    EXPECT_EQ(link.GetItem(0), nullptr);
}

}  // namespace
#endif
