/*
 * Lets the player bring in a BMP file as their own face. ImportFacePicture explains the rules on
 * request, then RunFacePictureImport repeats file dialog, decoding, preview and questions until a
 * picture is taken or the dialog is cancelled. One buffer of 16-bit pixels goes through these
 * steps, and the preview works on its own copy. Nothing is stored before the last yes, so the
 * player's face stays as it was until then.
 */
#include "management/face_picture.h"

#include <cstdio>

#include "database/custom_faces.h"
#include "database/owners.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "management/face_gallery.h"
#include "platform/platform.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kPreviewId = 240;
constexpr uint16_t kPreviewStyle = 0xA080;
const Rect kPreviewRect{519, 3, 280, 272};
constexpr int32_t kPreviewFrame = 1706;
// Far more than a picture of 240 x 240 at 24 bits with any header needs; what lies beyond is
// never read.
constexpr size_t kMostBytesRead = 4u << 20;

PersonId Clerk() { return OrganizationToPersonId(0); }

FileDialogRequest BmpDialog()
{
    FileDialogRequest r;
    r.mode = FileDialogMode::Open;
    r.title = "ＢＭＰファイルの選択";
    r.filters = {{"ＢＭＰﾌｧｲﾙ(*.bmp)", "*.bmp"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    r.folder = "Facecg";
    r.defaultExtension = "bmp";
    return r;
}

}  // namespace

int ReadFacePictureFile(const std::string& path, uint16_t* pixels, bool* holdsBlack)
{
    // Set at once, so that the flag has a value even when the file cannot be opened.
    if (holdsBlack) *holdsBlack = false;
    std::FILE* f = plat::OpenRegularFileForReading(path);
    if (!f) return kFaceBmpUnreadable;
    std::vector<uint8_t> bytes(kMostBytesRead);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    // The error state has to be asked for before fclose, which ends the stream. A short read alone
    // is no failure: n carries the real length to the decoder.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return kFaceBmpUnreadable;
    // Decoding goes into a buffer of its own, so the caller's pixels change only when the whole
    // file was accepted.
    std::vector<uint16_t> picture(kFacePicturePixels);
    const int result = DecodeFacePictureBmp(bytes.data(), n, picture.data(), holdsBlack);
    if (result == kFaceBmpLoaded) std::copy(picture.begin(), picture.end(), pixels);
    return result;
}

int LoadFacePictureFromBmp(uint16_t* pixels, bool* holdsBlack)
{
    const FileDialogResult chosen = RunFileDialog(BmpDialog());
    if (chosen.Cancelled()) return kFaceBmpCancelled;
    // Relies on a dialog that was not cancelled having at least one path.
    return ReadFacePictureFile(chosen.paths.front(), pixels, holdsBlack);
}

FacePreviewWindow::~FacePreviewWindow() { FacePreviewWindow::Close(); }

void FacePreviewWindow::Open(const uint16_t* pixels)
{
    picture.assign(pixels, pixels + kFacePicturePixels);
    // A preview already on screen only takes the new copy here; Update is the call that also
    // redraws.
    if (style & kStyleShown) return;
    Create(g_MainWindowHandle, kPreviewId, kPreviewStyle, kPreviewRect.x, kPreviewRect.y, kPreviewRect.w,
           kPreviewRect.h, 0xFFFF);
    Show();
}

void FacePreviewWindow::Update(const uint16_t* pixels)
{
    picture.assign(pixels, pixels + kFacePicturePixels);
    if (style & kStyleShown) Redraw();
}

void FacePreviewWindow::Close()
{
    // The shown bit makes a second call harmless, as when the destructor follows an explicit
    // Close.
    if (style & kStyleShown) Window::Close();
    picture.clear();
    picture.shrink_to_fit();
}

void FacePreviewWindow::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kPreviewFrame, 0, 0, 4, this, 0);
    // After Close the copy is empty, and then only the frame is drawn. The picture sits centred:
    // 20 + 240 + 20 is the window's width of 280, and 16 + 240 + 16 its height of 272.
    if (picture.size() == kFacePicturePixels)
        DrawImage16(20, 16, kFacePictureSide, kFacePictureSide, 4, picture.data(), 0);
}

int RunFacePictureImport()
{
    std::vector<uint16_t> picture(kFacePicturePixels);
    for (;;) {
        // Each round starts from zeros, so nothing of a picture turned down before remains.
        std::fill(picture.begin(), picture.end(), 0);
        bool black = false;
        const int result = LoadFacePictureFromBmp(picture.data(), &black);
        if (result == kFaceBmpLoaded) {
            g_MessageWindow.Close();
            FacePreviewWindow preview;
            preview.Open(picture.data());
            g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
            if (black && g_MessageWindow.Ask(GetMessageText(msg::kFacePictureBlackAsk), kYesNoStyle, 1)) {
                MakeBlackVisible(picture.data());
                // MakeBlackVisible changes this buffer, not the preview's copy, so the preview has
                // to be given the pixels again.
                preview.Update(picture.data());
            }
            if (g_MessageWindow.Ask(GetMessageText(msg::kFacePictureConfirmAsk), kYesNoStyle, 1)) {
                // The picture is stored before the owner's face points to it, so the new face id
                // already has its pixels.
                StoreCustomFacePicture(kPlayerCustomFace, picture.data());
                SetOwnerFaceId(kPlayerOwner, kPlayerCustomFace);
                g_MessageWindow.Close();
                preview.Close();
                return 1;
            }
            preview.Close();
            g_MessageWindow.Say(GetMessageText(msg::kFacePictureRuleBlack), 1, 1);
            continue;
        }
        if (result == kFaceBmpCancelled) {
            g_MessageWindow.Say(GetMessageText(msg::kFaceChoose), 1, 1);
            g_MessageWindow.Close();
            // 0 sends RunFaceGallery round its loop, back to the built-in faces.
            return 0;
        }
        // Only the two size results get the size message; the remaining failures share the
        // unreadable one. Then the dialog opens again.
        const bool size = result == kFaceBmpBadHeight || result == kFaceBmpBadWidth;
        g_MessageWindow.Say(GetMessageText(size ? msg::kFacePictureWrongSize : msg::kFacePictureUnreadable), 1, 1);
    }
}

int ImportFacePicture()
{
    g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kFacePictureIntro), 1, 1);
    if (g_MessageWindow.Ask(GetMessageText(msg::kFacePictureRulesAsk), kYesNoStyle, 1)) {
        for (const uint32_t m : {msg::kFacePictureRuleSize, msg::kFacePictureRuleBits, msg::kFacePictureRuleFolder,
                                 msg::kFacePictureRuleBlack})
            g_MessageWindow.Say(GetMessageText(m), 1, 1);
    }
    return RunFacePictureImport();
}
