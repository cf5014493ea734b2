// The race graphics' tests: a field of runners that shows every coat group, marking, gear and
// silks pattern, a course set up as a race of the race hall sets it up, buffers of the tests' own
// in place of the image cache's and the work pool's, and pictures drawn from the built frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/packed_archive.h"
#include "race_view/race_graphics.h"

struct GraphicsCourse {
    uint32_t track = 0, surface = 0, going = 0;
    bool special = false;  // the alternate scenery (CourseFlags bit 7)
};

// Owns the buffers and lends them to the builders.
class GraphicsBuffers {
public:
    GraphicsBuffers();
    ~GraphicsBuffers();
    std::vector<uint8_t> scenery, sprites;
};

// The conditions of the course (its direction from the course table, bit 7 when asked), the
// scene's direction and speakers, and a field of `runners`: coat groups, gate classes, markings,
// gear, silks colours and patterns all varied with the runner's index.
void SetUpGraphicsRace(const GraphicsCourse& course, uint32_t runners);
// A file the build wrote into the program's folder, whole (empty when missing).
std::vector<uint8_t> ReadBuiltFile(const char* name);
// Replaces a file of the program's folder (whose files are links to the build's).
void PutProgramFile(const char* name, const std::vector<uint8_t>& bytes);

// Runs the four builders (and the lead pony with `parade`) on the archive of the program's folder.
void BuildGraphics(bool parade = false);

// 16-bit pictures the tests compose and write.
class Picture {
public:
    Picture(int w, int h, uint16_t background);
    int w, h;
    std::vector<uint16_t> px;
    void Blit16(int x, int y, int width, int height, const uint8_t* words, bool keyed);
    void Blit8(int x, int y, int width, int height, const uint8_t* indexes, const uint16_t* table);
    void Fill(int x, int y, int width, int height, uint16_t colour);
    // The part at (x, y), w x h, each pixel k x k.
    Picture Zoomed(int x, int y, int width, int height, int k) const;
    // test-output/race/<name>.png
    bool Write(const std::string& name) const;
};
