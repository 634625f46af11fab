// SPDX-License-Identifier: GPL-3.0-or-later
// A tape's line signal saved as a WAV file (PCM, 16 bit, mono, 8000 Hz).
#pragma once

#include "engine/tape_sound.h"

#include <QString>
#include <cstddef>

namespace telquinta {

// Writes the signal of the columns 0 to count - 1 to the file, which it replaces only once the
// new one is whole: on any error an existing file of that name stays as it was. Returns an empty
// text when the file is written, else the text for the caller's "Achtung" box.
QString SaveWave(const QString& fileName, std::size_t count, TTapeSound::ColumnReader column);

} // namespace telquinta
