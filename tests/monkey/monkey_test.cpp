// The monkey: the real window under a seeded stream of mouse, key, radio and resize events sent through the window
// system, with the game, the labels, the handlers that ran and the error report checked after every event.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "game/geometry.h"
#include "platform/application.h"
#include "platform/qt/application.h"
#include "platform/qt/formhost.h"
#include "platform/qt/radiogroup.h"
#include "tests/monkey/formwatcher.h"
#include "tests/support/qtappenvironment.h"
#include "tests/support/qtwidgets.h"
#include "ui/PlimsaU.h"

namespace monkey {
namespace {

// The game's own application object, so that a run-time error escaping a handler reaches its report.
testing::Environment* const QtApp = plimsa_test::RegisterQtApp<plat::qt::Application>();

constexpr long EventCount = 10000;
constexpr std::uint64_t DefaultSeed = 20261216;
constexpr std::size_t RecentShown = 12;  // events listed before a failure

// The seed of this run. PLIMSA_MONKEY_SEED replays a failed run (its seed is printed) or tries another stream.
std::uint64_t RunSeed()
{
    const char* text = std::getenv("PLIMSA_MONKEY_SEED");
    return text ? std::strtoull(text, nullptr, 0) : DefaultSeed;
}

using Kind = HandlerCall::Kind;
using plimsa_test::WidgetOf;

// One event of the stream: what it is, the handler calls it must cause, how it is sent, and what else must hold
// after it (empty when all holds).
struct Event {
    std::string description;
    std::vector<HandlerCall> expected;
    std::function<void()> send;
    std::function<std::string()> check;
};

struct StreamCounts {
    long mouseEvents = 0, doubleClicks = 0, drags = 0, buttonClicks = 0, radioClicks = 0, keys = 0;
    long resizesLarger = 0, resizesSmaller = 0;
};

std::string PointText(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

const char* ButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    default:
        return "middle";
    }
}

// A control by its name; a radio item, which has none, by its group and caption.
std::string WidgetName(const QWidget* w)
{
    if (!w)
        return "nothing";
    if (const auto* item = qobject_cast<const QRadioButton*>(w); item && item->objectName().isEmpty())
        return item->parentWidget()->objectName().toStdString() + " item " + item->text().toStdString();
    return w->objectName().toStdString();
}

std::string ModifierText(Qt::KeyboardModifiers modifiers)
{
    std::string text;
    if (modifiers & Qt::ControlModifier)
        text += "Ctrl+";
    if (modifiers & Qt::AltModifier)
        text += "Alt+";
    if (modifiers & Qt::ShiftModifier)
        text += "Shift+";
    return text;
}

// Draws the events and sends them to the form's window as the window system would, through QWindow: Qt finds the
// control under the pointer, turns a quick second click into a double-click and routes keys to the focused control.
// Never the quit button, nor X: the window must stay open for the whole stream.
class EventStream {
public:
    EventStream(TFormPlimsa& form, const plat::qt::QtFormHost& host, std::uint64_t seed)
        : form_(form),
          window_(*host.Window()),
          image_(WidgetOf(window_, *form.Image)),
          pick_(WidgetOf<QPushButton>(window_, *form.ButtonPick)),
          begin_(WidgetOf<QPushButton>(window_, *form.ButtonBegin)),
          close_(WidgetOf(window_, *form.ButtonClose)),
          groups_{{form.RadioGroupSize, WidgetOf<plat::qt::RadioGroup>(window_, *form.RadioGroupSize)},
                  {form.RadioGroupMark, WidgetOf<plat::qt::RadioGroup>(window_, *form.RadioGroupMark)},
                  {form.RadioGroupIkko, WidgetOf<plat::qt::RadioGroup>(window_, *form.RadioGroupIkko)}},
          random_(seed)
    {
    }

    Event Next()
    {
        const int roll = Between(0, 99);
        if (roll < 50)
            return Mouse();
        if (roll < 58)
            return ButtonClick();
        if (roll < 64)
            return RadioClick();
        if (roll < 97)
            return Key();
        return Resize();
    }

    const StreamCounts& Counts() const { return counts_; }

private:
    enum class Action { Click, DoubleClick, Drag };

    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool Chance(int percent) { return Between(0, 99) < percent; }
    QWindow* Window() const { return window_.windowHandle(); }

    // A point of the window, anywhere but on the quit button.
    QPoint AnyPoint()
    {
        for (;;) {
            const QPoint p(Between(0, window_.width() - 1), Between(0, window_.height() - 1));
            if (window_.childAt(p) != close_)
                return p;
        }
    }

    // A point over the marks: the active rectangle as far as the image shows it, else anywhere.
    QPoint BoardPoint()
    {
        const game::GameSettings& s = form_.Game().GameSettings;
        const QRect active(game::CellLeft(s.ColFirst), game::CellTop(s.RowFirst),
                           game::CellLeft(s.ColLast + 1) - game::CellLeft(s.ColFirst),
                           game::CellTop(s.RowLast + 1) - game::CellTop(s.RowFirst));
        const QRect shown = active.intersected(image_->rect()).translated(image_->pos());
        const QRect inside = shown.intersected(window_.rect());
        if (inside.isEmpty())
            return AnyPoint();
        return {Between(inside.left(), inside.right()), Between(inside.top(), inside.bottom())};
    }

    Qt::MouseButton AnyButton()
    {
        const int roll = Between(0, 99);
        return roll < 70 ? Qt::LeftButton : roll < 85 ? Qt::RightButton : Qt::MiddleButton;
    }

    // Presses carry modifier keys now and then; no handler looks at them.
    Qt::KeyboardModifiers AnyMouseModifiers()
    {
        const int roll = Between(0, 99);
        return roll < 80 ? Qt::NoModifier : roll < 90 ? Qt::ShiftModifier : Qt::ControlModifier;
    }

    // The handlers a mouse gesture must run, from the control under the pointer where it starts.
    std::vector<HandlerCall> ExpectedFor(QPoint at, QPoint releaseAt, Qt::MouseButton button, Action action) const
    {
        QWidget* target = window_.childAt(at);
        if (target == image_) {
            const QPoint p = image_->mapFrom(&window_, at);
            const HandlerCall down{Kind::MouseDown, p.x(), p.y()};
            if (action != Action::DoubleClick)
                return {down};
            // The second click of a left double-click: the double-click first, then its own press.
            if (button == Qt::LeftButton)
                return {down, {Kind::DblClick}, down};
            return {down, down};
        }
        auto* pushButton = qobject_cast<QPushButton*>(target);
        if (!pushButton || button != Qt::LeftButton)
            return {};
        const HandlerCall click{pushButton == pick_ ? Kind::PickClick : Kind::BeginClick};
        switch (action) {
        case Action::Click:
            return {click};
        case Action::DoubleClick:
            return {click, click};  // a button takes a double-click as two clicks
        case Action::Drag:
            if (pushButton->rect().contains(pushButton->mapFrom(&window_, releaseAt)))
                return {click};
            return {};
        }
        return {};
    }

    // Presses, clicks and double-clicks of any button anywhere in the window, most of them over the marks.
    Event Mouse()
    {
        ++counts_.mouseEvents;
        const QPoint at = Chance(60) ? BoardPoint() : AnyPoint();
        const Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers modifiers = AnyMouseModifiers();
        const int roll = Between(0, 99);
        const Action action = roll < 50 ? Action::Click : roll < 80 ? Action::DoubleClick : Action::Drag;
        const QPoint releaseAt = action == Action::Drag ? AnyPoint() : at;
        return Gesture(at, releaseAt, button, modifiers, action);
    }

    // A left click on the take or the start button, the take more often so that games run long.
    Event ButtonClick()
    {
        ++counts_.buttonClicks;
        QPushButton* button = Chance(75) ? pick_ : begin_;
        const QRect shown = QRect(button->mapTo(&window_, QPoint(0, 0)), button->size()).intersected(window_.rect());
        if (shown.isEmpty())
            return Key();  // the window is too small to show the button
        const QPoint at(Between(shown.left(), shown.right()), Between(shown.top(), shown.bottom()));
        return Gesture(at, at, Qt::LeftButton, Qt::NoModifier, Chance(85) ? Action::Click : Action::DoubleClick);
    }

    // QTest reads the point (0,0) as "the middle of the window", so a gesture at the corner pixel moves one pixel
    // to the right.
    static QPoint Sendable(QPoint p) { return p.isNull() ? QPoint(1, 0) : p; }

    Event Gesture(QPoint pressAt, QPoint releasedAt, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  Action action)
    {
        const QPoint at = Sendable(pressAt);
        const QPoint releaseAt = Sendable(releasedAt);
        Event event;
        event.expected = ExpectedFor(at, releaseAt, button, action);
        const QWidget* target = window_.childAt(at);
        const std::string where = PointText(at) + " on " + (target ? WidgetName(target) : "the form");
        const std::string how = ModifierText(modifiers) + ButtonName(button);
        QWindow* window = Window();
        switch (action) {
        case Action::Click:
            event.description = how + " click at " + where;
            event.send = [=] { QTest::mouseClick(window, button, modifiers, at); };
            break;
        case Action::DoubleClick:
            ++counts_.doubleClicks;
            event.description = how + " double-click at " + where;
            event.send = [=] { QTest::mouseDClick(window, button, modifiers, at); };
            break;
        case Action::Drag:
            ++counts_.drags;
            event.description = how + " press at " + where + ", released at " + PointText(releaseAt);
            event.send = [=] {
                QTest::mousePress(window, button, modifiers, at);
                QTest::mouseRelease(window, button, modifiers, releaseAt);
            };
            break;
        }
        return event;
    }

    // A left click on the indicator of any item of the three radio groups: that item is checked afterwards.
    Event RadioClick()
    {
        const auto [component, group] = groups_[Between(0, 2)];
        const int index = Between(0, group->Count() - 1);
        QRadioButton* item = group->Item(index);
        const QPoint at = item->mapTo(&window_, QPoint(std::min(6, item->width() / 2), item->height() / 2));
        if (at.isNull() || !window_.rect().contains(at) || window_.childAt(at) != item)
            return Key();  // the window is too small to show the item
        ++counts_.radioClicks;
        Event event;
        event.description = "click on item " + std::to_string(index) + " of " + group->objectName().toStdString() +
                            " at " + PointText(at);
        event.send = [at, window = Window()] { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at); };
        // The widget shows the item checked, and its component holds it for the next deal.
        event.check = [component, group, index] {
            const int checked = group->Buttons().checkedId();
            if (checked == index && component->ItemIndex() == index)
                return std::string();
            return "a click on item " + std::to_string(index) + " left item " + std::to_string(checked) +
                   " checked and item " + std::to_string(component->ItemIndex()) + " in the component";
        };
        return event;
    }

    // What Space or Enter runs: the click of the focused button, if a button has the focus.
    std::vector<HandlerCall> PressOfFocusedButton() const
    {
        const QWidget* focused = QApplication::focusWidget();
        if (focused == begin_)
            return {{Kind::BeginClick}};
        if (focused == pick_)
            return {{Kind::PickClick}};
        return {};
    }

    // The accelerator letters B and P in either case, alone or with Alt; Tab and Shift+Tab; the arrows; Space and
    // Enter, but never while the quit button has the focus.
    Event Key()
    {
        ++counts_.keys;
        static const Qt::Key Arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        static const Qt::KeyboardModifiers LetterModifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                                                Qt::AltModifier | Qt::ShiftModifier};
        Event event;
        Qt::Key key = Qt::Key_Tab;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const bool quitFocused = QApplication::focusWidget() == close_;
        int roll = Between(0, 99);
        if (quitFocused && roll >= 80)
            roll = Between(0, 79);
        if (roll < 15) {
            key = Qt::Key_B;
            modifiers = LetterModifiers[Between(0, 3)];
            event.expected = {{Kind::BeginClick}};
        } else if (roll < 40) {
            key = Qt::Key_P;
            modifiers = LetterModifiers[Between(0, 3)];
            event.expected = {{Kind::PickClick}};
        } else if (roll < 52) {
            key = Qt::Key_Tab;
        } else if (roll < 60) {
            key = Qt::Key_Backtab;  // what the window system sends for Shift+Tab
            modifiers = Qt::ShiftModifier;
        } else if (roll < 80) {
            key = Arrows[Between(0, 3)];
        } else {
            const int which = Between(0, 2);
            key = which == 0 ? Qt::Key_Space : which == 1 ? Qt::Key_Return : Qt::Key_Enter;
            if (key == Qt::Key_Enter)
                modifiers = Qt::KeypadModifier;
            event.expected = PressOfFocusedButton();
        }
        const QWidget* focused = QApplication::focusWidget();
        event.description = "key " + ModifierText(modifiers) + QKeySequence(key).toString().toStdString() +
                            (modifiers & Qt::KeypadModifier ? " (keypad)" : "") + " with the focus on " +
                            WidgetName(focused);
        event.send = [key, modifiers, window = Window()] { QTest::keyClick(window, key, modifiers); };
        return event;
    }

    // A new window size, larger than the grid and panel (537 x 374) or smaller, down to a sliver.
    Event Resize()
    {
        const QSize size(Between(20, 1000), Between(20, 720));
        const bool larger = size.width() > game::GridPixelWidth + form_.PanelMain->Width() ||
                            size.height() > game::GridPixelHeight;
        ++(larger ? counts_.resizesLarger : counts_.resizesSmaller);
        Event event;
        event.description = "resize to " + std::to_string(size.width()) + "x" + std::to_string(size.height());
        event.send = [this, size] {
            window_.resize(size);
            QCoreApplication::processEvents();
        };
        event.check = [this, size] {
            if (window_.size() == size)
                return std::string();
            return "the window is " + std::to_string(window_.width()) + "x" + std::to_string(window_.height()) +
                   " after the resize";
        };
        return event;
    }

    TFormPlimsa& form_;
    QWidget& window_;
    QWidget* image_;
    QPushButton* pick_;
    QPushButton* begin_;
    QWidget* close_;
    std::pair<plat::TRadioGroup*, plat::qt::RadioGroup*> groups_[3];
    std::mt19937_64 random_;
    StreamCounts counts_;
};

// Records the error report instead of showing its modal box, for the life of one test.
class RecordedReports {
public:
    RecordedReports()
    {
        plat::TApplication::SetErrorReport([this](const std::string& caption, const std::string& message) {
            reports_.push_back(caption + ": " + message);
        });
    }
    ~RecordedReports() { plat::TApplication::SetErrorReport(&plat::qt::Application::ShowErrorBox); }
    const std::vector<std::string>& Reports() const { return reports_; }

private:
    std::vector<std::string> reports_;
};

// Everything that must hold after an event; empty when it all does.
std::string Verify(const Event& event, const TFormPlimsa& form, const QWidget& window, const FormWatcher& watcher,
                   const RecordedReports& reports)
{
    if (!reports.Reports().empty())
        return "the error report was raised: " + reports.Reports().front();
    if (form.IsClosed() || !window.isVisible())
        return "the window closed";
    if (!watcher.Failure().empty())
        return watcher.Failure();
    if (watcher.Calls() != event.expected)
        return "the handlers run were " + Describe(watcher.Calls()) + " instead of " + Describe(event.expected);
    if (std::string message = watcher.CheckQuiet(); !message.empty())
        return message;
    const plat::TSize bitmap = form.Image->GetCanvas().BitmapSize();
    if (bitmap.Width != game::GridPixelWidth || bitmap.Height != game::GridPixelHeight)
        return "the board bitmap is " + std::to_string(bitmap.Width) + "x" + std::to_string(bitmap.Height);
    return event.check ? event.check() : std::string();
}

std::string RecentText(const std::deque<std::string>& recent)
{
    std::string text;
    for (const std::string& line : recent)
        text += "  " + line + "\n";
    return text;
}

TEST(Monkey, TenThousandEventsOnTheRealWindow)
{
    const std::uint64_t seed = RunSeed();
    std::printf("monkey seed %llu\n", static_cast<unsigned long long>(seed));
    QApplication::setQuitOnLastWindowClosed(false);
    RecordedReports reports;
    plat::qt::QtFormHost host;
    TFormPlimsa form(host, seed);
    FormWatcher watcher(form, host);
    ASSERT_EQ(watcher.Failure(), "");
    host.Show();
    QWidget& window = *host.Window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EventStream stream(form, host, seed);
    std::deque<std::string> recent;
    for (long i = 1; i <= EventCount; ++i) {
        Event event = stream.Next();
        recent.push_back(std::to_string(i) + ": " + event.description);
        if (recent.size() > RecentShown)
            recent.pop_front();
        watcher.StartEvent();
        event.send();
        if (const std::string failure = Verify(event, form, window, watcher, reports); !failure.empty())
            FAIL() << "event " << i << " of the stream with seed " << seed << " (replay: PLIMSA_MONKEY_SEED=" << seed
                   << "): " << failure << "\nthe last events:\n"
                   << RecentText(recent);
    }

    // The stream reached what it is meant to exercise.
    const HandlerCounts& h = watcher.Counts();
    const StreamCounts& s = stream.Counts();
    for (std::size_t size = 0; size < h.dealsPerSize.size(); ++size)
        EXPECT_GT(h.dealsPerSize[size], 0) << "no deal with size item " << size;
    EXPECT_GT(h.dealsAllowingLoneTakes, 0);
    EXPECT_GT(h.selections, 0);
    EXPECT_GT(h.takes, 0);
    EXPECT_GT(h.loneTakes, 0);
    EXPECT_GT(h.refusedTakes, 0);
    EXPECT_GT(h.doubleClickTakes, 0);
    EXPECT_GT(h.selectionsAfterDoubleClickTake, 0);
    EXPECT_GT(h.pressesBeyondGrid, 0);
    EXPECT_GT(s.resizesLarger, 0);
    EXPECT_GT(s.resizesSmaller, 0);
    EXPECT_GT(s.radioClicks, 0);
    std::printf("%ld mouse gestures (%ld double-clicks, %ld drags), %ld button clicks, %ld radio clicks, %ld keys, "
                "%ld resizes larger and %ld smaller\n",
                s.mouseEvents, s.doubleClicks, s.drags, s.buttonClicks, s.radioClicks, s.keys, s.resizesLarger,
                s.resizesSmaller);
    std::printf("handlers: %ld presses (%ld beyond the grid, %ld selecting, %ld right after a double-click's take), "
                "%ld takes (%ld lone, %ld by double-click), %ld refused, deals by size %ld/%ld/%ld\n",
                h.presses, h.pressesBeyondGrid, h.selections, h.selectionsAfterDoubleClickTake, h.takes, h.loneTakes,
                h.doubleClickTakes, h.refusedTakes, h.dealsPerSize[0], h.dealsPerSize[1], h.dealsPerSize[2]);
}

}  // namespace
}  // namespace monkey
