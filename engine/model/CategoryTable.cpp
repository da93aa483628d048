// The built-in category table and the id-space operations: look-up by name
// (with its cache) and by id, kinds, is-a, branches and language codes.
#include "CategoryTable.h"

#include "CategoryIds.h"
#include "ConstantText.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"

#include <algorithm>
#include <utility>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstring>

// The built-in rows in id order. Constant data: no initialiser runs, so the
// table and the store below are ready before any static initialiser.
extern constexpr CCategoryEntry g_categoryTable[kBuiltInEntryCount] = {
    {0, "UNAVAIL", CK_GENERAL, 0},
    {1, "ERROR", CK_GENERAL, 0},
    {2, "CONCEPT", CK_GENERAL, 0},
    {3, "M-BOOLEAN", CK_GENERAL, 2},
    {4, "M-TRUE", CK_GENERAL, 3},
    {5, "M-FALSE", CK_GENERAL, 3},
    {6, "ELSE", CK_GENERAL, 2},
    {7, "SYNT-ELEM", CK_CATEGORY, 2},
    {8, "DELIM", CK_CATEGORY, 7},
    {9, "BAL-DELIM", CK_CATEGORY, 8},
    {10, "SEP-DELIM", CK_CATEGORY, 8},
    {11, "TER-DELIM", CK_CATEGORY, 8},
    {12, "VERB", CK_CATEGORY, 7},
    {13, "AUX", CK_CATEGORY, 12},
    {14, "MODAL", CK_CATEGORY, 13},
    {15, "VP", CK_CATEGORY, 12},
    {16, "TVP", CK_CATEGORY, 12},
    {17, "SEMI-MODAL", CK_CATEGORY, 13},
    {18, "NOUN", CK_CATEGORY, 7},
    {19, "NOUN1", CK_CATEGORY, 18},
    {20, "NP", CK_CATEGORY, 18},
    {21, "NOUN0", CK_CATEGORY, 19},
    {22, "PN", CK_CATEGORY, 19},
    {23, "ODS-NOUN", CK_CATEGORY, 19},
    {24, "PRON", CK_CATEGORY, 19},
    {25, "PRON0", CK_CATEGORY, 24},
    {26, "PER-PRON", CK_CATEGORY, 24},
    {27, "REFL-PRON", CK_CATEGORY, 24},
    {28, "ADJ", CK_CATEGORY, 7},
    {29, "ADJ1", CK_CATEGORY, 28},
    {30, "ADJP", CK_CATEGORY, 28},
    {31, "ADJ0", CK_CATEGORY, 29},
    {32, "IMS-ADJ", CK_CATEGORY, 29},
    {33, "IMSC-ADJ", CK_CATEGORY, 32},
    {34, "IMSB-ADJ", CK_CATEGORY, 32},
    {35, "ADV", CK_CATEGORY, 7},
    {36, "ADV1", CK_CATEGORY, 35},
    {37, "AP", CK_CATEGORY, 35},
    {38, "ADV0", CK_CATEGORY, 36},
    {39, "NEG-ADV", CK_CATEGORY, 36},
    {40, "IMS-ADV", CK_CATEGORY, 36},
    {41, "IMSU-ADV", CK_CATEGORY, 40},
    {42, "IMSW-ADV", CK_CATEGORY, 40},
    {43, "DET", CK_CATEGORY, 7},
    {44, "DET1", CK_CATEGORY, 43},
    {45, "DP", CK_CATEGORY, 43},
    {46, "DET0", CK_CATEGORY, 44},
    {47, "REL-PRON", CK_CATEGORY, 44},
    {48, "ART", CK_CATEGORY, 44},
    {49, "DEF-ART", CK_CATEGORY, 48},
    {50, "IN-ART", CK_CATEGORY, 48},
    {51, "NUM", CK_CATEGORY, 44},
    {52, "CARD-NUM", CK_CATEGORY, 51},
    {53, "ORD-NUM", CK_CATEGORY, 51},
    {54, "CONJ", CK_CATEGORY, 7},
    {55, "CONJ0", CK_CATEGORY, 54},
    {56, "CND-CONJ", CK_CATEGORY, 54},
    {57, "PART", CK_CATEGORY, 7},
    {58, "PREP", CK_CATEGORY, 7},
    {59, "EXCLAM", CK_CATEGORY, 7},
    {60, "CONTRACTION", CK_CATEGORY, 7},
    {61, "PP", CK_CATEGORY, 7},
    {62, "SNT", CK_CATEGORY, 7},
    {63, "NOT_WORD", CK_CATEGORY, 7},
    {64, "LEXICAL", CK_CATEGORY, 7},
    {65, "X", CK_CATEGORY, 7},
    {66, "C-DELIM-ROOT", CK_LEXEME, 2},
    {67, "PERIOD", CK_LEXEME, 66},
    {68, "COMMA", CK_LEXEME, 66},
    {69, "ELLIPSIS", CK_LEXEME, 66},
    {70, "EXCLAMATION", CK_LEXEME, 66},
    {71, "QUESTION", CK_LEXEME, 66},
    {72, "SEMICOLON", CK_LEXEME, 66},
    {73, "COLON", CK_LEXEME, 66},
    {74, "DASH", CK_LEXEME, 66},
    {75, "QUOTE", CK_LEXEME, 66},
    {76, "INV-COMMA", CK_LEXEME, 66},
    {77, "LEFT-PARAN", CK_LEXEME, 66},
    {78, "RIGHT-PARAN", CK_LEXEME, 66},
    {79, "LEFT-BRACKET", CK_LEXEME, 66},
    {80, "RIGHT-BRACKET", CK_LEXEME, 66},
    {81, "S-ROLE", CK_ROLE, 2},
    {82, "SYNT-ROLE", CK_ROLE, 81},
    {83, "SEM-ROLE", CK_ROLE, 81},
    {84, "PRED", CK_ROLE, 82},
    {85, "MOD", CK_ROLE, 82},
    {86, "OBJ", CK_ROLE, 82},
    {87, "IOBJ", CK_ROLE, 82},
    {88, "SUBJ", CK_ROLE, 82},
    {89, "COMPL", CK_ROLE, 82},
    {90, "INF-COMP", CK_ROLE, 89},
    {91, "ADJ-COMP", CK_ROLE, 89},
    {92, "PRED-COMP", CK_ROLE, 89},
    {93, "CONJUNCT", CK_ROLE, 82},
    {94, "DETERM", CK_ROLE, 82},
    {95, "DUMMY", CK_ROLE, 82},
    {96, "NA", CK_ROLE, 82},
    {97, "EXP", CK_ROLE, 82},
    {98, "AGENT", CK_ROLE, 83},
    {99, "AT-TIME", CK_ROLE, 83},
    {100, "FROM-QUANT", CK_ROLE, 83},
    {101, "PATIEN", CK_ROLE, 83},
    {102, "THEME", CK_ROLE, 83},
    {103, "CO-THEME", CK_ROLE, 83},
    {104, "TIME", CK_ROLE, 83},
    {105, "TO-LOCATION", CK_ROLE, 83},
    {106, "TO-QUANT", CK_ROLE, 83},
    {107, "SAME", CK_ROLE, 0},
    {108, "TENSE", CK_MORPH_ATTRIBUTE, 0},
    {109, "VB-FORM", CK_MORPH_ATTRIBUTE, 0},
    {110, "BASE-FRM", CK_MORPH_ATTRIBUTE, 0},
    {111, "NEG", CK_MORPH_ATTRIBUTE, 0},
    {112, "MODE", CK_MORPH_ATTRIBUTE, 0},
    {113, "CMP", CK_MORPH_ATTRIBUTE, 0},
    {114, "NUMBER", CK_MORPH_ATTRIBUTE, 0},
    {115, "PERSON", CK_MORPH_ATTRIBUTE, 0},
    {116, "CASE", CK_MORPH_ATTRIBUTE, 0},
    {117, "ASPECT", CK_MORPH_ATTRIBUTE, 0},
    {118, "WH", CK_MORPH_ATTRIBUTE, 0},
    {119, "REFL", CK_MORPH_ATTRIBUTE, 0},
    {120, "GENDER", CK_MORPH_ATTRIBUTE, 0},
    {121, "CONJT", CK_MORPH_ATTRIBUTE, 0},
    {122, "GRADE", CK_MORPH_ATTRIBUTE, 0},
    {123, "COUNT", CK_MORPH_ATTRIBUTE, 0},
    {124, "DET-CHAR", CK_MORPH_ATTRIBUTE, 0},
    {125, "DEFINITE", CK_MORPH_ATTRIBUTE, 0},
    {126, "QUAN", CK_MORPH_ATTRIBUTE, 0},
    {127, "CARD", CK_MORPH_ATTRIBUTE, 0},
    {128, "GENITIVE", CK_MORPH_ATTRIBUTE, 0},
    {129, "DECREAS", CK_MORPH_ATTRIBUTE, 0},
    {130, "CONST", CK_MORPH_ATTRIBUTE, 0},
    {131, "COMPLEMENT", CK_MORPH_ATTRIBUTE, 0},
    {132, "CONDIT", CK_MORPH_ATTRIBUTE, 0},
    {133, "IRREALIS", CK_MORPH_ATTRIBUTE, 0},
    {134, "PERFECT", CK_MORPH_ATTRIBUTE, 0},
    {135, "PASSIVE", CK_MORPH_ATTRIBUTE, 0},
    {136, "INV", CK_MORPH_ATTRIBUTE, 0},
    {137, "POSSIBLE-NUMB", CK_MORPH_ATTRIBUTE, 0},
    {138, "GRAD-TYPE", CK_MORPH_ATTRIBUTE, 0},
    {139, "F-MORPH", CK_MORPH_VALUE, 2},
    {140, "F-TENSE", CK_MORPH_VALUE, 139},
    {141, "F-PRESENT", CK_MORPH_VALUE, 140},
    {142, "F-PAST", CK_MORPH_VALUE, 140},
    {143, "F-FUTURE", CK_MORPH_VALUE, 140},
    {144, "F-VB-FORM", CK_MORPH_VALUE, 139},
    {145, "F-BASE-FORM", CK_MORPH_VALUE, 144},
    {146, "F-INF-FORM", CK_MORPH_VALUE, 144},
    {147, "F-IMP-FORM", CK_MORPH_VALUE, 144},
    {148, "F-NNP-FORM", CK_MORPH_VALUE, 144},
    {149, "F-PPART-FORM", CK_MORPH_VALUE, 144},
    {150, "F-BASE-FRM", CK_MORPH_VALUE, 139},
    {151, "F-BASE-FRM-Y", CK_MORPH_VALUE, 150},
    {152, "F-BASE-FRM-N", CK_MORPH_VALUE, 150},
    {153, "F-REFL", CK_MORPH_VALUE, 139},
    {154, "F-REFL-Y", CK_MORPH_VALUE, 153},
    {155, "F-REFL-N", CK_MORPH_VALUE, 153},
    {156, "F-NEG", CK_MORPH_VALUE, 139},
    {157, "F-NEG-Y", CK_MORPH_VALUE, 156},
    {158, "F-NEG-N", CK_MORPH_VALUE, 156},
    {159, "F-MODE", CK_MORPH_VALUE, 139},
    {160, "F-BASE-MD", CK_MORPH_VALUE, 159},
    {161, "F-GER", CK_MORPH_VALUE, 159},
    {162, "F-IND", CK_MORPH_VALUE, 159},
    {163, "F-INDQ", CK_MORPH_VALUE, 159},
    {164, "F-INF", CK_MORPH_VALUE, 159},
    {165, "F-IMP", CK_MORPH_VALUE, 159},
    {166, "F-PPART", CK_MORPH_VALUE, 159},
    {167, "F-PREP", CK_MORPH_VALUE, 159},
    {168, "F-SBJUNT", CK_MORPH_VALUE, 159},
    {169, "F-BARE-INF", CK_MORPH_VALUE, 159},
    {170, "F-CMP", CK_MORPH_VALUE, 139},
    {171, "F-THAT-CMP", CK_MORPH_VALUE, 170},
    {172, "F-WHETHER-CMP", CK_MORPH_VALUE, 170},
    {173, "F-IF-CMP", CK_MORPH_VALUE, 170},
    {174, "F-FOR-CMP", CK_MORPH_VALUE, 170},
    {175, "F-REL-CMP", CK_MORPH_VALUE, 170},
    {176, "F-INF-NIL-CMP", CK_MORPH_VALUE, 170},
    {177, "F-IND-NIL-CMP", CK_MORPH_VALUE, 170},
    {178, "F-NIL-CMP", CK_MORPH_VALUE, 170},
    {179, "F-NUMBER", CK_MORPH_VALUE, 139},
    {180, "F-SING", CK_MORPH_VALUE, 179},
    {181, "F-PLURAL", CK_MORPH_VALUE, 179},
    {182, "F-PERSON", CK_MORPH_VALUE, 139},
    {183, "F-FIRST-P", CK_MORPH_VALUE, 182},
    {184, "F-SECOND-P", CK_MORPH_VALUE, 182},
    {185, "F-THIRD-P", CK_MORPH_VALUE, 182},
    {186, "F-CASE", CK_MORPH_VALUE, 139},
    {187, "F-NOM", CK_MORPH_VALUE, 186},
    {188, "F-GEN", CK_MORPH_VALUE, 186},
    {189, "F-ACC", CK_MORPH_VALUE, 186},
    {190, "F-DAT", CK_MORPH_VALUE, 186},
    {191, "F-INSTR", CK_MORPH_VALUE, 186},
    {192, "F-LOC", CK_MORPH_VALUE, 186},
    {193, "F-VOC", CK_MORPH_VALUE, 186},
    {194, "F-NONE", CK_MORPH_VALUE, 186},
    {195, "F-WH", CK_MORPH_VALUE, 139},
    {196, "F-WH-Y", CK_MORPH_VALUE, 195},
    {197, "F-WH-N", CK_MORPH_VALUE, 195},
    {198, "F-GENDER", CK_MORPH_VALUE, 139},
    {199, "F-MASC", CK_MORPH_VALUE, 198},
    {200, "F-FEM", CK_MORPH_VALUE, 198},
    {201, "F-NEUT", CK_MORPH_VALUE, 198},
    {202, "F-CONJT", CK_MORPH_VALUE, 139},
    {203, "F-BUT", CK_MORPH_VALUE, 202},
    {204, "F-AND", CK_MORPH_VALUE, 202},
    {205, "F-OR", CK_MORPH_VALUE, 202},
    {206, "F-COMMA", CK_MORPH_VALUE, 202},
    {207, "F-SCOLON", CK_MORPH_VALUE, 202},
    {208, "F-GRADE", CK_MORPH_VALUE, 139},
    {209, "F-GR-REG", CK_MORPH_VALUE, 208},
    {210, "F-GR-COMP", CK_MORPH_VALUE, 208},
    {211, "F-GR-SUP", CK_MORPH_VALUE, 208},
    {212, "F-COUNT", CK_MORPH_VALUE, 139},
    {213, "F-COUNT-Y", CK_MORPH_VALUE, 212},
    {214, "F-COUNT-N", CK_MORPH_VALUE, 212},
    {215, "F-DET-CHAR", CK_MORPH_VALUE, 139},
    {216, "F-DEFINITE", CK_MORPH_VALUE, 215},
    {217, "F-DEFINITE-Y", CK_MORPH_VALUE, 216},
    {218, "F-DEFINITE-N", CK_MORPH_VALUE, 216},
    {219, "F-QUAN", CK_MORPH_VALUE, 215},
    {220, "F-QUAN-Y", CK_MORPH_VALUE, 219},
    {221, "F-QUAN-N", CK_MORPH_VALUE, 219},
    {222, "F-CARD", CK_MORPH_VALUE, 215},
    {223, "F-CARD-Y", CK_MORPH_VALUE, 222},
    {224, "F-CARD-N", CK_MORPH_VALUE, 222},
    {225, "F-GENITIVE", CK_MORPH_VALUE, 215},
    {226, "F-GENITIVE-Y", CK_MORPH_VALUE, 225},
    {227, "F-GENITIVE-N", CK_MORPH_VALUE, 225},
    {228, "F-DECREAS", CK_MORPH_VALUE, 215},
    {229, "F-DECREAS-Y", CK_MORPH_VALUE, 228},
    {230, "F-DECREAS-N", CK_MORPH_VALUE, 228},
    {231, "F-CONST", CK_MORPH_VALUE, 215},
    {232, "F-CONST-Y", CK_MORPH_VALUE, 231},
    {233, "F-CONST-N", CK_MORPH_VALUE, 231},
    {234, "F-COMPL", CK_MORPH_VALUE, 215},
    {235, "F-COMPL-Y", CK_MORPH_VALUE, 234},
    {236, "F-COMPL-N", CK_MORPH_VALUE, 234},
    {237, "F-ASPECT", CK_MORPH_VALUE, 139},
    {238, "F-PF", CK_MORPH_VALUE, 237},
    {239, "F-IMPF", CK_MORPH_VALUE, 237},
    {240, "F-CONDIT", CK_MORPH_VALUE, 139},
    {241, "F-CONDIT-Y", CK_MORPH_VALUE, 240},
    {242, "F-CONDIT-N", CK_MORPH_VALUE, 240},
    {243, "F-IRREALIS", CK_MORPH_VALUE, 139},
    {244, "F-IRREALIS-Y", CK_MORPH_VALUE, 243},
    {245, "F-IRREALIS-N", CK_MORPH_VALUE, 243},
    {246, "F-PERFECT", CK_MORPH_VALUE, 139},
    {247, "F-PERFECT-Y", CK_MORPH_VALUE, 246},
    {248, "F-PERFECT-N", CK_MORPH_VALUE, 246},
    {249, "F-PASSIVE", CK_MORPH_VALUE, 139},
    {250, "F-PASSIVE-Y", CK_MORPH_VALUE, 249},
    {251, "F-PASSIVE-N", CK_MORPH_VALUE, 249},
    {252, "F-INV", CK_MORPH_VALUE, 139},
    {253, "F-INV-Y", CK_MORPH_VALUE, 252},
    {254, "F-INV-N", CK_MORPH_VALUE, 252},
    {255, "F-POSSIBLE-NUMB", CK_MORPH_VALUE, 139},
    {256, "F-POSSIBLE-BOTH", CK_MORPH_VALUE, 255},
    {257, "F-POSSIBLE-SING", CK_MORPH_VALUE, 255},
    {258, "F-POSSIBLE-PLURAL", CK_MORPH_VALUE, 255},
    {259, "F-GRAD-TYPE", CK_MORPH_VALUE, 139},
    {260, "F-GRAD-NO", CK_MORPH_VALUE, 259},
    {261, "F-GRAD-DESCR", CK_MORPH_VALUE, 259},
    {262, "F-GRAD-FLEX", CK_MORPH_VALUE, 259},
    {263, "PROPERTY", CK_GENERAL, 139},
    {264, "M-FILLER-STATUS", CK_PROPERTY_VALUE, 263},
    {265, "ACTIVE-FILLER", CK_PROPERTY_VALUE, 264},
    {266, "SATURATED-FILLER", CK_PROPERTY_VALUE, 264},
    {267, "VB-ACTIVE-FILLER", CK_PROPERTY_VALUE, 264},
    {268, "VB-SATURATED-FILLER", CK_PROPERTY_VALUE, 264},
    {269, "EXTRACTED-ELEM", CK_PROPERTY_VALUE, 264},
    {270, "REL-CLAUSE", CK_PROPERTY_VALUE, 264},
    {271, "REL-FILLER", CK_PROPERTY_VALUE, 264},
    {272, "IS-ABBREVIATION", CK_PROPERTY, 0},
    {273, "IS-CONTRACTION", CK_PROPERTY, 0},
    {274, "IS-INDEXED", CK_PROPERTY, 0},
    {275, "INDEXED", CK_PROPERTY, 0},
    {276, "REF", CK_PROPERTY, 0},
    {277, "GAP", CK_PROPERTY, 0},
    {278, "CACHED-BEST-PATTERN", CK_PROPERTY, 0},
    {279, "SUBCAT-PATTERNS", CK_PROPERTY, 0},
    {280, "TRANS-VAR", CK_PROPERTY, 0},
    {281, "NAT-NUM", CK_PROPERTY, 0},
    {282, "BLOCK-DATA", CK_PROPERTY, 0},
    {283, "REQ-DATA", CK_PROPERTY, 0},
    {284, "REQ-TRACE", CK_PROPERTY, 0},
    {285, "GROUP-DATA", CK_PROPERTY, 0},
    {286, "ORIG-ID", CK_PROPERTY, 0},
    {287, "MARKED-CAPITALIZATION", CK_PROPERTY, 0},
    {288, "ALL-CAPITALIZED", CK_PROPERTY, 0},
    {289, "REMOVE-MARK", CK_PROPERTY, 0},
    {290, "ORIG-STR", CK_PROPERTY, 0},
    {291, "REF-HANDLE", CK_PROPERTY, 0},
    {292, "POSITION", CK_PROPERTY, 0},
    {293, "INCREASE-POSITION", CK_PROPERTY, 0},
    {294, "DESTINATION-GAP-PHRASE", CK_PROPERTY, 0},
    {295, "SOURCE-GAP-PHRASE", CK_PROPERTY, 0},
    {296, "IS-INDEXED-HANDLE", CK_PROPERTY, 0},
    {297, "F-MATCH-TYPE", CK_GENERAL, 2},
    {298, "F-MD-VERB", CK_GENERAL, 297},
    {299, "F-VERB-VERB", CK_GENERAL, 297},
    {300, "F-DET-NOUN", CK_GENERAL, 297},
    {301, "F-ADJ-NOUN", CK_GENERAL, 297},
    {302, "F-NOUN-NOUN", CK_GENERAL, 297},
    {303, "F-SUBJ-VERB", CK_GENERAL, 297},
    {304, "F-NOUN-SNT", CK_GENERAL, 297},
    {305, "F-NON-ATRB", CK_GENERAL, 297},
    {306, "F-AMB-MATCH", CK_GENERAL, 297},
    {307, "F-NONE-MATCH", CK_GENERAL, 297},
    {308, "F-ADJ-ADJ", CK_GENERAL, 297},
    {309, "F-ART-NOUN", CK_GENERAL, 297},
    {310, "F-DET-ADJ", CK_GENERAL, 297},
    {311, "F-NOUN-NOUN-NUM", CK_GENERAL, 297},
    {312, "F-NOUN-RELPRON", CK_GENERAL, 297},
    {313, "SNT-SUBORDINATE", CK_PROPERTY, 0},
    {314, "SNT-ORDER", CK_PROPERTY, 0},
    {315, "SNT-ORDER-SIMPLE", CK_PROPERTY_VALUE, 314},
    {316, "SNT-ORDER-COMPLEX", CK_PROPERTY_VALUE, 314},
    {317, "SNT-ORDER-SUBORDINATE", CK_PROPERTY_VALUE, 314},
    {318, "NEG-ART", CK_CATEGORY, 48},
    {319, "F-COMPLEMENT", CK_MORPH_VALUE, 139},
    {320, "F-ZERO", CK_GENERAL, 0},
    {321, "F-ONE", CK_GENERAL, 0},
    {322, "F-TWO", CK_GENERAL, 0},
    {323, "F-THREE", CK_GENERAL, 0},
    {324, "F-FOUR", CK_GENERAL, 0},
    {325, "F-FIVE", CK_GENERAL, 0},
    {326, "F-SIX", CK_GENERAL, 0},
    {327, "F-SEVEN", CK_GENERAL, 0},
    {328, "F-EIGHT", CK_GENERAL, 0},
    {329, "F-NINE", CK_GENERAL, 0},
    {330, "PHRASE-TREE", CK_PROPERTY, 0},
    {331, "PASSIVE-TYPE", CK_MORPH_ATTRIBUTE, 0},
    {332, "F-PASSIVE-TYPE", CK_MORPH_VALUE, 139},
    {333, "F-STATE-PASSIVE", CK_MORPH_VALUE, 332},
    {334, "F-PROCESS-PASSIVE", CK_MORPH_VALUE, 332},
    {335, "WAS-CONTRACTION", CK_PROPERTY, 0},
    {336, "SOURCE-PHRASE", CK_PROPERTY, 0},
    {337, "DESTINATION-PHRASE", CK_PROPERTY, 0},
    {338, "TRANSLATE-HINT", CK_PROPERTY, 0},
    {339, "COMPOUND-WORD", CK_PROPERTY, 0},
    {340, "PART-OF-COMPOUND-WORD", CK_PROPERTY, 0},
    {341, "F-ART-ADJ", CK_GENERAL, 297},
    {342, "F-OBJ-VERB", CK_GENERAL, 297},
    {343, "F-NOUN-REFL-PRON", CK_GENERAL, 297},
    {344, "NUMBER-TO-WORD", CK_PROPERTY, 0},
    {345, "SHARED-WORD", CK_PROPERTY, 0},
    {346, "COMPOUND-WORD-WITH-RQ", CK_PROPERTY, 0},
    {347, "PARENT", CK_ROLE, 0},
    {348, "FIRST", CK_ROLE, 0},
    {349, "LAST", CK_ROLE, 0},
    {350, "ITER", CK_ROLE, 0},
    {351, "RIGHT", CK_ROLE, 0},
    {352, "FOOT", CK_ROLE, 0},
    {353, "TRANSITIVE", CK_MORPH_ATTRIBUTE, 0},
    {354, "F-TRANSITIVE", CK_MORPH_VALUE, 139},
    {355, "F-TRANSITIVE-Y", CK_MORPH_VALUE, 354},
    {356, "F-TRANSITIVE-N", CK_MORPH_VALUE, 354},
    {357, "TRANSFER-TRANSLATE", CK_PROPERTY, 0},
    {358, "TRAMONSKI-MATCH", CK_PROPERTY, 0},
    {359, "BLOCK-POS", CK_PROPERTY, 0},
    {360, "SAVE-POSITION", CK_PROPERTY, 0},
    {361, "REQ-CONTEXT", CK_PROPERTY, 0},
    {362, "TO-LINK", CK_PROPERTY, 0},
    {363, "ADJUST-SOURCE", CK_PROPERTY, 0},
    {364, "ADJUST-DESTINATION", CK_PROPERTY, 0},
    {365, "IS-HYPHEN", CK_PROPERTY, 0},
    {366, "STRANGE-DELIM", CK_CATEGORY, 8},
    {367, "VERBATIM", CK_PROPERTY, 0},
    {368, "SEM", CK_SEMANTIC, 0},
    {369, "USER-DICTIONARY-PART", CK_PROPERTY, 0},
    {371, "USER-DICTIONARY-PHRASE", CK_PROPERTY, 0},
    {372, "ACRONYM", CK_CATEGORY, 7},
    {373, "F-TEN", CK_GENERAL, 0},
    {374, "F-ELEVEN", CK_GENERAL, 0},
    {375, "F-TWELVE", CK_GENERAL, 0},
    {376, "F-THIRTEEN", CK_GENERAL, 0},
    {377, "!MAXNAMES", CK_GENERAL, 0},
};

namespace {

// The one id below the limit that no row of the table uses: the rows go from 369 straight to 371.
// The range checks alone would let it through, so the soundness check, the ancestor walks and
// IsBuiltInEntry each test for it.
constexpr int kEmptySlotId = 370;

// Spreads the rows over an array indexed by id, so that a look-up by id is a plain subscript. The
// table itself cannot be indexed that way, because after the unused id a row's position is one
// less than its id: the row of id 371 stands at position 370.
constexpr std::array<CCategoryEntry, kBuiltInIdLimit> MakeCategorySlots() {
    // Every slot first gets a filler row with id 0, kind CK_GENERAL and parent 0, and the real
    // rows then overwrite theirs. The unused id keeps the filler, so a walk up the parents from
    // there would end at once.
    std::array<CCategoryEntry, kBuiltInIdLimit> slots{};
    for (auto& slot : slots)
        slot = {0, "", CK_GENERAL, 0};
    for (const auto& entry : g_categoryTable)
        slots[static_cast<size_t>(entry.id)] = entry;
    return slots;
}

// Compile-time check of the table: ids unique and in range, only 370 left
// out, every parent an entry, and every parent chain ends at 0.
constexpr bool CategoryTableIsSound() {
    // The first pass marks the ids completely before the second one looks at parents, so a row may
    // name a parent that stands later in the table.
    std::array<int, kBuiltInIdLimit> seen{};
    for (const auto& entry : g_categoryTable) {
        if (entry.id < 0 || entry.id >= kBuiltInIdLimit || entry.id == kEmptySlotId)
            return false;
        // The post-increment yields the count before this row, so the first row with an id passes
        // and a second row with the same id fails the check.
        if (seen[static_cast<size_t>(entry.id)]++)
            return false;
    }
    for (const auto& entry : g_categoryTable) {
        if (entry.parent < 0 || entry.parent >= kBuiltInIdLimit || !seen[static_cast<size_t>(entry.parent)])
            return false;
        int id = entry.id;
        // A chain without a cycle cannot have more links than there are ids, so a larger step
        // count means a cycle. Row 14 takes five steps: 13, 12, 7, 2, 0.
        int steps = 0;
        while (id != 0) {
            if (++steps > kBuiltInIdLimit)
                return false;
            // If no row has the id, this search leaves it unchanged and the step limit ends the
            // loop, so a broken link also gives false instead of an endless evaluation.
            for (const auto& other : g_categoryTable)
                if (other.id == id) {
                    id = other.parent;
                    break;
                }
        }
    }
    return true;
}
// Stops the build when a row is edited wrongly. The run-time walks up the parents, such as the one
// in GetCategoryBranch, have no step limit of their own and rely on the chains ending at 0 as
// checked here.
static_assert(CategoryTableIsSound(), "built-in category table is inconsistent");

// For every built-in entry, the ids on its walk up the parent links: the walk
// stops at UNAVAIL or CONCEPT (nothing below CONCEPT is-a UNAVAIL), and every
// id on it (the stop included) is an ancestor. The rules ask this for every
// word, so the walks are made at compile time.
constexpr std::array<CBuiltInAncestorRow, kBuiltInIdLimit> MakeBuiltInAncestors() {
    const std::array<CCategoryEntry, kBuiltInIdLimit> slots = MakeCategorySlots();
    // One row of bits per id: ancestor a is bit a % 64 of word a / 64. For id 200 the walk is 200,
    // 198, 139, 2, which sets bits 8 and 6 of word 3, bit 11 of word 2 and bit 2 of word 0.
    std::array<CBuiltInAncestorRow, kBuiltInIdLimit> bits{};
    for (int start = 0; start < kBuiltInIdLimit; ++start) {
        // The row of the unused id stays all zero, so it has no ancestors, not even itself.
        if (start == kEmptySlotId)
            continue;
        int id = start;
        // No walk is longer than the table; a cycle would be a broken table.
        for (int steps = 0; steps <= kBuiltInIdLimit; ++steps) {
            if (id >= 0 && id < kBuiltInIdLimit)
                bits[static_cast<size_t>(start)][static_cast<size_t>(id) / 64] |= uint64_t{1} << (id % 64);
            // The test comes after the bit is set, which is what makes the stop itself an
            // ancestor. A row directly under 0, such as 108, records 108 and 0, while a row under
            // CONCEPT never records 0.
            if (id == kCategoryUnavail || id == ID_CONCEPT)
                break;
            id = (id >= 0 && id < kBuiltInIdLimit && id != kEmptySlotId) ? slots[static_cast<size_t>(id)].parent : 0;
        }
    }
    return bits;
}

// True for ids that have a row of their own in the table. Callers use it before they subscript by
// id, since it rejects negative ids as well as ids past the limit.
bool IsBuiltInEntry(int id) { return id >= 0 && id < kBuiltInIdLimit && id != kEmptySlotId; }

// Answers 0 for an id without a row, so a loop that climbs until it reaches 0 ends there too. Id 0
// is its own parent, which means such a loop has to test for 0 itself.
int BuiltInParent(int id) { return IsBuiltInEntry(id) ? g_categoriesById[static_cast<size_t>(id)].parent : 0; }

// The module that answers an id of its language, or nullptr.
CLanguageModule* ModuleForId(int id) {
    // The language bits of the id decide, compared with the current direction of the pair; the
    // source side is tested first. A side whose module is not loaded is skipped, so callers must
    // be ready for nullptr even when the id is well formed.
    const int language = GetIdLanguage(id);
    if (g_sourceLanguageModule && language == g_languageDirection.source)
        return g_sourceLanguageModule;
    if (g_targetLanguageModule && language == g_languageDirection.target)
        return g_targetLanguageModule;
    return nullptr;
}

// The second character is read only when the first one is 'I', so a name of length zero is not
// read past its terminator. The name must not be null.
bool StartsWithIdentPrefix(const char* name) { return name[0] == 'I' && name[1] == '-'; }

// Binary search in the name index, which must already be built and sorted in strcmp order. The
// lower bound is only the first name not less than the one asked, so equality is tested
// afterwards; kCategoryError stands for no such name.
int FindBuiltInName(const char* name) {
    auto it = std::lower_bound(g_categoryNameIndex.begin(), g_categoryNameIndex.end(), name,
                               [](const CCategoryNameId& e, const char* n) { return std::strcmp(e.name.c_str(), n) < 0; });
    if (it != g_categoryNameIndex.end() && it->name == name)
        return it->id;
    return kCategoryError;
}

// A module's answer carries its language id (also while the pair's ids are
// still being set up).
int AskModule(CLanguageModule* module, const char* name, const CConstraintList* constraints) {
    // The error value is passed on without the language bits. With them it would no longer compare
    // equal to kCategoryError, and ResolveCategoryId would take a failed look-up in the source
    // module for an answer and not ask the target module.
    const int id = module->NameToId(name, false, constraints);
    return id == kCategoryError ? kCategoryError : (id | module->GetLanguageId());
}

}  // namespace

// `constinit` makes the build fail if the array could not be computed at compile time, so code
// that runs in static initialisers elsewhere can read it.
extern constinit const std::array<CCategoryEntry, kBuiltInIdLimit> g_categoriesById = MakeCategorySlots();
// Indexed by the descendant's id first and then by the word of the ancestor's bit;
// IsCategoryAOutsideBuiltIns reads it with a shift and a mask instead of climbing the parents.
extern constinit const std::array<CBuiltInAncestorRow, kBuiltInIdLimit> g_builtInAncestors = MakeBuiltInAncestors();

// Constant-initialised as an empty vector. A look-up made by another file's static initialiser may
// fill the index early, and no later initialisation of this variable can then wipe it out.
constinit std::vector<CCategoryNameId> g_categoryNameIndex;
// Shared by all look-ups by name. It must be ready as early as the index, for the same reason.
constinit CCategoryIdCache g_categoryIdCache;

// Nothing is computed here: the store exists since compile time, so repeated calls are free and
// return the same pointer. The result is indexed by id, unlike the rows of g_categoryTable.
const CCategoryEntry* BuildCategoryTable() { return g_categoriesById.data(); }

// Only an id outside the range gives nullptr. The unused id inside the range gives its filler row,
// so a non-null answer does not prove that the id is an entry; IsBuiltInEntry tells that.
const CCategoryEntry* GetCategoryEntry(int id) {
    if (id < 0 || id >= kBuiltInIdLimit)
        return nullptr;
    return &g_categoriesById[static_cast<size_t>(id)];
}

// Clearing first makes a repeated call harmless, as the names would otherwise be entered twice.
// The sort order must stay the one FindBuiltInName searches by, or its binary search misses names
// that are present.
void BuildCategoryNameIndex() {
    g_categoryNameIndex.clear();
    g_categoryNameIndex.reserve(kBuiltInEntryCount);
    for (const auto& entry : g_categoryTable)
        g_categoryNameIndex.push_back({entry.name, entry.id});
    // std::string compares bytes unsigned, the order strcmp gives.
    std::sort(g_categoryNameIndex.begin(), g_categoryNameIndex.end(),
              [](const CCategoryNameId& a, const CCategoryNameId& b) { return a.name < b.name; });
}

// The index does not have to be rebuilt by hand afterwards: ResolveCategoryId builds it again when
// it finds it empty.
void ClearCategoryNameIndex() { g_categoryNameIndex.clear(); }

// ---- Cache ----------------------------------------------------------------

CCategoryIdCache::Key CCategoryIdCache::MakeKey(const char* name, const CConstraintList* constraints) {
    // The flag records whether there was a constraint list at all, so a null pointer and a list
    // without pairs make different keys. The list is copied into the key and does not depend on
    // the caller's object afterwards.
    Key key;
    key.name = name ? name : "";
    if (constraints) {
        key.constrained = true;
        key.constraints = *constraints;
    }
    return key;
}

// FNV-1a over the bytes of the name, continued over the constraint pairs. The pairs are mixed in
// list order, so the same pairs in another order give another hash and are cached apart. The name
// must not be null.
size_t CCategoryIdCache::Hash(const char* name, const CConstraintList* constraints) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        h = (h ^ *p) * 1099511628211ull;
    if (constraints) {
        // 0x100 is a value no byte of a name can have, so this step marks where the constraints
        // begin. It also gives an empty list a different hash from no list.
        h = (h ^ 0x100) * 1099511628211ull;
        for (const CCategoryConstraint& pair : *constraints)
            h = ((h ^ static_cast<uint32_t>(pair.key)) * 1099511628211ull ^ static_cast<uint32_t>(pair.value)) *
                1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool CCategoryIdCache::Matches(const Entry& entry, size_t hash, const char* name,
                               const CConstraintList* constraints) const {
    // The cheap comparisons come first and reject nearly all wrong entries. Equal hashes do not
    // prove equal keys, so the name and the constraints are still compared in full.
    if (entry.hash != hash || entry.key.constrained != (constraints != nullptr))
        return false;
    if (entry.key.name != name)
        return false;
    return !constraints || entry.key.constraints == *constraints;
}

// The index is a vector of (hash, slot number) pairs sorted by hash; the search finds the first
// pair with the hash and tries its neighbours while the hash stays the same. On a miss `id` is
// left as it was. A hit does not make an entry younger, so entries leave in the order they were
// inserted.
bool CCategoryIdCache::Find(const char* name, const CConstraintList* constraints, int& id) const {
    const size_t hash = Hash(name, constraints);
    auto it = std::lower_bound(m_index.begin(), m_index.end(), hash,
                               [](const std::pair<size_t, unsigned char>& e, size_t h) { return e.first < h; });
    for (; it != m_index.end() && it->first == hash; ++it) {
        const Entry& entry = m_slots[it->second];
        if (Matches(entry, hash, name, constraints)) {
            id = entry.id;
            return true;
        }
    }
    return false;
}

// Does not look for an existing entry with the same key; ResolveCategoryId calls it only after
// Find has missed. Until kCapacity entries exist the slots are filled from the front, and from
// then on they are reused in a ring.
void CCategoryIdCache::Insert(const char* name, const CConstraintList* constraints, int id) {
    size_t slot;
    // The index stores slot numbers in an unsigned char, so kCapacity must not be raised above
    // 256. Because it stores numbers and not pointers, the slots may move when the vector grows.
    if (m_slots.size() < static_cast<size_t>(kCapacity)) {
        slot = m_slots.size();
        m_slots.emplace_back();
    } else {
        // The oldest entry goes: its slot leaves the index first.
        slot = static_cast<size_t>(m_oldest);
        // The slots were filled in ascending order, so stepping round the ring meets them from
        // oldest to newest.
        m_oldest = (m_oldest + 1) % kCapacity;
        // The old hash is needed to find the slot's pair in the index, so it has to be read before
        // the entry is overwritten below.
        const size_t old = m_slots[slot].hash;
        auto it = std::lower_bound(m_index.begin(), m_index.end(), old,
                                   [](const std::pair<size_t, unsigned char>& e, size_t h) { return e.first < h; });
        // Several entries can share a hash, so the pair is recognised by its slot number. Removing
        // a neighbour instead would leave a pair that points to a slot with another key.
        while (it != m_index.end() && it->second != slot)
            ++it;
        if (it != m_index.end())
            m_index.erase(it);
    }
    Entry& entry = m_slots[slot];
    entry.key.name = name;
    entry.key.constrained = constraints != nullptr;
    // A reused slot still holds the constraints of the entry it replaces, so the list is cleared
    // explicitly when the new key has none.
    if (constraints)
        entry.key.constraints = *constraints;
    else
        entry.key.constraints.clear();
    entry.hash = Hash(name, constraints);
    entry.id = id;
    // A new pair goes before older ones of the same hash, so it answers first.
    auto pos = std::lower_bound(m_index.begin(), m_index.end(), entry.hash,
                                [](const std::pair<size_t, unsigned char>& e, size_t h) { return e.first < h; });
    // Inserting at the lower bound keeps the index sorted, which both binary searches above and
    // the one in Find depend on.
    m_index.insert(pos, {entry.hash, static_cast<unsigned char>(slot)});
}

// ---- Literal names --------------------------------------------------------

bool CCategoryIdCache::FindLiteral(const char* name, int& id) const {
    // Looks a name up by its address, not by its characters, in an open-addressed table. The
    // answers hold for the two modules they were resolved with, so other modules make it a miss.
    // The test for an empty table must stay first: the probe below would otherwise subscript a
    // vector without elements.
    if (m_literals.empty() || m_literalSource != g_sourceLanguageModule || m_literalTarget != g_targetLanguageModule)
        return false;
    const size_t mask = m_literalMask;
    // Linear probing that wraps round through the mask. It ends because InsertLiteral keeps at
    // least three quarters of the slots empty, so an unused slot is met sooner or later.
    for (size_t i = LiteralHash(name, mask);; i = (i + 1) & mask) {
        const LiteralSlot& slot = m_literals[i];
        if (slot.name == name) {
            // Memory that is not constant can hold another text at the same address by now, so the
            // stored copy is compared with it. A difference counts as a miss, and a later
            // InsertLiteral for this address replaces the slot.
            if (!slot.constant && std::strcmp(slot.text.c_str(), name) != 0)
                return false;
            id = slot.id;
            return true;
        }
        if (!slot.name)
            return false;
    }
}

void CCategoryIdCache::GrowLiterals() {
    // The old slots are swapped out first, because their places depend on the mask and must be
    // computed anew for the new size.
    std::vector<LiteralSlot> old;
    old.swap(m_literals);
    // Names resolved at run time are literals of the program, so they are a
    // few thousand at most; a table that keeps growing is emptied instead.
    const size_t size = old.empty() || old.size() >= 65536 ? 1024 : old.size() * 2;
    // The size has to be a power of two, since size - 1 serves as the mask that replaces a modulo.
    // It starts at 1024 and doubles up to 65536.
    m_literals.assign(size, LiteralSlot{});
    m_literalMask = size - 1;
    m_literalCount = 0;
    // True only when a table of 65536 slots has been cut back to 1024. Its names are dropped and
    // get resolved again when they are next asked for.
    if (size < old.size())
        return;
    const size_t mask = m_literalMask;
    for (LiteralSlot& slot : old) {
        if (!slot.name)
            continue;
        // The names in the old table are distinct, so a free slot is all that has to be found; no
        // comparison of addresses is needed.
        size_t i = LiteralHash(slot.name, mask);
        while (m_literals[i].name)
            i = (i + 1) & mask;
        m_literals[i] = std::move(slot);
        ++m_literalCount;
    }
}

// Adds or replaces the answer for an address. The steps depend on their order: first answers of
// other modules are dropped, then the table grows if necessary, and only then are the mask and the
// probe start taken.
void CCategoryIdCache::InsertLiteral(const char* name, int id) {
    if (m_literalSource != g_sourceLanguageModule || m_literalTarget != g_targetLanguageModule) {
        // Other modules answer now: the ids of the old ones go.
        m_literals.clear();
        m_literalMask = 0;
        m_literalCount = 0;
        m_literalSource = g_sourceLanguageModule;
        m_literalTarget = g_targetLanguageModule;
    }
    // Kept a quarter full at most, so that nearly every literal sits in its
    // first slot, where the inline GetCategoryId finds it.
    if (static_cast<size_t>(m_literalCount + 1) * 4 > m_literals.size())
        GrowLiterals();
    // Read after the growth above, which changes the mask. A 1024-slot table takes 256 names; for
    // the 257th, 257 * 4 = 1028 exceeds 1024 and the table doubles. An empty table grows here too,
    // so the probe has slots to visit.
    const size_t mask = m_literalMask;
    // Asked once per insertion and kept in the slot, so that FindLiteral can skip the comparison
    // of the text for names that cannot change.
    const bool constant = platform::IsConstantText(name);
    for (size_t i = LiteralHash(name, mask);; i = (i + 1) & mask) {
        LiteralSlot& slot = m_literals[i];
        // The address is known already: the answer is replaced and the count stays, since no
        // further slot is taken.
        if (slot.name == name) {
            slot.id = id;
            slot.constant = constant;
            slot.text = name;
            return;
        }
        if (!slot.name) {
            slot.name = name;
            slot.id = id;
            slot.constant = constant;
            slot.text = name;
            ++m_literalCount;
            return;
        }
    }
}

// ---- Look-up --------------------------------------------------------------

namespace {

// Declared ahead because ResolveCategoryIdOf, which stands before the definition, falls back on
// it.
int ResolveCategoryId(const char* name, const CConstraintList* constraints);

}  // namespace

// Front of the look-up by name. It tries the table of literal addresses, then the full resolution,
// and remembers the result by address if the text is constant. A null name answers kCategoryError.
int ResolveCategoryIdOf(const char* name, const CConstraintList* constraints) {
    if (!name)
        return kCategoryError;
    // The literal table has no place for constraints in its key, so a constrained look-up neither
    // reads nor fills it; otherwise its answer could be given for the bare name.
    if (constraints)
        return ResolveCategoryId(name, constraints);
    int id = kCategoryError;
    if (g_categoryIdCache.FindLiteral(name, id))
        return id;
    id = ResolveCategoryId(name, nullptr);
    // A literal's answer stands until the modules change; the answers the
    // bounded cache gives are the modules' own, as it is emptied whenever
    // they change.
    if (platform::IsConstantText(name))
        g_categoryIdCache.InsertLiteral(name, id);
    return id;
}

namespace {

int ResolveCategoryId(const char* name, const CConstraintList* constraints) {
    // A look-up from a static initialiser can come before the engine start-up
    // builds the index; build it then rather than cache ERROR for a built-in.
    if (g_categoryNameIndex.empty())
        BuildCategoryNameIndex();

    // A built-in name always answers its own entry, whatever the modules say:
    // the sorted index answers it directly, which leaves the cache for the
    // names only the modules know.
    const bool ident = StartsWithIdentPrefix(name);
    if (!ident) {
        // Constraints play no part for a built-in name: the entry is returned before they are
        // looked at.
        const int builtIn = FindBuiltInName(name);
        if (builtIn != kCategoryError)
            return builtIn;
    }

    int id = kCategoryError;
    if (g_categoryIdCache.Find(name, constraints, id))
        return id;

    id = kCategoryError;
    // The source module is asked first and the target module only if the source does not know the
    // name, so a name known to both gets the source module's id.
    if (g_sourceLanguageModule)
        id = AskModule(g_sourceLanguageModule, name, constraints);
    if (id == kCategoryError && g_targetLanguageModule)
        id = AskModule(g_targetLanguageModule, name, constraints);

    // Failures are stored as well, so an unknown name is not put to both modules again each time.
    // The key says nothing about the modules, so whoever changes them or their data has to call
    // AdvanceCategoryEpoch, or old answers, failures included, stay in use.
    g_categoryIdCache.Insert(name, constraints, id);
    return id;
}

}  // namespace

// Starts above the zero that an unfilled id set holds.
unsigned long g_categoryEpoch = 1;

// To be called whenever the modules or their data change. The name cache is emptied here, the
// literal table with it. The id sets, name sets, category names and is-a memos are not touched:
// each compares its own epoch with this counter at its next use and empties itself then.
void AdvanceCategoryEpoch() {
    ++g_categoryEpoch;
    // The cached answers belong to the modules and data that gave them.
    g_categoryIdCache = CCategoryIdCache();
    // Libraries loaded since are seen again.
    platform::RefreshConstantSegments();
}

bool CCategoryIdSet::Contains(int id) {
    // The modules are compared besides the epoch so that a change of the module pointers alone,
    // such as the two being exchanged, also leads to new ids.
    if (m_epoch != g_categoryEpoch || m_source != g_sourceLanguageModule || m_target != g_targetLanguageModule) {
        m_ids.clear();
        for (size_t i = 0; i < m_count; ++i) {
            const int resolved = GetCategoryId(m_names[i]);
            // Names that do not resolve are left out, so asking for kCategoryError or 0 gives
            // false. They are tried again at the next rebuild, when a new module may know them.
            if (resolved != kCategoryError && resolved != 0)
                m_ids.push_back(resolved);
        }
        // Required by the binary search below. Two names with the same id leave a duplicate, which
        // does not disturb the search.
        std::sort(m_ids.begin(), m_ids.end());
        m_epoch = g_categoryEpoch;
        m_source = g_sourceLanguageModule;
        m_target = g_targetLanguageModule;
    }
    return std::binary_search(m_ids.begin(), m_ids.end(), id);
}

int GetCategoryIdWithValues(const char* name, ...) {
    // The arguments after the name are int pairs of key and value, closed by kCategoryError in the
    // place of a key. The arguments 114, 180, kCategoryError give the single pair {114, 180}. The
    // end mark is mandatory, because a variadic function cannot see how many arguments it was
    // passed.
    CConstraintList constraints;
    va_list args;
    va_start(args, name);
    for (;;) {
        const int key = va_arg(args, int);
        if (key == kCategoryError)
            break;
        // Only keys are tested for the end mark, so a value equal to kCategoryError is taken as an
        // ordinary value.
        const int value = va_arg(args, int);
        constraints.push_back({key, value});
    }
    va_end(args);
    // Without pairs this passes an empty list and not a null pointer, which the cache keeps as a
    // separate key.
    return GetCategoryId(name, &constraints);
}

namespace {

// GetCategoryName of an id with sub-kind 0: the built-in entry of its index.
CString BuiltInCategoryName(int id) {
    // Only the index part of the id selects the row. An index outside the table answers "ERROR!"
    // with an exclamation mark, which differs from "ERROR", the name of row 1.
    const CCategoryEntry* entry = GetCategoryEntry(GetIdIndex(id));
    if (!entry)
        return CString("ERROR!");
    return CString(entry->name ? entry->name : "");
}

// GetCategoryName without the cache.
CString UncachedCategoryName(int id) {
    // Sub-kind 0 marks built-in ids, which need no module. Any other id is named by the module of
    // its language, and without that module the answer is "ERROR!".
    if (GetIdSubKind(id) == 0)
        return BuiltInCategoryName(id);
    if (CLanguageModule* module = ModuleForId(id))
        return module->IdToName(id);
    return CString("ERROR!");
}

// The names of recently asked ids, for the rules that compare a word's ident
// with literals for every word: a direct-mapped table keyed on the id, so
// that a name is built once while the language pair and its data stay.
class CCategoryNameCache {
public:
    // Returns a reference into the table. Its text changes when another id that falls into the
    // same slot is asked for, or when this id is filled anew after a reset, so a caller that needs
    // the name for longer must copy it.
    const CString& Get(int id)
    {
        if (m_epoch != g_categoryEpoch || m_source != g_sourceLanguageModule || m_target != g_targetLanguageModule)
            Reset();
        // Multiplicative hashing: the product is cut to 32 bits and its top 12 bits select one of
        // 4096 slots. Id 1 gives 0x9E3779B1 >> 20 = 2531 and id 2 gives 966, so neighbouring ids
        // are spread out.
        Slot& slot = m_slots[(static_cast<uint32_t>(id) * 0x9E3779B1u) >> (32 - kBits)];
        if (!slot.filled || slot.id != id)
            Fill(slot, id);
        return slot.name;
    }

private:
    static constexpr unsigned kBits = 12;
    struct Slot {
        int id = 0;
        // Needed besides the id, since 0 is a valid id and an untouched slot also has id 0.
        bool filled = false;
        CString name;
    };

    // Apart from Get, so that a name found in its slot takes no saved registers.
    [[gnu::noinline]] static void Fill(Slot& slot, int id)
    {
        slot.name = UncachedCategoryName(id);
        slot.id = id;
        slot.filled = true;
    }

    // Drops only the marks and leaves the strings in place until their slots are filled again.
    [[gnu::noinline]] void Reset()
    {
        for (Slot& slot : m_slots)
            slot.filled = false;
        m_epoch = g_categoryEpoch;
        m_source = g_sourceLanguageModule;
        m_target = g_targetLanguageModule;
    }

    std::array<Slot, size_t{1} << kBits> m_slots{};
    // The global epoch starts at 1, so the first Get finds a difference and takes over the current
    // epoch and modules.
    unsigned long m_epoch = 0;
    // Kept only to be compared with the current module pointers, never to be followed.
    const void* m_source = nullptr;
    const void* m_target = nullptr;
};

// One table serves all the functions below that ask for a name, so a look-up through one of them
// can overwrite the text that a pointer from CachedCategoryName shows.
CCategoryNameCache g_categoryNameCache;

}  // namespace

// Compares whole names byte by byte, so case matters. A null name is compared as an empty one.
bool CategoryNameIs(int id, const char* name) {
    return std::strcmp(g_categoryNameCache.Get(id).GetString(), name ? name : "") == 0;
}

bool CategoryNameIsOneOf(int id, const char* const* names, size_t count) {
    // The name is fetched once for the whole list. The pointer stays valid through the loop,
    // because nothing in it asks the cache for another id.
    const char* text = g_categoryNameCache.Get(id).GetString();
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(text, names[i] ? names[i] : "") == 0)
            return true;
    return false;
}

bool CCategoryNameSet::Contains(int id) {
    if (m_epoch != g_categoryEpoch || m_source != g_sourceLanguageModule || m_target != g_targetLanguageModule) {
        // An answer is -1 for unknown, 0 for no and 1 for yes. Setting -1 is enough to forget a
        // slot, as the id in it is then not considered.
        for (Slot& slot : m_slots)
            slot.answer = -1;
        m_epoch = g_categoryEpoch;
        m_source = g_sourceLanguageModule;
        m_target = g_targetLanguageModule;
    }
    Slot& slot = m_slots[(static_cast<uint32_t>(id) * 0x9E3779B1u) >> (32 - kBits)];
    // Each slot holds one id, and another id with the same hash simply takes its place. A set
    // whose ids collide therefore stays correct and only repeats some comparisons.
    if (slot.answer < 0 || slot.id != id) {
        slot.id = id;
        slot.answer = CategoryNameIsOneOf(id, m_names, m_count) ? 1 : 0;
    }
    return slot.answer == 1;
}

// The pointer belongs to the cache and is good until the slot is filled again. Use it at once or
// copy the text, above all before asking for the name of another id.
const char* CachedCategoryName(int id) { return g_categoryNameCache.Get(id).GetString(); }

// Takes what follows the first underscore: "A_b_c" gives "b_c", and a name without an underscore
// gives an empty string. The result is a copy, so it outlives the cache slot.
std::string LemmaOfIdent(int lexemeId) {
    const char* ident = g_categoryNameCache.Get(lexemeId).GetString();
    const char* cut = std::strchr(ident, '_');
    return cut ? std::string(cut + 1) : std::string();
}

// Returns a string object and not a pointer into the cache, so the caller may keep it across
// further look-ups.
CString GetCategoryName(int id) {
    if (GetIdSubKind(id) == 0)
        return BuiltInCategoryName(id);
    // The module's names (idents of lexemes above all) from the cache of
    // recent names, which holds them as long as the module does.
    if (ModuleForId(id))
        return g_categoryNameCache.Get(id);
    return CString("ERROR!");
}

// The kind comes from the built-in row or from the module of the id's language. The answer is 0
// when the index is out of range or that module is not loaded.
int GetCategoryKind(int id) {
    if (GetIdSubKind(id) == 0) {
        const CCategoryEntry* entry = GetCategoryEntry(GetIdIndex(id));
        return entry ? entry->kind : 0;
    }
    if (CLanguageModule* module = ModuleForId(id))
        return module->GetIdKind(id);
    return 0;
}

namespace {

// The answers of the modules' is-a test for recent (id, ancestor) pairs: the
// rules ask it for the same lexemes and classes over and over, and a module
// answers through its own tables and the semantic data. A direct-mapped
// table per thread, emptied when the category epoch moves (a pair set up or
// released, a module's data replaced). A swap of the pair's direction keeps
// the answers: each id is answered by the module of its own language.
class CIsAMemo {
public:
    static constexpr unsigned kBits = 13;
    struct Slot {
        uint64_t key;  // MakeKey(id, ancestor); 0: empty (no id of a module is 0)
        bool answer;
    };
    static uint64_t MakeKey(int id, int ancestor)
    {
        // Both halves go through uint32_t first. A negative ancestor would otherwise be
        // sign-extended over the id: with the casts, id 5 and ancestor -1 give 0x00000005FFFFFFFF.
        return static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32 | static_cast<uint32_t>(ancestor);
    }

    // Returns the slot the pair belongs in, whatever pair it holds now; the caller must compare
    // the key before it uses the answer.
    Slot& SlotFor(int id, int ancestor)
    {
        if (m_epoch != g_categoryEpoch) [[unlikely]]
            Reset();
        // The two ids have different multipliers, so that (a, b) and (b, a) generally land in
        // different slots. The top 13 bits choose one of 8192.
        const uint32_t h = (static_cast<uint32_t>(id) * 0x9E3779B1u) ^ (static_cast<uint32_t>(ancestor) * 0x85EBCA77u);
        return m_slots[h >> (32 - kBits)];
    }

private:
    [[gnu::noinline]] void Reset()
    {
        // Key 0 matches no pair that reaches the memo, so the old answers can stay in place.
        for (Slot& slot : m_slots)
            slot.key = 0;
        m_epoch = g_categoryEpoch;
    }

    std::array<Slot, size_t{1} << kBits> m_slots{};
    unsigned long m_epoch = 0;  // never the epoch's value: the first use resets
};

// Each thread has its own copy, so answers are kept without locking. `constinit` spares an
// initialisation check at every access, and the initial-exec model makes the address a fixed
// offset from the thread pointer. The price is that the whole table lies in static thread storage,
// which is limited for libraries loaded at run time.
constinit thread_local CIsAMemo t_isAMemo [[gnu::tls_model("initial-exec")]];

// The module's answer, kept in the slot. Apart from the look-up in the memo,
// so that an answer found there takes no saved registers.
[[gnu::noinline]] bool AskModuleIsA(CIsAMemo::Slot& slot, int id, int ancestor)
{
    CLanguageModule* module = ModuleForId(id);
    // This negative answer is not stored, so the module is asked as soon as one for the language
    // is there.
    if (!module)
        return false;
    const bool answer = module->IsA(id, ancestor);
    // Key and answer are written together and only after the module has answered, so a nested
    // look-up that used the same slot meanwhile cannot leave its key beside this answer.
    slot = {CIsAMemo::MakeKey(id, ancestor), answer};
    return answer;
}

}  // namespace

// Decides in three stages: equal ids are always is-a, ids with the built-in layout are answered
// from the ancestor bits, and the rest go to the memo and, on a miss, to the module.
bool IsCategoryAOutsideBuiltIns(int id, int ancestor) {
    if (id == ancestor)
        return true;
    if (HasBuiltInLayout(id)) {
        // Unknown built-in-looking ids descend from nothing.
        if (!IsBuiltInEntry(id))
            return false;
        // The bits cover built-in ancestors only, so no built-in id descends from a module's id.
        // The test also keeps a negative or large ancestor out of the subscript and the shift
        // below.
        if (ancestor < 0 || ancestor >= kBuiltInIdLimit)
            return false;
        // For id 200 and ancestor 139 this reads word 2, bit 11, which is set. For ancestor 0 it
        // reads bit 0 of word 0, which is clear, because the walk from 200 stops at 2.
        return (g_builtInAncestors[static_cast<size_t>(id)][static_cast<size_t>(ancestor) / 64] >> (ancestor % 64)) & 1;
    }
    CIsAMemo::Slot& slot = t_isAMemo.SlotFor(id, ancestor);
    if (slot.key == CIsAMemo::MakeKey(id, ancestor))
        return slot.answer;
    return AskModuleIsA(slot, id, ancestor);
}

// Finds the child of `ancestor` through which `id` descends from it. With id 14 and ancestor 7 the
// climb goes 14, 13, 12 and returns {12}, as 7 is the parent of 12. An id that does not lie below
// the ancestor gives an empty list, and so does id 7 with ancestor 7.
std::vector<int> GetCategoryBranch(int id, int ancestor) {
    if (GetIdSubKind(id) == 0) {
        int current = GetIdIndex(id);
        if (!IsBuiltInEntry(current))
            return {};
        // Unlike the ancestor bits, this climb does not stop at CONCEPT but goes on to 0, so id 14
        // with ancestor 0 returns {2}.
        while (current != 0 && BuiltInParent(current) != ancestor)
            current = BuiltInParent(current);
        // The loop also ends when the climb reaches 0 without success, so the parent has to be
        // tested once more to tell the two cases apart.
        if (BuiltInParent(current) == ancestor)
            return {current};
        return {};
    }
    // A module's own ids are left to that module, which may return several ids, whereas a built-in
    // id has one parent and so at most one branch.
    if (CLanguageModule* module = ModuleForId(id))
        return module->GetRelated(id, ancestor);
    return {};
}

// ---- Languages ------------------------------------------------------------

const char* GetLanguageCode(int languageId) {
    // The results are string literals and must not be freed. GetLanguageIdFromCode turns each of
    // the five codes back into its id.
    switch (languageId) {
    case kPolishLanguageId: return "Pol";
    case kEnglishLanguageId: return "Eng";
    case kGermanLanguageId: return "Ger";
    case kFrenchLanguageId: return "Fre";
    case kRussianLanguageId: return "Rus";
    default: return "";
    }
}

// Accepts the codes in any mix of upper and lower case; a null or unknown code gives 0.
int GetLanguageIdFromCode(const char* code) {
    if (!code)
        return 0;
    static constexpr struct {
        const char* code;
        int id;
    } kCodes[] = {{"pol", kPolishLanguageId}, {"eng", kEnglishLanguageId}, {"fre", kFrenchLanguageId},
                  {"ger", kGermanLanguageId}, {"rus", kRussianLanguageId}};
    // Maps only A to Z and so does not depend on the locale. It is applied to the caller's text
    // alone, so the codes in the table must be written in lower case.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& row : kCodes) {
        const char* a = code;
        const char* b = row.code;
        while (*a && *b && lower(*a) == *b) {
            ++a;
            ++b;
        }
        // Both texts must end together. "En" stops with 'g' left in the row and "English" with
        // "lish" left in the argument, so neither matches "eng".
        if (*a == 0 && *b == 0)
            return row.id;
    }
    return 0;
}
