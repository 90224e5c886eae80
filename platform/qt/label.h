// The label control: a fixed-size box filled with its own colour, its caption right-aligned and centred vertically.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/colors.h"
#include "platform/forms.h"

namespace plat::qt {

class Label : public QWidget {
    Q_OBJECT

public:
    // Shows the component's caption and colour as they are now, placing the caption where the component says.
    explicit Label(const TLabel& component, QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The fill of the whole label; the caption stays in the text colour.
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TLabel& component_;
    QString caption_;
    TColor color_;
};

}  // namespace plat::qt
