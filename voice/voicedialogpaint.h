#pragma once

class QPainter;
class QRect;

// The two faint rings the voice dialogs draw around their panel while they
// are the active window.
namespace VoiceDialogPaint {

void activeRings(QPainter &painter, const QRect &rect);

} // namespace VoiceDialogPaint
