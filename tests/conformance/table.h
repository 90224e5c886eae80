// The conformance table (cases.txt) as data: its cases, each a list of steps in the words they are written in.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace conformance {

struct Step {
    int Line = 0;
    // The step's words; a "quoted text" is one word, without its quotes.
    std::vector<std::string> Words;
};

struct Case {
    std::string Title;
    int Line = 0;
    std::vector<Step> Steps;
    // Back end -> why this case cannot be driven there.
    std::map<std::string, std::string> Skips;
};

// Reads a table's text; a line it cannot read ends the test program with the line's number, so that a mistake in
// the table never passes as a case that checks nothing.
std::vector<Case> ReadTable(const std::string& text);

// The cases of cases.txt, built into the test program: under Wine and in the browser the source tree is not where
// the program runs.
const std::vector<Case>& Table();

}  // namespace conformance
