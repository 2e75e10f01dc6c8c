#pragma once

#include <optional>
#include <string>

// The shared-MIME-info package file that defines one type: its description (the comment
// without a language) and the file name pattern.
std::string MimePackageText(const std::string &mimeType, const std::string &comment, const std::string &globPattern);

// The description of mimeType in a package file's text; nothing when the type or its
// comment is absent or the text is not well-formed.
std::optional<std::string> ReadMimeComment(const std::string &packageText, const std::string &mimeType);
