/*
 * Does integer arithmetic and hit tests on points, on rectangles stored as position and size, and
 * on boxes stored as inclusive edges. Sums that could leave the 32-bit range are widened to 64
 * bits first, and Narrow brings the results back to stored fields. The Rect methods pass
 * themselves as both operand and output to the free functions, so those functions must finish
 * reading their inputs before writing out. The tests return 1 or 0, and the negative ones invert
 * their positive counterparts.
 */
#include "framework/geometry.h"

namespace {

// Edges are computed in 64 bits so that rectangles near the ends of the range cannot
// overflow; results are stored back modulo 2^32.
int32_t Narrow(int64_t v)
{
    // INT32_MAX + 1 comes back as INT32_MIN.
    return int32_t(uint32_t(uint64_t(v)));
}

int64_t RightEdge(const Rect& r)
{
    return int64_t(r.x) + r.w - 1;
}

int64_t BottomEdge(const Rect& r)
{
    return int64_t(r.y) + r.h - 1;
}

bool Inside(int64_t px, int64_t py, const Rect& r)
{
    // A negative size is not empty, but its far edge lies before x or y, so no point passes.
    return !r.IsEmpty() && r.x <= px && px <= RightEdge(r) && r.y <= py && py <= BottomEdge(r);
}

bool InsideBox(int64_t px, int64_t py, const Box& b)
{
    return b.left <= px && px <= b.right && b.top <= py && py <= b.bottom;
}

void SortEdges(Box& b)
{
    if (b.left > b.right) {
        int32_t t = b.left;
        b.left = b.right;
        b.right = t;
    }
    if (b.top > b.bottom) {
        int32_t t = b.top;
        b.top = b.bottom;
        b.bottom = t;
    }
}

}  // namespace

void Rect::Intersect(const Rect& r)
{
    IntersectRects(*this, *this, r);
}

void Rect::Union(const Rect& r)
{
    // UnionRects would zero the output here; returning early keeps this rectangle's position.
    if (IsEmpty() && r.IsEmpty())
        return;
    UnionRects(*this, *this, r);
}

Box Box::FromCorners(const Point& p1, const Point& p2)
{
    Box b{p1.x, p1.y, p2.x, p2.y};
    SortEdges(b);
    return b;
}

Box Box::FromRect(const Rect& r)
{
    // With x 10, a width of 5 gives edges 10 to 14. A width of -3 gives a right edge of 6, which
    // SortEdges turns into 6 to 10.
    Box b{r.x, r.y, r.w ? Narrow(RightEdge(r)) : r.x, r.h ? Narrow(BottomEdge(r)) : r.y};
    SortEdges(b);
    return b;
}

void Box::Offset(const Point& p)
{
    left = Narrow(int64_t(left) + p.x);
    right = Narrow(int64_t(right) + p.x);
    top = Narrow(int64_t(top) + p.y);
    bottom = Narrow(int64_t(bottom) + p.y);
    // An edge that wrapped round may have changed sides, so the order is restored.
    SortEdges(*this);
}

void Box::SubtractPoint(Box& out, const Box& b, const Point& p)
{
    out = b;
    out.Offset(Point(Narrow(-int64_t(p.x)), Narrow(-int64_t(p.y))));
}

void AddPoints(Point& out, const Point& a, const Point& b)
{
    out.Set(Narrow(int64_t(a.x) + b.x), Narrow(int64_t(a.y) + b.y));
}

void SubtractPoints(Point& out, const Point& a, const Point& b)
{
    out.Set(Narrow(int64_t(a.x) - b.x), Narrow(int64_t(a.y) - b.y));
}

void AddToPoint(Point& out, const Point& p, int32_t n)
{
    out.Set(Narrow(int64_t(p.x) + n), Narrow(int64_t(p.y) + n));
}

void SubtractFromPoint(Point& out, const Point& p, int32_t n)
{
    out.Set(Narrow(int64_t(p.x) - n), Narrow(int64_t(p.y) - n));
}

void DividePoint(Point& out, const Point& p, int32_t n)
{
    // A zero divisor gives the origin rather than a crash.
    if (n == 0) {
        out.Set(0, 0);
        return;
    }
    // The 64-bit quotient matters for INT32_MIN / -1, which would overflow in 32 bits.
    out.Set(Narrow(int64_t(p.x) / n), Narrow(int64_t(p.y) / n));
}

void IntersectRects(Rect& out, const Rect& a, const Rect& b)
{
    if (a.IsEmpty() || b.IsEmpty()) {
        out.InitZero();
        return;
    }
    const int64_t left = a.x > b.x ? a.x : b.x;
    const int64_t top = a.y > b.y ? a.y : b.y;
    const int64_t ra = RightEdge(a), rb = RightEdge(b);
    const int64_t ba = BottomEdge(a), bb = BottomEdge(b);
    const int64_t right = ra < rb ? ra : rb;
    const int64_t bottom = ba < bb ? ba : bb;
    const int64_t mx = (left + right) / 2;
    const int64_t my = (top + bottom) / 2;
    // When the rectangles overlap, the midpoint of the candidate edges lies in both; when they are
    // apart, no point can. Spans 0..9 and 6..15 give 6..9, midpoint 7 and width 4. Spans 0..9 and
    // 20..29 give left 20, right 9 and midpoint 14, which is in neither.
    if (Inside(mx, my, a) && Inside(mx, my, b))
        out.Set(Narrow(left), Narrow(top), Narrow(right - left + 1), Narrow(bottom - top + 1));
    else
        out.InitZero();
}

void UnionRects(Rect& out, const Rect& a, const Rect& b)
{
    if (a.IsEmpty()) {
        if (b.IsEmpty())
            out.InitZero();
        else
            out = b;
        return;
    }
    if (b.IsEmpty()) {
        out = a;
        return;
    }
    const int64_t x = a.x < b.x ? a.x : b.x;
    const int64_t y = a.y < b.y ? a.y : b.y;
    // These ends are exclusive, so the size is a plain difference: x 0, w 10 joined with x 20, w
    // 10 ends at 30 and gives width 30.
    const int64_t ea = int64_t(a.x) + a.w, eb = int64_t(b.x) + b.w;
    const int64_t fa = int64_t(a.y) + a.h, fb = int64_t(b.y) + b.h;
    const int64_t xe = ea > eb ? ea : eb;
    const int64_t ye = fa > fb ? fa : fb;
    out.Set(Narrow(x), Narrow(y), Narrow(xe - x), Narrow(ye - y));
}

void OffsetRect(Rect& out, const Rect& r, const Point& p)
{
    out.Set(Narrow(int64_t(r.x) + p.x), Narrow(int64_t(r.y) + p.y), r.w, r.h);
}

void UnoffsetRect(Rect& out, const Rect& r, const Point& p)
{
    out.Set(Narrow(int64_t(r.x) - p.x), Narrow(int64_t(r.y) - p.y), r.w, r.h);
}

int RectEquals(const Rect& a, const Rect& b)
{
    // Fields are compared as stored, so two empty rectangles at different positions are not equal.
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h ? 1 : 0;
}

int RectDiffers(const Rect& a, const Rect& b)
{
    return RectEquals(a, b) ? 0 : 1;
}

int PointInRect(const Point& p, const Rect& r)
{
    return Inside(p.x, p.y, r) ? 1 : 0;
}

int RectContainsPoint(const Rect& r, const Point& p)
{
    return PointInRect(p, r);
}

int PointOutsideRect(const Point& p, const Rect& r)
{
    return PointInRect(p, r) ? 0 : 1;
}

int PointInRectInterior(const Point& p, const Rect& r)
{
    // A side needs at least 3 pixels to have an interior: x 10 with w 3 leaves only 11.
    return !r.IsEmpty() && r.x < p.x && p.x < RightEdge(r) && r.y < p.y && p.y < BottomEdge(r)
               ? 1
               : 0;
}

int PointNotInRectInterior(const Point& p, const Rect& r)
{
    return PointInRectInterior(p, r) ? 0 : 1;
}

int PointInBox(const Box& b, const Point& p)
{
    return InsideBox(p.x, p.y, b) ? 1 : 0;
}

int PointInBox(const Point& p, const Box& b)
{
    return PointInBox(b, p);
}

int BoxInsideBox(const Box& a, const Box& b)
{
    // Since a's edges are in order, these two corners bound the whole box. Equal boxes count as
    // inside.
    return InsideBox(a.left, a.top, b) && InsideBox(a.right, a.bottom, b) ? 1 : 0;
}

void IntersectBoxes(Box& out, const Box& a, const Box& b)
{
    const int32_t left = a.left > b.left ? a.left : b.left;
    const int32_t top = a.top > b.top ? a.top : b.top;
    const int32_t right = a.right < b.right ? a.right : b.right;
    const int32_t bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    const int64_t mx = (int64_t(left) + right) / 2;
    const int64_t my = (int64_t(top) + bottom) / 2;
    // The same midpoint test as for rectangles. Edges are inclusive, so 0..5 and 5..9 overlap in
    // the single column 5.
    if (InsideBox(mx, my, a) && InsideBox(mx, my, b))
        out = Box{left, top, right, bottom};
    else
        out = Box{};
}
