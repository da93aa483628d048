// The shared verb frames: the records that apply to a sentence, and each
// record's frame unpacked once.
#include "ReqFrameCache.h"

#include "ParseTree.h"
#include "ReqPattern.h"
#include "UnPackDb.h"

#include <algorithm>

namespace {

constexpr int kEnglishLanguage = 0x20000000;
constexpr int kLexemeIndexBits = 0xFFFFF;
// Past this many frames the cache starts afresh: a long text meets some
// thousands of verbs.
constexpr size_t kMaxFrames = 1 << 15;

}  // namespace

void CReqFrameCache::Find(CUnPackDB& db, int lexemeId, CParseState* state,
                          std::vector<std::shared_ptr<const CReqFrame>>& frames, std::vector<int>& recordNumbers) {
    frames.clear();
    recordNumbers.clear();
    if (m_db != db.GetSerial()) {
        m_frames.clear();
        m_db = db.GetSerial();
    }
    const std::vector<CUnPackDB::IndexEntry>& index = db.GetIndexTable();
    const std::vector<std::vector<CUnPackRecord>>& groups = db.GetGroups();
    const int key = lexemeId & kLexemeIndexBits;
    auto at = std::lower_bound(index.begin(), index.end(), key,
                               [](const CUnPackDB::IndexEntry& e, int k) { return e.key < k; });
    if (at == index.end() || at->key != key) return;
    const auto i = static_cast<size_t>(at - index.begin());
    if (i >= groups.size()) return;
    const ParseStateLexemeTest test = GetParseStateLexemeTest();
    const std::vector<CUnPackRecord>& group = groups[i];
    for (size_t r = 0; r < group.size(); ++r) {
        const CUnPackRecord& record = group[r];
        const bool applies = std::all_of(record.ids.begin(), record.ids.end(), [&](int id) {
            return test && state && test(state, id | kEnglishLanguage);
        });
        if (!applies) continue;
        const int number = at->value + static_cast<int>(r);
        const uint64_t cacheKey = static_cast<uint64_t>(static_cast<uint32_t>(number)) << 32 | static_cast<uint32_t>(lexemeId);
        auto found = m_frames.find(cacheKey);
        if (found == m_frames.end()) {
            if (m_frames.size() >= kMaxFrames) m_frames.clear();
            int storedIndex = 0;
            std::unique_ptr<CParseTree> tree(db.ReadRecordTree(record, storedIndex));
            // A record stored under another lexeme, or without a tree, gives
            // no frame.
            std::shared_ptr<const CReqFrame> frame;
            if (tree && storedIndex == key) frame = CReqFrame::Make(lexemeId, tree.release());
            found = m_frames.emplace(cacheKey, std::move(frame)).first;
        }
        if (!found->second) continue;
        frames.push_back(found->second);
        recordNumbers.push_back(number);
    }
}
