// CReqFrameCache: the verb frames of the frame database, each made once into
// a read-only frame that the requirement patterns of every sentence share.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CParseState;
class CUnPackDB;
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
    // The serial number of the database the frames were read from, and the frames by record
    // number and head lexeme (null for a record that gives none).
    uint64_t m_db = 0;
    std::unordered_map<uint64_t, std::shared_ptr<const CReqFrame>> m_frames;
};
