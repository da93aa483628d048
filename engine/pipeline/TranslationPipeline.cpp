// The translation pipeline: the sentence loop that drives the engine stages
// over a text, its per-sentence helpers and the trace log.
#include "TranslationPipeline.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "LanguageModule.h"
#include "LexicalStage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Path.h"
#include "ParserEngine.h"
#include "PhraseMatch.h"
#include "Property.h"
#include "SentenceReader.h"
#include "SyntForm.h"
#include "SyntGenerator.h"
#include "Tokenizer.h"
#include "TransferBase.h"
#include "TranslationCallback.h"
#include "WordFormGeneratorBase.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

int g_NewLineBreak = 0;

namespace {

// Markup typed or pasted into the text ("<b>", "</p>", "<a href=...>"): kept
// out of the parse, where it would stand between the words, and put back by
// the words it stood beside in the source. An opening tag goes before the
// translation of the word after it, a closing tag after that of the word
// before it.
struct HeldTag {
    std::unique_ptr<CParseTree> node;
    int anchor = -1;  // BLOCK-POS of the word it stands by
    bool before = true;
    bool first = false;  // no word before it: it opens the sentence
};

bool IsTagText(const CString& text) {
    const int n = text.GetLength();
    if (n < 3 || text[0] != '<' || text[n - 1] != '>')
        return false;
    const char c = text[1] == '/' ? text[2] : text[1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsTagNode(const CParseTree* node) { return IsTagText(node->GetOwnText()); }

bool IsMarkNode(const CParseTree* node) {
    const CString& text = node->GetOwnText();
    return text.GetLength() == 1 && std::strchr(".,;:!?", text[0]) != nullptr;
}

std::vector<HeldTag> HoldTags(std::vector<CParseTree*>& words) {
    std::vector<HeldTag> held;
    if (std::none_of(words.begin(), words.end(), [](CParseTree* w) { return w && IsTagNode(w); }) ||
        std::all_of(words.begin(), words.end(), [](CParseTree* w) { return !w || IsTagNode(w) || IsMarkNode(w); }))
        return held;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i] || !IsTagNode(words[i]))
            continue;
        HeldTag tag;
        tag.before = words[i]->GetOwnText()[1] != '/';
        // The word it goes with: after an opening tag, before a closing one;
        // on the other side where there is none.
        auto find = [&](bool forward) -> int {
            if (forward) {
                for (size_t k = i + 1; k < words.size(); ++k)
                    if (words[k] && !IsTagNode(words[k]) && !IsMarkNode(words[k]))
                        return static_cast<int>(k);
            } else {
                for (size_t k = i; k-- > 0;)
                    if (words[k] && !IsTagNode(words[k]) && !IsMarkNode(words[k]))
                        return static_cast<int>(k);
            }
            return -1;
        };
        tag.first = find(false) < 0;
        int k = find(tag.before);
        if (k < 0) {
            tag.before = !tag.before;
            k = find(tag.before);
        }
        if (k < 0)
            continue;
        tag.anchor = words[static_cast<size_t>(k)]->GetPropertyValue(ID_BLOCK_POS);
        // Its one reading, the symbol's, is the one the generator writes.
        if (!words[i]->GetSyntForm() && !words[i]->GetSyntForms().empty())
            words[i]->SetSyntForm(words[i]->GetSyntForms().front());
        tag.node.reset(words[i]);
        words[i] = nullptr;
        held.push_back(std::move(tag));
    }
    words.erase(std::remove(words.begin(), words.end(), nullptr), words.end());
    return held;
}

// Markup before the first word ("<i>Kot</i> śpi.") leaves that word the one
// that opens the sentence: its capital is the position's, and it loses it
// where the translation puts it later, as a first word at position 0 does.
void DropOpeningCapitalAfterTags(const std::vector<CParseTree*>& words, const std::vector<HeldTag>& held,
                                 const std::vector<CParseTree*>& nodes) {
    if (words.empty() || !words.front() || std::none_of(held.begin(), held.end(), [](const HeldTag& t) { return t.first; }))
        return;
    const int opening = words.front()->GetPropertyValue(ID_BLOCK_POS);
    if (opening <= 0)
        return;
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* leaf = nodes[i];
        if (leaf && !IsCategoryA(leaf->GetCategory(), ID_DELIM) && leaf->FindProperty(ID_MARKED_CAPITALIZATION) &&
            leaf->FindProperty(ID_BLOCK_POS) && leaf->GetPropertyValue(ID_BLOCK_POS) == opening)
            leaf->RemoveProperties(ID_MARKED_CAPITALIZATION);
    }
}

// Puts the held tags among the generated leaves: by the leaf of their word,
// or where that word left none ("See <a>the report" in Polish), by the
// nearest word after an opening tag and before a closing one; else before
// the sentence's last mark. A tag that opens the sentence opens it again.
void PutBackTags(std::vector<CParseTree*>& nodes, const std::vector<HeldTag>& held) {
    for (const HeldTag& tag : held) {
        int best = -1;
        int bestPos = 0;
        for (size_t k = 0; k < nodes.size(); ++k) {
            CParseTree* leaf = nodes[k];
            if (!leaf || !leaf->FindProperty(ID_BLOCK_POS) || IsTagNode(leaf) || IsMarkNode(leaf))
                continue;
            const int pos = leaf->GetPropertyValue(ID_BLOCK_POS);
            if (tag.before ? pos < tag.anchor : pos > tag.anchor)
                continue;
            // Before: the first leaf of the nearest word; after: the last.
            if (best < 0 || (tag.before ? pos < bestPos : pos >= bestPos)) {
                best = static_cast<int>(k);
                bestPos = pos;
            }
        }
        auto at = nodes.end();
        if (tag.first)
            at = nodes.begin();
        else if (best >= 0)
            at = nodes.begin() + best + (tag.before ? 0 : 1);
        else if (!nodes.empty() && nodes.back() && IsMarkNode(nodes.back()))
            at = nodes.end() - 1;
        nodes.insert(at, tag.node.get());
    }
}


constexpr int kProgressTotal = 12;

// The BLOCK-DATA record of a node, or null.
CBlockInfo* FindBlockInfo(CParseTree* node) {
    if (!node) return nullptr;
    if (auto* p = AsBlockInfoProperty(node->FindProperty(ID_BLOCK_DATA))) return &p->GetBlockInfo();
    return nullptr;
}

// Whether a reading's category is a delimiter.
bool IsDelimiterCategory(int category) { return IsCategoryA(category, ID_DELIM); }

bool IsLineBreakText(const CString& text) { return text == "\n" || text == "\r\n"; }

// Frees an exception object of the class library that was thrown as a pointer.
void DeleteThrownException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (CException* e) {
        if (e) e->Delete();
    } catch (...) {
    }
}

}  // namespace

CTranslationPipeline::CTranslationPipeline(const CString& dataDirectory) : m_dataDirectory(dataDirectory) {}

CTranslationPipeline::~CTranslationPipeline() { ClearSavedWords(); }

void CTranslationPipeline::ClearSavedWords() {
    m_savedData.clear();
    m_savedReadingAt.clear();
    m_savedWordFirst.clear();
}

namespace {

// A reading written flat: category, lexeme, form count, then per form its
// attribute count and per attribute key, value and the count of its
// alternatives (-1 for none) followed by them. Room for all but the
// alternatives, which few attributes have, is made at once.
void WriteReading(const CSyntForm& reading, std::vector<int>& out) {
    const std::vector<CMorphForm*>& forms = reading.GetMorphForms();
    size_t size = 3 + forms.size();
    for (const CMorphForm* form : forms)
        if (form != nullptr) size += 3 * form->GetAttributes().size();
    size_t at = out.size();
    out.resize(at + size);
    int* p = out.data() + at;
    *p++ = reading.GetCategory();
    *p++ = reading.GetLexemeId();
    *p++ = static_cast<int>(forms.size());
    for (const CMorphForm* form : forms) {
        if (form == nullptr) {
            *p++ = 0;  // copied as an empty form
            continue;
        }
        const std::vector<CMorphAttribute>& attributes = form->GetAttributes();
        *p++ = static_cast<int>(attributes.size());
        for (const CMorphAttribute& a : attributes) {
            p[0] = a.m_nKey;
            p[1] = a.m_nValue;
            const std::vector<int>* alternatives = a.m_pAlternatives.get();
            if (alternatives == nullptr) {
                p[2] = -1;
                p += 3;
                continue;
            }
            p[2] = static_cast<int>(alternatives->size());
            // The alternatives go in after the attribute; the record grows by them.
            at = static_cast<size_t>(p + 3 - out.data());
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), alternatives->begin(), alternatives->end());
            p = out.data() + at + alternatives->size();
        }
    }
}

// The reading WriteReading wrote at data, as a copy of the original would be.
CSyntForm* ReadReading(const int* data) {
    auto* reading = new CSyntForm;
    reading->SetCategory(data[0]);
    reading->SetLexemeId(data[1]);
    const int forms = data[2];
    data += 3;
    reading->GetMorphForms().reserve(static_cast<size_t>(forms));
    for (int f = 0; f < forms; ++f) {
        auto* form = new CMorphForm;
        const int count = *data++;
        std::vector<CMorphAttribute>& attributes = form->GetAttributes();
        attributes.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            attributes.emplace_back(data[0], data[1]);
            const int alternatives = data[2];
            data += 3;
            if (alternatives >= 0) {
                attributes.back().m_pAlternatives = std::make_unique<std::vector<int>>(data, data + alternatives);
                data += alternatives;
            }
        }
        reading->GetMorphForms().push_back(form);
    }
    return reading;
}

} // namespace

void CTranslationPipeline::ReportWordPositions(CTranslationCallback* callback, BOOL& stop,
                                               const std::vector<CTextTokenEx>& tokens,
                                               const std::vector<CParseTree*>& words) {
    if (!callback) return;
    // Tokens normally carry their own place as index: then the first token
    // with an index is the one at that place, found without a search.
    bool indexIsPlace = true;
    for (size_t i = 0; i < tokens.size() && indexIsPlace; ++i)
        indexIsPlace = tokens[i].blockInfo.nFirst == static_cast<int>(i);
    for (CParseTree* word : words) {
        if (!word) continue;
        // The token whose index is the word's BLOCK-POS; a word that names no
        // token of the sentence has no offsets to report.
        const int index = word->GetPropertyValue(ID_BLOCK_POS);
        const CTextTokenEx* token = nullptr;
        if (indexIsPlace) {
            if (index >= 0 && index < static_cast<int>(tokens.size())) token = &tokens[static_cast<size_t>(index)];
        } else {
            for (const CTextTokenEx& t : tokens) {
                if (t.blockInfo.nFirst == index) {
                    token = &t;
                    break;
                }
            }
        }
        if (!token && index >= 0 && index < static_cast<int>(tokens.size())) token = &tokens[static_cast<size_t>(index)];
        if (!token) continue;
        CBlockInfo fresh;
        CBlockInfo* info = FindBlockInfo(word);
        if (callback->AddSourceWord(token->start, token->end, info ? *info : fresh)) {
            stop = TRUE;
            return;
        }
    }
}

BOOL CTranslationPipeline::StartsWithCapital(const std::vector<CParseTree*>& words) {
    for (CParseTree* word : words) {
        if (!word || word->GetSyntFormsConst().empty()) continue;
        const CSyntForm* first = word->GetSyntFormsConst().front();
        if (!first || IsDelimiterCategory(first->GetCategory())) continue;
        const CString text = word->GetText();
        if (text.IsEmpty()) return TRUE;
        const char c = text.GetAt(0);
        if (ToUpperChar(c) != c && !word->FindProperty(ID_MARKED_CAPITALIZATION)) return FALSE;
        return TRUE;
    }
    return TRUE;
}

void CTranslationPipeline::CapitalizeFirstWord(const std::vector<CParseTree*>& nodes) {
    for (CParseTree* node : nodes) {
        if (!node) continue;
        const CSyntForm* current = node->GetSyntForm();
        if (current && IsDelimiterCategory(current->GetCategory())) continue;
        node->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
        return;
    }
}

void CTranslationPipeline::CapitalizeHeadlineWords(const std::vector<CParseTree*>& nodes) {
    std::vector<CParseTree*> words;
    for (CParseTree* node : nodes) {
        const CSyntForm* current = node ? node->GetSyntForm() : nullptr;
        if (node && !(current && IsDelimiterCategory(current->GetCategory()))) words.push_back(node);
    }
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        if (word->FindProperty(ID_MARKED_CAPITALIZATION)) continue;
        if (i > 0 && i + 1 < words.size()) {
            const int lexeme = word->GetLexemeId();
            const std::string lemma = LemmaOfIdent(lexeme);
            const bool small = word->IsCategoryA(ID_ART) || word->IsCategoryA(ID_PREP) ||
                               (word->IsCategoryA(ID_CONJ0) && lemma.size() <= 3) ||
                               CategoryNameIs(lexeme, "I-EMODAL_to");
            if (small) continue;
        }
        word->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
    }
}

void CTranslationPipeline::SaveWordReadings(const std::vector<CParseTree*>& words) {
    ClearSavedWords();
    m_savedWordFirst.reserve(words.size() + 1);
    for (size_t i = 0; i < words.size(); ++i) {
        m_savedWordFirst.push_back(m_savedReadingAt.size());
        if (!words[i]) continue;
        // Only the readings are read back, and only those the parse drops.
        for (const CSyntForm* reading : words[i]->GetSyntFormsConst()) {
            m_savedReadingAt.push_back(m_savedData.size());
            WriteReading(*reading, m_savedData);
        }
        words[i]->AddProperty(new CIntProperty(ID_SAVE_POSITION, static_cast<int>(i)));
    }
    m_savedWordFirst.push_back(m_savedReadingAt.size());
}

void CTranslationPipeline::RestoreDroppedReadings(CParseTree* tree) {
    if (tree) {
        std::vector<CParseTree*> leaves;
        tree->CollectLeaves(leaves);
        for (CParseTree* leaf : leaves) {
            if (!leaf || !leaf->FindProperty(ID_SAVE_POSITION)) continue;
            const int i = leaf->GetPropertyValue(ID_SAVE_POSITION);
            if (i >= 0 && static_cast<size_t>(i) < GetSavedWordCount()) {
                std::vector<CSyntForm*>& readings = leaf->GetSyntForms();
                const size_t present = readings.size();
                for (size_t r = m_savedWordFirst[static_cast<size_t>(i)]; r < m_savedWordFirst[static_cast<size_t>(i) + 1];
                     ++r) {
                    const int* saved = m_savedData.data() + m_savedReadingAt[r];
                    const int lexeme = saved[1];
                    bool known = false;
                    for (size_t k = 0; k < present && !known; ++k)
                        known = readings[k] && readings[k]->GetLexemeId() == lexeme;
                    if (known) continue;
                    readings.push_back(ReadReading(saved));
                }
            }
            leaf->RemoveProperties(ID_SAVE_POSITION);
        }
    }
    ClearSavedWords();
}

// The trace log lives in the system's temporary folder (TMPDIR when set).
std::string CTranslationPipeline::TraceLogPath() {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ((ec ? std::filesystem::path("/tmp") : dir) / "trans_log.txt").string();
}

void CTranslationPipeline::TraceLogWords(const char* caption, const CStringArray& words) {
    std::ofstream out(TraceLogPath(), std::ios::app | std::ios::binary);
    if (!out) return;
    if (caption) out << caption;
    DumpTokens(out, words);
    out << "\n";
    out.flush();
}

void CTranslationPipeline::TraceLogNodes(const char* caption, const std::vector<CParseTree*>& nodes) {
    std::ofstream out(TraceLogPath(), std::ios::app | std::ios::binary);
    if (!out) return;
    if (caption) out << caption;
    DumpNodes(out, nodes);
    out << "\n";
    out.flush();
}

void CTranslationPipeline::Translate(char* text, CTranslationCallback* callback) {
    if (!text || !m_tokenizer || !m_sentenceReader) return;
    m_tokenizer->SetText(text, g_NewLineBreak != 0);
    m_tokenizer->PrepareText();
    m_sentenceReader->Init(m_tokenizer, m_sourceLexicon, callback);

    BOOL stop = FALSE;
    std::vector<CTextTokenEx> tokens;
    std::vector<CParseTree*> words;
    std::vector<CParseTree*> nodes;
    std::vector<CTextTokenEx> output;
    CParseTree* tree = nullptr;
    CParseTree* heldLineBreak = nullptr;
    bool parsed = false;  // the parser has taken the words over

    auto progress = [callback](int step) {
        if (callback) callback->ShowProgress(step, kProgressTotal);
    };

    // Releases everything of one sentence; the nodes are leaves of the tree
    // or the held line break, so they are not deleted on their own.
    auto release = [&]() {
        try {
            delete heldLineBreak;
            heldLineBreak = nullptr;
            tokens.clear();
            output.clear();
            // Words the parser has not taken over (the sentence was abandoned
            // before parsing) are still ours to free.
            if (!parsed)
                for (CParseTree* word : words) delete word;
            words.clear();
            nodes.clear();
            // A transfer that failed half-way may have hung the tree under a
            // new root: the whole tree goes.
            if (tree) delete tree->GetRoot();
            tree = nullptr;
        } catch (...) {
            DeleteThrownException(std::current_exception());
            words.clear();
            nodes.clear();
            tree = nullptr;
            heldLineBreak = nullptr;
        }
        parsed = false;
        ClearSavedWords();
    };

    while (!stop && m_sentenceReader->HasMoreSentences()) {
        progress(0);
        heldLineBreak = nullptr;
        int endKind = 0, sentence = 0, start = 0, end = 0;
        int length = 0;
        try {
            length = m_sentenceReader->NextSentence(tokens, endKind, &sentence, start, end);
        } catch (...) {
            DeleteThrownException(std::current_exception());
            tokens.clear();
            break;
        }
        if (length == 0) break;
        if (length < 0 && tokens.empty()) break;
        progress(1);

        try {
            if (m_lexicalStage) m_lexicalStage->AnalyseSentence(ToSentenceTokens(tokens), words);
            const BOOL capital = StartsWithCapital(words);
            SaveWordReadings(words);
            ReportWordPositions(callback, stop, tokens, words);

            if (!words.empty() && words.back() && IsLineBreakText(words.back()->GetText())) {
                heldLineBreak = words.back();
                words.pop_back();
                if (!heldLineBreak->GetSyntForms().empty())
                    heldLineBreak->SetSyntForm(heldLineBreak->GetSyntForms().front());
            }

            if (!stop && callback && callback->BeginSentence(start, end, &sentence)) stop = TRUE;

            const std::vector<HeldTag> tags = HoldTags(words);
            if (words.empty()) {
                RestoreDroppedReadings(nullptr);
            } else {
                progress(2);
                OnWordsAnalysed(words);

                progress(3);
                PrepareForParse(words, progress);
                if (m_parser) {
                    parsed = true;
                    m_parser->Parse(words, tree, 0);
                }

                progress(6);
                RestoreDroppedReadings(tree);
                // The transfer rewrites the tree in place and answers its root.
                if (m_transfer) tree = m_transfer->ProcessTree(tree);

                progress(7);
                if (m_generator && tree) m_generator->Generate(tree, nodes);
                DropOpeningCapitalAfterTags(words, tags, nodes);

                progress(8);
                if (capital) CapitalizeFirstWord(nodes);
                // A headline of Polish capitals is an English headline.
                if (m_lexicalStage && m_lexicalStage->GetSentenceCase() == CLexicalStage::SentenceCase::Headline &&
                    GetLanguageDirection()->target == kEnglishLanguageId)
                    CapitalizeHeadlineWords(nodes);
                progress(9);
            }

            PutBackTags(nodes, tags);
            if (heldLineBreak) nodes.push_back(heldLineBreak);

            if (m_wordFormGenerator) m_wordFormGenerator->GenerateText(nodes, output);
            // A sentence written in capitals is translated in capitals.
            if (m_lexicalStage && m_lexicalStage->GetSentenceCase() == CLexicalStage::SentenceCase::AllCapitals)
                for (CTextTokenEx& word : output) word.text.MakeUpper();
            // A tag is a mark to the writers, spaced as it was written; also
            // one left alone after the sentence's full stop ("Kot śpi.</p>").
            for (CTextTokenEx& word : output)
                if (IsTagText(word.text)) word.type = 5;
            progress(10);

            OnSentenceDone(output);
            FinishOutput(output);

            progress(11);
            if (callback) callback->PutTranslation(output, sentence);
            progress(12);
        } catch (...) {
            DeleteThrownException(std::current_exception());
        }
        release();
    }
    ClearSavedWords();
}

void CTranslationPipeline::TakeCurrentPair() {
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    m_sourceLexicon = source ? source->GetLexicon() : nullptr;
    m_targetLexicon = target ? target->GetLexicon() : nullptr;
    m_direction = *GetLanguageDirection();
}

void CTranslationPipeline::LoadStages(const char* parseTableSuffix) {
    CLanguageModule* source = GetSourceLanguageModule();
    const CString sourceDir = source ? source->GetDataDir() : CString();
    CLexicon* sourceLexicon = source ? source->GetLexicon() : nullptr;
    // The loaders' own results are not examined: a stage whose data is
    // missing stays usable without it. A loader that throws reaches the creator.
    if (m_sentenceReader) m_sentenceReader->Init(m_tokenizer, sourceLexicon, nullptr);
    if (m_lexicalStage) m_lexicalStage->Load(sourceDir);
    CString error;
    if (m_parser) {
        m_parser->Load(sourceDir);
        // The suffix is given with either separator ("\\EngParser.pdt").
        m_parser->LoadParseTable(platform::JoinPath(sourceDir, parseTableSuffix), error);
    }
    if (m_transfer) m_transfer->LoadData();
    if (m_generator) m_generator->Load();
}

void CTranslationPipeline::DeleteStages() {
    delete m_tokenizer;
    m_tokenizer = nullptr;
    delete m_sentenceReader;
    m_sentenceReader = nullptr;
    delete m_lexicalStage;
    m_lexicalStage = nullptr;
    delete m_parser;
    m_parser = nullptr;
    delete m_transfer;
    m_transfer = nullptr;
    delete m_generator;
    m_generator = nullptr;
    delete m_wordFormGenerator;
    m_wordFormGenerator = nullptr;
    m_sourceLexicon = nullptr;
    m_targetLexicon = nullptr;
}

void CTranslationPipeline::FinishOutput(std::vector<CTextTokenEx>& output) {
    for (size_t i = 0; i + 1 < output.size(); ++i) {
        CString& word = output[i].text;
        const int n = word.GetLength();
        if (n >= 2 && word[n - 1] == '.' && word[n - 2] != '.' && output[i + 1].text == CString("."))
            word = word.Left(n - 1);
    }
}

void CTranslationPipeline::PrepareForParse(std::vector<CParseTree*>& words, const std::function<void(int)>& step) const
{
    CLanguageModule* source = GetSourceLanguageModule();
    CPhraseDatabase* phrases = source ? source->GetPhrasesDatabase() : nullptr;
    const bool englishSource = GetLanguageDirection()->source == kEnglishLanguageId;
    if (phrases) CPhraseMatcher(*phrases).PruneReadings(words);
    if (englishSource && m_parser) m_parser->PreParse(words);
    if (phrases) CPhraseMatcher(*phrases).MergePhraseTokens(words);
    if (step) step(4);
    if (phrases) {
        CPhraseMatcher matcher(*phrases);
        matcher.SetSentenceInCapitals(m_lexicalStage &&
                                      m_lexicalStage->GetSentenceCase() == CLexicalStage::SentenceCase::AllCapitals);
        matcher.InsertPhraseTrees(words);
    }
    if (step) step(5);
    if (!englishSource && m_parser) m_parser->PreParse(words);
}
