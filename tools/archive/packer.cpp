// frlpack: writes, lists and unpacks packed archives.
//
//   frlpack pack OUT.FRL FILE...      entries 0.. are the files in the order given
//   frlpack raw OUT.FRL FILE...       the same, every entry stored raw
//   frlpack list ARCHIVE              one line per entry: index, raw or packed, sizes, offset
//   frlpack unpack ARCHIVE DIR        DIR/0000.bin, DIR/0001.bin, ...
//   frlpack strips ARCHIVE            the strip index of a face or picture archive
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "archive_writer.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: frlpack pack|raw OUT.FRL FILE...\n"
                 "       frlpack list|strips ARCHIVE\n"
                 "       frlpack unpack ARCHIVE DIR\n");
    return 2;
}

int Run(int argc, char** argv)
{
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "pack" || command == "raw") {
        std::vector<archive::Bytes> entries;
        for (int i = 3; i < argc; ++i) entries.push_back(archive::ReadWholeFile(argv[i]));
        archive::PackOptions options;
        options.compress = command == "pack";
        archive::WriteWholeFile(argv[2], archive::PackArchive(entries, options));
        return 0;
    }
    const archive::Bytes file = archive::ReadWholeFile(argv[2]);
    const auto list = archive::ListArchive(file);
    if (command == "list") {
        uint64_t packed = 0, unpacked = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            std::printf("%6zu %-6s %10u %10u %10u\n", i, e.raw() ? "raw" : "packed", e.packedSize, e.unpackedSize,
                        e.offset);
            packed += e.packedSize;
            unpacked += e.unpackedSize;
        }
        std::printf("%zu entries, %llu bytes packed, %llu unpacked\n", list.size(), (unsigned long long)packed,
                    (unsigned long long)unpacked);
        return 0;
    }
    if (command == "unpack" && argc == 4) {
        std::filesystem::create_directories(argv[3]);
        for (size_t i = 0; i < list.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/%04zu.bin", i);
            archive::WriteWholeFile(std::string(argv[3]) + name, archive::UnpackEntry(file, list[i]));
        }
        return 0;
    }
    if (command == "strips" && !list.empty()) {
        const archive::Bytes index = archive::UnpackEntry(file, list[0]);
        for (size_t k = 0; k + archive::kStripIndexRecordSize <= index.size(); k += archive::kStripIndexRecordSize)
            std::printf("strip %6zu key %6u %4u x %4u\n", k / archive::kStripIndexRecordSize,
                        archive::GetLE32(&index[k]), archive::GetLE32(&index[k + 4]), archive::GetLE32(&index[k + 8]));
        return 0;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlpack: %s\n", e.what());
        return 1;
    }
}
