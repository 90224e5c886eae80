// The components a form is made of: their state, and what each tells its peer and its handlers.
#include "platform/controls.h"

#include <algorithm>
#include <utility>

#include "platform/accessibility.h"
#include "platform/forms.h"
#include "platform/utf8.h"

namespace plat {

// Holds what each component of a form shows and turns changes of it into notices for the peer
// attached to it. A setter drops a value equal to the current one, stores a new one and only then
// calls the peer, so a peer that reads the component back sees the new state; with no peer
// attached, the state changes silently. Input runs the other way, through the click and press
// methods into handlers that may be unset. An image also keeps a copy of its grid's shape and
// looks, compared with a fresh reading to find what to report. Controls refer to their form
// without owning it, so the form must outlive them.
TControl::TControl(TForm& form, const TControlDesign& design, TControl* parent)
    : form_(form),
      kind_(design.Kind),
      name_(design.Name),
      parent_(parent),
      bounds_(design.Bounds),
      align_(design.Align),
      caption_(design.Caption),
      // A label's fill is olive until the form's code colours it; the other controls show the form's colour.
      color_(design.Kind == TControlKind::Label ? clOlive : form.Color()),
      font_(design.Font),
      tabOrder_(design.TabOrder),
      tabStop_(design.TabStop),
      accessibleName_(design.AccessibleName),
      accessibleDescription_(design.AccessibleDescription)
{
}

void TControl::SetBounds(const TRect& bounds)
{
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    if (peer_)
        peer_->BoundsChanged();
}

TLabel::TLabel(TForm& form, const TControlDesign& design, TControl* parent)
    : TControl(form, design, parent), announced_(design.Announced), announcedName_(design.AnnouncedName)
{
}

std::string TLabel::SpokenCaption() const { return Unpadded(Caption()); }

std::string TLabel::Announcement() const
{
    return announcedName_.empty() ? SpokenCaption() : announcedName_ + " " + SpokenCaption();
}

TRect TControl::ClientRect() const
{
    // A 100 by 50 panel gives {1, 1, 98, 48}; one too small for its bevels gives a size of 0, not
    // a negative one.
    const int inset = kind_ == TControlKind::Panel ? TPanel::BevelWidth : 0;
    return {inset, inset, std::max(bounds_.Width - 2 * inset, 0), std::max(bounds_.Height - 2 * inset, 0)};
}

void TControl::SetCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (peer_)
        peer_->CaptionChanged();
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (peer_)
        peer_->ColorChanged();
}

// Looked up at each call, so a control without its own font follows whatever font the form has
// now.
const TFontSpec& TControl::Font() const { return font_ ? *font_ : form_.Font(); }

// One pass appends to Before until a mark is met, then to After. "A&&B&CD&E" gives "A&B", "C" and
// "DE": the doubled sign shows as one, and the later mark is dropped while its letter stays.
CaptionParts SplitCaption(const std::string& caption)
{
    CaptionParts parts;
    std::string* into = &parts.Before;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the end marks nothing and shows.
        if (caption[i] != '&' || i + 1 == caption.size()) {
            *into += caption[i];
            continue;
        }
        ++i;
        const bool marks = caption[i] != '&' && into == &parts.Before;
        if (!marks) {
            *into += caption[i];  // "&&", or a later mark, which only the first counts
            continue;
        }
        const std::size_t length = std::max<std::size_t>(utf8::Decode(caption, i).Length, 1);
        parts.Marked = caption.substr(i, length);
        // The loop's own step passes the last byte, so a three-byte character advances two here.
        i += length - 1;
        into = &parts.After;
    }
    return parts;
}

char TButton::Accelerator() const
{
    // Only a letter or digit that one key types can be pressed; any other character marks nothing.
    const CaptionParts parts = SplitCaption(Caption());
    const utf8::Character marked = utf8::Decode(parts.Marked);
    return marked.Valid && marked.Length == parts.Marked.size() ? AcceleratorOf(marked.Code) : char(0);
}

std::string TButton::ShownCaption() const
{
    const CaptionParts parts = SplitCaption(Caption());
    return parts.Before + parts.Marked + parts.After;
}

CaptionParts TButton::AcceleratorParts() const
{
    // A marked character that no key types must not be underlined, so the caption then goes back
    // whole.
    if (Accelerator() == 0)
        return {ShownCaption(), {}, {}};
    return SplitCaption(Caption());
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

TRadioGroup::TRadioGroup(TForm& form, const TControlDesign& design, TControl* parent)
    : TControl(form, design, parent), items_(design.Items), columns_(std::max(design.Columns, 1)),
      itemIndex_(design.ItemIndex)
{
}

int TRadioGroup::Rows() const
{
    // Counting at least one item keeps the result at 1 or more, which PlaceOf divides by. Five
    // items in two columns take (5 + 1) / 2 = 3 rows, and item 4 lands in column 1, row 1.
    const int count = std::max(static_cast<int>(items_.size()), 1);
    return (count + columns_ - 1) / columns_;
}

ItemPlace TRadioGroup::PlaceOf(int index) const { return {index / Rows(), index % Rows()}; }

int TRadioGroup::FocusItem() const
{
    if (items_.empty())
        return -1;
    return std::max(itemIndex_, 0);
}

void TRadioGroup::SetItemIndex(int index)
{
    // Folded to -1 before the comparison, so an invalid index on a group with nothing checked
    // tells the peer nothing.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    if (Peer())
        Peer()->ItemIndexChanged();
}

void TRadioGroup::ItemClicked(int index)
{
    // An index outside the list leaves the checked item alone, where SetItemIndex would clear it.
    if (index >= 0 && index < static_cast<int>(items_.size()))
        itemIndex_ = index;
}

TCanvas& TImage::GetCanvas() const
{
    // Every back end gives its images a canvas before the form's code runs; reaching here without one is a fault
    // of the back end, not of the game.
    if (!canvas_)
        std::terminate();
    return *canvas_;
}

bool TControl::Focused() const { return form_.ActiveControl() == this; }

TRect TGridShape::CellRect(TCellPlace place) const
{
    return {FirstCell.Left + place.Column * FirstCell.Width, FirstCell.Top + place.Row * FirstCell.Height,
            FirstCell.Width, FirstCell.Height};
}

TImage::TImage(TForm& form, const TControlDesign& design, TControl* parent)
    : TControl(form, design, parent), cellNames_(design.AccessibleCellNames),
      selectedMark_(design.AccessibleSelectedMark)
{
}

void TImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TImage::DoubleClick(TShiftState shift, int x, int y)
{
    if (OnDblClick)
        OnDblClick(this);
    // ssDouble lets the press handler tell this press from a single click.
    MouseDown(TMouseButton::mbLeft, shift | ssLeft | ssDouble, x, y);
}

void TImage::SetGrid(const TImageGrid* grid)
{
    // The grid is not owned and is read again at every GridChanged, so it must live until another
    // grid or null replaces it.
    grid_ = grid;
    GridChanged();
}

TCellLook TImage::CellLook(TCellPlace place) const
{
    if (!shape_.Contains(place))
        return {};
    // Looks lie row by row: column 2, row 1 of a five-column grid is entry 7.
    return looks_[static_cast<std::size_t>(place.Row * shape_.Columns + place.Column)];
}

std::optional<TCellPlace> TImage::CellAt(int x, int y) const
{
    const TRect& first = shape_.FirstCell;
    // Tested before dividing, because integer division rounds towards zero and a pixel just left
    // of the grid would count as column 0. The size test also keeps an image without a grid from
    // dividing by zero.
    if (first.Width <= 0 || first.Height <= 0 || x < first.Left || y < first.Top)
        return std::nullopt;
    const TCellPlace place{(x - first.Left) / first.Width, (y - first.Top) / first.Height};
    return shape_.Contains(place) ? std::optional(place) : std::nullopt;
}

void TImage::GridChanged()
{
    const TGridShape shape = grid_ ? grid_->Shape() : TGridShape{};
    fresh_.clear();
    if (grid_)
        grid_->Looks(fresh_);
    // A grid that gives fewer looks than cells shows the rest as its first name, unselected.
    fresh_.resize(static_cast<std::size_t>(std::max(shape.Columns, 0) * std::max(shape.Rows, 0)));
    // Past this branch the shapes are equal, so both lists have the same length and can be
    // compared entry by entry.
    if (shape != shape_) {
        shape_ = shape;
        looks_.swap(fresh_);
        // The cursor keeps its place, moved inside a grid that shrank.
        const TCellPlace kept = cursor_;
        // Nearest clamps to shape_, so the new shape has to be stored first.
        cursor_ = Nearest(kept);
        if (Peer()) {
            // The peer hears of the new shape before the cursor's move, which names a cell of that
            // shape.
            Peer()->GridReshaped();
            if (cursor_ != kept)
                Peer()->CursorMoved();
        }
        return;
    }
    std::vector<TCellPlace> changed;
    for (std::size_t i = 0; i < looks_.size(); ++i)
        if (looks_[i] != fresh_[i])
            changed.push_back({static_cast<int>(i) % shape_.Columns, static_cast<int>(i) / shape_.Columns});
    // Swapped after the comparison but before the peer is told, so CellLook already answers with
    // the new looks.
    looks_.swap(fresh_);
    if (!changed.empty() && Peer())
        Peer()->CellsChanged(changed);
}

TCellPlace TImage::Nearest(TCellPlace place) const
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; an
    // empty grid gives (0, 0). In a grid of 5 columns and 4 rows, (7, -1) becomes (4, 0).
    return {std::clamp(place.Column, 0, std::max(shape_.Columns - 1, 0)),
            std::clamp(place.Row, 0, std::max(shape_.Rows - 1, 0))};
}

void TImage::SetCursor(TCellPlace place)
{
    // Clamped before the comparison, so pushing against the grid's edge sends no notice.
    place = Nearest(place);
    if (place == cursor_)
        return;
    cursor_ = place;
    if (Peer())
        Peer()->CursorMoved();
}

}  // namespace plat
