// CTransducer: letter transducer over character pairs, in its packed file
// form (".tdf", read-only, mapped or in memory) or as a graph being built.
#pragma once
#include "WinTypes.h"
#include "FileMapping.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CTransducer;

// One decoded arc: input character, output character and target state
// (-1 = none).
class CTransducerArc {
public:
    CTransducerArc() = default;
    CTransducerArc(BYTE input, BYTE output, int32_t target) : m_input(input), m_output(output), m_target(target) {}

    bool operator==(const CTransducerArc& other) const
    {
        return m_input == other.m_input && m_output == other.m_output && m_target == other.m_target;
    }
    bool operator!=(const CTransducerArc& other) const { return !(*this == other); }

    BYTE GetInput() const { return m_input; }
    BYTE GetOutput() const { return m_output; }
    int32_t GetTarget() const { return m_target; }
    void SetInput(BYTE c) { m_input = c; }
    void SetOutput(BYTE c) { m_output = c; }
    void SetTarget(int32_t target) { m_target = target; }

    // Writes the packed code of this arc into out (at most 6 bytes): the pair
    // code of the pair index pairIndex[MakePairKey(input, output)], then the
    // target code, where m_target holds the distance from the arc's first
    // byte to the target (0 or less: the final-state code). Returns the byte
    // count. The pair index must be below 32768, the distance below 2^28.
    int Encode(BYTE* out, const uint16_t* pairIndex) const;
    // Decodes one arc from bytes (available: the bytes that may be read)
    // with the pair table of pairCount entries. m_target becomes the distance
    // (0 for the final-state code). Returns the byte count, or 0 when the code
    // runs past the available bytes, names a pair outside the table or holds
    // a distance of 2^28 or more.
    int Decode(const BYTE* bytes, size_t available, const BYTE* pairTable, int pairCount);

    // Size of the target code for a distance (final-state code for 0 or less).
    static int TargetCodeSize(int32_t distance);
    // Size of the pair code for a pair index.
    static int PairCodeSize(int pairIndex) { return pairIndex < 128 ? 1 : 2; }

    BYTE m_input = 0;
    BYTE m_output = 0;
    int32_t m_target = -1;
};

// input | output << 8.
inline uint16_t MakePairKey(BYTE input, BYTE output)
{
    return static_cast<uint16_t>(input | (output << 8));
}

// Receiver of the result strings of a lookup.
class CTransducerSink {
public:
    virtual void Put(const char* text) = 0;
    virtual ~CTransducerSink() = default;
    // A sink that can take back what it was given since a mark: a look-up
    // that may have to start again then puts its results into it directly.
    virtual bool CanTakeBack() const { return false; }
    virtual size_t Mark() const { return 0; }
    virtual void TakeBack(size_t) {}
};

// Keeps a copy of every result, in arrival order.
class CTransducerOutput : public CTransducerSink {
public:
    CTransducerOutput() { m_results.reserve(100); }
    void Put(const char* text) override { Add(text); }
    void Add(const char* text) { m_results.emplace_back(text ? text : ""); }
    void Clear() { m_results.clear(); }
    bool CanTakeBack() const override { return true; }
    size_t Mark() const override { return m_results.size(); }
    void TakeBack(size_t mark) override
    {
        if (mark < m_results.size())
            m_results.resize(mark);
    }
    const std::vector<std::string>& GetResults() const { return m_results; }
    int GetCount() const { return static_cast<int>(m_results.size()); }

private:
    std::vector<std::string> m_results;
};

// Prints each result after a word and a separator ("%s%s%s\n").
class CWordListPrinter : public CTransducerSink {
public:
    CWordListPrinter(const char* word, const char* separator, FILE* out = stdout)
        : m_word(word ? word : ""), m_separator(separator ? separator : ""), m_out(out) {}
    void Put(const char* text) override;

private:
    std::string m_word;
    std::string m_separator;
    FILE* m_out;
};

// One state of a transducer being built.
class CTransducerState {
public:
    CTransducerState() = default;
    virtual ~CTransducerState() = default;

    void AddArc(const CTransducerArc& arc) { m_arcs.push_back(arc); }
    // Target of the last arc with this pair that leads to the final state
    // (toFinal true) or does not (toFinal false); -1 when there is none. A
    // second match is reported on report (when not null).
    int FindArc(BYTE input, BYTE output, bool toFinal, int finalState, FILE* report = nullptr) const;
    // Same number of arcs, equal position by position.
    bool Equals(const CTransducerState& other) const { return m_arcs == other.m_arcs; }
    // Replaces the target C of this state's last arc (after doing the same
    // for C, along last arcs) by an equal registered state, or registers C.
    void ReplaceOrRegister(CTransducer& transducer, int ownIndex);
    int GetArcCount() const { return static_cast<int>(m_arcs.size()); }

    std::vector<CTransducerArc> m_arcs;
    // -1 not yet checked, -2 removed (merged into an equal state), 0 or more
    // registered as unique.
    int32_t m_registration = -1;
    // Bucket of the state hash table holding this state, -1 when none.
    int32_t m_bucket = -1;
};

// The registered states by the hash of their arcs: 100 buckets, each a list
// of state indexes in insertion order.
class CStateHashTable {
public:
    static constexpr int kBuckets = 100;

    // (arcs x 173 + sum of (input x 47 + output x 37 + target)), characters
    // as signed 8-bit values, taken unsigned modulo 100.
    static int Hash(const CTransducerState& state);
    // Appends index to the state's bucket; returns the bucket.
    int Add(const CTransducerState& state, int index);
    // Erases the first occurrence of index from the bucket.
    void Remove(int bucket, int index);
    const std::vector<int>& GetBucket(int bucket) const;
    // The first state of the state's bucket, in bucket order, that is
    // registered and equal to it; -1 when none.
    int FindEqual(const CTransducerState& state, const std::vector<std::unique_ptr<CTransducerState>>& states) const;
    void Clear();

private:
    static uint64_t ContentKey(const CTransducerState& state);

    std::vector<int> m_buckets[kBuckets];
    // The same indexes by the whole arc content, so that finding an equal
    // state looks only at candidates with the same content (in bucket order).
    std::unordered_map<uint64_t, std::vector<int>> m_byKey;
    std::vector<uint64_t> m_keyOfIndex;
};

// Position of an arc walk; a plain value that callers copy and restore.
struct CTransducerCursor {
    int32_t readArcs = 0;   // arcs already read in the current state
    int32_t arcCount = 0;   // arcs of the current state
    int32_t state = -1;     // current state
    int32_t readPos = 0;    // read position in the packed state area
    const CTransducerArc* nextArc = nullptr; // next arc of a built state
};

class CTransducer {
public:
    // Lookup flags.
    static constexpr int kReverse = 0x0001;   // match output characters, emit input characters
    static constexpr int kWildcards = 0x2000; // '*' in the text matches any arc
    static constexpr int kFirstOnly = 0x4000; // stop the walk at its first result
    // AddWord flags.
    static constexpr int kMerge = 0x0001;
    // BuildFromWordList flags.
    static constexpr int kSortAndMerge = 0x0001;
    static constexpr int kPadWithTilde = 0x0002;
    static constexpr int kRenumber = 0x0080;

    static constexpr BYTE kPad = 0x01;
    static constexpr BYTE kEmpty = '~';
    static constexpr BYTE kAny = '*';
    // Longest path (word, code string, wildcard expansion) in characters.
    static constexpr int kMaxPathLength = 255;
    static constexpr int kHeaderSize = 256;
    // Pair indexes must fit the two-byte pair code.
    static constexpr int kMaxPairs = 32768;
    // Arcs one look-up may follow: far above what a sound file needs (its
    // paths for one word are few), it stops a damaged file whose states lead
    // to each other in an exponential number of paths.
    static constexpr long kMaxLookupSteps = 1L << 18;
    // Marker in the header's zero padding: every state's arcs ascend by input
    // character. Readers that do not know it still find the version.
    static constexpr char kSortedMarker[] = "arcs ascending by input";
    static constexpr size_t kSortedMarkerOffset = 128;

    // An empty transducer for building: start state 0, final state 1.
    CTransducer();
    // The same, then Open (path, mode); the result of Open is not reported.
    CTransducer(const char* path, int mode);
    virtual ~CTransducer();
    CTransducer(const CTransducer&) = delete;
    CTransducer& operator=(const CTransducer&) = delete;

    // Loads a transducer file: mode 0 maps it read-only, mode 1 reads it
    // into memory. Returns 0 loaded, 1 not loaded (header without "2.0").
    // Throws CStrException* when the file cannot be opened ("Could not open
    // Transducer file %s (cwd='%s')") or its pair count, pair table or state
    // area does not fit the file.
    int Open(const char* path, int mode);

    int32_t GetStartState() const { return m_startState; }
    int32_t GetFinalState() const { return m_finalState; }
    // True when the header marks the arcs as sorted by input character.
    bool HasSortedArcs() const { return m_sortedArcs; }
    // True when the packed form is present.
    bool IsLoaded() const { return m_area != nullptr; }
    // Size of the packed state area, 0 without one.
    size_t GetAreaSize() const { return m_areaSize; }
    int GetPairCount() const { return static_cast<int>(m_pairs.size() / 2); }

    // Positions the cursor at the first arc of a state. Throws
    // CStrException* when the state lies outside the state area (packed) or
    // is no state record (built).
    void BeginState(int32_t state);
    // Decodes the next arc of the current state; false after the last.
    // Throws CStrException* when the arc's code runs outside the state area
    // or names a pair outside the pair table.
    bool NextArc(CTransducerArc& arc);
    CTransducerCursor GetCursor() const { return m_cursor; }
    void SetCursor(const CTransducerCursor& cursor) { m_cursor = cursor; }

    // Puts every result string of text into the sink; true when at least one
    // was put. Flags: kReverse, kWildcards, kFirstOnly (only the first
    // result of the walk, which is the first of all of them: the walk ends
    // there instead of looking for more); other bits are ignored. Paths
    // longer than kMaxPathLength are not followed. A null sink only counts.
    // Throws CStrException* when a state reached is damaged (as NextArc).
    // A look-up stops after kMaxLookupSteps arcs; WasLookupCut then tells
    // that the results of the last look-up may be incomplete.
    bool Transduce(const char* text, CTransducerSink* sink, int flags);
    bool WasLookupCut() const { return m_lookupCut; }
    // Whether look-ups go through the frontiers kept of text beginnings
    // (the default). A transducer whose walks follow one path per text (a
    // code-first one read in reverse) walks more cheaply without them; the
    // results are the same either way.
    void SetUseFrontiers(bool use) { m_useFrontiers = use; }
    // The recursive step: state s with the rest of the text and the output
    // so far in buffer (restored on return).
    bool TransduceFrom(int32_t state, const char* text, std::string& buffer, CTransducerSink* sink, int flags);

    // ---- building ----

    // Report stream of the build operations (stdout by default, null for
    // none).
    void SetReport(FILE* report) { m_report = report; }
    FILE* GetReport() const { return m_report; }

    int AddState();
    CTransducerState* GetState(int index);
    int GetStateCount() const { return m_stateCount; }
    // Adds one word pair; bit 0 of flags merges equal states while building.
    // Throws CStrException* for a pair longer than kMaxPathLength.
    void AddWord(const char* input, const char* output, int flags);
    // Merges the states that merging while building has left open (those of
    // the last word's path); Write does it first.
    void FinishMerging();
    // Writes the transducer file and switches to the packed form (lookups
    // then use it; the state records stay); returns 0. States are written
    // start first, final second, then each before the states it leads to.
    // Throws CStrException* when the file cannot be written or the graph
    // cannot be packed (a state with more than 255 arcs, more than 32768
    // distinct pairs).
    int Write(const char* path);
    // Builds from a list of lines "input<separator>output". Flags:
    // kSortAndMerge, kPadWithTilde, kRenumber. Throws CStrException* when
    // the list cannot be opened.
    void BuildFromWordList(const char* path, const char* separator, int flags);
    // Sorts the arcs of every built state by CArcCollation.
    void SortArcs();
    // Writes every path into "data/words.txt" (flag 0), or leaves it empty.
    void DumpWords(int flag);
    // Writes every path into the given file.
    void DumpWordsTo(const char* path, int flag);
    void DumpPaths(int32_t state, std::string& input, std::string& output, FILE* file);
    int CountIdenticalStates();
    // Looks up every input of the list and prints the results.
    void CheckWordList(const char* path, const char* separator);
    int NextRegistrationNumber() { return m_nextRegistration++; }
    CStateHashTable& GetStateHashTable() { return m_hashTable; }

private:
    friend class CTransducerState;

    void ResetPacked();
    // Sets what forward lookups on the packed form may rely on.
    void SetLookupHints(bool sortedArcs);
    // The lookup on the packed form: the same results in the same order as
    // TransduceFrom, decoding arcs in place without touching the cursor.
    bool TransducePacked(int32_t state, const BYTE* text, int depth, CTransducerSink* sink, int flags);
    // The arcs of a packed state decoded once and kept (reverse walks come
    // back to the same states in every look-up and cannot stop early);
    // null when the state is not kept and cannot be (the table is full, or
    // an arc is damaged: the plain walk then meets it as before).
    struct DecodedArc {
        int32_t target;
        uint32_t child; // 1 + the target's entry in m_decodedSlots, 0 not known yet
        BYTE input;
        BYTE output;
    };
    // The state's entry in m_decodedSlots (decoding it first), or -1.
    long DecodedSlotOf(int32_t state);
    // TransducePacked of a reverse walk from a decoded state (its entry
    // given): the same results in the same order, following the arcs kept.
    bool ReverseWalk(size_t slot, const BYTE* text, int depth, CTransducerSink* sink, int flags);
    // The same for a forward walk from a decoded state that is neither the
    // final one nor at the length limit nor at the frontier being found.
    bool ForwardWalk(size_t slot, const BYTE* text, int depth, CTransducerSink* sink, int flags);
    // Walks of texts that begin alike go through the same states until
    // their first characters are read (words that share their first
    // letters, codes that share their first digits). For a text beginning
    // and direction, its frontier
    // keeps, in walk order, the points where a walk has just read it: state,
    // depth and output so far, with the steps the walk took to get there.
    // A walk from the frontier gives the results of the whole walk, in the
    // same order.
    struct FrontierPoint {
        int32_t state;
        uint32_t depth;
        uint32_t offset; // of the output so far in the frontier's bytes
        // Of a point: 1 + the state's entry in m_decodedSlots,
        // 0 not known yet (both go when the frontiers or the states do).
        mutable uint32_t slot = 0;
    };
    struct Frontier {
        std::vector<FrontierPoint> points;
        std::string bytes;
        long steps = 0;
    };
    // Frontiers are kept for beginnings of kMinFrontier..kMaxFrontier
    // characters, each found from the one a character shorter.
    static constexpr size_t kMinFrontier = 2;
    static constexpr size_t kMaxFrontier = 3;
    static constexpr size_t kMaxFrontierPoints = 4096;
    static constexpr size_t kMaxFrontiers = 1 << 16;
    static constexpr size_t kMaxFrontierPointsKept = 1 << 20; // over all frontiers
    // The walk of text through the frontier of its beginning; false when it
    // cannot take that way (the caller walks the plain way).
    bool TransduceThroughFrontier(const BYTE* text, CTransducerSink* sink, int flags, bool& found);
    // The frontier of the first length characters of text, found when not
    // kept; null when it cannot be kept (too many points, a look-up cut).
    const Frontier* FrontierOf(const BYTE* text, size_t length, int flags);
    // Records a point of the frontier being found; true when the walk is
    // there (and goes no further).
    bool AtFrontier(int32_t state, const BYTE* text, int depth)
    {
        if (text != m_frontierStop)
            return false;
        RecordFrontierPoint(state, depth);
        return true;
    }
    void RecordFrontierPoint(int32_t state, int depth);
    [[noreturn]] void ThrowDamaged(const char* what) const;
    // Every word pair a file holds is one path from the start state to the
    // final one, and the builder counts its pairs in 32 bits: a state area
    // whose states lead to each other in more paths than that (look-ups
    // there would be cut, words left unread) is damaged. One pass over the
    // states reachable from the start, in the order of their positions
    // (every arc leads forward), and one back.
    void CheckPathCount() const;
    void Report(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    // Puts a registered state into the bucket of its arcs (out of its old
    // one first).
    void Rebucket(int index);
    // Merges the target of arc arcIndex of state parent: first its own
    // unmerged targets, then it is replaced by an equal registered state or
    // registered itself.
    void ReplaceOrRegisterArc(int parent, int arcIndex);
    // Merges every unmerged target of a state.
    void RegisterChildren(int index);
    // A copy of a registered state that may be changed.
    int CloneState(int index);
    // True when the built graph already holds this path of pairs.
    bool HasPath(const std::vector<std::pair<BYTE, BYTE>>& pairs) const;
    void RebuildHashTable();

    CTransducerCursor m_cursor;
    int32_t m_startState = 0;
    int32_t m_finalState = 1;
    const BYTE* m_area = nullptr;
    size_t m_areaSize = 0;
    std::vector<BYTE> m_ownedArea;

    std::vector<std::unique_ptr<CTransducerState>> m_states;
    int32_t m_stateCount = 0;

    platform::FileMapping m_file;

    bool m_merge = false;
    int32_t m_nextRegistration = 1;
    CStateHashTable m_hashTable;
    // True once a word was added with merging: Write merges what is left.
    bool m_merged = false;
    std::string m_path; // the file loaded, for error messages

    std::vector<BYTE> m_pairs; // 2 bytes per pair: input, output
    bool m_sortedArcs = false;     // header marker present
    bool m_emptyInput = true;      // some pair has '~' as its input character
    char m_result[kMaxPathLength + 1] = {}; // output so far of a packed lookup
    long m_lookupSteps = kMaxLookupSteps;   // arcs left to the running look-up
    bool m_lookupCut = false;
    bool m_firstOnly = false;  // the running look-up stops at its first result
    bool m_walkDone = false;   // ... and has found it
    // Decoded states: an open-addressing table from state to its arcs in
    // m_decodedArcs, whose room is taken once so that the arcs of a state
    // stay where they are while the walk below it adds others.
    struct DecodedSlot {
        int32_t state = -1;
        // The first arc's index in m_decodedArcs << 8 | the arc count (a
        // state has at most 255 arcs).
        uint32_t firstAndCount = 0;
        // OutputBit of every arc's output character, 0 not worked out yet
        // (OutputsOf): a reverse walk that meets none of the bits of what it
        // can match there need not go in.
        uint32_t outputs = 0;
        uint32_t First() const { return firstAndCount >> 8; }
        uint32_t Count() const { return firstAndCount & 0xFF; }
    };
    static uint32_t OutputBit(BYTE c) { return 1u << (c & 31); }
    // The outputs of a kept state (0 only for a state without arcs).
    uint32_t OutputsOf(size_t slot)
    {
        DecodedSlot& kept = m_decodedSlots[slot];
        if (kept.outputs == 0) {
            const DecodedArc* arcs = m_decodedArcs.get() + kept.First();
            for (uint32_t k = 0, n = kept.Count(); k < n; ++k)
                kept.outputs |= OutputBit(arcs[k].output);
        }
        return kept.outputs;
    }
    static constexpr size_t kDecodedSlots = 1 << 18;
    static constexpr size_t kMaxDecodedStates = kDecodedSlots / 2;
    static constexpr size_t kMaxDecodedArcs = 1 << 20;
    static_assert(kMaxDecodedArcs <= (1u << 24), "DecodedSlot holds the first arc in 24 bits");
    std::vector<DecodedSlot> m_decodedSlots;
    // Room for kMaxDecodedArcs arcs, taken once and filled from the front
    // (m_decodedArcCount of them in use): the arcs never move.
    std::unique_ptr<DecodedArc[]> m_decodedArcs;
    size_t m_decodedArcCount = 0;
    size_t m_decodedStates = 0;
    std::unordered_map<uint64_t, Frontier> m_frontiers;
    bool m_useFrontiers = true;
    size_t m_frontierPointsKept = 0;
    const BYTE* m_frontierStop = nullptr; // where the frontier being found lies
    Frontier* m_frontierFill = nullptr;
    bool m_frontierOverflow = false;
    std::vector<std::string> m_frontierResults; // of the walk from a frontier, until it is known to be whole
    FILE* m_report = stdout;
};

// Orders arcs by the rank of their input characters: the Polish alphabet
// first, then every other byte in ascending order.
class CArcCollation {
public:
    CArcCollation();
    bool operator()(const CTransducerArc& a, const CTransducerArc& b) const
    {
        return m_rank[a.m_input] < m_rank[b.m_input];
    }
    int Rank(BYTE c) const { return m_rank[c]; }

private:
    int m_rank[256];
};
