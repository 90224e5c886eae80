// The conformance table on the headless back end: the components are its widgets, so what they hold is what it
// shows.
#include <memory>

#include <gtest/gtest.h>

#include "platform/accessibility.h"
#include "platform/headless/headless.h"
#include "tests/conformance/inprocess.h"
#include "tests/conformance/runner.h"

namespace conformance {
namespace {

// Turns the table's steps into calls on a headless host and reads the answers back from the form's
// components, with no system window in between. Key names are converted to key presses here, while
// controls are looked up by name through the in-process base, which also reaches the game. The
// runner gets a factory rather than a driver, so that a case it runs can have a host and a form of
// its own.
plat::TKeyPress KeyPressOf(const KeyStroke& key)
{
    static const std::pair<const char*, plat::TKey> named[] = {
        {"Tab", plat::TKey::Tab},     {"Left", plat::TKey::Left},   {"Right", plat::TKey::Right},
        {"Up", plat::TKey::Up},       {"Down", plat::TKey::Down},   {"Space", plat::TKey::Space},
        {"Enter", plat::TKey::Enter}, {"F6", plat::TKey::F6},
    };
    for (const auto& [name, value] : named)
        if (key.Name == name)
            return {value, 0, key.Shift};
    // What is not in the list above is typed as a character, the name's first byte; at() throws on
    // an empty name, which the runner reports as a step that cannot be run.
    const char32_t c = static_cast<unsigned char>(key.Name.at(0));
    // Shift changes lower-case letters only: "b" with Shift becomes 'b' - 'a' + 'A' = 'B', while
    // "1" with Shift stays '1'. The Shift flag itself is passed on either way.
    const bool upper = (key.Shift & plat::ssShift) && c >= U'a' && c <= U'z';
    return {plat::TKey::Character, upper ? c - U'a' + U'A' : c, key.Shift};
}

class HeadlessDriver : public InProcessDriver {
public:
    HeadlessDriver()
    {
        plat::TApplication::SetExeName("/usr/games/plimsa");
        host_.Show();
    }

    std::string BackEnd() const override { return "headless"; }

    void Press(int x, int y, plat::TMouseButton button) override { host_.Press(x, y, button); }
    void DoubleClick(int x, int y, plat::TMouseButton button) override { host_.DoubleClick(x, y, button); }
    void TripleClick(int x, int y, plat::TMouseButton button) override { host_.QuickPresses(x, y, button, 3); }
    void Key(const KeyStroke& key) override { host_.Key(KeyPressOf(key)); }
    void Hold(const KeyStroke& key) override { host_.KeyDown(KeyPressOf(key)); }
    void Release(const KeyStroke& key) override { host_.KeyUp(KeyPressOf(key)); }
    void Click(const std::string& button) override { host_.Click(*Find<plat::TButton>(button)); }
    void Choose(const std::string& group, int item) override
    {
        host_.ChooseItem(*Find<plat::TRadioGroup>(group), item);
    }
    void Resize(int width, int height) override { host_.Resize(width, height); }
    void Activate(int column, int row) override { host_.PressCell(PlaceOf(column, row)); }

    std::string Caption(const std::string& control) override { return Find<plat::TControl>(control)->Caption(); }
    plat::TColor Color(const std::string& label) override { return Find<plat::TControl>(label)->Color(); }
    std::string Focus() override { return form_.ActiveControl() ? form_.ActiveControl()->Name() : "none"; }
    std::string FocusedCell() override
    {
        const plat::TAccessibleCellFace face = plat::AccessibleCellFace(*form_.Image, form_.Image->Cursor());
        return face.Focused ? face.Name + " " + face.Description : "none";
    }
    int Checked(const std::string& group) override { return Find<plat::TRadioGroup>(group)->ItemIndex(); }
    std::vector<ErrorBox> Errors() override
    {
        std::vector<ErrorBox> boxes;
        for (const auto& e : host_.Errors)
            boxes.push_back({e.Caption, e.Message});
        return boxes;
    }
    // The runner compares an error box's caption with this text. It is the last part of the path
    // given to SetExeName, so the two must change together.
    std::string Title() override { return "plimsa"; }
    bool Closed() override { return host_.IsClosed(); }

private:
    // Declared before form_, which is constructed on it: the host exists first and is destroyed
    // last.
    plat::headless::HeadlessHost host_{false};
    TFormPlimsa form_{host_, Seed};
};

}  // namespace
}  // namespace conformance

int main(int argc, char** argv)
{
    return conformance::RunTable(argc, argv, "headless",
                                 [] { return std::make_unique<conformance::HeadlessDriver>(); });
}
