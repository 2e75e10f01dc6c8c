#include "iconpixmaps.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>
#include <vector>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "winicons.h"

namespace {

// Icons are at most 256 pixels wide; an image that claims more is not decoded, so that a
// crafted file cannot make the viewer allocate for a picture nobody would look at.
constexpr int kLargestImage = 1024;

} // namespace

QImage DecodeIconImage(const TIconFile &file, const TIconImage &image)
{
    const std::string_view data = file.Data(image);
    const bool png = IsPngImage(data);
    QByteArray bytes = png ? QByteArray(data.data(), qsizetype(data.size()))
                           : QByteArray::fromStdString(SingleImageIco(image, data));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, png ? "png" : "ico");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kLargestImage || size.height() > kLargestImage))
        return {};
    QImage decoded;
    if (!reader.read(&decoded))
        return {};
    if (decoded.width() > kLargestImage || decoded.height() > kLargestImage)
        return {};
    return decoded;
}

QPixmap IconPixmap(const TIconFile &file, const TIconGroup &icon, int size)
{
    std::vector<std::size_t> order(icon.Images.size());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](std::size_t i) {
        const TIconImage &image = icon.Images[i];
        // Nearest first; of two as near, the larger (scaling down looks better), then the deeper.
        return std::make_tuple(std::abs(image.Width - size) + std::abs(image.Height - size),
                               image.Width < size, -image.BitCount, i);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    for (const std::size_t i : order) {
        const QImage decoded = DecodeIconImage(file, icon.Images[i]);
        if (decoded.isNull())
            continue;
        const QImage scaled = decoded.size() == QSize(size, size)
                                  ? decoded
                                  : decoded.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&pixmap);
        painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
        break;
    }
    return pixmap;
}
