// The parse table: reading and writing its seven parts, rule and condition
// ownership, and the building operations of a grammar.
#include "ParseTable.h"

#include "CArchive.h"
#include "CException.h"
#include "CFile.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "PostRule.h"
#include "StateCondition.h"

#include <set>

namespace {

const char* OpenFailureText() { return CP1250("Nie można otworzyć pliku!"); }

// An archive's exception leaves the caller responsible for the conditions
// dropped while reading; they are deleted once the archive is done with them.
struct DroppedConditions {
    std::vector<CStateCondition*> conditions;
    ~DroppedConditions() {
        std::set<CStateCondition*> done;
        for (CStateCondition* c : conditions)
            if (done.insert(c).second)
                delete c;
    }
};

} // namespace

CParseTable::~CParseTable() { ClearRules(); }

void CParseTable::ClearRules() {
    // The lists share rule objects: each is deleted once.
    std::set<CPostRule*> rules(m_ruleStore.begin(), m_ruleStore.end());
    rules.insert(m_finalRules.begin(), m_finalRules.end());
    for (const RuleList& level : m_levelRules)
        rules.insert(level.begin(), level.end());
    rules.erase(nullptr);
    m_ruleStore.clear();
    m_finalRules.clear();
    m_levelRules.clear();
    for (CPostRule* rule : rules)
        delete rule;

    std::set<CStateCondition*> conditions;
    for (const auto& [action, condition] : m_conditions)
        if (condition)
            conditions.insert(condition);
    m_conditions.clear();
    for (CStateCondition* condition : conditions)
        delete condition;
}

const CParseTable::RuleList& CParseTable::EmptyList() {
    static const RuleList kEmpty;
    return kEmpty;
}

void CParseTable::SetCondition(CAction* action, CStateCondition* condition) {
    if (!action || !condition) {
        delete condition;
        return;
    }
    auto [it, inserted] = m_conditions.emplace(action, condition);
    if (!inserted && it->second != condition)
        delete condition;
}

void CParseTable::AddRule(CPostRule* rule, int level, int levelCount) {
    if (!rule)
        return;
    m_ruleStore.push_back(rule);
    if (level == 0) {
        m_finalRules.push_back(rule);
        return;
    }
    if (static_cast<int>(m_levelRules.size()) < levelCount)
        m_levelRules.resize(levelCount);
    const int first = level < 0 ? 0 : level - 1;
    for (int i = first; i < levelCount; ++i)
        m_levelRules[i].push_back(rule);
}

BOOL CParseTable::Load(const CString& path, CString& error) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        error = OpenFailureText();
        return FALSE;
    }
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    file.Close();
    return TRUE;
}

BOOL CParseTable::Store(const CString& path, CString& error) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        error = OpenFailureText();
        return FALSE;
    }
    CArchive ar(&file, CArchive::store, 4096);
    Serialize(ar);
    ar.Close();
    file.Close();
    return TRUE;
}

void CParseTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_features.Serialize(ar);
        m_actions.Serialize(ar);
        WriteConditions(ar);
        m_decisions.Serialize(ar);
        WriteObjectVector(ar, m_finalRules);
        WriteObjectVector(ar, m_ruleStore);
        ar << static_cast<int>(m_levelRules.size());
        for (const RuleList& level : m_levelRules)
            WriteObjectVector(ar, level);
        return;
    }
    // Whatever an earlier table held goes first.
    ClearRules();
    DroppedConditions dropped;
    m_features.Serialize(ar);
    m_actions.Serialize(ar);
    ReadConditions(ar, dropped.conditions);
    m_decisions.Serialize(ar);
    ReadRuleList(ar, m_finalRules);
    ReadRuleList(ar, m_ruleStore);
    // A level list is at least its count.
    const UINT levels = ar.ReadCount(4);
    m_levelRules.resize(levels);
    for (RuleList& level : m_levelRules)
        ReadRuleList(ar, level);
    AdoptStrayRules();
}

void CParseTable::ReadRuleList(CArchive& ar, RuleList& list) {
    const UINT count = ar.ReadCount(kMinObjectReferenceSize);
    list.clear();
    list.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        CPostRule* rule = nullptr;
        ar >> rule;
        // A null entry holds no rule to match; it is left out.
        if (rule)
            list.push_back(rule);
    }
}

void CParseTable::ReadConditions(CArchive& ar, std::vector<CStateCondition*>& dropped) {
    // A pair is at least two object references.
    const UINT count = ar.ReadCount(2 * kMinObjectReferenceSize);
    for (UINT i = 0; i < count; ++i) {
        // The key names an action the table holds already; a new one there
        // would belong to nothing.
        auto* action = static_cast<CAction*>(ar.ReadReference(RUNTIME_CLASS(CAction)));
        // The map owns its conditions: one held twice is damage.
        auto* condition = ar.ReadOwned<CStateCondition>();
        if (!condition)
            continue;
        if (!action || !m_conditions.emplace(action, condition).second)
            dropped.push_back(condition);
    }
}

void CParseTable::WriteConditions(CArchive& ar) const {
    // Container order keeps the file independent of where the actions live
    // in memory; a key the container does not hold comes after.
    ar << static_cast<int>(m_conditions.size());
    std::set<CAction*> written;
    for (CAction* action : const_cast<CActionCont&>(m_actions).GetActions()) {
        auto it = m_conditions.find(action);
        if (it == m_conditions.end() || !written.insert(action).second)
            continue;
        ar.WriteObject(it->first);
        ar.WriteObject(it->second);
    }
    for (const auto& [action, condition] : m_conditions) {
        if (written.count(action))
            continue;
        ar.WriteObject(action);
        ar.WriteObject(condition);
    }
}

void CParseTable::AdoptStrayRules() {
    std::set<CPostRule*> stored(m_ruleStore.begin(), m_ruleStore.end());
    auto adopt = [&](const RuleList& list) {
        for (CPostRule* rule : list)
            if (stored.insert(rule).second)
                m_ruleStore.push_back(rule);
    };
    adopt(m_finalRules);
    for (const RuleList& level : m_levelRules)
        adopt(level);
}
