// The preposition a Polish verb needs before what English says as its direct
// object ("give up smoking": "zrezygnować z palenia"), as the dictionary's
// collocations give it ("sth - z czegoś").
#include "EngPolTransfer.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PT = ParseTreeTools;

struct ObjectPreposition {
    std::string preposition;  // CP1250
    int objectCase;
};

// The case a Polish preposition takes for a former direct object; the
// prepositions whose case the collocation does not settle are left out.
int CaseOfPreposition(const std::string& utf8) {
    if (utf8 == "z" || utf8 == "do" || utf8 == "od") return ID_F_GEN;
    return 0;
}

// Polish verb lexeme -> preposition, read once from the pair's collocations
// (English word, its preposition, Polish word, its preposition).
const std::map<int, ObjectPreposition>& VerbPrepositions() {
    static std::map<int, ObjectPreposition> table;
    static std::once_flag once;
    std::call_once(once, [] {
        std::ifstream in(std::string(GetDataDirectory().GetString()) + "/EngPol/Collocations.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
            if (f.size() < 4 || f[1] != "sth" || f[2].find(' ') != std::string::npos) continue;
            const int objectCase = CaseOfPreposition(f[3]);
            if (objectCase == 0) continue;
            const int lexeme = PT::LookupLexeme(platform::FromUtf8(f[2]).c_str(), ID_VERB, 0, 0, false);
            if (lexeme != 0 && lexeme != kCategoryError)
                table.emplace(lexeme, ObjectPreposition{platform::FromUtf8(f[3]), objectCase});
        }
    });
    return table;
}

void Walk(CParseTree* node, const std::map<int, ObjectPreposition>& table) {
    if (!node || node->IsLeaf()) return;
    for (size_t i = 0; i < node->GetChildren().size(); ++i)
        Walk(node->GetChildren()[i], table);
    if (!node->GetSyntForm() || node->GetCategory() != ID_VP) return;
    CParseTree* head = PT::FindHeadLeaf(node);
    CParseTree* object = PT::FindChild(node, ID_NP, ID_OBJ);
    if (!head || !object || !head->GetSyntForm() || !head->IsCategoryA(ID_VERB)) return;
    const auto found = table.find(head->GetLexemeId());
    // Only an object in the plain accusative (the case a phrase locks on its
    // object too); a case some rule chose stays.
    const int objectCase = object->GetMorphValueRaw(ID_CASE) & ~kLockMark;
    if (found == table.end() || (objectCase != 0 && objectCase != ID_F_ACC)) return;
    CParseTree* pp = CreateTreeNode(0, ID_PP, ID_MOD, nullptr);
    CParseTree* prep = CreateTreeNode(0, ID_PREP, ID_PRED, nullptr);
    PT::ReplaceLexeme(prep, false, found->second.preposition.c_str(), 0);
    if (prep->GetLexemeId() == 0) prep->SetText(found->second.preposition.c_str());
    node->InsertChild(pp, object->GetIndexInParent());
    pp->InsertChild(prep);
    PT::MoveSubtree(object, pp, -1);
    object->SetSyntRole(ID_MOD);
    PT::SetAttributeDown(object, ID_CASE, found->second.objectCase | kLockMark);
}

} // namespace

void CEngPolTransfer::ApplyObjectPrepositions(CParseTree* tree) {
    Walk(tree, VerbPrepositions());
}
