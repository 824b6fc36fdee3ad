/*
 * Translates the structures' error codes and the clip reader's reasons into catalogue texts.
 * ErrorTextOf maps a code to its text and both forms of ErrorText build on it; ClipErrorText words
 * a reason, DescribeClipFailure wraps it with the file's name and folder, and ClipOpenFailure puts
 * the general message on a line above that.
 */
#include "form/ErrorTexts.h"

#include <filesystem>
#include <system_error>

#include "dstruct/DataCom.h"

namespace FORM {

using I18N::TText;

std::optional<TText> ErrorTextOf(int Code)
{
    switch (Code) {
    case DSTRUCT::DS_ERR_EMPTY: return TText::ErrorEmpty;
    case DSTRUCT::DS_ERR_FULL: return TText::ErrorFull;
    case DSTRUCT::DS_ERR_NOMEM: return TText::ErrorNoMemory;
    default: return std::nullopt;
    }
}

const char* ErrorText(int Code, TLanguage Language)
{
    const std::optional<TText> text = ErrorTextOf(Code);
    // A code without a text gives an empty string, not a null pointer, so a caller can use the
    // result as it is.
    return text ? I18N::Text(*text, Language) : "";
}

const char* ErrorText(int Code) { return ErrorText(Code, I18N::Language()); }

std::string ClipErrorText(AVI::TClipError Error)
{
    using AVI::TClipError;
    switch (Error) {
    case TClipError::None: return I18N::Text(TText::ClipNoError);
    case TClipError::Missing: return I18N::Text(TText::ClipMissing);
    case TClipError::NotAFile: return I18N::Text(TText::ClipNotAFile);
    case TClipError::Unreadable: return I18N::Text(TText::ClipUnreadable);
    case TClipError::FileTooLarge:
        // The shift by 20 turns bytes into whole mebibytes, rounding down: 1048576 bytes give 1.
        return I18N::Text(TText::ClipFileTooLarge, {{"mebibytes", std::to_string(AVI::MaxFileBytes >> 20)}});
    case TClipError::NotAvi: return I18N::Text(TText::ClipNotAvi);
    case TClipError::Damaged: return I18N::Text(TText::ClipDamaged);
    case TClipError::Unsupported: return I18N::Text(TText::ClipUnsupported);
    case TClipError::ClipTooLarge:
        return I18N::Text(TText::ClipTooLarge, {{"width", std::to_string(AVI::MaxDimension)},
                                                {"height", std::to_string(AVI::MaxDimension)}});
    }
    // Reached for a value that is none of the enumerators above.
    return I18N::Text(TText::ClipUnknownError);
}

std::string DescribeClipFailure(const std::string& Path, AVI::TClipError Error)
{
    std::error_code ignored;
    // This overload reports a failure through the error code instead of throwing and then returns
    // an empty path; the path as given takes its place, so the message still names the file.
    std::filesystem::path full = std::filesystem::absolute(Path, ignored);
    if (full.empty())
        full = Path;
    return I18N::Text(TText::ClipFileInFolder, {{"file", full.filename().string()},
                                                {"folder", full.parent_path().string()},
                                                {"reason", ClipErrorText(Error)}});
}

std::string ClipOpenFailure(const std::string& Path, AVI::TClipError Error)
{
    return std::string(I18N::Text(TText::ClipCannotOpen)) + '\n' + DescribeClipFailure(Path, Error);
}

} // namespace FORM
