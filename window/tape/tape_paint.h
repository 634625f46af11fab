// SPDX-License-Identifier: GPL-3.0-or-later
// How a stretch of tape is drawn, in one place for the view, the saved picture and the
// printout: the geometry of a column and its tracks, the colours, and the painting itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

class QPainter;
class QPalette;

namespace telquinta {

class TTapeModel;

// Lengths in pixels at 96 dpi, from the top left corner of the strip.
namespace TapeGeometry {
inline constexpr qreal ColumnWidth = 22;
inline constexpr qreal NumberHeight = 16; // the column numbers above the tape
inline constexpr qreal BandTop = 18;
inline constexpr qreal Edge = 6;   // paper above the first and below the last track
inline constexpr qreal Pitch = 18; // from track to track; the feed hole takes a place of its own
inline constexpr qreal BandHeight = 2 * Edge + 6 * Pitch;
inline constexpr qreal CharacterTop = BandTop + BandHeight + 2;
inline constexpr qreal CharacterHeight = 20;
inline constexpr qreal Height = CharacterTop + CharacterHeight + 4;
inline constexpr qreal HoleDiameter = 12;
inline constexpr qreal FeedDiameter = 6;

// The centre of the track's hole; the feed hole sits between tracks 2 and 3 (track -1).
qreal TrackCenter(int track);
// The track at y, or -1 outside the tracks.
int TrackAt(qreal y);
} // namespace TapeGeometry

struct TTapeColors {
    QColor Paper;
    QColor Edge;
    QColor Hole;  // a punched hole
    QColor Blank; // the ring where no hole is punched
    QColor Feed;
    QColor Text;
    QColor Highlight;
    QColor HighlightText;

    // Paper and ink from the palette, so that the tape reads on a dark desktop as on a light one.
    static TTapeColors FromPalette(const QPalette& palette);
    // Black on white, for files and paper.
    static TTapeColors ForPaper();
};

struct TTapeStrip {
    int First = 0; // the first column drawn
    int Count = 0;
    QPointF Origin;          // the top left corner of the first column
    int SelectionFirst = -1; // the selected columns, drawn highlighted
    int SelectionLast = -1;
    int FocusColumn = -1; // the track with the keyboard focus, framed
    int FocusTrack = -1;
};

// Draws the columns with their numbers (every fifth) and characters.
void PaintTape(QPainter& painter, TTapeModel& model, const TTapeStrip& strip,
               const TTapeColors& colors, const QFont& font);

// A column's holes at a smaller size, centred on center, with the holes side by side, element 1
// on the left: as the code table shows them.
void PaintGroupHoles(QPainter& painter, unsigned value, QPointF center, qreal pitch,
                     const TTapeColors& colors);

// Makes the font larger or smaller by the factor, whether it is sized in points or pixels.
void ScaleFont(QFont& font, qreal factor);

// How a character is written under its column: the space as "Zwr", and with the shift read the
// groups that print nothing short ("Ziffern" as "Zi", "Wer da?" as "WD").
QString ShownCharacter(const QString& character);
// How a screen reader says it for a column and a row of the code table: the space as
// "Zwischenraum", nothing (a single trailing bit) as "nicht gelesen".
QString SpokenCharacter(const QString& character);

// What the tape window says where the output view holds no bits.
QString NoBitsText();

} // namespace telquinta
