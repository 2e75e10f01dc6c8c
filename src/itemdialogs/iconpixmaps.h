#pragma once

#include <QImage>
#include <QPixmap>

struct TIconFile;
struct TIconGroup;
struct TIconImage;

// One image of an icon decoded: a PNG image through Qt's PNG reader, a bitmap image wrapped as
// a one-image .ico through Qt's ico reader. A null image when its bytes do not decode.
QImage DecodeIconImage(const TIconFile &file, const TIconImage &image);

// The picture of an icon at size by size pixels: the image nearest that size (then the one
// with most colours), scaled when its size differs. Transparent when no image decodes.
QPixmap IconPixmap(const TIconFile &file, const TIconGroup &icon, int size);
