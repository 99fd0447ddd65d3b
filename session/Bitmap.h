// A bitmap picture: the bytes of a Windows bitmap file, checked when loaded. It is what a
// report or an image control shows (ui::Image takes the bytes as they are).
#pragma once

#include "platform/db/Variant.h"

#include <cstdint>
#include <string>

namespace korvo::formulas {

class Bitmap {
public:
    // Raises std::runtime_error when the bytes are not a bitmap file ("BM" header, sizes that
    // fit the data, a positive width and a height).
    static Bitmap loadFromBytes(const db::Blob& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    const db::Blob& bytes() const { return bytes_; }
    // The bytes as ui::Image::SetPicture takes them.
    std::string pictureBytes() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    Bitmap() = default;
    db::Blob bytes_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace korvo::formulas
