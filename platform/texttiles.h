// Opaque text boxes that a canvas has drawn, kept by text, font colour and brush colour, and the copy of a box into
// a bitmap. The board writes seven glyphs on a few backgrounds over and over: each box is drawn once, by whatever
// draws text on the back end, and copied into place from then on, which gives the very same pixels at a fraction of
// the cost of laying the text out again.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/colors.h"
#include "platform/pixels.h"

namespace plat {

// Tile is the back end's picture of one box.
template <typename Tile>
class TextTiles {
public:
    // The box of text in the font colour on the brush colour; draw() makes it the first time it is asked for.
    template <typename Draw>
    const Tile& FindOrDraw(std::string_view text, TColor font, TColor brush, Draw&& draw)
    {
        Key key{std::string(text), font, brush};
        if (const auto found = tiles_.find(key); found != tiles_.end())
            return found->second;
        return tiles_.emplace(std::move(key), std::forward<Draw>(draw)()).first->second;
    }

    // The font, or what the boxes are drawn at, has changed: every box is drawn again when next asked for.
    void Clear() { tiles_.clear(); }

private:
    struct Key {
        std::string Text;
        TColor Font;
        TColor Brush;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::string>()(k.Text) ^ (std::size_t(k.Font) * 0x9E3779B1u) ^
                   (std::size_t(k.Brush) << 7);
        }
    };
    std::unordered_map<Key, Tile, KeyHash> tiles_;
};

// Rows of 32-bit pixels, top row first, with no gap between rows.
template <typename Pixel>
struct PixelRows {
    Pixel* Pixels;
    int Width;
    int Height;
};

// A box as 32-bit pixels, for back ends that keep their pictures as plain memory.
struct PixelTile {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    PixelRows<const std::uint32_t> Rows() const { return {Pixels.data(), Width, Height}; }
};

// Copies the tile into the bitmap with its top-left corner at pixel (left, top), clipped to the bitmap like drawing
// into it, and to `within` where given. Returns the part of the bitmap written, empty if none.
inline PixelBox CopyTile(const PixelRows<const std::uint32_t>& tile, const PixelRows<std::uint32_t>& bitmap, int left,
                         int top, const PixelBox& within = {INT_MIN, INT_MIN, INT_MAX, INT_MAX})
{
    const PixelBox box{std::max({left, within.Left, 0}), std::max({top, within.Top, 0}),
                       std::min({left + tile.Width, within.Right, bitmap.Width}),
                       std::min({top + tile.Height, within.Bottom, bitmap.Height})};
    if (box.Empty())
        return {};
    const std::size_t bytes = static_cast<std::size_t>(box.Right - box.Left) * sizeof(std::uint32_t);
    for (int row = box.Top; row < box.Bottom; ++row)
        std::memcpy(bitmap.Pixels + static_cast<std::size_t>(row) * bitmap.Width + box.Left,
                    tile.Pixels + static_cast<std::size_t>(row - top) * tile.Width + (box.Left - left), bytes);
    return box;
}

}  // namespace plat
