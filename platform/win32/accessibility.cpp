// The accessible objects of our own windows: the system's object for a window (its place, state and navigation)
// with the role, name, description, value and shortcut of the control's face in front of it, and for the board its
// cells as simple children; the board's events, and the form's announcements.
#include "platform/win32/accessibility.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixels.h"

namespace plat::win32 {

namespace {

// The annotation service's class and interface, and UI Automation's live setting with its polite value (general
// Windows documentation): a live region whose changes a screen reader speaks when it is idle.
constexpr GUID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG LiveSettingPolite = 1;
// Windows 8 and later; older Windows passes it to no one.
constexpr DWORD LiveRegionChangedEvent = 0x8019;

BSTR MakeBstr(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

// A UTF-8 text as the caller's new string: S_OK, or E_OUTOFMEMORY with none.
HRESULT CopyText(const std::string& text, BSTR* out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    try {
        *out = MakeBstr(Wide(text));
    } catch (...) {
        return E_OUTOFMEMORY;  // std::wstring's allocation: nothing else there throws
    }
    return *out ? S_OK : E_OUTOFMEMORY;
}

VARIANT ChildVariant(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A cell's child id: 1 for the top-left cell, row by row.
LONG ChildIdOf(const TGridShape& shape, TCellPlace place) { return place.Row * shape.Columns + place.Column + 1; }

int CellCount(const TGridShape& shape) { return shape.Columns * shape.Rows; }

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

LONG ToMsaaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Window:
        return ROLE_SYSTEM_CLIENT;
    case TAccessibleRole::Grouping:
    case TAccessibleRole::RadioGroup:
        return ROLE_SYSTEM_GROUPING;
    case TAccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case TAccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case TAccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::Table:
        return ROLE_SYSTEM_TABLE;
    case TAccessibleRole::Cell:
        return ROLE_SYSTEM_CELL;
    }
    return ROLE_SYSTEM_CLIENT;
}

// A COM object with these interfaces, counting its references and deleting itself with the last.
template <typename... Interfaces>
class ComObject : public Interfaces... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> references_{1};
};

// The selected cells, as a client enumerates them: their child ids, in order.
class ChildEnumeration final : public ComObject<IEnumVARIANT> {
public:
    explicit ChildEnumeration(std::vector<LONG> ids, std::size_t next = 0) : ids_(std::move(ids)), next_(next) {}
    ChildEnumeration(const ChildEnumeration&) = delete;
    ChildEnumeration& operator=(const ChildEnumeration&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id != IID_IUnknown && id != IID_IEnumVARIANT) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override
    {
        if (!out)
            return E_POINTER;
        ULONG given = 0;
        for (; given < wanted && next_ < ids_.size(); ++given)
            out[given] = ChildVariant(ids_[next_++]);
        if (fetched)
            *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        const std::size_t left = ids_.size() - next_;
        next_ += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override
    {
        if (!copy)
            return E_POINTER;
        *copy = nullptr;
        try {
            *copy = new ChildEnumeration(ids_, next_);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    ~ChildEnumeration() override = default;

    std::vector<LONG> ids_;
    std::size_t next_;
};

// The system's object for a window with the control's face in front of it, read anew at each question: a label's
// name and value change with its caption, the board's cells with each event, and a screen reader may keep the
// object. The board's cells are its children, simple elements with no object of their own, each described by the
// platform's face of the cell. Everything it does not override goes to the system's object, as does every question
// once the window has gone. No exception leaves a method: the caller may be another process.
class ControlAccessible final : public ComObject<IAccessible, IOleWindow> {
public:
    ControlAccessible(HWND window, IAccessible* standard, ControlOfWindow controlOf)
        : window_(window), standard_(standard), controlOf_(controlOf)
    {
        standard_->AddRef();
    }
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (id == IID_IOleWindow)
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IOleWindow: the window the object belongs to, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: what the face says of the window itself, and of each cell of the board.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (const std::optional<Cell> cell = CellOf(child))
            return CellText(*cell, name, &TAccessibleCellFace::Name);
        return FaceText(child, name, &TAccessibleFace::Name, [&] { return standard_->get_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (CellOf(child))
            return NoText(value);
        return FaceText(child, value, &TAccessibleFace::Value, [&] { return standard_->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (const std::optional<Cell> cell = CellOf(child))
            return CellText(*cell, description, &TAccessibleCellFace::Description);
        return FaceText(child, description, &TAccessibleFace::Description,
                        [&] { return standard_->get_accDescription(child, description); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        if (CellOf(child))
            return NoText(shortcut);
        return FaceText(child, shortcut, &TAccessibleFace::Shortcut,
                        [&] { return standard_->get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const bool cell = CellOf(child).has_value();
        const std::optional<TAccessibleFace> face = IsSelf(child) ? Face() : std::nullopt;
        if (!face && !cell)
            return standard_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        *role = ChildVariant(cell ? ROLE_SYSTEM_CELL : ToMsaaRole(face->Role));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const std::optional<Cell> cell = CellOf(child);
        if (!cell)
            return standard_->get_accState(child, state);
        if (!state)
            return E_POINTER;
        const std::optional<TAccessibleCellFace> face = CellFace(*cell);
        LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (face && face->Selected)
            flags |= STATE_SYSTEM_SELECTED;
        if (face && face->Focused)
            flags |= STATE_SYSTEM_FOCUSED;
        *state = ChildVariant(flags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return CellOf(child) ? NoText(help) : standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return CellOf(child) ? DISP_E_MEMBERNOTFOUND : standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return CellOf(child) ? CopyText(std::string(CellActionName), action)
                             : standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const std::optional<Cell> cell = CellOf(child);
        if (!cell)
            return standard_->accDoDefaultAction(child);
        return PostMessageW(window_, PressCellMessage, static_cast<WPARAM>(cell->Place.Column),
                            static_cast<LPARAM>(cell->Place.Row))
                   ? S_OK
                   : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        // A cell is selected with its group by a press, its default action; a client does not pick cells itself.
        return CellOf(child) ? DISP_E_MEMBERNOTFOUND : standard_->accSelect(flags, child);
    }

    // IAccessible: the board's cells as the table's children.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const TImage* board = Board();
        if (!board)
            return standard_->get_accChildCount(count);
        if (!count)
            return E_POINTER;
        *count = CellCount(board->GridShape());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        // A cell is a simple element: its questions go to this object with its child id.
        if (!CellOf(child))
            return standard_->get_accChild(child, object);
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        const TImage* board = Board();
        if (!board || GetFocus() != window_)
            return standard_->get_accFocus(child);
        if (!child)
            return E_POINTER;
        const TCellPlace cursor = board->Cursor();
        const std::optional<TAccessibleCellFace> face = CellFace({board, cursor});
        if (!face || !face->Focused)
            return standard_->get_accFocus(child);
        *child = ChildVariant(ChildIdOf(board->GridShape(), cursor));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        const TImage* board = Board();
        if (!board)
            return standard_->get_accSelection(children);
        if (!children)
            return E_POINTER;
        VariantInit(children);
        std::vector<LONG> ids;
        try {
            ids = SelectedIds(*board);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        if (ids.empty())
            return S_FALSE;
        if (ids.size() == 1) {
            *children = ChildVariant(ids.front());
            return S_OK;
        }
        try {
            children->punkVal = new ChildEnumeration(std::move(ids));
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        children->vt = VT_UNKNOWN;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        const std::optional<Cell> cell = CellOf(child);
        if (!cell)
            return standard_->accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height)
            return E_POINTER;
        const RECT box = ScreenBoxOf(*cell);
        *left = box.left;
        *top = box.top;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        const TImage* board = Board();
        const std::optional<Cell> cell = CellOf(start);
        if (!board || (!cell && !IsSelf(start)))
            return standard_->accNavigate(direction, start, end);
        const std::optional<LONG> found = cell ? Neighbour(*cell, direction) : EndChild(*board, direction);
        if (!found && !cell)
            return standard_->accNavigate(direction, start, end);
        if (!end)
            return E_POINTER;
        VariantInit(end);
        if (!found)
            return S_FALSE;  // past the table's edge, or a direction a cell does not have
        *end = ChildVariant(*found);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        const HRESULT result = standard_->accHitTest(x, y, child);
        const TImage* board = Board();
        if (result != S_OK || !board || !child || !IsSelf(*child))
            return result;
        // The point is over the window's client area: over the cell there, if there is one.
        POINT point{x, y};
        ScreenToClient(window_, &point);
        const double ratio = Shown().Ratio;
        if (const std::optional<TCellPlace> place =
                board->CellAt(LogicalPixel(point.x, ratio), LogicalPixel(point.y, ratio)))
            *child = ChildVariant(ChildIdOf(board->GridShape(), *place));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // A cell of the board a child id names.
    struct Cell {
        const TImage* Board;
        TCellPlace Place;
    };

    ~ControlAccessible() override { standard_->Release(); }

    // The control the window shows, while it lives and shows one.
    ShownControl Shown() const noexcept { return IsWindow(window_) ? controlOf_(window_) : ShownControl{}; }

    // The control's face while its window lives; none after, or where it cannot be copied.
    std::optional<TAccessibleFace> Face() const noexcept
    {
        const ShownControl shown = Shown();
        if (!shown.Control)
            return std::nullopt;
        try {
            return AccessibleFace(*shown.Control);
        } catch (...) {
            return std::nullopt;  // the face's texts could not be copied
        }
    }

    // The board whose cells are the object's children: the control, when it is an image with a grid of cells.
    const TImage* Board() const noexcept
    {
        const ShownControl shown = Shown();
        if (!shown.Control || shown.Control->Kind() != TControlKind::Image)
            return nullptr;
        const auto& image = static_cast<const TImage&>(*shown.Control);
        return image.HasGrid() && CellCount(image.GridShape()) > 0 ? &image : nullptr;
    }

    // The cell a child id names; none for the object itself, for an id past the last cell, and off the board.
    std::optional<Cell> CellOf(const VARIANT& child) const noexcept
    {
        const TImage* board = Board();
        if (!board || child.vt != VT_I4 || child.lVal < 1 || child.lVal > CellCount(board->GridShape()))
            return std::nullopt;
        const int index = static_cast<int>(child.lVal) - 1;
        const int columns = board->GridShape().Columns;
        return Cell{board, {index % columns, index / columns}};
    }

    static std::optional<TAccessibleCellFace> CellFace(const Cell& cell) noexcept
    {
        try {
            return AccessibleCellFace(*cell.Board, cell.Place);
        } catch (...) {
            return std::nullopt;  // the face's texts could not be copied
        }
    }

    static HRESULT CellText(const Cell& cell, BSTR* out, std::string TAccessibleCellFace::*text) noexcept
    {
        const std::optional<TAccessibleCellFace> face = CellFace(cell);
        if (!face) {
            if (out)
                *out = nullptr;
            return E_OUTOFMEMORY;
        }
        return CopyText((*face).*text, out);
    }

    // A text a cell does not have.
    static HRESULT NoText(BSTR* out) noexcept
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return S_FALSE;
    }

    // One text of the window's face as the caller's string, where the face has it; otherwise the system's answer.
    // A label's value is its face's even when empty (a label that shows nothing).
    template <typename System>
    HRESULT FaceText(const VARIANT& child, BSTR* out, std::string TAccessibleFace::*text, System system) noexcept
    {
        const std::optional<TAccessibleFace> face = IsSelf(child) ? Face() : std::nullopt;
        const bool labelValue = face && text == &TAccessibleFace::Value && face->Role == TAccessibleRole::StaticText;
        if (!face || (((*face).*text).empty() && !labelValue))
            return system();
        return CopyText((*face).*text, out);
    }

    // The cell's rectangle on the screen in device pixels, its edges scaled one by one as the board's are drawn.
    RECT ScreenBoxOf(const Cell& cell) const noexcept
    {
        const TRect logical = cell.Board->GridShape().CellRect(cell.Place);
        const double ratio = Shown().Ratio;
        RECT box{DevicePixel(logical.Left, ratio), DevicePixel(logical.Top, ratio),
                 DevicePixel(logical.Left + logical.Width, ratio), DevicePixel(logical.Top + logical.Height, ratio)};
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&box), 2);
        return box;
    }

    // The cell next to this one in a direction, in the table or in reading order; none past the edge.
    static std::optional<LONG> Neighbour(const Cell& cell, long direction) noexcept
    {
        const TGridShape& shape = cell.Board->GridShape();
        TCellPlace next = cell.Place;
        switch (direction) {
        case NAVDIR_UP:
            --next.Row;
            break;
        case NAVDIR_DOWN:
            ++next.Row;
            break;
        case NAVDIR_LEFT:
            --next.Column;
            break;
        case NAVDIR_RIGHT:
            ++next.Column;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_PREVIOUS: {
            const LONG id = ChildIdOf(shape, cell.Place) + (direction == NAVDIR_NEXT ? 1 : -1);
            return id >= 1 && id <= CellCount(shape) ? std::optional<LONG>(id) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
        return shape.Contains(next) ? std::optional<LONG>(ChildIdOf(shape, next)) : std::nullopt;
    }

    // The table's first or last cell; none for a direction that leaves the table.
    static std::optional<LONG> EndChild(const TImage& board, long direction) noexcept
    {
        if (direction == NAVDIR_FIRSTCHILD)
            return 1;
        if (direction == NAVDIR_LASTCHILD)
            return CellCount(board.GridShape());
        return std::nullopt;
    }

    static std::vector<LONG> SelectedIds(const TImage& board)
    {
        const TGridShape& shape = board.GridShape();
        std::vector<LONG> ids;
        for (int row = 0; row < shape.Rows; ++row)
            for (int column = 0; column < shape.Columns; ++column)
                if (AccessibleCellFace(board, {column, row}).Selected)
                    ids.push_back(ChildIdOf(shape, {column, row}));
        return ids;
    }

    HWND window_;
    IAccessible* standard_;
    ControlOfWindow controlOf_;
};

}  // namespace

ComApartment::ComApartment()
{
    // Fails only where the thread is in COM's other model already; the objects are then called there.
    initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    if (initialized_)
        CoUninitialize();
}

LRESULT AccessibleObject(HWND window, ControlOfWindow controlOf, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto fallBack = [&] { return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam); };
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return fallBack();
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))))
        return fallBack();
    ControlAccessible* object = nullptr;
    try {
        object = new ControlAccessible(window, standard, controlOf);
    } catch (...) {
        // No memory for the object: the window is described as the system describes it.
    }
    standard->Release();
    if (!object)
        return fallBack();
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result > 0 ? result : fallBack();
}

void CursorCellFocused(HWND window, const TImage& board) noexcept
{
    const TGridShape& shape = board.GridShape();
    if (GetFocus() != window || !board.Focused() || !shape.Contains(board.Cursor()))
        return;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, ChildIdOf(shape, board.Cursor()));
}

void CellsChanged(HWND window, const TImage& board, const std::vector<TCellPlace>& cells) noexcept
{
    // A cell's look is its name and whether it is selected, one of its states.
    const TGridShape& shape = board.GridShape();
    for (const TCellPlace& cell : cells) {
        if (!shape.Contains(cell))
            continue;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, ChildIdOf(shape, cell));
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, ChildIdOf(shape, cell));
    }
}

void TableRebuilt(HWND window) noexcept { NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF); }

namespace {

// UI Automation's notifications (Windows 10 1709 and later), looked up in the system's library where it has them:
// a provider for a window, and the notification raised on it. The provider's interface is passed as the COM object
// it is; nothing here calls it.
using HostProviderFunction = HRESULT WINAPI(HWND, IUnknown**);
using NotificationFunction = HRESULT WINAPI(IUnknown*, int kind, int processing, BSTR text, BSTR activity);
// NotificationKind_ActionCompleted and NotificationProcessing_MostRecent (general Windows documentation): the
// outcome of the player's action, and of several waiting only the latest, said once the reader is free.
constexpr int ActionCompleted = 2;
constexpr int MostRecent = 3;

struct Notifications {
    HostProviderFunction* HostProvider = nullptr;
    NotificationFunction* Raise = nullptr;
};

// Looked up once: the library stays loaded for the program's life.
const Notifications& SystemNotifications() noexcept
{
    static const Notifications found = [] {
        Notifications functions;
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        if (!core)
            return functions;
        const auto lookUp = [core](const char* name) {
            return reinterpret_cast<void (*)()>(GetProcAddress(core, name));
        };
        functions.HostProvider = reinterpret_cast<HostProviderFunction*>(lookUp("UiaHostProviderFromHwnd"));
        functions.Raise = reinterpret_cast<NotificationFunction*>(lookUp("UiaRaiseNotificationEvent"));
        if (!functions.HostProvider || !functions.Raise)
            functions = {};
        return functions;
    }();
    return found;
}

}  // namespace

bool SystemAnnounces() noexcept { return SystemNotifications().Raise != nullptr; }

void Announce(HWND window, const std::string& text) noexcept
{
    const Notifications& system = SystemNotifications();
    if (!system.Raise || text.empty())
        return;
    IUnknown* provider = nullptr;
    if (FAILED(system.HostProvider(window, &provider)) || !provider)
        return;
    BSTR said = nullptr;
    BSTR activity = nullptr;
    if (SUCCEEDED(CopyText(text, &said)) && SUCCEEDED(CopyText("Plimsa.Announcement", &activity)))
        system.Raise(provider, ActionCompleted, MostRecent, said, activity);
    SysFreeString(said);
    SysFreeString(activity);
    provider->Release();
}

void MarkLiveRegion(HWND window, const TControl& control) noexcept
{
    if (control.Kind() != TControlKind::Label || !static_cast<const TLabel&>(control).Announced() ||
        SystemAnnounces())
        return;
    // The annotation stays with the window; the service that records it is not needed afterwards.
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
                                reinterpret_cast<void**>(&services))))
        return;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = LiveSettingPolite;
    services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
    services->Release();
}

void CaptionAnnounced(HWND window, const TControl& control) noexcept
{
    if (control.Kind() != TControlKind::Label || !static_cast<const TLabel&>(control).Announced())
        return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    if (!SystemAnnounces())
        NotifyWinEvent(LiveRegionChangedEvent, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace plat::win32
