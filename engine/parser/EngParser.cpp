// The English parser: loading of the tagger and word lists, the pre-parse
// reading rules, tagging with restoring of removed readings, and the parse
// followed by the English tree rules.
#include "EngParser.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngFeatureStrategy.h"
#include "EngTreeRuleSet.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseCover.h"
#include "Property.h"
#include "Path.h"
#include "StatTagger.h"
#include "SyntForm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

// The texts of the sentence's words and their lower-case forms (empty for a
// null entry), made once for the pre-parse rules: they change readings only,
// so the texts stay as they are while they run.
struct CEngParser::WordTexts {
    std::vector<CString> text;
    std::vector<CString> lower;
    explicit WordTexts(const std::vector<CParseTree*>& words) : text(words.size()), lower(words.size()) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (!words[i])
                continue;
            text[i] = words[i]->GetText();
            lower[i] = CParserEngine::LowerCaseText(text[i]);
        }
    }
};

namespace {

using WordTexts = CEngParser::WordTexts;

// Whether the text ends with the suffix (compared in place, no copy).
bool EndsWith(const CString& text, std::string_view suffix) {
    return std::string_view(text.str()).ends_with(suffix);
}

// The shared table when it is that of these words, else one made into own.
const WordTexts& TextsFor(const WordTexts* shared, const std::vector<CParseTree*>& words,
                          std::unique_ptr<WordTexts>& own) {
    if (shared && shared->text.size() == words.size())
        return *shared;
    own = std::make_unique<WordTexts>(words);
    return *own;
}

bool IsReadingA(const CSyntForm* reading, int category) {
    return reading && IsCategoryA(reading->GetCategory(), category);
}

// Deletes reading index of the node; the first reading left becomes current
// when the deleted one was, so the node never points at a deleted reading.
void DeleteReadingAt(CParseTree* node, size_t index) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    CSyntForm* reading = readings[index];
    readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(index));
    if (node->GetSyntForm() == reading)
        node->SetSyntForm(readings.empty() ? nullptr : readings.front());
    delete reading;
}

// The first reading's category is-a the category.
bool FirstReadingIsA(CParseTree* node, int category) {
    const std::vector<CSyntForm*>& readings = node->GetSyntForms();
    return !readings.empty() && IsReadingA(readings.front(), category);
}

bool HasReadingOf(CParseTree* node, int category) {
    for (const CSyntForm* reading : node->GetSyntForms())
        if (IsReadingA(reading, category))
            return true;
    return false;
}

// Every line of a text file; a final line feed leaves one empty line at the
// end. A carriage return before a line feed belongs to the line break.
void ReadLines(const CString& path, std::vector<CString>& lines) {
    lines.clear();
    FILE* file = std::fopen(path.GetString(), "rb");
    if (!file)
        return;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.emplace_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Every attribute of the existing form has the same value in the other form.
bool FormAgrees(const CMorphForm* existing, const CMorphForm* other) {
    for (const CMorphAttribute& attribute : existing->GetAttributes())
        if (other->GetValue(attribute.GetKey()) != attribute.GetValue())
            return false;
    return true;
}

// Moves the forms of the saved reading into the reading, except those some
// form already there agrees with; those left behind die with the copy.
void MergeForms(CSyntForm* reading, CSyntForm* saved) {
    std::vector<CMorphForm*>& target = reading->GetMorphForms();
    std::vector<CMorphForm*>& source = saved->GetMorphForms();
    for (size_t k = 0; k < source.size();) {
        CMorphForm* form = source[k];
        const bool known = std::any_of(target.begin(), target.end(),
                                       [form](const CMorphForm* existing) { return FormAgrees(existing, form); });
        if (known) {
            ++k;
            continue;
        }
        source.erase(source.begin() + static_cast<std::ptrdiff_t>(k));
        target.push_back(form);
    }
}

// A node holding copies of the word's readings, its current one current, as
// a copy of the whole word would hold them (forms without null entries, no
// empty alternatives list): the restore passes read nothing else of a saved
// word, and its properties and text need no copy.
CParseTree* CopyReadings(const CParseTree* word) {
    auto* saved = new CParseTree;
    std::vector<CSyntForm*>& copies = saved->GetSyntForms();
    copies.reserve(word->GetSyntFormsConst().size());
    for (const CSyntForm* reading : word->GetSyntFormsConst()) {
        if (!reading)
            continue;
        auto* copy = new CSyntForm;
        copy->SetCategory(reading->GetCategory());
        copy->SetLexemeId(reading->GetLexemeId());
        std::vector<CMorphForm*>& forms = copy->GetMorphForms();
        forms.reserve(reading->GetMorphForms().size());
        for (const CMorphForm* form : reading->GetMorphForms()) {
            if (!form)
                continue;
            auto* formCopy = new CMorphForm;
            std::vector<CMorphAttribute>& attributes = formCopy->GetAttributes();
            attributes.resize(form->GetAttributes().size());
            for (size_t k = 0; k < attributes.size(); ++k) {
                const CMorphAttribute& attribute = form->GetAttributes()[k];
                attributes[k].m_nKey = attribute.m_nKey;
                attributes[k].m_nValue = attribute.m_nValue;
                if (attribute.m_pAlternatives && !attribute.m_pAlternatives->empty())
                    attributes[k].m_pAlternatives = std::make_unique<std::vector<int>>(*attribute.m_pAlternatives);
            }
            forms.push_back(formCopy);
        }
        copies.push_back(copy);
        if (reading == word->GetSyntForm())
            saved->SetSyntForm(copy);
    }
    return saved;
}

// Takes reading index out of the saved node so that it can join another node.
CSyntForm* TakeReading(CParseTree* saved, size_t index) {
    std::vector<CSyntForm*>& readings = saved->GetSyntForms();
    CSyntForm* reading = readings[index];
    readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(index));
    if (saved->GetSyntForm() == reading)
        saved->SetSyntForm(nullptr);
    return reading;
}

// The "to" rule: the first reading of the infinitive marker keeps one new
// form, that of a plain active infinitive.
void ApplyToRule(CParseTree* word) {
    for (CSyntForm* reading : word->GetSyntForms()) {
        if (reading->GetLexemeId() != LEX_ENG_TO)
            continue;
        std::vector<CMorphForm*>& forms = reading->GetMorphForms();
        for (CMorphForm* form : forms)
            delete form;
        forms.clear();
        CMorphForm* form = new CMorphForm;
        form->SetValue(ID_VB_FORM, ID_ENG_F_TO_INF_FORM);
        form->SetValue(ID_PERFECT, ID_F_PERFECT_N);
        form->SetValue(ID_ENG_PROGRESSIVE, ID_ENG_F_PROGRESSIVE_N);
        form->SetValue(ID_PASSIVE, ID_F_PASSIVE_N);
        form->SetValue(ID_MODE, ID_F_INF);
        form->SetValue(ID_NEG, ID_F_NEG_N);
        forms.push_back(form);
        return;
    }
}

// "both ... and", "either ... or", "neither ... nor": without the partner
// later in the sentence the word is no conjunction.
bool ApplyCorrelativeRule(std::vector<CParseTree*>& words, size_t i, const char* partner) {
    for (size_t j = i + 1; j < words.size(); ++j)
        if (words[j]->GetText().CompareNoCase(partner) == 0)
            return false;
    CParseTree* word = words[i];
    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    if (readings.size() < 2)
        return false;
    for (size_t k = 0; k < readings.size(); ++k)
        if (IsReadingA(readings[k], ID_CONJ)) {
            DeleteReadingAt(word, k);
            return true;
        }
    return false;
}

// "part": no adverb unless it opens a list of parts ("part man, part beast").
bool ApplyPartRule(std::vector<CParseTree*>& words, size_t i) {
    if (i > 0 && FirstReadingIsA(words[i - 1], ID_DELIM))
        return false;
    const CString text = words[i]->GetText();
    for (size_t j = i + 1; j < words.size(); ++j)
        if (words[j]->GetText() == text && FirstReadingIsA(words[j - 1], ID_DELIM))
            return false;
    CParseTree* word = words[i];
    bool deleted = false;
    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size() && readings.size() > 1;) {
        if (IsReadingA(readings[k], ID_ADV)) {
            DeleteReadingAt(word, k);
            deleted = true;
        } else {
            ++k;
        }
    }
    return deleted;
}

// A verb reading lists its third-person base forms first, the non-plural
// ones before the plural ones.
void PutBaseFormsFirst(CSyntForm* reading) {
    auto rank = [](const CMorphForm* form) {
        if (form->GetValue(ID_VB_FORM) == ID_F_BASE_FORM && form->GetValue(ID_PERSON) == ID_F_THIRD_P)
            return form->GetValue(ID_NUMBER) == ID_F_PLURAL ? 1 : 0;
        return 2;
    };
    std::vector<CMorphForm*>& forms = reading->GetMorphForms();
    // Forms already in that order (most readings) stay as they are.
    int previous = 0;
    bool ordered = true;
    for (const CMorphForm* form : forms) {
        const int r = rank(form);
        if (r < previous) {
            ordered = false;
            break;
        }
        previous = r;
    }
    if (ordered)
        return;
    std::vector<CMorphForm*> singular, plural, rest;
    for (CMorphForm* form : forms) {
        if (form->GetValue(ID_VB_FORM) == ID_F_BASE_FORM && form->GetValue(ID_PERSON) == ID_F_THIRD_P)
            (form->GetValue(ID_NUMBER) == ID_F_PLURAL ? plural : singular).push_back(form);
        else
            rest.push_back(form);
    }
    forms = std::move(singular);
    forms.insert(forms.end(), plural.begin(), plural.end());
    forms.insert(forms.end(), rest.begin(), rest.end());
}

// A modal reading's infinitive forms go.
void DropInfinitives(CSyntForm* reading) {
    std::vector<CMorphForm*>& forms = reading->GetMorphForms();
    for (size_t k = 0; k < forms.size();) {
        if (forms[k]->GetValue(ID_VB_FORM) == ID_F_INF_FORM) {
            delete forms[k];
            forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
}

}  // namespace

CEngParser::CEngParser() {
    SetLevelCount(4);
    m_pTreeRules = new CEngTreeRuleSet(this);
}

CEngParser::~CEngParser() {
    delete m_pTagger;
    delete m_pTreeRules;
    DeleteSavedWords();
}

BOOL CEngParser::Load(const CString& dataFolder) {
    CParserEngine::Load(dataFolder);
    delete m_pTagger;
    m_pTagger = nullptr;

    // The tagger is kept only when its loaders all returned: a failed load
    // leaves no half-built tagger behind.
    auto file = [&dataFolder](const char* name) { return platform::JoinPath(dataFolder, name); };
    auto tagger = std::make_unique<CStatTagger>();
    tagger->LoadClassMap(file("/EngTaggerBin.col"));
    tagger->LoadSuffixDictionary(file("/EngTaggerBin.sfx"));
    tagger->LoadWordDictionary(file("/EngTaggerBin.wrd"));
    tagger->LoadContextRules(file("/EngTaggerBin.rul"));
    CHmmModel* model = new CHmmModel;
    tagger->SetHmmModel(model);
    model->AllocateTables();
    model->ReadText(file("/EngTagger.hmm"));
    m_pTagger = tagger.release();

    ReadLines(file("/EngTagger.amb"), m_ambiguityList);
    ReadLines(file("/EngTagger.rev"), m_revisionList);
    m_lexemeFilter.Load(file("/EngRedId.alt"));
    m_wordFilter.Load(file("/EngRed.alt"));
    return TRUE;
}

namespace {

bool HasFiniteFormFor(const CSyntForm* reading, bool thirdSingular);

// At most this many words are switched, one parse each, for a sentence that
// fell apart.
constexpr int kMaxReadingSwitches = 6;
// ... and at most this many more in the second round, which reads any verb or
// adjective as its noun.
constexpr int kMaxNounSwitches = 8;
// ... and in each of the rounds that read a word in another class or a noun
// as the verb.
constexpr int kMaxClassSwitches = 8;
// A sentence is parsed again at most this many times in all rounds, and only
// up to this many words: each try parses the whole sentence again, and the
// tries of long sentences cost the most. Sentences of news and reference text
// often run to 40 or 50 words and mend as often as shorter ones.
constexpr size_t kMaxRetries = 12;
constexpr size_t kMaxRetryWords = 60;

// The word's current reading is a noun right after a noun, a name, an adverb,
// "not" or "please", and it is also a verb in the third person singular: the
// index of that verb reading ("This function returns the value", "Do not
// touch the wire"), or -1. Not before "of", an auxiliary or a modal, where the
// noun goes on with its phrase. After a determiner or an adjective the noun
// stays: a switch there breaks a noun phrase more often than it mends one.
// An adjective or a noun right after a noun may also be the past tense that
// the noun is the subject of ("while their parents prepared dinner").
int OtherVerbReading(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* word = words[i];
    const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
    if (!current || i == 0)
        return -1;
    const CSyntForm* before = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
    if (current->GetCategory() == ID_ADJ0 || current->GetCategory() == ID_NOUN0) {
        const CParseTree* next = i + 1 < words.size() ? words[i + 1] : nullptr;
        const CSyntForm* after = next ? next->GetSyntForm() : nullptr;
        const bool nounBefore = IsReadingA(before, ID_NOUN0) || IsReadingA(before, ID_PN);
        const bool goesOn = IsReadingA(after, ID_AUX) || IsReadingA(after, ID_MODAL) || IsReadingA(after, ID_VERB);
        const std::vector<CSyntForm*>& readings = word->GetSyntForms();
        if (nounBefore && !goesOn && !(next && next->GetText() == "of"))
            for (size_t k = 0; k < readings.size(); ++k)
                if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_TENSE, ID_F_PAST))
                    return static_cast<int>(k);
    }
    if (current->GetCategory() != ID_NOUN0)
        return -1;
    if (!IsReadingA(before, ID_NOUN0) && !IsReadingA(before, ID_PN) && !IsReadingA(before, ID_NEG_ADV) &&
        !IsReadingA(before, ID_EXCLAM) && !IsReadingA(before, ID_ADV0))
        return -1;
    const CParseTree* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    const CSyntForm* after = next ? next->GetSyntForm() : nullptr;
    if ((next && next->GetText() == "of") || IsReadingA(after, ID_AUX) || IsReadingA(after, ID_MODAL))
        return -1;
    const std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_TENSE, ID_F_PRESENT) &&
            readings[k]->HasMorphValue(ID_PERSON, ID_F_THIRD_P) && readings[k]->HasMorphValue(ID_NUMBER, ID_F_SING))
            return static_cast<int>(k);
    return -1;
}

// The word's current reading is a verb between a noun phrase's word (an
// article, a determiner, an adjective or a noun) and an auxiliary, a modal or
// a finite verb, and it is also a noun: the index of its first noun reading
// ("the settings object is", "the controls listed here are"), or -1.
int OtherNounReading(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* word = words[i];
    const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
    if (!current || current->GetCategory() != ID_VERB || i == 0 || i + 1 >= words.size())
        return -1;
    const CSyntForm* before = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
    const CSyntForm* after = words[i + 1] ? words[i + 1]->GetSyntForm() : nullptr;
    if (!(IsReadingA(before, ID_ART) || IsReadingA(before, ID_DET1) || IsReadingA(before, ID_ADJ1) ||
          IsReadingA(before, ID_NOUN0)))
        return -1;
    if (!(IsReadingA(after, ID_AUX) || IsReadingA(after, ID_MODAL) ||
          (IsReadingA(after, ID_VERB) &&
           (after->HasMorphValue(ID_TENSE, ID_F_PRESENT) || after->HasMorphValue(ID_TENSE, ID_F_PAST)))))
        return -1;
    const std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k]->GetCategory() == ID_NOUN0)
            return static_cast<int>(k);
    return -1;
}

// A word read as a verb or an adjective that is also a noun: the index of its
// first noun reading, or -1. The second round of switches, after the narrow
// ones above found nothing; the switch holds where the word then stands in a
// noun phrase.
int AnyNounReading(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* word = words[i];
    const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
    if (!current || (current->GetCategory() != ID_VERB && current->GetCategory() != ID_ADJ0))
        return -1;
    const std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k] != current && readings[k]->GetCategory() == ID_NOUN0)
            return static_cast<int>(k);
    return -1;
}

// The category names the switch rules below compare readings with.
enum SwitchName {
    kNameAux, kNameVerb, kNamePrep, kNameModal, kNameAdv0, kNameConj0, kNameDet0, kNamePronDem, kNamePart,
    kNameAdj0, kNamePron0, kNameNoun0, kNameExclam, kNamePn, kNameDetDem, kNameGen, kSwitchNameCount, kNoName = -1
};
constexpr const char* kSwitchNames[kSwitchNameCount] = {
    "AUX", "VERB", "PREP", "MODAL", "ADV0", "CONJ0", "DET0", "PRONDEM", "PART",
    "ADJ0", "PRON0", "NOUN0", "EXCLAM", "PN", "DETDEM", "GEN"};

// Which of those names a category id has (a built-in one or the English
// module's own), kNoName for none: each id's name is looked up once while
// the language pair and its modules stay the same.
int SwitchNameOf(int category) {
    struct Known {
        unsigned long epoch = 0;
        const void* source = nullptr;
        const void* target = nullptr;
        bool valid = false;
        std::unordered_map<int, int> names;
    };
    thread_local Known known;
    const void* source = GetSourceLanguageModule();
    const void* target = GetTargetLanguageModule();
    if (!known.valid || known.epoch != GetCategoryEpoch() || known.source != source || known.target != target) {
        known.names.clear();
        known.epoch = GetCategoryEpoch();
        known.source = source;
        known.target = target;
        known.valid = true;
    }
    const auto found = known.names.find(category);
    if (found != known.names.end())
        return found->second;
    const CString name = GetCategoryName(category);
    int index = kNoName;
    for (int k = 0; k < kSwitchNameCount && index == kNoName; ++k)
        if (std::strcmp(name.GetString(), kSwitchNames[k]) == 0)
            index = k;
    known.names.emplace(category, index);
    return index;
}

// The reading's category has that name.
bool IsModuleCategory(const CSyntForm* reading, SwitchName name) {
    return reading && SwitchNameOf(reading->GetCategory()) == name;
}

// A word whose other reading is one of a class the tagger often misses: an
// auxiliary that is the main verb ("has"), "to" that marks an infinitive, an
// adverb that joins clauses ("when") or is a preposition, a determiner that
// stands alone as a demonstrative ("this") or is an adjective, a preposition
// that is a verb's particle and a particle that is a preposition, a verb form
// that is an adjective, a pronoun that is a noun, an adverb that is an
// adjective ("longer than the others"), an interjection or a noun that is an
// adverb ("going well", "went home"), a capitalised word that is a common
// noun or an adjective. The index of that reading,
// or -1. The third round of switches; the switch holds when the words then
// parse into one clause.
int OtherClassReading(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* word = words[i];
    const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
    if (!current)
        return -1;
    static constexpr SwitchName kSwitches[][2] = {
        {kNameAux, kNameVerb},   {kNamePrep, kNameModal}, {kNameAdv0, kNameConj0}, {kNameDet0, kNamePronDem},
        {kNamePrep, kNamePart},  {kNamePart, kNamePrep},  {kNameVerb, kNameAdj0},  {kNameAdv0, kNamePrep},
        {kNamePron0, kNameNoun0}, {kNameDet0, kNameAdj0}, {kNameAdv0, kNameAdj0},  {kNameExclam, kNameAdv0},
        {kNameNoun0, kNameAdv0}, {kNamePn, kNameNoun0},   {kNamePn, kNameAdj0}};
    const int currentName = SwitchNameOf(current->GetCategory());
    if (std::none_of(std::begin(kSwitches), std::end(kSwitches),
                     [&](const auto& pair) { return currentName == pair[0]; }))
        return -1;
    const std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k) {
        if (readings[k] == current)
            continue;
        if (!readings[k])
            continue;
        const int name = SwitchNameOf(readings[k]->GetCategory());
        for (const auto& pair : kSwitches)
            if (currentName == pair[0] && name == pair[1])
                return static_cast<int>(k);
    }
    return -1;
}

// A word read as a noun or an adjective that is also a verb: the index of its
// first verb reading, or -1. The last round of switches; the switch holds
// where the word then heads a clause's verb. No verb right after a word that holds it inside
// a noun phrase: an article, a determiner other than a demonstrative, an
// adjective, a number, a possessive ("your address", "the first step",
// "anyone's words"; but "These cause"); after a verb or an auxiliary only a
// participle ("is set", not "being bald").
int AnyVerbReading(const std::vector<CParseTree*>& words, size_t i) {
    CParseTree* word = words[i];
    const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
    if (!current || (current->GetCategory() != ID_NOUN0 && current->GetCategory() != ID_ADJ0))
        return -1;
    const CSyntForm* before = i > 0 && words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
    if (IsReadingA(before, ID_ART) || IsReadingA(before, ID_ADJ1) || IsReadingA(before, ID_NUM) ||
        (IsReadingA(before, ID_DET1) && !IsModuleCategory(before, kNameDetDem)) ||
        (IsReadingA(before, ID_PER_PRON) && before->HasMorphValue(ID_CASE, ID_F_GEN)) || IsModuleCategory(before, kNameGen))
        return -1;
    const bool afterVerb = IsReadingA(before, ID_AUX) || IsReadingA(before, ID_VERB);
    const std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k)
        if (readings[k] != current && readings[k]->GetCategory() == ID_VERB &&
            (!afterVerb || readings[k]->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) ||
             readings[k]->HasMorphValue(ID_VB_FORM, ID_ENG_F_GER_FORM)))
            return static_cast<int>(k);
    return -1;
}

// The word heads a verb phrase that is the predicate of a clause, also
// inside an auxiliary's or a modal's phrase: the switch gave the clause its
// verb. A verb right under the clause agrees with the clause's subject.
bool HeadsClauseVerb(const CParseTree* word) {
    const CParseTree* vp = word ? word->GetParentConst() : nullptr;
    if (!vp || !word->HasSyntRole(ID_PRED) || !vp->IsCategoryA(ID_VP))
        return false;
    bool direct = true;
    while (vp->GetParentConst() && vp->GetParentConst()->IsCategoryA(ID_VP) && vp->HasSyntRole(ID_PRED)) {
        vp = vp->GetParentConst();
        direct = false;
    }
    const CParseTree* clause = vp->GetParentConst();
    if (!clause || !vp->HasSyntRole(ID_PRED) || !clause->IsCategoryA(ID_SNT))
        return false;
    if (!direct)
        return true;
    for (const CParseTree* child : clause->GetChildren()) {
        if (!child || !child->HasSyntRole(ID_SUBJ))
            continue;
        const bool thirdSingular = child->HasMorphValue(ID_NUMBER, ID_F_SING) &&
                                   !child->HasMorphValue(ID_PERSON, ID_F_FIRST_P) &&
                                   !child->HasMorphValue(ID_PERSON, ID_F_SECOND_P);
        return word->GetSyntForm() && HasFiniteFormFor(word->GetSyntForm(), thirdSingular);
    }
    return true;
}

// Properties that hold no link to another node: a copy of one word keeps
// what they say.
bool NodeHasOnlyPlainProperties(const CParseTree* node) {
    for (const CProperty* property : node->GetProperties()) {
        const CRuntimeClass* cls = property ? property->GetRuntimeClass() : nullptr;
        if (cls && cls != RUNTIME_CLASS(CProperty) && cls != RUNTIME_CLASS(CBoolProperty) &&
            cls != RUNTIME_CLASS(CSimpleProperty) && cls != RUNTIME_CLASS(CIntProperty) &&
            cls != RUNTIME_CLASS(CStringProperty) && cls != RUNTIME_CLASS(CBlockInfoProperty) &&
            cls != RUNTIME_CLASS(CAdvancedProperty) && cls != RUNTIME_CLASS(CIdVectorProperty))
            return false;
    }
    return true;
}

bool HasOnlyPlainProperties(CParseTree* word) {
    // Most words are leaves: no list of nodes is gathered for them.
    if (word->IsLeaf())
        return NodeHasOnlyPlainProperties(word);
    std::vector<CParseTree*> nodes;
    word->CollectNodes(nodes);
    return std::all_of(nodes.begin(), nodes.end(), [](const CParseTree* node) { return NodeHasOnlyPlainProperties(node); });
}

// Whether a word of the sentence could be switched to another reading for a
// second parse: without one a parse that falls apart is not tried again.
bool AnyReadingToSwitch(const std::vector<CParseTree*>& words) {
    for (size_t i = 0; i < words.size(); ++i)
        if (OtherVerbReading(words, i) >= 0 || OtherNounReading(words, i) >= 0 || AnyNounReading(words, i) >= 0 ||
            OtherClassReading(words, i) >= 0 || AnyVerbReading(words, i) >= 0)
            return true;
    return false;
}

// Records the steps of the parse loops while it lives.
class CStepRecording {
public:
    CStepRecording(CEngParser& parser, std::vector<CParserEngine::LoopStep>* steps) : m_parser(parser) {
        m_parser.RecordLoopSteps(steps);
    }
    ~CStepRecording() { m_parser.RecordLoopSteps(nullptr); }
    CStepRecording(const CStepRecording&) = delete;
    CStepRecording& operator=(const CStepRecording&) = delete;

private:
    CEngParser& m_parser;
};

// One reading switch to try: word's reading other made current, and the
// test the switched word must then pass.
enum SwitchTest { kInNounPhrase, kHeadsClauseVerb, kOneClause };
struct SwitchTry {
    size_t word = 0;
    int other = 0;
    SwitchTest test = kOneClause;
};

// The reading switches to try for words that fell apart, in order: the narrow
// verb and noun switches, then any verb or adjective read as its noun, a word
// read in another class the tagger often misses, a noun or an adjective
// outside a noun phrase read as the verb; each round with its own limit, a
// switch already planned with the same test left out (it parses the same),
// at most kMaxRetries in all.
std::vector<SwitchTry> PlanSwitches(const std::vector<CParseTree*>& words) {
    std::vector<SwitchTry> tries;
    auto plan = [&tries](size_t i, int other, SwitchTest test) {
        if (tries.size() >= kMaxRetries)
            return;
        for (const SwitchTry& known : tries)
            if (known.word == i && known.other == other && known.test == test)
                return;
        tries.push_back({i, other, test});
    };
    int trials = 0;
    for (size_t i = 0; i < words.size() && trials < kMaxReadingSwitches; ++i) {
        int other = OtherVerbReading(words, i);
        const bool toNoun = other < 0;
        if (toNoun)
            other = OtherNounReading(words, i);
        if (other < 0)
            continue;
        ++trials;
        plan(i, other, toNoun ? kInNounPhrase : kHeadsClauseVerb);
    }
    trials = 0;
    for (size_t i = 0; i < words.size() && trials < kMaxNounSwitches; ++i) {
        const int other = AnyNounReading(words, i);
        if (other < 0)
            continue;
        ++trials;
        plan(i, other, kInNounPhrase);
    }
    trials = 0;
    for (size_t i = 0; i < words.size() && trials < kMaxClassSwitches; ++i) {
        const int other = OtherClassReading(words, i);
        if (other < 0)
            continue;
        ++trials;
        plan(i, other, kOneClause);
    }
    trials = 0;
    for (size_t i = 0; i < words.size() && trials < kMaxClassSwitches; ++i) {
        const int other = AnyVerbReading(words, i);
        if (other < 0)
            continue;
        ++trials;
        plan(i, other, kHeadsClauseVerb);
    }
    return tries;
}

// Whether the switched word passes the try's test in the parse it is in.
bool SwitchedWordFits(const CParseTree* word, SwitchTest test) {
    switch (test) {
    case kInNounPhrase:
        return word->GetParentConst() && word->GetParentConst()->IsCategoryA(ID_NP);
    case kHeadsClauseVerb:
        return HeadsClauseVerb(word);
    case kOneClause:
        return true;
    }
    return false;
}

// Copies of the words, each with its properties and current reading (the
// words hold only value properties: no link handling is needed).
std::vector<CParseTree*> CopyWords(const std::vector<CParseTree*>& words) {
    std::vector<CParseTree*> copies;
    copies.reserve(words.size());
    for (CParseTree* word : words)
        copies.push_back(word ? word->CloneValues() : nullptr);
    return copies;
}

}  // namespace

int CEngParser::Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) {
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = nullptr;
    if (direction->source == kEnglishLanguageId)
        module = GetSourceLanguageModule();
    else if (direction->target == kEnglishLanguageId)
        module = GetTargetLanguageModule();
    if (module)
        SetFeatureStrategy(module->GetStrategy());

    // Where the words fall apart into fragments, the tagger may have read a
    // verb as a noun or a noun as a verb: copies of the words are parsed again
    // with one such word switched at a time, from the left, and the first
    // parse into one clause where the switched word heads the clause's verb
    // (or stands in a noun phrase) replaces the fragments. Wider rounds follow
    // when that finds nothing: any verb or adjective read as its noun, a word
    // read in another class the tagger often misses, a noun or an adjective
    // outside a noun phrase read as the verb. The parse takes the words over,
    // so the copies are made first.
    std::vector<CParseTree*> pristine;
    if (mode != -1 && words.size() <= kMaxRetryWords && AnyReadingToSwitch(words) &&
        std::all_of(words.begin(), words.end(), [](CParseTree* w) { return !w || HasOnlyPlainProperties(w); }))
        pristine = CopyWords(words);
    // The steps of the first parse: a retry makes the same ones up to the
    // switched word, and takes them over instead of searching for them again.
    std::vector<LoopStep> steps;
    int code;
    {
        CStepRecording recording(*this, pristine.empty() ? nullptr : &steps);
        code = CParserEngine::Parse(words, result, mode);
    }
    if (!pristine.empty() && !m_lastWasClause) {
        const int fragments = m_lastFragments;
        const int level = m_nCurrentLevel;
        const bool shiftFlag = m_state.GetShiftFlag();
        bool found = false;
        // The tries, in order: the first one that parses into one clause where
        // its test says the word stands well replaces the fragments. The last
        // one parses the saved words themselves, the others copies of them.
        const std::vector<SwitchTry> tries = PlanSwitches(pristine);
        HoldQuickRejects(true);
        // Only a clause is kept: the other parses leave no tree to delete.
        DropFragmentedResults(true);
        try {
            for (size_t t = 0; t < tries.size() && !found; ++t) {
                const SwitchTry& next = tries[t];
                const size_t i = next.word;
                const size_t replayed = StepsBeforeWord(steps, pristine, i);
                std::vector<CParseTree*> copies;
                if (t + 1 == tries.size()) {
                    copies = std::move(pristine);
                    pristine.clear();
                } else {
                    copies = CopyWords(pristine);
                }
                std::vector<CSyntForm*>& readings = copies[i]->GetSyntForms();
                CSyntForm* reading = readings[static_cast<size_t>(next.other)];
                readings.erase(readings.begin() + next.other);
                readings.insert(readings.begin(), reading);
                copies[i]->SetSyntForm(reading);
                CParseTree* tree = nullptr;
                ReplayLoopSteps(&steps, replayed);
                const int trialCode = CParserEngine::Parse(copies, tree, mode);
                if (m_lastWasClause && tree && SwitchedWordFits(copies[i], next.test)) {
                    if (result)
                        delete result->GetRoot();
                    result = tree;
                    code = trialCode;
                    found = true;
                } else if (tree) {
                    delete tree->GetRoot();
                }
            }
        } catch (...) {
            HoldQuickRejects(false);
            DropFragmentedResults(false);
            ReplayLoopSteps(nullptr, 0);
            for (CParseTree* copy : pristine)
                delete copy;
            throw;
        }
        HoldQuickRejects(false);
        DropFragmentedResults(false);
        if (!found) {
            // The parser's state as the parse of the words left it.
            m_lastFragments = fragments;
            m_lastWasClause = false;
            m_nCurrentLevel = level;
            m_state.SetShiftFlag(shiftFlag);
        }
    }
    for (CParseTree* copy : pristine)
        delete copy;
    if (result && mode != -1)
        result = m_pTreeRules->Process(result);
    return code;
}

BOOL CEngParser::PreParse(std::vector<CParseTree*>& words) {
    const WordTexts texts(words);
    // AfterTagging reads the same table; cleared however PreParse ends.
    struct Share {
        const WordTexts*& slot;
        ~Share() { slot = nullptr; }
    } share{m_pWordTexts = &texts};
    bool deleted = false;
    bool partSeen = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const CString& text = texts.lower[i];
        if (text == "to")
            ApplyToRule(words[i]);
        else if (text == "both")
            deleted |= ApplyCorrelativeRule(words, i, "and");
        else if (text == "either")
            deleted |= ApplyCorrelativeRule(words, i, "or");
        else if (text == "neither")
            deleted |= ApplyCorrelativeRule(words, i, "nor");
        else if (text == "part" && !partSeen) {
            partSeen = true;
            deleted |= ApplyPartRule(words, i);
        }
    }

    BeforeTagging(words);
    TagSentence(words);
    AfterTagging(words);

    // In one walk over each word's readings: verb forms in order, a modal's
    // infinitives gone (all but those of "need", which is also a full verb),
    // and whether the word is a modal, for the word after it.
    bool afterModal = false;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        const CString& text = texts.lower[i];
        const bool need = text == "need";
        bool modal = false;
        for (CSyntForm* reading : word->GetSyntForms()) {
            if (IsReadingA(reading, ID_VERB))
                PutBaseFormsFirst(reading);
            if (IsReadingA(reading, ID_MODAL)) {
                modal = true;
                if (!need)
                    DropInfinitives(reading);
            }
        }
        if (text == "found" || text == "fell")
            PromoteVerbReading(word, ID_TENSE, ID_F_PAST);
        if (afterModal)
            PromoteVerbReading(word, ID_VB_FORM, ID_F_INF_FORM);
        afterModal = modal;
    }

    // The engine's filters, on the lower-case texts already made.
    std::vector<int> categories;
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] && FilterWordReadings(words[i], texts.lower[i], categories))
            deleted = true;
    return deleted ? TRUE : FALSE;
}

void CEngParser::PromoteVerbReading(CParseTree* word, int key, int value) {
    if (!word)
        return;
    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    size_t previousVerb = readings.size();
    for (size_t k = 0; k < readings.size(); ++k) {
        if (!IsReadingA(readings[k], ID_VERB))
            continue;
        if (readings[k]->HasMorphValue(key, value)) {
            if (previousVerb == readings.size())
                return;
            CSyntForm* reading = readings[k];
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
            readings.insert(readings.begin() + static_cast<std::ptrdiff_t>(previousVerb), reading);
            return;
        }
        previousVerb = k;
    }
}

namespace {

// A word written with a capital and then small letters ("Gates", not "I",
// "NASA" or "3D").
bool IsCapitalised(const CString& text) {
    const std::string& t = text.str();
    if (t.size() < 2 || !std::isupper(static_cast<unsigned char>(t[0])))
        return false;
    for (size_t i = 1; i < t.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(t[i])))
            return false;
    return true;
}

// The lexicon knows the word as a name, or not at all.
bool IsNameLike(CParseTree* word) {
    if (word->FindProperty(ID_NOT_WORD))
        return true;
    for (const CSyntForm* r : word->GetSyntForms())
        if (IsReadingA(r, ID_PN) || (r && r->GetLexemeId() == 0))
            return true;
    return false;
}

// Some reading is of a closed class (article, determiner, pronoun,
// preposition, conjunction, auxiliary, modal): such a word is no name.
bool HasClosedReading(CParseTree* word) {
    static const int kClosed[] = {ID_ART, ID_DET, ID_PRON, ID_PREP, ID_CONJ, ID_AUX, ID_MODAL, ID_NEG_ADV};
    for (const CSyntForm* r : word->GetSyntForms())
        for (int c : kClosed)
            if (IsReadingA(r, c))
                return true;
    return false;
}

// A verb reading in the infinitive or base form.
bool HasBaseVerbReading(CParseTree* word) {
    for (const CSyntForm* r : word->GetSyntForms())
        if (IsReadingA(r, ID_VERB))
            for (const CMorphForm* f : r->GetMorphForms())
                if (f->GetValue(ID_VB_FORM) == ID_F_INF_FORM || f->GetValue(ID_VB_FORM) == ID_F_BASE_FORM)
                    return true;
    return false;
}

bool OnlyNounReadings(CParseTree* word) {
    for (const CSyntForm* r : word->GetSyntForms())
        if (!IsReadingA(r, ID_NOUN))
            return false;
    return !word->GetSyntForms().empty();
}

// Common nouns that head the names of institutions and places ("Harvard Law
// School", "the Mississippi River"): they keep their readings, so that the
// capitalised-chain rules translate them.
bool IsNameHeadNoun(const CString& text) {
    static const char* const kHeads[] = {
        "University", "College", "School", "Institute", "Academy", "Department", "Ministry", "Council", "Court",
        "House", "Party", "Republic", "Kingdom", "Union", "Organization", "Organisation", "Museum", "Hospital",
        "Bank", "Airport", "Station", "Street", "Avenue", "Road", "Square", "River", "Lake", "Mountain",
        "Mountains", "Island", "Islands", "Ocean", "Sea", "Bay", "Park", "Prize", "Award", "Cup", "Games",
        "Olympics", "Church", "Cathedral", "Palace", "Castle", "Bridge", "Senate", "Parliament", "Congress",
        "Army", "Navy", "Force", "Police", "Company", "Corporation", "Agency", "Office", "Committee", "Commission",
        "Festival", "Championship", "Championships", "League", "Club", "Team", "Centre", "Center", "Hall",
        "Theatre", "Theater", "Library", "Government", "State", "States", "City", "County", "Province", "Region",
        "Empire", "War", "Day", "Year", "Medicine", "Law", "Science", "Sciences", "Arts"};
    for (const char* h : kHeads)
        if (text == h)
            return true;
    return false;
}

// Turns a word into a name: its readings give way to one noun reading
// without a lexeme, which the transfer passes on as it is written.
void MakeName(CParseTree* word) {
    for (CSyntForm* r : word->GetSyntForms())
        delete r;
    word->GetSyntForms().clear();
    auto* reading = new CSyntForm;
    reading->SetLexemeId(0);
    reading->SetCategory(ID_NOUN0);
    auto* form = new CMorphForm;
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    form->SetValue(ID_NUMBER, ID_F_SING);
    reading->GetMorphForms().push_back(form);
    word->GetSyntForms().push_back(reading);
    word->SetSyntForm(reading);
    if (!word->FindProperty(ID_NOT_WORD))
        word->GetProperties().push_back(new CSimpleProperty(ID_NOT_WORD, 0));
}

}  // namespace

// Capitalised words that the lexicon knows only as common words are read as
// names where their neighbours say so: in a run of two or more capitalised
// words ("Bill Gates", "New South Wales"), except the nouns that head names
// of institutions and places; alone inside the sentence before "'s"
// ("Apple's") or after a title ("Mr Brown").
void CEngParser::BeforeTagging(std::vector<CParseTree*>& words) {
    static const char* const kTitles[] = {"Mr", "Mr.", "Mrs", "Mrs.", "Ms", "Ms.", "Dr", "Dr.", "Sir", "Lady",
                                          "Lord", "President", "Prince", "Princess", "King", "Queen", "Saint", "St."};
    std::unique_ptr<WordTexts> own;
    const std::vector<CString>& text = TextsFor(m_pWordTexts, words, own).text;
    const size_t n = words.size();
    size_t first = 0;  // the first word that is not a delimiter or a quote
    while (first < n && words[first] && !std::isalnum(static_cast<unsigned char>(text[first].str()[0])))
        ++first;
    auto capitalised = [&](size_t i) {
        return i < n && words[i] && IsCapitalised(text[i]) && !HasClosedReading(words[i]);
    };
    // WordsInStoredPhrases of the words as they are at the first run of two
    // or more. It is made when a word of a run asks for it, or before a word
    // becomes a name once it is owed: a run of names only asks nothing.
    std::vector<bool> inPhrase;
    bool owed = false;
    auto settle = [&] {
        if (owed) {
            inPhrase = WordsInStoredPhrases(words);
            owed = false;
        }
    };
    for (size_t i = first; i < n;) {
        if (!capitalised(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (capitalised(end))
            ++end;
        if (end - i >= 2) {
            // A stored phrase keeps its words ("Dead Sea", "New York"): the
            // phrase stage translates them as one.
            if (inPhrase.empty())
                owed = true;
            // The first word's capital says nothing: a verb in its base
            // form there, right before a name and with no verb form after
            // the run that the name could be the subject of, gives an order
            // ("Help Tom.", "Find Anna now", "Help Tom find the key") and
            // stays a word. With such a verb after the run, the run is the
            // subject and a name ("Price Waterhouse said").
            const bool order = i == first && IsNameLike(words[i + 1]) &&
                               (end >= n || !words[end] || !ParseTreeTools::HasThirdPersonVerbReading(words[end])) &&
                               HasBaseVerbReading(words[i]);
            for (size_t k = i; k < end; ++k) {
                if (IsNameLike(words[k]) || IsNameHeadNoun(text[k]) || (order && k == i))
                    continue;
                settle();
                if (!inPhrase[k])
                    MakeName(words[k]);
            }
        } else if (!IsNameLike(words[i])) {
            bool possessive = i + 1 < n && words[i + 1] && text[i + 1] == "'s";
            bool titled = false;
            for (const char* t : kTitles)
                titled |= i > first && words[i - 1] && text[i - 1] == t;
            // At the start of the sentence only a noun that is nothing else
            // ("Apple's", not "Today's").
            if (i == first && (titled || !OnlyNounReadings(words[i])))
                possessive = false;
            if (possessive || titled) {
                settle();
                MakeName(words[i]);
            }
        }
        i = end;
    }
}

namespace {

// A request that opens the sentence ("Cover your eyes.", "Wash the dishes."):
// a singular noun at the start right before an article, a determiner or a
// personal pronoun is the verb when the word is also one; the tagger reads it
// as the subject's noun. Its infinitive reading goes first and becomes current.
void ReadRequestVerbAtStart(std::vector<CParseTree*>& words) {
    size_t first = 0;
    while (first < words.size() && words[first] && words[first]->GetSyntForm() &&
           IsCategoryA(words[first]->GetSyntForm()->GetCategory(), ID_BAL_DELIM))
        ++first;
    if (first + 1 >= words.size() || !words[first] || !words[first + 1])
        return;
    const CSyntForm* current = words[first]->GetSyntForm();
    const CSyntForm* next = words[first + 1]->GetSyntForm();
    if (!current || !next || current->GetCategory() != ID_NOUN0 || !current->HasMorphValue(ID_NUMBER, ID_F_SING))
        return;
    // A name is an object too when no verb form it could be the subject
    // of follows it ("Trust Anna.", "Help Tom find it"; "Doctor Smith said"
    // has its verb after the name).
    // A sign written small ("Room nr 12") is no name.
    const CString& nextText = words[first + 1]->GetOwnText();
    const bool nameObject = IsCategoryA(next->GetCategory(), ID_PN) && !nextText.IsEmpty() &&
                            std::isupper(static_cast<unsigned char>(nextText[0])) &&
                            (first + 2 >= words.size() || !words[first + 2] || !ParseTreeTools::HasThirdPersonVerbReading(words[first + 2]));
    const bool object = IsCategoryA(next->GetCategory(), ID_ART) ||
                        (IsCategoryA(next->GetCategory(), ID_DET0) && !next->HasMorphValue(ID_WH, ID_F_WH_Y)) ||
                        IsCategoryA(next->GetCategory(), ID_PER_PRON) || nameObject;
    if (!object)
        return;
    std::vector<CSyntForm*>& readings = words[first]->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k) {
        if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
            CSyntForm* reading = readings[k];
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
            readings.insert(readings.begin(), reading);
            words[first]->SetSyntForm(reading);
            return;
        }
    }
}

// After a possessive determiner ("his help", "their plans") a word read as a
// verb is the noun when it is also one: the tagger gives these determiners
// its determiner class, so its own possessive rules do not see them.
void ReadNounAfterPossessive(std::vector<CParseTree*>& words, const WordTexts& texts) {
    static const char* const kPossessives[] = {"my", "your", "his", "its", "our", "their"};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1])
            continue;
        // The reading first: it rules out most words before the texts are read.
        const CSyntForm* current = words[i + 1]->GetSyntForm();
        if (!current || !IsCategoryA(current->GetCategory(), ID_VERB))
            continue;
        const CString& text = texts.lower[i];
        bool possessive = false;
        for (const char* p : kPossessives)
            if (text == p) {
                possessive = true;
                break;
            }
        if (!possessive)
            continue;
        std::vector<CSyntForm*>& readings = words[i + 1]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetCategory() == ID_NOUN0) {
                CSyntForm* reading = readings[k];
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
                readings.insert(readings.begin(), reading);
                words[i + 1]->SetSyntForm(reading);
                break;
            }
        }
    }
}

// A finite form of the verb reading agrees with a subject pronoun: a past
// form, or a present form of the pronoun's person and number.
bool HasFiniteFormFor(const CSyntForm* reading, bool thirdSingular) {
    for (const CMorphForm* form : reading->GetMorphForms()) {
        if (form->GetValue(ID_TENSE) == ID_F_PAST)
            return true;
        if (form->GetValue(ID_TENSE) != ID_F_PRESENT)
            continue;
        const bool third = form->GetValue(ID_PERSON) == ID_F_THIRD_P && form->GetValue(ID_NUMBER) == ID_F_SING;
        if (third == thirdSingular)
            return true;
    }
    return false;
}

// Right after a subject pronoun ("I work in an office", "She cooks for him")
// a word read as a noun or an adjective is the verb when it has a finite form
// that agrees: a pronoun before a noun or an adjective has no verb otherwise.
// "you" and "it" are also objects, so only at the start of the sentence.
void ReadVerbAfterSubjectPronoun(std::vector<CParseTree*>& words, const WordTexts& texts) {
    size_t first = 0;
    while (first < words.size() && words[first] && words[first]->GetSyntForm() &&
           IsCategoryA(words[first]->GetSyntForm()->GetCategory(), ID_BAL_DELIM))
        ++first;
    for (size_t i = first; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1])
            continue;
        const CSyntForm* current = words[i + 1]->GetSyntForm();
        if (!current ||
            (!IsCategoryA(current->GetCategory(), ID_NOUN0) && !IsCategoryA(current->GetCategory(), ID_ADJ0)))
            continue;
        const CString& text = texts.lower[i];
        const bool plural = text == "i" || text == "we" || text == "they" || (i == first && text == "you");
        const bool singular = text == "he" || text == "she" || (i == first && text == "it");
        if (!plural && !singular)
            continue;
        std::vector<CSyntForm*>& readings = words[i + 1]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetCategory() == ID_VERB && HasFiniteFormFor(readings[k], singular)) {
                CSyntForm* reading = readings[k];
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
                readings.insert(readings.begin(), reading);
                words[i + 1]->SetSyntForm(reading);
                break;
            }
        }
    }
}

// Makes the word's first verb reading with a finite form for a subject of the
// number (third person singular or not) its current reading; false when it
// has none.
// The first reading of the word that fits becomes its first and chosen one.
template <class Fits>
bool PutFirstReadingThatFits(CParseTree* word, Fits fits) {
    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = 0; k < readings.size(); ++k) {
        if (fits(readings[k])) {
            CSyntForm* reading = readings[k];
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
            readings.insert(readings.begin(), reading);
            word->SetSyntForm(reading);
            return true;
        }
    }
    return false;
}

bool PutFiniteVerbFirst(CParseTree* word, bool thirdSingular) {
    return PutFirstReadingThatFits(word, [&](const CSyntForm* r) {
        return r->GetCategory() == ID_VERB && HasFiniteFormFor(r, thirdSingular);
    });
}

// A relative word right after a noun or its comma ("mosquitoes that bite at
// night", "a dog that barks"): the word after it, read as a noun, is the verb of the
// relative clause when it has a finite form that agrees with the noun and no
// noun or verb follows it.
void ReadVerbAfterRelativeWord(std::vector<CParseTree*>& words, const WordTexts& texts) {
    for (size_t i = 1; i + 2 < words.size(); ++i) {
        // The noun may stand before a comma ("The rebels, who control ...").
        const size_t n = i >= 2 && words[i - 1] && texts.text[i - 1] == "," ? i - 2 : i - 1;
        const CSyntForm* noun = words[n] ? words[n]->GetSyntForm() : nullptr;
        const CSyntForm* current = words[i + 1] ? words[i + 1]->GetSyntForm() : nullptr;
        const CSyntForm* after = words[i + 2] ? words[i + 2]->GetSyntForm() : nullptr;
        if (!noun || !current || !words[i] || noun->GetCategory() != ID_NOUN0 || current->GetCategory() != ID_NOUN0)
            continue;
        const CString& text = texts.lower[i];
        if (text != "that" && text != "which" && text != "who")
            continue;
        // A noun after it that is no quantifier ("much", "more") goes on the
        // compound instead.
        const bool quantifier = HasReadingOf(words[i + 2], ID_DET0) || HasReadingOf(words[i + 2], ID_ADV0);
        if (after && ((IsCategoryA(after->GetCategory(), ID_NOUN0) && !quantifier) ||
                      IsCategoryA(after->GetCategory(), ID_VERB) || IsCategoryA(after->GetCategory(), ID_AUX) ||
                      IsCategoryA(after->GetCategory(), ID_MODAL)))
            continue;
        const bool plural = noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
        const bool singular = noun->HasMorphValue(ID_NUMBER, ID_F_SING);
        if (plural == singular)
            continue;
        PutFiniteVerbFirst(words[i + 1], singular);
    }
}

// A noun phrase at the start and a phrase between commas after it ("The
// animals, which are active at night, feed on fruit", "The law, passed last
// year, bans smoking"): the word after the second comma, read as a noun or an
// adjective, is the main verb when it has a finite form that agrees with the
// noun and the list of the commas goes on no further.
void ReadVerbAfterCommaPhrase(std::vector<CParseTree*>& words, const WordTexts& texts) {
    size_t k = 0;
    while (k < words.size() && words[k] && words[k]->GetSyntForm() &&
           IsCategoryA(words[k]->GetSyntForm()->GetCategory(), ID_BAL_DELIM))
        ++k;
    const size_t start = k;
    while (k < words.size() && words[k] && words[k]->GetSyntForm()) {
        const int category = words[k]->GetSyntForm()->GetCategory();
        if (!IsCategoryA(category, ID_ART) && !IsCategoryA(category, ID_DET0) && !IsCategoryA(category, ID_ADJ0) &&
            !IsCategoryA(category, ID_NOUN0) && !IsCategoryA(category, ID_NUM))
            break;
        ++k;
    }
    if (k == start || k + 3 >= words.size() || !words[k] || texts.text[k] != ",")
        return;
    const CSyntForm* noun = words[k - 1]->GetSyntForm();
    if (!noun || noun->GetCategory() != ID_NOUN0)
        return;
    const bool plural = noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
    const bool singular = noun->HasMorphValue(ID_NUMBER, ID_F_SING);
    if (plural == singular)
        return;
    size_t j = k + 2;
    while (j < words.size() && j < k + 25 && words[j] && texts.text[j] != ",") {
        const CSyntForm* reading = words[j]->GetSyntForm();
        if (reading && IsCategoryA(reading->GetCategory(), ID_TER_DELIM))
            return;
        ++j;
    }
    if (j + 2 >= words.size() || !words[j] || texts.text[j] != "," || !words[j + 1] || !words[j + 2])
        return;
    const CString& before = texts.lower[j - 1];
    const CString& after = texts.lower[j + 2];
    const CSyntForm* current = words[j + 1]->GetSyntForm();
    if (!current || (current->GetCategory() != ID_NOUN0 && current->GetCategory() != ID_ADJ0) || before == "and" ||
        before == "or" || after == "," || after == "and" || after == "or")
        return;
    PutFiniteVerbFirst(words[j + 1], singular);
}

// A clause without a verb (from the start of the sentence or from a word
// that opens a clause, such as "that" or "because", to the next comma or
// opener): the first word read as a noun right after a noun, with a finite
// form that agrees with that noun, is its verb ("It is estimated that half of
// the population lives in poverty"). An "of" phrase after the opener
// ("because of traffic jams") and a fronted prepositional phrase before a
// comma are left alone.
void ReadVerbInVerblessClause(std::vector<CParseTree*>& words, const WordTexts& texts) {
    auto opens = [](const CString& text) {
        return text == "that" || text == "because" || text == "although" || text == "while" || text == "if" ||
               text == "when" || text == "whether";
    };
    size_t begin = 0;
    while (begin < words.size()) {
        size_t end = begin + 1;
        while (end < words.size() && words[end] &&
               !opens(texts.lower[end]) && texts.text[end] != "," &&
               texts.text[end] != ";")
            ++end;
        size_t first = begin;
        if (words[first] && (opens(texts.lower[first]) ||
                             texts.text[first] == "," || texts.text[first] == ";"))
            ++first;
        const bool clauseStart =
            begin == 0 || (words[begin] && opens(texts.lower[begin]));
        bool verb = false;
        for (size_t i = first; i < end && !verb; ++i) {
            const CSyntForm* reading = words[i] ? words[i]->GetSyntForm() : nullptr;
            if (!reading)
                continue;
            // A participle ("the first written records") is no finite verb.
            const int category = reading->GetCategory();
            verb = (IsCategoryA(category, ID_VERB) &&
                    (HasFiniteFormFor(reading, true) || HasFiniteFormFor(reading, false))) ||
                   IsCategoryA(category, ID_AUX) || IsCategoryA(category, ID_MODAL);
        }
        // An "of" phrase after the opener, and a phrase that opens with a
        // preposition and ends at a comma, are no clauses.
        const CSyntForm* opener = first < end && words[first] ? words[first]->GetSyntForm() : nullptr;
        const bool ofPhrase = opener && texts.lower[first] == "of";
        const bool frontedPhrase = opener && IsCategoryA(opener->GetCategory(), ID_PREP) && end < words.size() &&
                                   words[end] && texts.text[end] == ",";
        if (clauseStart && !verb && opener && !ofPhrase && !frontedPhrase) {
            for (size_t i = first + 1; i + 1 < end; ++i) {
                const CSyntForm* noun = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
                const CSyntForm* current = words[i] ? words[i]->GetSyntForm() : nullptr;
                if (!noun || !current || noun->GetCategory() != ID_NOUN0 || current->GetCategory() != ID_NOUN0)
                    continue;
                const bool plural = noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
                const bool singular = noun->HasMorphValue(ID_NUMBER, ID_F_SING);
                if (plural != singular && PutFiniteVerbFirst(words[i], singular))
                    break;
                // The noun may close an "of" phrase whose head agrees ("the
                // records of the city date back").
                size_t of = i - 1;
                while (of > first && texts.lower[of] != "of")
                    --of;
                const CSyntForm* head = of > first && words[of - 1] ? words[of - 1]->GetSyntForm() : nullptr;
                if (!head || head->GetCategory() != ID_NOUN0)
                    continue;
                const bool headPlural = head->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
                const bool headSingular = head->HasMorphValue(ID_NUMBER, ID_F_SING);
                if (headPlural != headSingular && PutFiniteVerbFirst(words[i], headSingular))
                    break;
            }
        }
        begin = end;
    }
}

// After a word that opens a clause or a phrase of its own ("while playing",
// "when driving", "by walking") an -ing word read as a noun or an adjective
// is the -ing form of the verb when it is also one.
void ReadGerundAfterSubordinator(std::vector<CParseTree*>& words, const WordTexts& texts) {
    static const char* const kOpeners[] = {"while", "whilst", "when", "though", "although", "if", "once",
                                           "unless", "until", "before", "after", "since", "by", "without"};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1])
            continue;
        const CSyntForm* current = words[i + 1]->GetSyntForm();
        const CString& next = texts.text[i + 1];
        if (!current || next.GetLength() < 5 || !EndsWith(next, "ing") ||
            (!IsCategoryA(current->GetCategory(), ID_NOUN0) && !IsCategoryA(current->GetCategory(), ID_ADJ0)))
            continue;
        const CString& text = texts.lower[i];
        bool opener = false;
        for (const char* o : kOpeners)
            if (text == o) {
                opener = true;
                break;
            }
        if (!opener)
            continue;
        std::vector<CSyntForm*>& readings = words[i + 1]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_VB_FORM, ID_ENG_F_GER_FORM)) {
                CSyntForm* reading = readings[k];
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
                readings.insert(readings.begin(), reading);
                words[i + 1]->SetSyntForm(reading);
                break;
            }
        }
    }
}

// Moves the first reading of the category (exactly) to the front and makes it
// current; false when the word has none.
bool PutReadingFirst(CParseTree* word, int category) {
    return PutFirstReadingThatFits(word, [&](const CSyntForm* r) { return r->GetCategory() == category; });
}

// A capitalised word inside the sentence read as an adjective that is also a
// noun or a name ("learn German and Polish") is that noun where no noun
// follows it to modify and no copula stands before it ("is German").
void ReadCapitalisedNounNotModifying(std::vector<CParseTree*>& words, const WordTexts& texts) {
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        const CSyntForm* current = words[i] ? words[i]->GetSyntForm() : nullptr;
        const CSyntForm* next = words[i + 1] ? words[i + 1]->GetSyntForm() : nullptr;
        const CSyntForm* before = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
        if (!current || !next || !before || current->GetCategory() != ID_ADJ0 || !IsCapitalised(texts.text[i]))
            continue;
        const int following = next->GetCategory();
        if (IsCategoryA(following, ID_NOUN0) || IsCategoryA(following, ID_PN) || IsCategoryA(following, ID_ADJ0) ||
            IsCategoryA(before->GetCategory(), ID_AUX) || IsCategoryA(before->GetCategory(), ID_ADV0))
            continue;
        if (!PutReadingFirst(words[i], ID_PN))
            PutReadingFirst(words[i], ID_NOUN0);
    }
}

// A participle between a determiner or a preposition and a word that may be a
// noun modifies that noun ("on a given object", "for used cars"): the
// participle's adjective reading, if it has one, and the noun's go first.
void ReadParticipleBeforeNoun(std::vector<CParseTree*>& words) {
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        const CSyntForm* before = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
        const CSyntForm* current = words[i] ? words[i]->GetSyntForm() : nullptr;
        const CSyntForm* next = words[i + 1] ? words[i + 1]->GetSyntForm() : nullptr;
        if (!before || !current || !next || current->GetCategory() != ID_VERB ||
            !current->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) || !HasReadingOf(words[i + 1], ID_NOUN0) ||
            (next->GetCategory() != ID_NOUN0 && next->GetCategory() != ID_VERB))
            continue;
        const int category = before->GetCategory();
        const bool adjective = HasReadingOf(words[i], ID_ADJ0);
        const bool determiner = IsCategoryA(category, ID_ART) ||
                                (IsCategoryA(category, ID_DET0) && !before->HasMorphValue(ID_WH, ID_F_WH_Y));
        const bool opener = determiner || IsCategoryA(category, ID_PREP);
        if (!opener)
            continue;
        if (adjective)
            PutReadingFirst(words[i], ID_ADJ0);
        if (next->GetCategory() != ID_NOUN0)
            PutReadingFirst(words[i + 1], ID_NOUN0);
    }
}

// The words before the fronted auxiliary or modal of a question: none, or a
// question word with a preposition before it and a noun, an adjective or an
// adverb after it ("In which city do you live?", "What time does the film
// start?", "How many people will come?"). The index of the auxiliary, or the
// number of words when the sentence does not start so.
size_t FrontedAuxiliary(const std::vector<CParseTree*>& words, const WordTexts& texts, size_t first) {
    static const char* const kAuxiliaries[] = {"do",    "does", "did",   "will", "would", "can",
                                               "could", "shall", "should", "may", "might", "must"};
    static const char* const kQuestionWords[] = {"what", "which", "whose", "who", "whom",
                                                 "where", "when", "why", "how"};
    auto among = [](const CString& text, const auto& list) {
        for (const char* item : list)
            if (text == item)
                return true;
        return false;
    };
    bool questionWord = false;
    for (size_t i = first; i < words.size() && i < first + 5; ++i) {
        const CSyntForm* reading = words[i] ? words[i]->GetSyntForm() : nullptr;
        if (!reading)
            break;
        const CString& text = texts.lower[i];
        const int category = reading->GetCategory();
        if (among(text, kAuxiliaries) && (HasReadingOf(words[i], ID_AUX) || HasReadingOf(words[i], ID_MODAL)))
            return i == first || questionWord ? i : words.size();
        if (among(text, kQuestionWords) && !questionWord) {
            questionWord = true;
            continue;
        }
        const bool allowed = questionWord ? IsCategoryA(category, ID_NOUN0) || IsCategoryA(category, ID_ADJ0) ||
                                                IsCategoryA(category, ID_ADV0) || IsCategoryA(category, ID_DET0) ||
                                                (IsCategoryA(category, ID_PRON0) && HasReadingOf(words[i], ID_DET0))
                                          : i == first && IsCategoryA(category, ID_PREP);
        if (!allowed)
            break;
    }
    return words.size();
}

// A question with a fronted auxiliary or modal ("Did the dog bark?", "Does
// the train stop here?", "When will the shop open?"): the tagger reads the
// verb after the subject's noun as the last noun of a compound or as an
// adjective. Where no word after the auxiliary is read as a verb yet, the
// first word read as a noun or an adjective right after a noun (or right
// after a subject pronoun that follows the auxiliary), with an infinitive
// reading and no noun after it, is the verb.
void ReadVerbInQuestion(std::vector<CParseTree*>& words, const WordTexts& texts) {
    size_t first = 0;
    while (first < words.size() && words[first] && words[first]->GetSyntForm() &&
           IsCategoryA(words[first]->GetSyntForm()->GetCategory(), ID_BAL_DELIM))
        ++first;
    if (first + 3 >= words.size() || !words[first] || !words.back() || words.back()->GetText() != "?")
        return;
    // "What", "which" or "whose" at the start before a noun and a verb that
    // may be an auxiliary ("Whose book is this?", "What time does it start?").
    const CString& opener = texts.lower[first];
    if ((opener == "what" || opener == "which" || opener == "whose") && words[first + 1] && words[first + 2] &&
        HasReadingOf(words[first + 1], ID_NOUN0) && !HasReadingOf(words[first + 1], ID_AUX) &&
        !HasReadingOf(words[first + 1], ID_MODAL) &&
        (HasReadingOf(words[first + 2], ID_AUX) || HasReadingOf(words[first + 2], ID_MODAL))) {
        PutReadingFirst(words[first], ID_DET0);
        PutReadingFirst(words[first + 1], ID_NOUN0);
    }
    const size_t aux = FrontedAuxiliary(words, texts, first);
    if (aux + 3 >= words.size())
        return;
    auto isNoun = [](const CParseTree* word) {
        const CSyntForm* reading = word ? word->GetSyntForm() : nullptr;
        return reading && (reading->GetCategory() == ID_NOUN0 || reading->GetCategory() == ID_PN);
    };
    auto isSubjectPronoun = [](const CParseTree* word) {
        const CString text = word ? CParserEngine::LowerCaseText(word->GetText()) : CString();
        return text == "i" || text == "you" || text == "he" || text == "she" || text == "it" || text == "we" ||
               text == "they";
    };
    // A demonstrative right after the auxiliary and one word before the
    // question mark: the demonstrative is the subject and the word its verb
    // ("How much does this cost?").
    const CString& demonstrative = texts.lower[aux + 1];
    if (aux + 4 == words.size() &&
        (demonstrative == "this" || demonstrative == "that" || demonstrative == "these" || demonstrative == "those")) {
        std::vector<CSyntForm*>& readings = words[aux + 2]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
                PutReadingFirst(words[aux + 1], ID_ENG_PRONDEM);
                PutReadingFirst(words[aux + 2], ID_VERB);
                return;
            }
        }
    }
    for (size_t i = aux + 1; i < words.size(); ++i) {
        const CSyntForm* reading = words[i] ? words[i]->GetSyntForm() : nullptr;
        if (reading && (IsCategoryA(reading->GetCategory(), ID_VERB) || IsCategoryA(reading->GetCategory(), ID_MODAL)))
            return;
    }
    for (size_t i = aux + 2; i + 1 < words.size(); ++i) {
        const CSyntForm* reading = words[i] ? words[i]->GetSyntForm() : nullptr;
        const bool nounOrAdjective = reading && (isNoun(words[i]) || reading->GetCategory() == ID_ADJ0);
        const bool afterSubject = isNoun(words[i - 1]) || (i == aux + 2 && isSubjectPronoun(words[i - 1]));
        if (!nounOrAdjective || !afterSubject || isNoun(words[i + 1]))
            continue;
        std::vector<CSyntForm*>& readings = words[i]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (readings[k]->GetCategory() == ID_VERB && readings[k]->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
                CSyntForm* verb = readings[k];
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
                readings.insert(readings.begin(), verb);
                words[i]->SetSyntForm(verb);
                return;
            }
        }
    }
}

// The last noun of a compound inside a prepositional phrase that follows the
// clause's verb ("found it in the car park", "from the man pages", "in the
// home win over"): a word read as a verb right after the noun is a noun when
// it is also one, since the noun phrase of the preposition is no subject.
void ReadNounEndingPrepositionalCompound(std::vector<CParseTree*>& words, const WordTexts& texts) {
    bool verbSeen = false;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        const CSyntForm* current = word ? word->GetSyntForm() : nullptr;
        if (!current)
            continue;
        const int category = current->GetCategory();
        // A subject pronoun right after the word also says it is no verb of
        // the phrase before it ("During the summer holidays I met her").
        auto subjectAfter = [&] {
            if (i + 1 >= words.size() || !words[i + 1])
                return false;
            const CString& after = texts.lower[i + 1];
            return after == "i" || after == "he" || after == "she" || after == "we" || after == "they";
        };
        if (i > 0 && category == ID_VERB && (verbSeen || subjectAfter()) &&
            !current->HasMorphValue(ID_VB_FORM, ID_ENG_F_GER_FORM) && HasReadingOf(word, ID_NOUN0)) {
            const CSyntForm* before = words[i - 1] ? words[i - 1]->GetSyntForm() : nullptr;
            if (before && (before->GetCategory() == ID_NOUN0 || before->GetCategory() == ID_PN)) {
                // Back over the noun phrase to the word that governs it.
                size_t k = i - 1;
                while (k > 0) {
                    const CSyntForm* r = words[k - 1] ? words[k - 1]->GetSyntForm() : nullptr;
                    if (!r)
                        break;
                    const int c = r->GetCategory();
                    // Possessive endings and coordinated nouns stay inside the
                    // phrase ("on Tom and Ann's news shows", "tourist or
                    // business visas").
                    const CString& piece = texts.lower[k - 1];
                    if (!(c == ID_NOUN0 || c == ID_PN || IsCategoryA(c, ID_ADJ0) || IsCategoryA(c, ID_ART) ||
                          IsCategoryA(c, ID_NUM) || (IsCategoryA(c, ID_DET0) && !r->HasMorphValue(ID_WH, ID_F_WH_Y)) ||
                          piece == "'s" || piece == "'" || piece == "and" || piece == "or"))
                        break;
                    --k;
                }
                const CSyntForm* governor = k > 0 && words[k - 1] ? words[k - 1]->GetSyntForm() : nullptr;
                if (governor && IsCategoryA(governor->GetCategory(), ID_PREP) &&
                    texts.lower[k - 1] != "like" && PutReadingFirst(word, ID_NOUN0))
                    continue;
            }
        }
        if (IsCategoryA(category, ID_VERB) || IsCategoryA(category, ID_AUX) || IsCategoryA(category, ID_MODAL))
            verbSeen = true;
        // A clause boundary: the next verb may belong to a new clause ("and"
        // and "or" also join noun phrases, so they keep the clause).
        const CString& text = texts.lower[i];
        if (IsCategoryA(category, ID_SEP_DELIM) ||
            (IsCategoryA(category, ID_CONJ0) && text != "and" && text != "or") ||
            IsCategoryA(category, ID_REL_PRON) || current->HasMorphValue(ID_WH, ID_F_WH_Y))
            verbSeen = false;
    }
}

// "done" after a form of "be" ("it is done", "has been done") is the
// participle of the main verb, not of the auxiliary.
void ReadDoneAfterBe(std::vector<CParseTree*>& words, const WordTexts& texts) {
    static const char* const kBe[] = {"is", "are", "was", "were", "be", "been", "being", "'s", "'re", "'m"};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1] || texts.lower[i + 1] != "done")
            continue;
        const CString& text = texts.lower[i];
        bool be = false;
        for (const char* b : kBe)
            be |= text == b;
        const CSyntForm* current = words[i + 1]->GetSyntForm();
        if (be && current && current->GetCategory() == ID_AUX)
            PutReadingFirst(words[i + 1], ID_VERB);
    }
}

// An -ing or -ed word after an adverb of degree ("the most challenging
// task", "very interested", "too tired") is the adjective when it is also one.
void ReadAdjectiveAfterDegreeAdverb(std::vector<CParseTree*>& words, const WordTexts& texts) {
    static const char* const kDegree[] = {"most", "more", "less", "least", "very", "so", "too",
                                          "quite", "rather", "extremely", "highly", "increasingly"};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1])
            continue;
        const CSyntForm* current = words[i + 1]->GetSyntForm();
        const CString& next = texts.text[i + 1];
        const bool participle = next.GetLength() > 4 && (EndsWith(next, "ing") || EndsWith(next, "ed"));
        if (!participle || !current || current->GetCategory() != ID_VERB)
            continue;
        const CString& text = texts.lower[i];
        for (const char* d : kDegree)
            if (text == d) {
                PutReadingFirst(words[i + 1], ID_ADJ0);
                break;
            }
    }
}

}  // namespace

// "her" before a time word ("I met her last week") is the object pronoun, not
// the possessive: its accusative reading goes first and becomes current.
void CEngParser::AfterTagging(std::vector<CParseTree*>& words) {
    std::unique_ptr<WordTexts> own;
    const WordTexts& texts = TextsFor(m_pWordTexts, words, own);
    ReadRequestVerbAtStart(words);
    ReadNounAfterPossessive(words, texts);
    ReadVerbAfterSubjectPronoun(words, texts);
    ReadVerbAfterRelativeWord(words, texts);
    ReadVerbAfterCommaPhrase(words, texts);
    ReadGerundAfterSubordinator(words, texts);
    ReadNounEndingPrepositionalCompound(words, texts);
    ReadVerbInVerblessClause(words, texts);
    ReadCapitalisedNounNotModifying(words, texts);
    ReadParticipleBeforeNoun(words);
    ReadDoneAfterBe(words, texts);
    ReadAdjectiveAfterDegreeAdverb(words, texts);
    ReadVerbInQuestion(words, texts);
    static const char* const kTimeWords[] = {"last", "next", "every", "this", "yesterday", "today", "tomorrow",
                                             "tonight"};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i] || !words[i + 1] || texts.lower[i] != "her")
            continue;
        const CString& next = texts.lower[i + 1];
        bool time = false;
        for (const char* t : kTimeWords)
            time |= next == t;
        if (!time)
            continue;
        std::vector<CSyntForm*>& readings = words[i]->GetSyntForms();
        for (size_t k = 0; k < readings.size(); ++k) {
            if (IsReadingA(readings[k], ID_PER_PRON) && readings[k]->HasMorphValue(ID_CASE, ID_F_ACC)) {
                CSyntForm* reading = readings[k];
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
                readings.insert(readings.begin(), reading);
                words[i]->SetSyntForm(reading);
                break;
            }
        }
    }
}

void CEngParser::SaveWords(std::vector<CParseTree*>& words) {
    DeleteSavedWords();
    m_savedWords.resize(words.size(), nullptr);
    for (size_t i = 0; i < words.size(); ++i) {
        // The tagger keeps a word's only reading and that reading's only
        // form: such a word would get nothing back, and is not copied.
        const std::vector<CSyntForm*>* readings = words[i] ? &words[i]->GetSyntForms() : nullptr;
        if (!readings || (readings->size() == 1 && readings->front() && readings->front()->GetMorphForms().size() <= 1))
            continue;
        m_savedWords[i] = CopyReadings(words[i]);
    }
}

void CEngParser::SaveWordsForAmbiguityPass(std::vector<CParseTree*>& words) { SaveWords(words); }

void CEngParser::SaveWordsForRestorePass(std::vector<CParseTree*>& words) { SaveWords(words); }

void CEngParser::DeleteSavedWords() {
    for (CParseTree* saved : m_savedWords)
        delete saved;
    m_savedWords.clear();
}

void CEngParser::TagSentence(std::vector<CParseTree*>& words) {
    if (!m_pTagger)
        return;
    if (m_bAmbiguityPass)
        SaveWordsForAmbiguityPass(words);
    if (m_bRestorePass)
        SaveWordsForRestorePass(words);
    m_pTagger->FixTagSequence(words);
    if (m_bAmbiguityPass)
        RestoreAmbiguousReadings(words);
    if (m_bRestorePass)
        RestoreUntaggedReadings(words);
    // The tagger clears a current reading it deletes; the later steps and the
    // phrase merging expect every word with readings to have one.
    for (CParseTree* word : words)
        if (word && !word->GetSyntForm() && !word->GetSyntForms().empty())
            word->SetSyntForm(word->GetSyntForms().front());
}

void CEngParser::RestoreUntaggedReadings(std::vector<CParseTree*>& words) {
    const size_t count = std::min(words.size(), m_savedWords.size());
    const WordTexts* shared = m_pWordTexts && m_pWordTexts->text.size() == words.size() ? m_pWordTexts : nullptr;
    for (size_t i = 0; i < count; ++i) {
        CParseTree* word = words[i];
        CParseTree* saved = m_savedWords[i];
        if (!word || !saved)
            continue;
        CString made;
        const CString& text = shared ? shared->text[i] : (made = word->GetText());
        if (std::find(m_revisionList.begin(), m_revisionList.end(), text) != m_revisionList.end())
            continue;
        // The readings the tagger kept (the first ones of the list, which
        // only grows here); a saved reading that is one of them gives back
        // its forms instead of coming back a second time.
        std::vector<CSyntForm*>& readings = word->GetSyntForms();
        const size_t kept = readings.size();
        std::vector<CSyntForm*>& savedReadings = saved->GetSyntForms();
        while (!savedReadings.empty()) {
            CSyntForm* reading = TakeReading(saved, 0);
            size_t same = 0;
            while (same < kept && (readings[same]->GetCategory() != reading->GetCategory() ||
                                   readings[same]->GetLexemeId() != reading->GetLexemeId()))
                ++same;
            if (same < kept) {
                MergeForms(readings[same], reading);
                delete reading;
            } else {
                readings.push_back(reading);
            }
        }
        if (!word->GetSyntForm() && !word->GetSyntForms().empty())
            word->SetSyntForm(word->GetSyntForms().front());
    }
    DeleteSavedWords();
}

void CEngParser::RestoreAmbiguousReadings(std::vector<CParseTree*>& words) {
    const size_t count = std::min(words.size(), m_savedWords.size());
    const WordTexts* shared = m_pWordTexts && m_pWordTexts->text.size() == words.size() ? m_pWordTexts : nullptr;
    for (size_t i = 0; i < count; ++i) {
        CParseTree* word = words[i];
        CParseTree* saved = m_savedWords[i];
        if (!word || !saved)
            continue;
        CString made;
        const CString& text = shared ? shared->text[i] : (made = word->GetText());
        if (std::find(m_ambiguityList.begin(), m_ambiguityList.end(), text) == m_ambiguityList.end())
            continue;
        const std::vector<CSyntForm*>& readings = word->GetSyntForms();
        const CSyntForm* first = readings.empty() ? nullptr : readings.front();
        std::vector<CSyntForm*>& savedReadings = saved->GetSyntForms();
        for (size_t k = 0; k < savedReadings.size();) {
            const CSyntForm* reading = savedReadings[k];
            if (first && (reading->GetCategory() == first->GetCategory() ||
                          reading->GetLexemeId() == first->GetLexemeId())) {
                ++k;
                continue;
            }
            word->GetSyntForms().push_back(TakeReading(saved, k));
        }
        if (!word->GetSyntForm() && !word->GetSyntForms().empty())
            word->SetSyntForm(word->GetSyntForms().front());
    }
    DeleteSavedWords();
}

CStatTaggerBase* CEngParser::GetStatTagger() { return m_pTagger; }
