// CTransducer construction: adding word pairs, merging equal states, writing
// the packed file and the build's maintenance tools.
#include "Transducer.h"

#include "CodePage.h"
#include "StrException.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

namespace {

// Write copies this text and the version right after it, each without its ending zero byte; the
// rest of the header block stays zero unless the sorted marker is set.
const char kHeaderText[] = "Korvalen Transducer             version ";
const char kHeaderVersion[] = "2.0";

// Appends the value lowest byte first whatever the byte order of the machine, so 0x0102 becomes 02
// 01 00 00.
void PutLE32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// One distinct input/output byte pair and the number of written arcs that carry it. The position
// of a record after sorting becomes the pair's index in the file.
struct PairRecord {
    BYTE input;
    BYTE output;
    uint32_t count;
};

bool ComparePairCountsDescending(const PairRecord& a, const PairRecord& b)
{
    // Strictly greater, so pairs with equal counts are equivalent and the stable sort in Write
    // leaves them in key order.
    return a.count > b.count;
}

struct WordPair {
    std::string input;
    std::string output;
};

// Orders by input first and by output for equal inputs. Words that share a beginning thus become
// neighbours, which lets AddWord finish and merge one word's tail as soon as the next word
// branches off.
bool CompareWordPairs(const WordPair& a, const WordPair& b)
{
    const int c = std::strcmp(a.input.c_str(), b.input.c_str());
    if (c != 0)
        return c < 0;
    return std::strcmp(a.output.c_str(), b.output.c_str()) < 0;
}

// Reads one line without its line break (also a "\r" before it); false at
// the end of the file.
bool ReadLine(FILE* f, std::string& line)
{
    line.clear();
    int ch;
    // Tells an empty line from the end of the file: a lone line break gives true with an empty
    // string, and a last line without a break still counts as a line.
    bool any = false;
    while ((ch = std::fgetc(f)) != EOF) {
        any = true;
        if (ch == '\n')
            break;
        line.push_back(static_cast<char>(ch));
    }
    // One "\r" at most is removed, and also when the line ended with the file instead of a line
    // break.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

} // namespace

// ---- CTransducerState ----

int CTransducerState::FindArc(BYTE input, BYTE output, bool toFinal, int finalState, FILE* report) const
{
    int found = -1;
    bool seen = false;
    for (const CTransducerArc& arc : m_arcs) {
        // The same pair may occur twice in a state, once leading to the final state and once
        // leading on, as for "ab" and "abc" after the "a". The toFinal argument selects which of
        // the two is meant.
        if (arc.m_input != input || arc.m_output != output || (arc.m_target == finalState) != toFinal)
            continue;
        if (seen && report)
            std::fprintf(report, " MORE THAN ONE IDENTICAL TRANSITION!!! \n");
        seen = true;
        // The scan goes on after a match, so duplicates can be reported and the last matching arc
        // wins. AddWord scans from the back and so follows the same arc.
        found = arc.m_target;
    }
    return found;
}

// Handles the target of the last arc only. A state does not know its own index, so the caller must
// pass it.
void CTransducerState::ReplaceOrRegister(CTransducer& transducer, int ownIndex)
{
    if (!m_arcs.empty())
        transducer.ReplaceOrRegisterArc(ownIndex, static_cast<int>(m_arcs.size()) - 1);
}

// ---- CStateHashTable ----

int CStateHashTable::Hash(const CTransducerState& state)
{
    // Unsigned arithmetic: the sum wraps like the 32-bit value it stands for.
    uint32_t h = static_cast<uint32_t>(state.m_arcs.size()) * 173u;
    for (const CTransducerArc& arc : state.m_arcs) {
        // Bytes count as signed here, so 0xFF adds -47 and not 255 * 47. An arc 'a' (97) to 'b'
        // (98) with target 5 as the only arc gives 173 + 4559 + 3626 + 5 = 8363 before the modulo.
        h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(arc.m_input)) * 47);
        h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(arc.m_output)) * 37);
        h += static_cast<uint32_t>(arc.m_target);
    }
    return static_cast<int>(h % kBuckets);
}

// Mixes the arcs one after another, so the same arcs in a different order give a different key.
// Different contents can still share a key, which is why FindEqual confirms each candidate with
// Equals.
uint64_t CStateHashTable::ContentKey(const CTransducerState& state)
{
    uint64_t k = 1469598103934665603ull ^ state.m_arcs.size();
    for (const CTransducerArc& arc : state.m_arcs) {
        // Packs an arc into 48 bits: input in bits 0-7, output in 8-15, target from 16 up. Input
        // 0x61, output 0x62 and target 5 give 0x56261. The cast through uint32_t keeps a negative
        // target from filling the upper bits.
        const uint64_t v = static_cast<uint64_t>(arc.m_input) | static_cast<uint64_t>(arc.m_output) << 8 |
                           static_cast<uint64_t>(static_cast<uint32_t>(arc.m_target)) << 16;
        k = (k ^ v) * 1099511628211ull;
        k ^= k >> 29;
    }
    return k;
}

// Enters the index in the bucket list and in the list of its content key. The caller must keep the
// returned bucket, because Remove needs it later, and must not add an index that is still in the
// table, since duplicates are not checked.
int CStateHashTable::Add(const CTransducerState& state, int index)
{
    const int bucket = Hash(state);
    m_buckets[bucket].push_back(index);
    const uint64_t key = ContentKey(state);
    m_byKey[key].push_back(index);
    if (index >= 0) {
        // Grows by an extra half of the old size to avoid a resize for each new state: index 100
        // with 100 entries gives 151.
        if (static_cast<size_t>(index) >= m_keyOfIndex.size())
            m_keyOfIndex.resize(static_cast<size_t>(index) + 1 + m_keyOfIndex.size() / 2, 0);
        // The key is remembered because the arcs may have changed by the time the state is
        // removed, and a key computed then would point to the wrong list.
        m_keyOfIndex[index] = key;
    }
    return bucket;
}

// Works from the bucket given and the key stored by Add, never from the state's present arcs, so
// it can be called after the arcs were changed. An unknown bucket or index is ignored.
void CStateHashTable::Remove(int bucket, int index)
{
    if (bucket < 0 || bucket >= kBuckets)
        return;
    std::vector<int>& list = m_buckets[bucket];
    auto it = std::find(list.begin(), list.end(), index);
    if (it == list.end())
        return;
    list.erase(it);
    if (index >= 0 && static_cast<size_t>(index) < m_keyOfIndex.size()) {
        auto entry = m_byKey.find(m_keyOfIndex[index]);
        if (entry != m_byKey.end()) {
            auto pos = std::find(entry->second.begin(), entry->second.end(), index);
            if (pos != entry->second.end())
                entry->second.erase(pos);
            // Dropping empty lists keeps the map from filling up with keys of contents that no
            // registered state has any more.
            if (entry->second.empty())
                m_byKey.erase(entry);
        }
    }
}

// A bucket number out of range gives a shared empty list, so the result can be walked without a
// check.
const std::vector<int>& CStateHashTable::GetBucket(int bucket) const
{
    static const std::vector<int> none;
    return bucket >= 0 && bucket < kBuckets ? m_buckets[bucket] : none;
}

int CStateHashTable::FindEqual(const CTransducerState& state,
                               const std::vector<std::unique_ptr<CTransducerState>>& states) const
{
    // Equal states have equal content keys, and the key's list keeps the
    // bucket order, so this finds the same state as a walk of the bucket.
    auto entry = m_byKey.find(ContentKey(state));
    if (entry == m_byKey.end())
        return -1;
    for (int index : entry->second) {
        if (index < 0 || static_cast<size_t>(index) >= states.size() || !states[index])
            continue;
        const CTransducerState& other = *states[index];
        // A state must not match itself, and states without a registration number are not valid
        // replacements, because their arcs may still change.
        if (&other != &state && other.m_registration >= 0 && other.Equals(state))
            return index;
    }
    return -1;
}

// The states keep their old bucket numbers, so the caller has to add them again, as
// RebuildHashTable does.
void CStateHashTable::Clear()
{
    for (std::vector<int>& bucket : m_buckets)
        bucket.clear();
    m_byKey.clear();
    m_keyOfIndex.clear();
}

// ---- CArcCollation ----

CArcCollation::CArcCollation()
{
    // Ranks follow this list, with each capital directly before its small letter: 'A' gets 1, 'a'
    // gets 2. The zero byte ranks lowest with 0.
    const char* letters = CP1250("AaĄąBbCcĆćDdEeĘęFfGgHhIiJjKkLlŁłMmNnŃńOoÓóPpQqRrSsŚśTtUuWwXxYyZzŻżŹź");
    bool ranked[256] = {};
    int rank = 1;
    m_rank[0] = 0;
    ranked[0] = true;
    for (const char* p = letters; *p; ++p) {
        const BYTE c = static_cast<BYTE>(*p);
        // A byte that is already ranked keeps its first rank, so no two bytes share one and the
        // ranks run from 0 to 255 without gaps.
        if (ranked[c])
            continue;
        m_rank[c] = rank++;
        ranked[c] = true;
    }
    // Bytes outside the letter list, digits among them, come after all listed letters in the order
    // of their codes.
    for (int c = 1; c < 256; ++c)
        if (!ranked[c])
            m_rank[c] = rank++;
}

// ---- CTransducer: building ----

void CTransducer::Report(const char* fmt, ...) const
{
    // Without a report file the build runs silently; callers need no check of their own.
    if (!m_report)
        return;
    va_list args;
    va_start(args, fmt);
    std::vfprintf(m_report, fmt, args);
    va_end(args);
}

// States are held through pointers, so references to existing states stay valid when the vector
// grows; AddWord and the merging code depend on indexes staying fixed as well.
int CTransducer::AddState()
{
    m_states.push_back(std::make_unique<CTransducerState>());
    m_stateCount = static_cast<int32_t>(m_states.size());
    return m_stateCount - 1;
}

CTransducerState* CTransducer::GetState(int index)
{
    if (index < 0 || index >= m_stateCount)
        return nullptr;
    return m_states[index].get();
}

void CTransducer::Rebucket(int index)
{
    // Only registered states are looked for; the others (the start state,
    // states still being built) need no current bucket.
    CTransducerState& state = *m_states[index];
    if (state.m_bucket < 0 || state.m_registration < 0)
        return;
    // The old entry must go first, under the old bucket number. Add then computes bucket and key
    // from the changed arcs, so FindEqual will find the state under its new content.
    m_hashTable.Remove(state.m_bucket, index);
    state.m_bucket = m_hashTable.Add(state, index);
}

// Copies the arcs alone. Registration and bucket stay behind, so the clone is a state of its own
// that can be changed and merged later, while its arcs still lead to the same targets as the
// original's.
int CTransducer::CloneState(int index)
{
    const int clone = AddState();
    m_states[clone]->m_arcs = m_states[index]->m_arcs;
    return clone;
}

// Needs at least one pair, since the last index would wrap around for an empty list; AddWord
// returns before the call in that case.
bool CTransducer::HasPath(const std::vector<std::pair<BYTE, BYTE>>& pairs) const
{
    int state = m_startState;
    const size_t last = pairs.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // Every arc but the last must lead to a non-final state and the last one to the final
        // state, so "ab" is not found merely because "abc" is there.
        state = m_states[state]->FindArc(pairs[i].first, pairs[i].second, false, m_finalState);
        if (state < 0)
            return false;
    }
    return m_states[state]->FindArc(pairs[last].first, pairs[last].second, true, m_finalState) >= 0;
}

// Replaces the child behind one arc by an equal registered state, or registers it. A registration
// of -1 means still open, 0 or more means registered and fixed, -2 means replaced by another
// state.
void CTransducer::ReplaceOrRegisterArc(int parent, int arcIndex)
{
    const int child = m_states[parent]->m_arcs[arcIndex].m_target;
    if (child < 0 || child >= m_stateCount)
        return;
    CTransducerState& c = *m_states[child];
    // A child that is already registered may be reached again through another parent; stopping
    // here keeps shared parts of the graph from being walked repeatedly.
    if (c.m_registration != -1)
        return;
    // Deepest first: a state is compared only once its targets are final.
    RegisterChildren(child);
    // The final state is never replaced, because m_finalState and the arcs to it identify it by
    // its index.
    const int equal = child == m_finalState ? -1 : m_hashTable.FindEqual(c, m_states);
    if (equal >= 0) {
        c.m_registration = -2;
        if (c.m_bucket >= 0)
            m_hashTable.Remove(c.m_bucket, child);
        c.m_bucket = -1;
        // A removed state is never read again; drop its arcs to save memory.
        std::vector<CTransducerArc>().swap(c.m_arcs);
        m_states[parent]->m_arcs[arcIndex].m_target = equal;
        // The new target changes the parent's content, so its hash entry would be stale without
        // this.
        Rebucket(parent);
    } else {
        c.m_registration = NextRegistrationNumber();
        if (c.m_bucket < 0)
            c.m_bucket = m_hashTable.Add(c, child);
    }
}

void CTransducer::RegisterChildren(int index)
{
    // The number of arcs stays the same during the loop, but their targets may be redirected, so
    // each target is read afresh by index.
    const int count = m_states[index]->GetArcCount();
    for (int k = 0; k < count; ++k) {
        const int target = m_states[index]->m_arcs[k].m_target;
        if (target >= 0 && target < m_stateCount && m_states[target]->m_registration == -1)
            ReplaceOrRegisterArc(index, k);
    }
}

// The tail of the last added word is still open, as no later word came to trigger its merging. The
// start state itself is not registered. Nothing happens if no word was added with kMerge.
void CTransducer::FinishMerging()
{
    if (m_merged)
        RegisterChildren(m_startState);
}

void CTransducer::AddWord(const char* input, const char* output, int flags)
{
    if (!input)
        input = "";
    if (!output)
        output = "";
    const size_t inLen = std::strlen(input);
    const size_t outLen = std::strlen(output);
    const size_t length = std::max(inLen, outLen);
    if (length == 0)
        return;
    if (length > static_cast<size_t>(kMaxPathLength))
        throw new CStrException("Word pair longer than %d characters: %.40s...", kMaxPathLength, input);

    // Input and output run in parallel, the shorter one filled up with kPad: "ab" with "x" becomes
    // the pairs (a,x) and (b,kPad).
    std::vector<std::pair<BYTE, BYTE>> pairs(length);
    for (size_t i = 0; i < length; ++i) {
        pairs[i].first = i < inLen ? static_cast<BYTE>(input[i]) : kPad;
        pairs[i].second = i < outLen ? static_cast<BYTE>(output[i]) : kPad;
    }
    // A pair that is already there changes nothing.
    if (HasPath(pairs))
        return;

    // m_merge holds for this call only, while m_merged stays set once any word asked for merging,
    // so FinishMerging knows there may be open states.
    m_merge = (flags & kMerge) != 0;
    if (m_merge)
        m_merged = true;

    // Merged states may be shared by several paths, so they never change:
    // the walk copies every merged state it enters. Unmerged states have one
    // path leading to them and are changed in place.
    int state = m_startState;
    size_t i = 0;
    // Stops before the last pair, which needs an arc to the final state. After "abc", the word
    // "abd" walks over "a" and "b" and then adds just one arc for "d".
    for (; i + 1 < length; ++i) {
        CTransducerState& current = *m_states[state];
        int arcIndex = -1;
        for (int k = current.GetArcCount() - 1; k >= 0; --k) {
            const CTransducerArc& arc = current.m_arcs[k];
            // Arcs to the final state are passed over, since the word goes on and nothing may be
            // added below the final state.
            if (arc.m_input == pairs[i].first && arc.m_output == pairs[i].second && arc.m_target != m_finalState) {
                arcIndex = k;
                break;
            }
        }
        if (arcIndex < 0)
            break;
        int next = current.m_arcs[arcIndex].m_target;
        if (m_states[next]->m_registration >= 0) {
            const int clone = CloneState(next);
            // Only this parent is led to the copy; other parents keep the original and so do not
            // gain the new word.
            m_states[state]->m_arcs[arcIndex].m_target = clone;
            Rebucket(state);
            next = clone;
        }
        state = next;
    }

    // Merge what earlier words left below the point where this word leaves
    // the graph (with sorted input: the previous word's tail).
    if (m_merge)
        RegisterChildren(state);

    // Creates the rest of the path after the merging above. In the other order the unfinished new
    // states could be registered before they have all their arcs. They stay open until a later
    // merging word or FinishMerging.
    for (; i + 1 < length; ++i) {
        const int next = AddState();
        m_states[state]->AddArc(CTransducerArc(pairs[i].first, pairs[i].second, next));
        Rebucket(state);
        state = next;
    }
    CTransducerState& last = *m_states[state];
    if (last.FindArc(pairs[i].first, pairs[i].second, true, m_finalState, m_report) < 0) {
        // The end of a word is this arc to the common final state; the states themselves carry no
        // end mark.
        last.AddArc(CTransducerArc(pairs[i].first, pairs[i].second, m_finalState));
        Rebucket(state);
    }
}

void CTransducer::RebuildHashTable()
{
    m_hashTable.Clear();
    for (int i = 0; i < m_stateCount; ++i) {
        CTransducerState& state = *m_states[i];
        // Replaced states have bucket -1 and registration -2, so they stay out. Adding in index
        // order makes the lowest index come first in each key's list, and FindEqual prefers it.
        if (state.m_bucket >= 0 || state.m_registration >= 0)
            state.m_bucket = m_hashTable.Add(state, i);
    }
}

void CTransducer::SortArcs()
{
    const CArcCollation collation;
    for (const auto& state : m_states)
        if (state)
            std::stable_sort(state->m_arcs.begin(), state->m_arcs.end(), collation);
    // The buckets depend on the order of the arcs.
    RebuildHashTable();
}

// ---- writing ----

int CTransducer::Write(const char* path)
{
    if (!path)
        path = "";
    // Must come before the states are ordered and counted, because it redirects arcs and takes
    // states out of use.
    FinishMerging();

    // 1. Header.
    std::vector<BYTE> header(kHeaderSize, 0);
    std::memcpy(header.data(), kHeaderText, sizeof(kHeaderText) - 1);
    std::memcpy(header.data() + sizeof(kHeaderText) - 1, kHeaderVersion, sizeof(kHeaderVersion) - 1);

    // The states to write: those reachable from the start state, the start
    // state first and the final state second, then in an order where every
    // state comes before the states its arcs lead to (targets are stored as
    // forward distances).
    std::vector<int> order;
    {
        // The depth-first walk keeps its own stack of states and next arc numbers, so a long path
        // does not use up the call stack.
        std::vector<BYTE> mark(m_stateCount, 0); // 1 on the stack, 2 done
        std::vector<int> postOrder;
        std::vector<std::pair<int, int>> stack;
        stack.emplace_back(m_startState, 0);
        mark[m_startState] = 1;
        while (!stack.empty()) {
            auto& [s, k] = stack.back();
            const std::vector<CTransducerArc>& arcs = m_states[s]->m_arcs;
            if (k < static_cast<int>(arcs.size())) {
                // The arc number is advanced in the stack entry itself before anything is pushed,
                // so the walk resumes at the next arc. Both references may dangle after the push
                // and are not used again.
                const int t = arcs[k++].m_target;
                if (t < 0 || t >= m_stateCount || t == m_finalState)
                    continue;
                // A mark of 1 means the target is an ancestor on the current path. No order could
                // then put every state before its targets, so writing stops.
                if (mark[t] == 1)
                    throw new CStrException("Transducer graph has a cycle through state %d", t);
                if (mark[t] == 0) {
                    mark[t] = 1;
                    stack.emplace_back(t, 0);
                }
            } else {
                mark[s] = 2;
                postOrder.push_back(s);
                stack.pop_back();
            }
        }
        order.reserve(postOrder.size() + 1);
        order.push_back(m_startState);
        order.push_back(m_finalState);
        // A state is finished after all its targets, so the reverse puts it before them. With arcs
        // start to A, start to B and A to B, the walk finishes B, A, start, and the result is
        // start, final, A, B.
        for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it)
            if (*it != m_startState)
                order.push_back(*it);
    }
    const int live = static_cast<int>(order.size());
    // When every state's arcs ascend by input character, the header says so
    // and forward lookups may stop scanning a state early.
    bool sorted = true;
    for (int n = 0; sorted && n < live; ++n) {
        const std::vector<CTransducerArc>& arcs = m_states[order[n]]->m_arcs;
        // Compares plain byte values, not collation ranks: arcs for 'a' (97) followed by 'B' (66)
        // leave the marker out.
        for (size_t k = 1; sorted && k < arcs.size(); ++k)
            sorted = arcs[k - 1].m_input <= arcs[k].m_input;
    }
    if (sorted)
        std::memcpy(header.data() + kSortedMarkerOffset, kSortedMarker, sizeof(kSortedMarker) - 1);
    int removed = 0;
    for (const auto& state : m_states)
        if (state->m_registration == -2)
            ++removed;

    // 2. Pair statistics.
    Report(" Total number of states: %d \n", m_stateCount);
    Report("Pass 0:\n");
    std::vector<uint32_t> counts(65536, 0);
    for (int n = 0; n < live; ++n) {
        if (n % 256 == 0)
            Report(" %03d%% complete \r ", static_cast<int>(static_cast<int64_t>(n) * 100 / live));
        for (const CTransducerArc& arc : m_states[order[n]]->m_arcs)
            ++counts[MakePairKey(arc.m_input, arc.m_output)];
    }
    Report(" %03d%% complete \n ", 100);

    // 3. Distinct pairs.
    std::vector<PairRecord> records;
    // The input is the low byte of the key and the output the high byte, so key 0x6261 is input
    // 0x61 with output 0x62.
    for (int key = 0; key < 65536; ++key)
        if (counts[key])
            records.push_back({static_cast<BYTE>(key & 0xFF), static_cast<BYTE>(key >> 8), counts[key]});
    const int pairCount = static_cast<int>(records.size());
    Report("\nDifferent in/out pairs: %d\n\n", pairCount);
    if (pairCount >= 16384) {
        Report("Too many in/out pairs! more than 15 bits must be used! ERROR!\n");
        throw new CStrException("Transducer has %d different in/out pairs; at most 16383 are allowed", pairCount);
    }

    // 4. Pair indexes by frequency (ties keep the key order, so the build is
    // deterministic).
    Report("Sorting pairs\n");
    // Counts of 5, 9 and 5 for the keys 1, 2 and 3 give the order 2, 1, 3. The commonest pairs get
    // the lowest indexes.
    std::stable_sort(records.begin(), records.end(), ComparePairCountsDescending);
    // Sums the arcs that use the 128 commonest pairs, not the number of such pairs.
    int64_t below128 = 0;
    for (int r = 0; r < pairCount && r < 128; ++r)
        below128 += records[r].count;
    Report("Pairs below 128 (7bits): %d\n", static_cast<int>(below128));
    std::vector<BYTE> pairTable(2 * static_cast<size_t>(pairCount));
    std::vector<uint16_t> pairIndex(65536, 0);
    for (int r = 0; r < pairCount; ++r) {
        pairTable[2 * r] = records[r].input;
        pairTable[2 * r + 1] = records[r].output;
        // The inverse of the pair table: the table gives the pair for an index, this gives the
        // index for a pair. Pairs that do not occur keep 0, which is never looked up.
        pairIndex[MakePairKey(records[r].input, records[r].output)] = static_cast<uint16_t>(r);
    }

    // 5. Pass 1: arc counts.
    Report("Pass 1 of 3:\n");
    int transitions = 0;
    for (int n = 0; n < live; ++n) {
        const CTransducerState& state = *m_states[order[n]];
        // The number of arcs is stored in a single byte before the arcs.
        if (state.GetArcCount() > 255) {
            Report("ERROR!!!!!!! More than 255 transitions in state %d", order[n]);
            throw new CStrException("Transducer state %d has more than 255 transitions", order[n]);
        }
        transitions += state.GetArcCount();
    }

    // 6. Layout. Laid out from the last state back to the first, every arc's
    // target is already placed, so each target code gets its exact size in
    // one pass: "end" positions count bytes from the end of the area.
    Report("Pass 2 of 3:\n");
    // Bytes from the start of each state to the end of the area, -1 for states not placed yet or
    // not written at all.
    std::vector<int64_t> endPos(m_stateCount, -1);
    int64_t after = 0;
    for (int n = live - 1; n >= 0; --n) {
        const CTransducerState& state = *m_states[order[n]];
        for (int k = state.GetArcCount() - 1; k >= 0; --k) {
            const CTransducerArc& arc = state.m_arcs[k];
            const int pairSize = CTransducerArc::PairCodeSize(pairIndex[MakePairKey(arc.m_input, arc.m_output)]);
            // Arcs to the final state are written with target 0, which takes one byte wherever the
            // final state lies, so no distance is needed.
            int targetSize = 1;
            if (arc.m_target != m_finalState) {
                const int64_t targetEnd = endPos[arc.m_target];
                // The smallest code size that holds the distance it causes.
                for (targetSize = 1; targetSize <= 4; ++targetSize) {
                    // The distance runs from the first byte of the arc's code and so includes the
                    // code's own size. With 10 bytes behind the arc, a target starting there, and
                    // one byte each for pair and target, it is 10 + 1 + 1 - 10 = 2.
                    const int64_t d = after + pairSize + targetSize - targetEnd;
                    // Keeps the value within range for the cast below; once this holds, larger
                    // sizes fail too and the loop runs out into the exception.
                    if (d > (1 << 28) - 1)
                        continue;
                    if (CTransducerArc::TargetCodeSize(static_cast<int32_t>(d)) <= targetSize)
                        break;
                }
                if (targetSize > 4)
                    throw new CStrException("Transducer too large: an arc distance does not fit 28 bits");
            }
            after += pairSize + targetSize;
        }
        after += 1; // the count byte
        endPos[order[n]] = after;
    }
    const int64_t areaSize = after;
    if (areaSize > 0x7FFFFFFF)
        throw new CStrException("Transducer too large: %lld bytes of states", static_cast<long long>(areaSize));
    Report(" %03d%% complete \n ", 100);
    Report("Computed size: %d\n", static_cast<int>(areaSize));
    // Turns positions from the end into offsets from the front: in an area of 100 bytes a state
    // with end position 30 starts at 70. The start state was laid out last and gets offset 0.
    std::vector<int32_t> offset(m_stateCount, -1);
    for (int n = 0; n < live; ++n)
        offset[order[n]] = static_cast<int32_t>(areaSize - endPos[order[n]]);

    // 7. Memory of the state area.
    Report("Alloc\n");
    std::vector<BYTE> area;
    try {
        area.assign(static_cast<size_t>(areaSize), 0);
    } catch (const std::bad_alloc&) {
        Report(" Could not allocate memory for serialization buffer! \n");
        throw new CStrException("Could not allocate %lld bytes for the transducer states",
                                static_cast<long long>(areaSize));
    }

    // 8. Pass 3: the states at their offsets.
    Report("Pass 3 of 3:\n");
    // Cumulative counts: a distance of 100 is counted below 128, 256, 16384 and 65536. Arcs to the
    // final state are counted with their real distance, negative for states that lie behind it.
    int stats[6] = {};
    static const int64_t bounds[6] = {0, 64, 128, 256, 16384, 65536};
    for (int n = 0; n < live; ++n) {
        const CTransducerState& state = *m_states[order[n]];
        int64_t pos = offset[order[n]];
        area[pos++] = static_cast<BYTE>(state.GetArcCount());
        for (const CTransducerArc& arc : state.m_arcs) {
            // Measured from the first byte of this arc, not from the start of the state, just as
            // in the layout pass.
            const int64_t distance = static_cast<int64_t>(offset[arc.m_target]) - pos;
            for (int b = 0; b < 6; ++b)
                if (distance < bounds[b])
                    ++stats[b];
            // The final state is second in the file, so its real distance is mostly negative; the
            // code 0 stands for it, which no other arc can have since targets lie ahead.
            CTransducerArc coded(arc.m_input, arc.m_output,
                                 arc.m_target == m_finalState ? 0 : static_cast<int32_t>(distance));
            BYTE code[8];
            const int size = coded.Encode(code, pairIndex.data());
            std::memcpy(&area[pos], code, size);
            pos += size;
        }
        // Each state must end exactly where the next one starts. This catches any difference
        // between the sizes reckoned in the layout and those Encode produced.
        const int64_t end = n + 1 < live ? offset[order[n + 1]] : areaSize;
        if (pos != end)
            throw new CStrException("Transducer layout error in state %d", order[n]);
    }

    // 9. Summary.
    Report(" %03d%% complete \n ", 100);
    Report("States: %5d\tTransitions: %5d\n\n", m_stateCount, transitions);
    Report("\nRemoved states: %d\n", removed);
    Report("\nFile size: %d bytes\n", static_cast<int>(areaSize));

    // 10. The file.
    std::vector<BYTE> head(header);
    PutLE32(head, static_cast<uint32_t>(pairCount));
    head.insert(head.end(), pairTable.begin(), pairTable.end());
    FILE* f = std::fopen(path, "wb");
    if (!f)
        throw new CStrException("Could not create Transducer file %s", path);
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    if (ok && !area.empty())
        ok = std::fwrite(area.data(), 1, area.size(), f) == area.size();
    // Closing flushes buffered data and can fail even if the writes succeeded. The file is closed
    // in either case before an exception is thrown.
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok)
        throw new CStrException("Could not write Transducer file %s", path);

    // 11. Distance statistics.
    Report(" Offsets:\n");
    Report("\t <0\t%d\n", stats[0]);
    Report("\t <64\t%d\n", stats[1]);
    Report("\t <128\t%d\n", stats[2]);
    Report("\t <256\t%d\n", stats[3]);
    Report("\t <16384\t%d\n", stats[4]);
    Report("\t <65536\t%d\n", stats[5]);

    // 12. Lookups now run on the packed form.
    const int32_t finalOffset = offset[m_finalState];
    ResetPacked();
    m_ownedArea = std::move(area);
    // Must follow the move, as the pointer refers to the buffer that m_ownedArea now owns.
    m_area = m_ownedArea.data();
    m_areaSize = m_ownedArea.size();
    m_pairs = std::move(pairTable);
    m_path = path;
    // From here on the start and final state are byte offsets in the packed area, whereas AddWord,
    // FinishMerging and Write itself take them as indexes into m_states.
    m_startState = 0;
    m_finalState = finalOffset;
    SetLookupHints(sorted);
    return 0;
}

// ---- word lists ----

namespace {
// Opens a word list for reading; a missing separator or file throws.
FILE* OpenWordList(const char* path, const char* separator)
{
    if (!path)
        path = "";
    // An empty separator would be found at position 0 of every line and make every input empty.
    if (!separator || !*separator)
        throw new CStrException("Empty separator for word list %s", path);
    FILE* f = std::fopen(path, "rb");
    if (!f)
        throw new CStrException("Could not open word list %s", path);
    return f;
}
} // namespace

void CTransducer::BuildFromWordList(const char* path, const char* separator, int flags)
{
    // The caller of OpenWordList owns the file and has to close it.
    FILE* f = OpenWordList(path, separator);

    Report("Counting...\n");
    std::string line;
    int lines = 0;
    // The first pass only counts lines, so that the list can be reserved in one piece.
    while (ReadLine(f, line))
        ++lines;
    Report("%d words.\n", lines);
    std::vector<WordPair> pairs;
    pairs.reserve(lines);

    Report("Reading...\n");
    // Also clears the end-of-file state left by the counting pass.
    std::rewind(f);
    int read = 0;
    const size_t sepLen = std::strlen(separator);
    while (ReadLine(f, line)) {
        ++read;
        // The first separator splits the line, so further ones belong to the output. Lines without
        // a separator are passed over but still count in the line number.
        const size_t at = line.find(separator);
        if (at != std::string::npos) {
            WordPair pair{line.substr(0, at), line.substr(at + sepLen)};
            // Text up to a zero byte, as the lookups see it.
            pair.input.resize(std::strlen(pair.input.c_str()));
            pair.output.resize(std::strlen(pair.output.c_str()));
            if (flags & kRenumber) {
                int number = 0;
                // Takes up to six characters, a sign included; text that does not start with a
                // number counts as 0.
                if (std::sscanf(pair.output.c_str(), "%6d", &number) != 1)
                    number = 0;
                number %= 1000000;
                // Brings a negative number into the range 0 to 999999, so that it always prints as
                // six digits: -12 becomes 999988.
                if (number < 0)
                    number += 1000000;
                char digits[8];
                std::snprintf(digits, sizeof digits, "%06d", number);
                const std::string tail = pair.output.size() >= 2 ? pair.output.substr(pair.output.size() - 2)
                                                                 : pair.output;
                // The output becomes the six digits and its own last two characters: "42xy" turns
                // into "000042xy". An output shorter than two characters is appended whole.
                pair.output = std::string(digits) + tail;
            }
            if ((flags & kPadWithTilde) && pair.output.size() < pair.input.size()) {
                // The fill goes before the last two characters, so these stay at the end: "abXY"
                // for an input of six characters gets two kEmpty bytes between "ab" and "XY". A
                // shorter output is filled from the front.
                const size_t insertAt = pair.output.size() >= 2 ? pair.output.size() - 2 : 0;
                pair.output.insert(insertAt, pair.input.size() - pair.output.size(), static_cast<char>(kEmpty));
            }
            // AddWord throws for such a pair; leaving it out here lets the rest of the list be
            // built.
            if (std::max(pair.input.size(), pair.output.size()) > static_cast<size_t>(kMaxPathLength))
                Report("Line %d skipped: longer than %d characters\n", read, kMaxPathLength);
            else
                pairs.push_back(std::move(pair));
        }
        if (read % 100 == 0)
            Report("%10d\r", read);
    }
    std::fclose(f);

    if (flags & kSortAndMerge) {
        Report("Sorting...\n");
        std::sort(pairs.begin(), pairs.end(), CompareWordPairs);
    }
    Report("Building...\n");
    // Without sorting, the words are added in file order and no states are merged. With it, the
    // last word's tail stays open until Write calls FinishMerging.
    const int addFlags = (flags & kSortAndMerge) ? kMerge : 0;
    for (size_t n = 0; n < pairs.size(); ++n) {
        AddWord(pairs[n].input.c_str(), pairs[n].output.c_str(), addFlags);
        if ((n + 1) % 100 == 0)
            Report("%10d\r", static_cast<int>(n + 1));
    }
    Report("\n");
}

void CTransducer::CheckWordList(const char* path, const char* separator)
{
    FILE* f = OpenWordList(path, separator);
    std::string line;
    while (ReadLine(f, line)) {
        const size_t at = line.find(separator);
        if (at == std::string::npos)
            continue;
        const std::string word = line.substr(0, at);
        // Only the input part of the line is used: the results of the lookup go to the printer,
        // and the output given in the list is not compared.
        CWordListPrinter printer(word.c_str(), separator, m_report);
        try {
            Transduce(word.c_str(), &printer, 0);
        } catch (...) {
            // The file is a plain pointer that nothing closes automatically, so it is closed
            // before the exception goes on.
            std::fclose(f);
            throw;
        }
    }
    std::fclose(f);
}

// ---- dumps and statistics ----

void CTransducer::DumpWords(int flag)
{
    // The path is relative to the current directory, and its folder must already exist.
    DumpWordsTo("data/words.txt", flag);
}

void CTransducer::DumpWordsTo(const char* path, int flag)
{
    FILE* f = std::fopen(path ? path : "", "w");
    if (!f)
        throw new CStrException("Could not create %s", path ? path : "");
    // With any other flag the file is created or emptied, but no words are written.
    if (flag == 0) {
        std::string input;
        std::string output;
        try {
            DumpPaths(m_startState, input, output, f);
        } catch (...) {
            std::fclose(f);
            throw;
        }
    }
    std::fclose(f);
}

// Walks all paths depth first and prints a line at each arrival in the final state. The two
// strings are shared by all levels and hold the path so far; each level takes off what it put on.
void CTransducer::DumpPaths(int32_t state, std::string& input, std::string& output, FILE* file)
{
    if (state == m_finalState) {
        std::string in(input.c_str());
        std::string out(output.c_str());
        // Cuts the text at the first pad byte. If there is none, find returns its largest value
        // and the minimum keeps the full size.
        in.resize(std::min(in.size(), in.find(static_cast<char>(kPad))));
        out.resize(std::min(out.size(), out.find(static_cast<char>(kPad))));
        std::fprintf(file, "%s _ %s\n", in.c_str(), out.c_str());
        return;
    }
    // Paths are never longer than the builder allows.
    if (input.size() >= static_cast<size_t>(kMaxPathLength))
        return;
    CTransducerArc arc;
    BeginState(state);
    while (NextArc(arc)) {
        input.push_back(static_cast<char>(arc.m_input));
        output.push_back(static_cast<char>(arc.m_output));
        // The recursion moves the one shared cursor. It is saved after NextArc, so restoring it
        // continues with the arc after this one.
        const CTransducerCursor saved = GetCursor();
        DumpPaths(arc.m_target, input, output, file);
        SetCursor(saved);
        input.pop_back();
        output.pop_back();
    }
}

int CTransducer::CountIdenticalStates()
{
    // Group the live states by their content so that each is compared only
    // with the states that can equal it.
    int identical = 0;
    int saved = 0;
    int all = 0;
    for (int i = 0; i < m_stateCount; ++i) {
        const CTransducerState& state = *m_states[i];
        all += state.GetArcCount();
    }
    std::vector<char> hasLater(m_stateCount, 0);
    std::unordered_map<uint64_t, std::vector<int>> byHash;
    // Going backwards, each list holds states with higher indexes only, so a state counts if a
    // later one equals it. Of three equal states two are counted, the number that merging could
    // remove.
    for (int i = m_stateCount - 1; i >= 0; --i) {
        const CTransducerState& state = *m_states[i];
        // Replaced states have lost their arcs and would all look equal to one another.
        if (state.m_registration == -2)
            continue;
        // The key only narrows the search; Equals decides, so states that share a key by chance
        // are not counted.
        uint64_t key = static_cast<uint64_t>(CStateHashTable::Hash(state)) << 32 | state.m_arcs.size();
        if (!state.m_arcs.empty()) {
            const CTransducerArc& first = state.m_arcs.front();
            key ^= static_cast<uint64_t>(MakePairKey(first.m_input, first.m_output)) << 16 ^
                   static_cast<uint64_t>(static_cast<uint32_t>(first.m_target)) << 40;
        }
        std::vector<int>& later = byHash[key];
        for (int j : later)
            if (m_states[j]->Equals(state)) {
                hasLater[i] = 1;
                break;
            }
        later.push_back(i);
    }
    for (int i = 0; i < m_stateCount; ++i) {
        Report(" %5d \r ", i);
        if (hasLater[i]) {
            ++identical;
            // The arcs of a duplicate would disappear together with it.
            saved += m_states[i]->GetArcCount();
        }
    }
    Report("\n");
    Report("Identical states : %d\n", identical);
    Report("All transitions : %d\n", all);
    Report("Transitions to reduce : %d\n", saved);
    return identical;
}
