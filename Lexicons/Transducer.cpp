// CTransducer: loading of transducer files, arc iteration and lookup.
#include "Transducer.h"

#include "CException.h"
#include "StrException.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Files that passed the path count, one line each ("device inode size
// mtime"), kept in the user's cache folder: the count reads every state of
// the file, which costs more than the rest of a start-up, so a file is
// counted again only when it is no longer the same file. Without a cache
// folder every open counts.
std::string CheckedListPath()
{
    std::string folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        folder = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = std::string(home) + "/.cache";
    else
        return {};
    return folder + "/dravolin/checked-transducers";
}

std::string FileStamp(const char* path)
{
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    char line[160];
    std::snprintf(line, sizeof line, "%llx %llx %llx %lld.%09ld", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
    return line;
}

bool StampListed(const std::string& list, const std::string& stamp)
{
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (line == stamp)
            return true;
    return false;
}

void ListStamp(const std::string& list, const std::string& stamp)
{
    const std::string folder = list.substr(0, list.rfind('/'));
    ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    std::vector<std::string> lines;
    {
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    // The list keeps the newest files only; it is written whole and renamed,
    // so that a reader never sees half a line.
    constexpr size_t kKept = 63;
    if (lines.size() > kKept)
        lines.erase(lines.begin(), lines.end() - static_cast<long>(kKept));
    lines.push_back(stamp);
    const std::string temporary = list + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        if (!out.flush()) {
            out.close();
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), list.c_str()) != 0)
        std::remove(temporary.c_str());
}

const char kVersion[] = "2.0";
constexpr size_t kPairCountOffset = CTransducer::kHeaderSize;
constexpr size_t kPairTableOffset = CTransducer::kHeaderSize + 4;
// Largest distance a target code holds: four groups of seven bits.
constexpr int32_t kMaxDistance = (1 << 28) - 1;

bool HeaderHasVersion(const BYTE* header, size_t size)
{
    const size_t len = sizeof(kVersion) - 1;
    for (size_t i = 0; i + len <= size; ++i)
        if (std::memcmp(header + i, kVersion, len) == 0)
            return true;
    return false;
}

uint32_t ReadLE32(const BYTE* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Decodes the arc at pos of a packed state area: its pair index and its
// target state (finalState for the final code). Returns null and leaves pos
// after the arc, or says what is damaged.
inline const char* DecodeArc(const BYTE* area, size_t size, size_t& pos, int pairCount, int32_t finalState, int& pair,
                             int32_t& target)
{
    const size_t start = pos;
    if (pos >= size)
        return "an arc runs past the end of the state area";
    int p = area[pos++];
    if (p & 0x80) {
        if (pos >= size)
            return "an arc runs past the end of the state area";
        p = (p & 0x7F) | area[pos++] << 7;
    }
    if (p >= pairCount || pos >= size)
        return "an arc runs past the end of the state area or names an unknown pair";
    pair = p;
    if (area[pos] == 0) {
        ++pos;
        target = finalState;
        return nullptr;
    }
    uint32_t d = 0;
    for (int shift = 0;; shift += 7) {
        if (shift >= 28 || pos >= size)
            return "an arc runs past the end of the state area or names an unknown pair";
        const BYTE b = area[pos++];
        d |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    if (d == 0 || d > static_cast<uint32_t>(kMaxDistance) || start + d >= size)
        return "an arc leads outside the state area";
    target = static_cast<int32_t>(start + d);
    return nullptr;
}

// Longest code of one arc: a two-byte pair code and a four-byte target.
constexpr size_t kMaxArcCodeSize = 6;

// DecodeArc for an arc whose longest possible code lies inside the state
// area: the same answer (true for none) without checking the end of the
// area byte by byte.
inline bool DecodeArcInside(const BYTE* area, size_t size, size_t& pos, int pairCount, int32_t finalState, int& pair,
                            int32_t& target)
{
    const size_t start = pos;
    int p = area[pos++];
    if (p & 0x80)
        p = (p & 0x7F) | area[pos++] << 7;
    if (p >= pairCount)
        return false;
    pair = p;
    BYTE b = area[pos++];
    if (b == 0) {
        target = finalState;
        return true;
    }
    uint32_t d = b & 0x7Fu;
    if (b & 0x80) {
        b = area[pos++];
        d |= static_cast<uint32_t>(b & 0x7F) << 7;
        if (b & 0x80) {
            b = area[pos++];
            d |= static_cast<uint32_t>(b & 0x7F) << 14;
            if (b & 0x80) {
                b = area[pos++];
                d |= static_cast<uint32_t>(b & 0x7F) << 21;
                if (b & 0x80)
                    return false;
            }
        }
    }
    if (d == 0 || start + d >= size)
        return false;
    target = static_cast<int32_t>(start + d);
    return true;
}

} // namespace

// ---- CTransducerArc ----

int CTransducerArc::TargetCodeSize(int32_t distance)
{
    if (distance <= 0)
        return 1;
    if (distance < (1 << 7))
        return 1;
    if (distance < (1 << 14))
        return 2;
    if (distance < (1 << 21))
        return 3;
    return 4;
}

int CTransducerArc::Encode(BYTE* out, const uint16_t* pairIndex) const
{
    const int p = pairIndex[MakePairKey(m_input, m_output)];
    int n = 0;
    if (p < 128) {
        out[n++] = static_cast<BYTE>(p);
    } else {
        out[n++] = static_cast<BYTE>((p & 0x7F) | 0x80);
        out[n++] = static_cast<BYTE>(p >> 7);
    }
    if (m_target <= 0) {
        out[n++] = 0; // the final state
        return n;
    }
    uint32_t d = static_cast<uint32_t>(m_target);
    while (d >= 0x80) {
        out[n++] = static_cast<BYTE>((d & 0x7F) | 0x80);
        d >>= 7;
    }
    out[n++] = static_cast<BYTE>(d);
    return n;
}

int CTransducerArc::Decode(const BYTE* bytes, size_t available, const BYTE* pairTable, int pairCount)
{
    size_t n = 0;
    if (available < 1)
        return 0;
    int p = bytes[n++];
    if (p & 0x80) {
        if (available < 2)
            return 0;
        p = (p & 0x7F) | bytes[n++] << 7;
    }
    if (p >= pairCount)
        return 0;
    m_input = pairTable[2 * p];
    m_output = pairTable[2 * p + 1];

    if (n >= available)
        return 0;
    if (bytes[n] == 0) {
        m_target = 0;
        return static_cast<int>(n + 1);
    }
    uint32_t d = 0;
    for (int shift = 0;; shift += 7) {
        if (shift >= 28 || n >= available)
            return 0; // longer than four groups, or cut off
        const BYTE b = bytes[n++];
        d |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    if (d == 0 || d > static_cast<uint32_t>(kMaxDistance))
        return 0;
    m_target = static_cast<int32_t>(d);
    return static_cast<int>(n);
}

// ---- sinks ----

void CWordListPrinter::Put(const char* text)
{
    if (m_out)
        std::fprintf(m_out, "%s%s%s\n", m_word.c_str(), m_separator.c_str(), text ? text : "");
}

// ---- CTransducer: life cycle and loading ----

CTransducer::CTransducer()
{
    m_startState = AddState();
    m_finalState = AddState();
    m_states[m_startState]->m_bucket = m_hashTable.Add(*m_states[m_startState], m_startState);
    m_states[m_finalState]->m_bucket = m_hashTable.Add(*m_states[m_finalState], m_finalState);
}

CTransducer::CTransducer(const char* path, int mode) : CTransducer()
{
    Open(path, mode);
}

CTransducer::~CTransducer() = default;

void CTransducer::ResetPacked()
{
    m_area = nullptr;
    m_decodedSlots.clear();
    m_decodedSlots.shrink_to_fit();
    m_decodedArcs.reset();
    m_decodedArcCount = 0;
    m_decodedStates = 0;
    m_frontiers.clear();
    m_frontierPointsKept = 0;
    m_areaSize = 0;
    m_ownedArea.clear();
    m_ownedArea.shrink_to_fit();
    m_file.Close();
    m_pairs.clear();
    m_cursor = CTransducerCursor();
    m_startState = 0;
    m_finalState = 1;
    m_sortedArcs = false;
    m_emptyInput = true;
}

void CTransducer::SetLookupHints(bool sortedArcs)
{
    m_sortedArcs = sortedArcs;
    m_emptyInput = false;
    for (size_t i = 0; i + 1 < m_pairs.size(); i += 2)
        if (m_pairs[i] == kEmpty)
            m_emptyInput = true;
}

void CTransducer::ThrowDamaged(const char* what) const
{
    throw new CStrException("Damaged Transducer file %s: %s", m_path.c_str(), what);
}

int CTransducer::Open(const char* path, int mode)
{
    if (!path)
        path = "";
    platform::FileMapping file;
    try {
        file.Open(path, mode == 1 ? platform::FileMapping::Mode::ReadIntoMemory : platform::FileMapping::Mode::Map);
    } catch (CException* e) {
        e->Delete();
        char cwd[1025] = "";
        if (!getcwd(cwd, 1024))
            cwd[0] = 0;
        throw new CStrException("Could not open Transducer file %s (cwd='%s')", path, cwd);
    }

    const BYTE* data = file.data();
    const size_t size = file.size();
    if (!HeaderHasVersion(data, size < kHeaderSize ? size : kHeaderSize))
        return 1;

    // Check every count and size before anything of this object changes.
    m_path = path;
    if (size < kPairTableOffset)
        ThrowDamaged("the file ends inside the header or the pair count");
    const uint32_t pairCount = ReadLE32(data + kPairCountOffset);
    if (pairCount > static_cast<uint32_t>(kMaxPairs))
        ThrowDamaged("the pair count is too big");
    if (2 * static_cast<size_t>(pairCount) > size - kPairTableOffset)
        ThrowDamaged("the pair table runs past the end of the file");
    const size_t areaOffset = kPairTableOffset + 2 * static_cast<size_t>(pairCount);
    if (areaOffset >= size)
        ThrowDamaged("the file has no state area");

    ResetPacked();
    m_file = std::move(file);
    m_pairs.assign(m_file.data() + kPairTableOffset, m_file.data() + areaOffset);
    m_area = m_file.data() + areaOffset;
    m_areaSize = m_file.size() - areaOffset;
    m_startState = 0;

    // The final state is the single byte right after the start state's arcs.
    try {
        CTransducerArc arc;
        BeginState(m_startState);
        while (NextArc(arc)) {
        }
        const int32_t final = m_cursor.readPos;
        if (static_cast<size_t>(final) >= m_areaSize)
            ThrowDamaged("the final state lies outside the state area");
        if (m_area[final] != 0)
            ThrowDamaged("the final state has arcs");
        m_finalState = final;
        const std::string list = CheckedListPath();
        const std::string stamp = list.empty() ? std::string() : FileStamp(path);
        if (stamp.empty() || !StampListed(list, stamp)) {
            CheckPathCount();
            if (!stamp.empty())
                ListStamp(list, stamp);
        }
    } catch (...) {
        ResetPacked();
        throw;
    }
    m_cursor = CTransducerCursor();
    const size_t markerLength = sizeof(kSortedMarker) - 1;
    SetLookupHints(std::memcmp(data + kSortedMarkerOffset, kSortedMarker, markerLength) == 0);
    return 0;
}

void CTransducer::CheckPathCount() const
{
    constexpr uint64_t kMostPaths = 0x7FFFFFFFu;
    const size_t size = m_areaSize;
    const int pairCount = GetPairCount();
    // The states reachable from the start, as bits by position.
    std::vector<uint64_t> reached((size + 63) / 64, 0);
    auto mark = [&](size_t position) { reached[position >> 6] |= uint64_t{1} << (position & 63); };
    // Calls f(target) for each arc of the state at position (the final
    // state's position for the final-state code).
    auto forEachArc = [&](size_t position, auto&& f) {
        const int arcs = m_area[position];
        size_t at = position + 1;
        CTransducerArc arc;
        for (int i = 0; i < arcs; ++i) {
            if (at >= size)
                ThrowDamaged("an arc runs past the end of the state area");
            const int n = arc.Decode(m_area + at, size - at, m_pairs.data(), pairCount);
            if (n == 0)
                ThrowDamaged("an arc runs past the end of the state area or names an unknown pair");
            const size_t target = arc.m_target == 0 ? static_cast<size_t>(m_finalState) : at + static_cast<size_t>(arc.m_target);
            if (target >= size)
                ThrowDamaged("an arc leads outside the state area");
            f(target);
            at += static_cast<size_t>(n);
        }
    };
    mark(static_cast<size_t>(m_startState));
    for (size_t word = 0; word < reached.size(); ++word) {
        uint64_t done = 0;
        // Targets lie after their state: those in this word are higher bits.
        while (const uint64_t open = reached[word] & ~done) {
            const uint64_t bit = open & (~open + 1);
            done |= bit;
            const size_t position = word * 64 + static_cast<size_t>(std::countr_zero(bit));
            if (position != static_cast<size_t>(m_finalState))
                forEachArc(position, mark);
        }
    }
    // The paths from each reached state to the final one, counted back from
    // the last, up to one more than the most a file may hold.
    std::vector<uint32_t> before(reached.size() + 1, 0);
    for (size_t word = 0; word < reached.size(); ++word)
        before[word + 1] = before[word] + static_cast<uint32_t>(std::popcount(reached[word]));
    auto indexOf = [&](size_t position) {
        const uint64_t below = reached[position >> 6] & ((uint64_t{1} << (position & 63)) - 1);
        return before[position >> 6] + static_cast<uint32_t>(std::popcount(below));
    };
    // Counts up to 2^31 fit 32 bits: half the memory a look-up back touches.
    std::vector<uint32_t> paths(before.back(), 0);
    for (size_t word = reached.size(); word-- > 0;) {
        for (uint64_t bits = reached[word]; bits;) {
            const int high = 63 - std::countl_zero(bits);
            bits &= ~(uint64_t{1} << high);
            const size_t position = word * 64 + static_cast<size_t>(high);
            uint64_t count = 0;
            if (position == static_cast<size_t>(m_finalState))
                count = 1;
            else
                forEachArc(position, [&](size_t target) {
                    // The final state lies before the others: its one path is
                    // counted here rather than looked up.
                    const uint64_t more = target == static_cast<size_t>(m_finalState) ? 1 : paths[indexOf(target)];
                    count = std::min(count + more, kMostPaths + 1);
                });
            paths[indexOf(position)] = static_cast<uint32_t>(count);
        }
    }
    if (paths[indexOf(static_cast<size_t>(m_startState))] > kMostPaths)
        ThrowDamaged("its states lead to each other in more paths than a transducer file holds word pairs");
}

// ---- arc iteration ----

void CTransducer::BeginState(int32_t state)
{
    m_cursor.state = state;
    m_cursor.readArcs = 0;
    if (IsLoaded()) {
        if (state < 0 || static_cast<size_t>(state) >= m_areaSize)
            ThrowDamaged("a state lies outside the state area");
        m_cursor.arcCount = m_area[state];
        m_cursor.readPos = state + 1;
        m_cursor.nextArc = nullptr;
    } else {
        if (state < 0 || state >= m_stateCount || !m_states[state])
            throw new CStrException("Transducer has no state %d", state);
        const std::vector<CTransducerArc>& arcs = m_states[state]->m_arcs;
        m_cursor.arcCount = static_cast<int32_t>(arcs.size());
        m_cursor.readPos = 0;
        m_cursor.nextArc = arcs.data();
    }
}

bool CTransducer::NextArc(CTransducerArc& arc)
{
    if (m_cursor.readArcs >= m_cursor.arcCount)
        return false;
    if (IsLoaded()) {
        const int32_t pos = m_cursor.readPos;
        if (pos < 0 || static_cast<size_t>(pos) >= m_areaSize)
            ThrowDamaged("an arc runs past the end of the state area");
        const int n = arc.Decode(m_area + pos, m_areaSize - pos, m_pairs.data(), GetPairCount());
        if (n == 0)
            ThrowDamaged("an arc runs past the end of the state area or names an unknown pair");
        if (arc.m_target == 0) {
            arc.m_target = m_finalState;
        } else {
            const int64_t target = static_cast<int64_t>(pos) + arc.m_target;
            if (target >= static_cast<int64_t>(m_areaSize))
                ThrowDamaged("an arc leads outside the state area");
            arc.m_target = static_cast<int32_t>(target);
        }
        m_cursor.readPos = pos + n;
    } else {
        arc = *m_cursor.nextArc++;
    }
    ++m_cursor.readArcs;
    return true;
}

// ---- lookup ----

bool CTransducer::Transduce(const char* text, CTransducerSink* sink, int flags)
{
    if (!text)
        text = "";
    m_lookupSteps = kMaxLookupSteps;
    m_lookupCut = false;
    if (IsLoaded()) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
        // The walk goes depth first in arc order, so its first result is the
        // first of all of them: a walk for that one alone ends there.
        struct FirstOnly {
            CTransducer& t;
            FirstOnly(CTransducer& transducer, bool on) : t(transducer)
            {
                t.m_firstOnly = on;
                t.m_walkDone = false;
            }
            ~FirstOnly() { t.m_firstOnly = t.m_walkDone = false; }
        } firstOnly(*this, (flags & kFirstOnly) != 0);
        bool found = false;
        if (m_useFrontiers && TransduceThroughFrontier(bytes, sink, flags, found))
            return found;
        m_lookupSteps = kMaxLookupSteps;
        m_lookupCut = false;
        m_walkDone = false;
        return TransducePacked(m_startState, bytes, 0, sink, flags);
    }
    std::string buffer;
    buffer.reserve(kMaxPathLength + 1);
    return TransduceFrom(m_startState, text, buffer, sink, flags);
}

bool CTransducer::TransduceThroughFrontier(const BYTE* text, CTransducerSink* sink, int flags, bool& found)
{
    // A frontier holds no results: the text goes on past it. Wildcards in
    // the beginning would make it depend on the flags.
    size_t length = 0;
    while (length <= kMaxFrontier && text[length] != 0)
        ++length;
    if (length <= kMinFrontier)
        return false;
    const size_t k = std::min(length - 1, kMaxFrontier);
    if (std::memchr(text, kAny, k))
        return false;
    if (m_frontiers.size() >= kMaxFrontiers || m_frontierPointsKept >= kMaxFrontierPointsKept) {
        m_frontiers.clear();
        m_frontierPointsKept = 0;
    }
    const Frontier* frontier = FrontierOf(text, k, flags);
    if (!frontier || frontier->steps > kMaxLookupSteps)
        return false;
    // The results wait until the walk is known to finish within its steps
    // as the plain walk would; a cut one is walked the plain way instead.
    struct Collect : CTransducerSink {
        std::vector<std::string>& results;
        explicit Collect(std::vector<std::string>& r) : results(r) {}
        void Put(const char* text) override { results.emplace_back(text); }
    };
    std::vector<std::string> results;
    results.swap(m_frontierResults);
    results.clear();
    Collect collect(results);
    // A sink that can take its results back gets them as they come.
    const bool direct = sink != nullptr && sink->CanTakeBack();
    const size_t mark = direct ? sink->Mark() : 0;
    CTransducerSink* into = sink == nullptr ? nullptr : direct ? sink : &collect;
    m_lookupSteps = kMaxLookupSteps - frontier->steps;
    m_lookupCut = false;
    found = false;
    bool whole = true;
    const bool reverse = (flags & kReverse) != 0;
    // What a reverse walk from a kept state can match next (all, for a
    // wildcard).
    const BYTE c = text[k];
    const uint32_t matchable = (flags & kWildcards) != 0 && c == kAny
                                   ? ~0u
                                   : OutputBit(c != 0 ? c : kPad) | OutputBit(kEmpty);
    for (const FrontierPoint& point : frontier->points) {
        // A walk from a state other than the final one, within the length
        // limit, is the walk of the state's decoded arcs (as TransducePacked
        // would find them): the entry is kept on the point.
        if (point.slot == 0 && point.state != m_finalState && point.state >= 0 &&
            static_cast<size_t>(point.state) < m_areaSize && point.depth < static_cast<uint32_t>(kMaxPathLength)) {
            const long slot = DecodedSlotOf(point.state);
            if (slot >= 0)
                point.slot = static_cast<uint32_t>(slot) + 1;
        }
        if (reverse && point.slot != 0 && (OutputsOf(point.slot - 1) & matchable) == 0)
            continue;
        std::memcpy(m_result, frontier->bytes.data() + point.offset, point.depth);
        const int depth = static_cast<int>(point.depth);
        const bool got = point.slot == 0 ? TransducePacked(point.state, text + k, depth, into, flags)
                         : reverse       ? ReverseWalk(point.slot - 1, text + k, depth, into, flags)
                                         : ForwardWalk(point.slot - 1, text + k, depth, into, flags);
        if (got)
            found = true;
        if (m_lookupCut) {
            whole = false;
            break;
        }
        if (m_walkDone)
            break;
    }
    if (direct && !whole)
        sink->TakeBack(mark);
    if (whole && sink && !direct)
        for (const std::string& result : results)
            sink->Put(result.c_str());
    // The room stays for the next walk.
    results.swap(m_frontierResults);
    return whole;
}

const CTransducer::Frontier* CTransducer::FrontierOf(const BYTE* text, size_t length, int flags)
{
    // The direction matters; the other flags do not before the text's
    // first wildcard. The key packs the direction, the length and the
    // characters (at most kMaxFrontier of them) into one number.
    static_assert(kMaxFrontier <= 6);
    uint64_t key = ((flags & kReverse) != 0 ? 1u : 0u) | static_cast<uint64_t>(length) << 1;
    for (size_t i = 0; i < length; ++i)
        key |= static_cast<uint64_t>(text[i]) << (8 * (i + 1));
    if (auto kept = m_frontiers.find(key); kept != m_frontiers.end())
        return kept->second.points.empty() && kept->second.steps < 0 ? nullptr : &kept->second;
    const Frontier* shorter = nullptr;
    if (length > kMinFrontier) {
        shorter = FrontierOf(text, length - 1, flags);
        if (!shorter)
            return nullptr;
    }
    Frontier found;
    m_frontierStop = text + length;
    m_frontierFill = &found;
    m_frontierOverflow = false;
    struct Reset {
        CTransducer& t;
        ~Reset()
        {
            t.m_frontierStop = nullptr;
            t.m_frontierFill = nullptr;
        }
    } reset{*this};
    m_lookupCut = false;
    if (shorter) {
        m_lookupSteps = kMaxLookupSteps - shorter->steps;
        for (const FrontierPoint& point : shorter->points) {
            std::memcpy(m_result, shorter->bytes.data() + point.offset, point.depth);
            TransducePacked(point.state, text + length - 1, static_cast<int>(point.depth), nullptr, flags);
            if (m_lookupCut || m_frontierOverflow)
                break;
        }
    } else {
        m_lookupSteps = kMaxLookupSteps;
        TransducePacked(m_startState, text, 0, nullptr, flags);
    }
    found.steps = kMaxLookupSteps - m_lookupSteps;
    if (m_lookupCut || m_frontierOverflow) {
        // Kept as a beginning that has no frontier.
        Frontier none;
        none.steps = -1;
        m_frontiers.emplace(key, std::move(none));
        return nullptr;
    }
    m_frontierPointsKept += found.points.size();
    return &m_frontiers.emplace(key, std::move(found)).first->second;
}

void CTransducer::RecordFrontierPoint(int32_t state, int depth)
{
    Frontier& f = *m_frontierFill;
    if (f.points.size() >= kMaxFrontierPoints) {
        m_frontierOverflow = true;
        return;
    }
    f.points.push_back({state, static_cast<uint32_t>(depth), static_cast<uint32_t>(f.bytes.size())});
    f.bytes.append(m_result, static_cast<size_t>(depth));
}

bool CTransducer::TransducePacked(int32_t state, const BYTE* text, int depth, CTransducerSink* sink, int flags)
{
    if (AtFrontier(state, text, depth))
        return false;
    const BYTE c = *text;
    if (state == m_finalState) {
        if (c != 0)
            return false;
        // The output ends at its first pad character.
        m_result[depth] = 0;
        if (sink) {
            if (const void* pad = std::memchr(m_result, kPad, static_cast<size_t>(depth))) {
                const size_t n = static_cast<size_t>(static_cast<const char*>(pad) - m_result);
                const char saved = m_result[n];
                m_result[n] = 0;
                sink->Put(m_result);
                m_result[n] = saved;
            } else {
                sink->Put(m_result);
            }
        }
        // A frontier being found holds no results; its walk never stops early.
        if (m_firstOnly && m_frontierFill == nullptr)
            m_walkDone = true;
        return true;
    }
    // No path is longer than the builder allows; a longer one (only in a
    // damaged file) is not followed.
    if (depth >= kMaxPathLength)
        return false;
    if (state < 0 || static_cast<size_t>(state) >= m_areaSize)
        ThrowDamaged("a state lies outside the state area");

    const bool reverse = (flags & kReverse) != 0;
    const bool any = (flags & kWildcards) != 0 && c == kAny;
    const BYTE wanted = c != 0 ? c : kPad;
    // Arcs that ascend by input let a forward scan stop after the wanted
    // character (and after '~' when some arc consumes nothing).
    const bool canStop = m_sortedArcs && !reverse && !any;
    const BYTE last = m_emptyInput && wanted < kEmpty ? kEmpty : wanted;
    const BYTE* pairs = m_pairs.data();
    const int pairCount = GetPairCount();
    const BYTE* area = m_area;
    const size_t size = m_areaSize;

    if (reverse) {
        const long slot = DecodedSlotOf(state);
        if (slot >= 0)
            return ReverseWalk(static_cast<size_t>(slot), text, depth, sink, flags);
    }

    bool found = false;
    // A forward walk reads the state's arcs as kept when they are (the
    // same arcs in the same order as decoding them here).
    if (const long slot = DecodedSlotOf(state); slot >= 0)
        return ForwardWalk(static_cast<size_t>(slot), text, depth, sink, flags);
    size_t pos = static_cast<size_t>(state);
    const int arcCount = area[pos++];
    for (int k = 0; k < arcCount; ++k) {
        int p;
        int32_t target;
        if (const char* damage = DecodeArc(area, size, pos, pairCount, m_finalState, p, target))
            ThrowDamaged(damage);
        const BYTE input = pairs[2 * p];
        const BYTE output = pairs[2 * p + 1];
        const BYTE matched = reverse ? output : input;
        const bool applies = matched == wanted || any || matched == kEmpty;
        if (!applies) {
            if (canStop && matched > last)
                break;
            continue;
        }
        if (--m_lookupSteps < 0) {
            m_lookupCut = true;
            break;
        }
        const bool advance = c != 0 && matched != kEmpty;
        m_result[depth] = static_cast<char>(reverse ? input : output);
        if (TransducePacked(target, advance ? text + 1 : text, depth + 1, sink, flags))
            found = true;
        if (m_walkDone)
            return true;
    }
    return found;
}

bool CTransducer::ReverseWalk(size_t slot, const BYTE* text, int depth, CTransducerSink* sink, int flags)
{
    if (AtFrontier(m_decodedSlots[slot].state, text, depth))
        return false;
    const BYTE c = *text;
    const bool any = (flags & kWildcards) != 0 && c == kAny;
    const BYTE wanted = c != 0 ? c : kPad;
    // The arcs stay where they are: their room is taken once.
    DecodedArc* arcs = m_decodedArcs.get() + m_decodedSlots[slot].First();
    const uint32_t count = m_decodedSlots[slot].Count();
    bool found = false;
    for (uint32_t k = 0; k < count; ++k) {
        DecodedArc& arc = arcs[k];
        if (!(arc.output == wanted || any || arc.output == kEmpty))
            continue;
        if (--m_lookupSteps < 0) {
            m_lookupCut = true;
            break;
        }
        const BYTE* next = c != 0 && arc.output != kEmpty ? text + 1 : text;
        m_result[depth] = static_cast<char>(arc.input);
        // The final state and the length limit are TransducePacked's to
        // answer; any other target is a state whose arcs can be kept.
        if (arc.child == 0 && arc.target != m_finalState && depth + 1 < kMaxPathLength) {
            const long child = DecodedSlotOf(arc.target);
            if (child >= 0)
                arc.child = static_cast<uint32_t>(child) + 1;
        }
        // A kept state none of whose arcs can match the next character gives
        // nothing and changes nothing. (A walk without frontiers follows one
        // path: it has no such states to pass by.)
        if (arc.child != 0 && m_useFrontiers && next != m_frontierStop) {
            const BYTE n = *next;
            const bool anyNext = (flags & kWildcards) != 0 && n == kAny;
            if (!anyNext && (OutputsOf(arc.child - 1) & (OutputBit(n != 0 ? n : kPad) | OutputBit(kEmpty))) == 0)
                continue;
        }
        const bool got = arc.child != 0 ? ReverseWalk(arc.child - 1, next, depth + 1, sink, flags)
                                        : TransducePacked(arc.target, next, depth + 1, sink, flags);
        if (got)
            found = true;
        if (m_walkDone)
            return true;
    }
    return found;
}

bool CTransducer::ForwardWalk(size_t slot, const BYTE* text, int depth, CTransducerSink* sink, int flags)
{
    bool found = false;
    // The walk below the last arc a state's scan takes is the rest of this
    // one: it goes on here instead of in a call of its own.
    for (;;) {
        const BYTE c = *text;
        const bool any = (flags & kWildcards) != 0 && c == kAny;
        const BYTE wanted = c != 0 ? c : kPad;
        const bool canStop = m_sortedArcs && !any;
        const BYTE last = m_emptyInput && wanted < kEmpty ? kEmpty : wanted;
        // The arcs stay where they are: their room is taken once.
        DecodedArc* arcs = m_decodedArcs.get() + m_decodedSlots[slot].First();
        const uint32_t count = m_decodedSlots[slot].Count();
        bool onward = false;
        for (uint32_t k = 0; k < count; ++k) {
            DecodedArc& arc = arcs[k];
            const BYTE matched = arc.input;
            if (!(matched == wanted || any || matched == kEmpty)) {
                if (canStop && matched > last)
                    break;
                continue;
            }
            if (--m_lookupSteps < 0) {
                m_lookupCut = true;
                break;
            }
            const BYTE* next = c != 0 && matched != kEmpty ? text + 1 : text;
            m_result[depth] = static_cast<char>(arc.output);
            // TransducePacked's checks before the arcs of a state: the frontier
            // being found, the final state and the length limit.
            bool got = false;
            if (arc.target == m_finalState || depth + 1 >= kMaxPathLength || next == m_frontierStop) {
                got = TransducePacked(arc.target, next, depth + 1, sink, flags);
            } else {
                if (arc.child == 0) {
                    const long child = DecodedSlotOf(arc.target);
                    if (child >= 0)
                        arc.child = static_cast<uint32_t>(child) + 1;
                }
                // The scan ends after this arc when it is the last one or
                // the next one lies past what can match (which then fails).
                if (arc.child != 0 && (k + 1 == count || (canStop && arcs[k + 1].input > last))) {
                    slot = arc.child - 1;
                    text = next;
                    ++depth;
                    onward = true;
                    break;
                }
                got = arc.child != 0 ? ForwardWalk(arc.child - 1, next, depth + 1, sink, flags)
                                     : TransducePacked(arc.target, next, depth + 1, sink, flags);
            }
            if (got)
                found = true;
            if (m_walkDone)
                return true;
        }
        if (!onward)
            return found;
    }
}

long CTransducer::DecodedSlotOf(int32_t state)
{
    if (m_decodedSlots.empty()) {
        m_decodedSlots.resize(kDecodedSlots);
        // Left uninitialised: only the arcs in use are ever read.
        m_decodedArcs.reset(new DecodedArc[kMaxDecodedArcs]);
        m_decodedArcCount = 0;
    }
    // The top bits of the product pick the home slot: all of the table's
    // slots are homes, so that the probes stay short as it fills.
    static_assert((kDecodedSlots & (kDecodedSlots - 1)) == 0 && kDecodedSlots <= (1u << 31));
    constexpr int kSlotBits = std::countr_zero(kDecodedSlots);
    const uint32_t h = static_cast<uint32_t>(state) * 0x9E3779B1u;
    size_t i = h >> (32 - kSlotBits);
    for (;; i = (i + 1) & (kDecodedSlots - 1)) {
        const DecodedSlot& slot = m_decodedSlots[i];
        if (slot.state == state)
            return static_cast<long>(i);
        if (slot.state < 0)
            break;
    }
    // Slot i is free: decode the state into the arcs kept, checking what the
    // plain walk checks, and keep nothing when any check fails.
    const BYTE* area = m_area;
    const size_t size = m_areaSize;
    size_t pos = static_cast<size_t>(state);
    const int count = area[pos++];
    if (m_decodedStates >= kMaxDecodedStates || m_decodedArcCount + static_cast<size_t>(count) > kMaxDecodedArcs)
        return -1;
    const size_t first = m_decodedArcCount;
    const int pairCount = GetPairCount();
    const BYTE* pairs = m_pairs.data();
    DecodedArc* out = m_decodedArcs.get() + first;
    // Every arc's code lies inside the area, however long it is, or each
    // byte is checked on the way.
    const bool inside = pos + kMaxArcCodeSize * static_cast<size_t>(count) <= size;
    for (int k = 0; k < count; ++k) {
        int p;
        int32_t target;
        if (inside ? !DecodeArcInside(area, size, pos, pairCount, m_finalState, p, target)
                   : DecodeArc(area, size, pos, pairCount, m_finalState, p, target) != nullptr)
            return -1;
        out[k] = {target, 0, pairs[2 * static_cast<size_t>(p)], pairs[2 * static_cast<size_t>(p) + 1]};
    }
    m_decodedArcCount = first + static_cast<size_t>(count);
    m_decodedSlots[i] = {state, static_cast<uint32_t>(first) << 8 | static_cast<uint32_t>(count), 0};
    ++m_decodedStates;
    return static_cast<long>(i);
}

bool CTransducer::TransduceFrom(int32_t state, const char* text, std::string& buffer, CTransducerSink* sink,
                                int flags)
{
    const CTransducerCursor saved = m_cursor;
    if (state == m_finalState) {
        if (*text != 0) {
            m_cursor = saved;
            return false;
        }
        // The output ends at its first pad character.
        std::string result(buffer.c_str());
        const size_t pad = result.find(static_cast<char>(kPad));
        if (pad != std::string::npos)
            result.resize(pad);
        if (sink)
            sink->Put(result.c_str());
        m_cursor = saved;
        return true;
    }
    // No path is longer than the builder allows; a longer one (only in a
    // damaged file) is not followed.
    if (buffer.size() >= static_cast<size_t>(kMaxPathLength)) {
        m_cursor = saved;
        return false;
    }

    const bool reverse = (flags & kReverse) != 0;
    const bool wildcards = (flags & kWildcards) != 0;
    const BYTE c = static_cast<BYTE>(*text);
    bool found = false;
    CTransducerArc arc;
    BeginState(state);
    while (NextArc(arc)) {
        const BYTE matched = reverse ? arc.m_output : arc.m_input;
        const BYTE emitted = reverse ? arc.m_input : arc.m_output;
        const bool applies = (c != 0 && matched == c) || (wildcards && c == kAny) || (c == 0 && matched == kPad) ||
                             matched == kEmpty;
        if (!applies)
            continue;
        if (--m_lookupSteps < 0) {
            m_lookupCut = true;
            break;
        }
        const bool advance = c != 0 && matched != kEmpty;
        buffer.push_back(static_cast<char>(emitted));
        if (TransduceFrom(arc.m_target, advance ? text + 1 : text, buffer, sink, flags))
            found = true;
        buffer.pop_back();
    }
    m_cursor = saved;
    return found;
}
