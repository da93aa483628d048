// CReqPattern: one valency frame of an English verb, kept as a small frame
// tree whose constituents (slots) the parser fills from the sentence; and the
// tree searches that find the pattern holder and the verb of a clause.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CParseTree;
class CEngReqProperty;

// A frame tree with the slots worked out around its head: read-only once
// made, so that every pattern made from the same frame of the verb-frame data
// shares one (the patterns keep their own flags, score and head node).
struct CReqFrame {
    // Takes over the tree (detached from any parent first) and finds the
    // head and the slots as a pattern of the lexeme id does.
    static std::shared_ptr<const CReqFrame> Make(int lexemeId, CParseTree* tree);
    CReqFrame() = default;
    ~CReqFrame();
    CReqFrame(const CReqFrame&) = delete;
    CReqFrame& operator=(const CReqFrame&) = delete;

    CParseTree* tree = nullptr;          // owned
    CParseTree* head = nullptr;          // a node of the tree, or null
    std::vector<CParseTree*> slots;      // nodes of the tree
    int headSlot = -1;
};

class CReqPattern : public CObject {
    DECLARE_SERIAL(CReqPattern)
public:
    // Empty pattern (used when reading): no slots, no frame tree.
    CReqPattern() = default;
    // Takes over the frame tree (detached from any parent) and builds the
    // slots around the first node whose current reading has the lexeme id.
    CReqPattern(int lexemeId, CParseTree* frameTree, int entryIndex);
    // Shares the frame (null: no slots, no frame tree).
    CReqPattern(int lexemeId, std::shared_ptr<const CReqFrame> frame, int entryIndex);
    // Lets go of the frame (its tree goes with the last pattern holding it).
    ~CReqPattern() override;
    CReqPattern(const CReqPattern&) = delete;
    CReqPattern& operator=(const CReqPattern&) = delete;

    // Entry index, lexeme id, frame tree, head node, slots, slot flags,
    // score, adjunct flag (one byte), head slot. Reading checks that the
    // slots and the head node lie in the frame tree, that there is one flag
    // per slot and that the head slot indexes a slot. Storing a pattern whose
    // frame others may share first gives it a copy of its own: the archive
    // stores each pattern's frame tree as an object of that pattern.
    void Serialize(CArchive& ar) override;

    // Places the constituents left and right of position p (the verb's
    // constituent) into the free slots nearest the head, or skips them as
    // adjuncts; false (the flags of this call undone) when one fits neither.
    // A position outside the list gives false.
    bool MatchContext(int position, const std::vector<CParseTree*>& constituents);
    // Whether the node may stand beside the head without filling a slot.
    static bool IsAdjunctOf(CParseTree* node, CParseTree* head);
    // 100 when not matched; matched: 30 if exact, else 70.
    static int GetMatchCost(bool matched, bool exact);
    // 1 when the node is an adjunct of the head node, else 1000.
    int GetAdjunctCost(CParseTree* node) const;

    // Slot flags; an index outside the slots reads false and is ignored.
    bool IsSlotFilled(int i) const;
    void SetSlotFilled(int i);
    void ClearSlotFilled(int i);
    void GetSlots(std::vector<CParseTree*>& slots) const { slots = GetSlots(); }
    const std::vector<CParseTree*>& GetSlots() const { return m_pFrame ? m_pFrame->slots : NoSlots(); }
    // Index of the verb's slot; -1 when the pattern has no slots.
    int GetHeadSlot() const { return m_pFrame ? m_pFrame->headSlot : -1; }

    // Whether the node matches the head node (strict); a match lowers the
    // score by 10000 when the head node has a parent.
    bool MatchHead(CParseTree* node);
    // The head node's parent becomes the head node and is returned; null
    // (nothing changes) at the root.
    CParseTree* MoveHeadUp();
    CParseTree* GetHeadParent() const;
    CParseTree* GetHeadNode() const { return m_pHeadNode; }

    // VP gives VERB, NP gives NOUN, AP gives ADV; any other id itself.
    static int GetWordCategory(int category);
    static bool ContainsId(const std::vector<int>& ids, int id);

    // One line: every slot's roles, category, lexeme and forms, "[REDUCED]"
    // after a filled slot, slots separated by "; ".
    CString Describe() const;

    int GetScore() const { return m_nScore; }
    void SetScore(int score) { m_nScore = score; }
    bool IsAdjunctSeen() const { return m_bAdjunctSeen; }
    CParseTree* GetFrameTree() const { return m_pFrame ? m_pFrame->tree : nullptr; }
    const std::shared_ptr<const CReqFrame>& GetFrame() const { return m_pFrame; }
    int GetLexemeId() const { return m_nLexemeId; }
    int GetEntryIndex() const { return m_nEntryIndex; }
    // One flag per slot.
    const std::vector<int>& GetSlotFlags() const { return m_slotFilled; }
    // A new pattern with what the archive form of this one keeps, owning the
    // given copy of the frame tree; the head and the slots become the nodes
    // that copyOf gives for them (the deep copy of trees uses it).
    CReqPattern* CopyOnto(CParseTree* frameCopy, const std::function<CParseTree*(const CParseTree*)>& copyOf) const;
    // A new pattern with what the archive form of this one keeps, sharing
    // this one's frame (what a copy of the frame tree would give: nothing
    // changes a frame once made).
    CReqPattern* CopySharingFrame() const;

private:
    bool FillSide(const std::vector<CParseTree*>& constituents, int position, int i, int step,
                  std::vector<int>& filledNow);
    static const std::vector<CParseTree*>& NoSlots();
    // Gives the pattern a copy of its frame of its own, the head node moved
    // to the copy's node.
    void UnshareFrame();

    bool m_bAdjunctSeen = false;
    int m_nScore = 0;
    std::vector<int> m_slotFilled;     // one flag per slot
    // The frame tree, its slots and head slot; null for none.
    std::shared_ptr<const CReqFrame> m_pFrame;
    // Whether no other pattern can share the frame (made for this one).
    bool m_bOwnFrame = true;
    int m_nLexemeId = 0;
    CParseTree* m_pHeadNode = nullptr;   // a node of the frame tree, or null
    int m_nEntryIndex = 0;
};

// The REQ-DATA property that holds the patterns of the clause's verb: down the
// PRED children and through REF targets of verb and clause nodes; null when
// there is none (also when the search comes back to a node it has seen).
CEngReqProperty* FindEngReqProperty(CParseTree* node);
// The verb of a clause: up the PRED chain of a verb, or down the PRED
// children of a clause to the first verb; the node itself when it has no
// current reading; null when there is none.
CParseTree* FindHeadVerb(CParseTree* node);
