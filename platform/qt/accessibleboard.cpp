// The board as a table of cells for Qt's accessibility: on Linux Qt's AT-SPI bridge carries the table, each cell
// with its place in it (Qt 6.4 asks the cell's own table-cell interface for the row and column of a child), its
// states and its action.
#include "platform/qt/accessibleboard.h"

#include <QPointer>

#include "platform/accessibility.h"
#include "platform/qt/accessible.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/qtconvert.h"

namespace plat::qt {

namespace {

// The place of the child at an index, counted row by row, in a grid of that shape.
TCellPlace PlaceAt(const TGridShape& shape, int index) { return {index % shape.Columns, index / shape.Columns}; }
int IndexOf(const TGridShape& shape, TCellPlace place) { return place.Row * shape.Columns + place.Column; }

// One cell. It holds on to its widget weakly: Qt may keep the object (by its id) a little after the widget has gone,
// and then it is no longer valid. It has no QObject of its own, so that Qt does not take it for the widget's.
class AccessibleCell : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    AccessibleCell(ImageControl& control, TCellPlace place) : control_(&control), place_(place), told_(Face()) {}

    // Tells assistive technology what changed since it was last told.
    void TellChanges()
    {
        const TAccessibleCellFace face = Face();
        if (face.Name != told_.Name) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (face.Selected != told_.Selected) {
            QAccessible::State selected;
            selected.selected = true;
            QAccessibleStateChangeEvent event(this, selected);
            QAccessible::updateAccessibility(&event);
        }
        told_ = face;
    }

    // QAccessibleInterface
    bool isValid() const override
    {
        return control_ && control_->Image().HasGrid() && control_->Image().GridShape().Contains(place_);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(control_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return Text(Face().Name);
        if (t == QAccessible::Description)
            return Text(Face().Description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The cell's rectangle on the screen, in logical pixels as Qt's are.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const TRect cell = control_->Image().GridShape().CellRect(place_);
        return {control_->mapToGlobal(QPoint(cell.Left, cell.Top)), QSize(cell.Width, cell.Height)};
    }
    QAccessible::Role role() const override { return ToQRole(TAccessibleRole::Cell); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const TAccessibleCellFace face = Face();
        state.selectable = true;
        state.selected = face.Selected;
        state.focusable = true;
        state.focused = face.Focused;
        state.invisible = !control_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && Face().Selected; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return place_.Column; }
    int rowIndex() const override { return place_.Row; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: the one action is a press, under the name screen readers look for; shown to the
    // user by the platform's name for it.
    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionName(const QString& action) const override
    {
        if (action != pressAction())
            return QAccessibleActionInterface::localizedActionName(action);
        return QString::fromUtf8(CellActionName.data(), static_cast<qsizetype>(CellActionName.size()));
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid())
            control_->PressLater(place_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TAccessibleCellFace Face() const { return AccessibleCellFace(control_->Image(), place_); }

    QPointer<ImageControl> control_;
    TCellPlace place_;
    TAccessibleCellFace told_;  // what assistive technology was last told of the cell
};

// The image widget: a table of its grid's cells, with the role and texts of the image's face.
class AccessibleBoard : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleBoard(ImageControl* control) : QAccessibleWidget(control, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return ToQRole(AccessibleFace(Image()).Role); }
    // The board takes the focus from the keyboard (F6), though neither Tab nor a click gives it.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = HasCells();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface && HasCells())
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return HasCells() ? Shape().Columns * Shape().Rows : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return Control()->Cells().Cell(PlaceAt(Shape(), index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const AccessibleCell*>(child);
        if (!cell || !HasCells() || cell->table() != this)
            return -1;
        return IndexOf(Shape(), {cell->columnIndex(), cell->rowIndex()});
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!HasCells())
            return nullptr;
        const QPoint at = Control()->mapFromGlobal(QPoint(x, y));
        const std::optional<TCellPlace> place = Image().CellAt(at.x(), at.y());
        return place ? Control()->Cells().Cell(*place) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return HasCells() && Control()->hasFocus() ? Control()->Cells().Cell(Image().Cursor()) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return HasCells() && Shape().Contains({column, row}) ? Control()->Cells().Cell({column, row}) : nullptr;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int i = 0; i < childCount(); ++i)
            if (Image().CellLook(PlaceAt(Shape(), i)).Selected)
                cells.append(child(i));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return HasCells() ? Shape().Columns : 0; }
    int rowCount() const override { return HasCells() ? Shape().Rows : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The selection is the game's: a group, chosen by a press.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells' objects follow the grid by themselves (BoardCells).
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Null while the widget is being destroyed, when Qt may still ask.
    ImageControl* Control() const { return qobject_cast<ImageControl*>(object()); }
    const TImage& Image() const { return Control()->Image(); }
    const TGridShape& Shape() const { return Image().GridShape(); }
    bool HasCells() const
    {
        return Control() && Image().HasGrid() && Shape().Columns > 0 && Shape().Rows > 0;
    }
};

}  // namespace

QAccessibleInterface* BoardCells::Cell(TCellPlace place)
{
    const TGridShape& shape = control_.Image().GridShape();
    if (!shape.Contains(place))
        return nullptr;
    if (shape != shape_) {
        Drop();
        shape_ = shape;
        ids_.assign(static_cast<std::size_t>(shape.Columns * shape.Rows), 0);
    }
    QAccessible::Id& id = ids_[static_cast<std::size_t>(IndexOf(shape, place))];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new AccessibleCell(control_, place));
    return QAccessible::accessibleInterface(id);
}

void BoardCells::Drop()
{
    for (const QAccessible::Id id : ids_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
    shape_ = {};
}

void BoardCells::Reshaped()
{
    Drop();
    QAccessibleTableModelChangeEvent reset(&control_, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void BoardCells::Changed(const std::vector<TCellPlace>& places)
{
    if (control_.Image().GridShape() != shape_)
        return;  // no object of the grid as it is now was made yet
    for (const TCellPlace place : places)
        if (const QAccessible::Id id = ids_[static_cast<std::size_t>(IndexOf(shape_, place))])
            static_cast<AccessibleCell*>(QAccessible::accessibleInterface(id))->TellChanges();
}

void BoardCells::FocusMoved()
{
    if (!control_.hasFocus() || !control_.Image().HasGrid())
        return;
    if (QAccessibleInterface* cell = Cell(control_.Image().Cursor())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface* MakeAccessibleBoard(ImageControl* control) { return new AccessibleBoard(control); }

}  // namespace plat::qt
