// CReqFrameCache: the verb frames of the frame database, each made once into
// a read-only frame that the requirement patterns of every sentence share.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CParseState;
class CUnPackDB;
struct CUnPackRecord;
struct CReqFrame;

class CReqFrameCache {
public:
    // The frames the database's FindEntries gives for the lexeme in the
    // parse state (the frames whose listed words the sentence has), in the
    // same order, with their record numbers. A record is unpacked the first
    // time it is asked for; the database's errors pass through.
    void Find(CUnPackDB& db, int lexemeId, CParseState* state, std::vector<std::shared_ptr<const CReqFrame>>& frames,
              std::vector<int>& recordNumbers);
    // Forgets every frame (the patterns holding one keep it).
    void Clear() { m_frames.clear(); }

private:
    // Per head lexeme: its group of records (none: no group), the number of
    // the group's first record, and per record its frame once read (null
    // for a record that gives none) and whether it was read.
    static constexpr size_t kNoGroup = static_cast<size_t>(-1);
    struct LexemeFrames {
        size_t group = kNoGroup;
        int firstNumber = 0;
        std::vector<std::shared_ptr<const CReqFrame>> frames;
        std::vector<bool> read;
    };
    // The serial number of the database the frames were read from.
    uint64_t m_db = 0;
    size_t m_frameCount = 0;
    std::unordered_map<int, LexemeFrames> m_frames;
};
