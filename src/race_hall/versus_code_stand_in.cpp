// Standing in for the versus-code decoder until the race hall is built: it answers whether
// the text has the shape of a code (40 characters of what a code is written in: full-width
// katakana, ー and full-width digits) and fills nothing.
#include "race_hall/versus_code.h"

#include "framework/utility.h"
#include "ui/field_text.h"

int SetRunnerCardFromVersusCode(RunnerCard*, const char* code)
{
    if (!code) return 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(code);
    for (uint32_t k = 0; k < kVersusCodeCharacters; ++k, p += 2) {
        if (!IsSjisLeadByte(p[0]) || p[1] == 0) return 0;
        const uint16_t c = uint16_t(p[0] << 8 | p[1]);
        if (!IsFullWidthKatakana(c) && !IsFullWidthDigit(c)) return 0;
    }
    return *p == 0;
}
