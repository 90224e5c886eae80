// The label control: a fixed-size box filled with its own colour, its caption right-aligned and centred vertically.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/colors.h"

namespace plat::qt {

class Label : public QWidget {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The fill of the whole label; the caption stays in the text colour.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    TColor color_ = clOlive;
};

}  // namespace plat::qt
