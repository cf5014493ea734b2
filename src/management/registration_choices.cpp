/*
 * Runs three modal picture screens in which the player points at a choice, clicks it and confirms.
 * RunScreen shows a container, whose Open puts a layer of the same size over its static
 * background, and repeats the modal loop until a choice comes back. On each tick the layer maps
 * the mouse to a choice through HoverAt and shows it with Move; a click goes through ClickAt and
 * Confirm, and a yes puts current into g_ModalResult. The secretary has to be chosen first,
 * because the location and layout questions are spoken by the selected special person.
 */
#include "management/registration_choices.h"

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kContainerId = 240, kLayerId = 241;
constexpr uint16_t kChoiceFrame = 0x6800;
constexpr int32_t kChoiceInk = 1057;

// The secretary screen.
constexpr int32_t kSecretaryPictures[3] = {1850, 1848, 1846};
constexpr int32_t kSecretaryIcons[3] = {379, 378, 377};
constexpr int32_t kSecretaryCaption = 1845;
const Rect kSecretaryButtons[3] = {{530, 536, 48, 48}, {582, 536, 48, 48}, {634, 536, 48, 48}};
const Rect kSecretaryPane{74, 12, 652, 512};
// The 48-pixel button plus one pixel of frame on each side.
constexpr int32_t kHighlightSide = 50;

// The location map.
constexpr uint32_t kMapPicture = 90;
constexpr int32_t kFirstPlacePicture = 1334, kPlaceMarker = 1341;
const Rect kDescription{128, 80, 632, 472};
const Point kMarkers[kFarmPlaces7] = {{384, 296}, {488, 424}, {504, 444}, {588, 496},
                                          {432, 384}, {540, 472}, {152, 368}};
// Each picture starts 16 left of and 52 above its marker, so the marker lies inside it: place 0
// has its marker at (384, 296) and its picture at (368, 244).
const Point kPlacePictures[kFarmPlaces7] = {{368, 244}, {472, 372}, {488, 392}, {572, 444},
                                                {416, 332}, {524, 420}, {136, 316}};
struct Band {
    int32_t place;
    Rect area;
};
// Places 1 and 2 have two bands each, as their limits shift at y 448. The first match wins where
// bands overlap: (505, 100) lies in the upper bands of both and gives place 1.
const Band kBands[] = {
    {0, {268, 0, 149, 552}}, {1, {472, 448, 26, 104}}, {1, {472, 0, 42, 447}}, {2, {515, 448, 6, 104}},
    {2, {499, 0, 35, 447}},  {3, {575, 0, 196, 552}},  {4, {418, 0, 53, 552}}, {5, {535, 0, 39, 552}},
    {6, {0, 0, 267, 552}},
};

// The layout screen.
constexpr uint32_t kLayoutBackdrop = 91;
// Consecutive numbers by layout: pictures 361 to 368 and icons 369 to 376.
constexpr int32_t kLayoutPanel = 1844, kFirstLayoutIcon = 369, kFirstLayoutPicture = 361;
const Rect kLayoutPane{200, 90, 400, 300};
// The 80 x 60 button plus two pixels of frame on each side.
constexpr int32_t kLayoutFrameW = 84, kLayoutFrameH = 64;

PersonId ChoiceClerk() { return OrganizationToPersonId(0); }

std::vector<uint16_t> Zeros(int32_t w, int32_t h) { return std::vector<uint16_t>(size_t(w) * size_t(h), 0); }

// A negative result starts the loop again on the same open screen, so these screens cannot be left
// without a choice.
int32_t RunScreen(Window& screen)
{
    screen.Show();
    int32_t result;
    do result = ModalLoop::Run(g_MainWindowHandle);
    while (result < 0);
    screen.Close();
    return result;
}

}  // namespace

Rect LocationMarkerRect(uint32_t place)
{
    // A negative place cast to unsigned becomes a huge number and fails this test as well.
    return place < kFarmPlaces7 ? Rect(kMarkers[place].x, kMarkers[place].y, 24, 24) : Rect();
}

Rect LocationPictureRect(uint32_t place)
{
    return place < kFarmPlaces7 ? Rect(kPlacePictures[place].x, kPlacePictures[place].y, 56, 84) : Rect();
}

// Some points lie in no band, such as (505, 500), and give -1; the layer then keeps its current
// place.
int32_t LocationBandAt(const Point& p)
{
    for (const Band& b : kBands)
        if (PointInRect(p, b.area)) return b.place;
    return -1;
}

// Clicks need the 24 x 24 marker, while hovering uses the wide bands. Markers 1 and 2 overlap at a
// corner, where the lower number wins: (508, 446) gives place 1.
int32_t LocationMarkerAt(const Point& p)
{
    for (uint32_t place = 0; place < kFarmPlaces7; ++place)
        if (PointInRect(p, LocationMarkerRect(place))) return int32_t(place);
    return -1;
}

Rect LayoutButtonRect(uint32_t layout)
{
    // Buttons are 80 wide with gaps of 8, so layout 3 starts at x 52 + 264 = 316.
    return layout < kFarmLayouts ? Rect(52 + 88 * int32_t(layout), 508, 80, 60) : Rect();
}

int32_t LayoutButtonAt(const Point& p)
{
    for (uint32_t layout = 0; layout < kFarmLayouts; ++layout)
        if (PointInRect(p, LayoutButtonRect(layout))) return int32_t(layout);
    return -1;
}

Rect SecretaryButtonRect(uint32_t choice) { return choice < 3 ? kSecretaryButtons[choice] : Rect(); }

int32_t SecretaryButtonAt(const Point& p)
{
    for (int32_t i = 0; i < 3; ++i)
        if (PointInRect(p, kSecretaryButtons[i])) return i;
    return -1;
}

// ---- The layer ------------------------------------------------------------------------------------------

void ChoiceLayer::Attach(Window& container, uint16_t layerId, const Rect& r)
{
    // Choice 0 is current from the start, so Draw has something to show before the mouse reaches
    // any choice.
    current = 0;
    Create(g_MainWindowHandle, layerId, 0xA088, r.x, r.y, r.w, r.h, 0xFFFF);
    container.AddChild(this);
}

Point ChoiceLayer::Mouse() const
{
    // Without a display context the point stays at (-1, -1), which lies outside the choice areas
    // and so selects nothing.
    Point p(-1, -1);
    if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) dc->GetMousePoint(p);
    const Rect at = ScreenRect();
    return Point(p.x - at.x, p.y - at.y);
}

void ChoiceLayer::OnTick(Event&)
{
    const int32_t to = HoverAt(Mouse());
    // Off the choices the last one stays current. Skipping an unchanged choice avoids a redraw on
    // every tick.
    if (to < 0 || to == current) return;
    Move(to);
    current = to;
}

void ChoiceLayer::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t to = ClickAt(Point(e.x, e.y));
    if (to < 0) return;
    WaitButtonsReleased(osWindow);
    // The clicked choice need not be the hovered one: (510, 460) is on marker 2 but in no band, so
    // current may still be another place. It is shown before the question is asked.
    if (to != current) {
        Move(to);
        current = to;
    }
    // After a no, g_ModalResult is untouched and the loop goes on with this choice still current.
    if (Confirm()) g_ModalResult = current;
}

// ---- The container ---------------------------------------------------------------------------------------

void ChoiceScreen::Open(const Rect& r, ChoiceLayer& layer)
{
    Create(g_MainWindowHandle, kContainerId, 0xA088, r.x, r.y, r.w, r.h, 0xFFFF);
    layer_ = &layer;
    // Placed at the container's origin in its full size, so one set of coordinates serves both
    // windows.
    layer.Attach(*this, kLayerId, Rect(0, 0, r.w, r.h));
    ScreenUpdate update;
    Window::Show();
}

void ChoiceScreen::Close()
{
    // The layer is a member of the derived screen and not the container's own, so it is detached
    // before the window closes. Clearing the pointer lets a second Close skip this.
    if (layer_) RemoveChild(layer_);
    layer_ = nullptr;
    Window::Close();
}

void ChoiceScreen::OnTick(Event& e) { TickButtons(*this, e); }

// ---- The secretary ---------------------------------------------------------------------------------------

void SecretaryLayer::Draw()
{
    ScreenUpdate update;
    std::vector<uint16_t>& picture = pictures[current];
    const Rect& pane = kSecretaryPane;
    if (picture.empty()) {
        // Composed once: the person's large picture clipped to its pane.
        SetClipRect(pane);
        g_ImageCache.DrawImage(kSecretaryPictures[current], pane.x, pane.y, 0, this, 1);
        // The clip has to be opened again, as the button row lies below the pane and its highlight
        // would be cut off.
        SetClipRect(Rect(0, 0, w, h));
        picture = Zeros(pane.w, pane.h);
        // Keeps the clipped result as pixels, so a later visit to this choice is a plain copy.
        ReadPixels(pane.x, pane.y, pane.w, pane.h, picture.data());
    } else {
        DrawImage16(pane.x, pane.y, pane.w, pane.h, 0, picture.data(), 1);
    }
    DrawHighlight();
}

void SecretaryLayer::DrawHighlight()
{
    const Rect& b = kSecretaryButtons[current];
    if (clear.empty()) clear = Zeros(kHighlightSide, kHighlightSide);
    // Zeros go in first, so that the pixels read back below hold the frame and nothing left from
    // before.
    DrawImage16(b.x - 1, b.y - 1, kHighlightSide, kHighlightSide, 0, clear.data(), 1);
    if (highlightCaptured) {
        DrawImage16(b.x - 1, b.y - 1, kHighlightSide, kHighlightSide, 0, highlight.data(), 1);
        return;
    }
    FillRect(b.x - 1, b.y - 1, kHighlightSide, kHighlightSide, 1, 0, kChoiceFrame);
    FillRect(b.x, b.y, b.w, b.h, 1, 0, kChoiceFrame);
    // The three buttons are the same size, so the frame captured at one of them fits the others.
    highlight = Zeros(kHighlightSide, kHighlightSide);
    ReadPixels(b.x - 1, b.y - 1, kHighlightSide, kHighlightSide, highlight.data());
    highlightCaptured = 1;
}

void SecretaryLayer::Move(int32_t to)
{
    ScreenUpdate update;
    const Rect& old = kSecretaryButtons[current];
    if (clear.empty()) clear = Zeros(kHighlightSide, kHighlightSide);
    // The old frame is erased while current still names the old button; Draw then works from the
    // new value.
    DrawImage16(old.x - 1, old.y - 1, kHighlightSide, kHighlightSide, 0, clear.data(), 1);
    current = to;
    Draw();
}

int SecretaryLayer::Confirm()
{
    // The candidate becomes the subject before the question's text is fetched, but is stored as
    // selected only after a yes.
    g_MessageEngine.SetSpecialPersonSubject(uint32_t(current), 0);
    g_MessageWindow.Open(ChoiceClerk(), nullptr, osWindow);
    if (g_MessageWindow.Ask(GetMessageText(msg::kSecretaryChooseAsk), kYesNoStyle, 1)) {
        SetSelectedSpecialPerson(uint32_t(current));
        // The speaker first: the greeting is in the voice of the one who speaks it.
        g_MessageWindow.SetSpeaker(SpecialPersonToPersonId(current));
        g_MessageWindow.Say(GetMessageText(msg::kSecretaryGreets), 1, 1);
        g_MessageWindow.SetSpeaker(ChoiceClerk());
        g_MessageWindow.Say(GetMessageText(msg::kSecretaryChosen), 1, 1);
        g_MessageWindow.Close();
        return 1;
    }
    g_MessageWindow.Say(GetMessageText(msg::kSecretaryChooseAgain), 1, 1);
    g_MessageWindow.Close();
    return 0;
}

void SecretaryScreen::Show() { Open(Rect(0, 0, 800, 600), layer); }

void SecretaryScreen::Draw()
{
    ScreenUpdate update;
    // Caption and icons belong to the container, so the layer can erase its highlight above them
    // without drawing them again.
    g_ImageCache.DrawImage(kSecretaryCaption, 516, 528, 4, this, 1);
    for (int32_t i = 0; i < 3; ++i)
        g_ImageCache.DrawImage(kSecretaryIcons[i], kSecretaryButtons[i].x, kSecretaryButtons[i].y, 0, this, 1);
}

// ---- The location map ---------------------------------------------------------------------------------------

void LocationLayer::DrawPlace(int marked)
{
    ScreenUpdate update;
    if (clear.empty()) clear = Zeros(kDescription.w, kDescription.h);
    // This area covers the text lines, the seven pictures and their markers, so one copy removes
    // whatever the previous place left.
    DrawImage16(kDescription.x, kDescription.y, kDescription.w, kDescription.h, 0, clear.data(), 1);
    SetTextColour(4, kChoiceInk, 0);
    for (uint32_t i = 0; i < 4; ++i)
        PrintText(128, 88 + 24 * int32_t(i), GetMessageText(msg::kPlaceFirstLine + 4 * uint32_t(current) + i), 0xFFFF);
    const Rect picture = LocationPictureRect(uint32_t(current));
    g_ImageCache.DrawImage(kFirstPlacePicture + current, picture.x, picture.y, 4, this, 1);
    if (marked) {
        // Drawn after the picture, because the marker lies within the picture's area and would be
        // covered by it.
        const Rect m = LocationMarkerRect(uint32_t(current));
        g_ImageCache.DrawImage(kPlaceMarker, m.x, m.y, 4, this, 1);
    }
}

void LocationLayer::Draw() { DrawPlace(0); }

void LocationLayer::Move(int32_t to)
{
    // No separate erasing of the old place is needed, since DrawPlace clears the whole area first.
    current = to;
    DrawPlace(0);
}

int LocationLayer::Confirm()
{
    // The marker is up while the question is open; a no draws the place again without it, and a
    // yes leaves it until the screen closes.
    DrawPlace(1);
    char text[512];
    FormatToBuffer(text, GetMessageText(msg::kLocationConfirm), GetLocationName(current));
    if (AskMessage(GetSelectedSpecialPersonId(), text, kYesNoStyle, osWindow)) return 1;
    DrawPlace(0);
    return 0;
}

void FarmLocationMap::Show() { Open(kLocationMapRect, layer); }

void FarmLocationMap::Draw() { g_PictureArchive6.DrawPicture(kMapPicture, 0, 0, 4, this); }

// ---- The layout ----------------------------------------------------------------------------------------------

void LayoutLayer::DrawPicture()
{
    std::vector<uint16_t>& picture = pictures[current];
    const Rect& pane = kLayoutPane;
    // On the first visit the picture is already on the layer after DrawImage, so it is only read
    // back for later copies.
    if (picture.empty()) {
        g_ImageCache.DrawImage(kFirstLayoutPicture + current, pane.x, pane.y, 0, this, 1);
        picture = Zeros(pane.w, pane.h);
        ReadPixels(pane.x, pane.y, pane.w, pane.h, picture.data());
        return;
    }
    DrawImage16(pane.x, pane.y, pane.w, pane.h, 0, picture.data(), 1);
}

void LayoutLayer::Draw()
{
    ScreenUpdate update;
    DrawPicture();
    // Button 0 serves as the drawing place for the frame: its surroundings are zeroed, the two
    // rectangles drawn from (51, 507) and (50, 506), and the result read back. It is then cleared,
    // as the current button may be another one.
    if (!highlightCaptured) {
        // The frame around button 0, one and two pixels outside it, kept for every button.
        const Rect b = LayoutButtonRect(0);
        clear = Zeros(kLayoutFrameW, kLayoutFrameH);
        DrawImage16(b.x - 2, b.y - 2, kLayoutFrameW, kLayoutFrameH, 0, clear.data(), 1);
        FillRect(b.x - 1, b.y - 1, b.w + 2, b.h + 2, 1, 0, kChoiceFrame);
        FillRect(b.x - 2, b.y - 2, b.w + 4, b.h + 4, 1, 0, kChoiceFrame);
        highlight = Zeros(kLayoutFrameW, kLayoutFrameH);
        ReadPixels(b.x - 2, b.y - 2, kLayoutFrameW, kLayoutFrameH, highlight.data());
        highlightCaptured = 1;
        DrawImage16(b.x - 2, b.y - 2, kLayoutFrameW, kLayoutFrameH, 0, clear.data(), 1);
    }
    const Rect now = LayoutButtonRect(uint32_t(current));
    DrawImage16(now.x - 2, now.y - 2, kLayoutFrameW, kLayoutFrameH, 0, highlight.data(), 1);
}

// Relies on Draw having run once, since that is where the clear and highlight buffers are filled.
// The old button's rectangle is taken before current changes.
void LayoutLayer::Move(int32_t to)
{
    ScreenUpdate update;
    const Rect old = LayoutButtonRect(uint32_t(current)), now = LayoutButtonRect(uint32_t(to));
    current = to;
    DrawPicture();
    DrawImage16(old.x - 2, old.y - 2, kLayoutFrameW, kLayoutFrameH, 0, clear.data(), 1);
    DrawImage16(now.x - 2, now.y - 2, kLayoutFrameW, kLayoutFrameH, 0, highlight.data(), 1);
}

int LayoutLayer::Confirm()
{
    return AskMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kLayoutConfirm), kYesNoStyle, osWindow);
}

void FarmLayoutScreen::Show() { Open(Rect(0, 0, 800, 600), layer); }

void FarmLayoutScreen::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kLayoutBackdrop, 100, 24, 4, this);
    g_ImageCache.DrawImage(kLayoutPanel, 32, 492, 4, this, 1);
    for (uint32_t i = 0; i < kFarmLayouts; ++i) {
        const Rect b = LayoutButtonRect(i);
        g_ImageCache.DrawImage(kFirstLayoutIcon + int32_t(i), b.x, b.y, 0, this, 1);
    }
}

// The screen is local, so its cached pictures last for one run and are composed again on the next.
int32_t RunSecretaryScreen()
{
    SecretaryScreen screen;
    return RunScreen(screen);
}

int32_t RunFarmLocationMap()
{
    FarmLocationMap map;
    return RunScreen(map);
}

int32_t RunFarmLayoutScreen()
{
    FarmLayoutScreen screen;
    return RunScreen(screen);
}
