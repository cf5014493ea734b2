#include "database/table.h"

#include "database/world_tables.h"
#include "framework/application.h"

void TableBlock::Alloc(const char* failureText)
{
    if (!block_.bAlloc(size_)) {
        if (failureText) ShowErrorBox("%s", failureText);
        FatalOutOfMemory();
    }
    data_ = block_.Data();
    // Cleared, so that a table read before any world is loaded reads the same every run.
    std::memset(data_, 0, size_);
    block_.Lock();
}

void TableBlock::Free()
{
    block_.Unlock();
    block_.Free();
    data_ = nullptr;
}

void TableBlock::LoadImage(const void* source)
{
    if (data_ && source) std::memcpy(data_, source, size_);
}

void* TableBlock::SaveImage(void* destination) const
{
    if (data_ && destination) std::memcpy(destination, data_, size_);
    return destination;
}

void WorldTable::Alloc()
{
    TableBlock::Alloc();
    WriteNoneRecord(layout_, Record(layout_.count));
}
