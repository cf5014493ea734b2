#include "database/initial_world.h"

#include <iterator>

#include "database/file_body.h"
#include "database/person_file.h"
#include "database/world_tables.h"
#include "framework/file.h"

namespace {

// The loaders of the file's images, in the order of kPersonFileTables.
using ImageLoader = void (*)(const void* source);
constexpr ImageLoader kPersonImageLoaders[] = {
    LoadOwnerImage,        LoadOwnerSubImage,        LoadFarmImage,   LoadFarmSubImage, LoadFarmManagerImage,
    LoadFarmManagerSubImage, LoadTrainerImage,       LoadTrainerSubImage, LoadJockeyImage, LoadJockeySubImage,
    LoadOrganizationImage, LoadSpecialPersonImage,   LoadOwnerPrefImage,
};
static_assert(std::size(kPersonImageLoaders) == kPersonFileImages);

// A buffer of the work pool for the time of one read.
class WorkBuffer {
public:
    explicit WorkBuffer(uint32_t size) : data_(static_cast<uint8_t*>(g_WorkPool.Alloc(size)))
    {
        if (!data_) FatalOutOfMemory();
    }
    ~WorkBuffer() { g_WorkPool.Free(data_); }
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;
    uint8_t* Data() const { return data_; }

private:
    uint8_t* data_;
};

}  // namespace

void LoadInitialPersons()
{
    constexpr uint32_t kFileSize = kPersonFilePayloadSize + kFileBodyHeader;
    bool whole = false;
    {
        WorkBuffer file(kFileSize), payload(kPersonFilePayloadSize);
        File f;
        whole = f.bOpen(kPersonFileName, File::kModeRead) && f.GetSize() == kFileSize &&
                f.Read(file.Data(), kFileSize) == kFileSize &&
                DecodeFileBody(file.Data(), payload.Data(), kPersonFilePayloadSize);
        // Every table or none: a damaged file changes nothing.
        if (whole)
            for (uint32_t k = 0; k < kPersonFileImages; ++k) kPersonImageLoaders[k](payload.Data() + PersonFileOffset(k));
    }
    if (!whole) FatalFileOpenError();
}
