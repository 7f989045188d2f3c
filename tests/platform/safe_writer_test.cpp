/*
 * Runs the file functions against real files in temporary folders and checks what is left on disk
 * afterwards. The write tests plant something at or beside the target, call WriteAllTextAtomic,
 * then compare contents, file types and the full set of names, so a forgotten temporary file shows
 * up. Where links are involved, a second folder holds the file that following one would touch. The
 * remaining tests cover clearing stale temporary files, capped reads, the folder lock and private
 * folders. Some change settings of the whole process; the signal handler and the file size limit
 * are put back before their results are checked.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/Files.h"
#include "support/HeadlessWorld.h"

using namespace pz;
namespace fs = std::filesystem;

namespace {

// A set, because folder iteration has no fixed order. Links are listed under their own names and
// not followed.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A path that cannot be opened gives an empty string, which still fails the comparisons here, as
// they all expect some text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each planted target is refused, stays what it was, and no temporary file is left.
TEST(SafeWriterTest, ATargetThatIsNotARegularFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        // Makes the special file at target and returns false if it could not. Only the link cases
        // use outside, the path a followed link would lead to.
        std::function<bool(const std::string& target, const std::string& outside)> plant;
        fs::file_type type;
    };
    const std::vector<Case> cases = {
        {"symlink to another file",
         [](auto& t, auto& o) { std::ofstream(o) << "precious"; return ::symlink(o.c_str(), t.c_str()) == 0; },
         fs::file_type::symlink},
        {"dangling symlink", [](auto& t, auto& o) { return ::symlink(o.c_str(), t.c_str()) == 0; },
         fs::file_type::symlink},
        {"FIFO", [](auto& t, auto&) { return ::mkfifo(t.c_str(), 0600) == 0; }, fs::file_type::fifo},
        {"folder", [](auto& t, auto&) { return ::mkdir(t.c_str(), 0700) == 0; }, fs::file_type::directory},
        {"socket",
         [](auto& t, auto&) {
             int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             if (t.size() >= sizeof addr.sun_path) return false;
             // addr starts zeroed, so a path shorter than sun_path keeps its ending zero. Binding
             // is what creates the socket file, and the file stays after the descriptor is closed.
             std::copy(t.begin(), t.end(), addr.sun_path);
             bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
             ::close(s);
             return ok;
         },
         fs::file_type::socket},
        // Like /dev/full or /dev/null; only root may make one.
        {"character device", [](auto& t, auto&) { return ::mknod(t.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pz::test::TempDir dir, elsewhere;
        std::string target = Files::Join(dir.path, "shot.png");
        std::string outside = Files::Join(elsewhere.path, "victim");
        if (!c.plant(target, outside)) {
            // Without root the device node cannot be made, so that case alone is passed over. Any
            // other failure to plant ends the test, since the refusal below would otherwise be
            // checked against an ordinary missing file.
            if (c.type == fs::file_type::character && ::geteuid() != 0) continue;
            FAIL() << "could not plant the target";
        }
        // Read after planting: the first case has written the outside file, the dangling link has
        // not. A write that followed the link would change the text in the one and create the file
        // in the other, and the checks below catch both.
        bool outsideExisted = fs::exists(outside);
        std::string error;
        EXPECT_FALSE(Files::WriteAllTextAtomic(target, "new bytes", error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        // symlink_status looks at the link itself, where status would follow it and report the
        // type of what lies behind.
        EXPECT_EQ(fs::symlink_status(target).type(), c.type);
        EXPECT_EQ(Names(dir.path), std::set<std::string>{"shot.png"});
        EXPECT_EQ(fs::exists(outside), outsideExisted);
        if (outsideExisted) {
            EXPECT_EQ(Slurp(outside), "precious");
        }
    }
}

// The temporary name cannot be guessed and taken over: the fixed name an older
// version used, planted as a link, is neither followed nor removed.
TEST(SafeWriterTest, APlantedLinkAtATemporaryNameIsNotFollowed) {
    pz::test::TempDir dir, elsewhere;
    std::string target = Files::Join(dir.path, "SavedGame.json");
    std::string outside = Files::Join(elsewhere.path, "victim");
    // The link dangles, so a write that opened this name through it would create the outside file.
    ASSERT_EQ(::symlink(outside.c_str(), (target + ".tmp").c_str()), 0);
    std::string error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(target, "{}", error)) << error;
    EXPECT_EQ(Slurp(target), "{}");
    EXPECT_FALSE(fs::exists(outside));
    // Both names have to be there: the planted link is left in place, and the temporary file the
    // write really used is gone.
    EXPECT_EQ(Names(dir.path), (std::set<std::string>{"SavedGame.json", "SavedGame.json.tmp"}));
    EXPECT_TRUE(fs::is_symlink(target + ".tmp"));
}

TEST(SafeWriterTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    pz::test::TempDir dir;
    std::string target = Files::Join(dir.path, "settings.json");
    std::string error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(target, "old", error));
    // A file size limit makes the write itself fail after the temporary file exists.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    // Sixteen bytes are far fewer than the 1000 written below.
    small.rlim_cur = 16;
    // SIGXFSZ has to be ignored before this point, as its default action ends the process when a
    // write passes the limit. Ignored, the write returns an error instead.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here and checked once the limit and the handler are back, so a
    // failing check can print its message without running into the limit itself.
    bool ok = Files::WriteAllTextAtomic(target, std::string(1000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(Names(dir.path), std::set<std::string>{"settings.json"});
}

TEST(SafeWriterTest, TheNewFileIsOwnerOnlyAndReplacesTheOldOneWhole) {
    pz::test::TempDir dir;
    std::string target = Files::Join(dir.path, "f.txt"), error;
    std::ofstream(target) << "a much longer old text";
    // The old file is both longer than the new text and readable by others, so leftover bytes or a
    // mode carried over from it would show below.
    fs::permissions(target, fs::perms(0644));
    // The last two bytes are one accented letter in UTF-8; they and the line break must come back
    // byte for byte.
    ASSERT_TRUE(Files::WriteAllTextAtomic(target, "two\n\xc3\xa9", error)) << error;
    EXPECT_EQ(Slurp(target), "two\n\xc3\xa9");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(Names(dir.path), std::set<std::string>{"f.txt"});
}

// A run killed mid-write leaves its temporary file; the next run, holding the
// lock, clears exactly those and nothing else, following no link.
TEST(SafeWriterTest, StaleTemporaryFilesAreClearedAndNothingElse) {
    test::TempDir dir, elsewhere;
    auto in = [&](const std::string& name) { return Files::Join(dir.path, name); };
    const std::string target = Files::Join(elsewhere.path, "precious");
    std::ofstream(target) << "keep";
    // The names that get cleared are a listed file name, then .tmp-, then exactly eight lower-case
    // letters or digits.
    for (const char* name : {"SavedGame.json.tmp-ab12cd34", "settings.json.tmp-00000000"}) std::ofstream(in(name)) << "{";
    // The third stale name is a link. It counts as one of the three removed, and the file it
    // points to must survive.
    ASSERT_EQ(::symlink(target.c_str(), in("SavedGame.json.tmp-zzzzzzzz").c_str()), 0);
    // The player's own files of the same shape are not the game's to remove.
    const std::set<std::string> kept = {"SavedGame.json", "SavedGame.json.tmp", "SavedGame.json.tmp-ABCDEFGH",
                                        "SavedGame.json.tmp-abc", "SavedGame.json.tmp-abcdefghi", ".tmp-abcdefgh",
                                        "notes.txt.tmp-abcdefgh", "xSavedGame.json.tmp-abcdefgh",
                                        "settings.json.bak.tmp-abcdefgh"};
    // Each of these misses the cleared shape somewhere: no .tmp- part, upper case, three or nine
    // characters instead of eight, nothing in front, a file that is not in the list, or a listed
    // name with something added before or after it.
    for (const auto& name : kept) std::ofstream(in(name)) << "x";

    EXPECT_EQ(Files::RemoveStaleTemporaryFiles(dir.path, {"SavedGame.json", "settings.json"}), 3);
    EXPECT_EQ(Names(dir.path), kept);
    EXPECT_EQ(Slurp(target), "keep");
}

TEST(CappedReadTest, OnlyRegularFilesWithinTheCapAreRead) {
    pz::test::TempDir dir;
    std::string small = Files::Join(dir.path, "small"), big = Files::Join(dir.path, "big");
    std::string fifo = Files::Join(dir.path, "fifo");
    std::ofstream(small) << "12345";
    std::ofstream(big) << std::string(2000, 'x');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        size_t cap;
        bool ok;
        const char* reason;
    };
    // The cap is inclusive: five bytes pass a cap of 5, while 2000 bytes fail one of 1999. For the
    // refused paths only a part of the message is compared.
    const std::vector<Case> cases = {
        {small, 5, true, ""},
        {small, Files::kNoCap, true, ""},
        {big, 1999, false, "more than the 1999"},
        {fifo, 100, false, "not a regular file"},  // refused at once, not waited on
        {dir.path, 100, false, "not a regular file"},
        {Files::Join(dir.path, "missing"), 100, false, "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Filled beforehand so that a failed read which cleared or half filled the caller's text
        // would be noticed.
        std::string text = "unchanged", error;
        EXPECT_EQ(Files::ReadAllText(c.path, text, error, c.cap), c.ok);
        if (c.ok) EXPECT_EQ(text, "12345");
        else {
            EXPECT_EQ(text, "unchanged");
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(FolderLockTest, ASecondLockOnOneFolderFindsItInUseUntilTheFirstEnds) {
    pz::test::TempDir dir;
    std::unique_ptr<Files::FolderLock> first, second;
    std::string error;
    ASSERT_EQ(Files::FolderLock::Take(dir.path, first, error), Files::FolderLock::Result::Taken) << error;
    // Refused even within one process, so a lock cannot be taken twice by mistake from two places
    // in the same run.
    EXPECT_EQ(Files::FolderLock::Take(dir.path, second, error), Files::FolderLock::Result::InUse);
    EXPECT_EQ(second, nullptr);
    // The lock lives as long as its FolderLock object; destroying it frees the folder for the next
    // Take.
    first.reset();
    EXPECT_EQ(Files::FolderLock::Take(dir.path, second, error), Files::FolderLock::Result::Taken) << error;

    // The process-wide hold is taken once and shared by later runs in this process.
    pz::test::TempDir other;
    EXPECT_EQ(Files::HoldFolderForProcess(other.path, error), Files::FolderLock::Result::Taken) << error;
    // The same folder spelled another way still counts as already held, where a comparison of the
    // bare path text would try to lock it again and find it in use.
    EXPECT_EQ(Files::HoldFolderForProcess(other.path + "/.", error), Files::FolderLock::Result::Taken) << error;
    // The process-wide hold has no owner in this test, yet it blocks a separate FolderLock like
    // any other.
    EXPECT_EQ(Files::FolderLock::Take(other.path, first, error), Files::FolderLock::Result::InUse);
}

// A lock file that is not a plain file cannot be locked, and the run treats
// that as in use: two copies unchecked would overwrite each other's saves.
TEST(FolderLockTest, ALockFileThatIsALinkAFolderOrAFifoRefusesTheLock) {
    // ASSERT_ macros return from the function they stand in, so make has to return void. A failure
    // there leaves only the lambda: the test is marked failed but goes on to Take.
    struct Case { const char* what; std::function<void(const std::string&)> make; const char* reason; };
    const Case cases[] = {
        {"dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("/nonexistent/pizza", p.c_str()), 0); }, "link"},
        {"link to a file", [](const std::string& p) { ASSERT_EQ(::symlink("/etc/hostname", p.c_str()), 0); }, "link"},
        {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, ".lock"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        pz::test::TempDir dir;
        c.make(Files::Join(dir.path, ".lock"));
        std::unique_ptr<Files::FolderLock> lock;
        std::string error;
        EXPECT_EQ(Files::FolderLock::Take(dir.path, lock, error), Files::FolderLock::Result::Failed) << c.what;
        EXPECT_EQ(lock, nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(ClaimDataFolder(dir.path), DataFolderClaim::InUse) << c.what;
    }
}

TEST(PrivateFolderTest, MadeOwnerOnlyWithItsParentsAndAnOpenOneIsReported) {
    pz::test::TempDir dir;
    std::string folder = Files::Join(dir.path, "a/b"), error;
    ::umask(022);
    // Under the umask set above, a folder made with the usual 0777 would come out as 0755, so 0700
    // has to be asked for by the call itself, for the parent a as well as for b.
    ASSERT_TRUE(Files::EnsurePrivateFolder(folder, error)) << error;
    for (const std::string& f : {Files::Join(dir.path, "a"), folder})
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms(0700)) << f;
    EXPECT_FALSE(Files::IsWritableByOthers(folder));

    fs::permissions(folder, fs::perms(0777));
    // An existing folder is accepted and the call still returns true, whatever its mode. A caller
    // who cares has to ask IsWritableByOthers as well.
    ASSERT_TRUE(Files::EnsurePrivateFolder(folder, error));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0777));  // not ours to change
    EXPECT_TRUE(Files::IsWritableByOthers(folder));
}

}  // namespace
