// CAbstractTagger: the defaults of the tagger interface.
#include "Tagger.h"

#include "ParseTree.h"

int CAbstractTagger::LexemeCategory(int lexemeId) {
    CParseTree node;
    AnalyseLexeme(lexemeId, &node);
    return node.GetCategory();
}
