// Edition31::CMeaningsLookup: the 3.1 entry layout in the meanings list.
#include "MeaningsLookup31.h"

#include "DictLookup31.h"

namespace Edition31 {

// Looks a word up in the 3.1 dictionary and writes the formatted entry into the meanings control,
// one run at a time. The records from CollectEntryRecords go through FormatPaneEntry, and each
// translation run is matched back to its record so that the returned results carry the
// translation's range in the control. The lookup services are shared between calls, so
// WriteMeanings sets their direction before every lookup.
CMeaningsLookup::CMeaningsLookup(const CAppSettings& settings, std::function<bool()> polishInterface)
    : m_settings(settings), m_polishInterface(std::move(polishInterface)), m_services(GetLookupServices())
{
}

std::vector<CLookupResult> CMeaningsLookup::WriteMeanings(CMeaningsCtrl& control, const CString& word,
                                                          bool englishToPolish)
{
    m_services.SetDirection(englishToPolish);
    CString shown = word;
    std::vector<CLookupRecord> records = CollectEntryRecords(m_services, shown, englishToPolish);
    // ReverseFind gives -1 without an apostrophe. An apostrophe at the very end leaves nothing to
    // look up, so "dogs'" is not retried, while "d'accord" becomes "accord".
    const int apostrophe = shown.ReverseFind('\'');
    if (records.empty() && apostrophe >= 0 && apostrophe + 1 < shown.GetLength()) {
        shown = shown.Mid(apostrophe + 1);
        records = CollectEntryRecords(m_services, shown, englishToPolish);
    }
    // Without a callback the labels are Polish.
    const bool polish = m_polishInterface ? m_polishInterface() : true;
    const std::vector<CEntryRun> runs = FormatPaneEntry(shown, records, englishToPolish, polish);
    // The layout counts "\r\n" as two characters, the control as one: each
    // translation's range is taken from the control as its run is written.
    std::vector<CLookupResult> results;
    int layoutPosition = 0;
    for (const CEntryRun& run : runs) {
        int start = 0;
        int end = 0;
        control.GetSelection(start, end);
        WriteEntryRuns(control, {run}, m_settings);
        int after = 0;
        control.GetSelection(after, end);
        for (const CLookupRecord& record : records) {
            // A record belongs to a run only when it covers exactly that run: a run of 5
            // characters at layout position 12 needs a record of 12 to 17. Headings and separators
            // match nothing and yield no result.
            if (record.resultStart != layoutPosition || record.resultEnd != layoutPosition + run.text.GetLength())
                continue;
            CLookupResult result;
            result.sourceId = record.readingLexemeId;
            result.targetId = static_cast<int>(record.translationId);
            result.sourcePos = record.partOfSpeech;
            result.targetPos = record.targetPartOfSpeech;
            result.targetInflection = record.targetFormCode;
            result.headword = record.readingText;
            result.translation = record.translationText;
            result.start = start;
            result.end = after;
            results.push_back(result);
            break;
        }
        layoutPosition += run.text.GetLength();
    }
    return results;
}

}  // namespace Edition31
