/*
 * Checks the point, rectangle and box helpers against results worked out by hand. Two conventions
 * run through the expected values: a Rect holds a position and a size and stops short of x + w and
 * y + h, while a Box holds two corners that both belong to it. The operators at the top let gtest
 * compare and print both types, and the Rect comparison goes through the library's own RectEquals.
 * The overlap and containment tests are tables of cases fed through a loop, with the operands
 * streamed into many of the failure messages.
 */
#include "framework/geometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Stays outside the unnamed namespace because gtest finds operators by argument-dependent lookup,
// which would not look in there for a type declared elsewhere.
static std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

static bool operator==(const Rect& a, const Rect& b)
{
    return RectEquals(a, b) != 0;
}

static std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "[" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "]";
}

static bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

TEST(Geometry, PointArithmetic)
{
    Point out;
    AddPoints(out, Point(1, 2), Point(10, 20));
    EXPECT_EQ(out.x, 11);
    EXPECT_EQ(out.y, 22);
    SubtractPoints(out, Point(1, 2), Point(10, 20));
    EXPECT_EQ(out.x, -9);
    EXPECT_EQ(out.y, -18);
    AddToPoint(out, Point(1, 2), 5);
    EXPECT_EQ(out.x, 6);
    EXPECT_EQ(out.y, 7);
    SubtractFromPoint(out, Point(1, 2), 5);
    EXPECT_EQ(out.x, -4);
    EXPECT_EQ(out.y, -3);
    // Division truncates toward zero: -7 / 2 gives -3, where rounding down would give -4.
    DividePoint(out, Point(-7, 7), 2);
    EXPECT_EQ(out.x, -3);
    EXPECT_EQ(out.y, 3);
    // A zero divisor is defined to yield (0, 0) rather than trap.
    DividePoint(out, Point(-7, 7), 0);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);

    Point p(4);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 4);
    p.Set(1, 2);
    Point q;
    q.Assign(p);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 2);
}

TEST(Geometry, RectSetters)
{
    Rect r(1, 2, 3, 4);
    r.InitZero();
    EXPECT_EQ(r, Rect(0, 0, 0, 0));
    r.InitAll(7);
    EXPECT_EQ(r, Rect(7, 7, 7, 7));
    r.SetAll(-1);
    EXPECT_EQ(r, Rect(-1, -1, -1, -1));
    r.SetPosSize(Point(1, 2), Point(30, 40));
    EXPECT_EQ(r, Rect(1, 2, 30, 40));
    Rect s;
    s.CopyFrom(r);
    EXPECT_EQ(s, r);
    s.Assign(Rect(9, 9, 9, 9));
    EXPECT_EQ(RectDiffers(s, r), 1);
    // The Rect expectations rest on RectEquals, so it must also be seen to return 0 for rectangles
    // that differ.
    EXPECT_EQ(RectEquals(s, r), 0);

    Rect moved;
    OffsetRect(moved, Rect(1, 2, 3, 4), Point(10, 20));
    EXPECT_EQ(moved, Rect(11, 22, 3, 4));
    // Output and first input are the same object, so the function must cope with aliasing.
    UnoffsetRect(moved, moved, Point(10, 20));
    EXPECT_EQ(moved, Rect(1, 2, 3, 4));
}

TEST(Geometry, Intersect)
{
    struct Case {
        Rect a, b, expected;
    };
    // In the fourth row the first rectangle spans -5 up to but not including 5, so its overlap
    // with 0..10 starts at 0 and is 5 wide.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 0, 0}},  // touching edges do not overlap
        {{0, 0, 10, 10}, {9, 9, 10, 10}, {9, 9, 1, 1}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {3, 3, 0, 5}, {0, 0, 0, 0}},  // empty operand
        {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts non-zero so that a call which leaves the output untouched fails the cases
        // expecting zeros.
        Rect out(1, 1, 1, 1);
        IntersectRects(out, c.a, c.b);
        EXPECT_EQ(out, c.expected) << c.a << " & " << c.b;
        IntersectRects(out, c.b, c.a);
        EXPECT_EQ(out, c.expected) << c.b << " & " << c.a;
        Rect self = c.a;
        self.Intersect(c.b);
        EXPECT_EQ(self, c.expected) << c.a << " & " << c.b;
    }
}

TEST(Geometry, Union)
{
    struct Case {
        Rect a, b, expected;
    };
    // An empty operand adds nothing, even its position: the second row ignores (1, 1) because that
    // width is 0. In the last row x runs from -3 to 7 and y from 0 to 5, giving w = 10 and h = 5.
    const Case cases[] = {
        {{0, 0, 0, 0}, {5, 5, 2, 2}, {5, 5, 2, 2}},
        {{5, 5, 2, 2}, {1, 1, 0, 9}, {5, 5, 2, 2}},
        {{0, 0, 2, 2}, {5, 6, 2, 2}, {0, 0, 7, 8}},
        {{-3, 4, 10, 1}, {0, 0, 2, 2}, {-3, 0, 10, 5}},
    };
    for (const Case& c : cases) {
        Rect out;
        UnionRects(out, c.a, c.b);
        EXPECT_EQ(out, c.expected) << c.a << " | " << c.b;
        Rect self = c.a;
        self.Union(c.b);
        EXPECT_EQ(self, c.expected) << c.a << " | " << c.b;
    }
    // Both empty: the free function gives zero, the member leaves its rectangle alone.
    Rect out(1, 2, 3, 4);
    UnionRects(out, Rect(1, 2, 0, 4), Rect(3, 3, 3, 0));
    EXPECT_EQ(out, Rect(0, 0, 0, 0));
    Rect self(1, 2, 0, 4);
    self.Union(Rect(3, 3, 3, 0));
    EXPECT_EQ(self, Rect(1, 2, 0, 4));
}

TEST(Geometry, PointTests)
{
    struct Case {
        Point p;
        Rect r;
        int in, interior;
    };
    // The interior leaves out the border cells, so a 3 by 3 rectangle has only (1, 1) inside, and
    // a 1 by 1 rectangle has none.
    const Case cases[] = {
        {{0, 0}, {0, 0, 3, 3}, 1, 0},  {{2, 2}, {0, 0, 3, 3}, 1, 0},
        {{1, 1}, {0, 0, 3, 3}, 1, 1},  {{3, 1}, {0, 0, 3, 3}, 0, 0},
        {{1, -1}, {0, 0, 3, 3}, 0, 0}, {{0, 0}, {0, 0, 0, 3}, 0, 0},
        {{0, 0}, {0, 0, 1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInRect(c.p, c.r), c.in) << c.p.x << "," << c.p.y << " in " << c.r;
        EXPECT_EQ(RectContainsPoint(c.r, c.p), c.in);
        // Subtracting from 1 works only because these predicates return exactly 0 or 1.
        EXPECT_EQ(PointOutsideRect(c.p, c.r), 1 - c.in);
        EXPECT_EQ(PointInRectInterior(c.p, c.r), c.interior) << c.p.x << "," << c.p.y << " " << c.r;
        EXPECT_EQ(PointNotInRectInterior(c.p, c.r), 1 - c.interior);
    }
}

TEST(Geometry, Boxes)
{
    // A zero size still covers one unit, so right equals left here; height 3 ends at 5 + 3 - 1 =
    // 7. The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Box::FromRect(Rect(5, 5, 0, 3)), (Box{5, 5, 5, 7}));
    EXPECT_EQ(Box::FromRect(Rect(5, 5, 4, 0)), (Box{5, 5, 8, 5}));
    // A negative width gives a far edge of 5 - 4 - 1 = 0, and the two edges are then swapped so
    // that left stays the smaller.
    EXPECT_EQ(Box::FromRect(Rect(5, 5, -4, 1)), (Box{0, 5, 5, 5}));
    EXPECT_EQ(Box::FromCorners(Point(9, 1), Point(2, 7)), (Box{2, 1, 9, 7}));

    Box b = Box::FromCorners(Point(0, 0), Point(4, 4));
    b.Offset(Point(10, -2));
    EXPECT_EQ(b, (Box{10, -2, 14, 2}));
    Box back;
    Box::SubtractPoint(back, b, Point(10, -2));
    EXPECT_EQ(back, (Box{0, 0, 4, 4}));
    Box copy;
    copy.Assign(b);
    EXPECT_EQ(copy, b);

    EXPECT_EQ(PointInBox(back, Point(4, 0)), 1);
    EXPECT_EQ(PointInBox(Point(5, 0), back), 0);
    // The inner box comes first, and sharing an edge with the outer one still counts as inside.
    EXPECT_EQ(BoxInsideBox(Box{1, 1, 4, 4}, back), 1);
    EXPECT_EQ(BoxInsideBox(Box{1, 1, 5, 4}, back), 0);

    struct Case {
        Box a, b, expected;
    };
    // Boxes that share only the corner 9 overlap in a one-unit box, unlike touching rectangles; 9
    // against 10 is already disjoint and gives zeros.
    const Case cases[] = {
        {{0, 0, 9, 9}, {9, 9, 20, 20}, {9, 9, 9, 9}},
        {{0, 0, 9, 9}, {10, 0, 20, 9}, {0, 0, 0, 0}},
        {{-4, -4, 4, 4}, {-2, 0, 8, 1}, {-2, 0, 4, 1}},
        {{-9, -9, -5, -5}, {-3, -3, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Box out{1, 1, 1, 1};
        IntersectBoxes(out, c.a, c.b);
        EXPECT_EQ(out, c.expected) << c.a << " & " << c.b;
    }
}

}  // namespace
