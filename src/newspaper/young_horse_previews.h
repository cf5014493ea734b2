// The young-horse previews of the feature page: on 28 weeks of the year a section below the
// weekly feature about the newcomers of a coming meeting, the best of the youngest crop, a
// leading owner's or a sire's young horses. The builders run when the front page is built and
// fill the preview block of the work block, headline slot 7 and the preview height; the drawer
// shows the section on the feature page.
#pragma once

#include <cstdint>

class NewspaperViewer;

inline constexpr uint16_t kPreviewNoHorse = 10000;

// The ranking key of a young horse: its mental and physical make-up, speed and the sire's fee;
// a horse of the detailed table adds its reputation and its dam's price.
uint32_t GetProspectScore(uint32_t horse);

// Each returns 1 when it stored a preview, 0 otherwise (nothing stored, no headline).
// Newcomers of age class 3 or 4 whose next race lies in meeting a of track A or, with b at
// most 4, in meeting b of track B.
int BuildNewcomerPreview(NewspaperViewer& v, uint32_t trackA, uint32_t meetingA, uint32_t trackB, uint32_t meetingB,
                         uint32_t ageClass, int32_t m1, int32_t m2, int32_t m3, uint32_t layout);
// The age-3 horses at places {1,4,7}, {2,5,8} or {3,6,9} of the prospect order.
int BuildProspectPreview(NewspaperViewer& v, uint32_t rotation, int32_t m1, int32_t m2, int32_t m3, uint32_t layout);
// The owner at the row of the owners with three or more age-3 horses, last year's best first.
int BuildOwnerProspectPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout);
// A proven sire's age-3 runners: the player's sires in turn by the date, else by last year's rank.
int BuildSireCropPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout);
// A young sire's first crop, by stud fee, the player's sires first.
int BuildFirstCropPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout);

// The week's builder with its arguments by n = week index + 1; nothing for a week without one.
void BuildWeekPreview(NewspaperViewer& v, uint32_t n);

// The section at top on the feature page; its height, 0 when the week has no preview.
int32_t DrawPreviewSection(NewspaperViewer& v, int32_t top);
