#include "database/initial_world.h"

#include <iterator>

#include "database/file_body.h"
#include "database/person_file.h"
#include "database/world_file.h"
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

// The loaders of FRLDATA1.FRL's images, in the order of kWorldFileTables.
constexpr ImageLoader kWorldImageLoaders[] = {
    LoadAbilityTable,   LoadRaceHorseTable,  LoadRaceHorseSubTable, LoadFoalTable,
    LoadStallionTable,  LoadBroodmareTable,  LoadPedigreeTable,     LoadCareerTable,
    LoadSireLinesImage, LoadTopGreyHorsesImage, LoadSireLineTreeImage,
};
static_assert(std::size(kWorldImageLoaders) == kWorldFileImages);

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

namespace {

// The container's images into their tables, every one or none: a damaged file changes nothing.
bool LoadContainer(const char* name, uint32_t payloadSize, const ImageLoader* loaders, uint32_t images,
                   uint32_t (*offset)(uint32_t))
{
    const uint32_t fileSize = payloadSize + kFileBodyHeader;
    WorkBuffer file(fileSize), payload(payloadSize);
    File f;
    const bool whole = f.bOpen(name, File::kModeRead) && f.GetSize() == fileSize && f.Read(file.Data(), fileSize) == fileSize &&
                       DecodeFileBody(file.Data(), payload.Data(), payloadSize);
    if (whole)
        for (uint32_t k = 0; k < images; ++k) loaders[k](payload.Data() + offset(k));
    return whole;
}

uint32_t PersonOffset(uint32_t k) { return PersonFileOffset(k); }
uint32_t WorldOffset(uint32_t k) { return WorldFileOffset(k); }

}  // namespace

void LoadInitialPersons()
{
    if (!LoadContainer(kPersonFileName, kPersonFilePayloadSize, kPersonImageLoaders, kPersonFileImages, PersonOffset))
        FatalFileOpenError();
}

int LoadInitialHorses()
{
    return LoadContainer(kWorldFileName, kWorldFilePayloadSize, kWorldImageLoaders, kWorldFileImages, WorldOffset);
}
