// Points, rectangles (position and size) and boxes (inclusive edges). The window-stack
// covering tests work in boxes; everything else in rectangles.
#pragma once

#include <cstdint>

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    Point() = default;
    explicit Point(int32_t v) : x(v), y(v) {}
    Point(int32_t px, int32_t py) : x(px), y(py) {}

    void Set(int32_t px, int32_t py) { x = px; y = py; }
    void Assign(const Point& p) { *this = p; }
};

// Empty when w or h is 0. Right edge x + w - 1, bottom edge y + h - 1.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    Rect() = default;
    Rect(int32_t px, int32_t py, int32_t pw, int32_t ph) : x(px), y(py), w(pw), h(ph) {}

    void InitZero() { InitAll(0); }
    void InitAll(int32_t v) { x = y = w = h = v; }
    void SetAll(int32_t v) { InitAll(v); }
    void Set(int32_t px, int32_t py, int32_t pw, int32_t ph) { x = px; y = py; w = pw; h = ph; }
    void SetPosSize(const Point& pos, const Point& size) { Set(pos.x, pos.y, size.x, size.y); }
    void Assign(const Rect& r) { *this = r; }
    void CopyFrom(const Rect& r) { *this = r; }

    bool IsEmpty() const { return w == 0 || h == 0; }

    // All zero when either is empty or they do not overlap.
    void Intersect(const Rect& r);
    // An empty operand is ignored; both empty leave this as it was.
    void Union(const Rect& r);
};

// Inclusive edges, kept with left <= right and top <= bottom.
struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static Box FromCorners(const Point& p1, const Point& p2);
    // A zero width or height gives a one-pixel edge at x or y.
    static Box FromRect(const Rect& r);
    void Assign(const Box& b) { *this = b; }
    void Offset(const Point& p);
    static void SubtractPoint(Box& out, const Box& b, const Point& p);
};

static_assert(sizeof(Point) == 8);
static_assert(sizeof(Rect) == 16);
static_assert(sizeof(Box) == 16);

void AddPoints(Point& out, const Point& a, const Point& b);
void SubtractPoints(Point& out, const Point& a, const Point& b);
void AddToPoint(Point& out, const Point& p, int32_t n);
void SubtractFromPoint(Point& out, const Point& p, int32_t n);
// Truncated toward 0.
void DividePoint(Point& out, const Point& p, int32_t n);

void IntersectRects(Rect& out, const Rect& a, const Rect& b);
// With both empty the result is all zero.
void UnionRects(Rect& out, const Rect& a, const Rect& b);
void OffsetRect(Rect& out, const Rect& r, const Point& p);
void UnoffsetRect(Rect& out, const Rect& r, const Point& p);
int RectEquals(const Rect& a, const Rect& b);
int RectDiffers(const Rect& a, const Rect& b);
int PointInRect(const Point& p, const Rect& r);
int RectContainsPoint(const Rect& r, const Point& p);
int PointOutsideRect(const Point& p, const Rect& r);
// Edges excluded.
int PointInRectInterior(const Point& p, const Rect& r);
int PointNotInRectInterior(const Point& p, const Rect& r);

int PointInBox(const Box& b, const Point& p);
int PointInBox(const Point& p, const Box& b);
// Both corners of a lie in b.
int BoxInsideBox(const Box& a, const Box& b);
// All zero when they do not overlap.
void IntersectBoxes(Box& out, const Box& a, const Box& b);
