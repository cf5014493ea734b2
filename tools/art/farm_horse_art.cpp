// The horses of the home screen's paddock: mares and foals in the three coat groups of their
// pictures, at the two icon sizes, each pose a loop of its frames that runs on without a jump.
// The mare stands (pose 0), grazes with a swishing tail (1) or walks a few steps, turns and walks
// back (2); the foal lies in the grass (0), stands at its dam's side (1) or frisks about (2).
//
// A horse is drawn from a few shapes in its own units (about a pixel at the large size), facing
// right and mirrored to face left, then ringed with a dark line so that it reads on grass and on
// snow. Every pixel outside it stays clear: the game's click test reads them. The foal stands in
// its picture so that, placed 12 pixels right of and 4 below its dam's picture, it stands before
// her flank.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "subjects.h"

namespace art {

namespace {

constexpr int kFirstId = 2008, kPerSize = 369, kPerGroup = 123, kFoalFirst = 57;
constexpr int kMareFrames[3] = {16, 16, 25};
constexpr int kFoalFrames[3] = {22, 22, 22};
constexpr float kPi = 3.14159265f;
// The coat each group's pictures show: a bay, a chestnut, a grey.
constexpr int kGroupCoat[3] = {0, 2, 7};
const Rgb kOutline{44, 36, 32};

// What changes from frame to frame.
struct Pose {
    float x = 0;         // the horse's offset along the ground, pixels
    float lift = 0;      // off the ground (a hop), units
    int dir = -1;        // -1 faces left
    float headDown = 0;  // 0 head up .. 1 muzzle in the grass
    float nod = 0;       // the head's small movement, units
    float tail = 0;      // the tail's swing -1..1
    float stride = 0;    // how far the hooves swing, units
    float phase = 0;     // the gait's phase, radians
    float breathe = 0;   // the barrel's rise -1..1
    float kick = 0;      // 0..1: the hind legs thrown back (a foal's buck)
    bool lying = false;
};

// The figure's place on the picture and its size.
struct Frame {
    float cx, ground, scale;
};

// The proportions: a foal's body is smaller and stands higher on its long legs, its head larger.
struct Build {
    float k;      // body size
    float raise;  // the body lifted on longer legs
    float head;   // head size against the body
    float leg;    // leg thickness
};
constexpr Build kMareBuild{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Build kFoalBuild{0.66f, 4.0f, 0.8f, 0.75f};

class Figure {
public:
    Figure(Painter& p, const Frame& f, const Pose& pose, const Coat& coat, bool foal)
        : p_(p), f_(f), pose_(pose), coat_(coat), b_(foal ? kFoalBuild : kMareBuild)
    {
    }

    void Draw()
    {
        if (pose_.lying) DrawLying();
        else DrawStanding();
    }

private:
    // A point of the model (u forward, v up from the ground) on the picture.
    PointF Model(float u, float v) const
    {
        return {f_.cx + pose_.x + float(pose_.dir) * u * f_.scale, f_.ground - (v + pose_.lift) * f_.scale};
    }
    // A point of the body's own frame: scaled by the build and raised on its legs.
    PointF B(float u, float v) const { return {u * b_.k, v * b_.k + b_.raise}; }
    void Blob(PointF c, float ru, float rv, Rgb col)
    {
        const PointF q = Model(c.x, c.y);
        p_.Ellipse(q.x, q.y, ru * f_.scale, rv * f_.scale, col);
    }
    void Body(float u, float v, float ru, float rv, Rgb col) { Blob(B(u, v), ru * b_.k, rv * b_.k, col); }
    void Stroke(PointF a, PointF b, float width, Rgb c)
    {
        const PointF x = Model(a.x, a.y), y = Model(b.x, b.y);
        p_.Line(x.x, x.y, y.x, y.y, width * f_.scale, c);
    }
    // A limb tapering from `wa` at a to `wb` at b.
    void Limb(PointF a, PointF b, float wa, float wb, Rgb c)
    {
        const PointF x = Model(a.x, a.y), y = Model(b.x, b.y);
        const float dx = y.x - x.x, dy = y.y - x.y, len = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        const float nx = -dy / len, ny = dx / len, ha = wa * f_.scale / 2, hb = wb * f_.scale / 2;
        p_.Polygon({{x.x + nx * ha, x.y + ny * ha}, {y.x + nx * hb, y.y + ny * hb}, {y.x - nx * hb, y.y - ny * hb},
                    {x.x - nx * ha, x.y - ny * ha}},
                   c);
        p_.Ellipse(y.x, y.y, hb, hb, c);
    }
    void Shape(std::initializer_list<PointF> model, Rgb c)
    {
        std::vector<PointF> pts;
        for (const PointF& m : model) pts.push_back(Model(m.x, m.y));
        p_.Polygon(pts, c);
    }
    void Bend(PointF a, PointF b, PointF c, float width, Rgb col)
    {
        p_.Curve(Model(a.x, a.y), Model(b.x, b.y), Model(c.x, c.y), width * f_.scale, col);
    }

    // A leg from the body down to its hoof: the upper part (forearm or gaskin) in the body's
    // colour, the cannon in the leg colour; it swings with the gait and bends when lifted.
    void Leg(float u, float offset, bool hind, bool farSide)
    {
        const float w = b_.leg;
        const PointF top = B(u, 21);
        const float swing = std::sin(pose_.phase + offset);
        float footU = top.x + pose_.stride * swing + (hind ? -0.8f : 0.6f) * b_.k;
        float footV = std::max(0.0f, std::cos(pose_.phase + offset)) * pose_.stride * 0.55f;
        if (hind && pose_.kick > 0) {
            footU -= 8 * b_.k * pose_.kick;
            footV += 6 * b_.k * pose_.kick;
        }
        if (!hind && pose_.kick > 0) {
            footU += 3 * b_.k * pose_.kick;
            footV += 4 * b_.k * pose_.kick;
        }
        // The knee (or hock) a little above half way, pushed forward (back for a hock) as the foot rises.
        const float bendAmount = std::min(1.0f, footV / (3.0f * b_.k + 0.5f));
        const float jointV = footV + (top.y - footV) * 0.48f;
        const float jointU = top.x + (footU - top.x) * 0.55f + (hind ? -2.2f * b_.k : 0.4f * b_.k) +
                             (hind ? -1.0f : 1.6f) * b_.k * bendAmount;
        const Rgb upper = farSide ? Shade(coat_.body, 0.72f) : coat_.body;
        const Rgb lower = farSide ? Shade(coat_.legs, 0.72f) : coat_.legs;
        Limb({top.x, top.y + 2 * b_.k}, {jointU, jointV}, (hind ? 4.4f : 3.8f) * w, 2.6f * w, upper);
        Limb({jointU, jointV}, {footU, footV + 1.0f}, 2.3f * w, 1.9f * w, lower);
        const PointF hoof = Model(footU + 0.4f, footV + 0.6f);
        p_.Ellipse(hoof.x, hoof.y, 1.4f * w * f_.scale, 0.9f * f_.scale, Rgb{34, 28, 24});
    }

    // Where the head is: up, or down at the grass, nodding a little.
    void HeadPoints(PointF& poll, PointF& muzzle) const
    {
        const float d = pose_.headDown, n = pose_.nod;
        const PointF upPoll{17.5f, 40.5f}, upMuzzle{25.0f, 32.5f}, downPoll{20.5f, 12.5f}, downMuzzle{24.0f, 2.5f};
        auto mix = [d](float a, float b) { return a + (b - a) * d; };
        // The head's size about the poll, the neck's reach from the body.
        const PointF p = B(mix(upPoll.x, downPoll.x), mix(upPoll.y, downPoll.y));
        PointF m = B(mix(upMuzzle.x, downMuzzle.x), mix(upMuzzle.y, downMuzzle.y));
        m = {p.x + (m.x - p.x) * b_.head / b_.k, p.y + (m.y - p.y) * b_.head / b_.k};
        poll = {p.x, p.y + n};
        muzzle = {m.x, std::max(m.y + n, 1.5f)};
    }

    void DrawStanding()
    {
        const Coat& c = coat_;
        const float breathe = pose_.breathe * 0.3f;
        // The far legs, then the tail behind the body.
        Leg(11.5f, kPi, false, true);
        Leg(-7.5f, 0, true, true);
        const float swish = pose_.tail * 4.5f;
        const PointF tailTop = B(-15.5f, 28.5f);
        Bend(tailTop, B(-20.5f + swish * 0.3f, 23), B(-18.0f + swish, 12.5f), 2.8f * b_.k + 0.4f, c.mane);
        Bend(B(-18.0f + swish * 0.8f, 16), B(-18.5f + swish, 13), B(-17.5f + swish * 1.1f, 10.5f), 1.6f * b_.k + 0.3f, c.mane);
        // The quarters, barrel and shoulder.
        Body(-9.5f, 24.5f, 7.0f, 7.0f, c.body);
        Body(0, 23.5f + breathe * 0.3f, 12.0f, 6.5f + breathe, c.body);
        Body(8.5f, 24.5f, 6.5f, 7.0f, c.body);
        Body(0, 19.5f, 9.0f, 2.2f, Shade(c.body, 0.86f));  // the belly's shade
        // The neck from the shoulder to the head.
        PointF poll, muzzle;
        HeadPoints(poll, muzzle);
        const float hx = muzzle.x - poll.x, hy = muzzle.y - poll.y, hl = std::max(0.01f, std::sqrt(hx * hx + hy * hy));
        const float ux = hx / hl, uy = hy / hl;  // along the head
        const float nx = -uy, ny = ux;           // across it, toward the throat side for a head pointing down-forward
        const float neckW = 3.2f * b_.head, d = pose_.headDown;
        // The neck's base on the shoulder: lower and further back when the head is down.
        const PointF withers = B(5.5f - d, 31.0f - 0.5f * d), breast = B(14.0f - 3.5f * d, 21.5f - 3.0f * d);
        const PointF nape{poll.x - ux * 1.5f + nx * neckW * 0.2f, poll.y - uy * 1.5f + ny * neckW * 0.2f};
        const PointF throat{poll.x + ux * 2.5f - nx * neckW, poll.y + uy * 2.5f - ny * neckW};
        Shape({withers, nape, throat, breast, B(8.5f, 24.5f)}, c.body);
        // The head: wide at the jaw, narrowing to the muzzle.
        const float wp = 2.8f * b_.head, wm = 1.8f * b_.head;
        Shape({{poll.x + nx * wp * 0.6f, poll.y + ny * wp * 0.6f}, {muzzle.x + nx * wm, muzzle.y + ny * wm},
               {muzzle.x - nx * wm, muzzle.y - ny * wm}, {poll.x + ux * 3.0f * b_.head - nx * wp * 1.15f, poll.y + uy * 3.0f * b_.head - ny * wp * 1.15f},
               {poll.x - nx * wp * 0.9f, poll.y - ny * wp * 0.9f}},
              c.body);
        Blob(muzzle, wm * 1.05f, wm * 0.95f, Shade(c.body, 0.8f));
        // The ear, pointing up and back from the poll; the mane along the crest; the forelock.
        const float up = 1.0f - 0.6f * pose_.headDown;
        Shape({{poll.x - 0.9f * b_.head, poll.y + 0.2f}, {poll.x - (1.6f + 1.6f * (1 - up)) * b_.head, poll.y + 4.2f * b_.head * up + 1.2f * (1 - up)},
               {poll.x + 0.7f * b_.head, poll.y + 0.6f}},
              Shade(c.body, 0.9f));
        // The mane along the crest, bowed outward.
        const float cx = nape.x - withers.x, cy = nape.y - withers.y, cl = std::max(0.01f, std::sqrt(cx * cx + cy * cy));
        const PointF bow{(withers.x + nape.x) * 0.5f - cy / cl * 1.6f, (withers.y + nape.y) * 0.5f + cx / cl * 1.6f};
        Bend({withers.x - 1.0f, withers.y}, bow, nape, 2.2f * b_.head, c.mane);
        const PointF eye{poll.x + ux * 3.4f * b_.head + nx * 0.3f, poll.y + uy * 3.4f * b_.head + ny * 0.3f};
        if (f_.scale * b_.head >= 0.6f) Blob(eye, 0.75f, 0.75f, Rgb{20, 14, 12});
        // A sheen along the back and the quarters.
        Bend(B(-12, 29.8f), B(-2, 30.2f), B(5, 29.8f), 1.1f * b_.k + 0.2f, Shade(c.body, 1.18f));
        // The near legs over the body's edge.
        Leg(9.0f, 0, false, false);
        Leg(-10.0f, kPi, true, false);
    }

    // A foal lying in the grass, legs folded under it, head up.
    void DrawLying()
    {
        const Coat& c = coat_;
        const float k = b_.k, breathe = pose_.breathe * 0.3f;
        auto L = [&](float u, float v) { return PointF{u * k, v}; };
        Bend(L(-13.5f, 6.5f), L(-17.0f, 4.5f), L(-15.5f + pose_.tail * 2, 1.2f), 1.6f, c.mane);
        Blob(L(-8.5f, 1.6f), 4.4f * k, 1.7f, Shade(c.legs, 0.85f));  // the hind leg folded under
        Blob(L(-8.0f, 6.2f), 5.4f * k, 5.0f, c.body);
        Blob(L(0, 5.8f + breathe * 0.3f), 10.0f * k, 4.8f + breathe, c.body);
        Blob(L(7.0f, 6.0f), 5.0f * k, 4.8f, c.body);
        Limb(L(6.5f, 2.0f), L(14.5f, 1.4f), 2.2f, 1.8f, c.legs);  // a foreleg stretched out
        const float nod = pose_.nod;
        const PointF poll = L(11.0f, 17.0f + nod), muzzle = L(17.5f, 11.5f + nod);
        Shape({L(4.0f, 9.5f), {poll.x - 1.5f, poll.y - 0.5f}, {poll.x + 2.0f, poll.y - 4.2f}, L(10.5f, 4.5f)}, c.body);
        Limb(poll, muzzle, 4.4f, 3.0f, c.body);
        Blob(muzzle, 1.6f, 1.4f, Shade(c.body, 0.8f));
        Shape({{poll.x - 0.8f, poll.y + 0.2f}, {poll.x - 1.8f, poll.y + 3.6f}, {poll.x + 0.6f, poll.y + 0.6f}}, Shade(c.body, 0.9f));
        Bend(L(3.5f, 10.0f), L(6.5f, 14.5f), {poll.x - 1.0f, poll.y + 0.2f}, 1.4f, c.mane);
        Blob({poll.x + 2.2f, poll.y - 1.8f}, 0.6f, 0.6f, Rgb{20, 14, 12});
    }

    Painter& p_;
    Frame f_;
    Pose pose_;
    Coat coat_;
    Build b_;
};

Pose MarePose(int pose, int frame)
{
    Pose s;
    const float t = float(frame) / float(kMareFrames[pose]), w = 2 * kPi * t;
    switch (pose) {
    case 0:  // standing: breathing, a flick of the tail, the head moving a little
        s.breathe = std::sin(w);
        s.tail = 0.35f * std::sin(w);
        s.nod = 0.8f * std::sin(2 * w);
        break;
    case 1:  // grazing: the muzzle working in the grass, the tail swishing
        s.headDown = 1;
        s.nod = 0.9f * std::sin(2 * w);
        s.tail = std::sin(w);
        s.breathe = std::sin(w);
        break;
    default: {  // walking a few steps, turning, walking back
        const int half = 12;
        const int k = frame % 25;
        const bool back = k >= half && k < 2 * half;
        const int step = k < half ? k : k < 2 * half ? k - half : 0;
        s.dir = back ? 1 : -1;
        s.x = back ? -5.0f + 10.0f * float(step) / half : 5.0f - 10.0f * float(step) / half;
        s.stride = k == 2 * half ? 0 : 3.2f;
        s.phase = 2 * kPi * float(step) / 6.0f;
        s.tail = 0.3f * std::sin(s.phase);
        s.nod = 0.7f * std::sin(s.phase * 2);
        break;
    }
    }
    return s;
}

Pose FoalPose(int pose, int frame)
{
    Pose s;
    const float w = 2 * kPi * float(frame) / float(kFoalFrames[pose]);
    switch (pose) {
    case 0:  // lying down, breathing, the head nodding off now and then
        s.lying = true;
        s.breathe = std::sin(w);
        s.nod = -1.2f * std::max(0.0f, std::sin(w));
        s.tail = 0.5f * std::sin(2 * w);
        break;
    case 1:  // at its dam's side: the head lowered toward her, the tail flicking
        s.headDown = 0.35f + 0.2f * std::sin(w);
        s.tail = std::sin(2 * w);
        s.breathe = std::sin(w);
        break;
    default:  // frisking: two hops with a buck, to and fro
        s.lift = 4.0f * std::fabs(std::sin(w));
        s.kick = std::max(0.0f, std::sin(w));
        s.x = 3.0f * std::sin(w);
        s.stride = 2.0f;
        s.phase = 2 * w;
        s.tail = std::sin(3 * w);
        s.nod = -1.5f * std::sin(2 * w);
        break;
    }
    return s;
}

}  // namespace

bool IsFarmHorseImage(int id) { return id >= kFirstId && id < kFirstId + 2 * kPerSize; }

void DrawFarmHorseImage(Painter& p, int id)
{
    p.Clear();
    const int local = id - kFirstId;
    const int size = local / kPerSize, group = (local % kPerSize) / kPerGroup, index = local % kPerGroup;
    const float scale = size == 0 ? 1.0f : 0.75f;
    const bool foal = index >= kFoalFirst;
    const int within = foal ? index - kFoalFirst : index;
    int pose = 0, frame = within;
    const int* frames = foal ? kFoalFrames : kMareFrames;
    while (pose < 2 && frame >= frames[pose]) frame -= frames[pose++];
    const Coat coat = CoatColour(kGroupCoat[group]);
    const Frame place = foal ? Frame{24 * scale, 56 * scale, scale} : Frame{32 * scale, 54 * scale, scale};
    Figure(p, place, foal ? FoalPose(pose, frame) : MarePose(pose, frame), coat, foal).Draw();
    p.Ring(kOutline);
}

}  // namespace art
