#include "platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace plat {

namespace {
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

unsigned char Expand5(unsigned v) { return static_cast<unsigned char>((v << 3) | (v >> 2)); }
}  // namespace

bool WritePng(const std::string& path, const PixelView& pic) {
    if (!pic.top || pic.width <= 0 || pic.height <= 0) return false;
    // Written through a pointer, not pushed byte by byte: a picture is a million bytes, and a
    // build whose tests link an unoptimised copy of the vector's push_back runs that copy here.
    std::vector<unsigned char> raw(static_cast<size_t>(pic.height) * (1 + 3 * static_cast<size_t>(pic.width)));
    unsigned char* out = raw.data();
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
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutU32(header, static_cast<uint32_t>(pic.width));
    PutU32(header, static_cast<uint32_t>(pic.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace plat
