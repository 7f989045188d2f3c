/*
 * Checks the path helpers against std::filesystem on text alone, then against real entries made in
 * a temporary folder: a file, a folder, a pipe and two links. The entries stay in place until the
 * last checks, which delete the file and then the whole folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/Files.h"

using namespace pz;
namespace fs = std::filesystem;

// The data-folder code reads paths through POSIX calls (the web build has no
// std::filesystem); they must say what std::filesystem said before.
TEST(PathTest, FolderPartAndJoinSayWhatAPathSays) {
    for (std::string path : {"a/b/c", "a/b/", "a", "/a", "/", "//a", "a//b", "./x", "../x/y", "", "/tmp/pz/SavedGame.json"})
        EXPECT_EQ(Files::ParentFolder(path), fs::path(path).parent_path().string()) << "'" << path << "'";
    for (auto [folder, name] : std::vector<std::pair<std::string, std::string>>{
             {"a", "b"}, {"a/", "b"}, {"", "b"}, {"/", "b"}, {"a", "/b"}, {"/tmp/pz", "settings.json"}, {"a", ""}})
        EXPECT_EQ(Files::Join(folder, name), (fs::path(folder) / name).string()) << folder << " + " << name;
}

TEST(PathTest, KindsOfWhatIsAtAPath) {
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // below clears anything left by an earlier run with the same id.
    std::string dir = ::testing::TempDir() + "pz_path_kinds_" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir + "/folder");
    // The unnamed stream closes at the end of this statement, so the content is written before
    // anything looks at the file.
    std::ofstream(dir + "/file") << "x";
    ::mkfifo((dir + "/fifo").c_str(), 0600);
    fs::create_symlink(dir + "/file", dir + "/link");
    fs::create_symlink(dir + "/nowhere", dir + "/dangling");

    struct Case {
        const char* name;
        Files::PathKind kind;
        bool present;
    };
    // KindOf follows links and IsPresent does not, so the dangling link is Missing and yet
    // present. A path that goes on below a regular file is simply Missing.
    for (const Case& c : std::vector<Case>{{"file", Files::PathKind::Regular, true},
                                           {"folder", Files::PathKind::Folder, true},
                                           {"fifo", Files::PathKind::Other, true},
                                           {"link", Files::PathKind::Regular, true},
                                           {"dangling", Files::PathKind::Missing, true},
                                           {"missing", Files::PathKind::Missing, false},
                                           {"file/below", Files::PathKind::Missing, false}}) {
        std::string path = dir + "/" + c.name;
        EXPECT_EQ(Files::KindOf(path), c.kind) << c.name;
        EXPECT_EQ(Files::IsPresent(path), c.present) << c.name;
        EXPECT_EQ(Files::Exists(path), c.kind == Files::PathKind::Regular) << c.name;
        EXPECT_EQ(Files::IsFolder(path), c.kind == Files::PathKind::Folder) << c.name;
    }
    EXPECT_TRUE(Files::SameFile(dir + "/file", dir + "/link"));
    EXPECT_TRUE(Files::SameFile(dir + "/file", dir + "/folder/../file"));
    EXPECT_FALSE(Files::SameFile(dir + "/file", dir + "/folder"));
    // Equal text is not enough: with nothing at the path there is no file to be the same.
    EXPECT_FALSE(Files::SameFile(dir + "/missing", dir + "/missing"));
    EXPECT_TRUE(Files::Delete(dir + "/file"));
    // The file is already gone, so a second delete reports false.
    EXPECT_FALSE(Files::Delete(dir + "/file"));
    fs::remove_all(dir);
}
