// Running the conformance table's steps through a driver.
#include "tests/conformance/runner.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

namespace conformance {

namespace {

using plat::TMouseButton;

// Registers one test for each case of the table and plays the case's steps on a driver. The test
// makes its driver only when it runs; RunCase then hands each step's words to Do, which calls the
// driver or passes an "expect" on to Expect. Words that do not parse throw, and RunCase turns the
// exception into a failure at the step's line. The number of error boxes at the start travels
// along, so that checks on errors count from there.
const std::map<std::string, plat::TColor> Colours = {
    {"clOlive", plat::clOlive}, {"clRed", plat::clRed},         {"clLime", plat::clLime}, {"clYellow", plat::clYellow},
    {"clBlue", plat::clBlue},   {"clFuchsia", plat::clFuchsia}, {"clAqua", plat::clAqua},
};

int Number(const std::string& word)
{
    std::size_t used = 0;
    const int value = std::stoi(word, &used);
    // stoi stops at the first character that does not belong to the number: "12x" gives 12 with
    // used 2, short of the size 3, and is refused. With no digits or a value out of range stoi
    // throws by itself.
    if (used != word.size())
        throw std::invalid_argument("not a number: " + word);
    return value;
}

TMouseButton ButtonOf(const std::string& word)
{
    if (word == "left")
        return TMouseButton::mbLeft;
    if (word == "right")
        return TMouseButton::mbRight;
    if (word == "middle")
        return TMouseButton::mbMiddle;
    throw std::invalid_argument("not a mouse button: " + word);
}

// "cell C R [BUTTON]" or "pixel X Y [BUTTON]", from words[1] on: the pixel and the button.
struct Point {
    int X, Y;
    TMouseButton Button;
};

Point PointOf(const std::vector<std::string>& w)
{
    if (w.size() < 4 || w.size() > 5)
        throw std::invalid_argument("cell|pixel X Y [BUTTON]");
    const int a = Number(w[2]);
    const int b = Number(w[3]);
    const TMouseButton button = w.size() == 5 ? ButtonOf(w[4]) : TMouseButton::mbLeft;
    // A cell is 20 pixels wide and 22 high, and the point is its middle: "cell 3 2" gives 3 * 20 +
    // 10 = 70 and 2 * 22 + 11 = 55.
    if (w[1] == "cell")
        return {a * 20 + 10, b * 22 + 11, button};
    if (w[1] == "pixel")
        return {a, b, button};
    throw std::invalid_argument("cell or pixel: " + w[1]);
}

// "key NAME [shift] [alt] [ctrl] [times N]": the key and how many times it is typed.
std::pair<KeyStroke, int> KeyOf(std::vector<std::string> w)
{
    int times = 1;
    // The count is cut off first, so that the loop below meets modifiers only: "key Left shift
    // times 3" leaves "key Left shift". At least four words are needed, which keeps the key's name
    // from being cut off with it.
    if (w.size() >= 4 && w[w.size() - 2] == "times") {
        times = Number(w.back());
        w.resize(w.size() - 2);
    }
    if (w.size() < 2)
        throw std::invalid_argument("key NAME [shift] [alt] [ctrl] [times N]");
    KeyStroke key{w[1], 0};
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "shift")
            key.Shift |= plat::ssShift;
        else if (w[i] == "alt")
            key.Shift |= plat::ssAlt;
        else if (w[i] == "ctrl")
            key.Shift |= plat::ssCtrl;
        else
            throw std::invalid_argument("not a modifier: " + w[i]);
    }
    return {key, times};
}

// A key held down or released, with no modifiers.
KeyStroke HeldKeyOf(const std::vector<std::string>& w)
{
    if (w.size() != 2)
        throw std::invalid_argument(w[0] + " NAME");
    return {w[1], 0};
}

// Rows resting on the bottom-left corner of the rectangle, padded with empty cells above and to the right.
std::vector<std::string> Settled(std::vector<std::string> rows, const std::vector<std::string>& rect)
{
    const std::size_t width = rect.empty() ? 0 : rect.front().size();
    // Checked before the subtraction below, which is unsigned and would wrap round with too many
    // rows.
    if (rows.size() > rect.size())
        throw std::invalid_argument("more rows than the active rectangle has");
    for (std::string& row : rows) {
        if (row.size() > width)
            throw std::invalid_argument("a row wider than the active rectangle: " + row);
        row.resize(width, '.');
    }
    // With a rectangle of three rows of four cells, the single row "ab" becomes "....", "....",
    // "ab..".
    rows.insert(rows.begin(), rect.size() - rows.size(), std::string(width, '.'));
    return rows;
}

std::vector<std::string> Rest(const std::vector<std::string>& w, std::size_t from)
{
    return {w.begin() + static_cast<std::ptrdiff_t>(from), w.end()};
}

// A failed EXPECT lets the case go on to its next step; only the ASSERT is fatal and ends it.
// Words are fetched with at() before they are used by index, so a missing one throws and is
// reported as a step that cannot be run.
void Expect(const std::vector<std::string>& w, Driver& d, std::size_t errorsBefore)
{
    const std::string& what = w.at(1);
    if (what == "caption") {
        EXPECT_EQ(d.Caption(w.at(2)), w.at(3)) << "caption of " << w[2];
    } else if (what == "color") {
        const auto colour = Colours.find(w.at(3));
        if (colour == Colours.end())
            throw std::invalid_argument("not a colour: " + w[3]);
        EXPECT_EQ(d.Color(w[2]), colour->second) << "colour of " << w[2] << ", wanted " << w[3];
    } else if (what == "focus") {
        EXPECT_EQ(d.Focus(), w.at(2));
    } else if (what == "cell") {
        EXPECT_EQ(d.FocusedCell(), w.at(2)) << "the focused cell";
    } else if (what == "checked") {
        EXPECT_EQ(d.Checked(w.at(2)), Number(w.at(3))) << "checked item of " << w[2];
    } else if (what == "rows") {
        const std::vector<std::string> shown = d.ActiveRows();
        // The wanted rows are padded to the size of what is shown, so the table writes only the
        // occupied corner; "expect rows" with nothing after it wants every cell empty.
        EXPECT_EQ(shown, Settled(Rest(w, 2), shown));
    } else if (what == "errors") {
        // Only boxes since the case began count: with one before and three now, "expect errors 2"
        // holds.
        EXPECT_EQ(d.Errors().size() - errorsBefore, static_cast<std::size_t>(Number(w.at(2))));
    } else if (what == "error") {
        const std::vector<ErrorBox> errors = d.Errors();
        // Must be fatal: it returns before back() is called on a list that may be empty.
        ASSERT_GT(errors.size(), errorsBefore) << "no error box";
        EXPECT_EQ(errors.back().Message, w.at(2));
        EXPECT_EQ(errors.back().Caption, d.Title());
    } else if (what == "clicks") {
        EXPECT_EQ(d.Clicks(w.at(2)), Number(w.at(3))) << "clicks of " << w[2];
    } else if (what == "closed" || what == "open") {
        EXPECT_EQ(d.Closed(), what == "closed");
    } else {
        throw std::invalid_argument("nothing to expect called " + what);
    }
}

void Do(const std::vector<std::string>& w, Driver& d, std::size_t errorsBefore)
{
    const std::string& verb = w.at(0);
    if (verb == "board") {
        // LoadRect wants the whole rectangle, so the rows given are first padded to the size of
        // the present one.
        d.LoadRect(Settled(Rest(w, 1), d.ActiveRows()));
    } else if (verb == "cell") {
        d.SetCell(Number(w.at(1)), Number(w.at(2)), Number(w.at(3)));
    } else if (verb == "total") {
        d.SetTotal(Number(w.at(1)));
    } else if (verb == "press") {
        const Point p = PointOf(w);
        d.Press(p.X, p.Y, p.Button);
    } else if (verb == "dblclick") {
        const Point p = PointOf(w);
        d.DoubleClick(p.X, p.Y, p.Button);
    } else if (verb == "tripleclick") {
        const Point p = PointOf(w);
        d.TripleClick(p.X, p.Y, p.Button);
    } else if (verb == "key") {
        const auto [key, times] = KeyOf(w);
        for (int i = 0; i < times; ++i)
            d.Key(key);
    } else if (verb == "hold") {
        d.Hold(HeldKeyOf(w));
    } else if (verb == "release") {
        d.Release(HeldKeyOf(w));
    } else if (verb == "click") {
        d.Click(w.at(1));
    } else if (verb == "choose") {
        d.Choose(w.at(1), Number(w.at(2)));
    } else if (verb == "activate") {
        if (w.size() != 4 || w[1] != "cell")
            throw std::invalid_argument("activate cell COLUMN ROW");
        d.Activate(Number(w[2]), Number(w[3]));
    } else if (verb == "resize") {
        d.Resize(Number(w.at(1)), Number(w.at(2)));
    } else if (verb == "expect") {
        Expect(w, d, errorsBefore);
    } else {
        throw std::invalid_argument("no step called " + verb);
    }
}

// A test's name from a case's title: its words run together, letters and digits only.
std::string TestName(const Case& c, std::size_t index)
{
    // The number, from 01, keeps names apart when titles reduce to the same letters. The third
    // case, titled "take a re-do", becomes "03_TakeARedo": a space starts a new capital, other
    // characters are dropped without one.
    std::string name = (index < 9 ? "0" : "") + std::to_string(index + 1) + "_";
    bool upper = true;
    for (const char ch : c.Title) {
        const auto u = static_cast<unsigned char>(ch);
        // The bytes of a UTF-8 character beyond ASCII are left out. The unsigned value matters, as
        // isalnum is undefined for a negative char.
        if (std::isalnum(u) && u < 0x80) {
            name += upper ? static_cast<char>(std::toupper(u)) : ch;
            upper = false;
        } else if (ch == ' ') {
            upper = true;
        }
    }
    return name;
}

class CaseTest : public testing::Test {
public:
    CaseTest(const Case& c, std::function<std::unique_ptr<Driver>()> makeDriver, std::string skip)
        : case_(c), makeDriver_(std::move(makeDriver)), skip_(std::move(skip))
    {
    }

    void TestBody() override
    {
        // GTEST_SKIP returns from here, so a skipped case never makes a driver.
        if (!skip_.empty())
            GTEST_SKIP() << skip_;
        const std::unique_ptr<Driver> driver = makeDriver_();
        RunCase(case_, *driver);
    }

private:
    // A reference, not a copy: the case must outlive the test.
    const Case& case_;
    std::function<std::unique_ptr<Driver>()> makeDriver_;
    std::string skip_;
};

}  // namespace

void RunCase(const Case& c, Driver& driver)
{
    driver.Start();
    // Taken after Start and before the first step, so boxes that were there already are not held
    // against the case.
    const std::size_t errorsBefore = driver.Errors().size();
    for (const Step& step : c.Steps) {
        SCOPED_TRACE(testing::Message() << "cases.txt:" << step.Line);
        try {
            Do(step.Words, driver, errorsBefore);
        } catch (const std::exception& e) {
            // FAIL returns from RunCase, so the steps after one that cannot be run are left out.
            FAIL() << "the table's step cannot be run: " << e.what();
        }
        // An ASSERT inside Expect returns from Expect alone; this check is what ends the case.
        if (testing::Test::HasFatalFailure())
            return;
    }
}

void RegisterCases(const std::string& backEnd, std::function<std::unique_ptr<Driver>()> makeDriver)
{
    const std::vector<Case>& cases = Table();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto skip = c.Skips.find(backEnd);
        std::string reason = skip == c.Skips.end() ? "" : skip->second;
        // The factory runs later, under RUN_ALL_TESTS, and the framework deletes the test it
        // returns. It copies makeDriver and reason but refers to the case, so the table must stay
        // in place until the tests have run. The table's line is given as the test's location.
        testing::RegisterTest("Conformance", TestName(c, i).c_str(), nullptr, nullptr, __FILE__, c.Line,
                              [&c, makeDriver, reason]() -> testing::Test* {
                                  return new CaseTest(c, makeDriver, reason);
                              });
    }
}

int RunTable(int argc, char** argv, const std::string& backEnd, std::function<std::unique_ptr<Driver>()> makeDriver)
{
    // InitGoogleTest takes its own flags out of argv. The cases must be registered before
    // RUN_ALL_TESTS, which runs only what it finds registered.
    testing::InitGoogleTest(&argc, argv);
    RegisterCases(backEnd, std::move(makeDriver));
    return RUN_ALL_TESTS();
}

}  // namespace conformance
