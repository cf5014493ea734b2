#include "game/data_files.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "database/custom_glyphs.h"
#include "database/file_body.h"
#include "database/horse_names.h"
#include "database/japan_records.h"
#include "database/person_file.h"
#include "database/race_calendar.h"
#include "database/race_results.h"
#include "database/world_file.h"
#include "database/world_tables.h"
#include "framework/file.h"
#include "framework/image_archive.h"
#include "framework/image_cache.h"
#include "framework/packed_archive.h"
#include "race_view/commemorative_picture.h"
#include "race_view/course_data.h"
#include "race_view/race_commentary.h"

namespace {

enum class Check {
    Container,   // an encoded container of exactly `value` bytes whose checksum holds
    Size,        // exactly `value` bytes
    Dictionary,  // the name dictionary its reader accepts
    Course,      // at least the header of every course
    Images,      // an image archive of at least `value` images
    Packed,      // a packed archive of at least `value` entries, every one inside the file
    Strips,      // a packed archive with a strip index (faces and pictures)
};

struct DataFile {
    const char* name;
    Check check;
    uint32_t value = 0;
};

constexpr uint32_t kMessageBlocks = 60;

uint32_t ImagesOf(int archive)
{
    return uint32_t(MainImageCache::kRangeStart[archive + 1] - MainImageCache::kRangeStart[archive]);
}

// In the order the game first reads them.
const DataFile kDataFiles[] = {
    {kNameDictionaryFileName, Check::Dictionary},
    {kRaceCalendarFileName, Check::Size, kRaceCalendarFileSize},
    {kCustomGlyphFileName, Check::Size, kCustomGlyphFileSize},
    {MainImageCache::kArchiveNames[0], Check::Images, ImagesOf(0)},
    {MainImageCache::kArchiveNames[1], Check::Images, ImagesOf(1)},
    {MainImageCache::kArchiveNames[2], Check::Images, ImagesOf(2)},
    {MainImageCache::kArchiveNames[3], Check::Images, ImagesOf(3)},
    {MainImageCache::kArchiveNames[4], Check::Images, ImagesOf(4)},
    {"FRLDATA8.FRL", Check::Strips},
    {"DAVARUV6.FRL", Check::Strips},
    {"FRLDATAK.FRL", Check::Strips},
    {"FRLDATAL.FRL", Check::Strips},
    {"FRLDATAM.FRL", Check::Strips},
    {"FRLDATAN.FRL", Check::Strips},
    {"FRLDATAO.FRL", Check::Strips},
    {"FRLDATAP.FRL", Check::Strips},
    {"FRLDATAQ.FRL", Check::Strips},
    {"FRLDATAR.FRL", Check::Strips},
    {"FRLDATAS.FRL", Check::Strips},
    {"FRLDATAT.FRL", Check::Strips},
    {"FRLDATAY.FRL", Check::Strips},
    {"FRLDATAA.FRL", Check::Packed, kMessageBlocks},
    {kPersonFileName, Check::Container, kPersonFilePayloadSize},
    {kWorldFileName, Check::Container, kWorldFilePayloadSize},
    {kResultFileName, Check::Size, kResultFileSize},
    {kJapanRecordFileName, Check::Size, kJapanRecordDataSize},
    {"FRLDATAC.FRL", Check::Packed, 1},
    {"FRLDATAX.FRL", Check::Packed, 3},
    {kCourseFileName, Check::Course},
    {kPhraseFileName, Check::Packed, 1},
    {kCommemorativeArchive, Check::Packed, 1},
};

constexpr const char* kDamaged = "is damaged (its size or header is wrong)";

// The whole file; false when it cannot be read whole.
bool ReadWhole(File& file, std::vector<uint8_t>& bytes)
{
    bytes.resize(file.GetSize());
    return bytes.empty() || file.Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

// Every directory entry's data lies past the directory and inside the file.
bool DirectoryInsideFile(PackedArchive& archive, uint32_t minimumEntries)
{
    const uint32_t count = uint32_t(archive.GetEntryCount());
    if (count < minimumEntries) return false;
    const uint64_t size = archive.GetSize();
    const uint64_t dataStart = PackedArchive::kHeaderSize + uint64_t(count) * PackedArchive::kDirectoryEntrySize;
    if (count == 0) return true;
    const size_t directorySize = size_t(count) * PackedArchive::kDirectoryEntrySize;
    const std::unique_ptr<uint8_t[]> directory(new uint8_t[directorySize]);
    if (archive.ReadAt(PackedArchive::kHeaderSize, directory.get(), uint32_t(directorySize)) != directorySize)
        return false;
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t* e = directory.get() + size_t(k) * PackedArchive::kDirectoryEntrySize;
        const uint64_t packed = ReadBigEndian32(e), offset = ReadBigEndian32(e + 8);
        if (offset < dataStart || offset + packed > size) return false;
    }
    return true;
}

// Null when the file passes, else what is wrong with it.
const char* Fault(const DataFile& f)
{
    // A folder, a device or a file without read rights is refused by the open itself.
    if (!FileExists(f.name)) return "is missing";
    File file;
    if (!file.bOpen(f.name, File::kModeRead)) return "cannot be read";
    switch (f.check) {
    case Check::Size:
        return file.GetSize() == f.value ? nullptr : kDamaged;
    case Check::Container: {
        std::vector<uint8_t> bytes;
        if (file.GetSize() != f.value + kFileBodyHeader || !ReadWhole(file, bytes)) return kDamaged;
        std::vector<uint8_t> payload(f.value);
        return DecodeFileBody(bytes.data(), payload.data(), f.value) ? nullptr : kDamaged;
    }
    case Check::Dictionary: {
        std::vector<uint8_t> bytes;
        NameDictionary d;
        if (file.GetSize() > kMaxNameDictionaryFileSize || !ReadWhole(file, bytes)) return kDamaged;
        return ReadNameDictionaryFile(bytes.data(), uint32_t(bytes.size()), &d) ? kDamaged : nullptr;
    }
    case Check::Course:
        return file.GetSize() >= kCourseFileTracks * kCourseHeaderBytes ? nullptr : kDamaged;
    case Check::Images: {
        file.Close();
        ImageArchive archive;
        return archive.Open(f.name) && archive.Count() >= f.value ? nullptr : kDamaged;
    }
    case Check::Packed:
    case Check::Strips: {
        file.Close();
        PackedArchive archive;
        if (!archive.bOpen(f.name) || !DirectoryInsideFile(archive, f.check == Check::Strips ? 2 : f.value))
            return kDamaged;
        return f.check == Check::Packed || !ReadStripIndex(archive).empty() ? nullptr : kDamaged;
    }
    }
    return nullptr;
}

}  // namespace

DataFileFault FindDataFileFault()
{
    for (const DataFile& f : kDataFiles)
        if (const char* reason = Fault(f)) return DataFileFault{f.name, reason};
    return {};
}

void CheckDataFiles()
{
    const DataFileFault fault = FindDataFileFault();
    if (!fault.name) return;
    std::fprintf(stderr, "Furlonga: the data file %s %s.\n", fault.name, fault.reason);
    FatalFileOpenError();
}
