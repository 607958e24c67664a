#include "platform/image/ImageFile.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/Loger.h"

namespace Quillmead::Image {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An RGB picture, 3 bytes per pixel, rows top down.
struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

constexpr int kMaxSide = 30000;  // refuses headers that promise absurd sizes

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void SilentJpeg(j_common_ptr, int) {}

bool ReadJpeg(std::FILE* in, Rgb& out, bool headerOnly) {
    jpeg_decompress_struct reader{};
    JpegError error{};
    reader.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    error.base.emit_message = SilentJpeg;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&reader);
        return false;
    }
    jpeg_create_decompress(&reader);
    jpeg_stdio_src(&reader, in);
    jpeg_read_header(&reader, TRUE);
    out.width = static_cast<int>(reader.image_width);
    out.height = static_cast<int>(reader.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&reader);
        return true;
    }
    if (!IsWithinPixelBound(out.width, out.height)) {
        jpeg_destroy_decompress(&reader);
        return false;
    }
    reader.out_color_space = JCS_RGB;
    jpeg_start_decompress(&reader);
    out.width = static_cast<int>(reader.output_width);
    out.height = static_cast<int>(reader.output_height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (reader.output_scanline < reader.output_height) {
        JSAMPROW row = out.pixels.data() + static_cast<size_t>(reader.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&reader, &row, 1);
    }
    jpeg_finish_decompress(&reader);
    jpeg_destroy_decompress(&reader);
    return true;
}

bool ReadPng(std::FILE* in, Rgb& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || !IsWithinPixelBound(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Transparent pixels over white.
    png_color_16 white{0, 255, 255, 255, 255};
    png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.resize(static_cast<size_t>(w) * h * 3);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.pixels.data() + static_cast<size_t>(y) * w * 3;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Uncompressed 24- and 32-bit BMP only.
bool ReadBmp(std::FILE* in, Rgb& out) {
    unsigned char head[54];
    if (std::fread(head, 1, sizeof head, in) != sizeof head || head[0] != 'B' || head[1] != 'M') return false;
    const uint32_t offset = Le32(head + 10);
    const int32_t w = static_cast<int32_t>(Le32(head + 18));
    int32_t h = static_cast<int32_t>(Le32(head + 22));
    const uint16_t bits = Le16(head + 28);
    const uint32_t compression = Le32(head + 30);
    const bool bottomUp = h > 0;
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !IsWithinPixelBound(w, h) ||
        (bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32)))
        return false;
    const size_t bytesPerPixel = bits / 8;
    const size_t stride = (static_cast<size_t>(w) * bytesPerPixel + 3) & ~static_cast<size_t>(3);
    if (std::fseek(in, static_cast<long>(offset), SEEK_SET) != 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h * 3);
    std::vector<unsigned char> row(stride);
    for (int32_t r = 0; r < h; ++r) {
        if (std::fread(row.data(), 1, stride, in) != stride) return false;
        const int32_t y = bottomUp ? h - 1 - r : r;
        unsigned char* dst = out.pixels.data() + static_cast<size_t>(y) * w * 3;
        for (int32_t x = 0; x < w; ++x) {
            const unsigned char* px = row.data() + x * bytesPerPixel;
            dst[x * 3] = px[2];
            dst[x * 3 + 1] = px[1];
            dst[x * 3 + 2] = px[0];
        }
    }
    return true;
}

bool DecodeFile(const std::string& path, Rgb& out) {
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return false;
    unsigned char magic[8] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, in.get());
    std::rewind(in.get());
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpeg(in.get(), out, false);
    if (got == 8 && png_sig_cmp(magic, 0, 8) == 0) return ReadPng(in.get(), out);
    if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') return ReadBmp(in.get(), out);
    return false;
}

bool Decode(const std::string& path, Rgb& out) {
    if (DecodeFile(path, out)) return true;
    int height = 0, width = 0;
    if (GetImageFileSize(path, height, width) && !IsWithinPixelBound(width, height))
        LOG_WARN(VPOS, "abnormal return: the picture of " + std::to_string(width) + "x" +
                           std::to_string(height) + " pixels is beyond the bound and not decoded");
    return false;
}

bool WriteJpeg(const Rgb& image, const std::string& path, int quality) {
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) return false;
    jpeg_compress_struct writer{};
    JpegError error{};
    writer.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&writer);
        return false;
    }
    jpeg_create_compress(&writer);
    jpeg_stdio_dest(&writer, out.get());
    writer.image_width = static_cast<JDIMENSION>(image.width);
    writer.image_height = static_cast<JDIMENSION>(image.height);
    writer.input_components = 3;
    writer.in_color_space = JCS_RGB;
    jpeg_set_defaults(&writer);
    if (quality > 0) jpeg_set_quality(&writer, quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&writer, TRUE);
    while (writer.next_scanline < writer.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(image.pixels.data()) +
                       static_cast<size_t>(writer.next_scanline) * image.width * 3;
        jpeg_write_scanlines(&writer, &row, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_destroy_compress(&writer);
    return std::fflush(out.get()) == 0;
}

// Area averaging: every target pixel is the mean of the source pixels it covers (smooth for
// the downscaling the uploads do; bilinear-like when enlarging).
Rgb Scale(const Rgb& src, int width, int height) {
    Rgb out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(static_cast<int64_t>(y) * src.height / height);
        int y1 = static_cast<int>(static_cast<int64_t>(y + 1) * src.height / height);
        if (y1 <= y0) y1 = y0 + 1;
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(static_cast<int64_t>(x) * src.width / width);
            int x1 = static_cast<int>(static_cast<int64_t>(x + 1) * src.width / width);
            if (x1 <= x0) x1 = x0 + 1;
            uint64_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* p = src.pixels.data() + (static_cast<size_t>(sy) * src.width + x0) * 3;
                for (int sx = x0; sx < x1; ++sx, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
            unsigned char* d = out.pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
    return out;
}

bool ReadSize(const std::string& path, int& height, int& width);

}  // namespace

bool GetImageFileSize(const std::string& path, int& height, int& width) {
    int h = 0, w = 0;
    if (!ReadSize(path, h, w) || h <= 0 || w <= 0 || h > kMaxSide || w > kMaxSide) return false;
    height = h;
    width = w;
    return true;
}

namespace {

bool ReadSize(const std::string& path, int& height, int& width) {
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return false;
    unsigned char head[32] = {};
    const size_t got = std::fread(head, 1, sizeof head, in.get());
    if (got >= 24 && png_sig_cmp(head, 0, 8) == 0) {
        width = static_cast<int>(Be32(head + 16));
        height = static_cast<int>(Be32(head + 20));
        return true;
    }
    if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
        width = static_cast<int>(Le32(head + 18));
        const int32_t h = static_cast<int32_t>(Le32(head + 22));
        height = h < 0 ? -h : h;
        return true;
    }
    if (got >= 10 && std::memcmp(head, "GIF8", 4) == 0) {
        width = Le16(head + 6);
        height = Le16(head + 8);
        return true;
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8) {
        std::rewind(in.get());
        Rgb size;
        if (!ReadJpeg(in.get(), size, true)) return false;
        width = size.width;
        height = size.height;
        return true;
    }
    return false;
}

}  // namespace

bool ScaleImageToJpeg(const std::string& source, const std::string& target, int height, int width) {
    if (height <= 0 || width <= 0 || height > kMaxSide || width > kMaxSide) return false;
    Rgb image;
    if (!Decode(source, image) || image.width == 0 || image.height == 0) return false;
    return WriteJpeg(Scale(image, width, height), target, 0);
}

bool SaveImageAsJpeg(const std::string& source, const std::string& target, int quality) {
    Rgb image;
    if (!Decode(source, image) || image.width == 0 || image.height == 0) return false;
    return WriteJpeg(image, target, quality);
}

}  // namespace Quillmead::Image
