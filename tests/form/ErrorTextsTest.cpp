/*
 * Checks that the reasons a clip cannot be opened have distinct texts, and that a failure message
 * splits the path into file name and folder and ends with the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "form/ErrorTexts.h"

namespace FORM {
namespace {

using AVI::TClipError;

TEST(ClipFailure, EveryReasonHasItsOwnText)
{
    // A set drops duplicates, so its size equals the number of reasons only when no two share a
    // text.
    std::set<std::string> texts;
    const TClipError reasons[] = {TClipError::Missing,      TClipError::NotAFile,    TClipError::Unreadable,
                                  TClipError::FileTooLarge, TClipError::NotAvi,      TClipError::Damaged,
                                  TClipError::Unsupported,  TClipError::ClipTooLarge};
    for (const TClipError reason : reasons)
        texts.insert(ClipErrorText(reason));
    EXPECT_EQ(texts.size(), std::size(reasons));
    EXPECT_EQ(ClipErrorText(TClipError::Missing), "there is no such file");
}

TEST(ClipFailure, NamesTheFileAndItsAbsoluteFolder)
{
    // A bare file name has no folder of its own, so the message is expected to give the current
    // directory.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(DescribeClipFailure("##_Resource_Tarsellogo-vl.avi", TClipError::Missing),
              "File \"##_Resource_Tarsellogo-vl.avi\" in folder \"" + here + "\": there is no such file");
    EXPECT_EQ(DescribeClipFailure("/opt/a b/logo.avi", TClipError::NotAvi),
              "File \"logo.avi\" in folder \"/opt/a b\": the file is not an AVI clip");
    EXPECT_EQ(ClipOpenFailure("/opt/logo.avi", TClipError::Damaged),
              "Cannot open AVI\nFile \"logo.avi\" in folder \"/opt\": " + ClipErrorText(TClipError::Damaged));
}

} // namespace
} // namespace FORM
