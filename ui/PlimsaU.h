// The main window: the form TFormPlimsa with its controls, its keyboard handling and its five event handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include "game/gameboard.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/radiogroup.h"
#include "platform/random.h"

class TFormPlimsa : public QWidget {
public:
    // Builds the window and deals the first game. Without a seed the random source is seeded from the clock, as
    // the program does; tests pass a fixed seed to get a known deal.
    explicit TFormPlimsa(std::optional<std::uint64_t> seed = std::nullopt, QWidget* parent = nullptr);
    ~TFormPlimsa() override;

    // The controls, owned by the form through Qt's parent chain.
    plat::ImageControl* Image = nullptr;
    QFrame* PanelMain = nullptr;
    plat::RadioGroup* RadioGroupSize = nullptr;
    plat::RadioGroup* RadioGroupMark = nullptr;
    plat::RadioGroup* RadioGroupIkko = nullptr;
    QPushButton* ButtonBegin = nullptr;
    QPushButton* ButtonPick = nullptr;
    plat::Label* LabelCount = nullptr;
    plat::Label* LabelTen = nullptr;
    plat::Label* LabelTotal = nullptr;
    QPushButton* ButtonClose = nullptr;

    // Event handlers. Sender, Button and Shift are passed for the record; no handler looks at them.
    void FormCreate(QObject* Sender);
    void ButtonBeginClick(QObject* Sender);
    void ButtonCloseClick(QObject* Sender);
    void ImageMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ButtonPickClick(QObject* Sender);

    // The game this window plays; it lives as long as the form.
    game::GameBoard& Game() { return *game_; }

    // Sets the size of the area inside the window frame and realigns the controls at once.
    void SetClientSize(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A panel control's place in the keyboard order, and whether Tab stops on it.
    struct TabEntry {
        int TabOrder;
        QWidget* Control;
        bool TabStop;
    };

    void SetFormProperties();
    void CreateControls();
    QString CaptionCharacters() const;
    void SetFonts();
    void DescribeControls();
    void WireEvents();
    void AlignAll();

    void DealGame();
    void ShowGroup();
    void ShowTotal();

    bool HandleKey(QObject* watched, const QKeyEvent* event);
    QPushButton* AcceleratorButton(int key) const;
    void MoveFocus(bool forward, bool tabStopsOnly, Qt::FocusReason reason);
    int FocusedTabIndex() const;

    std::optional<std::uint64_t> seed_;
    plat::RandomSource random_;
    std::unique_ptr<game::GameBoard> game_;
    std::vector<TabEntry> tabOrder_;  // the panel's controls in tab order
    bool centred_ = false;
};

// The program's single main window, set as soon as it is created.
extern TFormPlimsa* FormPlimsa;
