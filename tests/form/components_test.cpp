// The components where they can go wrong: alignment as the client area changes, the peers' notifications,
// accelerator captions, a radio group's checked item, and the executable's base name.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/forms.h"
#include "ui/PlimsaU.h"

namespace {

using plat::TRect;

// The window's form without widgets, its peers recording what they hear.
class Layout : public testing::Test {
protected:
    struct Peer : plat::TControlPeer {
        int bounds = 0, captions = 0, colours = 0, items = 0;
        void BoundsChanged() override { ++bounds; }
        void CaptionChanged() override { ++captions; }
        void ColorChanged() override { ++colours; }
        void ItemIndexChanged() override { ++items; }
    };
    struct FormPeer : plat::TFormPeer {
        int clientSizes = 0;
        std::function<void()> taking;  // what the window does as it takes the size
        std::vector<std::string> focused;
        void ClientSizeChanged() override
        {
            ++clientSizes;
            if (taking)
                taking();
        }
        void FocusControl(plat::TControl& control) override { focused.push_back(control.Name()); }
    };

    Layout()
    {
        form.SetPeer(&formPeer);
        peers.resize(form.AllControls().size());
        for (std::size_t i = 0; i < peers.size(); ++i)
            form.AllControls()[i]->SetPeer(&peers[i]);
    }

    plat::TControl& Control(const std::string& name) { return *form.FindControl(name); }
    Peer& PeerOf(const std::string& name)
    {
        for (std::size_t i = 0; i < peers.size(); ++i)
            if (form.AllControls()[i]->Name() == name)
                return peers[i];
        throw std::invalid_argument(name);
    }

    plat::TForm form{TFormPlimsa::Design(), nullptr};
    std::vector<Peer> peers;
    FormPeer formPeer;
};

// The image fills what the panel leaves; the panel keeps its width on the right and takes the full height; the
// top-aligned groups stack inside the panel's bevel at their own heights; the rest keep their design places.
TEST_F(Layout, ResizeRealignsTheDockedControlsOnly)
{
    const struct {
        int width, height;
        TRect image, panel;
    } sizes[] = {
        {537, 374, {0, 0, 440, 374}, {440, 0, 97, 374}},
        {800, 560, {0, 0, 703, 560}, {703, 0, 97, 560}},
        {97, 100, {0, 0, 0, 100}, {0, 0, 97, 100}},
        {50, 20, {0, 0, 0, 20}, {-47, 0, 97, 20}},  // narrower than the panel: it hangs off the left
        {-5, -5, {0, 0, 0, 0}, {-97, 0, 97, 0}},   // a nonsense size counts as none
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        form.Resized(s.width, s.height);
        EXPECT_EQ(Control("Image").BoundsRect(), s.image);
        EXPECT_EQ(Control("PanelMain").BoundsRect(), s.panel);
        EXPECT_EQ(Control("RadioGroupSize").BoundsRect(), (TRect{1, 1, 95, 48}));
        EXPECT_EQ(Control("RadioGroupMark").BoundsRect(), (TRect{1, 49, 95, 45}));
        EXPECT_EQ(Control("RadioGroupIkko").BoundsRect(), (TRect{2, 96, 91, 53}));
        EXPECT_EQ(Control("ButtonClose").BoundsRect(), (TRect{8, 328, 77, 31}));
    }
}

// A window reports the size it takes as a resize, rounded from its device pixels: that is no user's resize, and the
// form keeps the size it set. A user's resize afterwards counts again.
TEST_F(Layout, TheWindowTakingTheFormsSizeIsNoResize)
{
    formPeer.taking = [this] { form.Resized(form.ClientSize().Width - 1, form.ClientSize().Height + 1); };
    form.SetClientSize(537, 374);
    EXPECT_EQ(form.ClientSize().Width, 537);
    EXPECT_EQ(form.ClientSize().Height, 374);
    EXPECT_EQ(Control("Image").BoundsRect(), (TRect{0, 0, 440, 374}));

    formPeer.taking = nullptr;
    form.Resized(600, 374);
    EXPECT_EQ(form.ClientSize().Width, 600);
    EXPECT_EQ(Control("Image").BoundsRect(), (TRect{0, 0, 503, 374}));
}

// The back end hears of each change once; a user's resize is the window's already, the form's own is not.
TEST_F(Layout, PeersHearOfRealChangesOnly)
{
    form.SetClientSize(537, 374);
    EXPECT_EQ(formPeer.clientSizes, 1);
    EXPECT_EQ(PeerOf("Image").bounds, 1);
    EXPECT_EQ(PeerOf("PanelMain").bounds, 1);
    EXPECT_EQ(PeerOf("RadioGroupSize").bounds, 0);
    EXPECT_EQ(PeerOf("LabelCount").bounds, 0);

    form.Resized(600, 374);
    form.Resized(600, 374);
    EXPECT_EQ(formPeer.clientSizes, 1);
    EXPECT_EQ(PeerOf("Image").bounds, 2);

    auto& label = static_cast<plat::TLabel&>(Control("LabelCount"));
    label.SetCaption("3個 ");
    label.SetCaption("3個 ");
    label.SetColor(plat::clOlive);  // its colour already
    label.SetColor(plat::clRed);
    EXPECT_EQ(PeerOf("LabelCount").captions, 1);
    EXPECT_EQ(PeerOf("LabelCount").colours, 1);
}

// Another window took the focus and gave it back: the control that had it has it again, whatever the widgets said
// while the window was inactive; after the focus has left the controls in the active window, none takes it.
TEST_F(Layout, ActivationGivesTheFocusBackToTheActiveControl)
{
    for (const char* name : {"ButtonPick", "RadioGroupMark"}) {
        SCOPED_TRACE(name);
        formPeer.focused.clear();
        form.FocusChanged(&Control(name));
        form.Deactivated();
        form.FocusChanged(nullptr);
        EXPECT_EQ(form.ActiveControl(), &Control(name));
        EXPECT_TRUE(form.Activated());
        EXPECT_EQ(formPeer.focused, std::vector<std::string>{name});
        EXPECT_EQ(form.ActiveControl(), &Control(name));
    }

    formPeer.focused.clear();
    form.FocusChanged(nullptr);
    EXPECT_EQ(form.ActiveControl(), nullptr) << "the focus left the controls while the window was active";
    form.Deactivated();
    EXPECT_FALSE(form.Activated());
    EXPECT_TRUE(formPeer.focused.empty());
}

// A form of one control, for the components that need no window around them.
plat::TFormDesign OneControl(plat::TControlKind kind, std::vector<std::string> items = {}, int itemIndex = -1)
{
    plat::TControlDesign control;
    control.Kind = kind;
    control.Name = "Control";
    control.Items = std::move(items);
    control.ItemIndex = itemIndex;
    plat::TFormDesign design;
    design.Controls.push_back(control);
    return design;
}

TEST(Button, AcceleratorShownCaptionAndItsParts)
{
    const struct {
        const char* caption;
        char accelerator;
        const char* shown;
        plat::CaptionParts parts;  // round the underlined accelerator
    } cases[] = {
        {"開始　&B", 'B', "開始　B", {"開始　", "B", ""}},
        {"取る &p", 'P', "取る p", {"取る ", "p", ""}},
        {"&&Save", 0, "&Save", {"&Save", "", ""}},
        {"A&&B &c", 'C', "A&B c", {"A&B ", "c", ""}},  // the "&&" before it shows as one "&"
        {"&&&x", 'X', "&x", {"&", "x", ""}},
        {"&1st", '1', "1st", {"", "1", "st"}},
        {"trailing&", 0, "trailing&", {"trailing&", "", ""}},
        {"&", 0, "&", {"&", "", ""}},
        {"", 0, "", {"", "", ""}},
        {"&開始", 0, "開始", {"開始", "", ""}},  // no key types a kana or kanji as one letter
        {"&a &b", 'A', "a b", {"", "a", " b"}},  // the first marked letter counts
        {"取&&る &&&P", 'P', "取&る &P", {"取&る &", "P", ""}},
    };
    const plat::TFormDesign design = OneControl(plat::TControlKind::Button);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        plat::TForm form(design, nullptr);
        auto& button = static_cast<plat::TButton&>(*form.FindControl("Control"));
        button.SetCaption(c.caption);
        EXPECT_EQ(button.Accelerator(), c.accelerator);
        EXPECT_EQ(button.ShownCaption(), c.shown);
        const plat::CaptionParts parts = button.AcceleratorParts();
        EXPECT_EQ(parts.Before, c.parts.Before);
        EXPECT_EQ(parts.Marked, c.parts.Marked);
        EXPECT_EQ(parts.After, c.parts.After);
    }
}

TEST(RadioGroup, CheckedItemStaysWithinTheItems)
{
    plat::TForm form(OneControl(plat::TControlKind::RadioGroup, {"大", "中", "小"}, 1), nullptr);
    auto& group = static_cast<plat::TRadioGroup&>(*form.FindControl("Control"));
    const struct {
        int set, checked;
    } sets[] = {{2, 2}, {0, 0}, {3, -1}, {1, 1}, {-2, -1}, {-1, -1}};
    for (const auto& s : sets) {
        group.SetItemIndex(s.set);
        EXPECT_EQ(group.ItemIndex(), s.checked) << "set " << s.set;
    }
    // The user can only check an item that is there.
    form.ItemClicked(group, 2);
    form.ItemClicked(group, 7);
    form.ItemClicked(group, -1);
    EXPECT_EQ(group.ItemIndex(), 2);
}

TEST(Application, BaseNameIsTheFileNameWithoutItsLastExtension)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/usr/games/plimsa", "plimsa"},
        {"C:\\Games\\Plimsa\\plimsa.exe", "plimsa"},
        {"plimsa.js", "plimsa"},
        {"./build/plimsa.test.exe", "plimsa.test"},
        {"/opt/v1.2/plimsa", "plimsa"},
        {"/home/me/.plimsa", ".plimsa"},
        {"plimsa", "plimsa"},
        {"/usr/games/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::BaseName(c.path), c.name) << c.path;
}

}  // namespace
