// The question panel: a grey title band with "Câu số :" over the cyan field that the game writes
// the question on.
#pragma once

#include <QImage>
#include <QString>

#include "CaptionFont.h"

namespace artwork {

// Draws the 371 x 461 panel into `out`. Fails, filling `error`, when the caption's ink leaves
// the box the game prints the question number after.
bool drawQuestionPanel(const CaptionFont& captionFont, QImage* out, QString* error);

}  // namespace artwork
