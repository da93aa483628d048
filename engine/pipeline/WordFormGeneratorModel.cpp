// The word-form generator seen through the tree toolkit's generator
// interface, whose token and contraction records are the toolkit's own.
#include "WordFormGeneratorBase.h"

#include "WordFormGenerator.h"

// Forwards to the owning generator and converts its records.
class WordFormGeneratorBase::ModelAdapter : public WordFormGenerator {
public:
    explicit ModelAdapter(WordFormGeneratorBase& owner) : m_owner(owner) {}

    int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextToken>& words) override
    {
        std::vector<CTextTokenEx> generated;
        m_owner.GenerateText(nodes, generated);
        for (const CTextToken& token : ToModelTokens(generated))
            words.push_back(token);
        return static_cast<int>(words.size());
    }

    CTextToken GenerateWordForm(CParseTree* node) override
    {
        const CTextTokenEx form = m_owner.GenerateWordForm(node);
        CTextToken token;
        token.text = form.text;
        token.secondText = form.secondText;
        token.type = form.type;
        return token;
    }

    // Copies the owner's contraction list into the toolkit's records.
    void Refresh()
    {
        m_contractions.clear();
        for (const WordFormContraction& c : m_owner.m_contractions)
            m_contractions.push_back(CContraction{c.contracted, c.first, c.second, c.alternative});
    }

private:
    WordFormGeneratorBase& m_owner;
};

WordFormGeneratorBase::WordFormGeneratorBase() = default;

WordFormGeneratorBase::~WordFormGeneratorBase() = default;

WordFormGenerator* WordFormGeneratorBase::GetModelGenerator()
{
    if (!m_modelAdapter)
        m_modelAdapter = std::make_unique<ModelAdapter>(*this);
    m_modelAdapter->Refresh();
    return m_modelAdapter.get();
}
