// What a screen reader is told as the labels change: one announcement per event, wherever the focus is, with the
// columns a take closed up.
#include <functional>
#include <string>
#include <vector>

#include "tests/form/formfixture.h"

namespace formtest {
namespace {

// A game played step by step from known boards, each step with what it has announced ("" for nothing). The first
// board: three marks of one kind across the bottom row, one of another kind above the first, a lone third beside.
TEST_F(FormTest, EachEventAnnouncesWhatItChangedInTheLabelsOnce)
{
    LoadBoard({"3", "1112"});
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string said;
    };
    const std::vector<Step> steps = {
        {"a press on the three", [&] { PressCell(4, Bottom); }, "3個、4点"},
        {"the same group pressed again", [&] { PressCell(5, Bottom); }, ""},
        {"P takes it, and two columns close up", [&] { Type(Letter(U'p')); }, "合計 4点、2列詰めた"},
        {"P with nothing selected", [&] { Type(Letter(U'p')); }, ""},
        {"a press on the lone one, moved left", [&] { PressCell(5, Bottom); }, "1個、-20点"},
        {"Tab moves the focus", [&] { Type(Key(TKey::Tab)); }, ""},
        {"a press beyond the grid", [&] { Press({game::GridPixelWidth - 1, game::GridPixelHeight - 1}); }, ""},
        {"the start button deals anew", [&] { host.Click(*form.ButtonBegin); }, "合計 0点"},
        {"a press on a pair, dealt below a lone mark",
         [&] {
             LoadBoard({"2", "11"});
             PressCell(4, Bottom);
         },
         "2個、1点"},
        {"a double-click on it takes it and selects the mark that falls in", [&] { DoubleClickCell(4, Bottom); },
         "1個、-20点、合計 1点、1列詰めた"},
        {"a press on a pair above another",
         [&] {
             LoadBoard({"11", "22"});
             PressCell(4, Bottom - 1);
         },
         "2個、1点"},
        {"P takes it, and no column closes", [&] { Type(Letter(U'p')); }, "合計 2点"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = host.Announcements;
        host.LastAnnouncement.clear();
        step.act();
        EXPECT_EQ(host.Announcements - before, step.said.empty() ? 0 : 1);
        EXPECT_EQ(host.LastAnnouncement, step.said);
    }
}

// The captions as said: without the padding either kind of space gives them, whatever the label shows; the total
// after the word that tells it from the price.
TEST_F(FormTest, LabelsAreSaidWithoutTheirPadding)
{
    struct Case {
        std::string caption, count, total;
    };
    const Case cases[] = {
        {"3個 ", "3個", "合計 3個"},
        {"点　", "点", "合計 点"},
        {"　 -20点 　", "-20点", "合計 -20点"},
        {"　", "", "合計 "},
        {"", "", "合計 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        form.LabelCount->SetCaption(c.caption);
        form.LabelTotal->SetCaption(c.caption);
        EXPECT_EQ(form.LabelCount->Announcement(), c.count);
        EXPECT_EQ(form.LabelTotal->Announcement(), c.total);
    }
}

}  // namespace
}  // namespace formtest
