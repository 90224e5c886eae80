// Reading the conformance table.
#include "tests/conformance/table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace conformance {

namespace {

// The included file supplies the initializer itself, so the semicolon has to wait for the line
// after the directive.
constexpr const char* TableText =
#include "cases.inc"
    ;

// Never returns, so callers carry on below a failed check as if it had held.
[[noreturn]] void Fail(int line, const std::string& why)
{
    std::fprintf(stderr, "cases.txt:%d: %s\n", line, why.c_str());
    std::exit(2);
}

// Splits a line into words at spaces; "a quoted text" is one word.
std::vector<std::string> Words(const std::string& line, int number)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        // A quote opens a quoted word only where a word starts: `a "b c"` gives `a` and `b c`,
        // while `a"b c"` gives `a"b` and `c"`. An empty pair of quotes gives an empty word.
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                Fail(number, "unterminated quote");
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // With no space left, find returns npos, and min makes that the line's end.
        const std::size_t end = std::min(line.find(' ', i), line.size());
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

std::vector<Case> ReadTable(const std::string& text)
{
    std::istringstream in(text);
    std::vector<Case> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Only a # in the first column marks a comment; an indented one is read as a step.
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("case ", 0) == 0) {
            cases.push_back({line.substr(5), number, {}, {}});
            continue;
        }
        if (cases.empty() || line.rfind("  ", 0) != 0)
            Fail(number, "a step belongs under a case, indented by two spaces");
        // A line of spaces alone gives no words and is ignored.
        std::vector<std::string> words = Words(line, number);
        if (words.empty())
            continue;
        if (words[0] == "skip") {
            if (words.size() < 3)
                Fail(number, "skip BACKEND REASON");
            cases.back().Skips[words[1]] = line.substr(line.find(words[1]) + words[1].size() + 1);
            continue;
        }
        cases.back().Steps.push_back({number, std::move(words)});
    }
    return cases;
}

const std::vector<Case>& Table()
{
    // Parsed once, on the first call; later calls return the same vector, so references into it
    // stay valid.
    static const std::vector<Case> cases = ReadTable(TableText);
    return cases;
}

}  // namespace conformance
