// English -ing and -ed phrases that Polish says with a participle.
#pragma once

class CEngPolTransfer;
class CParseTree;

namespace EngPolParticiplePhrases {

// On an English prepositional phrase before its transfer: "by" with a
// gerund phrase says how something was done. Opening the clause it is the
// contemporary adverbial participle ("Czytając książki, ..."; "by" goes);
// after the verb "poprzez" with the verbal noun ("zaoszczędził pieniądze
// poprzez pracowanie"). Nothing for other phrases.
void ByGerund(CEngPolTransfer& transfer, CParseTree* pp);

// On an English noun phrase before its transfer: a verb phrase after the
// noun whose verb is spelt alike in the past and as a participle ("the
// documents, leaked to the press, ...", "a phenomenon called resonance")
// is the participle, which Polish says with the passive participle that
// agrees with the noun. Nothing for other phrases.
void ParticipleAfterNoun(CParseTree* np);

// On an English clause before its transfer: a clause whose parse has no
// subject but opens with a noun phrase, followed by its appositions,
// parentheses and prepositional phrases and then a finite verb phrase
// ("Mary Brown, from the BBC (...) said ..."), has that noun phrase as its
// subject, so that the verb is finite and agrees with it. Nothing for other
// clauses.
void LooseSubject(CParseTree* clause);

// On an English verb phrase before its transfer: a participle that names
// where a thing lies or what it rests on ("located in", "situated on",
// "based on") takes the Polish verb whose participle says so ("położony
// w", "oparty na"), after a noun and after be alike. Nothing for other
// phrases.
void ParticipleOfPlace(CEngPolTransfer& transfer, CParseTree* vp);

}  // namespace EngPolParticiplePhrases
