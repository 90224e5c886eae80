// The components a form is made of, free of any toolkit: panel, image, button, radio group and label, and the
// design each is made from. Each holds the state the form's handlers read and write; a back end builds one widget per
// component, attached as the component's peer, and shows that state.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/keyboard.h"

namespace plat {

// The sender of an event: every component.
class TObject {
public:
    virtual ~TObject() = default;
};

enum class TAlign { alNone, alTop, alRight, alClient };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TControlKind { Panel, Image, Button, RadioGroup, Label };

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TRect&) const = default;
};

// One control of a form's design: everything the layout table says of it.
struct TControlDesign {
    TControlKind Kind = TControlKind::Panel;
    std::string Name{};
    std::string Parent{};  // empty: the form itself
    TRect Bounds{};        // relative to the parent's client area
    TAlign Align = TAlign::alNone;
    std::string Caption{};
    std::vector<std::string> Items{};  // radio groups
    int Columns = 1;                   // radio groups
    int ItemIndex = -1;                // radio groups: the checked item
    std::optional<TFontSpec> Font{};   // its own font; without one it uses the form's
    int TabOrder = -1;                 // -1: takes no focus
    bool TabStop = false;
    // For assistive technology, where the caption does not say it (an image has none): a name and what it does.
    std::string AccessibleName{};
    std::string AccessibleDescription{};
    // Labels: a change of the caption is told to the user of assistive technology wherever the focus is, after the
    // word that says what changed where the caption alone would not ("合計" before the total's "4点").
    bool Announced = false;
    std::string AnnouncedName{};
    // Images that show a grid of cells: what each cell is called by what it shows (the grid's looks name them by
    // their index here), and what a cell of the selection adds to its name.
    std::vector<std::string> AccessibleCellNames{};
    std::string AccessibleSelectedMark{};
};

// A cell of the grid an image shows, counted from the grid's top-left cell.
struct TCellPlace {
    int Column = 0;
    int Row = 0;
    bool operator==(const TCellPlace&) const = default;
};

// Where the grid lies in the image: its top-left cell's pixels, every cell the same size and side by side, and how
// many columns and rows it has.
struct TGridShape {
    TRect FirstCell{};
    int Columns = 0;
    int Rows = 0;
    bool operator==(const TGridShape&) const = default;
    bool Contains(TCellPlace place) const
    {
        return place.Column >= 0 && place.Column < Columns && place.Row >= 0 && place.Row < Rows;
    }
    // The cell's rectangle in the image's pixels.
    TRect CellRect(TCellPlace place) const;
};

// What a cell shows, for those who cannot see it: the index of its name among the design's cell names, and whether
// it belongs to the selection.
struct TCellLook {
    int Name = 0;
    bool Selected = false;
    bool operator==(const TCellLook&) const = default;
};

// The grid of cells an image's picture is made of, as the form's code knows it: the image itself holds only pixels.
// Assistive technology reads the picture cell by cell through it, and the keyboard's cursor moves over it.
class TImageGrid {
public:
    virtual ~TImageGrid() = default;
    virtual TGridShape Shape() const = 0;
    // What each cell shows, row by row from the top-left cell: Columns x Rows looks, into a list it reuses.
    virtual void Looks(std::vector<TCellLook>& looks) const = 0;
};

class TForm;

// What a back end's widget hears of its component. Every change the handlers make reaches it at once.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void BoundsChanged() {}
    virtual void CaptionChanged() {}
    virtual void ColorChanged() {}
    virtual void ItemIndexChanged() {}
    // An image's grid: it took another shape (every cell may be new), some cells changed how they look (only
    // those), or the cursor moved to another cell.
    virtual void GridReshaped() {}
    virtual void CellsChanged(const std::vector<TCellPlace>&) {}
    virtual void CursorMoved() {}
};

class TControl : public TObject {
public:
    TControl(TForm& form, const TControlDesign& design, TControl* parent);

    TControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& Controls() const { return children_; }

    // Position and size within the parent's client area.
    const TRect& BoundsRect() const { return bounds_; }
    void SetBounds(const TRect& bounds);
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    TAlign Align() const { return align_; }
    // The area inside the control that its children are laid out in, relative to the control: a panel's bevel
    // takes a pixel on each side.
    TRect ClientRect() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Its own font if the design gives it one, else the form's.
    const TFontSpec& Font() const;
    bool HasOwnFont() const { return font_.has_value(); }

    int TabOrder() const { return tabOrder_; }
    bool TabStop() const { return tabStop_; }
    // Whether it is the form's active control: the one the keyboard reaches.
    bool Focused() const;

    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }

    void SetPeer(TControlPeer* peer) { peer_ = peer; }

protected:
    TControlPeer* Peer() const { return peer_; }

private:
    friend class TForm;
    TForm& form_;
    TControlKind kind_;
    std::string name_;
    TControl* parent_;
    std::vector<TControl*> children_;
    TRect bounds_;
    TAlign align_;
    std::string caption_;
    TColor color_;
    std::optional<TFontSpec> font_;
    int tabOrder_;
    bool tabStop_;
    std::string accessibleName_;
    std::string accessibleDescription_;
    TControlPeer* peer_ = nullptr;
};

// A raised panel that holds other controls.
class TPanel : public TControl {
public:
    using TControl::TControl;
    static constexpr int BevelWidth = 1;
};

// A caption as shown, split round the character its first "&" marks: each marking "&" dropped, "&&" shown as one
// "&". Marked is empty when no character is marked.
struct CaptionParts {
    std::string Before, Marked, After;
    bool operator==(const CaptionParts&) const = default;
};
CaptionParts SplitCaption(const std::string& caption);

class TButton : public TControl {
public:
    using TControl::TControl;

    std::function<void(TObject* Sender)> OnClick;

    // The ASCII letter (in upper case) or digit after "&" in the caption; 0 when the caption marks none ("&&" is a
    // plain ampersand, and no single key types a character beyond ASCII).
    char Accelerator() const;
    // The caption as shown: without the "&" that marks the accelerator.
    std::string ShownCaption() const;
    // The shown caption round its accelerator, for a back end that underlines the letter itself; the whole caption
    // is Before when it has no accelerator.
    CaptionParts AcceleratorParts() const;

    // Runs OnClick. The user's clicks come through TForm::ButtonClicked, the keyboard's through TForm::KeyDown.
    void Click();
};

class TLabel : public TControl {
public:
    TLabel(TForm& form, const TControlDesign& design, TControl* parent);
    // The top of the caption within the label, for a caption textHeight pixels high: centred, rounded down.
    int CaptionTop(int textHeight) const { return (Height() - textHeight) / 2; }

    // The caption as said aloud: without the spaces that pad it against the label's edge ("3個").
    std::string SpokenCaption() const;
    // Whether a change of the caption is told to the user wherever the focus is, and how: "3個", "合計 4点".
    bool Announced() const { return announced_; }
    std::string Announcement() const;

private:
    bool announced_;
    std::string announcedName_;
};

// Where a radio item sits among the group's equal cells.
struct ItemPlace {
    int Column = 0;
    int Row = 0;
    bool operator==(const ItemPlace&) const = default;
};

class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm& form, const TControlDesign& design, TControl* parent);

    const std::vector<std::string>& Items() const { return items_; }
    int Columns() const { return columns_; }
    // The items fill the columns one after the other, each top to bottom, in as few rows as the columns allow.
    int Rows() const;
    ItemPlace PlaceOf(int index) const;
    // The checked item, -1 when none is.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The item that has the focus when the group has it: the checked one, or the first; -1 in a group of none.
    int FocusItem() const;

private:
    friend class TForm;
    // The user checked an item; the widget shows it already.
    void ItemClicked(int index);

    std::vector<std::string> items_;
    int columns_;
    int itemIndex_;
};

// The board image: a bitmap shown one to one from its top-left corner, drawn through its canvas. Where the form's
// code gives it a grid, the image also keeps what it last told its peer of the grid's cells, and the keyboard's
// cursor on them.
class TImage : public TControl {
public:
    TImage(TForm& form, const TControlDesign& design, TControl* parent);

    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TObject* Sender)> OnDblClick;

    // The canvas over the image's bitmap; the back end gives it when it builds the widget.
    TCanvas& GetCanvas() const;
    void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }

    // A press of any button at pixel (x, y) of the image.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // The second click of a left double-click at (x, y): the double-click first, then that click's own press.
    void DoubleClick(TShiftState shift, int x, int y);

    // ---- The grid of cells ----
    // Gives the image its grid (null: none) and reads it at once.
    void SetGrid(const TImageGrid* grid);
    bool HasGrid() const { return grid_ != nullptr; }
    // The grid's shape and its cells' looks as last read.
    const TGridShape& GridShape() const { return shape_; }
    TCellLook CellLook(TCellPlace place) const;
    const std::vector<std::string>& CellNames() const { return cellNames_; }
    const std::string& SelectedMark() const { return selectedMark_; }
    // The cell under pixel (x, y) of the image, if the grid has one there.
    std::optional<TCellPlace> CellAt(int x, int y) const;
    // The keyboard's cursor: a cell of the grid, (0, 0) in a grid of none.
    TCellPlace Cursor() const { return cursor_; }
    // Reads the grid again and tells the peer what changed: a new shape (the cursor kept inside it), or the cells
    // whose look changed. The form does it after every event it hands to the handlers; code that changes the game
    // outside an event does it itself.
    void GridChanged();

private:
    friend class TForm;
    // Moves the cursor to a cell of the grid; outside it, to the nearest one.
    void SetCursor(TCellPlace place);
    // The cell of the grid nearest to a place: the place itself when it lies in the grid.
    TCellPlace Nearest(TCellPlace place) const;

    TCanvas* canvas_ = nullptr;
    const TImageGrid* grid_ = nullptr;
    std::vector<std::string> cellNames_;
    std::string selectedMark_;
    TGridShape shape_{};
    std::vector<TCellLook> looks_;
    std::vector<TCellLook> fresh_;  // the looks being read: kept to reuse its memory
    TCellPlace cursor_{};
};

}  // namespace plat
