#include "zippack.h"

#include <zip.h>

#include "linelist.h"
#include "ziplayout.h"

namespace {

void Log(const TZipPackProgress &progress, const std::string &line)
{
    if (progress.Log)
        progress.Log(line);
}

std::string WriteFailure(const std::string &zip, const std::string &reason)
{
    return "ZIP出力に失敗しました: " + zip + "（" + reason + "）";
}

void OnWriting(zip_t *, double fraction, void *state)
{
    const auto *progress = static_cast<const TZipPackProgress *>(state);
    if (progress->Writing)
        progress->Writing(fraction);
}

// Adds every member; false (with reason) at the first one libzip refuses.
bool AddMembers(zip_t *archive, const TZipLayout &layout, std::string &reason)
{
    for (const TZipMember &member : layout.Members) {
        // Names are UTF-8: said so, libzip marks non-ASCII names with the language-encoding
        // flag instead of leaving readers to take them as CP437.
        if (member.IsFolder()) {
            if (zip_dir_add(archive, member.Name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                reason = zip_strerror(archive);
                return false;
            }
            continue;
        }
        zip_source_t *source = zip_source_file(archive, member.Source.c_str(), 0, 0);
        if (!source) {
            reason = member.Source + ": " + zip_strerror(archive);
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, member.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            reason = zip_strerror(archive);
            return false;
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0) {
            reason = zip_strerror(archive);
            return false;
        }
    }
    return true;
}

} // namespace

TZipPackage TZipPackage::FromText(const TLineList &text, std::string scriptPath)
{
    TZipPackage package;
    package.Entries = ReadZipEntries(text);
    package.ScriptPath = std::move(scriptPath);
    return package;
}

bool TZipPackage::Pack(const std::string &zip, const TZipPackProgress &progress) const
{
    const size_t count = Entries.Items.size();
    const TZipLayout layout = MakeZipLayout(Entries, ScriptPath, [&](size_t done) {
        if (progress.EntryDone)
            progress.EntryDone(done, count);
    });
    for (const std::string &line : layout.Log)
        Log(progress, line);

    int error = 0;
    // Truncated, never added to: an earlier archive there is replaced whole, and only when
    // zip_close has written the new one (to a temporary file beside it, then renamed).
    zip_t *archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        Log(progress, WriteFailure(zip, zip_error_strerror(&zipError)));
        zip_error_fini(&zipError);
        return false;
    }
    std::string reason;
    if (!AddMembers(archive, layout, reason)) {
        zip_discard(archive);
        Log(progress, WriteFailure(zip, reason));
        return false;
    }
    zip_register_progress_callback_with_state(archive, 0.01, OnWriting, nullptr,
                                              const_cast<TZipPackProgress *>(&progress));
    if (zip_close(archive) != 0) {
        reason = zip_strerror(archive);
        zip_discard(archive);
        Log(progress, WriteFailure(zip, reason));
        return false;
    }
    return true;
}
