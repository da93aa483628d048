// The window-free steps of the edition 3.1 translation commands: the text
// handed to the engine, the paragraph loop with its range shifting, the
// cutting into one paragraph per sentence, and the progress dialog's model.
#pragma once
#include "Paragraph.h"
#include "TranslateCommands.h"

#include "CString.h"

#include <functional>
#include <utility>
#include <vector>

namespace Edition31 {

// The text as the engine gets it: every 0x92 becomes "'".
CString PrepareEngineText(const CString& text);

// Runs translateOne on every paragraph from first on (only those of state -1
// when onlyUntranslated); after each, the later paragraphs' translation ranges
// move by the change of its translation end. Stops after a paragraph when
// cancelled() is true. Returns false when it stopped so.
bool TranslateParagraphList(CParagraphList& list, bool onlyUntranslated,
                            const std::function<void(int index)>& translateOne,
                            const std::function<bool()>& cancelled = {}, int first = 0);

// Appends one paragraph (state -1, empty translation range at insertPosition)
// per sentence [start, end) of the text, offset by startOffset, where the
// list holds none at that position (counted from firstPosition) yet;
// existing ones stay. Stops early when cancelled() is true before a sentence.
void CutIntoParagraphs(CParagraphList& list, const std::vector<std::pair<int, int>>& sentences, int startOffset,
                       const std::function<bool()>& cancelled = {}, int insertPosition = 0,
                       size_t firstPosition = 0);

// DV's own steps of the shared translate commands: the cutting into one
// paragraph per sentence (the bar's first 3 %), the paragraph loop with its
// range shifting, and the edition's own translation job, all on the
// user-interface thread with pending messages handled between them.
class CTranslateEdition31 : public ITranslateEdition {
public:
    void CutIntoParagraphs(ITranslateHost& host, ITranslateDocFrame& frame, ITranslateEngine& engine,
                           const CString& text, int sourceOffset, int insertPosition,
                           ITranslateProgress* progress) override;
    void RunJob(ITranslateHost& host, ITranslateDocFrame& frame, ITranslateEngine& engine, int index, char* text,
                ITranslateProgress* progress) override;
    bool TranslateParagraphs(ITranslateHost& host, ITranslateDocFrame& frame, int first, bool onlyUntranslated,
                             ITranslateProgress* progress, const std::function<void(int)>& translateOne) override;
};

} // namespace Edition31
