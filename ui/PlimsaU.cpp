// The main window: layout, keyboard, start-up, new games, quitting, and the wiring of presses and takes to the game.
#include "ui/PlimsaU.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

#include "game/geometry.h"
#include "platform/qt/align.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qtcolor.h"

TFormPlimsa* FormPlimsa = nullptr;

namespace {

using plat::TAlign;

// The client area the window is laid out for before FormCreate gives it its real size.
constexpr int DesignClientWidth = 238;
constexpr int DesignClientHeight = 358;

const plat::TFontSpec FormFont{"ＭＳ Ｐゴシック", -12, false, plat::clWindowText};
const plat::TFontSpec SettingsFont{"ＭＳ 明朝", -11, false, plat::clWindowText};
const plat::TFontSpec BoardFont{"明朝", 22, true, plat::clWindowText};

// Unit suffixes of the three labels. After a selection they end in an ASCII space; the total, like the design
// captions, in an ideographic space.
const QString CountSuffix = QStringLiteral("個 ");
const QString PriceSuffix = QStringLiteral("点 ");
const QString TotalSuffix = QStringLiteral("点　");
// What else the labels may show: the price of a lone cell is negative.
const QString Numerals = QStringLiteral("0123456789-");

QString WindowCaption() { return QString(15, QChar(0x3000)) + QStringLiteral("ゲーム　プリムサ"); }

// The characters of every glyph the board is drawn with.
QString MarkCharacters()
{
    QStringList glyphs;
    for (int i = 0; i <= 6; ++i) {
        const std::string_view glyph = game::MarkTable[i].Glyph;
        glyphs.append(QString::fromUtf8(glyph.data(), static_cast<qsizetype>(glyph.size())));
    }
    return plat::DistinctCharacters(glyphs);
}

template <typename T>
T* MakeControl(QWidget* parent, const char* name, QRect bounds, TAlign align = TAlign::alNone)
{
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    plat::SetAlign(control, align);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect bounds, const QString& caption)
{
    auto* button = MakeControl<QPushButton>(parent, name, bounds);
    button->setText(caption);
    // The caption's "&" still underlines the accelerator letter, but the form presses the buttons itself (with
    // or without Alt, wherever the focus is), so Qt's own Alt+letter shortcut, which clicks only after a delay,
    // is given up.
    button->setShortcut(QKeySequence());
    return button;
}

plat::RadioGroup* MakeRadioGroup(QWidget* parent, const char* name, QRect bounds, TAlign align, const QString& caption,
                                 int columns, const QStringList& items, int itemIndex)
{
    auto* group = MakeControl<plat::RadioGroup>(parent, name, bounds, align);
    group->setTitle(caption);
    group->SetItems(items);
    group->SetColumns(columns);
    group->SetItemIndex(itemIndex);
    return group;
}

plat::Label* MakeLabel(QWidget* parent, const char* name, QRect bounds, const QString& caption)
{
    auto* label = MakeControl<plat::Label>(parent, name, bounds);
    label->SetCaption(caption);
    return label;
}

}  // namespace

TFormPlimsa::TFormPlimsa(std::optional<std::uint64_t> seed, QWidget* parent) : QWidget(parent), seed_(seed)
{
    FormPlimsa = this;
    SetFormProperties();
    CreateControls();
    SetFonts();
    DescribeControls();
    game_ = std::make_unique<game::GameBoard>(Image->Canvas(), random_);
    WireEvents();
    FormCreate(this);
    // The first tab stop holds the focus when the window first becomes active.
    ButtonBegin->setFocus(Qt::OtherFocusReason);
}

TFormPlimsa::~TFormPlimsa()
{
    if (FormPlimsa == this)
        FormPlimsa = nullptr;
}

// ---- Layout ----

void TFormPlimsa::SetFormProperties()
{
    setWindowTitle(WindowCaption());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, plat::ToQColor(plat::clBtnFace));
    setPalette(colours);
    setAutoFillBackground(true);
    // The design's face until SetFonts settles the one that holds every caption: the controls measure their
    // captions as they are made, and with Qt's default font that would load two font files the window never uses.
    setFont(plat::MakeFont(FormFont, QString()));
    resize(DesignClientWidth, DesignClientHeight);
}

void TFormPlimsa::CreateControls()
{
    Image = MakeControl<plat::ImageControl>(this, "Image", {0, 0, 141, 358}, TAlign::alClient);
    Image->setFocusPolicy(Qt::NoFocus);

    PanelMain = MakeControl<QFrame>(this, "PanelMain", {141, 0, 97, 358}, TAlign::alRight);
    PanelMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelMain->setLineWidth(1);

    RadioGroupSize = MakeRadioGroup(PanelMain, "RadioGroupSize", {1, 1, 95, 48}, TAlign::alTop,
                                    QStringLiteral("サイズ"), 3, {"大", "中", "小"}, 1);
    RadioGroupMark = MakeRadioGroup(PanelMain, "RadioGroupMark", {1, 49, 95, 45}, TAlign::alTop,
                                    QStringLiteral("マーク数"), 3, {"２", "４", "６"}, 1);
    RadioGroupIkko = MakeRadioGroup(PanelMain, "RadioGroupIkko", {2, 96, 91, 53}, TAlign::alNone,
                                    QStringLiteral("１つだけ"), 1, {"取れる", "取れない"}, 1);

    ButtonBegin = MakeButton(PanelMain, "ButtonBegin", {8, 158, 77, 31}, QStringLiteral("開始　&B"));
    ButtonPick = MakeButton(PanelMain, "ButtonPick", {8, 192, 77, 31}, QStringLiteral("取る &P"));
    LabelCount = MakeLabel(PanelMain, "LabelCount", {8, 226, 77, 31}, QStringLiteral("個　"));
    LabelTen = MakeLabel(PanelMain, "LabelTen", {8, 260, 77, 31}, QStringLiteral("点　"));
    LabelTotal = MakeLabel(PanelMain, "LabelTotal", {8, 294, 77, 31}, QStringLiteral("点　"));
    ButtonClose = MakeButton(PanelMain, "ButtonClose", {8, 328, 77, 31}, QStringLiteral("終了 &X"));

    tabOrder_ = {
        {0, ButtonBegin, true},    {1, ButtonClose, false},   {2, ButtonPick, false},
        {3, RadioGroupSize, true}, {4, RadioGroupMark, true}, {5, RadioGroupIkko, true},
    };
    std::sort(tabOrder_.begin(), tabOrder_.end(),
              [](const TabEntry& a, const TabEntry& b) { return a.TabOrder < b.TabOrder; });

    AlignAll();
}

QString TFormPlimsa::CaptionCharacters() const
{
    QStringList captions = {CountSuffix, PriceSuffix, TotalSuffix, Numerals};
    for (const QAbstractButton* button : findChildren<QAbstractButton*>())
        captions.append(button->text());
    for (const QGroupBox* group : findChildren<QGroupBox*>())
        captions.append(group->title());
    for (const plat::Label* label : findChildren<plat::Label*>())
        captions.append(label->Caption());
    return plat::DistinctCharacters(captions);
}

void TFormPlimsa::SetFonts()
{
    // Faces that hold every character the window writes (an accelerator's "&" too, which any face has), so that
    // the captions read right even on a system without the Japanese faces the design names.
    const QString characters = CaptionCharacters();
    setFont(plat::MakeFont(FormFont, characters));
    const QFont settingsFont = plat::MakeFont(SettingsFont, characters);
    RadioGroupSize->setFont(settingsFont);
    RadioGroupMark->setFont(settingsFont);
}

void TFormPlimsa::DescribeControls()
{
    // Buttons, radio groups and their items are named by their captions already (without the "&"), and the
    // labels by what they show; the rest is named here for screen readers.
    setAccessibleName(WindowCaption().trimmed());
    Image->setAccessibleName(QStringLiteral("盤面"));
    Image->setAccessibleDescription(
        QStringLiteral("マークの並ぶ盤。押すと同じマークのかたまりを選び、ダブルクリックでそのかたまりを取る"));
    PanelMain->setAccessibleName(QStringLiteral("操作パネル"));
    LabelCount->setAccessibleDescription(QStringLiteral("選んだかたまりの個数"));
    LabelTen->setAccessibleDescription(QStringLiteral("選んだかたまりを取ると入る点"));
    LabelTotal->setAccessibleDescription(QStringLiteral("合計点"));
}

void TFormPlimsa::WireEvents()
{
    connect(ButtonBegin, &QPushButton::clicked, this, [this] { ButtonBeginClick(ButtonBegin); });
    connect(ButtonPick, &QPushButton::clicked, this, [this] { ButtonPickClick(ButtonPick); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(ButtonClose); });
    Image->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseDown(Image, button, shift, x, y);
    };
    Image->OnDblClick = [this] { ButtonPickClick(Image); };

    // Every key typed in the window passes the form first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFormPlimsa::AlignAll()
{
    plat::AlignControls(this);
    plat::AlignControls(PanelMain);
}

void TFormPlimsa::SetClientSize(int width, int height)
{
    resize(width, height);
    // A hidden window gets its resize event only when shown; the controls must have their sizes now.
    AlignAll();
}

void TFormPlimsa::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignAll();
}

void TFormPlimsa::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (centred_ || isMaximized() || isFullScreen())
        return;
    centred_ = true;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                 primary->availableGeometry())
                 .topLeft());
}

// ---- Keyboard ----

bool TFormPlimsa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

QPushButton* TFormPlimsa::AcceleratorButton(int key) const
{
    switch (key) {
    case Qt::Key_B:
        return ButtonBegin;
    case Qt::Key_P:
        return ButtonPick;
    case Qt::Key_X:
        return ButtonClose;
    default:
        return nullptr;
    }
}

bool TFormPlimsa::HandleKey(QObject* watched, const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    // An accelerator letter, alone or with Alt, in either case: no control here takes typed text.
    if (!(modifiers & ~(Qt::AltModifier | Qt::ShiftModifier))) {
        if (QPushButton* button = AcceleratorButton(event->key())) {
            button->click();
            return true;
        }
    }

    // The rest applies to a focused button only; radio buttons keep their own arrow keys.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || modifiers != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocus(true, false, Qt::OtherFocusReason);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFocus(false, false, Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    default:
        return false;  // Space is the button's own
    }
}

bool TFormPlimsa::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab: only the tab stops, in tab order, round and round.
    MoveFocus(next, true, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

int TFormPlimsa::FocusedTabIndex() const
{
    const QWidget* focused = focusWidget();
    for (std::size_t i = 0; i < tabOrder_.size(); ++i) {
        const QWidget* control = tabOrder_[i].Control;
        if (focused && (control == focused || control->isAncestorOf(focused)))
            return static_cast<int>(i);
    }
    return -1;
}

void TFormPlimsa::MoveFocus(bool forward, bool tabStopsOnly, Qt::FocusReason reason)
{
    const int count = static_cast<int>(tabOrder_.size());
    const int current = FocusedTabIndex();
    // With no control focused, forward starts at the first control and backward at the last.
    int i = current >= 0 ? current : (forward ? count - 1 : 0);
    for (int step = 0; step < count; ++step) {
        i = (i + (forward ? 1 : count - 1)) % count;
        const TabEntry& entry = tabOrder_[static_cast<std::size_t>(i)];
        if (tabStopsOnly && !entry.TabStop)
            continue;
        if (auto* group = qobject_cast<plat::RadioGroup*>(entry.Control))
            group->FocusItem(reason);
        else
            entry.Control->setFocus(reason);
        return;
    }
}

// ---- Handlers ----

void TFormPlimsa::FormCreate(QObject*)
{
    // The panel keeps its width on the right; the image gets the rest, exactly the grid.
    SetClientSize(PanelMain->width() + game::GridPixelWidth, game::GridPixelHeight);
    // The canvas's first use makes the bitmap, at the image's size from now on. Its font comes from a face that
    // holds the marks.
    Image->Canvas().SetRepertoire(MarkCharacters());
    Image->Canvas().SetFont(BoardFont);
    if (seed_)
        random_.Seed(*seed_);
    else
        random_.Randomize();
    DealGame();
}

void TFormPlimsa::ButtonBeginClick(QObject*)
{
    // The count and price labels keep showing the last group of the previous game.
    DealGame();
    Game().TotalScore = 0;
    ShowTotal();
}

void TFormPlimsa::ButtonCloseClick(QObject*)
{
    // Nothing to save or confirm: closing the only window ends the program.
    close();
}

void TFormPlimsa::ImageMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // Decision: a press beyond the grid, possible once the window has been enlarged, is ignored. It lands on
    // plain background, not on a cell, so it changes nothing and reports nothing.
    const game::CellPoint cell = game::CellAtPixel(X, Y);
    if (!game::IsInGrid(cell))
        return;
    if (Game().PressCell(cell.Column, cell.Row))
        ShowGroup();
}

void TFormPlimsa::ButtonPickClick(QObject*)
{
    if (Game().PickGroup())
        ShowTotal();
}

// ---- Game and labels ----

void TFormPlimsa::DealGame()
{
    // The radio groups are read here only, so a change in mid-game waits for the next deal.
    Game().ApplySettings(RadioGroupSize->ItemIndex(), RadioGroupMark->ItemIndex(), RadioGroupIkko->ItemIndex());
    Game().NewBoard();
    Game().DrawBoard();
}

void TFormPlimsa::ShowGroup()
{
    const game::Selection& selection = Game().Selection;
    const plat::TColor colour = game::MarkTable[selection.SelMark].Color;
    LabelCount->SetColor(colour);
    LabelCount->SetCaption(QString::number(static_cast<int>(selection.SelCount)) + CountSuffix);
    LabelTen->SetColor(colour);
    LabelTen->SetCaption(QString::number(Game().GroupScore) + PriceSuffix);
}

void TFormPlimsa::ShowTotal() { LabelTotal->SetCaption(QString::number(Game().TotalScore) + TotalSuffix); }
