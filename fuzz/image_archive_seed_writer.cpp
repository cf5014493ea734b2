// Writes the seeds of the image-archive fuzz target into the folder given: a small image
// archive, a picture archive whose pictures are cut into strips, and a face archive of three
// strips a face, each as the data tools write them.
#include <cstdio>
#include <string>

#include "archive_writer.h"

namespace {

std::vector<uint16_t> Pixels(uint32_t w, uint32_t h, uint16_t seed)
{
    std::vector<uint16_t> p(size_t(w) * h);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t((seed + i * 7) & 0x7FFF);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: image_archive_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        std::vector<archive::Image> images;
        for (uint32_t k = 0; k < 4; ++k) images.push_back({k + 1, 3, Pixels(k + 1, 3, uint16_t(k))});
        images.push_back({0, 0, {}});
        archive::WriteWholeFile(dir + "/images.FRL", archive::BuildImageArchive(images));

        archive::StripArchiveBuilder pictures;
        pictures.AddPicture(3, 16, 9, Pixels(16, 9, 1), 4);
        pictures.AddPicture(1, 8, 2, Pixels(8, 2, 2));
        pictures.AddPicture(3, 4, 4, Pixels(4, 4, 3), 2);
        archive::WriteWholeFile(dir + "/pictures.FRL", pictures.Build());

        archive::StripArchiveBuilder faces;
        for (uint32_t key : {0u, 46u, 586u}) faces.AddPicture(key, 12, 12, Pixels(12, 12, uint16_t(key)), 4);
        archive::WriteWholeFile(dir + "/faces.FRL", faces.Build());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "image_archive_seed_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
