#include "framework/packed_archive.h"

#include <bit>
#include <climits>
#include <cstring>

namespace {

// A prefix of this many one-bits would describe values beyond any 32-bit size or distance.
constexpr int kMaxCodePrefix = 32;

}  // namespace

int PackedArchive::bOpen(const char* name)
{
    if (!File::bOpen(name, kModeRead)) return 0;
    entryCount_ = 0;
    const uint32_t fileSize = GetSize();
    DirectoryEntry first;
    // Entry 0's data follows the directory directly, so its offset must lie a whole number
    // of entries past the header and inside the file.
    const bool ok = Read(header_, kHeaderSize) == kHeaderSize && ReadDirectoryEntry(0, first) &&
                    first.offset >= kHeaderSize && (first.offset - kHeaderSize) % kDirectoryEntrySize == 0 &&
                    first.offset <= fileSize;
    if (!ok) {
        File::Close();
        return 0;
    }
    const uint32_t count = (first.offset - kHeaderSize) / kDirectoryEntrySize;
    entryCount_ = count > uint32_t(INT_MAX) ? 0 : static_cast<int>(count);
    return 1;
}

int PackedArchive::Close()
{
    entryCount_ = 0;
    return File::Close();
}

bool PackedArchive::ReadDirectoryEntry(int i, DirectoryEntry& out)
{
    uint8_t raw[kDirectoryEntrySize];
    const uint64_t at = kHeaderSize + uint64_t(kDirectoryEntrySize) * uint32_t(i);
    if (at > 0xFFFFFFFFu || ReadAt(uint32_t(at), raw, kDirectoryEntrySize) != kDirectoryEntrySize) return false;
    out.packedSize = ReadBigEndian32(raw);
    out.unpackedSize = ReadBigEndian32(raw + 4);
    out.offset = ReadBigEndian32(raw + 8);
    return true;
}

uint32_t PackedArchive::GetEntrySize(int i)
{
    DirectoryEntry e;
    return IsValidIndex(i) && ReadDirectoryEntry(i, e) ? e.unpackedSize : 0;
}

uint32_t PackedArchive::ReadEntry(int i, void* buffer)
{
    if (!IsValidIndex(i) || !buffer) return 0;
    DirectoryEntry e;
    if (!ReadDirectoryEntry(i, e)) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    // Data past the end of the file reads short, and fails like any other damage.
    if (Seek(e.offset, 0) >= 0) {
        if (e.packedSize == e.unpackedSize) {
            done = Read(out, e.unpackedSize);
            if (done == e.unpackedSize) return e.unpackedSize;
        } else if (Decompress(out, e.unpackedSize, e.packedSize) == e.unpackedSize) {
            return e.unpackedSize;
        } else {
            return 0;  // Decompress has cleared what it could not decode
        }
    }
    std::memset(out + done, 0, e.unpackedSize - done);
    return 0;
}

int PackedArchive::ReadByte()
{
    if (inputAvailable_ == 0) {
        if (inputRemaining_ == 0) return -1;
        const uint32_t want = inputRemaining_ < kInputBufferSize ? inputRemaining_ : kInputBufferSize;
        const uint32_t got = Read(inputBuffer_, want);
        if (got == 0) return -1;
        inputRemaining_ -= got;
        inputPointer_ = inputBuffer_;
        inputAvailable_ = got;
    }
    --inputAvailable_;
    return *inputPointer_++;
}

uint32_t PackedArchive::Decompress(uint8_t* buffer, uint32_t n, uint32_t inputLimit)
{
    // The decoder starts afresh: the input buffer is refilled from the current file position.
    inputAvailable_ = 0;
    inputRemaining_ = inputLimit;
    // A code is n one-bits, a zero-bit, then n + 1 bits v, most significant first, and stands
    // for (2^(n+1) - 2) + v. The bits come from a reservoir of up to 64, filled a byte at a
    // time, rather than one call a bit: the home screen decodes a whole scene picture every week.
    uint64_t bits = 0;  // the next bits at the top, zeros below them
    int have = 0;
    bool ended = false;
    auto refill = [&] {
        while (have <= 56 && !ended) {
            const int b = ReadByte();
            if (b < 0) {
                ended = true;
                break;
            }
            bits |= uint64_t(b) << (56 - have);
            have += 8;
        }
    };
    // The next code; -1 when the input ends first or the prefix is longer than kMaxCodePrefix.
    auto readCode = [&]() -> int64_t {
        refill();
        const int ones = std::countl_one(bits);  // only the bits held can be ones
        if (ones > kMaxCodePrefix || ones >= have) return -1;
        bits <<= ones + 1;
        have -= ones + 1;
        const int width = ones + 1;
        if (have < width) refill();
        if (have < width) return -1;
        const uint64_t v = bits >> (64 - width);
        bits <<= width;
        have -= width;
        return ((int64_t(1) << width) - 2) + int64_t(v);
    };
    const uint8_t* literals = header_ + kLiteralTableOffset;
    uint32_t produced = 0;
    while (produced < n) {
        const int64_t c = readCode();
        if (c < 0) break;
        if (c < 256) {
            buffer[produced++] = literals[c];
            continue;
        }
        // A copy: distance c - 256 back, length code + 3, as if byte by byte, so that it may
        // repeat the bytes it produces. It may not reach before the output's start, and it
        // ends with the entry.
        const int64_t distance = c - 256;
        if (distance == 0 || distance > int64_t(produced)) break;
        const int64_t lengthCode = readCode();
        if (lengthCode < 0) break;
        const uint64_t remaining = n - produced;
        const uint64_t wanted = uint64_t(lengthCode) + 3;
        const uint32_t length = static_cast<uint32_t>(wanted < remaining ? wanted : remaining);
        const uint8_t* from = buffer + (produced - static_cast<uint32_t>(distance));
        uint8_t* to = buffer + produced;
        // Copied byte by byte, a copy shorter than its distance is the bytes it names and a
        // longer one repeats its first `distance` bytes: copied in doubling runs.
        const uint32_t first = length < uint32_t(distance) ? length : uint32_t(distance);
        std::memcpy(to, from, first);
        for (uint32_t done = first; done < length;) {
            const uint32_t run = done < length - done ? done : length - done;
            std::memcpy(to + done, to, run);
            done += run;
        }
        produced += length;
    }
    if (produced == n) return n;
    std::memset(buffer + produced, 0, n - produced);
    return 0;
}
