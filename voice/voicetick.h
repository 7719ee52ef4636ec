#pragma once

class QLabel;
class QMovie;
class QWidget;

// The tick animation a voice card shows while its voice plays: a transparent
// 15x16 label at (x, y) on the card running the movie.
namespace VoiceTick {

QLabel *create(QWidget *card, int x, int y, QMovie **movie);
// Starts and stops at once, so that the still frame shows.
void showStill(QMovie *movie);

} // namespace VoiceTick
