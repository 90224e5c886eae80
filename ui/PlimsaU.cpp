// The main window: its layout table, start-up, new games, quitting, and the wiring of presses and takes to the game.
#include "ui/PlimsaU.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/geometry.h"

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
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string c = text.substr(i, length);
        i += length;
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
    // Kind, name, parent, bounds, align, caption, items, columns, checked item, own font, tab order, tab stop, and
    // for assistive technology a name where the caption gives none and a description.
    plat::TFormDesign design{
        .Caption = WindowCaption(),
        .Color = plat::clBtnFace,
        .Font = FormFont,
        .ClientSize = {238, 358},
        .Controls = {
            {TControlKind::Image, "Image", "", {0, 0, 141, 358}, TAlign::alClient, "", {}, 1, -1, {}, -1, false, "盤面",
             "マークの並ぶ盤。押すと同じマークのかたまりを選び、ダブルクリックでそのかたまりを取る"},
            {TControlKind::Panel, "PanelMain", "", {141, 0, 97, 358}, TAlign::alRight, "", {}, 1, -1, {}, -1,
             false, "操作パネル", ""},
            {TControlKind::RadioGroup, "RadioGroupSize", "PanelMain", {1, 1, 95, 48}, TAlign::alTop, "サイズ",
             {"大", "中", "小"}, 3, 1, SettingsFont, 3, true, "", ""},
            {TControlKind::RadioGroup, "RadioGroupMark", "PanelMain", {1, 49, 95, 45}, TAlign::alTop, "マーク数",
             {"２", "４", "６"}, 3, 1, SettingsFont, 4, true, "", ""},
            {TControlKind::RadioGroup, "RadioGroupIkko", "PanelMain", {2, 96, 91, 53}, TAlign::alNone, "１つだけ",
             {"取れる", "取れない"}, 1, 1, {}, 5, true, "", ""},
            {TControlKind::Button, "ButtonBegin", "PanelMain", {8, 158, 77, 31}, TAlign::alNone, "開始　&B", {}, 1,
             -1, {}, 0, true, "", ""},
            {TControlKind::Button, "ButtonPick", "PanelMain", {8, 192, 77, 31}, TAlign::alNone, "取る &P", {}, 1,
             -1, {}, 2, false, "", ""},
            {TControlKind::Label, "LabelCount", "PanelMain", {8, 226, 77, 31}, TAlign::alNone, "個　", {}, 1, -1,
             {}, -1, false, "", "選んだかたまりの個数"},
            {TControlKind::Label, "LabelTen", "PanelMain", {8, 260, 77, 31}, TAlign::alNone, "点　", {}, 1, -1, {},
             -1, false, "", "選んだかたまりを取ると入る点"},
            {TControlKind::Label, "LabelTotal", "PanelMain", {8, 294, 77, 31}, TAlign::alNone, "点　", {}, 1, -1,
             {}, -1, false, "", "合計点"},
            {TControlKind::Button, "ButtonClose", "PanelMain", {8, 328, 77, 31}, TAlign::alNone, "終了 &X", {}, 1,
             -1, {}, 1, false, "", ""},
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

// The form variable is set first, then the form and its controls are built and their widgets made; FormCreate runs
// last, before the window is shown.
TFormPlimsa::TFormPlimsa(plat::TFormHost& host, std::optional<std::uint64_t> seed)
    : TForm((FormPlimsa = this, Design()), &host),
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
    WireEvents();
    FormCreate(this);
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
    LabelCount->SetCaption(std::to_string(static_cast<int>(selection.SelCount)) + CountSuffix);
    LabelTen->SetColor(colour);
    LabelTen->SetCaption(std::to_string(Game().GroupScore) + PriceSuffix);
}

void TFormPlimsa::ShowTotal() { LabelTotal->SetCaption(std::to_string(Game().TotalScore) + TotalSuffix); }
