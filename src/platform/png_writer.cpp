#include "platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace plat {

namespace {
void PutU32(unsigned char* out, uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

bool PutChunk(FILE* f, const char* type, const unsigned char* data, size_t size) {
    unsigned char length[4], crc[4];
    PutU32(length, static_cast<uint32_t>(size));
    uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size) sum = crc32(sum, data, static_cast<uInt>(size));
    PutU32(crc, static_cast<uint32_t>(sum));
    return std::fwrite(length, 1, 4, f) == 4 && std::fwrite(type, 1, 4, f) == 4 &&
           (!size || std::fwrite(data, 1, size, f) == size) && std::fwrite(crc, 1, 4, f) == 4;
}

unsigned char Expand5(unsigned v) { return static_cast<unsigned char>((v << 3) | (v >> 2)); }

// The rows and their compressed form, kept from one picture to the next: the tests write
// thousands of screen-sized pictures, and two fresh buffers of a megabyte and more each, cleared
// before they were filled, were faulted in page by page every time.
thread_local std::vector<unsigned char> t_raw, t_packed;
}  // namespace

bool WritePng(const std::string& path, const PixelView& pic) {
    if (!pic.top || pic.width <= 0 || pic.height <= 0) return false;
    // Written through a pointer, not pushed byte by byte: a picture is a million bytes, and a
    // build whose tests link an unoptimised copy of the vector's push_back runs that copy here.
    const size_t rawSize = static_cast<size_t>(pic.height) * (1 + 3 * static_cast<size_t>(pic.width));
    if (t_raw.size() < rawSize) t_raw.resize(rawSize);
    unsigned char* out = t_raw.data();
    for (int y = 0; y < pic.height; ++y) {
        *out++ = 0;  // no filter
        const uint16_t* row = pic.top + y * pic.stride;
        for (int x = 0; x < pic.width; ++x) {
            unsigned p = row[x];
            *out++ = Expand5((p >> 10) & 31);
            *out++ = Expand5((p >> 5) & 31);
            *out++ = Expand5(p & 31);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rawSize));
    if (t_packed.size() < packedSize) t_packed.resize(packedSize);
    // The fastest level: the picture is the same at every level, and the tests write thousands of
    // frames for people to look at; zlib's default level took three times as long for files
    // about half the size.
    if (compress2(t_packed.data(), &packedSize, t_raw.data(), static_cast<uLong>(rawSize), Z_BEST_SPEED) != Z_OK)
        return false;

    unsigned char header[13];
    PutU32(header, static_cast<uint32_t>(pic.width));
    PutU32(header + 4, static_cast<uint32_t>(pic.height));
    const unsigned char kind[5] = {8, 2, 0, 0, 0};  // 8-bit RGB
    std::memcpy(header + 8, kind, sizeof kind);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, f) == sizeof kSignature &&
              PutChunk(f, "IHDR", header, sizeof header) && PutChunk(f, "IDAT", t_packed.data(), packedSize) &&
              PutChunk(f, "IEND", nullptr, 0);
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace plat
