#pragma once
// JPEG pictures in memory, through libjpeg-turbo. A picture that does not decode
// (corrupt or cut-off data, an unsupported kind of JPEG) is an error reported to the
// caller, never an abort of the program.
#include <string>
#include <string_view>

#include "picture.h"

// Decodes the bytes of a JPEG file into `picture`. On failure the picture is empty,
// `error` (when given) holds the reason and the result is false.
bool DecodeJpeg(std::string_view bytes, Picture& picture, std::string* error = nullptr);
// The bytes of a baseline JPEG file of the picture at the quality (1..100); empty
// for an empty picture or when the encoder fails.
std::string EncodeJpeg(const Picture& picture, int quality = 75);
