// Edition 3.1 word-form generators: trace leaves, punctuation, alternatives and the module choice.
#include "WordFormGenerator31.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Property.h"
#include "StrException.h"
#include "SyntForm.h"
#include "TreeTools31.h"

namespace Edition31 {

namespace {

// Turns the leaves of a parse tree into output words. GenerateText filters out null nodes and
// phrase traces before the shared generator runs, and GenerateWordForm builds the record of one
// leaf. That method tries punctuation first, then a lexeme outside the target language, then the
// inflected or phrase text with its alternatives in secondText. The constructors pick the language
// module whose morphology file is loaded, asking the target side before the source side. The
// English generator also edits the finished word list.
constexpr int kAlternativeTranslations = 370;
constexpr int kPhraseSubKind = 3;

// The sub-kind sits in bits 20 to 25 of the id: 0x00300000 shifted right by 20 gives 3, a phrase,
// while 0x00400000 gives 4, which is not.
bool IsPhraseId(int id)
{
    return ((static_cast<unsigned>(id) >> 20) & 0x3F) == kPhraseSubKind;
}

// A trace that stands for a moved phrase: it carries REF and is not a verb.
bool IsPhraseTrace(const CParseTree* node)
{
    return node->FindProperty(ID_REF) != nullptr && node->GetCategory() != ID_VERB;
}

} // namespace

void WordFormGenerator::Capitalise(const CParseTree* node, CString& text)
{
    // Without this return, buffer[0] below would be written for a text that has no first
    // character.
    if (text.IsEmpty())
        return;
    char* buffer = text.GetBuffer();
    const int length = text.GetLength();
    if (node->FindProperty(ID_MARKED_CAPITALIZATION) != nullptr)
        buffer[0] = ToUpperChar(buffer[0]);
    if (node->FindProperty(ID_ALL_CAPITALIZED) != nullptr)
        for (int i = 0; i < length; ++i)
            buffer[i] = ToUpperChar(buffer[i]);
    text.ReleaseBuffer(length);
}

// Verb traces stay in the list, as IsPhraseTrace excludes them. The order of the kept nodes and
// the caller's vector are unchanged.
int WordFormGenerator::GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words)
{
    std::vector<CParseTree*> kept;
    kept.reserve(nodes.size());
    for (CParseTree* node : nodes)
        if (node && !IsPhraseTrace(node))
            kept.push_back(node);
    return ::MorphWordFormGenerator::GenerateText(kept, words);
}

CTextTokenEx WordFormGenerator::GenerateWordForm(CParseTree* node)
{
    // A null node or one without a reading returns this record as it is.
    CTextTokenEx result;
    CSyntForm* reading = node ? node->GetSyntForm() : nullptr;
    if (!reading)
        return result;
    const int d = reading->GetLexemeId();

    // An index of 0 means there is no lexeme to look up, so the category decides: an ordinary
    // delimiter takes the table's text, anything else keeps the leaf's text.
    if (GetIdIndex(d) == 0) {
        const int category = reading->GetCategory();
        if (IsCategoryA(category, ID_DELIM) && !IsCategoryA(category, ID_STRANGE_DELIM)) {
            result.text = PunctuationText(category);
            result.type = 4;
        } else {
            result.text = node->GetText();
        }
        return result;
    }
    // The table's text wins over the leaf's own, a line break excepted.
    if (const char* punctuation = PunctuationText(d); punctuation && *punctuation) {
        result.text = node->GetText() == "\r\n" ? CString("\r\n") : CString(punctuation);
        result.type = 4;
        return result;
    }

    const CLanguageDirection* direction = GetLanguageDirection();
    const int target = direction ? direction->target : 0;
    // A lexeme of another language is passed through with the leaf's own text, and its
    // alternatives are not read. Without a direction the target is 0.
    if (GetIdLanguage(d) != target) {
        result.text = node->GetText();
        return result;
    }
    result.text = IsPhraseId(d) ? PhraseText(d) : InflectLexeme(d, node);

    // The cast gives null both when the property is missing and when it has another type; the main
    // text then stands alone.
    const auto* alternatives = dynamic_cast<const CIdVectorProperty*>(node->FindProperty(kAlternativeTranslations));
    if (!alternatives)
        return result;
    const std::vector<int> ids = alternatives->GetIds();  // a copy: the reading changes below
    // Tracks whether a separator is due. Texts "dom", empty and "gmach" give "dom, gmach".
    bool first = true;
    for (int v : ids) {
        if (GetIdIndex(v) == 0)
            continue;
        CString text;
        if (IsPhraseId(v)) {
            text = PhraseText(v);
        } else {
            // The reading must carry the alternative while it is inflected, because InflectLexeme
            // also gets the node. The main lexeme is put back at once, so the tree leaves this
            // method with the reading it came with.
            reading->SetLexemeId(v);
            text = InflectLexeme(v, node);
            reading->SetLexemeId(d);
        }
        // An alternative without a text adds nothing, not even a separator.
        if (text.IsEmpty())
            continue;
        Capitalise(node, text);
        if (!first)
            result.secondText += ", ";
        result.secondText += text;
        first = false;
    }
    return result;
}

PolWordFormGenerator::PolWordFormGenerator()
{
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = nullptr;
    if (direction && direction->target == kPolishLanguageId)
        module = GetTargetLanguageModule();
    else if (direction && direction->source == kPolishLanguageId)
        module = GetSourceLanguageModule();
    // One test covers a missing direction, a direction without Polish and a module getter that
    // returned null.
    if (!module)
        throw new CStrException("Brak leksykonu polskiego przy tworzeniu PolWordFormGenerator");
    // No contraction file: Polish output of this edition never contracts words.
    LoadMorphology(module->GetDataDir() + "\\" + "PolMorph.dat");
}

EngWordFormGenerator::EngWordFormGenerator()
{
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = nullptr;
    if (direction && direction->target == kEnglishLanguageId)
        module = GetTargetLanguageModule();
    else if (direction && direction->source == kEnglishLanguageId)
        module = GetSourceLanguageModule();
    // English is the target when translating from Polish and the source when translating into it;
    // both cases end in the same module.
    if (!module)
        throw new CStrException("Brak leksykonu angielskiego przy tworzeniu EngWordFormGenerator");
    LoadMorphology(module->GetDataDir() + "\\" + "EngMorph.dat");
}

int EngWordFormGenerator::GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words)
{
    // Words already in the list belong to earlier calls. The loop starts one past this index, so
    // an ending that opens the new text is not joined to them.
    const size_t first = words.size();
    WordFormGenerator::GenerateText(nodes, words);
    // The possessive ending joins the word before it.
    for (size_t i = first + 1; i < words.size(); ++i) {
        if (!(words[i].text == "'s"))
            continue;
        CString& before = words[i - 1].text;
        // A word ending in a small "s" takes the apostrophe alone: "James" gives "James'", "dog"
        // gives "dog's".
        before += (!before.IsEmpty() && before[before.GetLength() - 1] == 's') ? "'" : "'s";
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Counts the whole list after joining, including words that were there before the call.
    return static_cast<int>(words.size());
}

} // namespace Edition31
