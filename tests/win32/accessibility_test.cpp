// What a screen reader reads of the real windows under Wine, as an Active Accessibility client in the same process:
// each control's object from its window (roles, names, descriptions, values, Alt shortcuts), the board's table of
// cells (their names, places and states, navigation, hit tests, the press a reader makes), and the events a WinEvent
// hook receives when the labels change after a press and a take and when the board's cells change or take the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/accessibility.h"
#include "tests/win32/formwindow.h"

#include <oleacc.h>  // after <windows.h> (formwindow.h), as the platform layer's headers want it

namespace {

using plat::win32::Wide;
using plimsa_win32_test::Text;

// Wine describes the system's BUTTON windows as plain client areas; Windows gives them their own roles.
bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// A text an object gives. An object without one answers S_FALSE with no string, or fails (Windows' objects answer
// DISP_E_MEMBERNOTFOUND): either reads as empty, as a screen reader takes it.
template <typename Get>
std::wstring Read(Get get)
{
    BSTR text = nullptr;
    const HRESULT result = get(&text);
    std::wstring read = SUCCEEDED(result) && text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return read;
}

// What a client reads of a window's client area.
struct Reading {
    long Role = -1;
    std::wstring Name, Description, Value, Shortcut;
};

Reading ReadObject(IAccessible* object, VARIANT child)
{
    Reading reading;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4)
        reading.Role = role.lVal;
    reading.Name = Read([&](BSTR* text) { return object->get_accName(child, text); });
    reading.Description = Read([&](BSTR* text) { return object->get_accDescription(child, text); });
    reading.Value = Read([&](BSTR* text) { return object->get_accValue(child, text); });
    reading.Shortcut = Read([&](BSTR* text) { return object->get_accKeyboardShortcut(child, text); });
    return reading;
}

std::optional<Reading> ReadWindow(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return std::nullopt;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Reading reading = ReadObject(object, self);
    object->Release();
    return reading;
}

class Win32Accessibility : public ::testing::Test {
protected:
    Win32Accessibility() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Win32Accessibility() override { CoUninitialize(); }

    TFormPlimsa& Form() { return window_.Form(); }
    HWND Window(const plat::TControl* control) { return window_.Window(control); }

    plimsa_win32_test::FormWindow window_{20261215u};
};

// Every control as a screen reader finds it. The board, the panel and the labels are windows of our own classes,
// described from the design; the buttons, group boxes and radio buttons are the system's, described by it.
TEST_F(Win32Accessibility, ControlsHaveTheirRolesNamesAndDescriptions)
{
    struct Case {
        const char* What;
        HWND Window;
        long Role;
        bool SystemRole;  // the role of the system's BUTTON class
        std::wstring Name, Description, Value, Shortcut;
    };
    const auto& design = TFormPlimsa::Design();
    const std::wstring boardDescription = Wide(design.Controls[0].AccessibleDescription);
    const Case cases[] = {
        {"window", window_.Handle(), ROLE_SYSTEM_CLIENT, false, Wide(design.Caption), L"", L"", L""},
        {"board", Window(Form().Image), ROLE_SYSTEM_TABLE, false, L"盤面", boardDescription, L"", L""},
        {"panel", Window(Form().PanelMain), ROLE_SYSTEM_GROUPING, false, L"操作パネル", L"", L"", L""},
        {"size group", Window(Form().RadioGroupSize), ROLE_SYSTEM_GROUPING, true, L"サイズ", L"", L"", L""},
        {"size item", window_.Item(*Form().RadioGroupSize, 0), ROLE_SYSTEM_RADIOBUTTON, true, L"大",
         L"", L"", L""},
        {"ikko group", Window(Form().RadioGroupIkko), ROLE_SYSTEM_GROUPING, true, L"１つだけ", L"", L"", L""},
        {"begin", Window(Form().ButtonBegin), ROLE_SYSTEM_PUSHBUTTON, true, L"開始　B", L"", L"", L"Alt+B"},
        {"pick", Window(Form().ButtonPick), ROLE_SYSTEM_PUSHBUTTON, true, L"取る P", L"", L"", L"Alt+P"},
        {"close", Window(Form().ButtonClose), ROLE_SYSTEM_PUSHBUTTON, true, L"終了 X", L"", L"", L"Alt+X"},
        // The labels' captions end alike: their names say what each counts.
        {"count", Window(Form().LabelCount), ROLE_SYSTEM_STATICTEXT, false, L"選んだかたまりの個数 個", L"", L"個",
         L""},
        {"price", Window(Form().LabelTen), ROLE_SYSTEM_STATICTEXT, false, L"選んだかたまりを取ると入る点 点", L"",
         L"点", L""},
        {"total", Window(Form().LabelTotal), ROLE_SYSTEM_STATICTEXT, false, L"合計点 点", L"", L"点", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<Reading> reading = ReadWindow(c.Window);
        ASSERT_TRUE(reading);
        if (!c.SystemRole || !UnderWine()) {
            EXPECT_EQ(reading->Role, c.Role);
        }
        EXPECT_EQ(reading->Name, c.Name);
        EXPECT_EQ(reading->Description, c.Description);
        EXPECT_EQ(reading->Value, c.Value);
        EXPECT_EQ(reading->Shortcut, c.Shortcut);
    }
}

// One event as the hook received it, with what the object it names said at that moment.
struct Heard {
    DWORD Event;
    HWND Window;
    LONG Child;
    std::wstring Name, Value;
};

std::vector<Heard>* heard = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!heard || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    Heard h{event, window, child, L"", L""};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                            &accessible, &which))) {
        const Reading reading = ReadObject(accessible, which);
        h.Name = reading.Name;
        h.Value = reading.Value;
        accessible->Release();
    }
    heard->push_back(h);
}

// A hook on the events of changed names, values and live regions, out of context: it hears them as the test's
// message loop runs.
class Win32Announcements : public Win32Accessibility {
protected:
    Win32Announcements()
    {
        heard = &events_;
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Hear,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~Win32Announcements() override
    {
        UnhookWinEvent(hook_);
        heard = nullptr;
    }

    // The events heard since the last call for one label window.
    std::vector<Heard> HeardFor(HWND label) const
    {
        std::vector<Heard> found;
        for (const Heard& h : events_)
            if (h.Window == label)
                found.push_back(h);
        return found;
    }

    // The events that announce one changed label, each heard once, each reading the label's new caption (trimmed)
    // as its value and in its name: its name and value changed, and where the system does not say the form's
    // announcements itself (Wine's UI Automation has no notifications), its live region's content.
    void ExpectAnnounced(const plat::TControl* label)
    {
        SCOPED_TRACE(label->Name());
        std::wstring caption = Text(Window(label));
        caption.erase(caption.find_last_not_of(L"　 ") + 1);
        const std::vector<Heard> found = HeardFor(Window(label));
        std::vector<DWORD> expected = {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE};
        if (!plat::win32::SystemAnnounces())
            expected.push_back(EVENT_OBJECT_LIVEREGIONCHANGED);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Event, expected[i]);
            EXPECT_EQ(found[i].Value, caption);
            EXPECT_EQ(found[i].Name, Wide(label->AccessibleName()) + L" " + caption);
        }
    }

    void Press(const game::CellPoint& cell, UINT message)
    {
        events_.clear();
        window_.Mouse(Window(Form().Image), message, MK_LBUTTON, 20 * cell.Column + 10, 22 * cell.Row + 11);
    }

    std::vector<Heard> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

// A press announces the group's count and price once each, the total not; pressing the same group again changes
// nothing and announces nothing; the take announces the new total.
TEST_F(Win32Announcements, LabelsAreAnnouncedOnceWhenTheirCaptionChanges)
{
    ASSERT_TRUE(hook_);
    const auto cell = plimsa_win32_test::FindCell(Form().Game(), true);
    ASSERT_TRUE(cell);

    Press(*cell, WM_LBUTTONDOWN);
    ExpectAnnounced(Form().LabelCount);
    ExpectAnnounced(Form().LabelTen);
    EXPECT_TRUE(HeardFor(Window(Form().LabelTotal)).empty());

    Press(*cell, WM_LBUTTONDOWN);
    for (const plat::TControl* label : {Form().LabelCount, Form().LabelTen, Form().LabelTotal})
        EXPECT_TRUE(HeardFor(Window(label)).empty()) << label->Name();

    const int before = Form().Game().TotalScore;
    Press(*cell, WM_LBUTTONDBLCLK);
    ASSERT_NE(Form().Game().TotalScore, before);
    ExpectAnnounced(Form().LabelTotal);
}

// ---- The board as a table of cells ----

VARIANT ChildId(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The board's object as a client holds it, and what it reads of the cells. A cell is named by its child id: 1 for
// the top-left cell, row by row.
class Win32BoardTable : public Win32Accessibility {
protected:
    Win32BoardTable()
    {
        AccessibleObjectFromWindow(Window(Form().Image), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&board_));
    }
    ~Win32BoardTable() override
    {
        if (board_)
            board_->Release();
    }

    IAccessible& Board() { return *board_; }
    const plat::TGridShape& Shape() { return Form().Image->GridShape(); }
    LONG IdOf(plat::TCellPlace place) { return place.Row * Shape().Columns + place.Column + 1; }
    plat::TCellPlace PlaceOf(LONG id)
    {
        return {static_cast<int>(id - 1) % Shape().Columns, static_cast<int>(id - 1) / Shape().Columns};
    }
    LONG Cells() { return Shape().Columns * Shape().Rows; }

    std::wstring Name(LONG id)
    {
        return Read([&](BSTR* text) { return board_->get_accName(ChildId(id), text); });
    }
    std::wstring Description(LONG id)
    {
        return Read([&](BSTR* text) { return board_->get_accDescription(ChildId(id), text); });
    }
    long State(LONG id)
    {
        VARIANT state;
        VariantInit(&state);
        return SUCCEEDED(board_->get_accState(ChildId(id), &state)) && state.vt == VT_I4 ? state.lVal : -1;
    }
    RECT Location(LONG id)
    {
        long left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(board_->accLocation(&left, &top, &width, &height, ChildId(id)), S_OK) << id;
        return {left, top, left + width, top + height};
    }
    // The child a move leads to; none where the object answers with none.
    std::optional<LONG> Navigate(LONG from, long direction)
    {
        VARIANT end;
        VariantInit(&end);
        if (board_->accNavigate(direction, ChildId(from), &end) != S_OK || end.vt != VT_I4)
            return std::nullopt;
        return end.lVal;
    }
    std::optional<LONG> HitTest(POINT screen)
    {
        VARIANT child;
        VariantInit(&child);
        if (board_->accHitTest(screen.x, screen.y, &child) != S_OK || child.vt != VT_I4)
            return std::nullopt;
        return child.lVal;
    }
    // The focused cell; none when the object gives no child.
    std::optional<LONG> Focus()
    {
        VARIANT child;
        VariantInit(&child);
        if (board_->get_accFocus(&child) != S_OK || child.vt != VT_I4 || child.lVal == CHILDID_SELF)
            return std::nullopt;
        return child.lVal;
    }
    // The selected cells as a client collects them: none, one child, or an enumeration of children.
    std::vector<LONG> Selection()
    {
        VARIANT selection;
        VariantInit(&selection);
        std::vector<LONG> ids;
        if (FAILED(board_->get_accSelection(&selection)))
            return ids;
        if (selection.vt == VT_I4)
            ids.push_back(selection.lVal);
        if (selection.vt == VT_UNKNOWN && selection.punkVal) {
            IEnumVARIANT* children = nullptr;
            if (SUCCEEDED(selection.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children)))) {
                VARIANT child;
                ULONG fetched = 0;
                while (children->Next(1, &child, &fetched) == S_OK && fetched == 1)
                    ids.push_back(child.vt == VT_I4 ? child.lVal : -1);
                children->Release();
            }
            selection.punkVal->Release();
        }
        return ids;
    }
    // The cells of the selected group, from the game, in child ids, ascending.
    std::vector<LONG> GroupIds()
    {
        const game::GameBoard& game = Form().Game();
        std::vector<LONG> ids;
        for (int i = 1; i <= game.Selection.SelCount; ++i) {
            const game::CellPos cell = game.Selection.SelCells[i];
            ids.push_back(IdOf({cell.Column - game.GameSettings.ColFirst, cell.Row - game.GameSettings.RowFirst}));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A cell of a group of two or more, as a child id.
    LONG GroupCell()
    {
        const auto cell = plimsa_win32_test::FindCell(Form().Game(), true);
        EXPECT_TRUE(cell);
        const game::GameSettings& s = Form().Game().GameSettings;
        return cell ? IdOf({cell->Column - s.ColFirst, cell->Row - s.RowFirst}) : 1;
    }

    IAccessible* board_ = nullptr;
};

constexpr long CellStates = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;

// The board is a table of 14 x 11 cells, its children row by row: each a cell named by what it shows, its place as
// its description, selectable and focusable, its one action 「選ぶ」. A press on a group renames its cells, and only
// those, with the selection's mark, and selects them.
TEST_F(Win32BoardTable, CellsAreItsChildrenRowByRowWithNamesPlacesAndStates)
{
    ASSERT_TRUE(board_);
    long count = 0;
    ASSERT_EQ(Board().get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 14 * 11);
    ASSERT_EQ(count, Cells());
    const struct {
        LONG Id;
        const wchar_t* Place;
    } places[] = {{1, L"1行1列"}, {2, L"1行2列"}, {15, L"2行1列"}, {14 * 11, L"11行14列"}};
    for (const auto& p : places)
        EXPECT_EQ(Description(p.Id), p.Place) << p.Id;

    std::vector<std::wstring> before;
    for (LONG id = 1; id <= Cells(); ++id) {
        SCOPED_TRACE(id);
        VARIANT role;
        VariantInit(&role);
        ASSERT_EQ(Board().get_accRole(ChildId(id), &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_CELL);
        before.push_back(Name(id));
        EXPECT_EQ(before.back(), Wide(plat::AccessibleCellFace(*Form().Image, PlaceOf(id)).Name));
        EXPECT_EQ(before.back().find_first_of(L" 　"), std::wstring::npos);
        EXPECT_EQ(before.back().find(L"選択中"), std::wstring::npos);
        EXPECT_EQ(Description(id), Wide(plat::SpokenPlace(PlaceOf(id))));
        EXPECT_EQ(State(id), CellStates);
        EXPECT_EQ(Read([&](BSTR* text) { return Board().get_accDefaultAction(ChildId(id), text); }), L"選ぶ");
        IDispatch* object = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(Board().get_accChild(ChildId(id), &object), S_FALSE);
        EXPECT_EQ(object, nullptr);
    }
    BSTR past = nullptr;
    EXPECT_TRUE(FAILED(Board().get_accName(ChildId(Cells() + 1), &past)));
    EXPECT_TRUE(Selection().empty());

    const LONG pressed = GroupCell();
    const plat::TRect rect = Shape().CellRect(PlaceOf(pressed));
    window_.Mouse(Window(Form().Image), WM_LBUTTONDOWN, MK_LBUTTON, rect.Left + rect.Width / 2,
                  rect.Top + rect.Height / 2);
    const std::vector<LONG> group = GroupIds();
    ASSERT_GE(group.size(), 2u);
    EXPECT_EQ(Selection(), group);
    for (LONG id = 1; id <= Cells(); ++id) {
        SCOPED_TRACE(id);
        if (std::find(group.begin(), group.end(), id) != group.end()) {
            EXPECT_EQ(Name(id), before[static_cast<std::size_t>(id - 1)] + L"・選択中");
            EXPECT_EQ(State(id), CellStates | STATE_SYSTEM_SELECTED);
        } else {
            EXPECT_EQ(Name(id), before[static_cast<std::size_t>(id - 1)]);
            EXPECT_EQ(State(id), CellStates);
        }
    }
}

// The arrows of a reader's object navigation follow the table and stop at its edges; the table leads to its first
// and last cells. Each cell lies on the screen where the board shows it, at 100 % and at 150 %: its location's
// centre hits it, cells side by side touch, and a point of the image off the grid is the table itself.
TEST_F(Win32BoardTable, NavigationLocationsAndHitTestsFollowTheGrid)
{
    ASSERT_TRUE(board_);
    const LONG columns = Shape().Columns;
    const LONG last = Cells();
    const struct {
        LONG From;
        long Direction;
        std::optional<LONG> To;
    } moves[] = {
        {1, NAVDIR_RIGHT, 2},
        {1, NAVDIR_DOWN, columns + 1},
        {1, NAVDIR_LEFT, std::nullopt},
        {1, NAVDIR_UP, std::nullopt},
        {columns, NAVDIR_RIGHT, std::nullopt},
        {columns + 2, NAVDIR_UP, 2},
        {columns + 2, NAVDIR_LEFT, columns + 1},
        {last, NAVDIR_DOWN, std::nullopt},
        {last, NAVDIR_RIGHT, std::nullopt},
        {last, NAVDIR_UP, last - columns},
        {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1},
        {CHILDID_SELF, NAVDIR_LASTCHILD, last},
    };
    for (const auto& m : moves)
        EXPECT_EQ(Navigate(m.From, m.Direction), m.To) << "from " << m.From << " direction " << m.Direction;

    HWND image = Window(Form().Image);
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        if (window_.Dpi() != dpi)
            window_.ChangeDpi(dpi);
        const double ratio = dpi / 96.0;
        POINT origin{0, 0};
        ClientToScreen(image, &origin);
        for (const LONG id : {1L, 2L, columns, columns + 1, columns + 2, last}) {
            SCOPED_TRACE(id);
            const RECT box = Location(id);
            const plat::TRect cell = Shape().CellRect(PlaceOf(id));
            EXPECT_EQ(box.left, origin.x + plat::DevicePixel(cell.Left, ratio));
            EXPECT_EQ(box.top, origin.y + plat::DevicePixel(cell.Top, ratio));
            EXPECT_EQ(box.right, origin.x + plat::DevicePixel(cell.Left + cell.Width, ratio));
            EXPECT_EQ(box.bottom, origin.y + plat::DevicePixel(cell.Top + cell.Height, ratio));
            EXPECT_EQ(HitTest({(box.left + box.right) / 2, (box.top + box.bottom) / 2}), id);
            EXPECT_EQ(HitTest({box.left, box.top}), id);
            EXPECT_EQ(HitTest({box.right - 1, box.bottom - 1}), id);
        }
        EXPECT_EQ(Location(1).right, Location(2).left);
        EXPECT_EQ(Location(1).bottom, Location(columns + 1).top);
        // The image's top-left pixel lies outside the dealt grid, in the black round it.
        ASSERT_FALSE(Form().Image->CellAt(0, 0));
        EXPECT_EQ(HitTest(origin), CHILDID_SELF);
    }
}

// The events of a reader's hook on the board window: focus, names, states and the table's order.
class Win32BoardEvents : public Win32BoardTable {
protected:
    Win32BoardEvents()
    {
        heard = &events_;
        hook_ = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_NAMECHANGE, nullptr, Hear, GetCurrentProcessId(),
                                0, WINEVENT_OUTOFCONTEXT);
    }
    ~Win32BoardEvents() override
    {
        UnhookWinEvent(hook_);
        heard = nullptr;
    }

    // The cells named by the events of one kind heard on the board, ascending; the window's own events (the
    // system's focus event for the window, say) left out.
    std::vector<LONG> Children(DWORD event)
    {
        std::vector<LONG> children;
        for (const Heard& h : events_)
            if (h.Event == event && h.Window == Window(Form().Image) && h.Child != CHILDID_SELF)
                children.push_back(h.Child);
        std::sort(children.begin(), children.end());
        return children;
    }
    // The names the focus events read, in the order heard.
    std::vector<std::wstring> FocusNames()
    {
        std::vector<std::wstring> names;
        for (const Heard& h : events_)
            if (h.Event == EVENT_OBJECT_FOCUS && h.Window == Window(Form().Image))
                names.push_back(h.Name);
        return names;
    }

    std::vector<Heard> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

// A reader's press on a cell: the call returns before the game runs; once the messages are handled the cell's group
// is selected, the count and price labels say so, and the names and states of exactly the group's cells changed.
TEST_F(Win32BoardEvents, ADefaultActionPressesTheCellOnceTheCallHasReturned)
{
    ASSERT_TRUE(board_ && hook_);
    const LONG cell = GroupCell();
    const std::wstring count = Text(Window(Form().LabelCount));
    ASSERT_EQ(Board().accDoDefaultAction(ChildId(cell)), S_OK);
    EXPECT_EQ(Form().Game().Selection.SelCount, 0) << "the press ran inside the reader's call";
    EXPECT_EQ(Text(Window(Form().LabelCount)), count);

    window_.Pump();
    const std::vector<LONG> group = GroupIds();
    ASSERT_GE(group.size(), 2u);
    EXPECT_EQ(Selection(), group);
    EXPECT_EQ(Name(cell).substr(Name(cell).size() - 4), L"・選択中");
    EXPECT_EQ(Text(Window(Form().LabelCount)).substr(0, 2), std::to_wstring(group.size()) + L"個");
    EXPECT_EQ(Children(EVENT_OBJECT_NAMECHANGE), group);
    EXPECT_EQ(Children(EVENT_OBJECT_STATECHANGE), group);
    EXPECT_TRUE(Children(EVENT_OBJECT_FOCUS).empty()) << "the board does not have the focus";

    EXPECT_TRUE(FAILED(Board().accDoDefaultAction(ChildId(Cells() + 1))));
}

// F6 gives the cursor's cell the focus: the reader hears it and reads it as focused; an arrow moves the focus to the
// next cell; F6 back leaves no cell focused. A new deal of another size rebuilds the table.
TEST_F(Win32BoardEvents, F6FocusesTheCursorsCellAndANewSizeReordersTheTable)
{
    ASSERT_TRUE(board_ && hook_);
    EXPECT_FALSE(Focus());
    window_.Type({}, VK_F6);
    const LONG first = IdOf(Form().Image->Cursor());
    EXPECT_EQ(Focus(), first);
    EXPECT_EQ(State(first), CellStates | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(Children(EVENT_OBJECT_FOCUS), std::vector<LONG>{first});
    // After the system's event for the window, which reads as the table, the cell's: what the reader says last.
    ASSERT_FALSE(FocusNames().empty());
    EXPECT_EQ(FocusNames().back(), Name(first));

    events_.clear();
    window_.Type({}, VK_RIGHT);
    EXPECT_EQ(Focus(), first + 1);
    EXPECT_EQ(State(first), CellStates);
    EXPECT_EQ(Children(EVENT_OBJECT_FOCUS), std::vector<LONG>{first + 1});

    events_.clear();
    window_.Type({}, VK_F6);
    EXPECT_FALSE(Focus());
    EXPECT_EQ(State(first + 1), CellStates);
    EXPECT_TRUE(Children(EVENT_OBJECT_FOCUS).empty()) << "no cell takes the focus";

    // The smallest size, then a new deal: 8 x 7 cells.
    events_.clear();
    SendMessageW(window_.Item(*Form().RadioGroupSize, 2), BM_CLICK, 0, 0);
    SendMessageW(Window(Form().ButtonBegin), BM_CLICK, 0, 0);
    window_.Pump();
    long count = 0;
    ASSERT_EQ(Board().get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 8 * 7);
    const auto reordered = std::count_if(events_.begin(), events_.end(), [&](const Heard& h) {
        return h.Event == EVENT_OBJECT_REORDER && h.Window == Window(Form().Image) && h.Child == CHILDID_SELF;
    });
    EXPECT_EQ(reordered, 1);
}

}  // namespace
