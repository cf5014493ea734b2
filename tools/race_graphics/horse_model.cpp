#include "horse_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace race_graphics {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGround = 78.0f;

// Legs: 0 near fore, 1 far fore, 2 near hind, 3 far hind.
bool IsFore(int leg) { return leg < 2; }
bool IsNear(int leg) { return leg % 2 == 0; }

struct GaitShape {
    uint32_t frames;
    float stance;                 // part of the cycle a hoof is on the ground
    float phase[4];               // when each leg's stance begins
    float foreStride, hindStride; // how far a hoof travels
    float foreReach, hindReach;   // the middle of the hoof's travel, from the leg's top
    float foreLift, hindLift;
    Vec2 body;                    // the barrel's middle
    float bob, pitch;             // the body's rise and tilt over a cycle
    float bobPhase;
    Vec2 poll, muzzle;            // the head's carriage
    float nod, toss;              // the head's nod, and the fractious toss
    Vec2 tailTip;
    float tailSwing;
    bool streaming;               // mane and tail stream back
};

const GaitShape& GaitOf(uint32_t gait)
{
    static const GaitShape kGaits[7] = {
        // Calm walk: head low and long, four even beats.
        {12, 0.62f, {0.25f, 0.75f, 0.0f, 0.5f}, 20, 18, 2, 0, 6, 5, {58, 40}, 0.8f, 0.012f, 0.0f, {101, 16}, {114, 35}, 1.4f, 0,
         {15, 66}, 1.5f, false},
        // On its toes: head up, higher steps, the tail carried.
        {12, 0.6f, {0.25f, 0.75f, 0.0f, 0.5f}, 20, 18, 2, 0, 9, 7, {58, 40}, 0.8f, 0.012f, 0.0f, {104, 10}, {118, 27}, 1.6f, 0,
         {11, 60}, 2.5f, false},
        // Fractious: the head thrown up, a jig, the tail swishing.
        {12, 0.56f, {0.25f, 0.75f, 0.0f, 0.5f}, 20, 18, 3, 0, 11, 9, {58, 40}, 0.8f, 0.012f, 0.0f, {105, 8}, {120, 22}, 1.6f, 3.5f,
         {10, 58}, 6.0f, false},
        // Gallop: a rotary four-beat with suspension.
        {8, 0.38f, {0.40f, 0.52f, 0.0f, 0.12f}, 50, 46, 6, -4, 15, 11, {58, 38}, 2.0f, 0.045f, 0.45f, {107, 17}, {124, 30}, 2.5f, 0,
         {4, 32}, 2.0f, true},
        // The drive to the line: longer, lower, stretched out.
        {8, 0.36f, {0.40f, 0.52f, 0.0f, 0.12f}, 58, 52, 8, -6, 16, 12, {58, 39}, 2.2f, 0.05f, 0.45f, {108, 21}, {126, 36}, 3.0f, 0,
         {2, 36}, 2.5f, true},
        // The lead pony walks calmly.
        {12, 0.62f, {0.25f, 0.75f, 0.0f, 0.5f}, 18, 16, 2, 0, 6, 5, {58, 41}, 0.8f, 0.012f, 0.0f, {100, 15}, {113, 32}, 1.2f, 0,
         {14, 64}, 2.0f, false},
        // Standing tall and calling: the neck raised, the head flung up, small steps on the
        // spot, the tail up. The barrel moves as the fractious walk's, so that its saddle cloth fits.
        {12, 0.8f, {0.25f, 0.75f, 0.0f, 0.5f}, 5, 4, 2, 0, 5, 3, {58, 40}, 0.8f, 0.012f, 0.0f, {99, 7}, {116, 15}, 1.0f, 2.0f,
         {9, 52}, 5.0f, false},
    };
    return kGaits[gait < 7 ? gait : 0];
}

float Smooth(float u) { return u * u * (3 - 2 * u); }
float Wrap(float x) { return x - std::floor(x); }

// The posed skeleton of one frame.
struct Pose {
    Vec2 b;        // the barrel's middle
    float pitch;   // nose down when positive
    Vec2 poll, muzzle;
    struct Leg {
        Vec2 top, joint, fetlock, hoof;
        bool swing;
    } legs[4];
    Vec2 tailRoot, tailMid, tailTip;
    Vec2 seat;     // where the rider sits
    Vec2 hand;     // the rider's rein hand
    Vec2 foot;     // the rider's stirrup
    bool pony;
    bool calling;
    float BodyWidthScale() const { return pony ? 1.08f : 1.0f; }
    // A point of the body, turned with its pitch.
    Vec2 At(float dx, float dy) const { return b + Rotated({dx, dy}, pitch); }
};

// The joint of a two-segment limb from a to c; `forward` picks the side the joint bends to.
Vec2 SolveJoint(Vec2 a, Vec2 c, float l1, float l2, float forward)
{
    Vec2 d = c - a;
    float dist = Length(d);
    if (dist > l1 + l2 - 0.01f) dist = l1 + l2 - 0.01f;
    if (dist < std::fabs(l1 - l2) + 0.01f) dist = std::fabs(l1 - l2) + 0.01f;
    const Vec2 dir = Normalised(d);
    const float along = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    const float h = std::sqrt(std::max(0.0f, l1 * l1 - along * along));
    Vec2 side = Perp(dir);  // (-dy, dx)
    if (side.x * forward < 0) side = side * -1.0f;
    return a + dir * along + side * h;
}

Pose MakePose(uint32_t gait, uint32_t frame, RiderKind rider)
{
    const GaitShape& g = GaitOf(gait);
    const float t = float(frame) / float(g.frames);
    Pose p{};
    p.pony = gait == kGaitPony;
    p.calling = gait == kGaitCall && std::sin(2 * kPi * float(frame) / float(g.frames) * 3 + 0.7f) > 0.2f;
    const float wave = std::cos(2 * kPi * (t - g.bobPhase));
    p.b = g.body + Vec2{0, -g.bob * wave};
    p.pitch = g.pitch * std::sin(2 * kPi * (t - g.bobPhase));
    // The head nods with the fore legs; a fractious horse tosses it.
    const float nod = g.nod * std::sin(2 * kPi * (t * (g.frames == 12 ? 2 : 1) + 0.1f));
    const float toss = g.toss * std::sin(2 * kPi * t * 3 + 0.7f);
    p.poll = g.poll + Vec2{0, nod - toss};
    p.muzzle = g.muzzle + Vec2{toss * 0.3f, nod - toss * 1.4f};
    // Legs.
    for (int leg = 0; leg < 4; ++leg) {
        const bool fore = IsFore(leg), nearSide = IsNear(leg);
        Pose::Leg& l = p.legs[leg];
        l.top = fore ? p.At(nearSide ? 22.0f : 18.0f, 7) : p.At(nearSide ? -22.0f : -26.0f, 5);
        const float phase = Wrap(t - g.phase[leg]);
        const float stride = fore ? g.foreStride : g.hindStride, reach = fore ? g.foreReach : g.hindReach;
        const float lift = fore ? g.foreLift : g.hindLift;
        const float centre = l.top.x + reach;
        Vec2 hoof;
        Vec2 pastern;  // fetlock to hoof
        if (phase < g.stance) {
            const float u = phase / g.stance;
            hoof = {centre + stride / 2 - stride * u, kGround - 1.5f};
            // Landing with the pastern upright, pushing off with it sloping back.
            pastern = Rotated({0, 6.2f}, (fore ? 0.45f : 0.35f) - 0.9f * u);
            l.swing = false;
        } else {
            const float u = (phase - g.stance) / (1 - g.stance);
            const float up = std::sin(kPi * std::pow(u, fore ? 0.8f : 1.0f));
            hoof = {centre - stride / 2 + stride * Smooth(u), kGround - 1.5f - lift * up};
            // Folded under early in the swing, reaching out at its end.
            pastern = Rotated({0, 6.0f}, -1.1f * std::sin(kPi * std::min(1.0f, u * 1.3f)) + 0.5f * u);
            l.swing = true;
        }
        l.hoof = hoof;
        l.fetlock = hoof - pastern;
        const float l1 = fore ? 14.0f : 15.0f, l2 = fore ? 12.5f : 13.0f;
        l.joint = SolveJoint(l.top, l.fetlock, l1, l2, fore ? 1.0f : -1.0f);
    }
    // The tail: from the dock to a tip that swings with the steps.
    p.tailRoot = p.At(-36, -11);
    const float swing = g.tailSwing * std::sin(2 * kPi * t * (g.streaming ? 1 : 1) + 1.3f);
    p.tailTip = g.tailTip + Vec2{swing * (g.streaming ? 0.4f : 1.0f), g.streaming ? swing : 0};
    p.tailMid = Lerp(p.tailRoot, p.tailTip, 0.45f) + (g.streaming ? Vec2{0, -4 + swing * 0.5f} : Vec2{-5, 0});
    // The rider: seated on the saddle walking, held above it galloping (the knees take the
    // horse's bob, the body keeps still).
    const bool walking = gait <= kGaitWalkFractious || gait == kGaitPony || gait == kGaitCall;
    p.seat = walking ? p.At(12.5f, -13.5f) : g.body + Vec2{12, -14.5f};
    if (rider == kRiderLap) p.seat = g.body + Vec2{12, -15.5f};
    p.hand = walking ? p.seat + Vec2{9, -1} : p.seat + Vec2{27, -9};
    p.foot = walking ? p.At(13, 2.5f) : p.At(11, -1);
    return p;
}

// Index steps of a shade.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The horse's shapes, back to front.
void LayHorse(Raster& r, const Pose& p, bool gear, float scale)
{
    auto S = [&](Vec2 v) { return v * scale; };
    const float k = scale;
    const float w = p.BodyWidthScale();
    // Far legs first, in shadow.
    auto layLeg = [&](int leg, float light) {
        const Pose::Leg& l = p.legs[leg];
        const bool fore = IsFore(leg);
        // Upper leg: forearm or gaskin, thick at the body, rounded at the knee or hock.
        r.LimbCoords(S(l.top), S(l.joint), (fore ? 5.0f : 6.2f) * k * w, 2.9f * k, kMatBody, uint8_t(kPartLegUpper + leg), light);
        r.Ellipse(S(l.joint), 2.7f * k, 2.7f * k, 0, kMatBody, uint8_t(kPartLegUpper + leg), light);
        // Cannon: its upper part plain, its lower part where a sock shows.
        const Vec2 mid = Lerp(l.joint, l.fetlock, 0.55f);
        r.LimbCoords(S(l.joint), S(mid), 2.4f * k, 2.0f * k, kMatLeg, uint8_t(kPartCannon + leg), light);
        r.LimbCoords(S(mid), S(l.fetlock), 2.0f * k, 2.3f * k, kMatLeg, uint8_t(kPartSock + leg), light);
        r.LimbCoords(S(l.fetlock), S(Lerp(l.fetlock, l.hoof, 0.8f)), 2.2f * k, 1.9f * k, kMatLeg, uint8_t(kPartSock + leg), light);
        // The hoof: a small wedge.
        const Vec2 dir = Normalised(l.hoof - l.fetlock);
        const Vec2 side = Perp(dir);
        const Vec2 h = l.hoof;
        r.Polygon({S(h - dir * 2.2f + side * 2.0f), S(h - dir * 2.2f - side * 2.0f), S(h + dir * 1.6f - side * 2.6f),
                   S(h + dir * 1.6f + side * 2.2f)},
                  kMatHoof, uint8_t(kPartHoof + leg), 0.45f * light);
    };
    layLeg(3, 0.62f);
    layLeg(1, 0.62f);
    // The tail, behind the quarters.
    const uint8_t mane = kMatMane;
    {
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const float a = float(i) / n, b = float(i + 1) / n;
            auto at = [&](float s) {
                const Vec2 q0 = Lerp(p.tailRoot, p.tailMid, s), q1 = Lerp(p.tailMid, p.tailTip, s);
                return Lerp(q0, q1, s);
            };
            r.LimbCoords(S(at(a)), S(at(b)), (2.4f + 2.2f * a) * k, (2.4f + 2.2f * b) * k, mane, kPartTail, 0.95f);
        }
    }
    // The body: quarters, barrel, chest, with the back line filled.
    r.Ellipse(S(p.At(-23, -3)), 13.5f * k * w, 14.0f * k, p.pitch, kMatBody, kPartBody);
    r.Ellipse(S(p.b), 26.5f * k, 12.0f * k * w, p.pitch, kMatBody, kPartBody);
    r.Ellipse(S(p.At(22, -1)), 12.5f * k * w, 12.5f * k * w, p.pitch, kMatBody, kPartBody);
    // The neck: from the withers and chest up to the poll, with the crest's mane on top.
    const Vec2 neckBase = p.At(24, -5);
    const Vec2 headAxis = p.muzzle - p.poll;
    r.LimbCoords(S(neckBase), S(p.poll + Vec2{-1.5f, 2}), 8.5f * k * w, 5.2f * k, kMatBody, kPartNeck);
    r.Polygon({S(p.At(16, -11)), S(p.At(24, -13)), S(p.poll + Vec2{-3, 0}), S(p.poll + Vec2{0, 5}), S(p.At(28, 2))}, kMatBody, kPartNeck,
              0.72f);
    {
        const Vec2 crestA = p.At(16, -13.5f), crestB = p.poll + Vec2{-2.5f, -0.5f};
        const Vec2 out = Normalised(Perp(crestB - crestA)) * -1.0f;
        const float stream = p.muzzle.y < p.poll.y + 16 ? 1.5f : 0.8f;
        r.LimbCoords(S(crestA + out * 0.5f), S(crestB + out * 0.8f), 2.0f * k, 1.6f * k, mane, kPartMane, 0.9f);
        r.LimbCoords(S(crestA + out * 1.5f + Vec2{-stream, 0}), S(Lerp(crestA, crestB, 0.5f) + out * 2.0f), 1.4f * k, 1.2f * k, mane,
                     kPartMane, 0.8f);
    }
    // The head: a tapering limb from the poll to the muzzle, the cheek, the muzzle's soft end.
    r.LimbCoords(S(p.poll), S(p.muzzle), 5.6f * k, 3.6f * k, kMatBody, kPartHead);
    r.Ellipse(S(Lerp(p.poll, p.muzzle, 0.28f) + Normalised(Perp(headAxis)) * 2.0f), 5.2f * k, 4.2f * k,
              std::atan2(headAxis.y, headAxis.x), kMatBody, kPartHead);
    r.Ellipse(S(Lerp(p.poll, p.muzzle, 0.93f)), 3.9f * k, 3.4f * k, std::atan2(headAxis.y, headAxis.x), kMatMuzzle, kPartHead, 0.95f);
    // Ears, pricked.
    const Vec2 axis = Normalised(headAxis), front = Perp(axis) * -1.0f;
    for (int e = 0; e < 2; ++e) {
        const Vec2 base = p.poll + axis * (e ? -0.5f : 0.8f) + front * 1.0f;
        const Vec2 tip = base + Rotated(axis * -7.0f, e ? 0.35f : 0.15f);
        r.Polygon({S(base + front * 1.8f), S(base - front * 1.6f), S(tip)}, kMatBody, kPartEar, e ? 0.5f : 0.8f);
    }
    // Forelock.
    r.LimbCoords(S(p.poll + front * 1.5f), S(p.poll + axis * 4.5f + front * 3.5f), 1.6f * k, 0.8f * k, mane, kPartMane, 0.85f);
    // Eye, nostril and mouth.
    const Vec2 eye = p.poll + axis * 5.2f + front * 1.6f;
    r.Ellipse(S(eye), 1.5f * k, 1.2f * k, 0, kMatEye, kPartHead, 1);
    if (scale > 0.7f) r.Ellipse(S(eye + Vec2{0.5f, -0.4f}), 0.45f, 0.45f, 0, kMatEyeGlint, kPartHead, 1);
    r.Ellipse(S(p.muzzle - axis * 0.8f + front * 1.6f), 0.9f * k, 1.1f * k, 0, kMatEye, kPartHead, 0.4f);
    if (p.calling) {
        // The mouth open in the call.
        r.Polygon({S(p.muzzle - axis * 3.8f - front * 0.6f), S(p.muzzle - axis * 0.2f - front * 1.2f), S(p.muzzle - axis * 0.6f - front * 3.2f)},
                  kMatEye, kPartHead, 0.3f);
    }
    // Near legs, in front of the body.
    layLeg(2, 1.0f);
    layLeg(0, 1.0f);
    // Tack: saddle, girth, stirrup leather, bridle and reins.
    if (p.pony) {
        // A western saddle over a red blanket.
        r.Polygon({S(p.At(-6, -12.5f)), S(p.At(20, -12.5f)), S(p.At(19, 4)), S(p.At(-5, 4))}, kMatBlanket, kPartSaddle, 0.75f);
        r.Polygon({S(p.At(-3, -15.5f)), S(p.At(16, -14.5f)), S(p.At(17, -5)), S(p.At(-2, -5))}, kMatTack, kPartSaddle, 0.7f);
        r.LimbCoords(S(p.At(14, -16)), S(p.At(15, -19.5f)), 1.4f * k, 1.4f * k, kMatTack, kPartSaddle, 0.8f);
    } else {
        r.Polygon({S(p.At(0, -13.8f)), S(p.At(8, -15.2f)), S(p.At(17, -13.2f)), S(p.At(16, -10.8f)), S(p.At(1, -11.2f))}, kMatSaddle,
                  kPartSaddle, 0.55f);
    }
    r.LimbCoords(S(p.At(12.5f, -11)), S(p.At(14.5f, 11)), 1.5f * k, 1.5f * k, kMatTack, kPartTack, 0.6f);
    r.LimbCoords(S(p.At(9, -12)), S(p.foot), 0.55f * k, 0.55f * k, kMatTack, kPartTack, 0.5f);
    r.Ellipse(S(p.foot + Vec2{0.5f, 1.2f}), 1.6f * k, 1.0f * k, 0, kMatMetal, kPartTack, 0.8f);
    const Vec2 bit = p.muzzle - axis * 2.6f - front * 1.6f;
    r.LimbCoords(S(p.poll - front * 0.5f), S(bit), 0.6f * k, 0.6f * k, kMatTack, kPartTack, 0.55f);
    r.LimbCoords(S(Lerp(p.poll, p.muzzle, 0.62f) + front * 3.2f), S(Lerp(p.poll, p.muzzle, 0.66f) - front * 3.4f), 0.7f * k,
                 0.7f * k, kMatTack, kPartTack, 0.55f);
    r.Ellipse(S(bit), 0.9f * k, 0.9f * k, 0, kMatMetal, kPartTack, 0.9f);
    r.LimbCoords(S(bit), S(p.hand), 0.5f * k, 0.5f * k, kMatTack, kPartTack, 0.5f);
    if (gear) {
        // A sheepskin noseband, rolled round the nose.
        const Vec2 c = Lerp(p.poll, p.muzzle, 0.66f);
        r.Ellipse(S(c), 3.2f * k, 5.8f * k, std::atan2(headAxis.y, headAxis.x), kMatWhite, kPartNoseBand, 1);
    }
}

// The rider's shapes.
struct RiderPose {
    Vec2 hip, shoulder, head;
    Vec2 elbow[2], hand[2];  // 0 near, 1 far
    Vec2 knee[2], ankle[2], toe[2];
    Vec2 whipTip;
    bool whip;
    bool upright;
};

RiderPose MakeRider(const Pose& p, uint32_t gait, uint32_t frame, RiderKind kind)
{
    RiderPose r{};
    const bool walking = gait <= kGaitWalkFractious || gait == kGaitPony;
    r.upright = walking;
    if (walking) {
        r.hip = p.seat + Vec2{0, -1.5f};
        r.shoulder = r.hip + Vec2{1.2f, -13.0f};
        r.head = r.shoulder + Vec2{1.0f, -4.8f};
        for (int s = 0; s < 2; ++s) {
            r.elbow[s] = r.shoulder + Vec2{s ? 0.4f : 1.4f, 7.0f};
            r.hand[s] = p.hand + Vec2{s ? -1.0f : 0.0f, 0};
            r.knee[s] = r.hip + Vec2{5.5f, 4.5f};
            r.ankle[s] = p.foot + Vec2{-0.5f, -1.5f};
            r.toe[s] = r.ankle[s] + Vec2{3.0f, 0.6f};
        }
        r.whip = false;
        return r;
    }
    r.hip = p.seat + Vec2{1, -3};
    r.shoulder = r.hip + Vec2{14, -9};
    r.head = r.shoulder + Vec2{5.5f, -3.0f};
    const float phase = 2 * kPi * float(frame) / 8.0f;
    for (int s = 0; s < 2; ++s) {
        r.hand[s] = p.hand + Vec2{s ? -1.5f : 0.0f, s ? -0.5f : 0};
        r.elbow[s] = Lerp(r.shoulder, r.hand[s], 0.5f) + Vec2{0.5f, 3.2f};
        r.knee[s] = r.hip + Vec2{9.5f, 4.5f} + Vec2{0, (p.b.y - GaitOf(gait).body.y) * 0.4f};
        r.ankle[s] = p.foot + Vec2{-0.5f, -1.0f};
        r.toe[s] = r.ankle[s] + Vec2{3.2f, 0.2f};
    }
    r.whip = false;
    if (kind == kRiderUrging) {
        // The near arm swings the whip back and up and down again; the far hand keeps the reins.
        const float swing = 0.5f + 0.5f * std::sin(phase);
        r.hand[0] = r.shoulder + Vec2{-6.0f + 4.0f * swing, -5.0f + 9.0f * swing};
        r.elbow[0] = Lerp(r.shoulder, r.hand[0], 0.5f) + Vec2{2.0f, -1.0f};
        r.whipTip = r.hand[0] + Rotated({-11, -6}, 0.6f * swing);
        r.whip = true;
    } else if (kind == kRiderLap) {
        // Sat down in the saddle, upright, the near fist raised; the far hand keeps the reins low.
        r.hip = p.seat + Vec2{-1, -1};
        r.shoulder = r.hip + Vec2{4, -12};
        r.head = r.shoulder + Vec2{2, -4.5f};
        r.elbow[0] = r.shoulder + Vec2{4.5f, -5};
        r.hand[0] = r.shoulder + Vec2{6.5f, -11};
        r.hand[1] = p.hand + Vec2{-12, 5};
        r.elbow[1] = Lerp(r.shoulder, r.hand[1], 0.5f) + Vec2{-1, 3};
        for (int s = 0; s < 2; ++s) r.knee[s] = r.hip + Vec2{8, 5};
    }
    return r;
}

void LayRider(Raster& ras, const RiderPose& r, RiderKind kind, float scale, Vec2 offset)
{
    auto S = [&](Vec2 v) { return v * scale + offset; };
    const float k = scale;
    const bool outrider = kind == kRiderOutrider;
    const uint8_t coat = outrider ? uint8_t(kMatJacket) : uint8_t(kMatSilks);
    const uint8_t sleeve = outrider ? uint8_t(kMatJacket) : uint8_t(kMatSleeves);
    const uint8_t breeches = outrider ? uint8_t(kMatWhite) : uint8_t(kMatBreeches);
    const uint8_t boots = outrider ? uint8_t(kMatBlack) : uint8_t(kMatBoots);
    const uint8_t skin = outrider ? uint8_t(kMatSkin) : uint8_t(kMatRiderSkin);
    const uint8_t cap = outrider ? uint8_t(kMatBlack) : uint8_t(kMatCap);
    auto layLeg = [&](int s, float light) {
        ras.LimbCoords(S(r.hip), S(r.knee[s]), 3.0f * k, 2.4f * k, breeches, kPartRiderOther, light);
        ras.LimbCoords(S(r.knee[s]), S(r.ankle[s]), 2.3f * k, 1.9f * k, boots, kPartRiderOther, light);
        ras.LimbCoords(S(r.ankle[s]), S(r.toe[s]), 1.5f * k, 1.2f * k, boots, kPartRiderOther, light * 0.8f);
    };
    auto layArm = [&](int s, float light) {
        ras.LimbCoords(S(r.shoulder), S(r.elbow[s]), 2.3f * k, 1.9f * k, sleeve, kPartRiderSleeve, light);
        ras.LimbCoords(S(r.elbow[s]), S(r.hand[s]), 1.9f * k, 1.6f * k, sleeve, kPartRiderForearm, light);
        ras.Ellipse(S(r.hand[s]), 1.5f * k, 1.5f * k, 0, outrider ? uint8_t(kMatBlack) : uint8_t(kMatGloves), kPartRiderOther, light);
    };
    // The far side first.
    layArm(1, 0.62f);
    layLeg(1, 0.62f);
    // The torso: one limb from the hips to the shoulders, coordinates along and across it.
    ras.LimbCoords(S(r.hip), S(r.shoulder), 4.6f * k, 4.4f * k, coat, kPartRiderBody);
    // The head: face, then the cap (or helmet) on its upper back, goggles across.
    const Vec2 dir = Normalised(r.shoulder - r.hip);
    ras.Ellipse(S(r.head), 3.6f * k, 3.4f * k, 0, skin, kPartRiderOther);
    ras.Shape(S(r.head).x - 5 * k, S(r.head).y - 5 * k, S(r.head).x + 5 * k, S(r.head).y + 3 * k, cap, kPartRiderOther,
              [&](Vec2 q, Fragment& f) {
                  const Vec2 d = q - S(r.head);
                  const float rr = 3.9f * k;
                  if (Dot(d, d) > rr * rr) return false;
                  // The cap's shell over the upper back of the head, its peak to the front.
                  const Vec2 n = d * (1.0f / rr);
                  const bool shell = n.y < 0.15f - 0.45f * n.x * (r.upright ? 0.2f : 1.0f);
                  const bool peak = n.y > -0.2f && n.y < 0.2f && n.x > 0.3f;
                  if (!shell && !peak) return false;
                  f.shade = Clamp01(0.55f + 0.45f * (-n.y * 0.7f + n.x * 0.4f));
                  return true;
              });
    if (!outrider && scale > 0.7f)
        ras.LimbCoords(S(r.head + Vec2{0.6f, 0.2f}), S(r.head + Vec2{3.7f, 0.0f}), 0.9f * k, 0.9f * k, kMatGoggles, kPartRiderOther);
    (void)dir;
    // The near leg and arm.
    layLeg(0, 1.0f);
    if (r.whip) ras.LimbCoords(S(r.hand[0]), S(r.whipTip), 0.55f * k, 0.4f * k, kMatWhip, kPartRiderOther, 0.9f);
    layArm(0, 1.0f);
}

}  // namespace

uint32_t GaitFrames(uint32_t gait) { return GaitOf(gait).frames; }

PaintedFrame PaintedFrame::Mirrored() const
{
    PaintedFrame m = *this;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.pixels[size_t(y) * width + x] = pixels[size_t(y) * width + (width - 1 - x)];
    auto flip = [&](Vec2 v) { return Vec2{float(width) - v.x, v.y}; };
    m.barrel = flip(barrel);
    m.poll = flip(poll);
    m.muzzle = flip(muzzle);
    m.eye = flip(eye);
    m.mirrored = !mirrored;
    return m;
}

namespace {

// The archive paints the same few hundred frames some twelve thousand times over (every coat
// group, saddle cloth, piece sheet and marking set starts from the same horses and riders), and
// the rasterising was most of the tool's time. A frame depends on nothing but its arguments, so
// each is painted once and handed out again; the threads painting entries side by side wait for a
// frame another is painting rather than paint it twice.
using FrameKey = std::array<uint32_t, 9>;

class FrameCache {
public:
    template <typename Paint>
    PaintedFrame Get(const FrameKey& key, Paint paint)
    {
        std::shared_ptr<Slot> slot;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            std::shared_ptr<Slot>& s = slots_[key];
            if (!s) s = std::make_shared<Slot>();
            slot = s;
        }
        std::call_once(slot->once, [&] { slot->frame = paint(); });
        return slot->frame;
    }

private:
    struct Slot {
        std::once_flag once;
        PaintedFrame frame;
    };
    std::mutex mutex_;
    std::map<FrameKey, std::shared_ptr<Slot>> slots_;
};

FrameCache& Frames()
{
    static FrameCache cache;
    return cache;
}

PaintedFrame PaintHorseAfresh(uint32_t gait, uint32_t frame, float scale, int width, int height, bool gear)
{
    Raster r(width, height);
    const Pose p = MakePose(gait, frame, kRiderGalloping);
    LayHorse(r, p, gear, scale);
    PaintedFrame f;
    f.pixels = r.Resolve();
    f.width = width;
    f.height = height;
    f.barrel = p.b * scale;
    f.poll = p.poll * scale;
    f.muzzle = p.muzzle * scale;
    f.eye = (p.poll + Normalised(p.muzzle - p.poll) * 5.2f - Perp(Normalised(p.muzzle - p.poll)) * 1.6f) * scale;
    f.scale = scale;
    return f;
}

PaintedFrame PaintRiderAfresh(uint32_t gait, uint32_t frame, RiderKind kind, float scale, int width, int height, int originX,
                              int originY)
{
    // The rider is posed in the body frame's coordinates and laid into its own frame.
    Raster r(width, height);
    const Pose p = MakePose(gait, frame, kind);
    LayRider(r, MakeRider(p, gait, frame, kind), kind, scale, Vec2{-float(originX), -float(originY)});
    PaintedFrame f;
    f.pixels = r.Resolve();
    f.width = width;
    f.height = height;
    return f;
}

}  // namespace

PaintedFrame PaintHorse(uint32_t gait, uint32_t frame, float scale, int width, int height, bool gear)
{
    const FrameKey key{0, gait, frame, std::bit_cast<uint32_t>(scale), uint32_t(width), uint32_t(height), gear ? 1u : 0u};
    return Frames().Get(key, [&] { return PaintHorseAfresh(gait, frame, scale, width, height, gear); });
}

PaintedFrame PaintRider(uint32_t gait, uint32_t frame, RiderKind kind, float scale, int width, int height, int originX, int originY)
{
    const FrameKey key{1,
                       gait,
                       frame,
                       uint32_t(kind),
                       std::bit_cast<uint32_t>(scale),
                       uint32_t(width),
                       uint32_t(height),
                       uint32_t(originX),
                       uint32_t(originY)};
    return Frames().Get(key, [&] { return PaintRiderAfresh(gait, frame, kind, scale, width, height, originX, originY); });
}

ClothPlace ClothOf(uint32_t gait, uint32_t frame)
{
    const Pose p = MakePose(gait, frame, kRiderGalloping);
    ClothPlace c;
    c.corners[0] = p.At(-7, -13);
    c.corners[1] = p.At(21, -12.5f);
    c.corners[2] = p.At(19, 5.5f);
    c.corners[3] = p.At(-5, 6.0f);
    c.number = p.At(1.5f, -2.5f);
    return c;
}

}  // namespace race_graphics

namespace race_graphics {

PaintedFrame PaintGroom(uint32_t gait, uint32_t frame, int width, int height, int originX, int originY)
{
    Raster r(width, height);
    const GaitShape& g = GaitOf(gait);
    const Pose p = MakePose(gait, frame, kRiderGalloping);
    const Vec2 o{-float(originX), -float(originY)};
    auto S = [&](Vec2 v) { return v + o; };
    const float t = float(frame) / float(g.frames);
    // Two strides a cycle, as the horse's walk has; braced on the spot beside a calling horse.
    const float step = gait == kGaitCall ? 0.2f : 1.0f;
    const float phase = 2 * kPi * t * 2;
    const float swing = std::sin(phase) * step;
    const Vec2 hip{95.0f, 65.0f - 0.9f * std::fabs(std::cos(phase)) * step};
    const Vec2 shoulder = hip + Vec2{1.8f, -16.5f};
    const Vec2 head = shoulder + Vec2{1.2f, -5.6f};
    const float ground = 86.5f;
    const Vec2 axis = Normalised(p.muzzle - p.poll), front = Perp(axis) * -1.0f;
    const Vec2 bit = p.muzzle - axis * 2.6f - front * 1.6f;
    // The lead hand reaches for the bit as far as the arm goes; the rope runs on from it.
    const Vec2 toBit = bit - shoulder;
    const float reach = std::min(Length(toBit), 15.0f);
    const Vec2 leadHand = shoulder + Normalised(toBit) * reach;
    const Vec2 leadElbow = Lerp(shoulder, leadHand, 0.5f) + Vec2{-1.5f, 1.5f};
    auto layLeg = [&](float dx, float light) {
        const Vec2 foot{hip.x + dx, ground};
        const Vec2 knee = SolveJoint(hip, foot, 11.0f, 11.0f, 1.0f);
        r.LimbCoords(S(hip), S(knee), 2.9f, 2.4f, kMatBlack, kPartRiderOther, light);
        r.LimbCoords(S(knee), S(foot), 2.4f, 2.0f, kMatBlack, kPartRiderOther, light);
        r.Ellipse(S(foot + Vec2{1.2f, 0.4f}), 2.6f, 1.3f, 0, kMatTack, kPartRiderOther, 0.5f * light);
    };
    // The rope first: it runs to the head behind the groom's hand.
    r.LimbCoords(S(leadHand), S(bit), 0.55f, 0.55f, kMatTack, kPartRiderOther, 0.55f);
    r.LimbCoords(S(shoulder), S(leadElbow), 2.1f, 1.8f, kMatJacket, kPartRiderOther, 0.62f);
    r.LimbCoords(S(leadElbow), S(leadHand), 1.8f, 1.5f, kMatJacket, kPartRiderOther, 0.62f);
    r.Ellipse(S(leadHand), 1.5f, 1.5f, 0, kMatSkin, kPartRiderOther, 0.7f);
    layLeg(-5.5f * swing, 0.62f);
    layLeg(5.5f * swing, 1.0f);
    r.LimbCoords(S(hip), S(shoulder), 4.8f, 5.2f, kMatJacket, kPartRiderOther);
    r.Ellipse(S(head), 3.5f, 3.8f, 0, kMatSkin, kPartRiderOther);
    r.Shape(S(head).x - 5, S(head).y - 6, S(head).x + 5, S(head).y + 1, kMatBlack, kPartRiderOther, [&](Vec2 q, Fragment& f) {
        const Vec2 d = q - S(head);
        const bool shell = Dot(d, d) < 4.0f * 4.0f && d.y < -0.8f + 0.2f * d.x;
        const bool peak = d.y > -1.6f && d.y < 0.0f && d.x > 1.5f && d.x < 6.0f;
        if (!shell && !peak) return false;
        f.shade = Clamp01(0.5f - 0.08f * d.y);
        return true;
    });
    // The near arm hangs, the slack of the rope in its hand.
    const Vec2 nearHand = hip + Vec2{4.5f, 1.0f};
    r.LimbCoords(S(shoulder), S(Lerp(shoulder, nearHand, 0.5f) + Vec2{1.0f, 0}), 2.2f, 1.9f, kMatJacket, kPartRiderOther);
    r.LimbCoords(S(Lerp(shoulder, nearHand, 0.5f) + Vec2{1.0f, 0}), S(nearHand), 1.9f, 1.6f, kMatJacket, kPartRiderOther);
    r.Ellipse(S(nearHand), 1.5f, 1.5f, 0, kMatSkin, kPartRiderOther);
    r.LimbCoords(S(nearHand), S(Lerp(nearHand, leadHand, 0.5f) + Vec2{0, 5.0f}), 0.5f, 0.5f, kMatTack, kPartRiderOther, 0.5f);
    r.LimbCoords(S(Lerp(nearHand, leadHand, 0.5f) + Vec2{0, 5.0f}), S(leadHand), 0.5f, 0.5f, kMatTack, kPartRiderOther, 0.5f);
    PaintedFrame f;
    f.pixels = r.Resolve();
    f.width = width;
    f.height = height;
    return f;
}

}  // namespace race_graphics
