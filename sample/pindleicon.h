#pragma once

class QIcon;
class QPixmap;

// Pindle's program icon, painted at start-up rather than loaded from files.

// The icon drawn for one square size in pixels.
QPixmap PaintPindleIcon(int size);

// The program icon with its three drawn sizes: 48, 32 and 16 pixels.
QIcon PindleIcon();
