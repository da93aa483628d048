// CReqPattern: one valency frame of an English verb, kept as a small frame
// tree whose constituents (slots) the parser fills from the sentence; and the
// tree searches that find the pattern holder and the verb of a clause.
#pragma once
#include "CObject.h"
#include "CString.h"

#include <functional>
#include <vector>

class CArchive;
class CParseTree;
class CEngReqProperty;

class CReqPattern : public CObject {
    DECLARE_SERIAL(CReqPattern)
public:
    // Empty pattern (used when reading): no slots, no frame tree.
    CReqPattern() = default;
    // Takes over the frame tree (detached from any parent) and builds the
    // slots around the first node whose current reading has the lexeme id.
    CReqPattern(int lexemeId, CParseTree* frameTree, int entryIndex);
    // Deletes the frame tree.
    ~CReqPattern() override;
    CReqPattern(const CReqPattern&) = delete;
    CReqPattern& operator=(const CReqPattern&) = delete;

    // Entry index, lexeme id, frame tree, head node, slots, slot flags,
    // score, adjunct flag (one byte), head slot. Reading checks that the
    // slots and the head node lie in the frame tree, that there is one flag
    // per slot and that the head slot indexes a slot.
    void Serialize(CArchive& ar) override;

    // Places the constituents left and right of position p (the verb's
    // constituent) into the free slots nearest the head, or skips them as
    // adjuncts; false (the flags of this call undone) when one fits neither.
    // A position outside the list gives false.
    bool MatchContext(int position, std::vector<CParseTree*> constituents);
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
    void GetSlots(std::vector<CParseTree*>& slots) const { slots = m_slots; }
    const std::vector<CParseTree*>& GetSlots() const { return m_slots; }
    // Index of the verb's slot; -1 when the pattern has no slots.
    int GetHeadSlot() const { return m_nHeadSlot; }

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
    CParseTree* GetFrameTree() const { return m_pFrameTree; }
    int GetLexemeId() const { return m_nLexemeId; }
    int GetEntryIndex() const { return m_nEntryIndex; }
    // One flag per slot.
    const std::vector<int>& GetSlotFlags() const { return m_slotFilled; }
    // A new pattern with what the archive form of this one keeps, owning the
    // given copy of the frame tree; the head and the slots become the nodes
    // that copyOf gives for them (the deep copy of trees uses it).
    CReqPattern* CopyOnto(CParseTree* frameCopy, const std::function<CParseTree*(const CParseTree*)>& copyOf) const;

private:
    bool FillSide(const std::vector<CParseTree*>& constituents, int position, int i, int step,
                  std::vector<int>& filledNow);

    bool m_bAdjunctSeen = false;
    std::vector<CParseTree*> m_slots;  // nodes of the frame tree, not owned
    int m_nHeadSlot = -1;
    int m_nScore = 0;
    std::vector<int> m_slotFilled;     // one flag per slot
    CParseTree* m_pFrameTree = nullptr;  // owned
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
