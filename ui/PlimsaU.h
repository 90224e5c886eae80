// The main window: the form TFormPlimsa, its design and its five event handlers. No toolkit: a back end builds the
// widgets from the design and delivers the user's events to the components.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/gameboard.h"
#include "platform/forms.h"
#include "platform/random.h"

class TFormPlimsa : public plat::TForm {
public:
    // Builds the form and its controls, lets the host make their widgets, and deals the first game (FormCreate).
    // Without a seed the random source is seeded from the clock, as the program does; tests pass a fixed seed to
    // get a known deal.
    explicit TFormPlimsa(plat::TFormHost& host, std::optional<std::uint64_t> seed = std::nullopt);
    ~TFormPlimsa() override;

    // The controls, owned by the form.
    plat::TImage* Image;
    plat::TPanel* PanelMain;
    plat::TRadioGroup* RadioGroupSize;
    plat::TRadioGroup* RadioGroupMark;
    plat::TRadioGroup* RadioGroupIkko;
    plat::TButton* ButtonBegin;
    plat::TButton* ButtonPick;
    plat::TLabel* LabelCount;
    plat::TLabel* LabelTen;
    plat::TLabel* LabelTotal;
    plat::TButton* ButtonClose;

    // Event handlers. Sender, Button and Shift are passed for the record; no handler looks at them.
    void FormCreate(plat::TObject* Sender);
    void ButtonBeginClick(plat::TObject* Sender);
    void ButtonCloseClick(plat::TObject* Sender);
    void ImageMouseDown(plat::TObject* Sender, plat::TMouseButton Button, plat::TShiftState Shift, int X, int Y);
    void ButtonPickClick(plat::TObject* Sender);

    // The game this window plays; it lives as long as the form.
    game::GameBoard& Game() { return *game_; }

    // The window's layout table.
    static const plat::TFormDesign& Design();

private:
    // Sets the program-wide form variable to form and gives the design the form is built from.
    static const plat::TFormDesign& Register(TFormPlimsa* form);
    template <typename T>
    T* Control(const char* name) const;
    void WireEvents();
    void DealGame();
    void ShowGroup();
    void ShowTotal();
    // The columns of the active rectangle that hold a mark.
    int FilledColumns();

    // The board's cells as the image's grid: the active rectangle, each cell by its mark and selection.
    class BoardGrid : public plat::TImageGrid {
    public:
        explicit BoardGrid(const game::GameBoard& game) : game_(game) {}
        plat::TGridShape Shape() const override;
        void Looks(std::vector<plat::TCellLook>& looks) const override;

    private:
        const game::GameBoard& game_;
    };

    std::optional<std::uint64_t> seed_;
    plat::RandomSource random_;
    std::unique_ptr<game::GameBoard> game_;
    std::unique_ptr<BoardGrid> grid_;
};

// The program's single main window, set as soon as it is created.
extern TFormPlimsa* FormPlimsa;
