// The shared verb frames: the records that apply to a sentence, and each
// record's frame unpacked once.
#include "ReqFrameCache.h"

#include "ParseTree.h"
#include "ReqPattern.h"
#include "UnPackDb.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kEnglishLanguage = 0x20000000;
constexpr int kLexemeIndexBits = 0xFFFFF;
// Past this many frames the cache starts afresh: a text meets some thousands
// of verb frames, and the frames kept stay within a few megabytes.
constexpr size_t kMaxFrames = 1 << 12;

}  // namespace

void CReqFrameCache::Find(CUnPackDB& db, int lexemeId, CParseState* state,
                          std::vector<std::shared_ptr<const CReqFrame>>& frames, std::vector<int>& recordNumbers) {
    frames.clear();
    recordNumbers.clear();
    if (m_db != db.GetSerial() || m_frameCount >= kMaxFrames) {
        m_frames.clear();
        m_frameCount = 0;
        m_db = db.GetSerial();
    }
    const int key = lexemeId & kLexemeIndexBits;
    const std::vector<std::vector<CUnPackRecord>>& groups = db.GetGroups();
    auto [at, added] = m_frames.try_emplace(lexemeId);
    LexemeFrames& known = at->second;
    if (added) {
        const std::vector<CUnPackDB::IndexEntry>& index = db.GetIndexTable();
        auto entry = std::lower_bound(index.begin(), index.end(), key,
                                      [](const CUnPackDB::IndexEntry& e, int k) { return e.key < k; });
        const auto i = static_cast<size_t>(entry - index.begin());
        if (entry != index.end() && entry->key == key && i < groups.size()) {
            known.group = i;
            known.firstNumber = entry->value;
            known.frames.resize(groups[i].size());
            known.read.assign(groups[i].size(), false);
        }
    }
    if (known.group >= groups.size() || groups[known.group].size() != known.read.size()) return;
    const ParseStateLexemeTest test = GetParseStateLexemeTest();
    const std::vector<CUnPackRecord>& group = groups[known.group];
    for (size_t r = 0; r < group.size(); ++r) {
        const CUnPackRecord& record = group[r];
        const bool applies = std::all_of(record.ids.begin(), record.ids.end(), [&](int id) {
            return test && state && test(state, id | kEnglishLanguage);
        });
        if (!applies) continue;
        if (!known.read[r]) {
            int storedIndex = 0;
            std::unique_ptr<CParseTree> tree(db.ReadRecordTree(record, storedIndex));
            known.read[r] = true;
            ++m_frameCount;
            // A record stored under another lexeme, or without a tree, gives
            // no frame.
            if (tree && storedIndex == key) known.frames[r] = CReqFrame::Make(lexemeId, tree.release());
        }
        if (!known.frames[r]) continue;
        frames.push_back(known.frames[r]);
        recordNumbers.push_back(known.firstNumber + static_cast<int>(r));
    }
}
