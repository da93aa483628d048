// A fake main frame for the document-window tests, and helpers that build a
// child frame with texts and paragraphs.
#pragma once

#include "AppSettings.h"
#include "ChildFrame.h"
#include "SourceView.h"
#include "StrException.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// Stands in for the main frame: it answers the child frame's questions from public fields and
// records the requests made to it. A test sets fields such as busy or spellThrows, drives the
// frame, then reads the counters and vectors. State stays until the test resets it, so a test that
// loops over rows clears what it checks. The two helpers below fill a frame's panes and paragraph
// list without running a translation.
class FakeChildFrameOwner : public CChildFrameOwner {
public:
    LRESULT SendMainFrameMessage(UINT message, WPARAM, LPARAM) override
    {
        // Just the message number is kept; both parameters are dropped, and the sender gets 0 as
        // the answer.
        messages.push_back(message);
        return 0;
    }
    // Null unless a test supplies settings, so code that runs without them meets a null pointer
    // here.
    CAppSettings* GetSettings() override { return settings; }
    bool IsTranslationRunning() const override { return translationRunning; }
    bool IsBusy() const override { return busy; }
    bool IsSpeechRunning() const override { return speechRunning; }
    void StopSpeaking() override { ++stopSpeaking; }
    int GetRememberedDirection() const override { return rememberedDirection; }
    void SetRememberedDirection(int direction) override { rememberedDirection = direction; }
    void OnSentenceTrackingChanged(bool on) override { trackingReports.push_back(on); }
    CSourceView* GetActiveTextView() override { return activeView; }
    void TranslateParagraph(int index, bool) override { translated.push_back(index); }
    // The three word methods share one set, so a word added through the frame is found again at
    // once. The match is exact, including upper and lower case.
    bool IsNotTranslatedWord(const CString& word) override { return never.count(word.GetString()) != 0; }
    void AddNotTranslatedWord(const CString& word) override { never.insert(word.GetString()); }
    void RemoveNotTranslatedWord(const CString& word) override { never.erase(word.GetString()); }
    void SaveNotTranslatedLists() override { ++saves; }
    // The second argument is ignored: a word in the set counts for whichever value is passed.
    bool IsInNotTranslatedSets(const CString& word, int) override { return IsNotTranslatedWord(word); }
    bool HasUserDictionaryEntry(const CString&, int) override { return userEntry; }
    void RunSpellCheck(CTextEditCtrl& edit, int language) override
    {
        // Recorded before the throw below, so a test can tell which language was asked for even
        // when the check fails.
        spellEdit = &edit;
        spellLanguage = language;
        // An empty string means the check succeeds. Otherwise the text is passed through "%s", so
        // a percent sign in it is not read as a format. The exception is thrown by pointer, and a
        // handler has to catch it that way.
        if (!spellThrows.empty())
            throw new CStrException("%s", spellThrows.c_str());
    }
    void ShowMessage(UINT id) override { shownMessages.push_back(id); }
    void GetPageMargins(int m[4]) const override
    {
        for (int i = 0; i < 4; ++i)
            m[i] = margins[i];
    }
    void SetPageMargins(const int m[4]) override
    {
        for (int i = 0; i < 4; ++i)
            margins[i] = m[i];
    }

    // Borrowed from the test, which must set it back to null if its settings object dies before
    // this owner does.
    CAppSettings* settings = nullptr;
    // userEntry starts as true, unlike the other flags, so a test of a word without a user
    // dictionary entry has to clear it.
    bool translationRunning = false, busy = false, speechRunning = false, userEntry = true;
    int rememberedDirection = 0;
    int stopSpeaking = 0, saves = 0;
    std::vector<UINT> messages;
    std::vector<bool> trackingReports;
    std::vector<int> translated;
    std::set<std::string> never;
    CSourceView* activeView = nullptr;
    CTextEditCtrl* spellEdit = nullptr;
    int spellLanguage = 0;
    std::string spellThrows;
    std::vector<UINT> shownMessages;
    int margins[4] = {1440, 1440, 1440, 1440};
};

// Sets both pane texts with notifications off (as a translation would).
inline void SetPaneTexts(CChildFrame& frame, const char* source, const char* translation)
{
    // The range 0 to -1 stands for the whole text, so earlier contents are replaced, not added to.
    // The paragraph list is left alone and must be filled to match.
    frame.GetSourcePane()->GetEdit().ReplaceRange(CHARRANGE{0, -1}, CString(source));
    frame.GetTranslationPane()->GetEdit().ReplaceRange(CHARRANGE{0, -1}, CString(translation));
}

// A paragraph with its ranges, one source word and output segment per
// blank-separated word of both texts (word i to word i).
inline CParagraph* AddParagraph(CChildFrame& frame, int sourceStart, int sourceEnd, int translationStart,
                                int translationEnd, int state = CParagraph::stateTranslated)
{
    // Handed to the frame's list as a raw pointer. The returned pointer is for adding words or
    // checking ranges, and goes stale once the frame deletes its paragraphs.
    auto* p = new CParagraph();
    p->m_sourceStart = sourceStart;
    p->m_sourceEnd = sourceEnd;
    p->m_translationStart = translationStart;
    p->m_translationEnd = translationEnd;
    // The default is the translated state; tests of the review flags pass others.
    p->m_state = state;
    frame.GetParagraphList().push_back(p);
    return p;
}
