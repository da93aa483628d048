// CEngPolLeafTransfer: the English-to-Polish transfer of single leaves (the
// leaf-level special cases, the pronoun options and the dictionary lexeme).
#pragma once
#include "CString.h"
#include "TransferBaseOptions.h"

class CParseTree;
class CTransferBase;

// The pronoun options it reads (TransferBaseOptions.h), for "I" and "you"/"your":
// g_TranslateI: 0 automatic, 1 "ja (on)", 2 "ja (ona)".
// g_TranslateYou: 0..14 in the order of the grammar page's choices
// (automatic, ty/wy by gender, the same capitalised, Pan, Pani, Panowie,
// Panie, Państwo). A value outside the range counts as automatic.

class CEngPolLeafTransfer {
public:
    // The transfer whose lexical transfer (TranslateLexeme) does the
    // dictionary step; it must outlive this object.
    explicit CEngPolLeafTransfer(CTransferBase& transfer) : m_transfer(transfer) {}
    virtual ~CEngPolLeafTransfer() = default;
    CEngPolLeafTransfer(const CEngPolLeafTransfer&) = delete;
    CEngPolLeafTransfer& operator=(const CEngPolLeafTransfer&) = delete;

    // Translates the node to the Polish lexeme (0: the dictionary's choice,
    // other readings and a fresh analysis allowed), then takes the lexicon's
    // own gender and keeps the English number possibility. Gives the node
    // that now stands in the tree; null for a null node or no node back.
    virtual CParseTree* TransferLeafAs(CParseTree* node, int targetLexeme);
    // The default transfer of a leaf: negated anybody/anything, forms of
    // address, woods, removal of articles, possessive endings and particles,
    // unknown NOUN0 words, then the pronoun options. Gives the node that
    // stands in the tree in place of the node.
    virtual CParseTree* TransferLeaf(CParseTree* node);
    // I, you and your by the grammar options; every other live leaf gets the
    // dictionary translation. Gives the node that stands in place of the leaf.
    CParseTree* ApplyPronounOptions(CParseTree* leaf);
    // The Polish lexeme that the data folder's class choices
    // (EngPol/ClassChoices.txt) give the English verb or adjective `word`
    // when `classWord`, the head of its subject or of its noun, is of the
    // row's semantic class: an English class tested on the English noun, a
    // Polish one on the noun's translation. 0 when no row fits.
    static int TranslationByClass(CParseTree* word, CParseTree* classWord, bool verb);
    // The Polish lexeme that the data folder's context choices
    // (EngPol/ContextChoices.txt) give the English leaf `word` when one of a
    // row's trigger words stands elsewhere in its sentence; 0 when none does.
    static int TranslationByContext(CParseTree* word);
    // The translation of the English noun, verb or adjective `word` that the
    // Polish lemmas seen near the translations of its neighbours (the
    // words it modifies or governs first, then the sentence around it)
    // clearly prefer to the dictionary's first one (EngPol/WordAssociations.txt);
    // 0 when none does.
    static int TranslationByNeighbours(CParseTree* word);
    // Reads those class and context choices and the word associations, once per data folder: the pair loads them
    // with its other tables, so that translating reads no file.
    static void LoadClassChoices();

protected:
    CTransferBase& GetTransfer() { return m_transfer; }
    // Every "translate the leaf as X" step of TransferLeaf and
    // ApplyPronounOptions goes through here; the default is TransferLeafAs.
    // An owner whose own TransferLeafAs is virtual overrides this to send
    // the steps through it.
    virtual CParseTree* TranslateAs(CParseTree* node, int targetLexeme);

private:
    // TransferLeafAs with the id of a lexeme ident.
    CParseTree* TransferLeafAsIdent(CParseTree* node, const char* ident);
    CParseTree* TranslateYou(CParseTree* leaf, int option);
    CParseTree* TranslateYour(CParseTree* leaf, int option);
    // A name left untranslated that the Polish lexicon has, spelt alike, as
    // a person's name becomes that name; gives the leaf in its place.
    CParseTree* NameOfAPerson(CParseTree* leaf);
    // A given name before a family name that the dictionary translated as
    // a common word is written as in the source ("Jan Kos", not "styczeń
    // Kos").
    CParseTree* KeepPersonsNameAsWritten(CParseTree* leaf);
    CParseTree* AttributeAsAdjective(CParseTree* leaf);

    CTransferBase& m_transfer;
};

// The Polish name lexeme spelt as the text ("I-PPN_Tom"), 0 when the Polish
// lexicon has none; `gender` is its lexical gender.
int PolishNameSpeltAs(const CString& text, int& gender);
