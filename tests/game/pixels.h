// Reading the board's pixels: colours as the canvas writes them, cells in device pixels, counts and bounds.
#pragma once

#include <cstdlib>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "game/gameboard.h"
#include "game/geometry.h"
#include "platform/colors.h"
#include "platform/qt/qtcanvas.h"
#include "platform/random.h"

namespace plimsa_test {

inline QRgb ToRgb(plat::TColor c) { return qRgb(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c)); }

// The device pixels of cell (x, y) in a bitmap of the given device pixel ratio.
inline QRect CellBox(int x, int y, int ratio = 1)
{
    return {game::CellLeft(x) * ratio, game::CellTop(y) * ratio, game::CellWidth * ratio, game::CellHeight * ratio};
}

inline int CountPixels(const QImage& image, const QRect& box, QRgb colour)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The smallest rectangle holding every pixel that is not black.
inline QRect NonBlackBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The same game drawn from scratch by a canvas of its own at a ratio: the board, then the selection, if any, made
// again by pressing its first cell.
inline QImage DrawnAfresh(const game::GameBoard& game, const plat::TFontSpec& font, qreal ratio)
{
    plat::qt::QtCanvas canvas([] { return QSize(game::GridPixelWidth, game::GridPixelHeight); },
                              [ratio] { return ratio; });
    canvas.SetRepertoire(QStringLiteral("★●◆■▲▼"));
    canvas.SetFont(font);
    plat::RandomSource random{1};
    game::GameBoard fresh{canvas, random};
    fresh.GameSettings = game.GameSettings;
    fresh.Board = game.Board;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            fresh.Board(x, y) = std::abs(fresh.Board(x, y));
    fresh.DrawBoard();
    if (game.Selection.SelCount > 0)
        fresh.PressCell(game.Selection.SelColumn, game.Selection.SelRow);
    return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace plimsa_test
