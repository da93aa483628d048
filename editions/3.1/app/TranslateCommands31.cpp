// The edition 3.1 steps of the translation commands.
#include "TranslateCommands31.h"

#include "AppSettings.h"
#include "Job31.h"

#include <algorithm>
#include <string>

namespace Edition31 {

// Cuts a source text into one paragraph per sentence and translates the paragraphs one after
// another, keeping later translation ranges in step with text that grows or shrinks before them.
// The free functions hold the list logic and know the user interface only through callbacks, while
// the class methods bind them to the host, frame, engine and progress objects. The frame's
// paragraph list is the shared state: cutting appends to it and translating walks it by index.
// Cancelling is polled between sentences and after paragraphs, so finished work stays in the list.
CString PrepareEngineText(const CString& text)
{
    std::string s = text.GetString();
    // One byte replaces one byte, so offsets reckoned on the result still fit the original text.
    // The cast matters where char is signed, as 0x92 would then be a negative value.
    for (char& c : s)
        if (static_cast<unsigned char>(c) == 0x92)
            c = '\'';
    return CString(s.c_str());
}

bool TranslateParagraphList(CParagraphList& list, bool onlyUntranslated,
                            const std::function<void(int index)>& translateOne,
                            const std::function<bool()>& cancelled, int first)
{
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < list.size(); ++i) {
        CParagraph* paragraph = list[i];
        if (onlyUntranslated && paragraph->m_state != CParagraph::stateNotTranslated)
            continue;
        // Taken before the call because translateOne may move the end. If it goes from 10 to 25,
        // delta is 15 and all later paragraphs shift by 15, even those onlyUntranslated will skip.
        const int oldEnd = paragraph->m_translationEnd;
        translateOne(static_cast<int>(i));
        const int delta = paragraph->m_translationEnd - oldEnd;
        if (delta != 0)
            for (size_t j = i + 1; j < list.size(); ++j)
                list[j]->ShiftTranslation(delta);
        // Asked after the shift, so the later ranges are already right when the loop stops. A
        // cancel during the last paragraph also gives false.
        if (cancelled && cancelled())
            return false;
    }
    return true;
}

void CutIntoParagraphs(CParagraphList& list, const std::vector<std::pair<int, int>>& sentences, int startOffset,
                       const std::function<bool()>& cancelled, int insertPosition, size_t firstPosition)
{
    // Counts sentences, not additions: with firstPosition 0 and two paragraphs in the list, the
    // first two sentences add nothing and the third is appended.
    size_t position = firstPosition;
    for (const auto& sentence : sentences) {
        if (cancelled && cancelled())
            break;
        if (position >= list.size()) {
            auto* paragraph = new CParagraph;
            paragraph->m_sourceStart = startOffset + sentence.first;
            paragraph->m_sourceEnd = startOffset + sentence.second;
            paragraph->m_translationStart = insertPosition;
            paragraph->m_translationEnd = insertPosition;
            paragraph->m_state = CParagraph::stateNotTranslated;
            list.push_back(paragraph);
        }
        ++position;
    }
}

void CTranslateEdition31::CutIntoParagraphs(ITranslateHost& host, ITranslateDocFrame& frame,
                                             ITranslateEngine& engine, const CString& text, int sourceOffset,
                                             int insertPosition, ITranslateProgress* progress)
{
    engine.BeginCutting(text, host.Settings().GetTranslationParams().m_newLineBreak != 0);
    host.SetWaitCursor(true);
    const int length = text.GetLength();
    // Sentences are gathered here first, so messages handled during the cutting find the list not
    // yet changed by it.
    std::vector<std::pair<int, int>> sentences;
    int start = 0;
    int end = 0;
    while (engine.NextSentence(start, end)) {
        if (progress) {
            // About three sentences in a hundred move the bar: the cutting fills its first 3 %.
            if (host.Random() < 300)
                progress->SetProgress(end * 3 / 100, length);
            host.PumpMessages();
            // Cancel and close must both end this wait, or a paused cutting could not be stopped.
            while (progress->IsPaused() && !progress->IsCancelled() && !host.IsClosing())
                host.WaitForMessages();
            // A close asked for during the cutting stops it.
            if (progress->IsCancelled() || host.IsClosing())
                break;
        }
        // The sentence found just as a cancel arrives is dropped; those gathered before it are
        // still appended below.
        sentences.emplace_back(start, end);
    }
    // Paragraphs kept from an earlier text (appended translations) are not
    // positions of this one: the new sentences count from after them.
    CParagraphList& list = frame.GetParagraphs();
    Edition31::CutIntoParagraphs(list, sentences, sourceOffset, {}, insertPosition, list.size());
    host.SetWaitCursor(false);
}

void CTranslateEdition31::RunJob(ITranslateHost& host, ITranslateDocFrame& frame, ITranslateEngine& engine,
                                 int index, char* text, ITranslateProgress* progress)
{
    CParagraphList& list = frame.GetParagraphs();
    ITranslatePane* source = frame.GetSourcePane();
    ITranslatePane* translation = frame.GetTranslationPane();
    CParagraphTranslationJob job(source->GetJobPane(), translation->GetJobPane(), progress, &list,
                                 frame.IsEnglishToPolish() ? 1 : 0, index, host.GetJobHost());
    // The current job is the one a close asked for during the translation stops.
    host.SetCurrentJob(&job);
    engine.Translate(text, &job);
    // The job is a local object, so the host must let go of its pointer before this method
    // returns.
    host.SetCurrentJob(nullptr);
}

bool CTranslateEdition31::TranslateParagraphs(ITranslateHost& host, ITranslateDocFrame& frame, int first,
                                              bool onlyUntranslated, ITranslateProgress* progress,
                                              const std::function<void(int)>& translateOne)
{
    return TranslateParagraphList(
        frame.GetParagraphs(), onlyUntranslated,
        [&](int index) {
            host.PumpMessages();
            while (progress && progress->IsPaused() && !progress->IsCancelled() && !host.IsClosing()) {
                host.WaitForMessages();
                progress->RestartEstimate();
            }
            // Also reached when a cancel or close ended the pause: the stop is tested after the
            // paragraph, not before it.
            translateOne(index);
        },
        [&] { return (progress && progress->IsCancelled()) || host.IsClosing(); }, first);
}

} // namespace Edition31
