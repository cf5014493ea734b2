// What is drawn over the race views: the bottom panel with the commentary and the course map,
// refreshed on every pass of a race loop; the label naming the runner under the mouse; and the
// photo finish after a close race. Standing in until they are built: the panel is darkened on
// full frames and names the race; there is no label; the photo finish is recorded only.
#pragma once

class Surface;

// On full frames the panel darkened and the commentary's background saved; on the others put
// back; then the commentary types and is shown.
void ComposeBottomPanel(Surface& surface, int full);
void UpdateHoverLabel(Surface& surface);
void ShowPhotoFinish(Surface& surface);
