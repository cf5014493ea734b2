// The pictures of the settings window and of the owner data screens: the settings panel with
// its option names and the labels of its boxes, the import screen with the two lists' headings
// and the count labels, the stay and leave boxes of a rival row, an empty file row, and the two
// windows that list names clashing with the world's. Each label sits where the screen puts its
// mark or its text; the dark text the screens print (colour 0x0421) reads on the light grounds.
#include <string>

#include "subjects.h"

namespace art {

namespace {

const Rgb kPaper{244, 240, 226};
const Rgb kPaperEdge{206, 196, 168};
const Rgb kInkDark{34, 40, 56};
const Rgb kBoxFill{252, 250, 242};
const Rgb kBoxEdge{150, 140, 118};

void Panel(Painter& p, Fonts& f, const std::string& title)
{
    p.VGradient(0, 0, p.W(), p.H(), Rgb{250, 247, 236}, Rgb{232, 224, 200});
    p.Bevel(0, 0, p.W(), p.H(), 3, Rgb{255, 252, 240}, Rgb{120, 100, 64});
    if (!title.empty()) {
        p.HGradient(6, 6, p.W() - 12, 22, kNavy, kNavyLight);
        p.Text(f.gothic, title, 14, 9, 15, kWhite);
    }
}

// A box of 68 x 16 at (x, y): the screen's mark (16 x 16) lands on its left end, the label
// right of it.
void OptionBox(Painter& p, Fonts& f, int x, int y, const std::string& label, int w = 68)
{
    p.FillRect(x, y, w, 16, kBoxFill);
    p.Frame(x, y, w, 16, kBoxEdge);
    p.FillRect(x + 2, y + 2, 12, 12, Rgb{226, 222, 208});
    p.Text(f.gothic, label, x + 18, y + 2, 12, kInkDark);
}

void SettingsPanel(Painter& p, Fonts& f)
{
    Panel(p, f, "");
    const char* const names[8] = {"ＢＧＭ", "効果音", "画面効果", "注目レース", "月間報告", "結果掲示板", "自分の出走", "他のレース"};
    const int ys[8] = {16, 48, 80, 112, 144, 176, 228, 260};
    for (int row = 0; row < 8; ++row) {
        p.Text(f.gothic, names[row], 14, ys[row] + 1, 13, kInkDark);
        p.FillRect(12, ys[row] + 20, 416, 1, kPaperEdge);
    }
    for (int row = 0; row < 5; ++row) {
        OptionBox(p, f, 112, ys[row], "ＯＮ");
        OptionBox(p, f, 192, ys[row], "ＯＦＦ");
    }
    const char* const modes[3] = {"自動送り", "表示なし", "クリック"};
    for (int v = 0; v < 3; ++v) OptionBox(p, f, 112 + 80 * v, 176, modes[v]);
    p.Text(f.gothic, "新聞で取り上げるレース", 14, 208, 12, kNavy);
    const char* const coverage[4] = {"全レース", "ＧⅠのみ", "重賞のみ", "なし"};
    for (int row = 6; row < 8; ++row)
        for (int v = 0; v < 4; ++v) OptionBox(p, f, 112 + 80 * v, ys[row], coverage[v]);
}

void ImportPanel(Painter& p, Fonts& f)
{
    Panel(p, f, "馬主データ");
    // The rival owners on the left, the loaded files on the right.
    p.Text(f.gothic, "ライバル馬主", 20, 40, 13, kNavy);
    p.Text(f.gothic, "残留／引退", 180, 42, 11, kInkDark);
    p.Text(f.gothic, "読み込んだ馬主データ", 320, 40, 13, kNavy);
    p.Text(f.gothic, "削除", 470, 42, 11, kInkDark);
    p.FillRect(16, 60, 290, 1, kPaperEdge);
    p.FillRect(312, 60, 208, 1, kPaperEdge);
    for (int k = 0; k <= 8; ++k) {
        p.FillRect(16, 63 + 24 * k, 290, 1, Shade(kPaperEdge, 1.08f));
        p.FillRect(312, 63 + 24 * k, 208, 1, Shade(kPaperEdge, 1.08f));
    }
    p.FillRect(309, 40, 1, 240, kPaperEdge);
    // The counts: staying rivals at (268, 265), files at (476, 265), the total at (476, 298).
    p.Text(f.gothic, "残留する馬主", 150, 266, 12, kInkDark);
    p.Text(f.gothic, "人", 286, 266, 12, kInkDark);
    p.Text(f.gothic, "馬主データ", 396, 266, 12, kInkDark);
    p.Text(f.gothic, "人", 494, 266, 12, kInkDark);
    p.Text(f.gothic, "合計（八人まで）", 340, 299, 12, kInkDark);
    p.Text(f.gothic, "人", 494, 299, 12, kInkDark);
    p.FillRect(316, 318, 204, 1, kPaperEdge);
}

void ClashWindow(Painter& p, Fonts& f, bool farms)
{
    Panel(p, f, farms ? "同じ名前の牧場" : "同じ名前の馬主");
    if (farms) {
        p.Text(f.gothic, "牧場名", 20, 32, 12, kInkDark);
        p.Text(f.gothic, "馬主", 204, 32, 12, kInkDark);
    } else {
        p.Text(f.gothic, "馬主名", 20, 32, 12, kInkDark);
    }
    for (int k = 0; k <= 8; ++k) p.FillRect(12, 45 + 24 * k, p.W() - 24, 1, kPaperEdge);
}

// The stay box at (4, 4) and the leave box at (64, 4) of a rival row.
void StayLeave(Painter& p, Fonts& f)
{
    p.FillRect(0, 0, p.W(), p.H(), Rgb{240, 235, 218});
    OptionBox(p, f, 4, 4, "残留", 48);
    OptionBox(p, f, 64, 4, "引退", 80);
}

void EmptyFileRow(Painter& p, Fonts& f)
{
    p.FillRect(0, 0, p.W(), p.H(), Rgb{240, 235, 218});
    p.TextCentred(f.gothic, "－－－－", 0, 0, p.W(), p.H(), 12, kBoxEdge);
}

}  // namespace

bool DrawOwnerDataImage(Painter& p, Fonts& f, const std::string& style)
{
    if (style == "settingspanel") SettingsPanel(p, f);
    else if (style == "ownerimport") ImportPanel(p, f);
    else if (style == "nameclash") ClashWindow(p, f, false);
    else if (style == "farmclash") ClashWindow(p, f, true);
    else if (style == "stayleave") StayLeave(p, f);
    else if (style == "emptyfilerow") EmptyFileRow(p, f);
    else return false;
    return true;
}

}  // namespace art
