// CWordAssociations: how strongly lemmas of the target language attract each
// other, counted by the data build in texts of that language
// (EngPol/WordAssociations.txt: Polish, PolEng/WordAssociations.txt:
// English), and the choice among a word's translations by the words around it.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CWordAssociations {
public:
    // A word of the sentence around the one translated: its target lemma, or
    // the translations it may still take, and how much it counts.
    struct Neighbour {
        std::vector<int> lemmas;
        double weight = 1.0;
        // A syntactic neighbour (the verb's object, the noun an adjective
        // modifies) rather than a word merely near.
        bool syntactic = false;
    };

    // Reads a file of "N words window", "U lemma count" and "P lemma lemma
    // count" lines (ids in hex, '#' lines are comments). False with a message
    // in `error` for a missing file or a malformed line; the table is then empty.
    bool Read(const std::string& path, std::string* error = nullptr);
    bool Empty() const { return m_pairs.empty(); }

    // How much more often the two lemmas stand near each other than chance
    // makes them (a log ratio, shrunk for few sightings); 0 for a pair seen
    // fewer than kMinPairCount times or one that chance explains.
    double Association(int a, int b) const;
    // The sum over the neighbours of their best-associated lemma's
    // association with `candidate`, each times its weight; common lemmas
    // (kCommonShare) do not count.
    double Score(int candidate, const std::vector<Neighbour>& neighbours) const;
    // The candidate that the neighbours clearly prefer to the first one
    // (the dictionary's own choice); 0 when none does.
    int Choose(const std::vector<int>& candidates, const std::vector<Neighbour>& neighbours) const;
    // The same for candidates seen in the text in more than one lemma (a
    // verb in both its aspects): each scores by its best-scoring lemma, and
    // the one chosen is named by its first lemma.
    int Choose(const std::vector<std::vector<int>>& candidates, const std::vector<Neighbour>& neighbours) const;

    // With this set a candidate must also have been seen beside the
    // neighbours more often than the first one, not only more often than
    // its own rarity makes likely: a rarer synonym ("shut" for "close")
    // stands out by the ratio alone.
    void SetRequireMoreSightings(bool require) { m_requireMoreSightings = require; }
    // The margin by which a candidate's score must beat the first's (kMargin unless set).
    void SetMargin(double margin) { m_margin = margin; }

    static constexpr long kMinPairCount = 3;
    // A candidate replaces the first one when its score is this much higher.
    static constexpr double kMargin = 1.0;
    // and this much more for each place it stands further down the
    // dictionary's order than the second.
    static constexpr double kRankStep = 0.5;
    // A candidate seen at least this often beside a syntactic neighbour, and
    // more often than chance, wins over a first one never seen beside any
    // ("zapisać" beside "plik" against "ratować"), however common the
    // neighbour: the margin guards the dictionary's choice against noise,
    // and this many sightings are none.
    static constexpr long kUnrivalledSightings = 20;

    // A lemma more frequent than this share of the words counted ("być",
    // "mieć", "plik" in help texts) stands beside anything: as a neighbour it
    // says nothing of a word's sense.
    static constexpr double kCommonShare = 0.005;

private:
    long Count(int lemma) const;
    bool IsCommon(int lemma) const;
    long PairCount(int a, int b) const;
    // The lemma of `lemmas` most often seen beside a syntactic neighbour
    // and more often than chance, with its sightings; whether any of them
    // was seen beside a syntactic neighbour at all.
    long SyntacticSightings(const std::vector<int>& lemmas, const std::vector<Neighbour>& neighbours, bool& seen) const;
    // The sum over the neighbours of their most often seen lemma's count beside `candidate`.
    double Sightings(int candidate, const std::vector<Neighbour>& neighbours) const;

    bool m_requireMoreSightings = false;
    double m_margin = kMargin;
    double m_words = 0;
    double m_window = 1;
    std::unordered_map<uint32_t, long> m_counts;
    std::unordered_map<uint64_t, long> m_pairs;
};

// The table of the current data folder (EngPol/WordAssociations.txt), read
// once per folder; empty when the folder has none.
const CWordAssociations& CurrentWordAssociations();
// The same for Polish to English (PolEng/WordAssociations.txt).
const CWordAssociations& CurrentPolEngWordAssociations();
