// The canvas that the game board's own tests draw on: the headless one, over an image exactly the grid's size.
#pragma once

#include "game/geometry.h"
#include "platform/headless/headless.h"

namespace plimsa_test {

using plat::headless::CanvasCall;

// Records every drawing call; brush and font read back what was set.
class GridCanvas : public plat::headless::HeadlessCanvas {
public:
    GridCanvas() : HeadlessCanvas(plat::TSize{game::GridPixelWidth, game::GridPixelHeight}) {}
};

}  // namespace plimsa_test
