// The edition 3.1 parse entry points of English and Polish.
#include "Parser31.h"

#include "CategoryIds.h"
#include "CategoryTable31.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

namespace Edition31 {

namespace {

// Parses English and Polish sentences with the shared engine, after installing the feature
// strategy of the language in question. Polish adds a step on each side: before the parse, words
// whose first reading is the lexeme of "I-PV-będę" get the future tense, and afterwards
// ApplyCaseAgreement walks the tree and deletes forms that do not fit. Both pruning methods go
// through PruneForms, which does not delete a reading's last form.
constexpr int kSnt = 62, kVp = 15, kOdsNoun = 23;
constexpr int kPred = 84, kObj = 86, kIobj = 87, kSubj = 88;
constexpr int kTense = 108, kNeg = 111, kNumber = 114, kCase = 116;
constexpr int kFuture = 143, kNegYes = 157, kNom = 187, kGen = 188;

// Walks the node and its PRED chain, deleting forms for which `drop` holds
// while more than one form is left.
template <typename Drop>
void PruneForms(CParseTree* node, int key, int value, Drop drop) {
    // A null node ends the loop at once, so callers may pass the result of FindChildByRole
    // untested.
    for (int depth = 0; node && depth < 10000; ++depth) {
        if (CSyntForm* reading = node->GetSyntForm()) {
            std::vector<CMorphForm*>& forms = reading->GetMorphForms();
            // After an erase i stays put, as the next form has moved into its place.
            for (size_t i = 0; i < forms.size();) {
                CMorphForm* form = forms[i];
                if (!form || !drop(form->GetValue(key), value)) {
                    ++i;
                    continue;
                }
                // The last form stays even if it matches: keeping 187 among forms with 188 and 190
                // deletes the first and leaves 190.
                if (forms.size() == 1) break;
                forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
                delete form;
            }
        }
        node = node->FindChildByRole(kPred);
    }
}

}  // namespace

// When the id is neither the source nor the target, the strategy in force stays.
void InstallStrategyOf(int languageId) {
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = nullptr;
    if (direction->source == languageId) module = GetSourceLanguageModule();
    else if (direction->target == languageId) module = GetTargetLanguageModule();
    if (module) SetFeatureStrategy(module->GetStrategy());
}

int CEngParser::Parse(const std::vector<CParseTree*>& words, CParseTree*& tree, int) {
    InstallStrategyOf(kEnglishLanguageId);
    return CParserEngine::Parse(words, tree, 0);
}

int CPolParser::Parse(const std::vector<CParseTree*>& words, CParseTree*& tree, int) {
    InstallStrategyOf(kPolishLanguageId);
    const int future = GetCategoryId(CP1250("I-PV-będę"));
    for (CParseTree* word : words) {
        if (!word || word->GetSyntFormsConst().empty()) continue;
        CSyntForm* first = word->GetSyntForms().front();
        // Only the first reading is compared, and an id of 1 marks no word.
        if (!first || future == 1 || first->GetLexemeId() != future) continue;
        for (CMorphForm* form : first->GetMorphForms())
            if (form) form->SetValue(kTense, kFuture);
    }
    const int result = CParserEngine::Parse(words, tree, 0);
    ApplyCaseAgreement(tree);
    return result;
}

void CPolParser::KeepFormsWithValue(CParseTree* node, int key, int value) {
    PruneForms(node, key, value, [](int stored, int wanted) { return stored != wanted; });
}

void CPolParser::RemoveFormsWithValue(CParseTree* node, int key, int value) {
    PruneForms(node, key, value, [](int stored, int wanted) { return stored == wanted; });
}

void CPolParser::ApplyCaseAgreement(CParseTree* node) {
    if (!node) return;
    const int category = node->GetCategory();
    if (category == kSnt) {
        CParseTree* subject = node->FindChildByRole(kSubj);
        CParseTree* predicate = node->FindChildByRole(kPred);
        if (subject && predicate) {
            KeepFormsWithValue(subject, kCase, kNom);
            KeepFormsWithValue(subject, kNumber, node->GetMorphValue(kNumber));
        }
    }
    if (category == kVp) {
        CParseTree* head = node->FollowRoleChain(kPred);
        CParseTree* object = node->FindChildByRole(kObj);
        CParseTree* indirect = node->FindChildByRole(kIobj);
        // Genitives survive under negation or a kOdsNoun head; a missing head counts as not being
        // one.
        if ((!head || head->GetCategory() != kOdsNoun) && node->GetMorphValue(kNeg) != kNegYes) {
            RemoveFormsWithValue(object, kCase, kGen);
            RemoveFormsWithValue(indirect, kCase, kGen);
        }
        // The order counts: without negation, an object with forms NOM and GEN loses GEN above and
        // then keeps NOM as its last form.
        RemoveFormsWithValue(object, kCase, kNom);
        RemoveFormsWithValue(indirect, kCase, kNom);
    }
    // Children come after their parent, so they are visited with the parent's pruning already
    // done.
    for (CParseTree* child : node->GetChildren()) ApplyCaseAgreement(child);
}

}  // namespace Edition31
