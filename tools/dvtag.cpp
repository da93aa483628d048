// dvtag: runs text through the tokenizer, the lexical stage and (for
// English) the statistical tagger, and prints per sentence each word with
// the reading it keeps.
//
// dvtag --data DIR --lang eng|pol [FILE]   (UTF-8 text, one or more
// sentences a line; standard input without FILE)
#include "CException.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "EngLexicon.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "ModuleCategoryTables.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "PolLexicon.h"
#include "StatTagger.h"
#include "SyntForm.h"
#include "TagClassMap.h"
#include "Tokenizer.h"
#include "WordTagger.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A name from the module tables wins; other ids fall back to the general category table.
std::string Name(int id) {
    if (const char* own = FindModuleCategoryName(id))
        return own;
    return GetCategoryName(id).GetString();
}

// Builds "CATEGORY lemma attributes" for one reading. Only the first morphological form supplies
// attributes, and a reading without forms ends after the lemma.
std::string Describe(CSyntForm* r, CLexicon* lexicon) {
    auto* cached = dynamic_cast<CCachedLexicon*>(lexicon);
    std::string s = Name(r->GetCategory());
    char lemma[256] = "";
    // Bits 20 to 25 of the ident must hold exactly 0x200000, and the low 20 bits are then the
    // number to look up: 0x10200005 passes and asks for lemma 5, while 0x10300005 fails. When the
    // test fails the buffer stays empty and "-" is printed.
    if (cached != nullptr && r->GetLexemeId() != 0 && (r->GetLexemeId() & 0x03F00000) == 0x200000)
        cached->GetLemma(r->GetLexemeId() & 0xFFFFF, lemma, sizeof lemma);
    s += " ";
    s += lemma[0] ? platform::ToUtf8(lemma) : "-";
    if (!r->GetMorphForms().empty()) {
        const CMorphForm* f = r->GetMorphForms().front();
        std::string attrs;
        for (const CMorphAttribute& a : f->GetAttributes()) {
            if (!attrs.empty())
                attrs += ",";
            attrs += Name(a.GetKey()) + "=" + Name(ClearLockMark(a.GetValue()));
        }
        if (!attrs.empty())
            s += " " + attrs;
    }
    return s;
}

// Returns 2 for bad arguments, 1 when the lexicon or the input file cannot be opened, and 0 once
// all input is read. A CException from outside the module loading passes up to main.
int Run(int argc, char** argv) {
    std::string data, lang, file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--lang" && i + 1 < argc)
            lang = argv[++i];
        else
            file = a;
    }
    if (data.empty() || (lang != "eng" && lang != "pol")) {
        std::cerr << "usage: dvtag --data DIR --lang eng|pol [FILE]\n";
        return 2;
    }
    const bool english = lang == "eng";
    const std::string folder = data + (english ? "/Eng" : "/Pol");
    // The language pair of the data folder, so that lexeme idents resolve;
    // when the modules cannot load, the lexicon and tagger of the folder.
    CLexicon* lexicon = nullptr;
    CAbstractTagger* tagger = nullptr;
    try {
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        // Both modules are created whichever language is asked for; the order of the two arguments
        // makes the chosen one the source, which is the side queried next.
        SetUpLanguagePair(data.c_str(), english ? eng : pol, english ? pol : eng, LOAD_LEXICON);
        if (CLanguageModule* m = GetSourceLanguageModule()) {
            lexicon = m->GetLexicon();
            tagger = m->GetTagger();
        }
    } catch (CException* e) {
        char text[512];
        e->GetErrorMessage(text, sizeof text);
        std::cerr << "dvtag: the language modules do not load (" << text << "), reading " << folder
                  << " directly\n";
        e->Delete();
        // Both pointers are cleared so that the fallback below runs even if one was set before the
        // exception.
        lexicon = nullptr;
        tagger = nullptr;
    }
    std::unique_ptr<CCachedLexicon> ownLexicon;
    std::unique_ptr<CTagger> ownTagger;
    // Also reached without an exception, when the module lacks either part. Both are then replaced
    // together, so the tagger always works on the lexicon it was built with. The pair is released
    // first, and the old pointers must not be used after that.
    if (lexicon == nullptr || tagger == nullptr) {
        ReleaseLanguagePair();
        bool loaded = false;
        if (english) {
            auto* l = new CEngLexicon(folder.c_str());
            // Ownership is taken before Load, so a failed load still frees the lexicon on the
            // early return.
            ownLexicon.reset(l);
            loaded = l->Load();
        } else {
            auto* l = new CPolLexicon(folder.c_str());
            ownLexicon.reset(l);
            loaded = l->Load();
        }
        if (!loaded) {
            std::cerr << "dvtag: cannot load the lexicon in " << folder << "\n";
            return 1;
        }
        // No language pair is in place on this path, so the direction is set by hand, with the two
        // values swapped for Polish.
        g_languageDirection =
            english ? CLanguageDirection{0x20000000, 0x10000000} : CLanguageDirection{0x10000000, 0x20000000};
        if (english)
            ownTagger = std::make_unique<CEngTagger>(ownLexicon.get(), (folder + "/EngMorph.dat").c_str());
        else
            ownTagger = std::make_unique<CPolTagger>(ownLexicon.get(), (folder + "/PolMorph.dat").c_str());
        // From here on both are borrowed pointers, owned either by the language pair or by the two
        // local owners.
        lexicon = ownLexicon.get();
        tagger = ownTagger.get();
    }
    std::unique_ptr<CLexicalStage> stage;
    if (english)
        stage = std::make_unique<CEngLexicalStage>(tagger, lexicon);
    else
        stage = std::make_unique<CPolLexicalStage>(tagger, lexicon);
    const std::string contractions = folder + (english ? "/EngContr.dat" : "/PolContr.dat");
    if (!stage->LoadContractions(contractions.c_str()))
        std::cerr << "dvtag: no contractions file " << contractions << "\n";
    // Stays null for Polish, which leaves the class column out of the output.
    std::unique_ptr<CStatTagger> statTagger;
    if (english) {
        statTagger = std::make_unique<CStatTagger>();
        statTagger->LoadAll(folder.c_str());
    }
    CTokenizer tokenizer(GetMainTokenTable(), english ? GetEnglishTokenTable() : GetPolishTokenTable());

    std::ifstream in;
    if (!file.empty()) {
        in.open(file);
        if (!in) {
            std::cerr << "dvtag: cannot open " << file << "\n";
            return 1;
        }
    }
    std::istream& input = file.empty() ? std::cin : in;
    long tokens = 0;
    long unknown = 0;
    std::string line;
    // Analyses and prints one sentence, then empties it for reuse. An empty sentence prints
    // nothing, not even the blank separator line. The token count is of the analysed nodes, not of
    // the tokenizer's tokens.
    auto flush = [&](std::vector<CSentenceToken>& sentence) {
        if (sentence.empty())
            return;
        std::vector<CParseTree*> nodes;
        stage->AnalyseSentence(sentence, nodes);
        std::vector<BYTE> chosen;
        if (statTagger)
            statTagger->FixTagSequence(nodes, &chosen);
        for (size_t k = 0; k < nodes.size(); ++k) {
            CParseTree* node = nodes[k];
            ++tokens;
            if (node->FindProperty(ID_NOT_WORD) != nullptr)
                ++unknown;
            std::cout << platform::ToUtf8(node->GetText().GetString()) << "\t";
            // With no statistical tagger the list is empty, so this test also guards the pointer
            // used inside.
            if (k < chosen.size()) {
                const CTagClassDef* def = statTagger->GetClassMap()->GetClassDef(chosen[k]);
                std::cout << (def != nullptr ? def->GetName().GetString() : "-") << "\t";
            }
            bool first = true;
            for (CSyntForm* r : node->GetSyntForms()) {
                std::cout << (first ? "" : " | ") << Describe(r, lexicon);
                first = false;
            }
            std::cout << "\n";
            // The nodes belong to this function and are freed as soon as they are printed.
            delete node;
        }
        std::cout << "\n";
        sentence.clear();
    };
    while (std::getline(input, line)) {
        std::string text = platform::FromUtf8(line);
        // A writable, zero-terminated copy that outlives the token loop, so the text stays valid
        // while tokens are drawn from it.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back(0);
        tokenizer.SetText(buffer.data(), false);
        std::vector<CSentenceToken> sentence;
        char token[1000];
        char name[CTokenizer::kMaxPatternName];
        int type = 0;
        while (tokenizer.HasMoreTokens()) {
            // A zero result abandons the rest of the line, so the loop cannot spin on text that
            // yields no token.
            if (tokenizer.NextToken(sizeof token, token, &type, name) == 0)
                break;
            CSentenceToken t;
            t.text = token;
            t.type = type;
            // Counts within the sentence: "Go. Stop!" gives 0 and 1, then 0 and 1 again, because
            // flush empties the vector.
            t.index = static_cast<int>(sentence.size());
            sentence.push_back(t);
            // The closing mark is already stored, so it stays with the sentence it ends.
            if (type == ttPunctuation && (std::strcmp(token, ".") == 0 || std::strcmp(token, "!") == 0 ||
                                          std::strcmp(token, "?") == 0 || std::strcmp(token, "...") == 0))
                flush(sentence);
        }
        // Words left without a closing mark form a sentence of their own, so no sentence runs
        // across two lines.
        flush(sentence);
    }
    std::cout << "tokens " << tokens << " unknown " << unknown << "\n";
    // Users go before what they use: the stage holds the tagger and lexicon, and the tagger was
    // built on the lexicon.
    stage.reset();
    ownTagger.reset();
    ReleaseLanguagePair();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (CException* e) {
        char text[512];
        e->GetErrorMessage(text, sizeof text);
        std::cerr << "dvtag: " << text << "\n";
        e->Delete();
    }
    return 1;
}
