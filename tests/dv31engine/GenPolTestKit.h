// Helpers of the edition 3.1 Polish generator tests: the word module of the shared kit with the
// further idents and words the 3.1 rules use, and a fixture holding a 3.1 generator.
#pragma once
#include "fixtures/pipeline/PolGenLeafTestKit.h"

#include "gen/PolSyntGenerator31.h"

#include <vector>

namespace gen31_kit {

using namespace polword_kit;

// Lexemes named by the further idents.
inline constexpr int kMy = Pol(301), kOna = Pol(302), kJest = Pol(303), kOdkad = Pol(304), kOd = Pol(305),
                     kO = Pol(306), kWiele = Pol(307), kPoniedzialek = Pol(308), kPrzychodzic = Pol(309),
                     kChodzic = Pol(310), kPiecN = Pol(311), kTrzyN = Pol(312), kOne31 = Pol(313);

class Gen31Test : public PolWordTest {
protected:
    void SetUp() override {
        PolWordTest::SetUp();
        const std::pair<const char*, int> idents[] = {
            {"I-PPPRON-my", kMy},         {"I-PPPRON-ona", kOna},          {"I-PV-jest", kJest},
            {"I-PADVP-odkąd", kOdkad},    {"I-PPREP-od", kOd},             {"I-PPREP-o", kO},
            {"I-PNUMP-wiele", kWiele},    {"I-PN-poniedziałek", kPoniedzialek},
            {"I-PV-przychodzić", kPrzychodzic}, {"I-PV-chodzić", kChodzic}, {"I-PNUM-pięć", kPiecN}};
        for (const auto& [ident, id] : idents) polish->names[CP1250(ident)] = id;
        polish->tagger.words["w"] = {kW, ID_PREP};
        polish->tagger.words[CP1250("że")] = {kZe, Id("CONJ-POD")};
    }

    // The live children of a node, in order.
    static std::vector<CParseTree*> Live(CParseTree* node) {
        std::vector<CParseTree*> children;
        for (CParseTree* child : node->GetChildren())
            if (!ParseTreeTools::IsRemoved(child)) children.push_back(child);
        return children;
    }

    Edition31::CPolSyntGenerator generator;
};

} // namespace gen31_kit
