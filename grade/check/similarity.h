// Programs of a class that are alike once their labels, comments and layout are set aside: a
// hint for the teacher to look closer, never a verdict. Each program becomes a stream of tokens
// (the language's own words kept, the program's names as one token, numbers as they are), and
// a winnowed set of fingerprints of its k-grams; two programs that share most of their
// fingerprints are alike, and the lines those come from are where.
#pragma once

#include <string>
#include <vector>

namespace grade {

struct SimilarSource {
    std::string student;
    std::string text;
};

struct AlikePair {
    std::size_t first = 0; // indexes into the sources
    std::size_t second = 0;
    int percent = 0; // of the smaller program's fingerprints found in the other
    // The lines of each program the shared fingerprints come from, as ranges "12-30".
    std::string firstLines;
    std::string secondLines;
};

// The pairs at least threshold percent alike, the most alike first. Fingerprints that most of
// the class shares (what the exercise gives everyone) do not count.
std::vector<AlikePair> alikePairs(const std::vector<SimilarSource>& sources, int threshold = 80);

} // namespace grade
