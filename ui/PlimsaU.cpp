// The main window: its layout table, start-up, new games, quitting, and the wiring of presses and takes to the game.
#include "ui/PlimsaU.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/geometry.h"
#include "platform/utf8.h"

TFormPlimsa* FormPlimsa = nullptr;

namespace {

using plat::TAlign;
using plat::TControlKind;

const plat::TFontSpec FormFont{"ＭＳ Ｐゴシック", -12, false, plat::clWindowText};
const plat::TFontSpec SettingsFont{"ＭＳ 明朝", -11, false, plat::clWindowText};
const plat::TFontSpec BoardFont{"明朝", 22, true, plat::clWindowText};

// Unit suffixes of the three labels. After a selection they end in an ASCII space; the total, like the design
// captions, in an ideographic space.
const std::string CountSuffix = "個 ";
const std::string PriceSuffix = "点 ";
const std::string TotalSuffix = "点　";
// What else the labels may show: the price of a lone cell is negative.
const std::string Numerals = "0123456789-";
// What a take that closed up columns adds to what a screen reader says of it, after the new total.
const std::string ClosedColumnsSuffix = "列詰めた";

std::string WindowCaption()
{
    std::string caption;
    for (int i = 0; i < 15; ++i)
        caption += "　";
    return caption + "ゲーム　プリムサ";
}

// The characters of a UTF-8 text, each once, in first-seen order.
std::string DistinctCharacters(const std::string& text)
{
    std::string distinct;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < text.size();) {
        const std::string c = text.substr(i, plat::utf8::Decode(text, i).Length);
        i += c.size();
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
            seen.push_back(c);
            distinct += c;
        }
    }
    return distinct;
}

// What the window's captions and labels can show: the design's captions and items, and what the handlers write.
std::string CaptionCharacters(const plat::TFormDesign& design)
{
    std::string all = CountSuffix + PriceSuffix + TotalSuffix + Numerals;
    for (const plat::TControlDesign& control : design.Controls) {
        all += control.Caption;
        for (const std::string& item : control.Items)
            all += item;
    }
    return DistinctCharacters(all);
}

// The glyphs the board is drawn with.
std::string MarkCharacters()
{
    std::string glyphs;
    for (int i = 0; i <= 6; ++i)
        glyphs += game::MarkTable[i].Glyph;
    return DistinctCharacters(glyphs);
}

plat::TFormDesign MakeDesign()
{
    // The controls in creation order, parents before their children. Bounds are relative to the parent; a control
    // with no tab order takes no focus, and one with no font of its own uses the form's. The accessible names and
    // descriptions are for assistive technology, where a caption does not say what a control is (a label's name comes
    // before what it shows); every change of a label is announced to its user, who cannot see the labels change.
    plat::TFormDesign design{
        .Caption = WindowCaption(),
        .Color = plat::clBtnFace,
        .Font = FormFont,
        .ClientSize = {238, 358},
        .Controls = {
            {.Kind = TControlKind::Image, .Name = "Image", .Bounds = {0, 0, 141, 358}, .Align = TAlign::alClient,
             .AccessibleName = "盤面",
             .AccessibleDescription = "マークの並ぶ盤。押すと同じマークのかたまりを選び、ダブルクリックでそのかたまりを取る。"
                                      "F6で盤面に入り、矢印で動き、スペースで選び、Pで取る",
             // Each cell by its mark as a word with its colour (the index is the cell's mark, 0 for none), so
             // that the six tell apart when spoken; no spaces, which a review of the screen would split at.
             .AccessibleCellNames = {"空き", "星・赤", "丸・緑", "ひし形・黄", "四角・青", "三角・紫", "逆三角・水色"},
             .AccessibleSelectedMark = "・選択中"},
            {.Kind = TControlKind::Panel, .Name = "PanelMain", .Bounds = {141, 0, 97, 358}, .Align = TAlign::alRight,
             .AccessibleName = "操作パネル"},
            {.Kind = TControlKind::RadioGroup, .Name = "RadioGroupSize", .Parent = "PanelMain",
             .Bounds = {1, 1, 95, 48}, .Align = TAlign::alTop, .Caption = "サイズ", .Items = {"大", "中", "小"},
             .Columns = 3, .ItemIndex = 1, .Font = SettingsFont, .TabOrder = 3, .TabStop = true},
            {.Kind = TControlKind::RadioGroup, .Name = "RadioGroupMark", .Parent = "PanelMain",
             .Bounds = {1, 49, 95, 45}, .Align = TAlign::alTop, .Caption = "マーク数", .Items = {"２", "４", "６"},
             .Columns = 3, .ItemIndex = 1, .Font = SettingsFont, .TabOrder = 4, .TabStop = true},
            {.Kind = TControlKind::RadioGroup, .Name = "RadioGroupIkko", .Parent = "PanelMain",
             .Bounds = {2, 96, 91, 53}, .Caption = "１つだけ", .Items = {"取れる", "取れない"}, .ItemIndex = 1,
             .TabOrder = 5, .TabStop = true},
            {.Kind = TControlKind::Button, .Name = "ButtonBegin", .Parent = "PanelMain", .Bounds = {8, 158, 77, 31},
             .Caption = "開始　&B", .TabOrder = 0, .TabStop = true},
            {.Kind = TControlKind::Button, .Name = "ButtonPick", .Parent = "PanelMain", .Bounds = {8, 192, 77, 31},
             .Caption = "取る &P", .TabOrder = 2},
            {.Kind = TControlKind::Label, .Name = "LabelCount", .Parent = "PanelMain", .Bounds = {8, 226, 77, 31},
             .Caption = "個　", .AccessibleName = "選んだかたまりの個数",
             .Announced = true},
            {.Kind = TControlKind::Label, .Name = "LabelTen", .Parent = "PanelMain", .Bounds = {8, 260, 77, 31},
             .Caption = "点　", .AccessibleName = "選んだかたまりを取ると入る点",
             .Announced = true},
            {.Kind = TControlKind::Label, .Name = "LabelTotal", .Parent = "PanelMain", .Bounds = {8, 294, 77, 31},
             .Caption = "点　", .AccessibleName = "合計点",
             .Announced = true, .AnnouncedName = "合計"},
            {.Kind = TControlKind::Button, .Name = "ButtonClose", .Parent = "PanelMain", .Bounds = {8, 328, 77, 31},
             .Caption = "終了 &X", .TabOrder = 1},
        },
        .TextCharacters = {},  // from the captions, below
        .ImageCharacters = MarkCharacters(),
    };
    design.TextCharacters = CaptionCharacters(design);
    return design;
}

}  // namespace

const plat::TFormDesign& TFormPlimsa::Design()
{
    static const plat::TFormDesign design = MakeDesign();
    return design;
}

template <typename T>
T* TFormPlimsa::Control(const char* name) const
{
    return static_cast<T*>(FindControl(name));
}

// The program-wide form variable names the main form from the first step of its construction, before the base
// class builds the controls and their widgets: the order in which the program creates its main form. The game board
// does not reach the board through it (it draws on the canvas it is given); the variable is for code outside the
// form that needs the one main form. Being the first step, it is done while the base's argument is worked out.
const plat::TFormDesign& TFormPlimsa::Register(TFormPlimsa* form)
{
    FormPlimsa = form;
    return Design();
}

// The form variable first, then the form and its controls with their widgets; FormCreate runs last, before the
// window is shown.
TFormPlimsa::TFormPlimsa(plat::TFormHost& host, std::optional<std::uint64_t> seed)
    : TForm(Register(this), &host),
      Image(Control<plat::TImage>("Image")),
      PanelMain(Control<plat::TPanel>("PanelMain")),
      RadioGroupSize(Control<plat::TRadioGroup>("RadioGroupSize")),
      RadioGroupMark(Control<plat::TRadioGroup>("RadioGroupMark")),
      RadioGroupIkko(Control<plat::TRadioGroup>("RadioGroupIkko")),
      ButtonBegin(Control<plat::TButton>("ButtonBegin")),
      ButtonPick(Control<plat::TButton>("ButtonPick")),
      LabelCount(Control<plat::TLabel>("LabelCount")),
      LabelTen(Control<plat::TLabel>("LabelTen")),
      LabelTotal(Control<plat::TLabel>("LabelTotal")),
      ButtonClose(Control<plat::TButton>("ButtonClose")),
      seed_(seed)
{
    game_ = std::make_unique<game::GameBoard>(Image->GetCanvas(), random_);
    grid_ = std::make_unique<BoardGrid>(*game_);
    WireEvents();
    FormCreate(this);
    // The first deal is there to be read cell by cell.
    Image->SetGrid(grid_.get());
}

TFormPlimsa::~TFormPlimsa()
{
    if (FormPlimsa == this)
        FormPlimsa = nullptr;
}

void TFormPlimsa::WireEvents()
{
    ButtonBegin->OnClick = [this](plat::TObject* sender) { ButtonBeginClick(sender); };
    ButtonPick->OnClick = [this](plat::TObject* sender) { ButtonPickClick(sender); };
    ButtonClose->OnClick = [this](plat::TObject* sender) { ButtonCloseClick(sender); };
    Image->OnMouseDown = [this](plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x,
                                int y) { ImageMouseDown(sender, button, shift, x, y); };
    Image->OnDblClick = [this](plat::TObject* sender) { ButtonPickClick(sender); };
}

// ---- Handlers ----

void TFormPlimsa::FormCreate(plat::TObject*)
{
    // The panel keeps its width on the right; the image gets the rest, exactly the grid.
    SetClientSize(PanelMain->Width() + game::GridPixelWidth, game::GridPixelHeight);
    // The canvas's first use makes the bitmap, at the image's size from now on.
    Image->GetCanvas().SetFont(BoardFont);
    if (seed_)
        random_.Seed(*seed_);
    else
        random_.Randomize();
    DealGame();
}

void TFormPlimsa::ButtonBeginClick(plat::TObject*)
{
    // The count and price labels keep showing the last group of the previous game.
    DealGame();
    Game().TotalScore = 0;
    ShowTotal();
}

void TFormPlimsa::ButtonCloseClick(plat::TObject*)
{
    // Nothing to save or confirm: closing the only window ends the program.
    Close();
}

void TFormPlimsa::ImageMouseDown(plat::TObject*, plat::TMouseButton, plat::TShiftState, int X, int Y)
{
    // A press beyond the grid, possible once the window has been enlarged, is ignored. It lands on plain
    // background, not on a cell, so it changes nothing and reports nothing.
    const game::CellPoint cell = game::CellAtPixel(X, Y);
    if (!game::IsInGrid(cell))
        return;
    if (Game().PressCell(cell.Column, cell.Row))
        ShowGroup();
}

void TFormPlimsa::ButtonPickClick(plat::TObject*)
{
    const int filled = FilledColumns();
    if (!Game().TakeIfAllowed())
        return;
    ShowTotal();
    // The columns closing up are plain to see; a screen reader's user hears them with the total.
    if (const int closed = filled - FilledColumns(); closed > 0)
        Announce(std::to_string(closed) + ClosedColumnsSuffix);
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
    LabelCount->SetCaption(std::to_string(static_cast<int>(selection.SelCount)) + CountSuffix);
    LabelTen->SetColor(colour);
    LabelTen->SetCaption(std::to_string(Game().GroupScore) + PriceSuffix);
}

void TFormPlimsa::ShowTotal() { LabelTotal->SetCaption(std::to_string(Game().TotalScore) + TotalSuffix); }

int TFormPlimsa::FilledColumns()
{
    const game::GameSettings& s = Game().GameSettings;
    int filled = 0;
    for (int x = s.ColFirst; x <= s.ColLast; ++x)
        for (int y = s.RowFirst; y <= s.RowLast; ++y)
            if (Game().Board(x, y) != 0) {
                ++filled;
                break;
            }
    return filled;
}

// ---- The board as a grid of cells ----

plat::TGridShape TFormPlimsa::BoardGrid::Shape() const
{
    const game::GameSettings& s = game_.GameSettings;
    return {.FirstCell = {game::CellLeft(s.ColFirst), game::CellTop(s.RowFirst), game::CellWidth, game::CellHeight},
            .Columns = s.ColLast - s.ColFirst + 1,
            .Rows = s.RowLast - s.RowFirst + 1};
}

void TFormPlimsa::BoardGrid::Looks(std::vector<plat::TCellLook>& looks) const
{
    const game::GameSettings& s = game_.GameSettings;
    for (int y = s.RowFirst; y <= s.RowLast; ++y)
        for (int x = s.ColFirst; x <= s.ColLast; ++x) {
            const int value = game_.Board(x, y);
            looks.push_back({.Name = value < 0 ? -value : value, .Selected = value < 0});
        }
}
