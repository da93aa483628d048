// Reading the contraction list of a word-form generator through the lexical
// stage's contractions reader (its record shares a name with the tree
// toolkit's, so it stays in this file).
#include "WordFormGeneratorBase.h"

#include "LexicalStage.h"
#include "Path.h"

bool MorphWordFormGenerator::LoadContractions(const char* path)
{
    std::vector<CContraction> entries;
    const bool opened = ReadContractionFile(platform::NormalizeSlashes(CString(path != nullptr ? path : "")), entries);
    for (const CContraction& c : entries)
        m_contractions.push_back(WordFormContraction{c.key, c.first, c.second, c.alternative});
    return opened;
}
