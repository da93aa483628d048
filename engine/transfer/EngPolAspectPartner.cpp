// Perfective partners of prefixed imperfective verbs from their endings, for
// the verbs whose lexicon entry has no aspect link.
#include "EngPolAspectPartner.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Imperfective ending and the perfective endings that replace it, tried in
// order; longer and irregular endings come before the plain "-ać" rule.
struct EndingRule {
    const char* imperfective;
    std::array<const char*, 2> perfective;
};

const EndingRule kRules[] = {
    {"jeżdżać", {"jechać", nullptr}},  // przyjeżdżać - przyjechać
    {"chodzić", {"jść", "ejść"}},      // wychodzić - wyjść, wchodzić - wejść
    {"kładać", {"łożyć", nullptr}},    // układać - ułożyć
    {"bierać", {"ebrać", "brać"}},     // zbierać - zebrać, wybierać - wybrać
    {"wierać", {"worzyć", nullptr}},   // otwierać - otworzyć
    {"mierać", {"mrzeć", nullptr}},    // umierać - umrzeć
    {"cierać", {"trzeć", nullptr}},    // wycierać - wytrzeć
    {"siadać", {"siąść", nullptr}},    // usiadać - usiąść
    {"iadywać", {"iedzieć", nullptr}}, // dowiadywać się - dowiedzieć się
    {"skakiwać", {"skoczyć", nullptr}}, // zaskakiwać - zaskoczyć
    {"wzywać", {"wezwać", nullptr}},   // wzywać - wezwać (not nazywać: "nazywany" of a name)
    {"składać", {"złożyć", nullptr}},  // składać - złożyć
    {"spierać", {"esprzeć", nullptr}}, // wspierać - wesprzeć
    {"pierać", {"przeć", "eprzeć"}},   // opierać - oprzeć, podpierać - podeprzeć
    {"ępować", {"ąpić", nullptr}},     // występować - wystąpić
    {"alniać", {"olnić", nullptr}},    // zwalniać - zwolnić
    {"acniać", {"ocnić", nullptr}},    // wzmacniać - wzmocnić
    {"adniać", {"odnić", nullptr}},    // udowadniać - udowodnić
    {"aniać", {"anić", "onić"}},       // doganiać - dogonić, zasłaniać - zasłonić
    {"abiać", {"obić", nullptr}},      // zarabiać - zarobić
    {"alać", {"alić", "olić"}},        // zwalać - zwalić, pozwalać - pozwolić
    {"arszać", {"orszyć", nullptr}},   // pogarszać - pogorszyć
    {"aczać", {"aczyć", "oczyć"}},     // wybaczać - wybaczyć, przekraczać - przekroczyć
    {"ieszać", {"iesić", nullptr}},    // zawieszać - zawiesić
    {"strzegać", {"strzec", nullptr}}, // ostrzegać - ostrzec
    {"biegać", {"biec", nullptr}},     // zapobiegać - zapobiec
    {"iekać", {"iec", nullptr}},       // uciekać - uciec
    {"wodzić", {"wieść", nullptr}},    // zawodzić - zawieść
    {"sychać", {"schnąć", nullptr}},   // wysychać - wyschnąć
    {"iskać", {"isnąć", nullptr}},     // ściskać - ścisnąć
    {"yskać", {"ysnąć", nullptr}},     // tryskać - trysnąć
    {"inać", {"iąć", nullptr}},        // wspinać - wspiąć
    {"astać", {"osnąć", nullptr}},     // wyrastać - wyrosnąć
    {"ewać", {"ać", nullptr}},         // przelewać - przelać
    {"iadać", {"iedzieć", nullptr}},   // odpowiadać - odpowiedzieć
    {"ejmować", {"jąć", nullptr}},     // podejmować - podjąć
    {"jmować", {"jąć", nullptr}},      // przyjmować - przyjąć
    {"ominać", {"omnieć", nullptr}},   // zapominać - zapomnieć
    {"ynać", {"ąć", nullptr}},         // zaczynać - zacząć
    {"yłać", {"łać", nullptr}},        // wysyłać - wysłać
    {"wijać", {"winąć", nullptr}},     // rozwijać - rozwinąć
    {"ijać", {"ić", "inąć"}},          // zabijać - zabić, mijać - minąć
    {"ajać", {"oić", nullptr}},        // uspokajać - uspokoić
    {"pomagać", {"pomóc", nullptr}},   // pomagać - pomóc (not wymagać - wymóc)
    {"krywać", {"kryć", nullptr}},     // ukrywać - ukryć
    {"rywać", {"rwać", "erwać"}},      // przerywać - przerwać, zrywać - zerwać
    {"ywać", {"ać", "yć"}},            // zatrzymywać - zatrzymać, używać - użyć
    {"suwać", {"sunąć", nullptr}},     // usuwać - usunąć
    {"uwać", {"uć", nullptr}},         // odczuwać - odczuć
    {"iwać", {"ać", nullptr}},         // zyskiwać - zyskać
    {"awać", {"ać", nullptr}},         // wydawać - wydać
    {"szczać", {"ścić", nullptr}},     // opuszczać - opuścić
    {"aszać", {"osić", nullptr}},      // zapraszać - zaprosić
    {"adzać", {"odzić", nullptr}},     // zgadzać - zgodzić
    {"acać", {"ócić", nullptr}},       // wracać - wrócić
    {"awiać", {"owić", "ówić"}},       // zastanawiać - zastanowić, zamawiać - zamówić
    {"ągać", {"ągnąć", nullptr}},      // wyciągać - wyciągnąć
    {"adać", {"aść", nullptr}},        // spadać - spaść
    {"nosić", {"nieść", nullptr}},     // przynosić - przynieść
    {"wozić", {"wieźć", nullptr}},     // przywozić - przywieźć
    {"ykać", {"knąć", "kać"}},         // zamykać - zamknąć, spotykać - spotkać
    {"ikać", {"iknąć", nullptr}},      // znikać - zniknąć
    {"marzać", {"marznąć", nullptr}},  // zamarzać - zamarznąć (not zamarzyć, to dream)
    {"chać", {"chnąć", nullptr}},      // wybuchać - wybuchnąć, uśmiechać - uśmiechnąć
    {"iać", {"ić", nullptr}},          // zmieniać - zmienić
    {"ować", {"ić", nullptr}},         // kupować - kupić
    {"ać", {"ić", "yć"}},              // odwiedzać - odwiedzić, zauważać - zauważyć
};

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The lexeme of lemma among the target verbs with the reflexivity and aspect
// given; 0 when there is none.
int FindVerb(CLanguageModule* module, const std::string& lemma, int refl, int aspect) {
    CConstraintList constraints = {{ID_REFL, refl}, {ID_PERFECT, aspect}};
    const int id = module->FindLexemeId(lemma.c_str(), ID_VERB, &constraints);
    return id == kCategoryError || id == kCategoryUnavail ? 0 : id;
}

// The node takes the lexeme and the unlocked attributes of its analysis.
void TakeLexeme(CParseTree* node, CAbstractTagger* tagger, int lexemeId) {
    node->SetLexemeId(lexemeId);
    node->SetText(CString());
    if (!tagger) return;
    auto scratch = std::make_unique<CParseTree>();
    tagger->AnalyseLexeme(GetIdIndex(lexemeId), scratch.get());
    if (scratch->GetSyntForms().empty()) return;
    const CSyntForm* reading = scratch->GetSyntForms().front();
    if (reading->GetMorphForms().empty()) return;
    // The node keeps its reflexivity: a stored phrase writes its "się" itself.
    for (const CMorphAttribute& attribute : reading->GetMorphForms().front()->GetAttributes())
        if ((node->GetMorphValueRaw(attribute.GetKey()) & kLockMark) == 0 && attribute.GetKey() != ID_REFL)
            node->SetMorphValue(attribute.GetKey(), attribute.GetValue());
}

// Whether a verb in "-ować" has four syllables or more ("prezentować",
// "organizować"): mostly a loan word, whose perfective takes a prefix that
// adds no meaning, where a native verb of that shape is rare.
bool IsLongLoanVerb(const std::string& verb) {
    if (!EndsWith(verb, "ować")) return false;
    static const std::string vowels[] = {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"};
    int syllables = 0;
    bool inVowel = false;
    for (size_t i = 0; i < verb.size();) {
        size_t length = 0;
        for (const std::string& v : vowels)
            if (verb.compare(i, v.size(), v) == 0) length = v.size();
        // "i" before a vowel only softens the consonant ("kopiować").
        if (length == 1 && verb[i] == 'i' && i + 1 < verb.size()) {
            bool vowelNext = false;
            for (const std::string& v : vowels)
                if (verb.compare(i + 1, v.size(), v) == 0) vowelNext = true;
            if (vowelNext) length = 0;
        }
        if (length && !inVowel) ++syllables;
        inVowel = length != 0;
        i += length ? length : 1;
    }
    return syllables >= 4;
}

// The perfective of such a loan verb: "z-" ("s-" before a voiceless
// consonant: "spowodować"), else "za-" ("zaakceptować"), else the only one
// of "o-" and "wy-" that makes a perfective verb ("opublikować"); that
// last not for a verb that looks prefixed, where it would be a distributive
// verb ("powystępować").
std::string PerfectiveOfLoanVerb(const std::string& verb, bool prefixed,
                                 const std::function<bool(const std::string&)>& isPerfective) {
    const std::string voiceless = "ptkfc";
    const std::string plain = (voiceless.find(verb[0]) != std::string::npos ? "s" : "z") + verb;
    if (isPerfective(plain)) return plain;
    if (isPerfective("za" + verb)) return "za" + verb;
    if (prefixed) return {};
    std::string only;
    for (const char* prefix : {"o", "wy"}) {
        const std::string candidate = prefix + verb;
        if (!isPerfective(candidate)) continue;
        if (!only.empty()) return {};
        only = candidate;
    }
    // Asked last of the one found, for a caller that keeps what it accepted.
    return only.empty() || isPerfective(only) ? only : std::string();
}

} // namespace

namespace EngPolAspect {

std::string PerfectiveByEnding(const std::string& imperfective,
                               const std::function<bool(const std::string&)>& isPerfective) {
    for (const EndingRule& rule : kRules) {
        const std::string ending = rule.imperfective;
        if (!EndsWith(imperfective, ending)) continue;
        const std::string stem = imperfective.substr(0, imperfective.size() - ending.size());
        for (const char* perfective : rule.perfective) {
            if (!perfective) continue;
            const std::string candidate = stem + perfective;
            if (isPerfective(candidate)) return candidate;
        }
    }
    return {};
}

std::string PerfectiveByPrefix(const std::string& imperfective,
                               const std::function<bool(const std::string&)>& isPerfective) {
    // Verbs whose plain perfective takes another prefix ("myć" - "umyć", not
    // "zmyć", which means something else); an empty one: none is safe to make
    // ("być": "zbyć" is another verb; "grać": the lexicon reads "zagrać" as
    // another verb).
    static const struct {
        const char* imperfective;
        const char* perfective;
    } kOwnPrefix[] = {
        {"być", ""},                  {"mówić", ""},             {"mieć", ""},
        {"lecieć", "polecieć"},       {"biec", "pobiec"},        {"jechać", "pojechać"},
        {"grać", ""},                 {"myć", "umyć"},           {"malować", "namalować"},
        {"rysować", "narysować"},     {"uczyć", "nauczyć"},      {"śpiewać", "zaśpiewać"},
        {"tańczyć", "zatańczyć"},     {"płacić", "zapłacić"},    {"pytać", "zapytać"},
        {"dzwonić", "zadzwonić"},     {"czekać", "poczekać"},    {"dziękować", "podziękować"},
        {"prosić", "poprosić"},       {"gotować", "ugotować"},   {"lądować", "wylądować"},
        {"pić", "wypić"},             {"pisać", "napisać"},      {"czytać", "przeczytać"},
        {"całować", "pocałować"},     {"sprzątać", "posprzątać"}, {"budzić", "obudzić"},
        {"prać", "wyprać"},           {"piec", "upiec"},         {"wierzyć", "uwierzyć"},
        {"łapać", "złapać"},          {"mieszać", "wymieszać"},  {"drukować", "wydrukować"},
        {"głosować", "zagłosować"},   {"cierpieć", "ucierpieć"}, {"kończyć", "skończyć"},
        {"liczyć", "policzyć"},       {"leczyć", "wyleczyć"},    {"ratować", "uratować"},
        {"tonąć", "zatonąć"},         {"rosnąć", "wzrosnąć"},    {"gryźć", "ugryźć"},
        {"marznąć", "zamarznąć"},     {"chorować", "zachorować"}, {"kraść", "ukraść"},
        {"gubić", "zgubić"},          {"ginąć", "zginąć"},       {"chudnąć", "schudnąć"},
        {"tyć", "przytyć"},           {"żegnać", "pożegnać"},    {"chwalić", "pochwalić"},
        {"karać", "ukarać"},          {"pukać", "zapukać"},      {"krzyczeć", "krzyknąć"},
        {"milknąć", "zamilknąć"},     {"moknąć", "zmoknąć"},     {"smażyć", "usmażyć"},
        {"dusić", "udusić"},          {"golić", "ogolić"},       {"psuć", "zepsuć"},
        {"ważyć", "zważyć"},          {"wiązać", "związać"},     {"gasić", "zgasić"},
        {"próbować", "spróbować"},    {"planować", "zaplanować"}, {"testować", "przetestować"},
        {"tworzyć", "stworzyć"},      {"tracić", "stracić"},     {"witać", "powitać"},
        {"radzić", "poradzić"},    {"żądać", "zażądać"},
        {"dbać", "zadbać"},           {"słuchać", "posłuchać"},  {"karmić", "nakarmić"},
        {"czuć", "poczuć"},           {"rozmawiać", "porozmawiać"}, {"informować", "poinformować"},
        {"prezentować", "zaprezentować"}, {"produkować", "wyprodukować"}, {"gratulować", "pogratulować"},
        {"ładować", "załadować"},     {"blokować", "zablokować"}, {"reagować", "zareagować"},
        {"kopiować", "skopiować"},    {"kierować", "skierować"}, {"pakować", "spakować"},
        {"kasować", "skasować"},      {"pracować", ""},          {"kosztować", ""},
        {"potrzebować", ""},          {"eksperymentować", ""},
        {"polować", "upolować"},      {"traktować", "potraktować"},
    };
    // The table first: a verb that looks prefixed may be a plain one ("sprzątać").
    for (const auto& row : kOwnPrefix)
        if (imperfective == row.imperfective)
            return *row.perfective && isPerfective(row.perfective) ? row.perfective : std::string();
    // Otherwise only a verb without a prefix of its own, that starts with a
    // vowel or a voiced consonant: "z-" is the plain perfective prefix there.
    if (imperfective.size() < 4) return {};
    bool prefixed = false;
    for (const char* prefix : {"prze", "przy", "roz", "wy", "za", "na", "po", "od", "do", "ob", "u", "z", "s", "w"})
        if (imperfective.rfind(prefix, 0) == 0) prefixed = true;
    if (IsLongLoanVerb(imperfective)) return PerfectiveOfLoanVerb(imperfective, prefixed, isPerfective);
    if (prefixed) return {};
    const std::string voiced = "bdgjlmnrwaeiouy";
    if (voiced.find(imperfective[0]) == std::string::npos && imperfective.rfind("ł", 0) != 0 &&
        imperfective.rfind("ż", 0) != 0)
        return {};
    const std::string candidate = "z" + imperfective;
    return isPerfective(candidate) ? candidate : std::string();
}

namespace {

// The partner of a lexeme from its lemma's ending, looked for afresh.
int FindPerfectivePartner(CLanguageModule* polish, CLexicon* lexicon, int lexemeId) {
    char buffer[128];
    if (!lexicon->GetLemma(lexemeId, buffer, sizeof buffer)) return 0;
    const std::string lemma = buffer;
    // Only an imperfective verb of the lexicon (a biaspectual one is right
    // already), with its reflexivity.
    int refl = 0;
    for (int value : {ID_F_REFL_N, ID_F_REFL_Y})
        if (FindVerb(polish, lemma, value, ID_F_PERFECT_N) == lexemeId) refl = value;
    if (!refl) return 0;

    int found = 0;
    auto perfective = [&](const std::string& candidate) {
        const std::string text = platform::FromUtf8(candidate);
        // A spelling that is also an imperfective verb is no clear partner.
        if (FindVerb(polish, text, refl, ID_F_PERFECT_N)) return false;
        found = FindVerb(polish, text, refl, ID_F_PERFECT_Y);
        return found != 0;
    };
    const std::string utf8 = platform::ToUtf8(lemma);
    if (PerfectiveByEnding(utf8, perfective).empty()) PerfectiveByPrefix(utf8, perfective);
    return found;
}

// Answers of FindPerfectivePartner, kept while the module's data that gave
// them is loaded: the same verbs come back in every sentence, and each look
// for a partner is a handful of full word analyses.
struct PartnerMemo {
    unsigned long epoch = 0;
    CLanguageModule* module = nullptr;
    CLexicon* lexicon = nullptr;
    CAbstractTagger* tagger = nullptr;
    std::unordered_map<int, int> partners;
};

} // namespace

int PerfectivePartner(CLanguageModule* polish, int lexemeId) {
    if (!polish || GetIdLanguage(lexemeId) != kPolishLanguageId || GetIdSubKind(lexemeId) != kSubKindLexeme)
        return 0;
    CLexicon* lexicon = polish->GetLexicon();
    if (!lexicon) return 0;
    static PartnerMemo memo;
    CAbstractTagger* tagger = polish->GetTagger();
    if (memo.epoch != GetCategoryEpoch() || memo.module != polish || memo.lexicon != lexicon || memo.tagger != tagger) {
        memo.partners.clear();
        memo.epoch = GetCategoryEpoch();
        memo.module = polish;
        memo.lexicon = lexicon;
        memo.tagger = tagger;
    }
    if (const auto it = memo.partners.find(lexemeId); it != memo.partners.end()) return it->second;
    const int found = FindPerfectivePartner(polish, lexicon, lexemeId);
    memo.partners.emplace(lexemeId, found);
    return found;
}

constexpr int kAspectPairDerivation = 8;

int OtherAspect(CLanguageModule* polish, int verb) {
    CLexicon* lexicon = polish ? polish->GetLexicon() : nullptr;
    if (!lexicon) return 0;
    for (const int other : {lexicon->GetDerivationBase(verb, kAspectPairDerivation),
                            lexicon->GetDerivation(verb, kAspectPairDerivation)})
        if (other && other != verb && IsCategoryA(other, ID_VERB)) return other;
    return PerfectivePartner(polish, verb);
}

bool AreAspectPartners(CLanguageModule* polish, int a, int b) {
    if (a == b) return true;
    CLexicon* lexicon = polish ? polish->GetLexicon() : nullptr;
    if (!lexicon) return false;
    // The perfective a verb is linked to or has by its ending, else itself.
    auto perfective = [&](int verb) {
        if (const int base = lexicon->GetDerivationBase(verb, kAspectPairDerivation); base && IsCategoryA(base, ID_VERB))
            return base;
        if (const int partner = PerfectivePartner(polish, verb)) return partner;
        return verb;
    };
    if (perfective(a) == perfective(b) || OtherAspect(polish, a) == b || OtherAspect(polish, b) == a) return true;
    char lemmaA[128], lemmaB[128];
    return lexicon->GetLemma(a, lemmaA, sizeof lemmaA) && lexicon->GetLemma(b, lemmaB, sizeof lemmaB) &&
           std::string(lemmaA) == lemmaB;
}

namespace {

// What the lexicon says of a verb lexeme's homonyms of the other aspect: the
// perfective lexeme PreferPerfectiveHomonym takes (0: none) and the answer
// of IsImperfectiveHomonym. Both depend on the lexeme and the target
// module's data only.
struct HomonymAnswer {
    int perfective = 0;
    bool imperfectiveHomonym = false;
};

HomonymAnswer FindHomonyms(CLanguageModule* polish, const char* lemma, int lexemeId) {
    HomonymAnswer answer;
    for (int refl : {ID_F_REFL_N, ID_F_REFL_Y}) {
        if (FindVerb(polish, lemma, refl, ID_F_PERFECT_N) != lexemeId) continue;
        answer.perfective = FindVerb(polish, lemma, refl, ID_F_PERFECT_Y);
        answer.imperfectiveHomonym = FindVerb(polish, lemma, ID_F_REFL_N, ID_F_PERFECT_Y) != 0 ||
                                     FindVerb(polish, lemma, ID_F_REFL_Y, ID_F_PERFECT_Y) != 0;
        break;
    }
    return answer;
}

// The answers by lexeme, kept while the category epoch and the installed
// modules (and the target module's lexicon and tagger) are those that gave
// them; the same verbs come back in every sentence.
struct HomonymMemo {
    CCategoryAnswersStamp stamp;
    CLexicon* lexicon = nullptr;
    CAbstractTagger* tagger = nullptr;
    std::unordered_map<int, HomonymAnswer> answers;
};

// The answer for a Polish verb leaf; false when the leaf is no verb of the
// target lexicon with a lemma.
bool HomonymsOf(CParseTree* verb, CLanguageModule*& polish, HomonymAnswer& answer) {
    if (!verb || !verb->IsLeaf() || !verb->GetSyntForm() || !verb->IsCategoryA(ID_VERB)) return false;
    const int lexemeId = verb->GetLexemeId();
    polish = GetTargetLanguageModule();
    CLexicon* lexicon = polish ? polish->GetLexicon() : nullptr;
    if (!lexicon || GetIdLanguage(lexemeId) != kPolishLanguageId || GetIdSubKind(lexemeId) != kSubKindLexeme)
        return false;
    static HomonymMemo memo;
    CAbstractTagger* tagger = polish->GetTagger();
    if (memo.stamp.Renew() || memo.lexicon != lexicon || memo.tagger != tagger) {
        memo.answers.clear();
        memo.lexicon = lexicon;
        memo.tagger = tagger;
    }
    if (const auto it = memo.answers.find(lexemeId); it != memo.answers.end()) {
        answer = it->second;
        return true;
    }
    char buffer[128];
    // A lexeme without a lemma is kept as having no homonyms: the look-ups
    // below would not run for it.
    answer = lexicon->GetLemma(lexemeId, buffer, sizeof buffer) ? FindHomonyms(polish, buffer, lexemeId)
                                                                 : HomonymAnswer{};
    memo.answers.emplace(lexemeId, answer);
    return true;
}

} // namespace

int PreferPerfectiveHomonym(CParseTree* verb) {
    CLanguageModule* polish = nullptr;
    HomonymAnswer answer;
    if (!HomonymsOf(verb, polish, answer) || !answer.perfective) return 0;
    TakeLexeme(verb, polish->GetTagger(), answer.perfective);
    return answer.perfective;
}

bool IsImperfectiveHomonym(CParseTree* verb) {
    CLanguageModule* polish = nullptr;
    HomonymAnswer answer;
    return HomonymsOf(verb, polish, answer) && answer.imperfectiveHomonym;
}

int MakePerfectiveByEnding(CParseTree* verb) {
    if (!verb || !verb->IsLeaf() || !verb->GetSyntForm() || !verb->IsCategoryA(ID_VERB)) return 0;
    CLanguageModule* polish = GetTargetLanguageModule();
    const int found = PerfectivePartner(polish, verb->GetLexemeId());
    if (!found) return 0;
    TakeLexeme(verb, polish->GetTagger(), found);
    return found;
}

} // namespace EngPolAspect
