// Parser-side bases that decision trees use: action, feature, attribute evaluator and tree learner.
#pragma once
#include "CObject.h"
#include "WinTypes.h"

#include <vector>

class CArchive;
class CParseState;
class CExampleSet;
class CLearningExample;

// An action of the parser: what a decision leaf answers. Leaves store it as
// an archive object reference and do not own it.
class CAction : public CObject {
    DECLARE_SERIAL(CAction)
public:
    CAction() = default;
    ~CAction() override = default;
    void Serialize(CArchive& ar) override;
};

// A feature of the parse state: what an inner tree node tests. Stored as an
// archive object reference, not owned by the tree.
class CFeature : public CObject {
    DECLARE_SERIAL(CFeature)
public:
    CFeature() = default;
    ~CFeature() override = default;
    void Serialize(CArchive& ar) override;
};

// Computes the value of a feature on a parse context; owned by the decision
// structure that holds it. The parser's learner derives from CDecisionLearner
// and the parser's classes from CAction and CFeature.
class CAttributeEvaluator {
public:
    // The feature's value on the context, an id.
    virtual int Evaluate(CParseState* context, CFeature* feature) = 0;
    virtual ~CAttributeEvaluator() = default;
};

// Chooses the features a learned tree splits on, and provides the
// information measures for that choice. Attributes are numbered: attribute i
// is position i of an example's value vector.
class CDecisionLearner {
public:
    // Example indexes grouped by outcome (or by value).
    using Groups = std::vector<std::vector<int>>;

    virtual ~CDecisionLearner() = default;

    // The feature of attribute index i.
    virtual CFeature* GetFeature(int attribute) = 0;
    // The attribute index of a feature, -1 when it is not one of the learner's.
    virtual int GetAttributeIndex(CFeature* feature) = 0;
    // (The parser's learner has further operations of its own, which the
    // decision structure never calls.)
    // Prepares the choice for the leaf at the end of path (the features
    // tested from the root down to it).
    virtual void PreparePath(const std::vector<CFeature*>& path) = 0;
    // The depth passed on when the children of a new inner node are grown.
    virtual int GetChildDepth() = 0;
    // The attribute to split the leaf's examples on at the given depth, or -1
    // when none can be chosen.
    virtual int ChooseAttribute(CExampleSet& examples, int depth) = 0;

    // Groups the listed examples by outcome: groups in order of first
    // appearance, indexes in list order.
    static void PartitionByOutcome(const CExampleSet& examples, const std::vector<int>& indexes, Groups& groups);
    // -sum over groups of (n_i / n) log2(n_i / n); empty groups add nothing,
    // and n <= 0 gives 0.
    static double GetEntropy(int n, const Groups& groups);
    // Information gain of splitting the examples by their value of the
    // attribute, divided by the entropy of that split; 0 when the split
    // entropy is 0 (one value for all examples, or no examples).
    static double GetGainRatio(const CExampleSet& examples, int attribute);
};
