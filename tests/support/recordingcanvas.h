// A canvas that draws nothing and logs every drawing call, with the brush and font colour in force at the time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/nullcanvas.h"

namespace plimsa_test {

struct CanvasCall {
    enum class Kind { Text, Rectangle };
    Kind What;
    int X = 0;  // text: top-left corner; rectangle: left, top
    int Y = 0;
    int Right = 0;  // rectangle only
    int Bottom = 0;
    std::string Text;  // text only, UTF-8
    plat::TColor Brush = 0;
    plat::TColor FontColor = 0;
};

// Records TextOut and Rectangle in call order; brush, font and sizes behave like the null canvas's.
class RecordingCanvas : public NullCanvas {
public:
    std::vector<CanvasCall> Calls;

    void TextOut(int x, int y, std::string_view text) override
    {
        Calls.push_back({CanvasCall::Kind::Text, x, y, 0, 0, std::string(text), BrushColor(), Font().Color});
    }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        Calls.push_back({CanvasCall::Kind::Rectangle, left, top, right, bottom, {}, BrushColor(), Font().Color});
    }

    // Only the text calls, in order.
    std::vector<CanvasCall> Texts() const
    {
        std::vector<CanvasCall> texts;
        for (const CanvasCall& c : Calls)
            if (c.What == CanvasCall::Kind::Text)
                texts.push_back(c);
        return texts;
    }
};

}  // namespace plimsa_test
