// frlart: paints every image, picture and face of the asset manifest and writes the game's
// image archives, picture archives and face archive.
//
//   frlart MANIFEST_DIR FONT_DIR OUT_DIR ARCHIVE...
//
// ARCHIVE is a file name: FRLDATA7.FRL, FRLDATAW.FRL, FRLDATAF.FRL, FRLDATAI.FRL and
// FRLDATAJ.FRL (images by id), DAVARUV6.FRL, FRLDATAK.FRL .. FRLDATAT.FRL and FRLDATAY.FRL
// (pictures by key), FRLDATA8.FRL (faces). Ids of an image archive that the manifest does
// not list get a small placeholder, so that every id has an image.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "archive_writer.h"
#include "face_plan.h"
#include "painter.h"
#include "subjects.h"

namespace {

using art::Painter;

struct Row {
    std::string archive;  // pictures only
    int first = 0, last = 0;
    int width = 0, height = 0;
    std::string style, label, role;
};

std::vector<std::vector<std::string>> ReadTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {  // the column names
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

void ParseIds(const std::string& s, int& first, int& last)
{
    const size_t dots = s.find("..");
    first = std::stoi(s.substr(0, dots));
    last = dots == std::string::npos ? first : std::stoi(s.substr(dots + 2));
    if (last < first) throw std::runtime_error("bad id range " + s);
}

struct Manifest {
    std::vector<Row> images, pictures;
    std::optional<faces::FacePlan> faces;
};

// Styles that paint their label and nothing else: without one they would paint a made-up text.
bool NeedsLabel(const std::string& style)
{
    return style == "glyph" || style == "smallglyph" || style == "flipcard" || style == "badge" || style == "wordmark" ||
           style.rfind("placeglyph:", 0) == 0;
}

// A row's label for the image `index` places after the row's first: "%d" is the index and
// "%d+N" the index plus N, which may be followed by a text of its own ("%d+1月"); anything else
// stands as written.
std::string LabelFor(const Row& r, int index)
{
    if (r.label.rfind("%d", 0) != 0) return r.label;
    if (r.label == "%d") return std::to_string(index);
    if (r.label.size() > 3 && r.label[2] == '+' && r.label[3] >= '0' && r.label[3] <= '9') {
        size_t digits = 0;
        const int n = std::stoi(r.label.substr(3), &digits);
        return std::to_string(index + n) + r.label.substr(3 + digits);
    }
    throw std::runtime_error("images.tsv: bad label " + r.label);
}

Manifest LoadManifest(const std::string& dir)
{
    Manifest m;
    for (const auto& c : ReadTable(dir + "/images.tsv")) {
        if (c.size() < 5) throw std::runtime_error("images.tsv: short row");
        Row r;
        ParseIds(c[0], r.first, r.last);
        r.width = std::stoi(c[1]);
        r.height = std::stoi(c[2]);
        r.style = c[3];
        r.label = c[4];
        r.role = c.size() > 5 ? c[5] : "";
        if (NeedsLabel(r.style) && (r.label.empty() || r.label == "-"))
            throw std::runtime_error("images.tsv: " + c[0] + " is a " + r.style + " row without a label");
        for (int id = r.first; id <= r.last; ++id) LabelFor(r, id - r.first);  // every label can be made
        m.images.push_back(r);
    }
    for (const auto& c : ReadTable(dir + "/pictures.tsv")) {
        if (c.size() < 5) throw std::runtime_error("pictures.tsv: short row");
        Row r;
        r.archive = c[0];
        ParseIds(c[1], r.first, r.last);
        r.width = std::stoi(c[2]);
        r.height = std::stoi(c[3]);
        r.style = c[4];
        r.label = c.size() > 5 ? c[5] : "-";
        m.pictures.push_back(r);
    }
    m.faces.emplace(dir + "/faces.tsv");
    return m;
}

// Paints items [0, n) on a few threads, each with its own fonts; results land by index, so
// the output does not depend on the threads.
template <typename T, typename F>
std::vector<T> PaintAll(size_t n, const std::string& fontDir, F paint)
{
    std::vector<T> out(n);
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            art::Fonts fonts{art::Font(fontDir + "/ipafont-gothic/ipag.ttf"), art::Font(fontDir + "/ipafont-mincho/ipamp.ttf")};
            for (size_t i; (i = next.fetch_add(1)) < n;) out[i] = paint(i, fonts);
        });
    for (auto& th : pool) th.join();
    return out;
}

const char* const kImageArchives[5] = {"FRLDATA7.FRL", "FRLDATAW.FRL", "FRLDATAF.FRL", "FRLDATAI.FRL", "FRLDATAJ.FRL"};
const int kImageRanges[6] = {0, 733, 2008, 3226, 4488, 5771};

// How the plan's key is painted: its sex and age, and a special person's one identity in the
// season and variant of the key.
art::FaceLook LookOf(const faces::PlannedFace& face)
{
    art::FaceLook look;
    look.identity = look.dress = face.key;
    look.female = face.female;
    look.age = int(face.age);
    look.style = face.style;
    if (face.role.rfind("special", 0) == 0) {
        look.identity = face.first;
        look.season = int((face.key - face.first) / 4);
        look.variant = int((face.key - face.first) % 4);
    }
    return look;
}

// A portrait labelled "special:k" shows special person k's base face.
const char* const kSpecialLabel = "special:";

art::FaceLook SpecialPersonLook(const faces::FacePlan& plan, const std::string& label)
{
    const std::vector<uint32_t> keys = plan.KeysOf("special" + label.substr(std::string(kSpecialLabel).size()));
    if (keys.empty()) throw std::runtime_error("images.tsv: no special person \"" + label + "\" in faces.tsv");
    return LookOf(*plan.Find(keys.front()));
}

archive::Bytes BuildImages(const Manifest& m, int which, const std::string& fontDir)
{
    std::map<int, const Row*> byId;
    for (const Row& r : m.images)
        for (int id = r.first; id <= r.last; ++id) byId[id] = &r;
    const int first = kImageRanges[which], count = kImageRanges[which + 1] - first;
    std::vector<archive::Image> images = PaintAll<archive::Image>(size_t(count), fontDir, [&](size_t i, art::Fonts& f) {
        const int id = first + int(i);
        auto it = byId.find(id);
        const Row* r = it == byId.end() ? nullptr : it->second;
        const int w = r ? r->width : 8, h = r ? r->height : 8;
        Painter p(w, h);
        const std::string label = r ? LabelFor(*r, id - r->first) : "-";
        if (r && r->style == "portrait" && label.rfind(kSpecialLabel, 0) == 0)
            art::DrawFaceInto(p, SpecialPersonLook(*m.faces, label), true);
        else if (r && r->style == "farmhorse" && art::IsFarmHorseImage(id))
            art::DrawFarmHorseImage(p, id);
        else if (r && art::DrawScheduleImage(p, f, r->style, label, id - r->first))
            ;
        else if (r && art::DrawProgrammeImage(p, f, r->style, label, id - r->first))
            ;
        else if (r && art::DrawNewspaperImage(p, f, r->style, label, id - r->first))
            ;
        else if (r && art::DrawGoalImage(p, f, r->style, label, id))
            ;
        else if (r && art::DrawHelperImage(p, f, r->style, label, id, id - r->first))
            ;
        else if (r && art::DrawBoardImage(p, f, r->style, label))
            ;
        else if (r && art::DrawBettingImage(p, f, r->style, label))
            ;
        else if (r && art::DrawRegistrationImage(p, f, r->style, label, id - r->first))
            ;
        else if (r && art::DrawGearImage(p, f, r->style))
            ;
        else if (r && art::DrawOwnerDataImage(p, f, r->style))
            ;
        else if (r && art::DrawPersonImage(p, f, r->style, label, id - r->first))
            ;
        else if (r && art::DrawOwnerFarmImage(p, f, r->style, label, id, id - r->first))
            ;
        else if (r && art::DrawRaceCardImage(p, f, r->style, label, id - r->first))
            ;
        else
            art::DrawWidget(p, f, r ? r->style : "tile", label, id, art::Hash(0x1A6E, uint64_t(id)), r ? id - r->first : 0);
        return archive::Image{uint32_t(w), uint32_t(h), p.ToWords()};
    });
    return archive::BuildImageArchive(images);
}

std::vector<uint16_t> PaintPicture(const Row& r, int key, art::Fonts& f)
{
    const std::string& st = r.style;
    const bool sprite = st == "facility" || st == "track" || st == "body" || st == "overlay" || st == "farm";
    Painter p(r.width, r.height, !sprite);
    if (st.rfind("scene:", 0) == 0) {
        art::DrawScene(p, f, st.substr(6), key, r.label);
    } else if (st == "resultboard") {
        art::DrawScene(p, f, "course", key, "-");
        art::DrawResultBoardPicture(p, f);
    } else if (st == "farmscene") {
        art::DrawFarmScene(p, key);
    } else if (st == "farm") {
        art::DrawFarmPicture(p, r.archive, key);
    } else if (st == "chartpanel") {
        art::DrawChartPanel(p, f);
    } else if (st == "facility") {
        art::DrawFacility(p, key, r.archive);
    } else if (st == "track") {
        art::DrawTrack(p, key);
    } else if (st == "body" || st == "overlay") {
        if (!art::DrawHorsePicturePart(p, key)) throw std::runtime_error("pictures.tsv: no horse picture " + std::to_string(key));
    } else if (st == "horsebg") {
        art::DrawHorseBackground(p, key);
    } else if (art::DrawProgrammePicture(p, f, st)) {
    } else if (art::DrawBettingPicture(p, f, st)) {
    } else if (art::DrawRegistrationPicture(p, f, st)) {
    } else if (art::DrawOwnerFarmPicture(p, f, st)) {
    } else if (st == "head") {
        const bool young = key >= 840;
        art::DrawHorseHead(p, (key / 7) % 10, key % 7, young);
    } else {
        art::DrawWidget(p, f, st, r.label, key, art::Hash(0x91C, uint64_t(key)), key - r.first);
    }
    return p.ToWords();
}

// A strip archive of the rows' pictures in key order, each painted on a worker and cut into
// strips of at most maxRows rows there. Cut as painted, a picture's pixels are freed at once and
// their memory taken again by the next picture: held whole until all were painted, they doubled
// the tool's fresh memory, and faulting it in cost more than half its time.
template <typename F>
archive::Bytes BuildStrips(const std::map<int, const Row*>& byKey, const std::string& fontDir, uint32_t maxRows,
                           F paint)
{
    std::vector<std::pair<int, const Row*>> items(byKey.begin(), byKey.end());
    auto cuts = PaintAll<archive::CutPicture>(items.size(), fontDir, [&](size_t i, art::Fonts& f) {
        const Row& r = *items[i].second;
        return archive::StripArchiveBuilder::Cut(uint32_t(items[i].first), uint32_t(r.width), uint32_t(r.height),
                                                 paint(r, items[i].first, f), maxRows);
    });
    archive::StripArchiveBuilder b;
    for (archive::CutPicture& cut : cuts) b.Add(std::move(cut));
    return std::move(b).Build();
}

archive::Bytes BuildPictures(const Manifest& m, const std::string& name, const std::string& fontDir)
{
    const std::string stem = name.substr(0, name.find('.'));
    std::map<int, const Row*> byKey;  // keys in order; a later row of the same key wins
    for (const Row& r : m.pictures)
        if (r.archive == stem)
            for (int k = r.first; k <= r.last; ++k) byKey[k] = &r;
    if (byKey.empty()) throw std::runtime_error("the manifest has no picture of " + stem);
    return BuildStrips(byKey, fontDir, 0xFFFFFFFFu, PaintPicture);
}

archive::Bytes BuildFaces(const Manifest& m, const std::string& fontDir)
{
    // Every key of the plan, painted by its row.
    std::vector<Row> rows;
    rows.reserve(m.faces->Keys().size());
    for (const auto& [key, face] : m.faces->Keys()) {
        Row r;
        r.first = r.last = int(key);
        r.width = r.height = 240;
        rows.push_back(r);
    }
    std::map<int, const Row*> byKey;
    for (const Row& r : rows) byKey[r.first] = &r;
    // Three strips of 240 x 80 a face.
    return BuildStrips(byKey, fontDir, 80, [&](const Row& r, int key, art::Fonts&) {
        Painter p(r.width, r.height, false);
        art::DrawFace(p, LookOf(*m.faces->Find(uint32_t(key))), false);
        return p.ToWords();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: frlart MANIFEST_DIR FONT_DIR OUT_DIR ARCHIVE...\n");
        return 2;
    }
    try {
        const Manifest m = LoadManifest(argv[1]);
        const std::string fontDir = argv[2], out = argv[3];
        for (int i = 4; i < argc; ++i) {
            const std::string name = argv[i];
            archive::Bytes bytes;
            const auto image = std::find(std::begin(kImageArchives), std::end(kImageArchives), name);
            if (image != std::end(kImageArchives)) bytes = BuildImages(m, int(image - std::begin(kImageArchives)), fontDir);
            else if (name == "FRLDATA8.FRL") bytes = BuildFaces(m, fontDir);
            else bytes = BuildPictures(m, name, fontDir);
            archive::WriteWholeFile(out + "/" + name, bytes);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlart: %s\n", e.what());
        return 1;
    }
    return 0;
}
