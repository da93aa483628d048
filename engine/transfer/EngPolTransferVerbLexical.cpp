// English-to-Polish verb rules run right before the verb-form stage.
#include "EngPolTransfer.h"

#include "ParseTree.h"

CParseTree* CEngPolTransfer::ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) {
    goOn = true;
    return vp;
}
