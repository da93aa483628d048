// English-to-Polish pre-rules, word-sequence rules and post-rules.
#include "EngPolTransfer.h"

#include "ParseTree.h"

CParseTree* CEngPolTransfer::ApplyPreRules(CParseTree* root) { return root; }
CParseTree* CEngPolTransfer::ApplyNodePreRules(CParseTree* node) { return node; }
CParseTree* CEngPolTransfer::ApplyWordSequenceRules(CParseTree* tree) { return tree; }
CParseTree* CEngPolTransfer::ApplyPostRules(CParseTree* tree) { return tree; }
