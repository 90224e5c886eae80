// The Qt form host: the window, one widget per control, the peers that keep them in step with their components,
// and the mouse, key, focus, resize and close events that go back to the form.
#include "platform/qt/formhost.h"

#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/nativecontrols.h"
#include "platform/qt/accessible.h"
#include "platform/qt/announcer.h"
#include "platform/qt/fonts.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/panel.h"
#include "platform/qt/qtcolor.h"
#include "platform/qt/radiogroup.h"
#include "platform/qt/shiftstate.h"

namespace plat::qt {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

void SetButtonCaption(QPushButton& button, const std::string& caption)
{
    button.setText(Text(caption));
    // The caption's "&" still underlines the accelerator letter, but the form's keyboard rules press the buttons
    // (with or without Alt, wherever the focus is), so Qt's own Alt+letter shortcut, which clicks only after a
    // delay, is given up.
    button.setShortcut(QKeySequence());
}

// A key as the form's keyboard rules see it. Letters come from the key, not the text: with Alt or Ctrl held the
// text may be empty or a control character.
TKeyPress ToKeyPress(const QKeyEvent& event)
{
    TKeyPress key;
    key.Shift = ShiftStateOf(event.modifiers());
    switch (event.key()) {
    case Qt::Key_Tab:
        key.Key = TKey::Tab;
        break;
    case Qt::Key_Backtab:  // what the window system sends for Shift+Tab
        key.Key = TKey::Tab;
        key.Shift |= ssShift;
        break;
    case Qt::Key_Left:
        key.Key = TKey::Left;
        break;
    case Qt::Key_Right:
        key.Key = TKey::Right;
        break;
    case Qt::Key_Up:
        key.Key = TKey::Up;
        break;
    case Qt::Key_Down:
        key.Key = TKey::Down;
        break;
    case Qt::Key_Space:
        key.Key = TKey::Space;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key.Key = TKey::Enter;
        break;
    default:
        // Qt names the letter and digit keys by their ASCII characters; the form decides which are accelerators.
        if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
            (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)) {
            key.Key = TKey::Character;
            key.Character = static_cast<char32_t>(event.key());
        }
        break;
    }
    return key;
}

// Shows every change of one component on its widget.
class ControlPeer : public TControlPeer {
public:
    ControlPeer(TControl& control, QWidget& widget) : control_(control), widget_(widget) {}

    void BoundsChanged() override { widget_.setGeometry(ToQRect(control_.BoundsRect())); }

    void CaptionChanged() override
    {
        switch (control_.Kind()) {
        case TControlKind::Button:
            SetButtonCaption(static_cast<QPushButton&>(widget_), control_.Caption());
            break;
        case TControlKind::RadioGroup:
            static_cast<RadioGroup&>(widget_).setTitle(Text(control_.Caption()));
            break;
        case TControlKind::Label:
            static_cast<Label&>(widget_).SetCaption(Text(control_.Caption()));
            break;
        case TControlKind::Panel:
        case TControlKind::Image:
            break;  // the design gives them no caption to show
        }
        // What assistive technology reads may hold the caption (a label's name).
        ShowFace(widget_, AccessibleFace(control_));
    }

    // Only a label shows a colour of its own; every other control shows the form's.
    void ColorChanged() override
    {
        if (control_.Kind() == TControlKind::Label)
            static_cast<Label&>(widget_).SetColor(control_.Color());
    }

    void ItemIndexChanged() override
    {
        static_cast<RadioGroup&>(widget_).SetItemIndex(static_cast<const TRadioGroup&>(control_).ItemIndex());
    }

private:
    TControl& control_;
    QWidget& widget_;
};

}  // namespace

// The form's window: the client area is the form's, the frame the window manager's.
class FormWindow : public QWidget, public TFormPeer {
    // A class name of its own, by which assistive technology's factory knows the form's window (accessible.cpp).
    Q_OBJECT

public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    QWidget* WidgetOf(const TControl& control) const;
    void ShowCentred();

    // TFormPeer
    void ClientSizeChanged() override { resize(form_.ClientSize().Width, form_.ClientSize().Height); }
    void FocusControl(TControl& control) override;
    void Closed() override;
    void Announce(const std::string& text) override { Announcer::Say(*this, Text(text)); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetFormProperties();
    QWidget* MakeWidget(TControl& control, QWidget* parent);
    void SetFonts();
    void Describe(QWidget& widget, const TControl& control);
    void Register(const TControl& control, QWidget& widget);
    void Connect(TControl& control, QWidget& widget);
    TControl* ControlOf(QWidget* widget) const;
    QMargins FrameMargins() const;
    void CentreFrame();

    TForm& form_;
    TNativeControls<QWidget*> widgets_;
    std::vector<std::unique_ptr<ControlPeer>> peers_;
    QMetaObject::Connection focusWatch_;
    bool closing_ = false;
    // The frame the window manager had added when the window was centred; until it adds the real one, which it
    // does only once the window is mapped, the window is centred again when the frame changes.
    bool awaitingFrame_ = false;
    QMargins centredMargins_;
};

FormWindow::FormWindow(TForm& form) : form_(form)
{
    InstallAccessibleFaces();
    SetFormProperties();
    // Parents come before their children in the form's list.
    for (const auto& control : form.AllControls()) {
        QWidget* parent = control->Parent() ? WidgetOf(*control->Parent()) : this;
        QWidget* widget = MakeWidget(*control, parent);
        widget->setObjectName(Text(control->Name()));
        widget->setGeometry(ToQRect(control->BoundsRect()));
        Describe(*widget, *control);
        Register(*control, *widget);
        peers_.push_back(std::make_unique<ControlPeer>(*control, *widget));
        control->SetPeer(peers_.back().get());
        Connect(*control, *widget);
    }
    SetFonts();
    form.SetPeer(this);

    // Every key typed in the window passes the form's keyboard rules first, whichever control has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The form knows which control has the focus, however it moved there (a click, the keyboard rules, the window
    // system giving it back to the window).
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (TControl* control = ControlOf(now))
            form_.FocusChanged(control);
    });
}

FormWindow::~FormWindow()
{
    // The controls' widgets go after this object's own members; the focus moving among them as they go must not
    // reach the form.
    disconnect(focusWatch_);
}

void FormWindow::SetFormProperties()
{
    setWindowTitle(Text(form_.Caption()));
    ShowFace(*this, AccessibleFace(form_));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(form_.Color()));
    setPalette(colours);
    setAutoFillBackground(true);
    // The face that holds every caption, from the start: the controls measure their captions as they are made, and
    // with Qt's default font, or any other than the final one, that would load fonts the window never draws with.
    setFont(MakeFont(form_.Font(), Text(form_.TextCharacters())));
    resize(form_.ClientSize().Width, form_.ClientSize().Height);
}

QWidget* FormWindow::MakeWidget(TControl& control, QWidget* parent)
{
    switch (control.Kind()) {
    case TControlKind::Panel:
        return new Panel(TPanel::BevelWidth, parent);
    case TControlKind::Image: {
        auto& image = static_cast<TImage&>(control);
        auto* widget = new ImageControl(form_, image, Text(form_.ImageCharacters()), parent);
        widget->setFocusPolicy(Qt::NoFocus);
        image.SetCanvas(&widget->Canvas());
        return widget;
    }
    case TControlKind::Button: {
        auto* button = new QPushButton(parent);
        SetButtonCaption(*button, control.Caption());
        return button;
    }
    case TControlKind::RadioGroup:
        return new RadioGroup(static_cast<const TRadioGroup&>(control), parent);
    case TControlKind::Label:
        return new Label(static_cast<const TLabel&>(control), parent);
    }
    return nullptr;
}

void FormWindow::SetFonts()
{
    // Faces that hold every character the window writes, as the form's does, so that the captions read right even
    // on a system without the Japanese faces the design names. Controls without a font of their own take the form's
    // from their parent.
    const QString characters = Text(form_.TextCharacters());
    widgets_.ForEach([&](const TControl& control, QWidget* widget) {
        if (control.HasOwnFont())
            widget->setFont(MakeFont(control.Font(), characters));
    });
}

// What assistive technology reads of a control, and of each item of a radio group.
void FormWindow::Describe(QWidget& widget, const TControl& control)
{
    ShowFace(widget, AccessibleFace(control));
    if (control.Kind() != TControlKind::RadioGroup)
        return;
    const auto& group = static_cast<const TRadioGroup&>(control);
    for (int i = 0; i < static_cast<int>(group.Items().size()); ++i)
        ShowFace(*static_cast<RadioGroup&>(widget).Item(i), AccessibleItemFace(group, i));
}

// The widget shows the control; a radio group's item widgets show its items, so that the focus on one is the
// group's.
void FormWindow::Register(const TControl& control, QWidget& widget)
{
    widgets_.Add(control, &widget);
    if (auto* group = qobject_cast<RadioGroup*>(&widget))
        for (int i = 0; i < group->Count(); ++i)
            widgets_.AddItem(control, group->Item(i));
}

// The user's actions on a control go to its component. A radio item the user checks is checked in the widget
// already; the component takes note.
void FormWindow::Connect(TControl& control, QWidget& widget)
{
    switch (control.Kind()) {
    case TControlKind::Button: {
        auto& button = static_cast<TButton&>(control);
        connect(static_cast<QPushButton*>(&widget), &QPushButton::clicked, this,
                [this, &button] { form_.ButtonClicked(button); });
        break;
    }
    case TControlKind::RadioGroup: {
        auto& group = static_cast<TRadioGroup&>(control);
        connect(&static_cast<RadioGroup&>(widget).Buttons(), &QButtonGroup::idClicked, this,
                [this, &group](int index) { form_.ItemClicked(group, index); });
        break;
    }
    case TControlKind::Image:  // its widget calls the component itself
    case TControlKind::Panel:
    case TControlKind::Label:
        break;
    }
}

QWidget* FormWindow::WidgetOf(const TControl& control) const { return widgets_.Of(control); }

// The control a widget shows, or whose radio item it is; a widget Qt made inside a control's belongs to that
// control.
TControl* FormWindow::ControlOf(QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget())
        if (TControl* control = widgets_.ControlOf(widget))
            return control;
    return nullptr;
}

void FormWindow::FocusControl(TControl& control)
{
    QWidget* widget = WidgetOf(control);
    if (auto* group = qobject_cast<RadioGroup*>(widget))
        group->FocusItem(Qt::OtherFocusReason);
    else if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

void FormWindow::Closed()
{
    // From the close box the window is closing already.
    if (!closing_)
        close();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The close box and Alt+F4 close the form as its own Close does, and with the main form the program ends.
    closing_ = true;
    form_.Close();
    closing_ = false;
    QWidget::closeEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.Resized(width(), height());
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A key the focused widget leaves travels on to its parents; the rules see it once, where it was typed.
    QWidget* focused = QApplication::focusWidget();
    const QObject* typedAt = focused && isAncestorOf(focused) ? focused : this;
    if (watched != typedAt)
        return false;
    // A key the rules use goes no further: a button must not click on a Space the form takes, an arrow must not
    // move a radio check the rules moved already. A held key repeats as a release and a press, both flagged as
    // repeats: the press is one more KeyDown, the release no release at all.
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress)
        return form_.KeyDown(ToKeyPress(key));
    return !key.isAutoRepeat() && form_.KeyUp(ToKeyPress(key));
}

// ---- Centring ----

QMargins FormWindow::FrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void FormWindow::CentreFrame()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    // The position of a top-level window is its frame's; the frame is centred, not the client area.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), primary->availableGeometry())
             .topLeft());
    centredMargins_ = FrameMargins();
}

void FormWindow::ShowCentred()
{
    form_.Shown();
    CentreFrame();
    awaitingFrame_ = true;
    show();
}

bool FormWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A window manager frames the window once it is mapped and moves the client into the frame; the first frame
    // seen is the one to centre.
    if (awaitingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        FrameMargins() != centredMargins_) {
        awaitingFrame_ = false;
        CentreFrame();
    }
    return handled;
}

// ---- The host ----

struct QtFormHost::Impl {
    std::unique_ptr<FormWindow> window;
};

QtFormHost::QtFormHost() : impl_(std::make_unique<Impl>()) {}

QtFormHost::~QtFormHost() = default;

void QtFormHost::Realize(TForm& form) { impl_->window = std::make_unique<FormWindow>(form); }

void QtFormHost::Show() { impl_->window->ShowCentred(); }

QWidget* QtFormHost::Window() const { return impl_->window.get(); }

QWidget* QtFormHost::Widget(const TControl& control) const { return impl_->window->WidgetOf(control); }

}  // namespace plat::qt

#include "formhost.moc"
