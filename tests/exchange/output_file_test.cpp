#include "exchange/datei.h"
#include "exchange/output_file.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace veltrona {
namespace {

namespace fs = std::filesystem;

std::size_t EntryCount(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Every way a write can go wrong after the output was opened: the old file stays whole and
// no temporary file is left beside it.
TEST(OutputFileTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const struct {
        const char* name;
        std::function<bool(std::ostream&)> write;
    } cases[] = {
        {"refused before writing", [](std::ostream&) { return false; }},
        {"refused after writing",
         [](std::ostream& out) {
             out << "halb";
             return false;
         }},
        {"stream failed",
         [](std::ostream& out) {
             out.setstate(std::ios::badbit);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::CTempFolder folder;
        const std::string target = folder.File("keep.json");
        test::WriteTextFile(target, "important\n");
        EXPECT_FALSE(WriteOutput(target, c.write));
        EXPECT_EQ(test::ReadTextFile(target), "important\n");
        EXPECT_EQ(EntryCount(folder.Path()), 1u);
    }
}

TEST(OutputFileTest, ReplacesAFileWholeAndKeepsItsPermissions) {
    test::CTempFolder folder;
    const std::string target = folder.File("shared.csv");
    test::WriteTextFile(target, "alt");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_TRUE(WriteOutput(target, [](std::ostream& out) { return static_cast<bool>(out << "neu"); }));
    EXPECT_EQ(test::ReadTextFile(target), "neu");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file gets what the umask gives, not the private mode of a temporary file.
    const mode_t mask = ::umask(022);
    const std::string fresh = folder.File("neu.csv");
    EXPECT_TRUE(WriteOutput(fresh, [](std::ostream& out) { return static_cast<bool>(out << "x"); }));
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(EntryCount(folder.Path()), 2u);
}

TEST(OutputFileTest, ALinkStaysALinkAndItsFileGetsTheContent) {
    test::CTempFolder folder;
    const std::string file = folder.File("real.edx");
    const std::string link = folder.File("link.edx");
    test::WriteTextFile(file, "alt");
    fs::create_symlink(file, link);
    EXPECT_TRUE(WriteOutput(link, [](std::ostream& out) { return static_cast<bool>(out << "neu"); }));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadTextFile(file), "neu");
}

// Devices are written in place and never removed, whatever happens: the refused input of a
// command run as root once deleted /dev/null.
TEST(OutputFileTest, DevicesSurviveAndAFullDeviceIsAFailure) {
    EXPECT_FALSE(WriteOutput("/dev/null", [](std::ostream&) { return false; }));
    EXPECT_TRUE(WriteOutput("/dev/null", [](std::ostream& out) { return static_cast<bool>(out << "x"); }));
    EXPECT_TRUE(COutputFile::IsWrittenInPlace("/dev/null"));
    EXPECT_FALSE(COutputFile::WouldReplaceFile("/dev/null"));
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    if (::access("/dev/full", W_OK) == 0) {
        // Small enough to fail only when flushed, and so large that it fails while written:
        // the reason is named either way.
        for (const std::size_t size : {std::size_t{100}, std::size_t{1} << 20}) {
            SCOPED_TRACE(size);
            std::string error;
            EXPECT_FALSE(WriteOutput(
                "/dev/full",
                [size](std::ostream& out) { return static_cast<bool>(out << std::string(size, 'x')); },
                &error));
            EXPECT_EQ(error,
                      "Die Datei /dev/full kann nicht geschrieben werden: kein Speicherplatz mehr frei.");
        }
        ASSERT_EQ(::stat("/dev/full", &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

// A run killed while writing leaves "TARGET.neu.XXXXXX"; the next write of the same target
// removes such files, but neither one that a running process holds nor anything else.
TEST(OutputFileTest, TheNextWriteRemovesLeftoversOfKilledRunsOfTheSameTarget) {
    test::CTempFolder folder;
    const std::string target = folder.File("bericht.pdf");
    const std::vector<std::string> leftovers = {target + ".neu.a1B2c3", target + ".neu.ZZZZZZ"};
    const std::vector<std::string> others = {
        target + ".neu.kurz",                  // not six characters
        target + ".neu.ab-cd!",                // not what a temporary name is made of
        folder.File("anderes.pdf.neu.abcdef"), // another target's
        folder.File("bericht.pdf.alt"),
    };
    for (const std::string& path : leftovers)
        test::WriteTextFile(path, "halb");
    for (const std::string& path : others)
        test::WriteTextFile(path, "fremd");
    // One still being written by another run: it holds the lock.
    const std::string held = target + ".neu.Xy9Xy9";
    test::WriteTextFile(held, "läuft");
    const int holder = ::open(held.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EXPECT_TRUE(WriteOutput(target, [](std::ostream& out) { return static_cast<bool>(out << "neu"); }));
    EXPECT_EQ(test::ReadTextFile(target), "neu");
    for (const std::string& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : others)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(held)) << "held by a running process";
    ::close(holder);

    // A failed write leaves its own temporary file no more than a finished one.
    EXPECT_FALSE(WriteOutput(target, [](std::ostream& out) { return !(out << "halb"); }));
    EXPECT_FALSE(fs::exists(held)) << "no longer held: the failed write took it away as well";
    EXPECT_EQ(EntryCount(folder.Path()), 1 + others.size());
}

TEST(OutputFileTest, TargetsThatCannotBeWrittenAreNamedWithTheReason) {
    test::CTempFolder folder;
    fs::create_directory(folder.File("ordner"));
    const struct {
        std::string target;
        std::string reason;
    } cases[] = {
        {folder.File("ordner"), "ist ein Verzeichnis"},
        {folder.File("fehlt/x.edx"), "der Ordner " + folder.File("fehlt") + " ist nicht vorhanden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        EXPECT_FALSE(WriteOutput(
            c.target, [](std::ostream&) { return true; }, &error));
        EXPECT_NE(error.find("Die Datei " + c.target + " kann nicht geschrieben werden"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(folder.File("ordner")));

    // A file its owner made read-only is not replaced behind its back (root may write anyway).
    if (::geteuid() != 0) {
        const std::string locked = folder.File("locked.csv");
        test::WriteTextFile(locked, "alt");
        ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
        std::string error;
        EXPECT_FALSE(WriteOutput(
            locked, [](std::ostream& out) { return static_cast<bool>(out << "neu"); }, &error));
        EXPECT_NE(error.find("keine Berechtigung"), std::string::npos) << error;
        EXPECT_EQ(test::ReadTextFile(locked), "alt");
    }
}

// Inputs the readers must refuse with a message instead of throwing or reading forever.
TEST(InputFileTest, PathsThatAreNoFileToReadAreRefusedWithAMessage) {
    test::CTempFolder folder;
    const std::string huge = folder.File("huge.edx");
    test::WriteTextFile(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxInputFileSize + 1)), 0); // sparse
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder.Path(), " ist ein Verzeichnis, keine Datei."},
        {"/dev/zero", " ist keine gewöhnliche Datei."},
        {folder.File("fehlt.edx"), " ist nicht vorhanden."},
        {huge, " ist zu groß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CDatei file(c.path);
        EXPECT_FALSE(file.Read());
        EXPECT_NE(file.ReadError().find(c.path), std::string::npos) << file.ReadError();
        EXPECT_NE(file.ReadError().find(c.message), std::string::npos) << file.ReadError();
        EXPECT_EQ(InputFileProblem(c.path), file.ReadError());
        EXPECT_TRUE(file.Lines().empty());
    }
    if (::geteuid() != 0) {
        const std::string locked = folder.File("locked.edx");
        test::WriteTextFile(locked, "x");
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        CDatei file(locked);
        EXPECT_FALSE(file.Read());
        EXPECT_NE(file.ReadError().find("keine Leseberechtigung"), std::string::npos) << file.ReadError();
    }
}

} // namespace
} // namespace veltrona
