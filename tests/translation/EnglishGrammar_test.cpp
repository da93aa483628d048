// The English grammar on the built data folder: the English-Polish translator
// parses short sentences into the expected phrase shapes.
#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "TranslationCallback.h"
#include "fixtures/parser/GrammarTreeKit.h"

#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;
using translation_kit::Quiet;

// One sentence and the tree it must give. Adding a case to the test takes no more than another
// row, since the loop treats the rows alike.
struct Row {
    // Shown when the row fails. Names need not be unique: "than before a clause" stands both for
    // the melting ice and for "She is taller than he is.", so it helps to search by the sentence
    // as well.
    const char* name;
    // UTF-8 text as typed, punctuation included. The punctuation is part of the test: the full
    // stop, the commas and the quotation marks become leaves of the tree, and a question mark or a
    // missing full stop leads to another shape.
    const char* sentence;
    // The tree in one line. An inner node is a bracket with its category and role and then its
    // children; a leaf is its text, a colon and its role. "(NP:SUBJ A:DETERM cat:PRED)" is a noun
    // phrase in the role SUBJ with the determiner "A" and the head "cat". PRED marks the head at
    // each level, and the root SNT has no role. Punctuation follows the same scheme, so "(:MOD" is
    // an opening parenthesis as a leaf, "::MOD" a colon and ",:CONJUNCT" a comma that joins the
    // members of a list.
    const char* tree;
};

// Needs the built grammar but looks at the parse alone; the Polish output is the business of the
// second fixture. The language pair is loaded in the test body, where a failure can be reported
// with a message, and released here.
class EnglishGrammarData : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is a product of the build, so its absence skips the test and does not
        // fail it. The macro returns from SetUp(), so nothing after it runs and the test body is
        // left out; TearDown() is still called.
        if (!std::filesystem::exists(DataDir() + "/Eng/EngParser.pdt"))
            GTEST_SKIP() << "no English grammar in " << DataDir() << " (make data)";
        // Comes before the test body loads the language pair. It is not reached when the test is
        // skipped.
        RegisterBilingualDictionary();
    }
    // Runs after the body has ended, when the translator, a local there, is already destroyed, so
    // the pair is not taken away from under it. GoogleTest also calls this after a skip or a
    // failed load, so the release has to cope with a pair that was never set up.
    void TearDown() override { ReleaseLanguagePair(); }
};

// The pair and the grammar are loaded once and the rows go through the same translator one after
// the other. The rows lean on one set of rules, so a rule changed for one sentence can move the
// tree of another that looks unrelated; run them all after a change to the grammar. Many come in
// pairs that hold a rule from both sides, such as "and" before a second object in "He sold the
// cows and the sheep." and before a new clause in "The team lost the match and the fans went
// home."
TEST_F(EnglishGrammarData, SentencesGetPhraseTrees) {
    // Leaves show the parser's tokens, not the typed text. A fronted auxiliary is read again after
    // the subject as a leaf without text: "Can we start?" has "Can:COMPL" in front and ":MOD" in
    // the verb phrase. "didn't" becomes "did" and "not", "200,000" becomes "200000", and a fixed
    // phrase is one token without roles inside, as in "(PREP:PRED away from)". Lists nest to the
    // right: "apples, pears and plums" is apples, then a COMPL holding pears and, in it, a COMPL
    // with plums.
    const Row rows[] = {
        {"subject, verb, object", "A cat scratched me.",
         "(SNT (NP:SUBJ A:DETERM cat:PRED) (VP:PRED scratched:PRED (NP:OBJ me:PRED)) .:MOD)"},
        {"prepositional phrase on the verb", "A cat ran after a mouse.",
         "(SNT (NP:SUBJ A:DETERM cat:PRED) (VP:PRED ran:PRED (PP:MOD after:PRED (NP:MOD a:DETERM mouse:PRED))) "
         ".:MOD)"},
        {"modal chain", "A computer can save time.",
         "(SNT (NP:SUBJ A:DETERM computer:PRED) (VP:PRED can:MOD (VP:PRED save:PRED (NP:OBJ time:PRED))) .:MOD)"},
        {"adjective and compound", "The old man bought a bus ticket.",
         "(SNT (NP:SUBJ The:DETERM old:MOD man:PRED) (VP:PRED bought:PRED (NP:OBJ a:DETERM bus:MOD ticket:PRED)) "
         ".:MOD)"},
        {"infinitive complement", "The thief decided to confess.",
         "(SNT (NP:SUBJ The:DETERM thief:PRED) (VP:PRED decided:PRED (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED confess:PRED)))) .:MOD)"},
        {"yes-no question: the fronted modal is also read after the subject", "Can we start?",
         "(SNT Can:COMPL (SNT:PRED (NP:SUBJ we:PRED) (VP:PRED :MOD (VP:PRED start:PRED))) ?:MOD)"},
        {"copula with an adjective", "The house is big.",
         "(SNT (NP:SUBJ The:DETERM house:PRED) (VP:PRED is:PRED (ADJP:COMPL big:PRED)) .:MOD)"},
        {"possessive ending", "The cat's toy is red.",
         "(SNT (NP:SUBJ (DP:DETERM (NP:MOD The:DETERM cat:PRED) 's:PRED) (NP:PRED toy:PRED)) (VP:PRED is:PRED "
         "(ADJP:COMPL red:PRED)) .:MOD)"},
        {"infinitive after the object", "He advised me to go.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED advised:PRED (NP:OBJ me:PRED) (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED go:PRED)))) .:MOD)"},
        {"preposition before an -ing phrase", "He got sad after reading the letter.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED got:PRED (ADJP:COMPL sad:PRED) (PP:MOD after:PRED (VP:MOD reading:PRED "
         "(NP:OBJ the:DETERM letter:PRED)))) .:MOD)"},
        {"participle phrase after the clause", "The plane crashed, closing the airport.",
         "(SNT (NP:SUBJ The:DETERM plane:PRED) (VP:PRED crashed:PRED) ,:MOD (VP:MOD closing:PRED (NP:OBJ "
         "the:DETERM airport:PRED)) .:MOD)"},
        {"the person spoken to before a request", "Tom, call me.",
         "(SNT (NP:MOD Tom:PRED) ,:MOD (VP:PRED call:PRED (NP:OBJ me:PRED)) .:MOD)"},
        {"question word before the fronted auxiliary", "What do you want?",
         "(SNT (NP:COMPL What:PRED) (SNT:PRED do:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD (VP:PRED "
         "want:PRED)))) ?:MOD)"},
        {"of phrase in the noun phrase", "A group of teenagers robbed me.",
         "(SNT (NP:SUBJ A:DETERM group:PRED (PP:MOD of:PRED (NP:MOD teenagers:PRED))) (VP:PRED robbed:PRED "
         "(NP:OBJ me:PRED)) .:MOD)"},
        {"relative clause with the relative word as its subject", "The woman who works here is nice.",
         "(SNT (NP:SUBJ The:DETERM woman:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED works:PRED "
         "here:MOD)))) (VP:PRED is:PRED (ADJP:COMPL nice:PRED)) .:MOD)"},
        {"an object pronoun after a verb that takes a clause ends the relative clause",
         "The girl who knew him was tired.",
         "(SNT (NP:SUBJ The:DETERM girl:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED knew:PRED (NP:OBJ "
         "him:PRED))))) (VP:PRED was:PRED (ADJP:COMPL tired:PRED)) .:MOD)"},
        {"relative clause with a subject of its own", "I read the book that you bought.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED read:PRED (NP:OBJ the:DETERM book:PRED (SNT:MOD that:COMPL (SNT:PRED "
         "(NP:SUBJ you:PRED) (VP:PRED bought:PRED))))) .:MOD)"},
        {"relative clause between commas", "The presenter, who was arrested, denied the attack.",
         "(SNT (NP:SUBJ The:DETERM presenter:PRED ,:MOD (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED was:MOD "
         "(VP:PRED arrested:PRED)))) ,:MOD) (VP:PRED denied:PRED (NP:OBJ the:DETERM attack:PRED)) .:MOD)"},
        {"apposition before the verb", "John, my friend, is a teacher.",
         "(SNT (NP:SUBJ John:PRED ,:MOD (NP:MOD my:DETERM friend:PRED) ,:MOD) (VP:PRED is:PRED (NP:OBJ a:DETERM "
         "teacher:PRED)) .:MOD)"},
        {"clauses joined by a conjunction", "I came home and she cooked dinner.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED came:PRED home:MOD)) and:CONJUNCT (SNT:COMPL "
         "(NP:SUBJ she:PRED) (VP:PRED cooked:PRED (NP:OBJ dinner:PRED)) .:MOD))"},
        {"clauses joined by a comma and a conjunction", "He is tall, but his brother is short.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED is:PRED (ADJP:COMPL tall:PRED))) ,:MOD but:CONJUNCT "
         "(SNT:COMPL (NP:SUBJ his:DETERM brother:PRED) (VP:PRED is:PRED (ADJP:COMPL short:PRED))) .:MOD)"},
        {"reported speech", "\"I am tired,\" he said.",
         "(SNT \":MOD (SNT:OBJ (NP:SUBJ I:PRED) (VP:PRED am:PRED (ADJP:COMPL tired:PRED))) ,:MOD \":MOD "
         "(NP:SUBJ he:PRED) (VP:PRED said:PRED) .:MOD)"},
        {"passive with an infinitive", "An inquiry was established to investigate.",
         "(SNT (NP:SUBJ An:DETERM inquiry:PRED) (VP:PRED was:MOD (VP:PRED established:PRED (SNT:PRED-COMP "
         "(VP:PRED to:MOD (VP:PRED investigate:PRED))))) .:MOD)"},
        {"prepositional phrase after a comma at the end", "He joined the club three seasons ago, from Sevilla.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED joined:PRED (NP:OBJ the:DETERM club:PRED) (NP:OBJ three:DETERM "
         "seasons:PRED) ago:MOD) ,:MOD (PP:MOD from:PRED (NP:MOD Sevilla:PRED)) .:MOD)"},
        {"a quotation opened at the end", "After the match, the king said, \"",
         "(SNT (PP:MOD After:PRED (NP:MOD the:DETERM match:PRED)) ,:MOD (NP:SUBJ the:DETERM king:PRED) (VP:PRED "
         "said:PRED) ,:MOD \":MOD)"},
        {"coordinated noun phrase after a preposition", "He sat between Tom and Mary.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED sat:PRED (PP:MOD between:PRED (NP:MOD (NP:PRED Tom:PRED) and:CONJUNCT "
         "(NP:COMPL Mary:PRED)))) .:MOD)"},
        {"a list of objects", "She bought apples, pears and plums.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED bought:PRED (NP:OBJ (NP:PRED apples:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED "
         "pears:PRED) and:CONJUNCT (NP:COMPL plums:PRED)))) .:MOD)"},
        {"a list with a comma before the conjunction", "He visited Paris, London, and Rome.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED visited:PRED (NP:OBJ (NP:PRED Paris:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED "
         "London:PRED) ,:MOD and:CONJUNCT (NP:COMPL Rome:PRED)))) .:MOD)"},
        {"the object before a clause joined by a conjunction", "I saw Tom and he saw me.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED saw:PRED (NP:OBJ Tom:PRED))) and:CONJUNCT (SNT:COMPL (NP:SUBJ "
         "he:PRED) (VP:PRED saw:PRED (NP:OBJ me:PRED)) .:MOD))"},
        {"prepositional phrase before the clause without a comma", "In 2010 he moved to Paris.",
         "(SNT (PP:MOD In:PRED (NP:MOD 2010:PRED)) (NP:SUBJ he:PRED) (VP:PRED moved:PRED (PP:MOD to:PRED (NP:MOD "
         "Paris:PRED))) .:MOD)"},
        {"so that before a clause of purpose", "He came so that she could see him.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED came:PRED)) (CONJ:MOD so:PRED that:MOD) (SNT:COMPL "
         "(NP:SUBJ she:PRED) (VP:PRED could:MOD (VP:PRED see:PRED (NP:OBJ him:PRED)))) .:MOD)"},
        {"clause after a preposition that joins clauses", "The town became famous after the old bridge was destroyed.",
         "(SNT (NP:SUBJ The:DETERM town:PRED) (VP:PRED became:PRED (ADJP:COMPL famous:PRED) (PP:MOD "
         "after:PRED (SNT:MOD (NP:SUBJ the:DETERM old:MOD bridge:PRED) (VP:PRED was:MOD (VP:PRED "
         "destroyed:PRED))))) .:MOD)"},
        {"clause after before", "He left before the rain started.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED left:PRED (PP:MOD before:PRED (SNT:MOD (NP:SUBJ the:DETERM "
         "rain:PRED) (VP:PRED started:PRED)))) .:MOD)"},
        {"-ing phrase after a noun as a participle clause", "People living in the city are happy.",
         "(SNT (NP:SUBJ People:PRED (SNT:MOD (VP:PRED living:PRED (PP:MOD in:PRED (NP:MOD the:DETERM "
         "city:PRED))))) (VP:PRED are:PRED (ADJP:COMPL happy:PRED)) .:MOD)"},
        {"-ed phrase after the noun of a verb's preposition", "Blood goes away from the heart in tubes called arteries.",
         "(SNT (NP:SUBJ Blood:PRED) (VP:PRED goes:PRED (PP:MOD (PREP:PRED away from) (NP:MOD the:DETERM heart:PRED)) "
         "(PP:MOD in:PRED (NP:MOD tubes:PRED (VP:MOD called:PRED (NP:OBJ arteries:PRED))))) .:MOD)"},
        {"a list of verb phrases", "He opened the door, looked around and left.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED (VP:PRED opened:PRED (NP:OBJ the:DETERM door:PRED)) ,:CONJUNCT "
         "(VP:COMPL (VP:PRED looked:PRED around:MOD) and:CONJUNCT (VP:COMPL left:PRED))) .:MOD)"},
        {"a second predicate after a comma and a conjunction", "He graduated in 1950, and was a teacher at the school.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED graduated:PRED (PP:MOD in:PRED (NP:MOD 1950:PRED)))) "
         ",:MOD and:CONJUNCT (SNT:COMPL (VP:PRED was:PRED (NP:OBJ a:DETERM teacher:PRED) (PP:MOD at:PRED "
         "(NP:MOD the:DETERM school:PRED))) .:MOD))"},
        {"more than before a number", "More than twenty people came to the meeting.",
         "(SNT (NP:SUBJ More:MOD than:MOD twenty:DETERM people:PRED) (VP:PRED came:PRED (PP:MOD to:PRED "
         "(NP:MOD the:DETERM meeting:PRED))) .:MOD)"},
        {"whose before its noun in a relative clause", "The woman whose son is a pilot lives here.",
         "(SNT (NP:SUBJ The:DETERM woman:PRED (SNT:MOD (NP:COMPL whose:DETERM son:PRED) (SNT:PRED "
         "(VP:PRED is:PRED (NP:OBJ a:DETERM pilot:PRED))))) (VP:PRED lives:PRED here:MOD) .:MOD)"},
        {"where after a noun phrase", "The city where I was born is small.",
         "(SNT (NP:SUBJ The:DETERM city:PRED (SNT:MOD where:COMPL (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED "
         "was:MOD (VP:PRED born:PRED))))) (VP:PRED is:PRED (ADJP:COMPL small:PRED)) .:MOD)"},
        {"a relative determiner before a pronoun", "The book which I read was boring.",
         "(SNT (NP:SUBJ The:DETERM book:PRED (SNT:MOD (NP:COMPL which:PRED) (SNT:PRED (NP:SUBJ I:PRED) "
         "(VP:PRED read:PRED)))) (VP:PRED was:MOD (VP:PRED boring:PRED)) .:MOD)"},
        {"how-phrase before a fronted modal", "How long will you stay?",
         "(SNT (AP:COMPL How:MOD long:PRED) (SNT:PRED will:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED "
         ":MOD (VP:PRED stay:PRED)))) ?:MOD)"},
        {"how-many phrase before a fronted auxiliary", "How many books did you read?",
         "(SNT (NP:COMPL (AP:DETERM How:MOD many:PRED) books:PRED) (SNT:PRED did:COMPL (SNT:PRED (NP:SUBJ "
         "you:PRED) (VP:PRED :MOD (VP:PRED read:PRED)))) ?:MOD)"},
        {"a question after a conjunction", "But is it true?",
         "(SNT But:MOD is:COMPL (SNT:PRED (NP:SUBJ it:PRED) (VP:PRED :MOD (VP:PRED true:PRED))) ?:MOD)"},
        {"coordinated adjectives after the copula", "The walls are low and wide.",
         "(SNT (NP:SUBJ The:DETERM walls:PRED) (VP:PRED are:PRED (ADJP:COMPL (ADJP:PRED low:PRED) "
         "and:CONJUNCT (ADJP:COMPL wide:PRED))) .:MOD)"},
        {"a noun phrase and a comma before the clause", "Today, we learned the truth.",
         "(SNT (NP:MOD Today:PRED) ,:MOD (NP:SUBJ we:PRED) (VP:PRED learned:PRED (NP:OBJ the:DETERM "
         "truth:PRED)) .:MOD)"},
        {"an apposition after a comma at the end", "The game is based on a battle, a long battle between two armies.",
         "(SNT (NP:SUBJ The:DETERM game:PRED) (VP:PRED is:MOD (VP:PRED based:PRED (PP:MOD on:PRED (NP:MOD "
         "a:DETERM battle:PRED)))) ,:MOD (NP:MOD a:DETERM long:MOD battle:PRED (PP:MOD between:PRED "
         "(NP:MOD two:DETERM armies:PRED))) .:MOD)"},
        {"a sentence without a verb", "A short story.",
         "(SNT (NP:PRED A:DETERM short:MOD story:PRED) .:MOD)"},
        {"a to-phrase after a noun", "There is no reason to worry.",
         "(SNT (NP:SUBJ There:PRED) (VP:PRED is:PRED (NP:OBJ no:DETERM reason:PRED (SNT:MOD (VP:PRED "
         "to:MOD (VP:PRED worry:PRED))))) .:MOD)"},
        {"a request after a condition", "If you go out, take an umbrella.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ you:PRED) (VP:PRED go:PRED out:MOD)) ,:MOD (VP:PRED take:PRED "
         "(NP:OBJ an:DETERM umbrella:PRED)) .:MOD)"},
        {"a to-phrase of purpose after a comma", "The soldiers marched all night, to reach the town.",
         "(SNT (NP:SUBJ The:DETERM soldiers:PRED) (VP:PRED marched:PRED (NP:OBJ all:DETERM "
         "night:PRED)) ,:MOD (SNT:MOD (VP:PRED to:MOD (VP:PRED reach:PRED (NP:OBJ the:DETERM "
         "town:PRED))) .:MOD))"},
        {"adjectives between commas after the subject", "The children, tired and hungry, went to bed.",
         "(SNT (NP:SUBJ The:DETERM children:PRED ,:MOD (ADJP:MOD (ADJP:PRED tired:PRED) and:CONJUNCT "
         "(ADJP:COMPL hungry:PRED)) ,:MOD) (VP:PRED went:PRED (PP:MOD to:PRED (NP:MOD bed:PRED))) .:MOD)"},
        {"a number before a plural noun read as a verb", "Two beams of light shone.",
         "(SNT (NP:SUBJ Two:DETERM beams:PRED (PP:MOD of:PRED (NP:MOD light:PRED))) (VP:PRED shone:PRED) "
         ".:MOD)"},
        {"an adverb before an adjective after the verb", "The water became extremely cold.",
         "(SNT (NP:SUBJ The:DETERM water:PRED) (VP:PRED became:PRED (ADJP:COMPL extremely:MOD cold:PRED)) "
         ".:MOD)"},
        {"an adverb before the adjective of a noun phrase", "It was the most important day.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED was:PRED (NP:OBJ the:DETERM most:MOD important:MOD day:PRED)) "
         ".:MOD)"},
        {"please before a request", "Please close the window.",
         "(SNT Please:MOD (VP:PRED close:PRED (NP:OBJ the:DETERM window:PRED)) .:MOD)"},
        {"be with an adjective as a request", "Be careful.",
         "(SNT (VP:PRED Be:PRED (ADJP:COMPL careful:PRED)) .:MOD)"},
        {"an exclamation and a comma before the clause", "Yes, I am here.",
         "(SNT Yes:MOD ,:MOD (NP:SUBJ I:PRED) (VP:PRED am:PRED here:COMPL) .:MOD)"},
        {"a time phrase with later before the clause", "A week later, the army attacked the town.",
         "(SNT (NP:MOD A:DETERM week:PRED later:MOD) ,:MOD (NP:SUBJ the:DETERM army:PRED) (VP:PRED "
         "attacked:PRED (NP:OBJ the:DETERM town:PRED)) .:MOD)"},
        {"what before an exclamation", "What a big dog!",
         "(SNT (NP:PRED (NP:MOD What:PRED) a:DETERM big:MOD dog:PRED) !:MOD)"},
        {"an -ing phrase after the noun of the copula", "A tanker is a ship carrying oil.",
         "(SNT (NP:SUBJ A:DETERM tanker:PRED) (VP:PRED is:PRED (NP:OBJ a:DETERM ship:PRED (SNT:MOD "
         "(VP:PRED carrying:PRED (NP:OBJ oil:PRED))))) .:MOD)"},
        {"the object of a verb as the subject of its object clause", "I know it really happened.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED know:PRED (SNT:OBJ (NP:SUBJ it:PRED) (VP:PRED really:MOD "
         "happened:PRED))) .:MOD)"},
        {"a quantifier after a personal pronoun", "They all want to know.",
         "(SNT (NP:SUBJ They:PRED all:MOD) (VP:PRED want:PRED (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED "
         "know:PRED)))) .:MOD)"},
        {"a how-phrase alone", "How beautiful!",
         "(SNT (AP:PRED How:MOD beautiful:PRED) !:MOD)"},
        {"'s after a pronoun as the copula", "He's tired.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED 's:PRED (ADJP:COMPL tired:PRED)) .:MOD)"},
        {"a preposition left at the end of a question", "What are you talking about?",
         "(SNT (NP:COMPL What:PRED) (SNT:PRED are:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD "
         "(VP:PRED talking:PRED about:MOD)))) ?:MOD)"},
        {"the fronted auxiliary before a verb phrase with an adverb", "Have you ever seen a firefly?",
         "(SNT Have:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD (VP:PRED ever:MOD seen:PRED (NP:OBJ "
         "a:DETERM firefly:PRED)))) ?:MOD)"},
        {"a quantity with an of-phrase as the subject", "Most of them agree.",
         "(SNT (ADJP:SUBJ Most:PRED (PP:MOD of:PRED (NP:MOD them:PRED))) (VP:PRED agree:PRED) .:MOD)"},
        {"an -ed phrase after the noun of the copula", "Submarines are ships designed for the sea.",
         "(SNT (NP:SUBJ Submarines:PRED) (VP:PRED are:PRED (NP:OBJ ships:PRED (VP:MOD designed:PRED "
         "(PP:MOD for:PRED (NP:MOD the:DETERM sea:PRED))))) .:MOD)"},
        {"a relative clause after a comma at the end", "The band canceled the show, which was sold out.",
         "(SNT (NP:SUBJ The:DETERM band:PRED) (VP:PRED canceled:PRED (NP:OBJ the:DETERM show:PRED ,:MOD "
         "(SNT:MOD (NP:COMPL which:PRED) (SNT:PRED (VP:PRED was:MOD (VP:PRED sold:PRED out:MOD)))))) "
         ".:MOD)"},
        {"an adjective phrase with its complement after the subject", "Clouds unrelated to the storm were seen.",
         "(SNT (NP:SUBJ Clouds:PRED (ADJP:MOD unrelated:PRED (PP:MOD to:PRED (NP:MOD the:DETERM "
         "storm:PRED)))) (VP:PRED were:MOD (VP:PRED seen:PRED)) .:MOD)"},
        {"an -ing phrase as the object of a verb", "He stopped talking.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED stopped:PRED (NP:OBJ (VP:PRED talking:PRED))) .:MOD)"},
        {"a participle between a determiner and its noun", "The proposed law was rejected.",
         "(SNT (NP:SUBJ The:DETERM (ADJP:MOD proposed:PRED) law:PRED) (VP:PRED was:MOD (VP:PRED rejected:PRED)) "
         ".:MOD)"},
        {"a clause after the copula", "The trouble is that he lies.",
         "(SNT (NP:SUBJ The:DETERM trouble:PRED) (VP:PRED is:PRED (SNT:COMPL that:COMPL (NP:SUBJ he:PRED) "
         "(VP:PRED lies:PRED) .:MOD)))"},
        {"a quotation mark alone", "\"", "(SNT \":PRED)"},
        {"a plural-noun reading after a noun and that is the relative verb", "A dog is an animal that barks.",
         "(SNT (NP:SUBJ A:DETERM dog:PRED) (VP:PRED is:PRED (NP:OBJ an:DETERM animal:PRED (SNT:MOD that:COMPL "
         "(SNT:PRED (VP:PRED barks:PRED))))) .:MOD)"},
        {"as with an adverb and as with a clause that ends in its modal", "He runs as fast as he can.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED runs:PRED (AP:MOD as:MOD fast:PRED (PP:MOD as:PRED (SNT:MOD (NP:SUBJ "
         "he:PRED) (VP:PRED can:PRED))))) .:MOD)"},
        {"as with an adjective after the copula", "She is as tall as her brother.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED is:PRED (ADJP:COMPL as:MOD tall:PRED) (PP:MOD as:PRED (NP:MOD "
         "her:DETERM brother:PRED))) .:MOD)"},
        {"a relative clause without a relative word", "The things we need will come.",
         "(SNT (NP:SUBJ The:DETERM things:PRED (SNT:MOD (NP:SUBJ we:PRED) (VP:PRED need:PRED))) (VP:PRED "
         "will:MOD (VP:PRED come:PRED)) .:MOD)"},
        {"a request whose verb is also a noun", "Cover your eyes.",
         "(SNT (VP:PRED Cover:PRED (NP:OBJ your:DETERM eyes:PRED)) .:MOD)"},
        {"a verb reading after a possessive determiner is the noun", "I am grateful for your help.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED am:PRED (ADJP:COMPL grateful:PRED) (PP:MOD for:PRED (NP:MOD your:DETERM "
         "help:PRED))) .:MOD)"},
        {"a being phrase as the object of a verb", "I hate being alone.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED hate:PRED (NP:OBJ (VP:PRED being:PRED alone:COMPL))) .:MOD)"},
        {"a noun reading after a subject pronoun is the verb", "She cooks for him.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED cooks:PRED (PP:MOD for:PRED (NP:MOD him:PRED))) .:MOD)"},
        {"an object pronoun before a plural noun keeps the noun", "I gave him books.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED gave:PRED (NP:OBJ him:PRED) (NP:OBJ books:PRED)) .:MOD)"},
        {"a time noun phrase before coordinated clauses", "Last year I went to Paris, and I liked it.",
         "(SNT (NP:MOD Last:MOD year:PRED) (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED went:PRED (PP:MOD to:PRED "
         "(NP:MOD Paris:PRED)))) ,:MOD and:CONJUNCT (SNT:COMPL (NP:SUBJ I:PRED) (VP:PRED liked:PRED (NP:OBJ "
         "it:PRED))) .:MOD)"},
        {"an adverb between the copula and its prepositional phrase", "The lift is out of order.",
         "(SNT (NP:SUBJ The:DETERM lift:PRED) (VP:PRED is:PRED out:MOD (PP:COMPL of:PRED (NP:MOD order:PRED))) "
         ".:MOD)"},
        {"a little before an adjective after the copula", "She is a little shy.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED is:PRED (ADJP:COMPL a:MOD little:MOD shy:PRED)) .:MOD)"},
        {"not and an adverb after the copula", "Obedience is not enough.",
         "(SNT (NP:SUBJ Obedience:PRED) (VP:PRED is:PRED not:MOD enough:COMPL) .:MOD)"},
        {"an adjective that heads nothing after a preposition", "She spoke in public.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED spoke:PRED (PP:MOD in:PRED (NP:MOD (ADJP:PRED public:PRED)))) .:MOD)"},
        {"a determiner and an adjective after a preposition", "He solved the problem on his own.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED solved:PRED (NP:OBJ the:DETERM problem:PRED) (PP:MOD on:PRED (NP:MOD "
         "his:DETERM (ADJP:PRED own:PRED)))) .:MOD)"},
        {"a single quotation mark alone", "'", "(SNT ':PRED)"},
        {"a noun phrase after a dash at the end", "The nucleus consists of two particles - neutrons and protons.",
         "(SNT (NP:SUBJ The:DETERM nucleus:PRED) (VP:PRED consists:PRED (PP:MOD of:PRED (NP:MOD two:DETERM "
         "particles:PRED))) -:MOD (NP:MOD (NP:PRED neutrons:PRED) and:CONJUNCT (NP:COMPL protons:PRED)) .:MOD)"},
        {"an adverb phrase after the object joins the verb phrase", "I recognized your voice right away.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED recognized:PRED (NP:OBJ your:DETERM voice:PRED) (AP:MOD right away)) "
         ".:MOD)"},
        {"an as-soon-as phrase and a comma before the clause", "As soon as you arrive, she will leave.",
         "(SNT (AP:MOD As:MOD soon:PRED (PP:MOD as:PRED (SNT:MOD (NP:SUBJ you:PRED) (VP:PRED arrive:PRED)))) "
         ",:MOD (NP:SUBJ she:PRED) (VP:PRED will:MOD (VP:PRED leave:PRED)) .:MOD)"},
        {"a second predicate after a comma alone", "I ate a burger, then went to bed.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED ate:PRED (NP:OBJ a:DETERM burger:PRED))) ,:CONJUNCT (VP:COMPL "
         "then:MOD went:PRED (PP:MOD to:PRED (NP:MOD bed:PRED))) .:MOD)"},
        {"the possessive ending standing for its noun", "This book is Tony's.",
         "(SNT (NP:SUBJ This:DETERM book:PRED) (VP:PRED is:PRED (NP:OBJ (NP:MOD Tony:PRED) 's:PRED)) .:MOD)"},
        {"how much before the fronted copula", "How much is this sofa?",
         "(SNT (AP:COMPL How:MOD much:PRED) is:PRED (NP:SUBJ this:DETERM sofa:PRED) ?:MOD)"},
        {"a demonstrative alone after the fronted copula", "Is that your car?",
         "(SNT Is:PRED (NP:SUBJ that:PRED) (NP:COMPL your:DETERM car:PRED) ?:MOD)"},
        {"a measure before an adjective of size", "The wall is two metres high.",
         "(SNT (NP:SUBJ The:DETERM wall:PRED) (VP:PRED is:PRED (ADJP:COMPL (NP:MOD two:DETERM metres:PRED) "
         "high:PRED)) .:MOD)"},
        {"a clause that ends in its modal", "Yes, I can.",
         "(SNT Yes:MOD ,:MOD (NP:SUBJ I:PRED) (VP:PRED can:PRED) .:MOD)"},
        {"a relative verb with its object before the main verb", "Those who drink water live long.",
         "(SNT (NP:SUBJ Those:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED drink:PRED (NP:OBJ "
         "water:PRED))))) (VP:PRED live:PRED long:MOD) .:MOD)"},
        {"a word that rounds a number in the subject", "About 40 people came to the meeting.",
         "(SNT (NP:SUBJ About:MOD 40:DETERM people:PRED) (VP:PRED came:PRED (PP:MOD to:PRED (NP:MOD the:DETERM "
         "meeting:PRED))) .:MOD)"},
        {"at least before a number", "At least ten cars were damaged.",
         "(SNT (NP:SUBJ (ADV1:MOD at least) ten:MOD cars:PRED) (VP:PRED were:MOD (VP:PRED "
         "damaged:PRED)) .:MOD)"},
        {"a clause opener before an -ing phrase", "He hurt his knee while playing football.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED hurt:PRED (NP:OBJ his:DETERM knee:PRED) (SNT:MOD while:MOD (VP:PRED "
         "playing:PRED (NP:OBJ football:PRED)))) .:MOD)"},
        {"like before a clause", "She sings like her mother sang.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED sings:PRED (PP:MOD like:PRED (SNT:MOD (NP:SUBJ her:DETERM "
         "mother:PRED) (VP:PRED sang:PRED)))) .:MOD)"},
        {"'s after a noun as the copula before an adverb of place", "The teacher's here now.",
         "(SNT (NP:SUBJ The:DETERM teacher:PRED) (VP:PRED 's:PRED here:COMPL now:MOD) .:MOD)"},
        {"an -ed phrase after the subject before its verb", "Some programs used in the book are old.",
         "(SNT (NP:SUBJ Some:DETERM programs:PRED (VP:MOD used:PRED (PP:MOD in:PRED (NP:MOD the:DETERM "
         "book:PRED)))) (VP:PRED are:PRED (ADJP:COMPL old:PRED)) .:MOD)"},
        {"the last noun of a compound in a prepositional phrase", "He found the keys in the car park.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED found:PRED (NP:OBJ the:DETERM keys:PRED) (PP:MOD in:PRED (NP:MOD "
         "the:DETERM car:MOD park:PRED))) .:MOD)"},
        {"a list of nouns that are also verbs", "The farm produces milk, cheese, butter and eggs.",
         "(SNT (NP:SUBJ The:DETERM farm:PRED) (VP:PRED produces:PRED (NP:OBJ (NP:PRED milk:PRED) ,:CONJUNCT "
         "(NP:COMPL (NP:PRED cheese:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED butter:PRED) and:CONJUNCT (NP:COMPL "
         "eggs:PRED))))) .:MOD)"},
        {"less before a noun as its determiner", "The new engine uses less fuel.",
         "(SNT (NP:SUBJ The:DETERM new:MOD engine:PRED) (VP:PRED uses:PRED (NP:OBJ less:DETERM fuel:PRED)) "
         ".:MOD)"},
        {"done after be as the main verb", "If this is done, the file is saved.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ this:PRED) (VP:PRED is:MOD (VP:PRED done:PRED))) ,:MOD (NP:SUBJ "
         "the:DETERM file:PRED) (VP:PRED is:MOD (VP:PRED saved:PRED)) .:MOD)"},
        {"if before an adjective alone", "The tool builds a library if possible.",
         "(SNT (NP:SUBJ The:DETERM tool:PRED) (VP:PRED builds:PRED (NP:OBJ a:DETERM library:PRED)) (AP:MOD "
         "if:MOD (ADJP:PRED possible:PRED)) .:MOD)"},
        {"an adverb between the passive auxiliary and its participle", "The format was however designed to hold data.",
         "(SNT (NP:SUBJ The:DETERM format:PRED) (VP:PRED was:MOD (VP:PRED however:MOD designed:PRED "
         "(SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED hold:PRED (NP:OBJ data:PRED)))))) .:MOD)"},
        {"a list after have", "The museum has paintings, drawings and maps.",
         "(SNT (NP:SUBJ The:DETERM museum:PRED) (VP:PRED has:PRED (NP:OBJ (NP:PRED paintings:PRED) ,:CONJUNCT "
         "(NP:COMPL (NP:PRED drawings:PRED) and:CONJUNCT (NP:COMPL maps:PRED)))) .:MOD)"},
        {"an -ing phrase with its object as the subject", "Visiting the museum takes two hours.",
         "(SNT (NP:SUBJ (VP:PRED Visiting:PRED (NP:OBJ the:DETERM museum:PRED))) (VP:PRED takes:PRED (NP:OBJ "
         "two:DETERM hours:PRED)) .:MOD)"},
        {"an -ing phrase as the subject after a fronted phrase", "In many countries, shaking hands is polite.",
         "(SNT (PP:MOD In:PRED (NP:MOD many:DETERM countries:PRED)) ,:MOD (NP:SUBJ (VP:PRED shaking:PRED "
         "(NP:OBJ hands:PRED))) (VP:PRED is:PRED (ADJP:COMPL polite:PRED)) .:MOD)"},
        {"a request after a fronted phrase", "During the day, watch out for snakes.",
         "(SNT (PP:MOD During:PRED (NP:MOD the:DETERM day:PRED)) ,:MOD (VP:PRED watch:PRED out:MOD (PP:MOD "
         "for:PRED (NP:MOD snakes:PRED))) .:MOD)"},
        {"parentheses after a noun phrase", "The National Football League (NFL) cancelled the game.",
         "(SNT (NP:SUBJ The:DETERM National:MOD Football:MOD League:PRED (:MOD (NP:MOD NFL:PRED) ):MOD) "
         "(VP:PRED cancelled:PRED (NP:OBJ the:DETERM game:PRED)) .:MOD)"},
        {"following after a participle as the preposition", "The road was closed following the storm.",
         "(SNT (NP:SUBJ The:DETERM road:PRED) (VP:PRED was:MOD (VP:PRED closed:PRED (PP:MOD following:PRED "
         "(NP:MOD the:DETERM storm:PRED)))) .:MOD)"},
        {"a quantity with an of-phrase as the subject of a coordinated clause", "The team lost the match, and most of the fans left early.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM team:PRED) (VP:PRED lost:PRED (NP:OBJ the:DETERM match:PRED))) "
         ",:MOD and:CONJUNCT (SNT:COMPL (NP:SUBJ most:PRED (PP:MOD of:PRED (NP:MOD the:DETERM fans:PRED))) "
         "(VP:PRED left:PRED early:MOD)) .:MOD)"},
        {"a relative verb alone before the main verb", "Those who work earn more.",
         "(SNT (NP:SUBJ Those:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED work:PRED)))) (VP:PRED "
         "earn:PRED more:MOD) .:MOD)"},
        {"an adverb before a comparative after the copula", "The new system is much faster.",
         "(SNT (NP:SUBJ The:DETERM new:MOD system:PRED) (VP:PRED is:PRED (ADJP:COMPL much:MOD faster:PRED)) "
         ".:MOD)"},
        {"a preposition and which before a relative clause", "The box in which the keys were kept was empty.",
         "(SNT (NP:SUBJ The:DETERM box:PRED (SNT:MOD (PP:COMPL in:PRED which:MOD) (SNT:PRED (NP:SUBJ "
         "the:DETERM keys:PRED) (VP:PRED were:MOD (VP:PRED kept:PRED))))) (VP:PRED was:PRED (ADJP:COMPL "
         "empty:PRED)) .:MOD)"},
        {"a relative clause with a preposition after the copula's object", "It was a system in which small nations competed.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED was:PRED (NP:OBJ a:DETERM system:PRED) (SNT:MOD (PP:COMPL in:PRED "
         "which:MOD) (SNT:PRED (NP:SUBJ small:MOD nations:PRED) (VP:PRED competed:PRED)))) .:MOD)"},
        {"on before an infinitive as a particle", "He went on to say that the plan had failed.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED went:PRED on:MOD (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED say:PRED "
         "(SNT:OBJ that:COMPL (NP:SUBJ the:DETERM plan:PRED) (VP:PRED had:MOD (VP:PRED failed:PRED))))))) "
         ".:MOD)"},
        {"a participle after an adverb of degree in a noun phrase", "Coffee is one of the world's most traded goods.",
         "(SNT (NP:SUBJ Coffee:PRED) (VP:PRED is:PRED (NP:OBJ one:PRED (PP:MOD of:PRED (NP:MOD (DP:DETERM "
         "(NP:MOD the:DETERM world:PRED) 's:PRED) (NP:PRED (ADJP:MOD most:MOD traded:PRED) goods:PRED))))) "
         ".:MOD)"},
        {"a phrase token after and in a coordination", "The ships sailed to the Black Sea and Caspian Sea.",
         "(SNT (NP:SUBJ The:DETERM ships:PRED) (VP:PRED sailed:PRED (PP:MOD to:PRED (NP:MOD (NP:PRED "
         "the:DETERM Black Sea) and:CONJUNCT (NP:COMPL Caspian Sea)))) .:MOD)"},
        {"reported speech with the verb before its subject", "\"It is a great day for the city,\" said the mayor.",
         "(SNT \":MOD (SNT:OBJ (NP:SUBJ It:PRED) (VP:PRED is:PRED (NP:OBJ a:DETERM great:MOD day:PRED) (PP:MOD "
         "for:PRED (NP:MOD the:DETERM city:PRED)))) ,:MOD \":MOD (VP:PRED said:PRED) (NP:SUBJ the:DETERM "
         "mayor:PRED) .:MOD)"},
        {"an adjective phrase in quotation marks after the copula", "The police said that the man was \"very dangerous\".",
         "(SNT (NP:SUBJ The:DETERM police:PRED) (VP:PRED said:PRED (SNT:OBJ that:COMPL (NP:SUBJ the:DETERM "
         "man:PRED) (VP:PRED was:PRED (ADJP:COMPL \":MOD very:MOD dangerous:PRED \":MOD)))) .:MOD)"},
        {"a quoted clause after a fronted phrase", "According to the report, \"the bridge is not safe\".",
         "(SNT (PP:MOD (PREP:PRED according to) (NP:MOD the:DETERM report:PRED)) ,:MOD \":MOD (NP:SUBJ "
         "the:DETERM bridge:PRED) (VP:PRED is:PRED (ADJP:COMPL not:MOD safe:PRED)) \":MOD .:MOD)"},
        {"as before a prepositional phrase", "The company flies to 39 cities as of 2014.",
         "(SNT (NP:SUBJ The:DETERM company:PRED) (VP:PRED flies:PRED (PP:MOD to:PRED (NP:MOD 39:DETERM "
         "cities:PRED)) (PP:MOD as:MOD of:PRED (NP:MOD 2014:PRED))) .:MOD)"},
        {"neither before coordinated verb phrases", "He neither smokes nor drinks.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED neither:MOD (VP:PRED smokes:PRED) nor:CONJUNCT (VP:COMPL "
         "drinks:PRED)) .:MOD)"},
        {"neither before coordinated noun phrases", "Neither the teacher nor the students knew the answer.",
         "(SNT (NP:SUBJ Neither:MOD (NP:PRED the:DETERM teacher:PRED) nor:CONJUNCT (NP:COMPL the:DETERM "
         "students:PRED)) (VP:PRED knew:PRED (NP:OBJ the:DETERM answer:PRED)) .:MOD)"},
        {"whatever with a clause of its own before the main clause", "Whatever you decide, I will help you.",
         "(SNT (SNT:MOD (NP:COMPL Whatever:PRED) (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED decide:PRED))) ,:MOD "
         "(NP:SUBJ I:PRED) (VP:PRED will:MOD (VP:PRED help:PRED (NP:OBJ you:PRED))) .:MOD)"},
        {"whoever with its verb phrase as the subject", "Whoever wins the race will get a medal.",
         "(SNT (NP:SUBJ Whoever:PRED (SNT:MOD (VP:PRED wins:PRED (NP:OBJ the:DETERM race:PRED)))) (VP:PRED "
         "will:MOD (VP:PRED get:PRED (NP:OBJ a:DETERM medal:PRED))) .:MOD)"},
        {"like read as a conjunction before a clause", "He talks like he knows everything.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED talks:PRED (SNT:MOD like:MOD (NP:SUBJ he:PRED) (VP:PRED knows:PRED "
         "(NP:OBJ everything:PRED)))) .:MOD)"},
        {"'s after a noun before an adjective and an adverb", "The shop's closed today.",
         "(SNT (NP:SUBJ The:DETERM shop:PRED) (VP:PRED 's:PRED (ADJP:COMPL closed:PRED) today:MOD) .:MOD)"},
        {"no longer as one adverb before the copula's phrase", "The riches are no longer in the tomb.",
         "(SNT (NP:SUBJ The:DETERM riches:PRED) (VP:PRED are:PRED (ADV0:MOD no:MOD longer:PRED) (PP:COMPL "
         "in:PRED (NP:MOD the:DETERM tomb:PRED))) .:MOD)"},
        {"in order before a to phrase at the start", "In order to save time, we took a taxi.",
         "(SNT (SNT:MOD (VP:PRED (AP:MOD In:MOD order:PRED) to:MOD (VP:PRED save:PRED (NP:OBJ time:PRED)))) "
         ",:MOD (NP:SUBJ we:PRED) (VP:PRED took:PRED (NP:OBJ a:DETERM taxi:PRED)) .:MOD)"},
        {"enough after an adjective before a to phrase", "The two languages are similar enough to be understood.",
         "(SNT (NP:SUBJ The:DETERM two:MOD languages:PRED) (VP:PRED are:PRED (ADJP:COMPL similar:PRED "
         "enough:MOD) (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED be:MOD (VP:PRED understood:PRED))))) .:MOD)"},
        {"a prepositional phrase after a dash at the end", "The ferry runs daily - from May to October.",
         "(SNT (NP:SUBJ The:DETERM ferry:PRED) (VP:PRED runs:PRED (ADJP:COMPL daily:PRED)) -:MOD (PP:MOD "
         "from:PRED (NP:MOD May:PRED)) (PP:MOD to:PRED (NP:MOD October:PRED)) .:MOD)"},
        {"a compound after a coordination and a possessive ending in a prepositional phrase", "The film was shown on Tom and Ann's news shows.",
         "(SNT (NP:SUBJ The:DETERM film:PRED) (VP:PRED was:MOD (VP:PRED shown:PRED (PP:MOD on:PRED (NP:MOD "
         "(NP:PRED Tom:PRED) and:CONJUNCT (NP:COMPL (DP:DETERM (NP:MOD Ann:PRED) 's:PRED) (NP:PRED news:MOD "
         "shows:PRED)))))) .:MOD)"},
        {"a request after a participle phrase with its opener", "When crossing the road, look both ways.",
         "(SNT (SNT:MOD When:MOD (VP:PRED crossing:PRED (NP:OBJ the:DETERM road:PRED))) ,:MOD (VP:PRED "
         "look:PRED (NP:OBJ both:DETERM ways:PRED)) .:MOD)"},
        {"a fronted prepositional phrase before coordinated clauses", "In the end the town was rebuilt and the people returned.",
         "(SNT (PP:MOD In:PRED (NP:MOD the:DETERM end:PRED)) (SNT:PRED (NP:SUBJ the:DETERM town:PRED) (VP:PRED "
         "was:MOD (VP:PRED rebuilt:PRED))) and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM people:PRED) (VP:PRED "
         "returned:PRED) .:MOD))"},
        {"a noun phrase and its apposition without a verb", "Krom Hill, a small village near the coast.",
         "(SNT (NP:PRED Krom:MOD Hill:PRED) ,:MOD (NP:MOD a:DETERM small:MOD village:PRED (PP:MOD near:PRED "
         "(NP:MOD the:DETERM coast:PRED))) .:MOD)"},
        {"while after an article as a noun", "He waited for a while.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED waited:PRED (PP:MOD for:PRED (NP:MOD a:DETERM while:PRED))) .:MOD)"},
        {"two adverbs joined by or", "You will find the answer sooner or later.",
         "(SNT (NP:SUBJ You:PRED) (VP:PRED will:MOD (VP:PRED find:PRED (NP:OBJ the:DETERM answer:PRED) "
         "(ADV0:MOD sooner:PRED or:CONJUNCT later:COMPL))) .:MOD)"},
        {"do after to as the main verb", "We have nothing to do.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED have:PRED (NP:OBJ nothing:PRED (SNT:MOD (VP:PRED to:MOD (VP:PRED "
         "do:PRED))))) .:MOD)"},
        {"or not after a whether clause", "I do not know whether she is at home or not.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED do:MOD not:MOD (VP:PRED know:PRED (SNT:OBJ whether:COMPL (NP:SUBJ "
         "she:PRED) (VP:PRED is:PRED (PP:COMPL at:PRED (NP:MOD home:PRED))) or:MOD not:MOD))) .:MOD)"},
        {"if after a verb that asks opens its object clause", "She asked if he was ready.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED asked:PRED (SNT:OBJ if:COMPL (NP:SUBJ he:PRED) (VP:PRED was:PRED "
         "(ADJP:COMPL ready:PRED)))) .:MOD)"},
        {"if clause as the object of a verb after a modal", "I will see if it works.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED will:MOD (VP:PRED see:PRED (SNT:OBJ if:COMPL (NP:SUBJ it:PRED) (VP:PRED "
         "works:PRED)))) .:MOD)"},
        {"whether after any verb opens its object clause", "He wondered whether she had left.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED wondered:PRED (SNT:OBJ whether:COMPL (NP:SUBJ she:PRED) (VP:PRED "
         "had:MOD (VP:PRED left:PRED)))) .:MOD)"},
        {"do question: the word after the subject's noun is the verb", "Did the dog bark?",
         "(SNT Did:COMPL (SNT:PRED (NP:SUBJ the:DETERM dog:PRED) (VP:PRED :MOD (VP:PRED bark:PRED))) ?:MOD)"},
        {"do question: the verb before an adverb", "Does the train stop here?",
         "(SNT Does:COMPL (SNT:PRED (NP:SUBJ the:DETERM train:PRED) (VP:PRED :MOD (VP:PRED stop:PRED "
         "here:MOD))) ?:MOD)"},
        {"do question: a compound subject keeps its nouns", "Did the man buy the dog food?",
         "(SNT Did:COMPL (SNT:PRED (NP:SUBJ the:DETERM man:PRED) (VP:PRED :MOD (VP:PRED buy:PRED (NP:OBJ "
         "the:DETERM dog:MOD food:PRED)))) ?:MOD)"},
        {"if after other verbs stays a condition", "I will go if it rains.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED will:MOD (VP:PRED go:PRED)) (SNT:MOD if:MOD (NP:SUBJ it:PRED) (VP:PRED "
         "rains:PRED)) .:MOD)"},
        {"once between the subject and a past verb as an adverb", "They once lived in a small town.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED once:MOD lived:PRED (PP:MOD in:PRED (NP:MOD a:DETERM small:MOD "
         "town:PRED))) .:MOD)"},
        {"a compound's last noun before a subject pronoun in a fronted phrase", "During the summer holidays we visited Rome.",
         "(SNT (PP:MOD During:PRED (NP:MOD the:DETERM summer:MOD holidays:PRED)) (NP:SUBJ we:PRED) (VP:PRED "
         "visited:PRED (NP:OBJ Rome:PRED)) .:MOD)"},
        {"a question word with its preposition before the fronted auxiliary", "With whom does she work?",
         "(SNT (PP:COMPL With:PRED (NP:MOD whom:PRED)) (SNT:PRED does:COMPL (SNT:PRED (NP:SUBJ she:PRED) (VP:PRED "
         ":MOD (VP:PRED work:PRED)))) ?:MOD)"},
        {"a question word before the fronted auxiliary and not", "Why didn't he answer?",
         "(SNT Why:COMPL (SNT:PRED did:COMPL (SNT:PRED not:MOD (NP:SUBJ he:PRED) (VP:PRED :MOD (VP:PRED "
         "answer:PRED)))) ?:MOD)"},
        {"the word after the subject of a modal question is its verb", "When will the shop open?",
         "(SNT When:COMPL (SNT:PRED will:COMPL (SNT:PRED (NP:SUBJ the:DETERM shop:PRED) (VP:PRED :MOD (VP:PRED "
         "open:PRED)))) ?:MOD)"},
        {"what before a noun ahead of the fronted auxiliary", "What time does the film start?",
         "(SNT (NP:COMPL What:DETERM time:PRED) (SNT:PRED does:COMPL (SNT:PRED (NP:SUBJ the:DETERM film:PRED) "
         "(VP:PRED :MOD (VP:PRED start:PRED)))) ?:MOD)"},
        {"a preposition stranded after the verb of a question", "Who did you talk to?",
         "(SNT (NP:COMPL Who:PRED) (SNT:PRED did:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD (VP:PRED "
         "talk:PRED to:MOD)))) ?:MOD)"},
        {"a demonstrative as the subject of a question before its verb", "How much does this cost?",
         "(SNT (AP:COMPL How:MOD much:PRED) (SNT:PRED does:COMPL (SNT:PRED (NP:SUBJ this:PRED) (VP:PRED :MOD "
         "(VP:PRED cost:PRED)))) ?:MOD)"},
        {"a preposition before here", "Is there a bank near here?",
         "(SNT Is:PRED (NP:SUBJ there:PRED) (NP:COMPL a:DETERM bank:PRED (PP:MOD near:PRED here:MOD)) ?:MOD)"},
        {"a preposition left at the end of a question with be", "Where are you from?",
         "(SNT Where:COMPL are:PRED (NP:SUBJ you:PRED) from:MOD ?:MOD)"},
        {"a that clause after the complement of a question with be", "Are you sure that it is true?",
         "(SNT Are:PRED (NP:SUBJ you:PRED) (ADJP:COMPL sure:PRED) (SNT:MOD that:COMPL (NP:SUBJ it:PRED) (VP:PRED "
         "is:PRED (ADJP:COMPL true:PRED))) ?:MOD)"},
        {"a when clause after a question with be", "Where were you when the lights went out?",
         "(SNT Where:COMPL were:PRED (NP:SUBJ you:PRED) (SNT:MOD when:MOD (NP:SUBJ the:DETERM lights:PRED) "
         "(VP:PRED went:PRED out:MOD)) ?:MOD)"},
        {"a preposition before a question phrase at the start", "Since when have you known him?",
         "(SNT (PP:COMPL Since:PRED when:MOD) (SNT:PRED have:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD "
         "(VP:PRED known:PRED (NP:OBJ him:PRED))))) ?:MOD)"},
        {"a time word after the complement of a question with be", "Was she busy yesterday?",
         "(SNT Was:PRED (NP:SUBJ she:PRED) (ADJP:COMPL busy:PRED) yesterday:MOD ?:MOD)"},
        {"a question with the copula and not before its subject", "Isn't it cold today?",
         "(SNT is:PRED not:MOD (NP:SUBJ it:PRED) (ADJP:COMPL cold:PRED) today:MOD ?:MOD)"},
        {"a question word before the copula, its subject and its complement", "Why is the sky blue?",
         "(SNT Why:COMPL is:PRED (NP:SUBJ the:DETERM sky:PRED) (ADJP:COMPL blue:PRED) ?:MOD)"},
        {"whose before a noun at the start of a question", "Whose car did you borrow?",
         "(SNT (NP:COMPL Whose:DETERM car:PRED) (SNT:PRED did:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD "
         "(VP:PRED borrow:PRED)))) ?:MOD)"},
        {"what before a word that is also a verb ahead of the copula", "What colour is it?",
         "(SNT (NP:SUBJ What:DETERM colour:PRED) (VP:PRED is:PRED (NP:OBJ it:PRED)) ?:MOD)"},
        {"whether and a to phrase after a negated verb", "He didn't know whether to go.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED did:MOD not:MOD (VP:PRED know:PRED) (SNT:PRED-COMP (VP:PRED "
         "whether:MOD to:MOD (VP:PRED go:PRED)))) .:MOD)"},
        {"what and a to phrase after a verb", "He explained what to do.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED explained:PRED (SNT:PRED-COMP (VP:PRED (NP:MOD what:PRED) to:MOD "
         "(VP:PRED do:PRED)))) .:MOD)"},
        {"how and a to phrase after the verb's object", "She showed us how to cook rice.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED showed:PRED (NP:OBJ us:PRED) (SNT:PRED-COMP (VP:PRED how:MOD to:MOD "
         "(VP:PRED cook:PRED (NP:OBJ rice:PRED))))) .:MOD)"},
        {"a word after a relative word that agrees with the noun as a verb",
         "The disease is spread by mosquitoes that bite at night.",
         "(SNT (NP:SUBJ The:DETERM disease:PRED) (VP:PRED is:MOD (VP:PRED spread:PRED (PP:MOD by:PRED (NP:MOD "
         "mosquitoes:PRED (SNT:MOD that:COMPL (SNT:PRED (VP:PRED bite:PRED (PP:MOD at:PRED (NP:MOD "
         "night:PRED))))))))) .:MOD)"},
        {"more than before a number as the object", "The club has more than 300 members.",
         "(SNT (NP:SUBJ The:DETERM club:PRED) (VP:PRED has:PRED (NP:OBJ more:MOD than:MOD 300:DETERM "
         "members:PRED)) .:MOD)"},
        {"more read as an adjective before an adjective", "She is more likely to win.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED is:PRED (ADJP:COMPL more:MOD likely:PRED) (SNT:PRED-COMP (VP:PRED "
         "to:MOD (VP:PRED win:PRED)))) .:MOD)"},
        {"most read as an adverb before a noun after a preposition", "The tower can be seen from most parts of the city.",
         "(SNT (NP:SUBJ The:DETERM tower:PRED) (VP:PRED can:MOD (VP:PRED be:MOD (VP:PRED seen:PRED (PP:MOD "
         "from:PRED (NP:MOD most:MOD parts:PRED (PP:MOD of:PRED (NP:MOD the:DETERM city:PRED))))))) .:MOD)"},
        {"the main verb after a phrase between commas that follows the subject",
         "The new law, passed last year, bans smoking in all public places.",
         "(SNT (NP:SUBJ The:DETERM new:MOD law:PRED ,:MOD (VP:MOD passed:PRED (NP:OBJ last:MOD year:PRED)) ,:MOD) "
         "(VP:PRED bans:PRED (NP:OBJ smoking:PRED) (PP:MOD in:PRED (NP:MOD all:DETERM public:MOD places:PRED))) "
         ".:MOD)"},
        {"the verb after who and the comma of its noun", "The rebels, who control much of the north, refused.",
         "(SNT (NP:SUBJ The:DETERM rebels:PRED ,:MOD (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED control:PRED "
         "(NP:OBJ much:PRED (PP:MOD of:PRED (NP:MOD the:DETERM north:PRED)))))) ,:MOD) (VP:PRED refused:PRED) "
         ".:MOD)"},
        {"the verb of a clause without one after that, with about before half of", "It is estimated that about half of the population lives in poverty.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED is:MOD (VP:PRED estimated:PRED (SNT:OBJ that:COMPL (NP:SUBJ about:MOD "
         "half:PRED (PP:MOD of:PRED (NP:MOD the:DETERM population:PRED))) (VP:PRED lives:PRED (PP:MOD in:PRED "
         "(NP:MOD poverty:PRED)))))) .:MOD)"},
        {"capitalised adjectives that modify nothing as nouns", "They learn German and Polish.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED learn:PRED (NP:OBJ (NP:PRED German:PRED) and:CONJUNCT (NP:COMPL "
         "Polish:PRED))) .:MOD)"},
        {"as well as after the clause and a comma", "The museum displays paintings and sculptures, as well as coins.",
         "(SNT (NP:SUBJ The:DETERM museum:PRED) (VP:PRED displays:PRED (NP:OBJ (NP:PRED paintings:PRED) "
         "and:CONJUNCT (NP:COMPL sculptures:PRED))) ,:MOD (AP:MOD as well (PP:MOD as:PRED (NP:MOD coins:PRED))) "
         ".:MOD)"},
        {"the verb of a clause without one agrees with the head before of", "The first written records of the city date back to the 10th century.",
         "(SNT (NP:SUBJ The:DETERM first:MOD written:MOD records:PRED (PP:MOD of:PRED (NP:MOD the:DETERM "
         "city:PRED))) (VP:PRED date:PRED back:MOD (PP:MOD to:PRED (NP:MOD the:DETERM 10th:DETERM century:PRED))) "
         ".:MOD)"},
        {"than before an adverb at the end of a comparison", "Prices are higher than ever.",
         "(SNT (NP:SUBJ Prices:PRED) (VP:PRED are:PRED (ADJP:COMPL higher:PRED) (PP:MOD than:PRED ever:MOD)) "
         ".:MOD)"},
        {"prepositional phrases in a list without a verb", "By bus, by train or by car.",
         "(SNT (PP:PRED (PP:PRED By:PRED (NP:MOD bus:PRED)) ,:CONJUNCT (PP:COMPL (PP:PRED by:PRED (NP:MOD "
         "train:PRED)) or:CONJUNCT (PP:COMPL by:PRED (NP:MOD car:PRED)))) .:MOD)"},
        {"a prepositional phrase in quotation marks", "He said that the work would be finished \"in a few weeks\".",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED said:PRED (SNT:OBJ that:COMPL (NP:SUBJ the:DETERM work:PRED) (VP:PRED "
         "would:MOD (VP:PRED be:MOD (VP:PRED finished:PRED))))) (PP:MOD \":MOD in:PRED (NP:MOD a:DETERM "
         "few:DETERM weeks:PRED) \":MOD) .:MOD)"},
        {"a clause after and behind the prepositional phrase of a verb", "The cat sat on the mat and the dog slept.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM cat:PRED) (VP:PRED sat:PRED (PP:MOD on:PRED (NP:MOD the:DETERM "
         "mat:PRED)))) and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM dog:PRED) (VP:PRED slept:PRED) .:MOD))"},
        {"a participle after an article before a word that may be a noun", "The method defines properties on a given object.",
         "(SNT (NP:SUBJ The:DETERM method:PRED) (VP:PRED defines:PRED (NP:OBJ properties:PRED) (PP:MOD on:PRED "
         "(NP:MOD a:DETERM given:MOD object:PRED))) .:MOD)"},
        {"since between an auxiliary and its verb phrase", "The shop has since closed.",
         "(SNT (NP:SUBJ The:DETERM shop:PRED) (VP:PRED has:MOD (VP:PRED since:MOD closed:PRED)) .:MOD)"},
        {"thanks to before a noun phrase at the start", "Thanks to the new road, the journey is shorter.",
         "(SNT (PP:MOD Thanks:MOD to:PRED (NP:MOD the:DETERM new:MOD road:PRED)) ,:MOD (NP:SUBJ the:DETERM "
         "journey:PRED) (VP:PRED is:PRED (ADJP:COMPL shorter:PRED)) .:MOD)"},
        {"an adjective before a clause that opens with a modal", "I am afraid I cannot help you.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED am:PRED (ADJP:COMPL afraid:PRED) (SNT:PRED-COMP (NP:SUBJ I:PRED) "
         "(VP:PRED cannot:MOD (VP:PRED help:PRED (NP:OBJ you:PRED))))) .:MOD)"},
        {"a quantity with its of phrase before the copula and an adverb, then a comma", "Most of the guests were asleep, and two of them were taken to hospital.",
         "(SNT (SNT:PRED (ADJP:SUBJ Most:PRED (PP:MOD of:PRED (NP:MOD the:DETERM guests:PRED))) (VP:PRED "
         "were:PRED asleep:COMPL)) ,:MOD and:CONJUNCT (SNT:COMPL (NP:SUBJ two:PRED (PP:MOD of:PRED (NP:MOD "
         "them:PRED))) (VP:PRED were:MOD (VP:PRED taken:PRED (PP:MOD to:PRED (NP:MOD hospital:PRED)))) .:MOD))"},
        {"from before a phrase of place", "The festival attracts visitors from around the world.",
         "(SNT (NP:SUBJ The:DETERM festival:PRED) (VP:PRED attracts:PRED (NP:OBJ visitors:PRED) (PP:MOD "
         "from:PRED (PP:MOD around:PRED (NP:MOD the:DETERM world:PRED)))) .:MOD)"},
        {"the passive with an infinitive in a relative clause between commas", "The new school, which is expected to open in May, will have ten classrooms.",
         "(SNT (NP:SUBJ The:DETERM new:MOD school:PRED ,:MOD (SNT:MOD (NP:COMPL which:PRED) (SNT:PRED "
         "(VP:PRED is:MOD (VP:PRED expected:PRED (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED open:PRED (PP:MOD "
         "in:PRED (NP:MOD May:PRED))))))))) ,:MOD) (VP:PRED will:MOD (VP:PRED have:PRED (NP:OBJ ten:MOD "
         "classrooms:PRED))) .:MOD)"},
        {"an -ed phrase with not after the subject before its verb", "The rooms not used in winter are closed.",
         "(SNT (NP:SUBJ The:DETERM rooms:PRED (VP:MOD not:MOD used:PRED (PP:MOD in:PRED (NP:MOD "
         "winter:PRED)))) (VP:PRED are:MOD (VP:PRED closed:PRED)) .:MOD)"},
        {"an -ed phrase with an adverb after the subject before its verb", "The tools actually needed were cheap.",
         "(SNT (NP:SUBJ The:DETERM tools:PRED (VP:MOD actually:MOD needed:PRED)) (VP:PRED were:PRED "
         "(ADJP:COMPL cheap:PRED)) .:MOD)"},
        {"an -ing phrase after the subject before a modal", "Any letter falling outside that range must be removed.",
         "(SNT (NP:SUBJ Any:DETERM letter:PRED (SNT:MOD (VP:PRED falling:PRED (PP:MOD outside:PRED (NP:MOD "
         "that:DETERM range:PRED))))) (VP:PRED must:MOD (VP:PRED be:MOD (VP:PRED removed:PRED))) .:MOD)"},
        {"an apposition after an adverb between commas", "The animals, mostly birds and bats, live in the caves.",
         "(SNT (NP:SUBJ The:DETERM animals:PRED ,:MOD mostly:MOD (NP:MOD (NP:PRED birds:PRED) and:CONJUNCT "
         "(NP:COMPL bats:PRED)) ,:MOD) (VP:PRED live:PRED (PP:MOD in:PRED (NP:MOD the:DETERM caves:PRED))) "
         ".:MOD)"},
        {"No before the noun of a subject is its determiner", "No files were found in the folder.",
         "(SNT (NP:SUBJ No:DETERM files:PRED) (VP:PRED were:MOD (VP:PRED found:PRED (PP:MOD in:PRED (NP:MOD "
         "the:DETERM folder:PRED)))) .:MOD)"},
        {"a plural-noun reading between a noun and an article is the verb", "This method returns the name.",
         "(SNT (NP:SUBJ This:DETERM method:PRED) (VP:PRED returns:PRED (NP:OBJ the:DETERM name:PRED)) .:MOD)"},
        {"the object of a clause that opens the sentence ends at the comma", "When the team visited the city, the mayor met them.",
         "(SNT (SNT:MOD When:MOD (NP:SUBJ the:DETERM team:PRED) (VP:PRED visited:PRED (NP:OBJ the:DETERM "
         "city:PRED))) ,:MOD (NP:SUBJ the:DETERM mayor:PRED) (VP:PRED met:PRED (NP:OBJ them:PRED)) .:MOD)"},
        {"the object of an opening participle ends at the comma", "When reading the file, the program checks every line.",
         "(SNT (SNT:MOD When:MOD (VP:PRED reading:PRED (NP:OBJ the:DETERM file:PRED))) ,:MOD (NP:SUBJ "
         "the:DETERM program:PRED) (VP:PRED checks:PRED (NP:OBJ every:DETERM line:PRED)) .:MOD)"},
        {"this alone as the subject before its verb and an article", "This fixes the bug.",
         "(SNT (NP:SUBJ This:PRED) (VP:PRED fixes:PRED (NP:OBJ the:DETERM bug:PRED)) .:MOD)"},
        {"a verb reading between a noun and an auxiliary is a noun", "All properties on the settings object are ignored.",
         "(SNT (NP:SUBJ All:DETERM properties:PRED (PP:MOD on:PRED (NP:MOD the:DETERM settings:MOD "
         "object:PRED))) (VP:PRED are:MOD (VP:PRED ignored:PRED)) .:MOD)"},
        {"a subordinate clause that took the full stop modifies the clause before", "The tool stopped when reading the disk.",
         "(SNT (NP:SUBJ The:DETERM tool:PRED) (VP:PRED stopped:PRED (SNT:MOD when:MOD (VP:PRED reading:PRED "
         "(NP:OBJ the:DETERM disk:PRED)))) .:MOD)"},
        {"a noun reading after a modal and not is the verb; the clause of when that took the full stop joins", "The program will not print errors when trying to read a file.",
         "(SNT (NP:SUBJ The:DETERM program:PRED) (VP:PRED will:MOD not:MOD (VP:PRED print:PRED (NP:OBJ "
         "errors:PRED))) (SNT:MOD when:MOD (VP:PRED trying:PRED (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED "
         "read:PRED (NP:OBJ a:DETERM file:PRED))))) .:MOD))"},
        {"a list of adjectives after the copula with a comma before and", "The new design is modern, simple, and cheap.",
         "(SNT (NP:SUBJ The:DETERM new:MOD design:PRED) (VP:PRED is:PRED (ADJP:COMPL (ADJP:PRED modern:PRED) "
         ",:CONJUNCT (ADJP:COMPL (ADJP:PRED simple:PRED) ,:MOD and:CONJUNCT (ADJP:COMPL cheap:PRED)))) .:MOD)"},
        {"two measures before adjectives joined by and", "The bridge is 2 km long and 30 m wide.",
         "(SNT (NP:SUBJ The:DETERM bridge:PRED) (VP:PRED is:PRED (ADJP:COMPL (ADJP:PRED (NP:MOD 2:DETERM "
         "km:PRED) long:PRED) and:CONJUNCT (ADJP:COMPL (NP:MOD 30:DETERM m:PRED) wide:PRED))) .:MOD)"},
        {"an adverb after a comma at the end of the clause", "This may still cause problems, though.",
         "(SNT (NP:SUBJ This:PRED) (VP:PRED may:MOD (VP:PRED still:MOD cause:PRED (NP:OBJ problems:PRED))) "
         ",:MOD though:MOD .:MOD)"},
        {"a demonstrative before an adverb and its verb", "These usually happen when a driver ignores the signs.",
         "(SNT (NP:SUBJ These:PRED) (VP:PRED usually:MOD happen:PRED (SNT:MOD when:MOD (NP:SUBJ a:DETERM "
         "driver:PRED) (VP:PRED ignores:PRED (NP:OBJ the:DETERM signs:PRED)))) .:MOD)"},
        {"as before a participle at the end of the clause", "The values are reported as given in the request.",
         "(SNT (NP:SUBJ The:DETERM values:PRED) (VP:PRED are:MOD (VP:PRED reported:PRED (SNT:MOD as:MOD "
         "(VP:PRED given:PRED (PP:MOD in:PRED (NP:MOD the:DETERM request:PRED)))))) .:MOD)"},
        {"a to phrase that says what for before a request", "To save time, take a taxi.",
         "(SNT (SNT:MOD (VP:PRED To:MOD (VP:PRED save:PRED (NP:OBJ time:PRED)))) ,:MOD (VP:PRED take:PRED "
         "(NP:OBJ a:DETERM taxi:PRED)) .:MOD)"},
        {"a to phrase that says what for before the clause", "To save time, we took a taxi.",
         "(SNT (SNT:MOD (VP:PRED To:MOD (VP:PRED save:PRED (NP:OBJ time:PRED)))) ,:MOD (NP:SUBJ we:PRED) "
         "(VP:PRED took:PRED (NP:OBJ a:DETERM taxi:PRED)) .:MOD)"},
        {"a condition before clauses joined by but", "If the test fails, the program stops, but the data is kept.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ the:DETERM test:PRED) (VP:PRED fails:PRED)) ,:MOD (SNT:PRED (NP:SUBJ "
         "the:DETERM program:PRED) (VP:PRED stops:PRED)) ,:MOD but:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM "
         "data:PRED) (VP:PRED is:MOD (VP:PRED kept:PRED))) .:MOD)"},
        {"a participle after a preposition before its noun", "The tool changed the format of compiled files.",
         "(SNT (NP:SUBJ The:DETERM tool:PRED) (VP:PRED changed:PRED (NP:OBJ the:DETERM format:PRED (PP:MOD "
         "of:PRED (NP:MOD (ADJP:MOD compiled:PRED) files:PRED)))) .:MOD)"},
        {"the passive with an infinitive in a relative clause before the full stop", "This is a list of features that are planned to be removed.",
         "(SNT (NP:SUBJ This:PRED) (VP:PRED is:PRED (NP:OBJ a:DETERM list:PRED (PP:MOD of:PRED (NP:MOD "
         "features:PRED (SNT:MOD that:COMPL (SNT:PRED (VP:PRED are:MOD (VP:PRED planned:PRED (SNT:PRED-COMP "
         "(VP:PRED to:MOD (VP:PRED be:MOD (VP:PRED removed:PRED)))))))))))) .:MOD)"},
        {"a noun after a noun that the clause needs as its verb is read as the verb", "This Api returns the string.",
         "(SNT (NP:SUBJ This:DETERM Api:PRED) (VP:PRED returns:PRED (NP:OBJ the:DETERM string:PRED)) .:MOD)"},
        {"an adverb before a participle after the noun belongs to the participle", "Memory is kept for the pixels currently allocated for the client.",
         "(SNT (NP:SUBJ Memory:PRED) (VP:PRED is:MOD (VP:PRED kept:PRED (PP:MOD for:PRED (NP:MOD the:DETERM "
         "pixels:PRED)) (SNT:PRED-COMP (VP:PRED currently:MOD allocated:PRED (PP:MOD for:PRED (NP:MOD "
         "the:DETERM client:PRED)))))) .:MOD)"},
        {"two clauses of one opener joined by or before the main clause", "If the file is missing or if it is empty, the program stops.",
         "(SNT (SNT:MOD If:MOD (SNT:PRED (NP:SUBJ the:DETERM file:PRED) (VP:PRED is:MOD (VP:PRED "
         "missing:PRED))) or:CONJUNCT (SNT:COMPL if:MOD (NP:SUBJ it:PRED) (VP:PRED is:PRED (ADJP:COMPL "
         "empty:PRED)))) ,:MOD (NP:SUBJ the:DETERM program:PRED) (VP:PRED stops:PRED) .:MOD)"},
        {"an adverb and a noun phrase in parentheses after the clause", "The disk was full (often a sign of trouble).",
         "(SNT (NP:SUBJ The:DETERM disk:PRED) (VP:PRED was:PRED (ADJP:COMPL full:PRED)) (:MOD often:MOD "
         "(NP:MOD a:DETERM sign:PRED (PP:MOD of:PRED (NP:MOD trouble:PRED))) ):MOD .:MOD)"},
        {"a noun reading after please is the verb of the imperative", "Please water the plants.",
         "(SNT Please:MOD (VP:PRED water:PRED (NP:OBJ the:DETERM plants:PRED)) .:MOD)"},
        {"a noun reading after do not is the verb", "Do not judge people by their clothes.",
         "(SNT (VP:PRED Do:MOD (VP:PRED not:MOD judge:PRED (NP:OBJ people:PRED) (PP:MOD by:PRED (NP:MOD "
         "their:DETERM clothes:PRED)))) .:MOD)"},
        {"a conjunction and a participle between commas after the subject", "The plan, when finished, will be shown to the public.",
         "(SNT (NP:SUBJ The:DETERM plan:PRED ,:MOD (SNT:MOD when:MOD (VP:PRED finished:PRED)) ,:MOD) (VP:PRED will:MOD "
         "(VP:PRED be:MOD (VP:PRED shown:PRED (PP:MOD to:PRED (NP:MOD the:DETERM public:PRED))))) .:MOD)"},
        {"a fronted phrase and a comma before two clauses joined by and", "Because of the storm, all flights were cancelled and the airport was closed.",
         "(SNT (PP:MOD (PREP:PRED because of) (NP:MOD the:DETERM storm:PRED)) ,:MOD (SNT:PRED (NP:SUBJ all:DETERM "
         "flights:PRED) (VP:PRED were:MOD (VP:PRED cancelled:PRED))) and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM "
         "airport:PRED) (VP:PRED was:MOD (VP:PRED closed:PRED)) .:MOD))"},
        {"many alone before an auxiliary is the subject", "Many were lost in the fire.",
         "(SNT (NP:SUBJ Many:PRED) (VP:PRED were:MOD (VP:PRED lost:PRED (PP:MOD in:PRED (NP:MOD the:DETERM "
         "fire:PRED)))) .:MOD)"},
        {"most alone as the subject of a clause after but", "The boats were old, but most were still used.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM boats:PRED) (VP:PRED were:PRED (ADJP:COMPL old:PRED))) ,:MOD "
         "but:CONJUNCT (SNT:COMPL (NP:SUBJ most:PRED) (VP:PRED were:MOD (VP:PRED still:MOD used:PRED))) .:MOD)"},
        {"two that clauses joined by and are one object of the verb", "The court ruled that the election was fair and that the results would stand.",
         "(SNT (NP:SUBJ The:DETERM court:PRED) (VP:PRED ruled:PRED (SNT:PRED-COMP that:COMPL (SNT:PRED (NP:SUBJ "
         "the:DETERM election:PRED) (VP:PRED was:PRED (ADJP:COMPL fair:PRED))) and:CONJUNCT (SNT:COMPL that:COMPL "
         "(NP:SUBJ the:DETERM results:PRED) (VP:PRED would:MOD (VP:PRED stand:PRED))))) .:MOD)"},
        {"an adverb between the commas of a participle phrase and the verb", "The company, founded in 1920, now employs 300 people.",
         "(SNT (NP:SUBJ The:DETERM company:PRED ,:MOD (VP:MOD founded:PRED (PP:MOD in:PRED (NP:MOD 1920:PRED))) ,:MOD) "
         "(VP:PRED now:MOD employs:PRED (NP:OBJ 300:DETERM people:PRED)) .:MOD)"},
        {"an adjective reading after the subject's noun is its past tense", "The children played in the garden while their parents prepared dinner.",
         "(SNT (NP:SUBJ The:DETERM children:PRED) (VP:PRED played:PRED (PP:MOD in:PRED (NP:MOD the:DETERM garden:PRED)) "
         "(SNT:PRED-COMP while:MOD (NP:SUBJ their:DETERM parents:PRED) (VP:PRED prepared:PRED (NP:OBJ dinner:PRED)))) .:MOD)"},
        {"a verb reading after an article that breaks the clause is read as the noun", "If the values are kept in a set, their order is lost.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ the:DETERM values:PRED) (VP:PRED are:MOD (VP:PRED kept:PRED (PP:MOD in:PRED (NP:MOD "
         "a:DETERM set:PRED))))) ,:MOD (NP:SUBJ their:DETERM order:PRED) (VP:PRED is:MOD (VP:PRED lost:PRED)) .:MOD)"},
        {"a quantity of which after a comma opens a relative clause", "The library has ten thousand books, some of which are very old.",
         "(SNT (NP:SUBJ The:DETERM library:PRED) (VP:PRED has:PRED (NP:OBJ ten thousand:DETERM books:PRED ,:MOD "
         "(SNT:MOD (NP:COMPL (NP:MOD some:PRED) of:MOD which:PRED) (SNT:PRED (VP:PRED are:PRED (ADJP:COMPL very:MOD "
         "old:PRED)))))) .:MOD)"},
        {"any more at the end is one adverb", "Nothing can live in the lake any more.",
         "(SNT (NP:SUBJ Nothing:PRED) (VP:PRED can:MOD (VP:PRED live:PRED (PP:MOD in:PRED (NP:MOD the:DETERM lake:PRED)) "
         "(ADV0:MOD any:MOD more:PRED))) .:MOD)"},
        {"an auxiliary reading that breaks the clause is read as the main verb", "When possible, avoid roads that have sharp bends.",
         "(SNT (AP:MOD When:MOD (ADJP:PRED possible:PRED)) ,:MOD (VP:PRED avoid:PRED (NP:OBJ roads:PRED (SNT:MOD that:COMPL "
         "(SNT:PRED (VP:PRED have:PRED (NP:OBJ sharp:MOD bends:PRED)))))) .:MOD)"},
        {"a preposition reading that breaks the clause is read as the verb's particle", "The captain put his coat on and walked off.",
         "(SNT (NP:SUBJ The:DETERM captain:PRED) (VP:PRED (VP:PRED put:PRED (NP:OBJ his:DETERM coat:PRED) on:MOD) and:CONJUNCT "
         "(VP:COMPL walked:PRED off:MOD)) .:MOD)"},
        {"a noun phrase after a comma and and at the end goes on the clause's list", "The children had hats on their heads, and scarves around their necks.",
         "(SNT (NP:SUBJ The:DETERM children:PRED) (VP:PRED had:PRED (NP:OBJ hats:PRED) (PP:MOD on:PRED (NP:MOD their:DETERM "
         "heads:PRED))) ,:MOD and:MOD (NP:MOD scarves:PRED (PP:MOD around:PRED (NP:MOD their:DETERM necks:PRED))) .:MOD)"},
        {"please before a request after a condition", "If you need help, please call the office.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ you:PRED) (VP:PRED need:PRED (NP:OBJ help:PRED))) ,:MOD please:MOD "
         "(VP:PRED call:PRED (NP:OBJ the:DETERM office:PRED)) .:MOD)"},
        {"so as before a to phrase of purpose belongs to it", "We left early so as to catch the train.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED left:PRED early:MOD (SNT:PRED-COMP (VP:PRED (AP:MOD so:MOD as:PRED) to:MOD (VP:PRED "
         "catch:PRED (NP:OBJ the:DETERM train:PRED))))) .:MOD)"},
        {"reported speech with the verb before the speaker and an apposition after it", "\"The road is closed,\" said the mayor, Tom Hill.",
         "(SNT \":MOD (SNT:OBJ (NP:SUBJ The:DETERM road:PRED) (VP:PRED is:MOD (VP:PRED closed:PRED))) ,:MOD \":MOD (VP:PRED "
         "said:PRED) (NP:SUBJ the:DETERM mayor:PRED) ,:MOD (NP:MOD Tom:MOD Hill:PRED) .:MOD)"},
        {"a fronted prepositional group and a comma before two clauses joined by and", "Due to the strike, many trains were cancelled and schools remained closed.",
         "(SNT (PP:MOD (PREP:PRED due to) (NP:MOD the:DETERM strike:PRED)) ,:MOD (SNT:PRED (NP:SUBJ many:DETERM "
         "trains:PRED) (VP:PRED were:MOD (VP:PRED cancelled:PRED))) and:CONJUNCT (SNT:COMPL (NP:SUBJ schools:PRED) (VP:PRED "
         "remained:PRED (SNT:PRED-COMP (VP:PRED closed:PRED))) .:MOD))"},
        {"before at the end of a clause before a comma is an adverb", "We had seen it before, and we knew it.",
         "(SNT (SNT:PRED (NP:SUBJ We:PRED) (VP:PRED had:MOD (VP:PRED seen:PRED (NP:OBJ it:PRED) before:MOD))) ,:MOD "
         "and:CONJUNCT (SNT:COMPL (NP:SUBJ we:PRED) (VP:PRED knew:PRED (NP:OBJ it:PRED))) .:MOD)"},
        {"a noun reading that leaves the sentence without a verb is read as the verb", "Returns a list of the names of the files.",
         "(SNT (VP:PRED Returns:PRED (NP:OBJ a:DETERM list:PRED (PP:MOD of:PRED (NP:MOD the:DETERM names:PRED (PP:MOD of:PRED "
         "(NP:MOD the:DETERM files:PRED)))))) .:MOD)"},
        {"either before two clauses joined by or", "Either the minister resigns or the government will lose the vote.",
         "(SNT Either:MOD (SNT:PRED (NP:SUBJ the:DETERM minister:PRED) (VP:PRED resigns:PRED)) or:CONJUNCT (SNT:COMPL (NP:SUBJ "
         "the:DETERM government:PRED) (VP:PRED will:MOD (VP:PRED lose:PRED (NP:OBJ the:DETERM vote:PRED))) .:MOD))"},
        {"two adjectives joined by a hyphen before a noun are one", "It is the second-largest city in the country.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED is:PRED (NP:OBJ the:DETERM (ADJP:MOD second:MOD -:MOD largest:PRED) city:PRED) (PP:MOD "
         "in:PRED (NP:MOD the:DETERM country:PRED))) .:MOD)"},
        {"about before a noun phrase with an article after a preposition", "She lived in the town for about a year.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED lived:PRED (PP:MOD in:PRED (NP:MOD the:DETERM town:PRED)) (PP:MOD "
         "for:PRED (NP:MOD about:MOD a:DETERM year:PRED))) .:MOD)"},
        {"until before a prepositional phrase of time", "The museum stays open until after the last concert has ended.",
         "(SNT (NP:SUBJ The:DETERM museum:PRED) (VP:PRED stays:PRED (ADJP:COMPL open:PRED) (PP:MOD until:PRED "
         "(PP:MOD after:PRED (SNT:MOD (NP:SUBJ the:DETERM last:MOD concert:PRED) (VP:PRED has:MOD (VP:PRED "
         "ended:PRED)))))) .:MOD)"},
        {"a preposition and its phrase in parentheses after the clause", "The castle is open every day (except on Mondays).",
         "(SNT (NP:SUBJ The:DETERM castle:PRED) (VP:PRED is:PRED (ADJP:COMPL open:PRED) (NP:OBJ every:DETERM "
         "day:PRED)) (:MOD except:MOD (PP:MOD on:PRED (NP:MOD Mondays:PRED)) ):MOD .:MOD)"},
        {"but and not before a prepositional phrase after a comma", "The train stops here on weekdays, but not on Sundays.",
         "(SNT (NP:SUBJ The:DETERM train:PRED) (VP:PRED stops:PRED here:MOD (PP:MOD on:PRED (NP:MOD "
         "weekdays:PRED))) ,:MOD but:MOD not:MOD (PP:MOD on:PRED (NP:MOD Sundays:PRED)) .:MOD)"},
        {"two if clauses joined by or after the main clause", "An error is shown if the file is missing, or if it cannot be read.",
         "(SNT (NP:SUBJ An:DETERM error:PRED) (VP:PRED is:MOD (VP:PRED shown:PRED)) (SNT:MOD (SNT:PRED if:MOD "
         "(NP:SUBJ the:DETERM file:PRED) (VP:PRED is:MOD (VP:PRED missing:PRED))) ,:MOD or:CONJUNCT (SNT:COMPL "
         "if:MOD (NP:SUBJ it:PRED) (VP:PRED cannot:MOD (VP:PRED be:MOD (VP:PRED read:PRED)))) .:MOD))"},
        {"or before a prepositional phrase after a comma", "They can pay in cash, or by card.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED can:MOD (VP:PRED pay:PRED (PP:MOD in:PRED (NP:MOD cash:PRED)))) ,:MOD "
         "or:MOD (PP:MOD by:PRED (NP:MOD card:PRED)) .:MOD)"},
        {"a preposition before an adverb of place", "Most of the visitors come from abroad.",
         "(SNT (ADJP:SUBJ Most:PRED (PP:MOD of:PRED (NP:MOD the:DETERM visitors:PRED))) (VP:PRED come:PRED (PP:MOD "
         "from:PRED abroad:MOD)) .:MOD)"},
        {"even before the opener of a clause at the start", "Even though the team lost, the fans were happy.",
         "(SNT (SNT:MOD Even:MOD though:MOD (NP:SUBJ the:DETERM team:PRED) (VP:PRED lost:PRED)) ,:MOD (NP:SUBJ "
         "the:DETERM fans:PRED) (VP:PRED were:PRED (ADJP:COMPL happy:PRED)) .:MOD)"},
        {"a noun phrase alone after but and a comma", "The hotel has a pool, but no restaurant.",
         "(SNT (NP:SUBJ The:DETERM hotel:PRED) (VP:PRED has:PRED (NP:OBJ a:DETERM pool:PRED)) ,:MOD but:MOD "
         "(NP:MOD no:DETERM restaurant:PRED) .:MOD)"},
        {"an adverb and a prepositional phrase after but and a comma", "The plan was approved, but only after a long debate.",
         "(SNT (NP:SUBJ The:DETERM plan:PRED) (VP:PRED was:MOD (VP:PRED approved:PRED)) ,:MOD but:MOD only:MOD "
         "(PP:MOD after:PRED (NP:MOD a:DETERM long:MOD debate:PRED)) .:MOD)"},
        {"if and a determiner in parentheses after the clause", "The price includes breakfast (if any).",
         "(SNT (NP:SUBJ The:DETERM price:PRED) (VP:PRED includes:PRED (NP:OBJ breakfast:PRED)) (:MOD if:MOD "
         "(NP:MOD any:PRED) ):MOD .:MOD)"},
        {"two if clauses joined by or without a comma after the main clause", "The alarm rings if the door is opened or if the window is broken.",
         "(SNT (NP:SUBJ The:DETERM alarm:PRED) (VP:PRED rings:PRED) (SNT:MOD if:MOD (SNT:PRED (NP:SUBJ the:DETERM "
         "door:PRED) (VP:PRED is:MOD (VP:PRED opened:PRED))) or:CONJUNCT (SNT:COMPL if:MOD (NP:SUBJ the:DETERM "
         "window:PRED) (VP:PRED is:MOD (VP:PRED broken:PRED))) .:MOD))"},
        {"except before a that clause", "The two houses are the same except that one has a garden.",
         "(SNT (NP:SUBJ The:DETERM two:MOD houses:PRED) (VP:PRED are:PRED (NP:OBJ the:DETERM (ADJP:PRED "
         "same:PRED)) (SNT:PRED-COMP except:MOD that:COMPL (NP:SUBJ one:PRED) (VP:PRED has:PRED (NP:OBJ a:DETERM "
         "garden:PRED)))) .:MOD)"},
        {"except before a when clause", "The shop is open every day except when it snows.",
         "(SNT (NP:SUBJ The:DETERM shop:PRED) (VP:PRED is:PRED (ADJP:COMPL open:PRED) (NP:OBJ every:DETERM "
         "day:PRED) (SNT:PRED-COMP except:MOD when:MOD (NP:SUBJ it:PRED) (VP:PRED snows:PRED))) .:MOD)"},
        {"except before a phrase without a comma", "The files are identical except for the date.",
         "(SNT (NP:SUBJ The:DETERM files:PRED) (VP:PRED are:PRED (ADJP:COMPL identical:PRED) except:MOD (PP:MOD "
         "for:PRED (NP:MOD the:DETERM date:PRED))) .:MOD)"},
        {"but as except after nothing as the object", "We ate nothing but bread.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED ate:PRED (NP:OBJ nothing:PRED) but:MOD (NP:MOD bread:PRED)) .:MOD)"},
        {"but as except after everyone, before a pronoun", "My sister trusts everyone but me.",
         "(SNT (NP:SUBJ My:DETERM sister:PRED) (VP:PRED trusts:PRED (NP:OBJ everyone:PRED) but:MOD (NP:MOD "
         "me:PRED)) .:MOD)"},
        {"but joining clauses after nothing and a comma", "I have nothing, but he has a lot.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED have:PRED (NP:OBJ nothing:PRED))) ,:MOD but:CONJUNCT (SNT:COMPL "
         "(NP:SUBJ he:PRED) (VP:PRED has:PRED (NP:OBJ a:DETERM lot:PRED))) .:MOD)"},
        {"an ordinal joined by a hyphen to a noun before a noun", "The 19th-century church was damaged.",
         "(SNT (NP:SUBJ The:DETERM 19th-century:MOD church:PRED) (VP:PRED "
         "was:MOD (VP:PRED damaged:PRED)) .:MOD)"},
        {"an opener before two clauses joined by and before the main clause", "When the rain stopped and the sun came out, the children went outside.",
         "(SNT (SNT:MOD When:MOD (SNT:PRED (NP:SUBJ the:DETERM rain:PRED) (VP:PRED stopped:PRED)) and:CONJUNCT "
         "(SNT:COMPL (NP:SUBJ the:DETERM sun:PRED) (VP:PRED came:PRED out:MOD))) ,:MOD (NP:SUBJ the:DETERM "
         "children:PRED) (VP:PRED went:PRED outside:MOD) .:MOD)"},
        {"a unit of time with a after the verb says how often", "The children play football three times a week.",
         "(SNT (NP:SUBJ The:DETERM children:PRED) (VP:PRED play:PRED (NP:OBJ football:PRED) (NP:OBJ three:DETERM "
         "times:PRED) (NP:MOD a:DETERM week:PRED)) .:MOD)"},
        {"a yes/no question with the copula, an adjective and a to phrase", "Is the water safe to drink?",
         "(SNT Is:PRED (NP:SUBJ the:DETERM water:PRED) (ADJP:COMPL safe:PRED) (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED drink:PRED))) ?:MOD)"},
        {"a yes/no question with an adverb before the complement", "Is he really a doctor?",
         "(SNT Is:PRED (NP:SUBJ he:PRED) really:MOD (NP:COMPL a:DETERM doctor:PRED) ?:MOD)"},
        {"a quoted request before the words that say who spoke", "\"Stay at home,\" the police told residents.",
         "(SNT \":MOD (SNT:OBJ (VP:PRED Stay:PRED (PP:MOD at:PRED (NP:MOD home:PRED)))) ,:MOD \":MOD (NP:SUBJ "
         "the:DETERM police:PRED) (VP:PRED told:PRED (NP:OBJ residents:PRED)) .:MOD)"},
        {"not only and but also between two noun phrases", "Not only the roads but also the railways were closed.",
         "(SNT (NP:SUBJ Not:MOD only:MOD (NP:PRED the:DETERM roads:PRED) but:CONJUNCT also:MOD (NP:COMPL "
         "the:DETERM railways:PRED)) (VP:PRED were:MOD (VP:PRED closed:PRED)) .:MOD)"},
        {"but before an adjective phrase without a comma", "The town is quiet in winter but busy in summer.",
         "(SNT (NP:SUBJ The:DETERM town:PRED) (VP:PRED is:PRED (ADJP:COMPL quiet:PRED) (PP:MOD in:PRED (NP:MOD "
         "winter:PRED))) but:MOD (ADJP:MOD busy:PRED (PP:MOD in:PRED (NP:MOD summer:PRED))) .:MOD)"},
        {"but after nobody means except", "Nobody but the doctor knew the truth.",
         "(SNT (NP:SUBJ Nobody:PRED but:MOD (NP:MOD the:DETERM doctor:PRED)) (VP:PRED knew:PRED (NP:OBJ the:DETERM "
         "truth:PRED)) .:MOD)"},
        {"an adjective with its that clause between commas after the subject", "The residents, angry that they had not been consulted, gathered outside the town hall.",
         "(SNT (NP:SUBJ The:DETERM residents:PRED ,:MOD (ADJP:MOD angry:PRED (SNT:MOD that:COMPL (NP:SUBJ "
         "they:PRED) (VP:PRED had:MOD not:MOD (VP:PRED been:MOD (VP:PRED consulted:PRED))))) ,:MOD) (VP:PRED "
         "gathered:PRED (PP:MOD outside:PRED (NP:MOD the:DETERM town:MOD hall:PRED))) .:MOD)"},
        {"as many before a noun phrase and as before", "The museum attracts twice as many visitors as before.",
         "(SNT (NP:SUBJ The:DETERM museum:PRED) (VP:PRED attracts:PRED twice:MOD (NP:OBJ as:MOD many:DETERM "
         "visitors:PRED) (PP:MOD as:PRED before:MOD)) .:MOD)"},
        {"than before a clause", "The ice is melting faster than the models had predicted.",
         "(SNT (NP:SUBJ The:DETERM ice:PRED) (VP:PRED is:MOD (VP:PRED melting:PRED faster:MOD (PP:MOD than:PRED "
         "(SNT:MOD (NP:SUBJ the:DETERM models:PRED) (VP:PRED had:MOD (VP:PRED predicted:PRED)))))) .:MOD)"},
        {"an opener and a passive with its complement before the comma of the main clause", "Although it is often called a fish, the whale is a mammal.",
         "(SNT (SNT:MOD Although:MOD (NP:SUBJ it:PRED) (VP:PRED is:MOD (VP:PRED often:MOD called:PRED (NP:OBJ "
         "a:DETERM fish:PRED)))) ,:MOD (NP:SUBJ the:DETERM whale:PRED) (VP:PRED is:PRED (NP:OBJ a:DETERM "
         "mammal:PRED)) .:MOD)"},
        {"rather than before a prepositional phrase", "Many people prefer to travel by train rather than by plane.",
         "(SNT (NP:SUBJ Many:DETERM people:PRED) (VP:PRED prefer:PRED (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED "
         "travel:PRED (PP:MOD by:PRED (NP:MOD train:PRED)) (PP:MOD (PREP:PRED rather than) (PP:MOD by:PRED (NP:MOD "
         "plane:PRED))))))) .:MOD)"},
        {"once before an apposition between commas", "The town, once an important centre of the wool trade, is now a quiet place.",
         "(SNT (NP:SUBJ The:DETERM town:PRED ,:MOD once:MOD (NP:MOD an:DETERM important:MOD centre:PRED (PP:MOD "
         "of:PRED (NP:MOD the:DETERM wool:MOD trade:PRED))) ,:MOD) (VP:PRED is:PRED now:MOD (NP:OBJ a:DETERM "
         "quiet:MOD place:PRED)) .:MOD)"},
        {"a measure before away after a comma at the end", "On clear days, the mountains can be seen from the city, more than 100 kilometres away.",
         "(SNT (PP:MOD On:PRED (NP:MOD clear:MOD days:PRED)) ,:MOD (NP:SUBJ the:DETERM mountains:PRED) (VP:PRED "
         "can:MOD (VP:PRED be:MOD (VP:PRED seen:PRED (PP:MOD from:PRED (NP:MOD the:DETERM city:PRED))))) ,:MOD "
         "(NP:MOD more:MOD than:MOD 100:DETERM kilometres:PRED away:MOD) .:MOD)"},
        {"a request after a purpose clause before a relative clause", "To get to the island, take the ferry from the main harbour, which leaves every hour.",
         "(SNT (SNT:MOD (SNT:MOD (VP:PRED To:MOD (VP:PRED get:PRED (PP:MOD to:PRED (NP:MOD the:DETERM "
         "island:PRED))))) ,:MOD (VP:PRED take:PRED (NP:OBJ the:DETERM ferry:PRED) (PP:MOD from:PRED (NP:MOD "
         "the:DETERM main:MOD harbour:PRED)))) ,:MOD (NP:COMPL which:PRED) (SNT:PRED (VP:PRED leaves:PRED (NP:OBJ "
         "every:DETERM hour:PRED))) .:MOD)"},
        {"about before a noun phrase with an article at the start", "About a third of the country is covered by forest.",
         "(SNT (NP:SUBJ About:MOD a:DETERM (ADJP:PRED third:PRED) (PP:MOD of:PRED (NP:MOD the:DETERM "
         "country:PRED))) (VP:PRED is:MOD (VP:PRED covered:PRED (PP:MOD by:PRED (NP:MOD (ADJP:PRED "
         "forest:PRED))))) .:MOD)"},
        {"a fixed phrase and a comma before two coordinated clauses", "For example, the museum is closed on Mondays, and the library opens late.",
         "(SNT (SNT:PRED (NP:MOD for example) ,:MOD (NP:SUBJ the:DETERM museum:PRED) (VP:PRED is:MOD (VP:PRED "
         "closed:PRED (PP:MOD on:PRED (NP:MOD Mondays:PRED))))) ,:MOD and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM "
         "library:PRED) (VP:PRED opens:PRED late:MOD)) .:MOD)"},
        {"a reflexive pronoun after the subject stresses it", "In both cases the house itself was saved.",
         "(SNT (PP:MOD In:PRED (NP:MOD both:DETERM cases:PRED)) (NP:SUBJ the:DETERM house:PRED (NP:MOD "
         "itself:PRED)) (VP:PRED was:MOD (VP:PRED saved:PRED)) .:MOD)"},
        {"with a noun phrase and a fixed phrase of place between commas", "The plane, with 150 people on board, landed safely.",
         "(SNT (NP:SUBJ The:DETERM plane:PRED ,:MOD (PP:MOD with:PRED (NP:MOD 150:DETERM people:PRED) (NP:MOD on "
         "board)) ,:MOD) (VP:PRED landed:PRED safely:MOD) .:MOD)"},
        {"more than before a verb", "Between 1950 and 1990, the population of the city more than doubled.",
         "(SNT (PP:MOD Between:PRED (NP:MOD (NP:PRED 1950:PRED) and:CONJUNCT (NP:COMPL 1990:PRED))) ,:MOD (NP:SUBJ "
         "the:DETERM population:PRED (PP:MOD of:PRED (NP:MOD the:DETERM city:PRED))) (VP:PRED more:MOD than:MOD "
         "doubled:PRED) .:MOD)"},
        {"out of between two numbers", "By 2050, two out of every three people will live in cities.",
         "(SNT (PP:MOD By:PRED (NP:MOD 2050:PRED)) ,:MOD (NP:SUBJ two:PRED out:MOD (PP:MOD of:PRED (NP:MOD "
         "every:DETERM three:DETERM people:PRED))) (VP:PRED will:MOD (VP:PRED live:PRED (PP:MOD in:PRED (NP:MOD "
         "cities:PRED)))) .:MOD)"},
        {"a signed number after to", "The temperature fell to -30 degrees.",
         "(SNT (NP:SUBJ The:DETERM temperature:PRED) (VP:PRED fell:PRED (PP:MOD to:PRED (NP:MOD -30:DETERM "
         "degrees:PRED))) .:MOD)"},
        {"than before a prepositional phrase", "Turnout was lower than in the last election.",
         "(SNT (NP:SUBJ Turnout:PRED) (VP:PRED was:PRED (ADJP:COMPL lower:PRED) (PP:MOD than:PRED (PP:MOD in:PRED "
         "(NP:MOD the:DETERM last:MOD election:PRED)))) .:MOD)"},
        {"as and there before the copula open a clause", "He left early, as there was no bus.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED left:PRED early:MOD) ,:MOD (PP:MOD as:PRED (SNT:MOD (NP:SUBJ there:PRED) "
         "(VP:PRED was:PRED (NP:OBJ no:DETERM bus:PRED)))) .:MOD)"},
        {"a request after a clause of whatever and a comma", "Whatever you decide, call me.",
         "(SNT (SNT:MOD (NP:COMPL Whatever:PRED) (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED decide:PRED))) ,:MOD "
         "(VP:PRED call:PRED (NP:OBJ me:PRED)) .:MOD)"},
        {"a question with the copula and an adjective before a clause", "Are you sure you want to go?",
         "(SNT Are:PRED (NP:SUBJ you:PRED) (ADJP:COMPL sure:PRED) (SNT:MOD (NP:SUBJ you:PRED) (VP:PRED want:PRED "
         "(SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED go:PRED))))) ?:MOD)"},
        {"a clause without a relative word after the complement of a question", "Is he the man you saw?",
         "(SNT Is:PRED (NP:SUBJ he:PRED) (NP:COMPL the:DETERM man:PRED (SNT:MOD (NP:SUBJ you:PRED) (VP:PRED "
         "saw:PRED))) ?:MOD)"},
        {"there and a clause without a relative word in a question", "Is there anything I can do?",
         "(SNT Is:PRED (NP:SUBJ there:PRED) (NP:COMPL anything:PRED (SNT:MOD (NP:SUBJ I:PRED) (VP:PRED can:MOD "
         "(VP:PRED do:PRED)))) ?:MOD)"},
        {"a preposition before a clause of what", "They talked about what had happened.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED talked:PRED (PP:MOD about:PRED (SNT:MOD (NP:SUBJ what:PRED) (VP:PRED "
         "had:MOD (VP:PRED happened:PRED))))) .:MOD)"},
        {"an adverb alone before the full stop", "Never.",
         "(SNT Never:PRED .:MOD)"},
        {"a subject relative clause with its object before an adverb and the main verb",
         "The company that built the bridge also built the school.",
         "(SNT (NP:SUBJ The:DETERM company:PRED (SNT:MOD that:COMPL (SNT:PRED (VP:PRED built:PRED (NP:OBJ "
         "the:DETERM bridge:PRED))))) (VP:PRED also:MOD built:PRED (NP:OBJ the:DETERM school:PRED)) .:MOD)"},
        {"a subject relative clause ending in a phrase token before the copula",
         "The man who lives next door is a doctor.",
         "(SNT (NP:SUBJ The:DETERM man:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED lives:PRED (NP:OBJ "
         "next door))))) (VP:PRED is:PRED (NP:OBJ a:DETERM doctor:PRED)) .:MOD)"},
        {"a plural-noun reading after a subject relative clause ending in a phrase token is the main verb",
         "The man who lives next door works in a bank.",
         "(SNT (NP:SUBJ The:DETERM man:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED lives:PRED (NP:OBJ "
         "next door))))) (VP:PRED works:PRED (PP:MOD in:PRED (NP:MOD a:DETERM bank:PRED))) .:MOD)"},
        {"a to phrase after be says what the subject is", "The aim of the project is to protect the forest.",
         "(SNT (NP:SUBJ The:DETERM aim:PRED (PP:MOD of:PRED (NP:MOD the:DETERM project:PRED))) (VP:PRED is:PRED "
         "(SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED protect:PRED (NP:OBJ the:DETERM forest:PRED))))) .:MOD)"},
        {"a request, and and a clause with its subject", "Give a man a fish, and you feed him for a day.",
         "(SNT (SNT:PRED (VP:PRED Give:PRED (NP:OBJ a:DETERM man:PRED) (NP:OBJ a:DETERM fish:PRED))) ,:MOD "
         "and:CONJUNCT (SNT:COMPL (NP:SUBJ you:PRED) (VP:PRED feed:PRED (NP:OBJ him:PRED) (PP:MOD for:PRED "
         "(NP:MOD a:DETERM day:PRED))) .:MOD))"},
        {"a question word and a fronted auxiliary after a phrase and a comma",
         "In your opinion, why did the government change the law?",
         "(SNT (PP:MOD In:PRED (NP:MOD your:DETERM opinion:PRED)) ,:MOD why:COMPL (SNT:PRED did:COMPL (SNT:PRED "
         "(NP:SUBJ the:DETERM government:PRED) (VP:PRED :MOD (VP:PRED change:PRED (NP:OBJ the:DETERM law:PRED))))) "
         "?:MOD)"},
        {"an adverb phrase of two words before the clause without a comma",
         "At present these checks are available only on new systems.",
         "(SNT (AP:MOD at present) (NP:SUBJ these:DETERM checks:PRED) (VP:PRED are:PRED (ADJP:COMPL available:PRED) "
         "only:MOD (PP:MOD on:PRED (NP:MOD new:MOD systems:PRED))) .:MOD)"},
        {"a second adjective of the copula after a comma and and",
         "The coast is rocky in the north, and sandy in the south.",
         "(SNT (NP:SUBJ The:DETERM coast:PRED) (VP:PRED is:PRED (ADJP:COMPL rocky:PRED) (PP:MOD in:PRED (NP:MOD "
         "the:DETERM north:PRED))) ,:MOD and:MOD (ADJP:MOD sandy:PRED (PP:MOD in:PRED (NP:MOD the:DETERM "
         "south:PRED))) .:MOD)"},
        {"being and its complement before the comma open the clause",
         "Being a small country, Malta has few natural resources.",
         "(SNT (VP:MOD Being:PRED (NP:OBJ a:DETERM small:MOD country:PRED)) ,:MOD (NP:SUBJ Malta:PRED) (VP:PRED "
         "has:PRED (NP:OBJ few:DETERM natural:MOD resources:PRED)) .:MOD)"},
        {"an -ing phrase that opens the sentence takes its object up to the comma",
         "Seeing the police, the thief ran away.",
         "(SNT (VP:MOD Seeing:PRED (NP:OBJ the:DETERM police:PRED)) ,:MOD (NP:SUBJ the:DETERM thief:PRED) "
         "(VP:PRED ran:PRED away:MOD) .:MOD)"},
        {"a to phrase after the subject takes its object before the main verb",
         "The decision to close the mill surprised everyone.",
         "(SNT (NP:SUBJ The:DETERM decision:PRED (SNT:MOD (VP:PRED to:MOD (VP:PRED close:PRED (NP:OBJ "
         "the:DETERM mill:PRED))))) (VP:PRED surprised:PRED (NP:OBJ everyone:PRED)) .:MOD)"},
        {"a participle after the subject with its agent before the main verb", "The book written by her sold well.",
         "(SNT (NP:SUBJ The:DETERM book:PRED (VP:MOD written:PRED (PP:MOD by:PRED (NP:MOD her:PRED)))) "
         "(VP:PRED sold:PRED well:MOD) .:MOD)"},
        {"a clause without a relative word ending in a time word", "The man I met yesterday is a teacher.",
         "(SNT (NP:SUBJ The:DETERM man:PRED (SNT:MOD (NP:SUBJ I:PRED) (VP:PRED met:PRED (NP:MOD "
         "yesterday:PRED)))) (VP:PRED is:PRED (NP:OBJ a:DETERM teacher:PRED)) .:MOD)"},
        {"an adverb between a participle phrase of the subject and the main verb",
         "The house built in 1900 still stands.",
         "(SNT (NP:SUBJ The:DETERM house:PRED (VP:MOD built:PRED (PP:MOD in:PRED (NP:MOD 1900:PRED)))) "
         "(VP:PRED still:MOD stands:PRED) .:MOD)"},
        {"so as not to before the infinitive of purpose", "He left early so as not to miss the train.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED left:PRED early:MOD (SNT:PRED-COMP (VP:PRED (AP:MOD so:MOD as:PRED) "
         "not:MOD to:MOD (VP:PRED miss:PRED (NP:OBJ the:DETERM train:PRED))))) .:MOD)"},
        {"in order not to before the infinitive of purpose", "We left at six in order not to miss the bus.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED left:PRED (PP:MOD at:PRED (NP:MOD six:PRED)) (SNT:PRED-COMP (VP:PRED "
         "(AP:MOD in:MOD order:PRED) not:MOD to:MOD (VP:PRED miss:PRED (NP:OBJ the:DETERM bus:PRED))))) .:MOD)"},
        {"a list with a comma before and as the subject", "Apples, pears, and plums grow well in this valley.",
         "(SNT (NP:SUBJ (NP:PRED Apples:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED pears:PRED) ,:MOD and:CONJUNCT "
         "(NP:COMPL plums:PRED))) (VP:PRED grow:PRED well:MOD (PP:MOD in:PRED (NP:MOD this:DETERM "
         "valley:PRED))) .:MOD)"},
        {"so that after a comma before a clause of purpose", "He worked all night, so that the report was ready.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED worked:PRED (NP:OBJ all:DETERM night:PRED))) ,:MOD "
         "(CONJ:MOD so:PRED that:MOD) (SNT:COMPL (NP:SUBJ the:DETERM report:PRED) (VP:PRED was:PRED "
         "(ADJP:COMPL ready:PRED))) .:MOD)"},
        {"all between the auxiliary and the participle floats from the subject", "The houses were all destroyed.",
         "(SNT (NP:SUBJ The:DETERM houses:PRED) (VP:PRED were:MOD (VP:PRED (ADV0:MOD all:PRED) "
         "destroyed:PRED)) .:MOD)"},
        {"a word that narrows a prepositional phrase after a comma at the end",
         "The museum is closed on Mondays, except during the summer.",
         "(SNT (NP:SUBJ The:DETERM museum:PRED) (VP:PRED is:MOD (VP:PRED closed:PRED (PP:MOD on:PRED (NP:MOD "
         "Mondays:PRED)))) ,:MOD except:MOD (PP:MOD during:PRED (NP:MOD the:DETERM summer:PRED)) .:MOD)"},
        {"now before an apposition between commas", "The castle, now a museum, was home to the dukes.",
         "(SNT (NP:SUBJ The:DETERM castle:PRED ,:MOD now:MOD (NP:MOD a:DETERM museum:PRED) ,:MOD) (VP:PRED "
         "was:PRED (NP:OBJ home:PRED) (PP:MOD to:PRED (NP:MOD the:DETERM dukes:PRED))) .:MOD)"},
        {"once between the subject and the verb of a where clause is an adverb",
         "The harbour, where boats once unloaded their catch, is now full of restaurants.",
         "(SNT (NP:SUBJ The:DETERM harbour:PRED ,:MOD (SNT:MOD where:COMPL (SNT:PRED (NP:SUBJ boats:PRED) "
         "(VP:PRED once:MOD unloaded:PRED (NP:OBJ their:DETERM catch:PRED)))) ,:MOD) (VP:PRED is:PRED "
         "(ADJP:COMPL now:MOD full:PRED) (PP:MOD of:PRED (NP:MOD restaurants:PRED))) .:MOD)"},
        {"a to phrase in a relative clause takes its object before the main verb",
         "The men who tried to climb the wall were caught.",
         "(SNT (NP:SUBJ The:DETERM men:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED tried:PRED "
         "(SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED climb:PRED (NP:OBJ the:DETERM wall:PRED)))))))) (VP:PRED "
         "were:MOD (VP:PRED caught:PRED)) .:MOD)"},
        {"an -ing phrase after a noun takes its object before the main verb",
         "A bus carrying 40 tourists left the road.",
         "(SNT (NP:SUBJ A:DETERM bus:PRED (SNT:MOD (VP:PRED carrying:PRED (NP:OBJ 40:DETERM tourists:PRED)))) "
         "(VP:PRED left:PRED (NP:OBJ the:DETERM road:PRED)) .:MOD)"},
        {"as far away as", "The earthquake was felt as far away as the capital.",
         "(SNT (NP:SUBJ The:DETERM earthquake:PRED) (VP:PRED was:MOD (VP:PRED felt:PRED (AP:MOD as:MOD "
         "far:PRED away:MOD (PP:MOD as:PRED (NP:MOD the:DETERM capital:PRED))))) .:MOD)"},
        {"a time word after but before the clause", "Many of them fished, but today many of them work in hotels.",
         "(SNT (SNT:PRED (ADJP:SUBJ Many:PRED (PP:MOD of:PRED (NP:MOD them:PRED))) (VP:PRED fished:PRED)) "
         ",:MOD but:CONJUNCT (SNT:COMPL (NP:MOD today:PRED) (NP:SUBJ many:PRED (PP:MOD of:PRED (NP:MOD "
         "them:PRED))) (VP:PRED work:PRED (PP:MOD in:PRED (NP:MOD hotels:PRED))) .:MOD))"},
        {"a second prepositional phrase after or before a comma and a clause",
         "You can buy tickets at the station or from the driver, but they are cheaper online.",
         "(SNT (SNT:PRED (NP:SUBJ You:PRED) (VP:PRED can:MOD (VP:PRED buy:PRED (NP:OBJ tickets:PRED) (PP:MOD "
         "at:PRED (NP:MOD the:DETERM station:PRED))) or:MOD (PP:MOD from:PRED (NP:MOD the:DETERM "
         "driver:PRED)))) ,:MOD but:CONJUNCT (SNT:COMPL (NP:SUBJ they:PRED) (VP:PRED are:PRED (ADJP:COMPL "
         "cheaper:PRED) online:MOD)) .:MOD)"},
        {"about before a number word read as an adjective", "He lived there for about ten years.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED lived:PRED there:MOD (PP:MOD for:PRED (NP:MOD about:MOD ten:MOD "
         "years:PRED))) .:MOD)"},
        {"than ever before after a comparative", "Prices are higher than ever before.",
         "(SNT (NP:SUBJ Prices:PRED) (VP:PRED are:PRED (ADJP:COMPL higher:PRED) (PP:MOD than:PRED ever:MOD "
         "before:MOD)) .:MOD)"},
        {"an adverb between commas after a quantity with its of phrase",
         "Most of the students, however, stayed at home.",
         "(SNT (ADJP:SUBJ Most:PRED (PP:MOD of:PRED (NP:MOD the:DETERM students:PRED)) ,:MOD however:MOD "
         ",:MOD) (VP:PRED stayed:PRED (PP:MOD at:PRED (NP:MOD home:PRED))) .:MOD)"},
        {"that before of after the copula stands for a noun", "The effect is that of a small explosion.",
         "(SNT (NP:SUBJ The:DETERM effect:PRED) (VP:PRED is:PRED (NP:OBJ that:PRED (PP:MOD of:PRED (NP:MOD "
         "a:DETERM small:MOD explosion:PRED)))) .:MOD)"},
        {"and before an adverb that grades an adjective goes on the object",
         "He had a bald head and very gray whiskers.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED had:PRED (NP:OBJ (NP:PRED a:DETERM bald:MOD head:PRED) and:CONJUNCT "
         "(NP:COMPL very:MOD gray:MOD whiskers:PRED))) .:MOD)"},
        {"an -ing phrase between commas after a quantity subject",
         "Many of the passengers, including two children, were taken to hospital.",
         "(SNT (ADJP:SUBJ Many:PRED (PP:MOD of:PRED (NP:MOD the:DETERM passengers:PRED)) ,:MOD (VP:MOD "
         "including:PRED (NP:OBJ two:DETERM children:PRED)) ,:MOD) (VP:PRED were:MOD (VP:PRED taken:PRED "
         "(PP:MOD to:PRED (NP:MOD hospital:PRED)))) .:MOD)"},
        {"a participle with a clause of its opener between commas after the subject",
         "Her first novel, published when she was only nineteen, became a best seller.",
         "(SNT (NP:SUBJ Her:DETERM first:MOD novel:PRED ,:MOD (VP:MOD published:PRED (SNT:MOD when:MOD "
         "(NP:SUBJ she:PRED) (VP:PRED was:PRED (NP:OBJ only:MOD nineteen:PRED)))) ,:MOD) (VP:PRED became:PRED "
         "(NP:OBJ a:DETERM best:MOD seller:PRED)) .:MOD)"},
        {"why after reason opens a relative clause", "The reason why the bridge collapsed is still unknown.",
         "(SNT (NP:SUBJ The:DETERM reason:PRED (SNT:MOD why:COMPL (SNT:PRED (NP:SUBJ the:DETERM bridge:PRED) "
         "(VP:PRED collapsed:PRED)))) (VP:PRED is:PRED (ADJP:COMPL still:MOD unknown:PRED)) .:MOD)"},
        {"that after a noun phrase with such opens a clause of result",
         "It was such a long journey that the children fell asleep.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED was:PRED (NP:OBJ such:DETERM a:DETERM long:MOD journey:PRED (SNT:MOD "
         "that:COMPL (NP:SUBJ the:DETERM children:PRED) (VP:PRED fell:PRED asleep:MOD)))) .:MOD)"},
        {"who after a comma after the object opens a relative clause of the object",
         "We hired a local guide, who also helped with the language.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED hired:PRED (NP:OBJ a:DETERM local:MOD guide:PRED ,:MOD (SNT:MOD "
         "(NP:COMPL who:PRED) (SNT:PRED (VP:PRED also:MOD helped:PRED (PP:MOD with:PRED (NP:MOD the:DETERM "
         "language:PRED))))))) .:MOD)"},
        {"a to phrase after the subject of a clause after and takes its object before the copula",
         "The roads are closed, and the only way to reach the village is on foot.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM roads:PRED) (VP:PRED are:MOD (VP:PRED closed:PRED))) ,:MOD "
         "and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM only:MOD way:PRED (SNT:MOD (VP:PRED to:MOD (VP:PRED "
         "reach:PRED (NP:OBJ the:DETERM village:PRED))))) (VP:PRED is:PRED (ADV1:COMPL on foot))) .:MOD)"},
        {"an -ing phrase between commas after the subject is a clause of its own",
         "The train, carrying more than 300 passengers, left the track.",
         "(SNT (NP:SUBJ The:DETERM train:PRED ,:MOD (SNT:MOD (VP:PRED carrying:PRED (NP:OBJ more:MOD than:MOD "
         "300:DETERM passengers:PRED))) ,:MOD) (VP:PRED left:PRED (NP:OBJ the:DETERM track:PRED)) .:MOD)"},
        {"a participle after a verb before a noun is an adjective", "They tried to sell stolen cars.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED tried:PRED (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED sell:PRED "
         "(NP:OBJ (ADJP:MOD stolen:PRED) cars:PRED))))) .:MOD)"},
        {"that after a noun of what the clause holds opens its complement",
         "There is no evidence that the drug works.",
         "(SNT (NP:SUBJ There:PRED) (VP:PRED is:PRED (NP:OBJ no:DETERM evidence:PRED (SNT:MOD that:COMPL "
         "(NP:SUBJ the:DETERM drug:PRED) (VP:PRED works:PRED)))) .:MOD)"},
        {"a currency sign before a number after a verb", "The ticket costs €20.",
         "(SNT (NP:SUBJ The:DETERM ticket:PRED) (VP:PRED costs:PRED (NP:OBJ €:MOD 20:PRED)) .:MOD)"},
        {"a measure of direction in an apposition and last before a past verb",
         "Mount Karst, an active volcano about 40 km north of Leburn, last erupted in 1883.",
         "(SNT (NP:SUBJ Mount:MOD Karst:PRED ,:MOD (NP:MOD an:DETERM active:MOD volcano:PRED (ADJP:MOD (NP:MOD "
         "about:MOD 40:DETERM km:PRED) north:PRED (PP:MOD of:PRED (NP:MOD Leburn:PRED)))) ,:MOD) (VP:PRED "
         "last:MOD erupted:PRED (PP:MOD in:PRED (NP:MOD 1883:PRED))) .:MOD)"},
        {"two adjectives joined by or before their noun after a verb",
         "It is best to handle private or unknown chunks in a generic way.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED is:PRED (ADJP:COMPL best:PRED) (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED handle:PRED (NP:OBJ (ADJP:MOD (ADJP:PRED private:PRED) or:CONJUNCT unknown:COMPL) "
         "chunks:PRED) (PP:MOD in:PRED (NP:MOD a:DETERM generic:MOD way:PRED)))))) .:MOD)"},
        {"two adjectives joined by or before their noun after a determiner",
         "Any complete or incomplete answers would help.",
         "(SNT (NP:SUBJ Any:DETERM (ADJP:MOD (ADJP:PRED complete:PRED) or:CONJUNCT incomplete:COMPL) "
         "answers:PRED) (VP:PRED would:MOD (VP:PRED help:PRED)) .:MOD)"},
        {"two adverbs before a participle before a noun", "It was a very badly damaged house.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED was:PRED (NP:OBJ a:DETERM very:MOD badly:MOD damaged:MOD "
         "house:PRED)) .:MOD)"},
        {"two adjectives joined by or after an article before their noun", "The old or broken chairs were removed.",
         "(SNT (NP:SUBJ The:DETERM (ADJP:MOD (ADJP:PRED old:PRED) or:CONJUNCT broken:COMPL) chairs:PRED) "
         "(VP:PRED were:MOD (VP:PRED removed:PRED)) .:MOD)"},
        {"an article and an adjective before and and another article", "The rich and the poor live apart.",
         "(SNT (NP:SUBJ (NP:PRED The:DETERM (ADJP:PRED rich:PRED)) and:CONJUNCT (NP:COMPL the:DETERM "
         "(ADJP:PRED poor:PRED))) (VP:PRED live:PRED apart:MOD) .:MOD)"},
        {"a conjunction and a comma before the clause at the start", "But, in the end, the team won the title.",
         "(SNT But:MOD ,:MOD (PP:MOD in:PRED (NP:MOD the:DETERM end:PRED)) ,:MOD (NP:SUBJ the:DETERM "
         "team:PRED) (VP:PRED won:PRED (NP:OBJ the:DETERM title:PRED)) .:MOD)"},
        {"so as to with a capital at the start of the sentence", "So as to save time, we took a taxi.",
         "(SNT (SNT:MOD (VP:PRED (AP:MOD So:MOD as:PRED) to:MOD (VP:PRED save:PRED (NP:OBJ time:PRED)))) ,:MOD "
         "(NP:SUBJ we:PRED) (VP:PRED took:PRED (NP:OBJ a:DETERM taxi:PRED)) .:MOD)"},
        {"even though after a comma joins the clause before as one conjunction",
         "She finished the work, even though she was very tired.",
         "(SNT (SNT:PRED (NP:SUBJ She:PRED) (VP:PRED finished:PRED (NP:OBJ the:DETERM work:PRED))) ,:MOD "
         "(CONJ:CONJUNCT even:MOD though:PRED) (SNT:COMPL (NP:SUBJ she:PRED) (VP:PRED was:PRED (ADJP:COMPL "
         "very:MOD tired:PRED))) .:MOD)"},
        {"before as an adverb at the end of a clause before but",
         "I have never seen a tiger before but I have seen a lion.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED have:MOD (VP:PRED never:MOD seen:PRED (NP:OBJ a:DETERM "
         "tiger:PRED) before:MOD))) but:CONJUNCT (SNT:COMPL (NP:SUBJ I:PRED) (VP:PRED have:MOD (VP:PRED "
         "seen:PRED (NP:OBJ a:DETERM lion:PRED))) .:MOD))"},
        {"a particle after a verb without an object before a clause opener",
         "A black car passed by when she looked out.",
         "(SNT (NP:SUBJ A:DETERM black:MOD car:PRED) (VP:PRED passed:PRED by:MOD (SNT:PRED-COMP when:MOD "
         "(NP:SUBJ she:PRED) (VP:PRED looked:PRED out:MOD))) .:MOD)"},
        {"and with a new subject and its verb after the object joins two clauses",
         "The team lost the match and the fans went home.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM team:PRED) (VP:PRED lost:PRED (NP:OBJ the:DETERM match:PRED))) "
         "and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM fans:PRED) (VP:PRED went:PRED home:MOD) .:MOD))"},
        {"and with a new subject and its verb after the copula's prepositional phrase",
         "The town was in the valley and the river ran past it.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM town:PRED) (VP:PRED was:PRED (PP:COMPL in:PRED (NP:MOD the:DETERM "
         "valley:PRED)))) and:CONJUNCT (SNT:COMPL (NP:SUBJ the:DETERM river:PRED) (VP:PRED ran:PRED (ADJP:COMPL "
         "past:PRED) (NP:OBJ it:PRED)) .:MOD))"},
        {"and between two objects without a verb after them stays one object", "He sold the cows and the sheep.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED sold:PRED (NP:OBJ (NP:PRED the:DETERM cows:PRED) and:CONJUNCT (NP:COMPL "
         "the:DETERM sheep:PRED))) .:MOD)"},
        {"and with a number and its noun before a verb after the object joins two clauses",
         "The storm killed two people and 20 others were injured.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM storm:PRED) (VP:PRED killed:PRED (NP:OBJ two:DETERM people:PRED))) "
         "and:CONJUNCT (SNT:COMPL (NP:SUBJ 20:DETERM others:PRED) (VP:PRED were:MOD (VP:PRED injured:PRED)) "
         ".:MOD))"},
        {"since waits over an adverb before the verb of its clause",
         "The check is needed, since the new file systems also have journals.",
         "(SNT (NP:SUBJ The:DETERM check:PRED) (VP:PRED is:MOD (VP:PRED needed:PRED)) ,:MOD (PP:MOD since:PRED "
         "(SNT:MOD (NP:SUBJ the:DETERM new:MOD file:MOD system:PRED) (VP:PRED also:MOD have:PRED (NP:OBJ "
         "journals:PRED)))) .:MOD)"},
        {"a year before an article is no determiner of the subject", "In 2001 the rebels took the town.",
         "(SNT (PP:MOD In:PRED (NP:MOD 2001:PRED)) (NP:SUBJ the:DETERM rebels:PRED) (VP:PRED took:PRED (NP:OBJ "
         "the:DETERM town:PRED)) .:MOD)"},
        {"a clause of condition with a clause coordinated after it that took the full stop",
         "The program will ask the user if the terminal is available, and it will stop if necessary.",
         "(SNT (NP:SUBJ The:DETERM program:PRED) (VP:PRED will:MOD (VP:PRED ask:PRED (NP:OBJ the:DETERM "
         "user:PRED))) (SNT:MOD (SNT:PRED if:MOD (NP:SUBJ the:DETERM terminal:PRED) (VP:PRED is:PRED (ADJP:COMPL "
         "available:PRED))) ,:MOD and:CONJUNCT (SNT:COMPL (NP:SUBJ it:PRED) (VP:PRED will:MOD (VP:PRED "
         "stop:PRED)) (AP:MOD if:MOD (ADJP:PRED necessary:PRED)) .:MOD)))"},
        {"a noun and a number in parentheses after a noun", "The city (population 200,000) lies on the coast.",
         "(SNT (NP:SUBJ The:DETERM city:PRED (:MOD (NP:MOD population:PRED (NP:MOD 200000:PRED)) ):MOD) "
         "(VP:PRED lies:PRED (PP:MOD on:PRED (NP:MOD the:DETERM coast:PRED))) .:MOD)"},
        {"late read as an adverb after the copula and too is its adjective", "It was too late.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED was:PRED (ADJP:COMPL too:MOD late:PRED)) .:MOD)"},
        {"late read as an adverb right after the copula is one adjective", "We were late.",
         "(SNT (NP:SUBJ We:PRED) (VP:PRED were:PRED (ADJP:COMPL late:PRED)) .:MOD)"},
        {"and with an adjective, a noun and a verb after the copula's adjective joins two clauses",
         "The land was poor and young people moved to the cities.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM land:PRED) (VP:PRED was:PRED (ADJP:COMPL poor:PRED))) and:CONJUNCT "
         "(SNT:COMPL (NP:SUBJ young:MOD people:PRED) (VP:PRED moved:PRED (PP:MOD to:PRED (NP:MOD the:DETERM "
         "cities:PRED))) .:MOD))"},
        {"two prepositional phrases between commas after the subject",
         "The mayor, in a letter to the council, asked for more money.",
         "(SNT (NP:SUBJ The:DETERM mayor:PRED ,:MOD (PP:MOD in:PRED (NP:MOD a:DETERM letter:PRED)) (PP:MOD to:PRED "
         "(NP:MOD the:DETERM council:PRED)) ,:MOD) (VP:PRED asked:PRED (PP:MOD for:PRED (NP:MOD more:MOD "
         "money:PRED))) .:MOD)"},
        {"please and an imperative after a clause opened by before", "Before you start, please check the manual.",
         "(SNT (PP:MOD Before:PRED (SNT:MOD (NP:SUBJ you:PRED) (VP:PRED start:PRED))) ,:MOD please:MOD (VP:PRED "
         "check:PRED (NP:OBJ the:DETERM manual:PRED)) .:MOD)"},
        {"over after the copula at the end of a reported clause", "He said the war was over.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED said:PRED (SNT:OBJ (NP:SUBJ the:DETERM war:PRED) (VP:PRED was:PRED "
         "over:COMPL))) .:MOD)"},
        {"a percent sign after a number", "Prices fell by 5.2 % last year.",
         "(SNT (NP:SUBJ Prices:PRED) (VP:PRED fell:PRED (PP:MOD by:PRED (NP:MOD 5.2:PRED %:MOD)) (NP:OBJ "
         "last:MOD year:PRED)) .:MOD)"},
        {"exactly and o'clock around a number after a preposition", "The train left at exactly 10 o'clock.",
         "(SNT (NP:SUBJ The:DETERM train:PRED) (VP:PRED left:PRED (PP:MOD at:PRED (NP:MOD exactly:MOD "
         "10:PRED o'clock:MOD))) .:MOD)"},
        {"a preposition before less than read as one preposition", "They lived there for less than a year.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED lived:PRED there:MOD (PP:MOD for:PRED (PP:MOD (PREP:PRED less "
         "than) (NP:MOD a:DETERM year:PRED)))) .:MOD)"},
        {"up to before a measure in an of phrase", "Winds of up to 120 km per hour hit the coast.",
         "(SNT (NP:SUBJ Winds:PRED (PP:MOD of:PRED (NP:MOD up:MOD to:MOD 120:DETERM km:PRED)) (PP:MOD "
         "per:PRED (NP:MOD hour:PRED))) (VP:PRED hit:PRED (NP:OBJ the:DETERM coast:PRED)) .:MOD)"},
        {"neither before an auxiliary is the subject", "If neither is given, the program stops.",
         "(SNT (SNT:MOD If:MOD (NP:SUBJ neither:PRED) (VP:PRED is:MOD (VP:PRED given:PRED))) ,:MOD (NP:SUBJ "
         "the:DETERM program:PRED) (VP:PRED stops:PRED) .:MOD)"},
        {"an ordinal and a superlative after a comma and and only", "The city is the capital of the province, and only the fourth largest in the country.",
         "(SNT (NP:SUBJ The:DETERM city:PRED) (VP:PRED is:PRED (NP:OBJ the:DETERM capital:PRED (PP:MOD "
         "of:PRED (NP:MOD the:DETERM province:PRED)))) ,:MOD and:MOD only:MOD (NP:MOD the:DETERM (ADJP:PRED "
         "fourth:MOD largest:PRED) (PP:MOD in:PRED (NP:MOD the:DETERM country:PRED))) .:MOD)"},
        {"a participle that names people after the heads the subject", "The injured were taken to hospital.",
         "(SNT (NP:SUBJ The:DETERM (ADJP:PRED injured:PRED)) (VP:PRED were:MOD (VP:PRED taken:PRED (PP:MOD "
         "to:PRED (NP:MOD hospital:PRED)))) .:MOD)"},
        {"a where clause between commas before the main verb", "The hospital, where the injured were taken, said nothing.",
         "(SNT (NP:SUBJ The:DETERM hospital:PRED ,:MOD (SNT:MOD where:COMPL (SNT:PRED (NP:SUBJ the:DETERM "
         "(ADJP:PRED injured:PRED)) (VP:PRED were:MOD (VP:PRED taken:PRED)))) ,:MOD) (VP:PRED said:PRED "
         "(NP:OBJ nothing:PRED)) .:MOD)"},
        {"whether or not before a clause", "Whether or not you like it, you should try it.",
         "(SNT (SNT:MOD Whether:MOD or:MOD not:MOD (NP:SUBJ you:PRED) (VP:PRED like:PRED (NP:OBJ it:PRED))) "
         ",:MOD (NP:SUBJ you:PRED) (VP:PRED should:MOD (VP:PRED try:PRED (NP:OBJ it:PRED))) .:MOD)"},
        {"worth with an -ing phrase", "The castle is worth visiting.",
         "(SNT (NP:SUBJ The:DETERM castle:PRED) (VP:PRED is:PRED (ADJP:COMPL worth:PRED (VP:MOD "
         "visiting:PRED))) .:MOD)"},
        {"best before known grades it", "She is best known for her songs.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED is:PRED (ADJP:COMPL best:MOD known:PRED) (PP:MOD for:PRED "
         "(NP:MOD her:DETERM songs:PRED))) .:MOD)"},
        {"a relative clause between commas after a quantity with of", "Most of the passengers, who had waited for hours, were angry.",
         "(SNT (ADJP:SUBJ Most:PRED (PP:MOD of:PRED (NP:MOD the:DETERM passengers:PRED)) ,:MOD (SNT:MOD "
         "(NP:COMPL who:PRED) (SNT:PRED (VP:PRED had:MOD (VP:PRED waited:PRED (PP:MOD for:PRED (NP:MOD "
         "hours:PRED)))))) ,:MOD) (VP:PRED were:PRED (ADJP:COMPL angry:PRED)) .:MOD)"},
        {"a second prepositional phrase of the subject after or", "The journey by car or by train takes six hours.",
         "(SNT (NP:SUBJ The:DETERM journey:PRED (PP:MOD by:PRED (NP:MOD car:PRED)) or:MOD (PP:MOD by:PRED "
         "(NP:MOD train:PRED))) (VP:PRED takes:PRED (NP:OBJ six:DETERM hours:PRED)) .:MOD)"},
        {"so that after the object of a request", "Change the settings so that the program starts faster.",
         "(SNT (SNT:PRED (VP:PRED Change:PRED (NP:OBJ the:DETERM settings:PRED))) (CONJ:MOD so:PRED "
         "that:MOD) (SNT:COMPL (NP:SUBJ the:DETERM program:PRED) (VP:PRED starts:PRED faster:MOD)) .:MOD)"},
        {"much before of at the start heads the subject", "Much of the town was flooded.",
         "(SNT (NP:SUBJ Much:PRED (PP:MOD of:PRED (NP:MOD the:DETERM town:PRED))) (VP:PRED was:MOD (VP:PRED "
         "flooded:PRED)) .:MOD)"},
        {"an -ing phrase after a comma keeps its object and its to phrase",
         "The rain stopped, allowing the workers to finish the job.",
         "(SNT (NP:SUBJ The:DETERM rain:PRED) (VP:PRED stopped:PRED) ,:MOD (VP:MOD allowing:PRED (NP:OBJ "
         "the:DETERM workers:PRED) (SNT:PRED-COMP (VP:PRED to:MOD (VP:PRED finish:PRED (NP:OBJ the:DETERM "
         "job:PRED))))) .:MOD)"},
        {"a verb phrase in quotation marks", "The company \"failed to act\" when it learned of the problem.",
         "(SNT (NP:SUBJ The:DETERM company:PRED) (VP:PRED \":MOD failed:PRED (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED act:PRED))) \":MOD (SNT:PRED-COMP when:MOD (NP:SUBJ it:PRED) (VP:PRED learned:PRED (PP:MOD "
         "of:PRED (NP:MOD the:DETERM problem:PRED))))) .:MOD)"},
        {"well read as an interjection is parsed again as the adverb", "The talks were going well.",
         "(SNT (NP:SUBJ The:DETERM talks:PRED) (VP:PRED were:MOD (VP:PRED going:PRED well:MOD)) .:MOD)"},
        {"a sentence of more than thirty words is parsed again with a reading switched", "While their parents prepared dinner in the small kitchen of the old house near the river on Sunday evening, the children played football with their friends in the garden.",
         "(SNT (SNT:MOD While:MOD (NP:SUBJ their:DETERM parents:PRED) (VP:PRED prepared:PRED (NP:OBJ "
         "dinner:PRED) (PP:MOD in:PRED (NP:MOD the:DETERM small:MOD kitchen:PRED (PP:MOD of:PRED (NP:MOD "
         "the:DETERM old:MOD house:PRED)))) (PP:MOD near:PRED (NP:MOD the:DETERM river:PRED)) (PP:MOD "
         "on:PRED (NP:MOD Sunday:MOD evening:PRED)))) ,:MOD (NP:SUBJ the:DETERM children:PRED) (VP:PRED "
         "played:PRED (NP:OBJ football:PRED) (PP:MOD with:PRED (NP:MOD their:DETERM friends:PRED)) (PP:MOD "
         "in:PRED (NP:MOD the:DETERM garden:PRED))) .:MOD)"},
        {"an interjection alone is a sentence", "Yes!",
         "(SNT Yes:PRED !:MOD)"},
        {"a request in parentheses", "(See the manual.)",
         "(SNT (:MOD (VP:PRED See:PRED (NP:OBJ the:DETERM manual:PRED)) .:MOD ):MOD)"},
        {"at least of the phrase database before a measure", "He stayed for at least six months.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED stayed:PRED (PP:MOD for:PRED (NP:MOD (ADV1:MOD at least) six:DETERM "
         "months:PRED))) .:MOD)"},
        {"due to before a verb after the copula", "The train is due to arrive at noon.",
         "(SNT (NP:SUBJ The:DETERM train:PRED) (VP:PRED is:PRED (ADJP:COMPL (PREP:PRED due to) (VP:MOD "
         "arrive:PRED (PP:MOD at:PRED (NP:MOD noon:PRED))))) .:MOD)"},
        {"as to before a whether clause", "They argued as to whether the plan would work.",
         "(SNT (NP:SUBJ They:PRED) (VP:PRED argued:PRED (PP:MOD (PREP:PRED as:MOD to:PRED) (SNT:MOD "
         "whether:MOD (NP:SUBJ the:DETERM plan:PRED) (VP:PRED would:MOD (VP:PRED work:PRED))))) .:MOD)"},
        {"another name after or in parentheses", "The road (or the path) is closed.",
         "(SNT (NP:SUBJ The:DETERM road:PRED (:MOD or:MOD (NP:MOD the:DETERM path:PRED) ):MOD) (VP:PRED is:MOD "
         "(VP:PRED closed:PRED)) .:MOD)"},
        {"a label with a colon in parentheses", "The Old Town (German: Altstadt) is small.",
         "(SNT (NP:SUBJ The:DETERM Old:MOD Town:PRED (:MOD (NP:MOD German:PRED) ::MOD (NP:MOD Altstadt:PRED) "
         "):MOD) (VP:PRED is:PRED (ADJP:COMPL small:PRED)) .:MOD)"},
        {"a name of the phrase database before a noun", "She works at New York Hospital.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED works:PRED (PP:MOD at:PRED (NP:MOD (NOUN0:MOD (NP:PRED New York)) "
         "Hospital:PRED))) .:MOD)"},
        {"a slash between noun phrases", "Prices in km / h are shown.",
         "(SNT (NP:SUBJ Prices:PRED (PP:MOD in:PRED (NP:MOD (NP:PRED km:PRED) /:CONJUNCT (NP:COMPL h:PRED)))) "
         "(VP:PRED are:MOD (VP:PRED shown:PRED)) .:MOD)"},
        {"and / or between noun phrases", "Send your questions and / or comments to us.",
         "(SNT (VP:PRED Send:PRED (NP:OBJ (NP:PRED your:DETERM questions:PRED) and:CONJUNCT /:MOD or:MOD "
         "(NP:COMPL comments:PRED)) (PP:MOD to:PRED (NP:MOD us:PRED))) .:MOD)"},
        {"than before a clause", "She is taller than he is.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED is:PRED (ADJP:COMPL taller:PRED) (PP:MOD than:PRED (SNT:MOD "
         "(NP:SUBJ he:PRED) (VP:PRED is:PRED)))) .:MOD)"},
        {"a month and its year", "On 4 June 1982, she opened the first shop in town.",
         "(SNT (PP:MOD On:PRED (NP:MOD 4:DETERM June:PRED (NP:MOD 1982:PRED))) ,:MOD (NP:SUBJ she:PRED) "
         "(VP:PRED opened:PRED (NP:OBJ the:DETERM first:MOD shop:PRED) (PP:MOD in:PRED (NP:MOD town:PRED))) "
         ".:MOD)"},
        {"a second adverb after and", "It happens again and again.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED happens:PRED again:MOD and:MOD again:MOD) .:MOD)"},
        {"a fixed adverb phrase between the copula and its adjective", "The house is in fact very old.",
         "(SNT (NP:SUBJ The:DETERM house:PRED) (VP:PRED is:PRED (AP:MOD in fact) (ADJP:COMPL very:MOD "
         "old:PRED)) .:MOD)"},
        {"though before an adjective that opens the sentence", "Though smaller, the town is busy.",
         "(SNT (AP:MOD Though:MOD (ADJP:PRED smaller:PRED)) ,:MOD (NP:SUBJ the:DETERM town:PRED) (VP:PRED "
         "is:PRED (ADJP:COMPL busy:PRED)) .:MOD)"},
        {"though before an adjective after a comma", "The hotel is small, though quite comfortable.",
         "(SNT (NP:SUBJ The:DETERM hotel:PRED) (VP:PRED is:PRED (ADJP:COMPL small:PRED)) ,:MOD (AP:MOD "
         "though:MOD (ADJP:PRED quite:MOD comfortable:PRED)) .:MOD)"},
        {"a phrase that leads into a quotation", "According to the police, \"",
         "(SNT (PP:PRED (PREP:PRED according to) (NP:MOD the:DETERM police:PRED)) ,:MOD \":MOD)"},
        {"a verb and that before a quotation", "He ended by saying that \"",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED ended:PRED (PP:MOD by:PRED (VP:MOD saying:PRED that:MOD \":MOD))))"},
        {"an adverb before a prepositional phrase without a verb", "Now for the weather.",
         "(SNT Now:MOD (PP:PRED for:PRED (NP:MOD the:DETERM weather:PRED)) .:MOD)"},
        {"a reference in parentheses", "(Smith, 1998)",
         "(SNT (:MOD (NP:PRED Smith:PRED) ,:MOD (NP:MOD 1998:PRED) ):MOD)"},
        {"a prepositional phrase before a second predicate", "The rooms are small and in most cases are quite cheap.",
         "(SNT (SNT:PRED (NP:SUBJ The:DETERM rooms:PRED) (VP:PRED are:PRED (ADJP:COMPL small:PRED))) "
         "and:CONJUNCT (SNT:COMPL (VP:PRED (PP:MOD in:PRED (NP:MOD most:MOD cases:PRED)) are:PRED (ADJP:COMPL "
         "quite:MOD cheap:PRED)) .:MOD))"},
        {"a time word between the auxiliary and the participle", "It joined the group which is today known as the union.",
         "(SNT (NP:SUBJ It:PRED) (VP:PRED joined:PRED (NP:OBJ the:DETERM group:PRED (SNT:MOD (NP:COMPL "
         "which:PRED) (SNT:PRED (VP:PRED is:MOD (VP:PRED (ADV0:MOD (NP:PRED today:PRED)) known:PRED (PP:MOD "
         "as:PRED (NP:MOD the:DETERM union:PRED)))))))) .:MOD)"},
        {"a measure before behind opens the sentence", "Two points behind, she finished second.",
         "(SNT (NP:MOD Two:DETERM points:PRED behind:MOD) ,:MOD (NP:SUBJ she:PRED) (VP:PRED finished:PRED "
         "(ADJP:COMPL second:PRED)) .:MOD)"},
        {"a how-many phrase after a preposition before its verb", "There are estimates for how many people live there.",
         "(SNT (NP:SUBJ There:PRED) (VP:PRED are:PRED (NP:OBJ estimates:PRED) (PP:MOD for:PRED (SNT:MOD "
         "(NP:SUBJ (AP:DETERM how:MOD many:PRED) people:PRED) (VP:PRED live:PRED there:MOD)))) .:MOD)"},
        {"an -ing phrase after that as the subject", "He said that cancelling the trip would cost more.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED said:PRED (SNT:OBJ that:COMPL (NP:SUBJ (VP:PRED cancelling:PRED "
         "(NP:OBJ the:DETERM trip:PRED))) (VP:PRED would:MOD (VP:PRED cost:PRED more:MOD)))) .:MOD)"},
        {"a preposition left in a relative clause before a clause opener", "She reads books that children ask for when they visit.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED reads:PRED (NP:OBJ books:PRED (SNT:MOD that:COMPL (SNT:PRED "
         "(NP:SUBJ children:PRED) (VP:PRED ask:PRED for:MOD (SNT:PRED-COMP when:MOD (NP:SUBJ they:PRED) "
         "(VP:PRED visit:PRED))))))) .:MOD)"},
        {"a quantifier alone before an adverb and the verb", "Some even sell a kitchen table.",
         "(SNT (NP:SUBJ Some:PRED) (VP:PRED even:MOD sell:PRED (NP:OBJ a:DETERM kitchen:MOD table:PRED)) "
         ".:MOD)"},
        {"a name of the phrase database inside a compound", "A spokesman of the New York Fire Department said nothing.",
         "(SNT (NP:SUBJ A:DETERM spokesman:PRED (PP:MOD of:PRED (NP:MOD the:DETERM (NOUN0:MOD (NP:PRED New York)) "
         "Fire:MOD Department:PRED))) (VP:PRED said:PRED (NP:OBJ nothing:PRED)) .:MOD)"},
        {"a participle after an ordinal in an apposition", "Anna, third named winner of the prize, has left.",
         "(SNT (NP:SUBJ Anna:PRED ,:MOD (NP:MOD (ADJP:MOD third:PRED) (ADJP:MOD named:PRED) winner:PRED "
         "(PP:MOD of:PRED (NP:MOD the:DETERM prize:PRED))) ,:MOD) (VP:PRED has:MOD (VP:PRED left:PRED)) .:MOD)"},
        {"an apposition after an adverb before and in a subject list", "Hockey, especially ice hockey, and tennis were played.",
         "(SNT (NP:SUBJ (NP:PRED Hockey:PRED ,:MOD especially:MOD (NP:MOD ice:MOD hockey:PRED) ,:MOD) "
         "and:CONJUNCT (NP:COMPL tennis:PRED)) (VP:PRED were:MOD (VP:PRED played:PRED)) .:MOD)"},
        {"parentheses after a prepositional phrase", "In the cold months (December to February), the shops are closed.",
         "(SNT (PP:MOD In:PRED (NP:MOD the:DETERM cold:MOD months:PRED) (:MOD (NP:MOD December:PRED (PP:MOD "
         "to:PRED (NP:MOD February:PRED))) ):MOD) ,:MOD (NP:SUBJ the:DETERM shops:PRED) (VP:PRED are:MOD (VP:PRED "
         "closed:PRED)) .:MOD)"},
        {"an ordinal and a participle after the article before the noun", "The ship, the third named ship of the fleet, has sailed.",
         "(SNT (NP:SUBJ The:DETERM ship:PRED ,:MOD (NP:MOD the:DETERM (ADJP:MOD third:PRED) (ADJP:MOD "
         "named:PRED) ship:PRED (PP:MOD of:PRED (NP:MOD the:DETERM fleet:PRED))) ,:MOD) (VP:PRED has:MOD "
         "(VP:PRED sailed:PRED)) .:MOD)"},
        {"an adjective after the article heads its phrase before a past verb and its object", "The rich owned land.",
         "(SNT (NP:SUBJ The:DETERM (ADJP:PRED rich:PRED)) (VP:PRED owned:PRED (NP:OBJ land:PRED)) .:MOD)"},
    };
    // Neither module is deleted in this test. They are handed to SetUpLanguagePair(), and
    // TearDown() releases the pair.
    CLanguageModule* eng = new CEngLanguageModule;
    CLanguageModule* pol = new CPolLanguageModule;
    // Kept in a variable because both the language pair and the translator are given the same
    // folder.
    const CString dir(DataDir().c_str());
    try {
        // Has to come before the translator is made, which works with the pair set up here.
        // English goes first as the source, Polish second as the target.
        SetUpLanguagePair(dir, eng, pol, LOAD_ALL);
    } catch (CException* e) {
        // The exception is thrown as a pointer, so the catcher has to free it. This must stand
        // before FAIL(), which returns from the test at once.
        e->Delete();
        // Ends the test. A data folder that has the grammar but cannot be loaded is a failure, in
        // contrast to a folder without the grammar, which SetUp() skips.
        FAIL() << "the language pair does not load from " << DataDir();
    }
    // A translator that keeps what the parser gives it: the printed trees in trees and, for each,
    // whether it is a whole clause in clauses. The loop reads both after each sentence. It is made
    // once, as loading the grammar for each row would repeat the same work.
    grammar_kit::CTreeCatcher translator(dir);
    translator.Init();
    // Names the same file whose existence SetUp() checked. The two paths have to be changed
    // together, or the test would be skipped, or run, on the strength of the wrong file.
    translator.EnsureGrammar(DataDir() + "/Eng/EngParser.pdt");
    // Fatal, because without the grammar each of the rows would fail and bury the one real cause.
    ASSERT_TRUE(translator.HasGrammar());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The engine works on single-byte text in its own code page, while the rows are UTF-8. For
        // plain English letters the bytes stay the same; the row with the euro sign, "The ticket
        // costs €20.", depends on the conversion.
        std::string cp = platform::FromUtf8(row.sentence);
        // Translate() is given a pointer to characters it may write to, so the sentence is copied
        // into a buffer of its own and the row stays untouched.
        std::vector<char> text(cp.begin(), cp.end());
        // Copying the range of a string leaves out its closing zero, and a vector adds none.
        // Without this line the translator, which gets no length, would read past the end of the
        // buffer.
        text.push_back('\0');
        // The callback that Translate() requires, made anew for each sentence so that nothing is
        // carried over from the row before.
        Quiet quiet;
        // The translator is shared by the rows and its lists grow with each sentence. Without
        // clearing, the second row would find two trees, and front() would still give the tree of
        // the first.
        translator.trees.clear();
        // Cleared together with the trees, because the entries of the two lists are read side by
        // side: the first flag belongs to the first tree.
        translator.clauses.clear();
        // Each sentence is a translation of its own, opened and closed around the one call. The
        // results are read after EndTranslation(), when the sentence has been dealt with to its
        // end.
        translator.BeginTranslation();
        translator.Translate(text.data(), &quiet);
        translator.EndTranslation();
        // One sentence must give one tree: two would mean that it was split, for instance at an
        // inner full stop or quotation mark, and none that nothing was parsed. The check is fatal
        // because front() on an empty list is undefined; it ends the whole test, so the rows after
        // this one are not tried, while a wrong tree below lets the loop go on.
        ASSERT_EQ(translator.trees.size(), 1u);
        EXPECT_EQ(translator.trees.front(), row.tree);
        // The tree alone does not settle whether the grammar covered the sentence as one clause or
        // put it together from pieces, so the flag kept beside the tree is checked as well. It is
        // not fatal: a row may report a wrong tree and fragments together.
        EXPECT_TRUE(translator.clauses.front()) << "parsed into fragments";
    }
}

// Clause shapes the transfer must see whole: the Polish of each keeps what
// the English clause says.
class EnglishClausesData : public translation_kit::EnglishPolishTest<FstSndTrans> {
protected:
    void SetUp() override {
        // Needs more than the test above, since Polish words are checked here: the dictionary of
        // the pair as well as the grammar. When Load() reports that it could not get them, the
        // test is skipped and not failed.
        if (!Load({"/Eng/EngParser.pdt", "/EngPol/EngPol.wrd"}))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
    }
};

TEST_F(EnglishClausesData, ClausesTranslateWhole) {
    // After the name and the English come the words that must be in the Polish and the words that
    // must not; the second list names the wrong reading the row guards against. "He was found
    // alive." wants "znaleziony" and bans "okaza", and "The drug was found to be effective." has
    // it the other way round. Some entries are stems, such as "znalezion", to cover several
    // endings. Commas are written as the output has them, with a space before in "podróż , że
    // dzieci" and without in "Wygląda na to, że zapomniał". An empty list asks for nothing.
    const translation_kit::OutputRow rows[] = {
        {"used with an object and a purpose is no habit", "He used a knife to cut the rope.",
         {"Użył noża", "aby"}, {}},
        {"used to alone is the habit", "I used to live in London.", {"Mieszkałem"}, {"użył"}},
        {"the main verb after a subject relative clause keeps its tense",
         "The company that built the bridge also built the school.", {"która zbudowała most", "zbudowała także"},
         {"zbudować"}},
        {"so as not to is aby and the negated infinitive", "He left early so as not to miss the train.",
         {"aby nie przegapić"}, {"jako"}},
        {"a list joined by commas and and takes a plural verb", "The museum, the library and the theatre were closed.",
         {"zostały zamknięte"}, {"zostało"}},
        {"a participle after a noun is the Polish participle, not the infinitive",
         "The house built in 1900 still stands.", {"zbudowany w 1900"}, {"zbudować"}},
        {"such before that is a result, not a relative clause", "It was such a long journey that the children slept.",
         {"podróż , że dzieci"}, {"którą"}},
        {"who after a comma after the object agrees with the object", "We hired a local guide, who knew the city.",
         {"przewodnika , który"}, {"kto"}},
        {"an -ing phrase between commas is an active participle", "The train, carrying 300 passengers, left the track.",
         {"Pociąg , noszący 300 pasażerów , opuścił"}, {"noszenie"}},
        {"that after warning is że", "The embassy issued a warning that extremists are planning attacks.",
         {"ostrzeżenie , że"}, {"które"}},
        {"having and a participle before the comma is the anterior adverbial participle",
         "Having lost the match, they went home.", {"Straciwszy mecz"}, {"Stracenie"}},
        {"that after a year in a cleft sentence is no relative word", "It was in 1990 that the wall fell.",
         {"że"}, {"który"}},
        {"a new subject after and and the object is no object clause",
         "She bought a car and her brother sold his bike.", {"Kupiła samochód i jej brat sprzedał"}, {"że"}},
        {"too late after the copula is zbyt późno", "Stop before it is too late.", {"jest zbyt późno"}, {"ma zbyt"}},
        {"so that after a comma is żeby", "He worked all night, so that the report was ready.", {"żeby raport był"},
         {}},
        {"who between commas after the subject and before best known is który",
         "The singer, who is best known for her songs, will perform on Saturday.", {"który jest"}, {"kto"}},
        {"a where clause between commas leaves the main verb finite", "The hospital, where the injured were taken, said nothing.",
         {"powiedział"}, {"powiedziany"}},
        {"two prepositional phrases of the subject joined by or", "The journey by car or by train takes six hours.",
         {"samochodem lub pociągiem"}, {}},
        {"well read as an interjection after going is the adverb", "The talks were going well.", {"szły dobrze"},
         {}},
        {"the main verb after a relative clause ending in next door stays the verb",
         "The man who lives next door works in a bank.", {"po sąsiedzku , pracuje w banku"}, {"prace"}},
        {"that after doubt opens what it holds, not a relative clause",
         "There is no doubt that the climate is changing.", {"wątpliwości , że klimat"}, {"którą"}},
        {"that after an announcement before the main verb is że", "The announcement that the factory would close shocked the town.",
         {"Ogłoszenie , że fabryka"}, {"które"}},
        {"a question after a phrase and a comma drops its fronted do", "After the war, did the soldiers return home?",
         {"żołnierze wrócili"}, {"zrobił"}},
        {"a question word after a phrase and a comma", "In your opinion, why did the government change the law?",
         {"dlaczego rząd zmienił prawo"}, {"zrobił"}},
        {"the speaker after said and before a prepositional phrase is the subject",
         "\"We are happy,\" said the coach on Sunday.", {"powiedział trener w niedzielę"}, {"powiedziany"}},
        {"say after a noun is the verb of that subject", "The police say the driver was drunk.",
         {"Policja mówi , że kierowca był pijany"}, {"Prawo głosu"}},
        {"so that after the object of a request is żeby", "Change the settings so that the program starts faster.",
         {"żeby program"}, {"tak , że"}},
        {"found to be with an adjective is okazać się and the adjective", "The drug was found to be effective.",
         {"Lekarstwo okazało się skuteczne"}, {"znalezion", "aby", "być"}},
        {"shown to be with a noun: the instrumental, a woman's form after a woman",
         "She was shown to be the best student.", {"Okazała się najlepszą studentką"}, {"pokazan", "aby"}},
        {"proved to be in the active is okazać się too", "He proved to be a good friend.",
         {"Okazał się dobrym przyjacielem"}, {"udowodni"}},
        {"found to be with a negation keeps the infinitive", "He was found to be not responsible.",
         {"Okazał się nie"}, {"znalezion", "aby"}},
        {"proved with an object proves something", "I proved it to be true.", {"Udowodni"}, {"Okaza"}},
        {"a measure before high after be goes after it with na", "The wall is 3 metres high.",
         {"Ściana jest wysoka na 3 metry"}, {"3 metry wysoka"}},
        {"a measure as the object before thick, in the past", "The board was two inches thick.",
         {"była gruba na dwa cale"}, {"cal "}},
        {"a mile long: the article counts one", "The queue was a mile long.", {"była długa na milę"},
         {"mila"}},
        {"a measure and an adjective of size after a noun in a prepositional phrase",
         "The fish live in a section 100 feet wide.", {"w sekcji o szerokości 100 stóp"}, {"szeroka", "sekcja"}},
        {"a measure and deep after the object", "They dug a hole two metres deep.",
         {"dziurę o głębokości dwóch metrów"}, {"głęboko "}},
        {"an adjective of size without a measure stays as it is", "The road is very long.",
         {"jest bardzo długa"}, {" na "}},
        {"a formula before an object pronoun is no formula", "How are you doing it?", {"robisz"}, {"masz"}},
        {"a question formula before a verb asks something of its own", "How are you feeling?", {"czujesz"},
         {"masz"}},
        {"a formula after a modal is the clause's verb phrase", "I'll see you tomorrow.", {"Zobaczę cię jutro"},
         {"zobaczenia"}},
        {"an -ing word after be and all is the progressive", "They are all screaming at me.",
         {"Wszyscy krzyczą na mnie"}, {"krzykiem"}},
        {"an -ing word after all and be in a statement of place", "The children are all playing outside.",
         {"grają"}, {"aktorstw"}},
        {"a bare present under suggested is what is wanted: żeby with the person's ending",
         "He suggested that we leave early.", {"Zasugerował , żebyśmy wyszli"}, {"że wychodzimy"}},
        {"a third person without -s after insist: żeby and the past", "They insisted that he stay.",
         {"żeby został"}, {"że on"}},
        {"be in the bare form after demand keeps the noun subject", "They demanded that the law be changed.",
         {"żeby prawo zostało zmienione"}, {"być"}},
        {"should after suggest goes", "She suggested that we should wait.", {"żebyśmy czekali"}, {"powinn"}},
        {"a modal after suggested says what may be: że", "He suggested that the storm would weaken.",
         {"że"}, {"żeby"}},
        {"a fact after insist keeps że", "He insisted that he was innocent.", {"że był niewinny"}, {"żeby"}},
        {"a fact after suggests keeps że", "The evidence suggests that he is guilty.", {"że on jest winny"},
         {"żeby"}},
        {"sobie of a verbal phrase keeps its case", "I realise that it is late.", {"Zdaję sobie sprawę"},
         {"się sprawę", " se "}},
        {"a clause whose subject is what takes a comma", "We will see what happens.", {"Zobaczymy , co"},
         {"Zobaczymy co"}},
        {"remember doing: że and the past of the subject's deed", "I remember meeting him.",
         {"Pamiętam , że spotkałem go"}, {"spotykanie"}},
        {"forgot doing takes the subject's gender", "She forgot locking the door.", {"Zapomniała , że zamknęła"},
         {"zamykanie"}},
        {"remember with a noun keeps its object", "I remember the meeting.", {"Pamiętam spotkanie"}, {"że"}},
        {"try with an -ing form: the perfective infinitive", "Try restarting the computer.",
         {"Spróbuj zrestartować komputer"}, {"zrestartowania"}},
        {"found alive is no raising verb", "He was found alive.", {"znaleziony"}, {"okaza"}},
        {"happened to: an adverb on the verb in happen's tense", "I happened to see him yesterday.",
         {"Przypadkowo"}, {"zdarzy", "aby"}},
        {"tend to: zwykle and the present", "People tend to forget.", {"Ludzie zwykle zapominają"}, {"mają tendencj"}},
        {"seems to have: wygląda na to, że and the past", "He seems to have forgotten.",
         {"Wygląda na to, że zapomniał"}, {"wydaje"}},
        {"seemed to be with a progressive keeps wydawać się", "Tom seemed to be having a bad day.",
         {"wydawał się"}, {"Wygląda"}},
        {"seems to be with an adjective keeps wydawać się", "She seems to be happy.", {"wydaje się"},
         {"Wygląda"}},
        {"continued to: nadal and the verb in continue's tense", "He continued to work.", {"Nadal pracował"},
         {"Kontynuował"}},
        {"continued with an -ing form: dalej", "They continued working.", {"Pracowali dalej"}, {"pracowanie"}},
        {"happened to someone keeps the verb", "What happened to him?", {"się"}, {"Przypadkowo"}},
    };
    for (const translation_kit::OutputRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Collects the output of one sentence. It is made inside the loop so that the text starts
        // empty; words left from an earlier row could satisfy this row's expectations or trip its
        // forbidden ones.
        translation_kit::Joiner joiner;
        // The translator belongs to the fixture and is shared by the rows, so the dictionary and
        // the grammar are loaded once for all of them.
        translation_kit::TranslateSentence(*m_translator, row.source, joiner);
        // The spaces added at both ends let an entry with a space at its edge match at the start
        // or the end of the sentence too. Such entries pick out whole words: " na " is not found
        // inside a longer word, and "cal " does not hit "cale", which the same row expects in
        // "była gruba na dwa cale".
        translation_kit::ExpectWords(" " + joiner.text + " ", row.expected, row.absent);
    }
}

}  // namespace
