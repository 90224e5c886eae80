// The label control: a fixed-size box filled with its own colour, its caption right-aligned and centred vertically.
// A QLabel, whose text is the caption, painted by its own rule.
#pragma once

#include <QLabel>
#include <QString>

#include "platform/colors.h"
#include "platform/forms.h"

namespace plat::qt {

class Label : public QLabel {
    Q_OBJECT

public:
    // Shows the component's caption and colour as they are now, placing the caption where the component says.
    explicit Label(const TLabel& component, QWidget* parent = nullptr);

    // The fill of the whole label; the caption stays in the text colour.
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TLabel& component_;
    TColor color_;
};

}  // namespace plat::qt
