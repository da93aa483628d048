// Tests of the English tree rules: both passes over small trees, with a
// stand-in parser that logs every reparse.
#include "EngTreeRuleSet.h"

#include "fixtures/parser/ParserTestKit.h"
#include "fixtures/parser/TreeRuleTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using tree_fixtures::TestTree;

class EngKit {
public:
    explicit EngKit(const std::string& notation) {
        // The idents have to be in the module before the tree is built, because the notation names
        // words by ident, such as @I-EDET0_no. That is why the tree is made in the body: a member
        // initialiser would run before this call.
        tree_rule_kit::AddEnglishIdents(source_.module());
        tree_ = std::make_unique<TestTree>(notation);
        // The parser borrows the tree and points back at the rule set, which itself holds the
        // parser. The kit owns all three, so these raw pointers hold for as long as it lives.
        parser.labels = tree_.get();
        parser.rules = &rules;
    }
    // A label keeps naming its node after Process, so a probe can inspect a word that the rules
    // have moved or reparsed.
    CParseTree* operator[](const std::string& label) const { return (*tree_)[label]; }
    // A second reading of the category (same lexeme) on the node.
    void Ambiguous(const std::string& label, int category) {
        CParseTree* node = (*tree_)[label];
        // This reading is added beside the one from the notation, so the count in Readings drops
        // back to 1 once a rule has settled the choice.
        parser_kit::AddReading(node, category, node->GetLexemeId());
    }
    // Runs the rule set over the tree; the shape of what it gives.
    std::string Process() {
        // A reparse gives a new root, so the returned node must become the tree's root before the
        // shape is read. From then on root() answers with it too.
        tree_->SetRoot(rules.Process(tree_->root()));
        return tree_->Shape();
    }
    std::string Log() const {
        std::string text;
        // The separator goes in only when text already holds an entry, so an empty log gives an
        // empty string, which the rows use for "no reparse".
        for (const std::string& entry : parser.log) text += (text.empty() ? "" : " | ") + entry;
        return text;
    }
    CParseTree* root() const { return tree_->root(); }

    tree_rule_kit::FakeParser parser;
    // Members are built in declaration order, so the rule set exists before source_ installs
    // English and before the idents are added. Its construction cannot rely on either.
    CEngTreeRuleSet rules{&parser};

private:
    tree_fixtures::ScopedEnglishSource source_;
    // Declared last and so destroyed first, while the English source is still installed.
    std::unique_ptr<TestTree> tree_;
};

// Category name and reading count of a word: "EXCLAM/1".
std::string Readings(CParseTree* node) {
    return std::string(GetCategoryName(node->GetCategory()).GetString()) + "/" +
           std::to_string(node->GetSyntForms().size());
}

std::string Role(CParseTree* node) { return GetCategoryName(node->GetSyntRole()).GetString(); }

// One case. In the notation a node is label:CATEGORY, followed where needed by /ROLE, @ident,
// [forms] with a semicolon between forms, and (children). A shape shows the labels in the same
// nesting; a plus sign with a category marks a node that the notation gave no label, so +SNT(no c
// n) is a new clause directly over three words.
struct Row {
    const char* name;
    const char* notation;
    std::function<void(EngKit&)> setup;
    const char* shape;
    const char* log;
    // This field and probed may be left out together; such a row is checked by shape and log
    // alone.
    std::function<std::string(EngKit&)> probe = nullptr;
    const char* probed = "";
};

void RunRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own kit, because Process changes the tree and the parser's log keeps
        // growing.
        EngKit kit(row.notation);
        // Calling an empty std::function throws, and rows with nothing to prepare pass nullptr.
        if (row.setup) row.setup(kit);
        EXPECT_EQ(kit.Process(), row.shape);
        EXPECT_EQ(kit.Log(), row.log);
        // The probe runs last, as it reads the nodes in the state Process left them.
        if (row.probe) EXPECT_EQ(row.probe(kit), row.probed);
    }
}

// The first four rows come in pairs that differ in one condition: without the second reading "no"
// stays, and with one more phrase z after "of" the noun reading stays. Where a reading is chosen,
// the phrases are dissolved and the words are parsed again, hence the log.
TEST(EngTreeRuleSet, FirstPass) {
    // The last two rows restructure in place, so their log is empty. In the conjunction row b
    // leaves the end of vp for the front of e, giving b f n, and then x itself moves to the end of
    // vp as its object.
    RunRows({
        {"no before a separating delimiter is the exclamation",
         "s:SNT(np:NP/MOD(no:DET0/PRED@I-EDET0_no) c:SEP-DELIM/MOD n:NOUN/MOD)",
         [](EngKit& k) { k.Ambiguous("no", ID_EXCLAM); }, "+SNT(no c n)", "1: no c n",
         [](EngKit& k) { return Readings(k["no"]); }, "EXCLAM/1"},
        {"an unambiguous no stays", "s:SNT(np:NP/MOD(no:DET0/PRED@I-EDET0_no) c:SEP-DELIM/MOD n:NOUN/MOD)", nullptr,
         "s(np(no) c n)", ""},
        {"of before the last phrase: its head is the adjective",
         "s:SNT(o:PREP/MOD@I-EPREP_of np:NP/MOD(w:NOUN/PRED))", [](EngKit& k) { k.Ambiguous("w", ID_ADJ); },
         "+SNT(o w)", "1: o w", [](EngKit& k) { return Readings(k["w"]); }, "ADJ/1"},
        {"of with two phrases after it is left alone",
         "s:SNT(o:PREP/MOD@I-EPREP_of np:NP/MOD(w:NOUN/PRED) z:NOUN/MOD)",
         [](EngKit& k) { k.Ambiguous("w", ID_ADJ); }, "s(o np(w) z)", ""},
        {"before at the end of the sentence is the adverb",
         "s:SNT(np:NP/MOD(b:PREP/PRED@I-EPREP_before) t:TER-DELIM/MOD)",
         [](EngKit& k) { k.Ambiguous("b", ID_ADV); }, "+SNT(b t)", "1: b t",
         [](EngKit& k) { return Readings(k["b"]); }, "ADV/1"},
        {"a conjunction moves into the next noun phrase, which becomes the object",
         "s:SNT(c:SNT/MOD(vp:VP/PRED(v:VERB/PRED a:ADJ0/MOD b:CONJ0/MOD)) "
         "x:NP/MOD(e:NP/PRED(f:ADJ0/MOD n:NOUN/PRED)))",
         nullptr, "s(c(vp(v a x(e(b f n)))))", "", [](EngKit& k) { return Role(k["x"]); }, "OBJ"},
        {"an adjective phrase and the next phrase join the verb phrase before them",
         "s:SNT(p:SNT/MOD(vp:VP/PRED(v:VERB/PRED)) a:ADJP/MOD(j:ADJ0/PRED) x:NP/MOD(n:NOUN/PRED))", nullptr,
         "s(p(vp(v a(j) x(n))))", ""},
    });
}

// These rules look at roles, lexemes and forms as well as position. The determiner d in the second
// row and the star on the form in the fourth are each enough to stop the rule shown in the row
// before.
TEST(EngTreeRuleSet, SecondPass) {
    // Some wrappers and words drop out of the result: in "no X" the phrase p vanishes and l and m
    // move up into o, and in "require X to" the modal m is gone while p sits in the new clause.
    // The modal row loses one of its two forms and is then parsed again from h and m.
    RunRows({
        {"kind as an object without determiner is the adjective",
         "s:SNT(vp:VP/PRED(v:VERB/PRED o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_kind)))",
         [](EngKit& k) { k.Ambiguous("k", ID_ADJ); }, "+SNT(v k)", "1: v k",
         [](EngKit& k) { return Readings(k["k"]); }, "ADJ/1"},
        {"kind with a determiner stays",
         "s:SNT(vp:VP/PRED(v:VERB/PRED o:NP/OBJ(d:DET/DETERM k:NOUN0/PRED@I-ENOUN0_kind)))",
         [](EngKit& k) { k.Ambiguous("k", ID_ADJ); }, "s(vp(v o(d k)))", ""},
        {"have been + base form becomes the participle",
         "s:SNT(vp:VP/PRED(h:AUX/MOD@I-EAUX_have b:AUX/MOD@I-EAUX_be v:VERB/PRED[VB-FORM=F-BASE-FORM]))", nullptr,
         "s(vp(h b v))", "", [](EngKit& k) { return tree_fixtures::Forms(k["v"]); }, "VB-FORM=F-PPART-FORM"},
        {"a locked base form stays",
         "s:SNT(vp:VP/PRED(h:AUX/MOD@I-EAUX_have b:AUX/MOD@I-EAUX_be v:VERB/PRED[VB-FORM=F-BASE-FORM*]))", nullptr,
         "s(vp(h b v))", "", [](EngKit& k) { return tree_fixtures::Forms(k["v"]); }, "VB-FORM=F-BASE-FORM*"},
        {"be not to: the negation moves up and negates the verb phrase",
         "s:SNT(vp:VP/PRED(v:AUX/PRED@I-EAUX_be[VB-FORM=F-BASE-FORM] "
         "c:SNT/PRED-COMP[MODE=F-INF](x:NEG-ADV/MOD t:VERB/PRED)))",
         nullptr, "s(vp(v x c(t)))", "", [](EngKit& k) { return tree_fixtures::Forms(k["vp"]); }, "NEG=F-NEG-Y"},
        {"a modal heading an infinitive clause loses its infinitive forms",
         "n:NP(h:NOUN/PRED c:SNT/MOD[VB-FORM=F-INF-FORM](m:MODAL/PRED[VB-FORM=F-INF-FORM;VB-FORM=F-BASE-FORM]))",
         nullptr, "+SNT(h m)", "1: h m", [](EngKit& k) { return tree_fixtures::Forms(k["m"]); },
         "VB-FORM=F-BASE-FORM"},
        {"no X as an object: no becomes the determiner",
         "o:NP/OBJ(p:NP/PRED(l:DET0/PRED@I-EDET0_no) m:NP/MOD(mn:NOUN/PRED))", nullptr, "o(l m(mn))", "",
         [](EngKit& k) { return Role(k["l"]) + " " + Role(k["m"]); }, "DETERM PRED"},
        {"require X to: X is the object, the infinitive a new clause",
         "vp:VP(r:VERB/PRED@I-EVERB_require c:SNT/MOD(j:NP/SUBJ(jn:NOUN/PRED) m:MODAL/MOD@I-EMODAL_to "
         "p:VP/PRED(pv:VERB/PRED)))",
         nullptr, "vp(r j(jn) +SNT(p(pv)))", "", [](EngKit& k) { return Role(k["j"]); }, "OBJ"},
        {"see with a subject and no object: an imperative with the next phrase as object",
         "s:SNT(sb:NP/SUBJ(sn:PRON/PRED) vp:VP/PRED(v:VERB/PRED@I-EVERB_see) x:NP/MOD(xn:NOUN/PRED))", nullptr,
         "s(sb(sn) vp(v x(xn)))", "",
         [](EngKit& k) { return Role(k["x"]) + " " + tree_fixtures::Forms(k["v"]); },
         "OBJ VB-FORM=F-IMP-FORM,MODE=F-IMP"},
    });
}

TEST(EngTreeRuleSet, SecondPassRestructures) {
    // In the first row s3 disappears and v is wrapped in a copy of itself, which takes x as its
    // first child. A copy shows the label of its original, so v and by each appear twice in the
    // shape.
    RunRows({
        {"not ... by: by becomes a prepositional phrase over a trace of the complement",
         "n:SNT(s1:SNT/PRED(c1:NP/COMPL(cn:NOUN/PRED) s2:SNT/PRED(vb:VERB/COMPL s3:SNT/PRED("
         "x:ADV/COMPL@I-ENEG-ADV_not s4:SNT/PRED(v:VP/PRED(vv:VERB/PRED by:ADV0/MOD@I-EADV0_by))))))",
         nullptr, "n(s1(c1(cn) s2(vb s4(v(x v(vv by(by c1)))))))", "",
         [](EngKit& k) {
             // The label still finds the outer node, which has turned from an adverb into the
             // phrase; the word is now its first child and the trace its second.
             CParseTree* by = k["by"];
             CParseTree* word = by->GetChildren()[0];
             CParseTree* trace = by->GetChildren()[1];
             // The parts are joined into one string so that a failure shows which of them is
             // wrong. The lexeme is compared as well as the category, because the word must change
             // from I-EADV0_by to I-EPREP_by.
             return Readings(by) + " " + Readings(word) + " " + Role(word) + " " + Role(trace) +
                    (word->GetLexemeId() == GetCategoryId("I-EPREP_by") ? " by" : " ?") +
                    (trace->GetRefTarget() == k["c1"] ? " ref" : " -");
         },
         "PP/1 PREP/1 PRED MOD by ref"},
        {"an indirect object holding a clause: its head becomes the subject",
         "vp:VP(i:NP/IOBJ(p:NP/PRED(pn:NOUN/PRED) c:SNT/MOD(v:VP/PRED(vv:VERB/PRED))) a:ADV0/MOD)", nullptr,
         "vp(a c(p(pn) v(vv)))", "", [](EngKit& k) { return Role(k["p"]); }, "SUBJ"},
        {"a noun phrase after a clause ending in its verb is that verb's object",
         "n:SNT(c:SNT/MOD(vp:VP/PRED(v:VERB/PRED)) r:NOUN/MOD! m:NP/MOD(mn:NOUN/PRED))", nullptr,
         "n(c(vp(v m(mn))))", "", [](EngKit& k) { return Role(k["m"]); }, "OBJ"},
        {"coordinated verb phrases gather under a copy of the first",
         "n:SNT(s:SNT/PRED(sb:NP/SUBJ(sn:PRON/PRED) v1:VP/PRED(v2:VP/PRED(vv:VERB/PRED))) c:CONJ/CONJUNCT "
         "t:SNT/COMPL(v3:VP/PRED(v3v:VERB/PRED)))",
         nullptr, "n(s(sb(sn) v1(v1(v2(vv)) c v3(v3v))))", "", [](EngKit& k) { return Role(k["v3"]); }, "COMPL"},
        {"because does not coordinate",
         "n:SNT(s:SNT/PRED(sb:NP/SUBJ(sn:PRON/PRED) v1:VP/PRED(v2:VP/PRED(vv:VERB/PRED))) "
         "c:CONJ/CONJUNCT@I-ECONJ0_because t:SNT/COMPL(v3:VP/PRED(v3v:VERB/PRED)))",
         nullptr, "n(s(sb(sn) v1(v2(vv))) c t(v3(v3v)))", ""},
    });
}

TEST(EngTreeRuleSet, ThereAfterAnOpeningVerb) {
    // The word t is an adverb in the notation and is reparsed as a pronoun only if it has that
    // reading too; the noun reading in the last row is not enough. The opening verb may stand
    // beside vp, like m, or head the phrase around it, like h.
    RunRows({
        {"after a modal", "s:SNT(m:MODAL/MOD vp:VP/PRED(v:VERB/PRED t:ADV/MOD@I-EADV0_there))",
         [](EngKit& k) { k.Ambiguous("t", ID_PRON); }, "+SNT(m v t)", "1: m v t",
         [](EngKit& k) { return Readings(k["t"]); }, "PRON/1"},
        {"after an auxiliary heading a verb phrase",
         "s:SNT(p:VP/PRED(h:AUX/MOD vp:VP/PRED(v:VERB/PRED t:ADV/MOD@I-EADV0_there)))",
         [](EngKit& k) { k.Ambiguous("t", ID_PRON); }, "+SNT(h v t)", "1: h v t"},
        {"without a pronoun reading nothing happens",
         "s:SNT(m:MODAL/MOD vp:VP/PRED(v:VERB/PRED t:ADV/MOD@I-EADV0_there))",
         [](EngKit& k) { k.Ambiguous("t", ID_NOUN); }, "s(m vp(v t))", ""},
    });
}

TEST(EngTreeRuleSet, SecondPassReparsesWithoutAWord) {
    // In both rows the log has one word fewer than the tree. The modifier m is left out of the
    // reparse and then returns right after b, whereas "not" does not return: it survives as a form
    // on the new root, which is why that probe asks for root() and not for a label.
    RunRows({
        {"be you: the modifier is put back after the reparse",
         "s:SNT(vp:VP/PRED(b:VERB/PRED@I-EVERB_be o:NP/OBJ(y:PRON/PRED@I-EPRON_you) m:ADV/MOD))", nullptr,
         "+SNT(b m y)", "1: b y"},
        {"have you not: without nested clauses the negation becomes NEG",
         "s:SNT(w:VP/PRED(o:VP/PRED(i:VP/PRED(h:VERB/PRED@I-EVERB_have)) ob:NP/OBJ(y:PRON/PRED@I-EPRON_you) "
         "t:ADV/MOD@I-EADV_not))",
         nullptr, "+SNT(h y)", "1: h y", [](EngKit& k) { return tree_fixtures::Forms(k.root()); }, "NEG=F-NEG-Y"},
    });
}

TEST(EngTreeRuleSet, SecondPassOrder) {
    // In the first row "all" leaves the clause m for w, and w and p change roles. In the second
    // row x follows "have been", which would make it a participle, but the reparse for "kind"
    // comes first, so x keeps its base form.
    RunRows({
        {"a restructuring rule lets a later rule see its result",
         "n:NP(p:NP/PRED(b:NOUN0/PRED@I-ENOUN0_bit i:IN-ART/DETERM) w:NP/MOD@I-EPRON0_who(wl:PRON0/PRED) "
         "a:ADJP/MOD(j:ADJ/PRED) m:SNT/MOD(s:SNT/PRED(vp:VP/PRED(v:VERB/PRED) "
         "js:NP/SUBJ(al:DET0/PRED@I-EDET0_all))))",
         nullptr, "n(p(b i) w(wl al) a(j) m(s(vp(v))))", "",
         [](EngKit& k) { return Role(k["p"]) + " " + Role(k["w"]) + " " + Role(k["al"]); }, "MOD SUBJ MOD"},
        {"a reparse ends the pass before the rules below run",
         "s:SNT(vp:VP/PRED(v:VERB/PRED o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_kind) "
         "g:VP/MOD(h:AUX/MOD@I-EAUX_have b:AUX/MOD@I-EAUX_be x:VERB/PRED[VB-FORM=F-BASE-FORM])))",
         [](EngKit& k) { k.Ambiguous("k", ID_ADJ); }, "+SNT(v k h b x)", "1: v k h b x",
         [](EngKit& k) { return tree_fixtures::Forms(k["x"]); }, "VB-FORM=F-BASE-FORM"},
    });
}

// The kit cannot be used here: it adds the idents and builds the tree in one constructor, leaving
// no moment to renumber between them.
TEST(EngTreeRuleSet, RuleWordsFollowTheIdentsOfTheInstalledPair) {
    // The same tree under two installations that number the idents the
    // other way round: the words a rule needs are found under the new numbers.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        tree_fixtures::ScopedEnglishSource source;
        tree_rule_kit::AddEnglishIdents(source.module());
        if (reversed) {
            std::map<std::string, int>& idents = source.module().idents;
            // Zero means that no number has been seen yet, so the idents must have positive
            // numbers.
            int low = 0, high = 0;
            for (const auto& [ident, number] : idents) {
                low = low ? std::min(low, number) : number;
                high = std::max(high, number);
            }
            // This mirrors the numbers within their own range: 5, 6 and 9 would become 9, 8 and 5.
            // They stay distinct, and only an ident exactly in the middle keeps its number, so
            // numbers remembered from the first round would no longer fit.
            for (auto& [ident, number] : idents) number = low + high - number;
        }
        // Built after the renumbering, so that the ident in the notation stands for its new
        // number.
        TestTree tree("s:SNT(vp:VP/PRED(v:VERB/PRED o:NP/OBJ(k:NOUN0/PRED@I-ENOUN0_kind)))");
        parser_kit::AddReading(tree["k"], ID_ADJ, tree["k"]->GetLexemeId());
        tree_rule_kit::FakeParser parser;
        CEngTreeRuleSet rules{&parser};
        parser.labels = &tree;
        parser.rules = &rules;
        tree.SetRoot(rules.Process(tree.root()));
        // The reparse happens only if the rule recognises "kind", so the new root shows that the
        // word was found under either numbering.
        EXPECT_EQ(tree.Shape(), "+SNT(v k)");
    }
}

TEST(EngTreeRuleSet, MissingNodesDoNothing) {
    // Each notation stops short of the children that the rules go on to look at, down to a clause
    // with no children.
    for (const char* notation : {"s:SNT", "n:NP", "vp:VP(v:VERB/PRED)", "o:NP/OBJ(p:NP/PRED)"}) {
        SCOPED_TRACE(notation);
        EngKit kit(notation);
        CParseTree* root = kit.root();
        // The passes report "nothing to do" differently: the first returns the root it was given,
        // the second returns null. A caller must not take the null for an empty tree.
        EXPECT_EQ(kit.rules.Pass1(root), root);
        EXPECT_EQ(kit.rules.Pass2(root), nullptr);
        EXPECT_TRUE(kit.parser.log.empty());
    }
    // This kit only supplies a wired rule set; its tree is not used.
    EngKit kit("s:SNT");
    EXPECT_EQ(kit.rules.Pass1(nullptr), nullptr);
    EXPECT_EQ(kit.rules.Pass2(nullptr), nullptr);
}

}  // namespace
