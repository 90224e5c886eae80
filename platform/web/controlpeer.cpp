// A control's element kept showing the component's state.
#include "platform/web/controlpeer.h"

#include "platform/accessibility.h"
#include "platform/web/aria.h"
#include "platform/web/bridge.h"
#include "platform/web/cssfamily.h"

namespace plat::web {

void FocusCursorCell(const TImage& image, int id)
{
    plimsa_web_focus_cell(id, image.Cursor().Column, image.Cursor().Row);
}

void ControlPeer::BoundsChanged()
{
    const TRect& r = control_.BoundsRect();
    plimsa_web_bounds(id_, r.Left, r.Top, r.Width, r.Height);
    // A label centres its caption in its height.
    if (control_.Kind() == TControlKind::Label)
        CaptionChanged();
}

void ControlPeer::CaptionChanged()
{
    switch (control_.Kind()) {
    case TControlKind::Button: {
        // The page underlines the accelerator itself.
        const CaptionParts caption = static_cast<const TButton&>(control_).AcceleratorParts();
        plimsa_web_caption(id_, caption.Before.c_str(), caption.Marked.c_str(), caption.After.c_str(), 0);
        break;
    }
    case TControlKind::Label:
        plimsa_web_caption(id_, control_.Caption().c_str(), "", "",
                           static_cast<const TLabel&>(control_).CaptionTop(TextHeight()));
        break;
    default:
        break;
    }
    // What a screen reader is told may hold the caption (a label's name).
    ShowFace(id_, AccessibleFace(control_));
}

void ControlPeer::ColorChanged() { plimsa_web_color(id_, ClassicColor(control_.Color())); }

void ControlPeer::ItemIndexChanged()
{
    plimsa_web_item_index(id_, static_cast<const TRadioGroup&>(control_).ItemIndex());
}

void ControlPeer::GridReshaped()
{
    const auto& image = static_cast<const TImage&>(control_);
    const TGridShape& shape = image.GridShape();
    const TRect& first = shape.FirstCell;
    // An image with a grid is a table of cells to a screen reader, not a picture.
    ShowFace(id_, AccessibleFace(control_));
    plimsa_web_grid(id_, first.Left, first.Top, first.Width, first.Height, shape.Columns, shape.Rows);
    for (int row = 0; row < shape.Rows; ++row)
        for (int column = 0; column < shape.Columns; ++column)
            ShowCellFace(id_, {column, row}, AccessibleCellFace(image, {column, row}));
    // The cell that had the focus has gone with its grid.
    CursorMoved();
}

void ControlPeer::CellsChanged(const std::vector<TCellPlace>& cells)
{
    const auto& image = static_cast<const TImage&>(control_);
    for (const TCellPlace& place : cells)
        ShowCellFace(id_, place, AccessibleCellFace(image, place));
}

void ControlPeer::CursorMoved()
{
    if (control_.Focused())
        FocusCursorCell(static_cast<const TImage&>(control_), id_);
}

int ControlPeer::TextHeight()
{
    if (textHeight_ < 0)
        textHeight_ = plimsa_web_text_height(CssFamily(control_.Font()).c_str(), control_.Font().Height);
    return textHeight_;
}

}  // namespace plat::web
