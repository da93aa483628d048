// The compiled grammar a parser engine runs on, and its parse table file:
// features, actions, action conditions, decision list and rule lists.
#pragma once
#include "Action.h"
#include "CString.h"
#include "Feature.h"
#include "ParseDecision.h"
#include "WinTypes.h"

#include <vector>

class CArchive;
class CPostRule;

class CParseTable {
public:
    using RuleList = std::vector<CPostRule*>;

    CParseTable() = default;
    // Deletes every rule once (the rule store owns them; a rule found only in
    // another list is deleted too), every condition once, then the decision
    // list, the actions and the features.
    ~CParseTable();
    CParseTable(const CParseTable&) = delete;
    CParseTable& operator=(const CParseTable&) = delete;

    // Reads the table file. FALSE with the error text "Nie można otworzyć
    // pliku!" when the file cannot be opened (the table is then unchanged); a
    // damaged file raises the archive's exception.
    BOOL Load(const CString& path, CString& error);
    // Writes the table file in the same format (create, write, binary); FALSE
    // with the same error text when the file cannot be opened.
    BOOL Store(const CString& path, CString& error);

    // The seven parts in order: features, actions, counted (action,
    // condition) pairs, decision list, final rules, rule store, counted level
    // lists. Rules and actions shared between parts are stored once and
    // referred to afterwards, so loading gives back shared objects. On
    // loading, the first pair of an action wins; pairs without an action or
    // a condition are dropped; null rule references are dropped; a rule
    // found only in the final or level lists joins the rule store.
    void Serialize(CArchive& ar);

    CFeatureCont& GetFeatures() { return m_features; }
    CActionCont& GetActions() { return m_actions; }
    CActionConditionMap& GetConditions() { return m_conditions; }
    const CActionConditionMap& GetConditions() const { return m_conditions; }
    CParseDStructure& GetDecisions() { return m_decisions; }
    const CParseDStructure& GetDecisions() const { return m_decisions; }
    RuleList& GetFinalRules() { return m_finalRules; }
    RuleList& GetRuleStore() { return m_ruleStore; }
    std::vector<RuleList>& GetLevelRules() { return m_levelRules; }
    // The rules of a level; an empty list for a level the table has no list
    // for.
    const RuleList& GetLevel(int level) const {
        if (level < 0 || level >= static_cast<int>(m_levelRules.size())) return EmptyList();
        return m_levelRules[static_cast<size_t>(level)];
    }

    // Building: the condition (taken over) for an action of the container;
    // an action that already has one keeps it and the new one is deleted.
    void SetCondition(CAction* action, CStateCondition* condition);
    // Building: the rule (taken over) goes into the rule store; level 0 also
    // adds it to the final rules, a negative level to every level list and
    // level k > 0 to the lists k-1 to levelCount-1, the level rules being
    // given levelCount lists first when they have fewer.
    void AddRule(CPostRule* rule, int level, int levelCount);

    // Deletes every rule and condition and empties the lists; the features,
    // actions and decision list stay.
    void ClearRules();

private:
    static const RuleList& EmptyList();
    void ReadRuleList(CArchive& ar, RuleList& list);
    void ReadConditions(CArchive& ar, std::vector<CStateCondition*>& dropped);
    void WriteConditions(CArchive& ar) const;
    // Puts every rule of the other lists that the store lacks into it.
    void AdoptStrayRules();

    CFeatureCont m_features;
    CActionCont m_actions;
    CActionConditionMap m_conditions;
    CParseDStructure m_decisions;
    RuleList m_finalRules;
    std::vector<RuleList> m_levelRules;
    RuleList m_ruleStore;
};
