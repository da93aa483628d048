// English readings ruled out by the words before them.
#include "EngReadingChoice.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <cctype>
#include <string>

namespace eng_readings {

namespace {

std::string LowerText(CParseTree* node) {
    std::string text = node->GetOwnText().GetString();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> list) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

bool HasReadingOf(CParseTree* node, int category) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r != nullptr && r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), category)) return true;
    return false;
}

// Deletes the readings of the category while another reading remains.
void DropReadingsOf(CParseTree* node, int category) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    bool other = false;
    for (const CSyntForm* r : readings)
        other = other || (r != nullptr && (r->GetCategory() == 0 || !IsCategoryA(r->GetCategory(), category)));
    if (!other) return;
    node->SetSyntForm(nullptr);
    for (size_t k = readings.size(); k-- > 0;)
        if (readings[k] != nullptr && readings[k]->GetCategory() != 0 && IsCategoryA(readings[k]->GetCategory(), category)) {
            delete readings[k];
            readings.erase(readings.begin() + static_cast<long>(k));
        }
}

}  // namespace

void ChooseReadingsByNeighbours(std::vector<CParseTree*>& nodes) {
    // "Save the file.", "<b>Save</b> your work.": opening a sentence before
    // an article or a determiner, "save" is the imperative, not the
    // preposition of "all save one".
    size_t first = 0;
    while (first < nodes.size() && HasReadingOf(nodes[first], ID_DELIM)) ++first;
    size_t next = first + 1;
    while (next < nodes.size() && HasReadingOf(nodes[next], ID_DELIM)) ++next;
    if (next < nodes.size() && LowerText(nodes[first]) == "save" && HasReadingOf(nodes[first], ID_VERB) &&
        (HasReadingOf(nodes[next], ID_ART) || HasReadingOf(nodes[next], ID_DET)))
        DropReadingsOf(nodes[first], ID_PREP);
    // "Click "Save".", "Press "OK".": a word opening a sentence right before
    // a quoted label is the imperative that acts on it, not a noun.
    if (first + 1 < nodes.size() && HasReadingOf(nodes[first + 1], ID_BAL_DELIM) &&
        HasReadingOf(nodes[first], ID_VERB) && HasReadingOf(nodes[first], ID_NOUN))
        DropReadingsOf(nodes[first], ID_NOUN);
    for (size_t i = 1; i < nodes.size(); ++i) {
        const std::string word = LowerText(nodes[i]);
        const std::string before = LowerText(nodes[i - 1]);
        // "the mine", "a mine", "this mine": a pronoun stands after no
        // article or determiner.
        if (word == "mine" && IsOneOf(before, {"the", "a", "this", "that", "every", "each", "no", "old", "new",
                                                "coal", "gold", "salt", "copper", "iron", "silver"}))
            DropReadingsOf(nodes[i], ID_PRON);
        // "They are all screaming", "we were both working": an -ing word
        // after be and all or both is the verb of the progressive, not the
        // noun ("całym krzykiem").
        if (i >= 2 && IsOneOf(before, {"all", "both"}) && word.size() > 4 &&
            word.compare(word.size() - 3, 3, "ing") == 0 && HasReadingOf(nodes[i], ID_VERB) &&
            IsOneOf(LowerText(nodes[i - 2]), {"are", "were", "'re", "is", "was", "'s", "am", "'m"}))
            DropReadingsOf(nodes[i], ID_NOUN);
        // "is known", "was well known", "are widely known", "the earliest
        // known book": the adjective.
        if (word == "known" && HasReadingOf(nodes[i], ID_ADJ)) {
            size_t k = i - 1;
            if (k > 0 && IsOneOf(LowerText(nodes[k]), {"well", "widely", "best", "also", "generally", "commonly",
                                                        "still", "not", "little", "better", "mostly", "less", "lesser"}))
                --k;
            CParseTree* previous = nodes[k];
            const bool afterBe =
                IsOneOf(LowerText(previous), {"is", "are", "was", "were", "be", "been", "being", "'s", "'re"});
            // After an article, or an adjective that is no noun or verb
            // ("the earliest known", "a little known"), before its noun.
            const bool beforeNoun = i + 1 < nodes.size() && HasReadingOf(nodes[i + 1], ID_NOUN) &&
                                    (HasReadingOf(previous, ID_ART) ||
                                     (HasReadingOf(previous, ID_ADJ) && !HasReadingOf(previous, ID_NOUN) &&
                                      !HasReadingOf(previous, ID_VERB)));
            if (afterBe || beforeNoun) DropReadingsOf(nodes[i], ID_VERB);
        }
    }
}

}  // namespace eng_readings
