#include "jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// Larger than any picture the program shows; a header that claims more is taken
// as damage rather than allocated. The decoder's own working memory (whole-picture
// coefficient buffers for progressive files) is bounded likewise.
constexpr long long kMostPixels = 1LL << 28;
constexpr long kMostDecoderMemory = 1L << 30;

// The library's errors, and its warnings about damaged data, jump back to the
// caller's setjmp point with the library's message instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  if (level < 0) OnError(info);  // a warning: the data are damaged
}

void Attach(ErrorManager& manager, jpeg_common_struct& info) {
  info.err = jpeg_std_error(&manager.pub);
  manager.pub.error_exit = OnError;
  manager.pub.emit_message = OnMessage;
  manager.message[0] = '\0';
}

// Decodes into `image`, which the caller has made before (nothing with a destructor
// may be created between setjmp and a jump back). Returns the error text, or "".
std::string DecodeInto(std::string_view bytes, QImage& image) {
  jpeg_decompress_struct info;
  ErrorManager manager;
  Attach(manager, *reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(manager.jump)) {
    jpeg_destroy_decompress(&info);
    return manager.message;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMostDecoderMemory;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRX;  // the byte order of QImage::Format_RGB32
  jpeg_start_decompress(&info);
  if (static_cast<long long>(info.output_width) * info.output_height > kMostPixels) {
    jpeg_destroy_decompress(&info);
    return "picture too large";
  }
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
  if (image.isNull()) {
    jpeg_destroy_decompress(&info);
    return "out of memory for the picture";
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return "";
}

// Encodes into `out` (malloc'ed by the library, freed by the caller); "" or the error.
std::string EncodeInto(const QImage& image, int quality, unsigned char*& out, unsigned long& size) {
  jpeg_compress_struct info;
  ErrorManager manager;
  Attach(manager, *reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(manager.jump)) {
    jpeg_destroy_compress(&info);
    return manager.message;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uchar*>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return "";
}

}  // namespace

bool DecodeJpeg(std::string_view bytes, Picture& picture, std::string* error) {
  auto image = std::make_unique<QImage>();
  std::string failure = DecodeInto(bytes, *image);
  if (!failure.empty()) {
    picture = Picture();
    if (error) *error = "JPEG picture does not decode: " + failure;
    return false;
  }
  picture = Picture(std::move(*image));
  return true;
}

std::string EncodeJpeg(const Picture& picture, int quality) {
  if (picture.IsEmpty()) return "";
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const std::string failure = EncodeInto(picture.Image(), quality, out, size);
  std::string bytes;
  if (failure.empty() && out) bytes.assign(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}
