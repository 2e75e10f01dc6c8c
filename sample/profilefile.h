#pragma once

#include <QString>

// Read-only access to Pindle's profile: an INI file looked up the way the Windows
// profile functions do it (section and key names without regard to case, the first
// match wins, surrounding blanks and one pair of quotes around a value dropped).
// The file is read afresh on every call and never written.
class TProfileFile
{
public:
    explicit TProfileFile(QString path);

    const QString &Path() const { return m_path; }

    // The value of Key in Section; empty when the file, the section or the key is missing.
    QString ReadString(const QString &section, const QString &key) const;

    // The profile that belongs to a program file: same folder, same base name
    // (the last extension dropped), extension ".ini".
    static QString PathForProgram(const QString &programFilePath);

private:
    QString m_path;
};
