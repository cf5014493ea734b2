// The betting pictures of the race days: the payout board (DAVARUV6 picture 43) with its row
// captions, its small marks (images 4838..4840), and the ticket purchase screen drawn as a
// betting slip: its backgrounds (images 417, 418 for the wheel and for the normal and box modes,
// 419 the right column, 420 the folded-out list) print the slip's captions beside the marks, and
// the marks themselves (424 filled, 425..446 empty) are 16 x 24 with the 8 x 24 mark inside.
//
// The captions stand where the purchase screen puts its marks: a mark of the button at (x, y)
// covers (x + 16, y + d) .. (x + 24, y + d + 24) with d 48 in the normal and box modes and 12
// in the wheel mode.
#include <string>

#include "painter.h"
#include "subjects.h"

namespace art {

namespace {

constexpr Rgb kSlipPaper{250, 244, 236};
constexpr Rgb kSlipInk{206, 70, 96};
constexpr Rgb kSlipInkLight{246, 210, 216};
constexpr Rgb kSlipText{90, 24, 40};
constexpr Rgb kBoardPaper{246, 240, 222};
constexpr Rgb kBoardLine{150, 130, 96};
constexpr Rgb kTag{36, 58, 110};

// A mark of the slip at (x, y): 8 x 24, its ends rounded.
void SlipMark(Painter& p, int x, int y, bool filled)
{
    p.RoundRect(x, y, 8, 24, 3, kSlipInk);
    if (!filled) p.RoundRect(x + 1, y + 1, 6, 22, 2, kSlipInkLight);
    else p.RoundRect(x + 1, y + 1, 6, 22, 2, Rgb{24, 20, 24});
}

// A caption centred over the mark of the button at (bx, by) of a mode with offset d.
void CaptionAbove(Painter& p, Fonts& f, const std::string& text, int bx, int by, int d, int size = 10)
{
    p.TextCentred(f.gothic, text, bx + 16 - 8, by + d - size - 2, 24, size + 1, size, kSlipText);
}

void SlipFrame(Painter& p, Fonts& f)
{
    p.Fill(kSlipPaper);
    p.Frame(0, 0, p.W(), p.H(), kSlipInk, 2);
    p.Frame(4, 4, p.W() - 8, p.H() - 8, kSlipInkLight, 1);
    p.Text(f.mincho, "勝馬投票券", 120, 12, 16, kSlipInk);
}

// The numbers 1..18 in their two rows from (148, 79) and (148, 114), step 15.
void NumberCaptions(Painter& p, Fonts& f, int row1, int row2, int d)
{
    for (int k = 0; k < 18; ++k) {
        const int bx = 148 + 15 * (k < 8 ? k : k - 8), by = k < 8 ? row1 : row2;
        CaptionAbove(p, f, std::to_string(k + 1), bx, by, d, 9);
    }
}

void AmountCaptions(Painter& p, Fonts& f, int d)
{
    const char* const amounts[8] = {"30", "20", "10", "5", "4", "3", "2", "1"};
    const int xs[4] = {309, 324, 339, 354};
    for (int k = 0; k < 8; ++k) CaptionAbove(p, f, amounts[k], xs[k % 4], k < 4 ? 79 : 114, d, 9);
    p.Text(f.gothic, "万円", 356, 79 + d - 26, 10, kSlipText);
    CaptionAbove(p, f, "×10", 380, 114, d, 9);
    CaptionAbove(p, f, "×1", 395, 114, d, 9);
    p.Text(f.gothic, "単位", 386, 79 + d + 8, 10, kSlipText);
}

void NormalAndBoxSlip(Painter& p, Fonts& f)
{
    SlipFrame(p, f);
    const int d = 48;
    p.Text(f.gothic, "式別", 20, 88, 11, kSlipText);
    NumberCaptions(p, f, 79, 114, d);
    CaptionAbove(p, f, "同枠", 283, 79, d, 9);
    p.Text(f.gothic, "馬番・枠番", 180, 212, 11, kSlipText);
    AmountCaptions(p, f, d);
    p.Text(f.gothic, "金額", 320, 212, 11, kSlipText);
}

void WheelSlip(Painter& p, Fonts& f)
{
    SlipFrame(p, f);
    const int d = 12;
    p.Text(f.gothic, "式別", 20, 78, 11, kSlipText);
    NumberCaptions(p, f, 79, 114, d);
    p.Text(f.gothic, "軸", 132, 100, 11, kSlipText);
    for (int k = 0; k < 18; ++k) {
        const int bx = 148 + 15 * (k < 8 ? k : k - 8), by = k < 8 ? 151 : 188;
        CaptionAbove(p, f, std::to_string(k + 1), bx, by, d, 9);
    }
    p.Text(f.gothic, "相手", 124, 176, 11, kSlipText);
    CaptionAbove(p, f, "全", 302, 188, d, 9);
    AmountCaptions(p, f, d);
}

void ListPanel(Painter& p, Fonts& f)
{
    p.Fill(kSlipPaper);
    p.Frame(0, 0, p.W(), p.H(), kSlipInk, 2);
    p.Text(f.gothic, "限度額", 200, 17, 12, kSlipText);
    p.Text(f.gothic, "万円", 306, 17, 12, kSlipText);
    p.Text(f.gothic, "購入計", 362, 17, 12, kSlipText);
    p.Text(f.gothic, "万円", 466, 17, 12, kSlipText);
    const char* const kinds[5] = {"単勝", "複勝", "枠連", "馬連", "ワイド"};
    for (int k = 0; k < 5; ++k) {
        p.Text(f.gothic, kinds[k], 24, 66 + 24 * k, 12, kSlipText);
        p.Text(f.gothic, "枚", 132, 66 + 24 * k, 12, kSlipText);
    }
    p.Frame(174, 54, 340, 132, kSlipInk, 1);
    p.FillRect(176, 56, 316, 128, Rgb{255, 252, 248});
}

void PayoutBoard(Painter& p, Fonts& f)
{
    p.Fill(kBoardPaper);
    p.Frame(0, 0, p.W(), p.H(), kGoldDark, 2);
    // The column headings stand in a strip of their own at the top, over the rows' figures (the
    // horse or brackets from x 112, the odds ending at 240, the stake at 344, the payout at
    // 504); the board's own layout starts under it.
    const int top = 18;
    const Rgb caption{90, 70, 50};
    const struct {
        const char* text;
        int right;
    } headings[4] = {{"馬番", 156}, {"オッズ", 240}, {"購入", 344}, {"払戻", 504}};
    for (const auto& h : headings) p.TextCentred(f.gothic, h.text, h.right - 48, 4, 48, 12, 12, caption);
    struct Band {
        int top, bottom;
    };
    const Band bands[5] = {{12, 32}, {35, 111}, {115, 143}, {147, 175}, {179, 255}};
    const char* const names[5] = {"単勝", "複勝", "枠連", "馬連", "ワイド"};
    for (int k = 0; k < 5; ++k) {
        const Band b{top + bands[k].top, top + bands[k].bottom};
        p.FillRect(10, b.top + 2, 72, b.bottom - b.top - 4, kTag);
        p.TextCentred(f.gothic, names[k], 10, b.top + 2, 72, b.bottom - b.top - 4, 14, kWhite);
        p.FillRect(8, b.bottom + 1, p.W() - 16, 1, kBoardLine);
        if (k % 2 == 1) p.BlendRect(86, b.top, p.W() - 94, b.bottom - b.top, kBoardLine, 0.10f);
    }
    p.Text(f.gothic, "はずれ", 200, top + 266, 14, caption);
    p.FillRect(8, top + 286, p.W() - 16, 1, kBoardLine);
    p.Text(f.gothic, "収支", 24, top + 305, 14, caption);
    p.Text(f.gothic, "購入", 356, top + 293, 10, caption);
    p.Text(f.gothic, "払戻", 506, top + 293, 10, caption);
}

}  // namespace

bool DrawBettingImage(Painter& p, Fonts& f, const std::string& style, const std::string& label)
{
    if (style == "betslip:normal") NormalAndBoxSlip(p, f);
    else if (style == "betslip:wheel") WheelSlip(p, f);
    else if (style == "betslip:list") ListPanel(p, f);
    else if (style == "betslip:column") {
        p.Fill(kSlipPaper);
        p.FillRect(0, 0, 2, p.H(), kSlipInkLight);
    } else if (style == "betslip:mark" || style == "betslip:mark:on") {
        p.Clear();
        SlipMark(p, 4, 0, style == "betslip:mark:on");
    } else if (style == "payoutmark" || style == "payoutmark:red") {
        p.Clear();
        p.TextCentred(f.gothic, label, 0, 0, p.W(), p.H(), p.H() - 2, style == "payoutmark:red" ? Rgb{200, 0, 0} : Rgb{8, 8, 8});
    } else {
        return false;
    }
    return true;
}

bool DrawBettingPicture(Painter& p, Fonts& f, const std::string& style)
{
    if (style != "payoutboard") return false;
    PayoutBoard(p, f);
    return true;
}

}  // namespace art
