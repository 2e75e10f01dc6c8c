#pragma once

#include <QByteArray>
#include <QStringList>

// What a second start sends to the running instance: the file names in order, each in UTF-8
// and followed by one NUL.
QByteArray EncodeFileList(const QStringList &files);

// The names of a received message in order. Empty names are skipped, and a last name without
// its NUL (a sender cut off mid-way) is dropped rather than opened under a wrong name.
QStringList DecodeFileList(const QByteArray &message);
