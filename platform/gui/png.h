#pragma once
// Writing pictures as PNG files, through libpng, tuned for speed: the whole-world
// map is large, and the deflate pass is most of the cost of writing it.
#include <string>

#include "picture.h"

// The bytes of an 8-bit RGB PNG file of the picture; empty for an empty picture or
// when the encoder fails.
std::string EncodePng(const Picture& picture);
