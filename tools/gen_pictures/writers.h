// The three file formats the generator writes.  Each returns false with a
// message instead of leaving a half-written file behind.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

// 24 bits per pixel, uncompressed, bottom-up: the plainest BMP there is,
// which every reader (ours included) understands.
bool WriteBmp(const QImage& img, const QString& path, QString* error);
// Baseline JPEG through libjpeg at a fixed quality, no chroma subsampling.
bool WriteJpeg(const QImage& img, const QString& path, int quality, QString* error);
// PNG with its alpha channel (cursors and icons).
bool WritePng(const QImage& img, const QString& path, QString* error);

// Writes `bytes` to `path` through a temporary file and a rename.
bool WriteWhole(const QByteArray& bytes, const QString& path, QString* error);

}  // namespace gen
